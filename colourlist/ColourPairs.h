#pragma once
// A list of (name, colour) pairs: what the file readers decode before the colour list is touched,
// and what the swatch writers are given.

#include "colour/ColourModel.h"

#include <QString>
#include <QVector>

struct TNamedColor
{
    QString Name;
    TColor Colour = 0;
    friend bool operator==(const TNamedColor &, const TNamedColor &) = default;
};

using TColorPairs = QVector<TNamedColor>;

// The colour from its red, green and blue bytes.
inline constexpr TColor ColourFromBytes(quint8 red, quint8 green, quint8 blue)
{
    return TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
}
