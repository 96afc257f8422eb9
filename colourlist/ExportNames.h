#pragma once
// What the code exports (CSS, SCSS, JSON, Tailwind) share: a name for every entry made from its
// colour's comment, the colour's code in a form CSS reads, and comments safe inside /* */.

#include "colour/ColourCode.h"
#include "colourlist/ColourList.h"

#include <QString>
#include <QStringView>
#include <QVector>

struct TExportEntry
{
    TColor Colour = 0;
    QString Name;    // unique within the export: lower-case ASCII letters, digits and hyphens
    QString Comment; // the colour's comment, all lines joined with "; "
    // The name is not the comment itself, so the export keeps the comment beside it.
    bool KeepComment() const { return !Comment.isEmpty() && Comment != Name; }
};

// The comment as a name: accents dropped from their letters, ASCII letters lower-cased, every
// run of other characters (blanks and hyphens included) one hyphen, none at either end, and a
// leading digit prefixed with "color-". Empty when nothing is left.
QString ExportName(QStringView comment);

// Every entry of the list in list order, named by ExportName; an empty name becomes "color-1",
// "color-2" and so on, a name already given gets "-2", "-3" and so on (always one not yet used).
QVector<TExportEntry> ExportEntries(const TColorList &list);

// The code in the notation's CSS form, or "#RRGGBB" for a notation without one; valid CSS
// whatever the separator option (commas only where CSS allows them: rgb() and hsl()), hsl() and
// hwb() with the decimals that carry the colour exactly (FormatExactCssCode).
QString CssColourCode(TColor colour, const TCodeOptions &options);

// "/* text */" with "*/" inside broken up and line breaks and other control characters made
// blanks.
QString CssComment(QStringView text);

// The bytes of a code file: UTF-8 without byte-order mark, LF after every line.
QByteArray CodeFileBytes(const QStringList &lines);
