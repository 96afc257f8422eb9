#pragma once
// The colours written in any text: stylesheets (CSS, SCSS, Less), JSON, SVG, HTML, plain notes.

#include "colourlist/ColourPairs.h"

#include <QByteArray>
#include <QStringView>

// Every colour of the text in order of first appearance, each colour once, in any syntax the
// code field reads: "#" codes and CSS colour functions wherever they stand, colour names only
// as a value (after a ":" or "=", or as a whole quoted string), never inside a word or url().
// Comments (/* */, // at the start of a line or after a blank, <!-- -->) are skipped. The name
// is the variable, property, attribute or JSON key the colour is assigned to ("--brand-500",
// "$primary", "primary", "fill"), taken from the first appearance that has one; empty otherwise.
TColorPairs FindTextColours(QStringView text);

// FindTextColours of the file's text (UTF-8, or UTF-16 by its byte-order mark).
TColorPairs ReadTextColours(const QByteArray &bytes);
