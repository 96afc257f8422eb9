#pragma once
// The colour list written as code for other tools, one file per format, every entry in list order
// under a name made from its comment (colourlist/ExportNames.h).

#include "colour/ColourCode.h"
#include "colourlist/ColourList.h"

#include <QByteArray>

// ":root {" and one "--name: CODE;" line per entry, CODE in the notation's CSS form
// (CssColourCode).
QByteArray CssPalette(const TColorList &list, const TCodeOptions &options);
// One "$name: CODE;" line per entry.
QByteArray ScssPalette(const TColorList &list, const TCodeOptions &options);
// An array of objects with "name", "comment", "hex" and "code" (CssColourCode: the notation's
// CSS form, or "#RRGGBB" for a notation without one).
QByteArray JsonPalette(const TColorList &list, const TCodeOptions &options);
// A Tailwind "@theme {" block with one "--color-name: oklch(...);" line per entry.
QByteArray TailwindPalette(const TColorList &list);
