#pragma once
// The text colour list: one entry per line, six hexadecimal digits and the comment.

#include "colourlist/ColourList.h"
#include "colourlist/ColourPairs.h"

#include <QByteArray>
#include <QStringView>
#include <optional>

// The pattern a line must match as a whole to give an entry.
inline constexpr const char *TextLinePattern =
    "^([0-9A-Fa-f]{2}) ?([0-9A-Fa-f]{2}) ?([0-9A-Fa-f]{2})(.+)?$";

// Red, green and blue as two upper-case hexadecimal digits each: pure red is "FF0000".
QString UpperHexRGB(TColor colour);

struct TTextLine
{
    TColor Colour = 0;
    QStringView Rest; // the fourth group, empty when it does not take part
};

// The line matched against TextLinePattern, without the cost of a regular expression.
std::optional<TTextLine> MatchTextLine(QStringView line);

// The entries of a whole file in file order, each named with its untrimmed trailing text.
TColorPairs ReadTextColors(const QByteArray &bytes);

// The file for the list: "RRGGBB" and " comment" when the trimmed comment is not empty.
QByteArray WriteTextColors(const TColorList &list);
