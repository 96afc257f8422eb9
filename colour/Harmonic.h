#pragma once
// The harmonic colours strip: the twelve colours derived from the mixed colour and where the
// strip paints them.
//
// Rectangles are QRect(left, top, right - left, bottom - top): right and bottom exclusive.

#include "colour/ColourModel.h"

#include <QRect>
#include <QVector>

// Twelve colours, left to right: two shades, the colour, two tints, the luminance grey, three
// complements and three channel swaps.
QVector<TColor> HarmonicColors(TColor colour);

// Swatch `index` (0-11) of a strip of client size width x height: left Round(i x W / 12.0),
// right the smaller of Round((i + 1) x W / 12.0 + 1) and W, top 0, bottom H. Each swatch
// reaches one pixel into the next, so neighbours share a 1-pixel border.
QRect HarmonicSwatchRect(int index, int width, int height);

// The mark drawn inside swatch 2 (the colour itself): that swatch shrunk by Round(H / 3.0) on
// every side. Its fill is ContrastColor of the colour.
QRect HarmonicMarkRect(int width, int height);
