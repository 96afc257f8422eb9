#pragma once
// Arithmetic of the colour mixer and of the gradient strip: slider maxima and positions for a
// colour in each mixing mode, the colour of three slider positions, and the gradient's columns.

#include "colour/ColourModel.h"

#include <QString>

// Index of the mixing mode radio group.
enum TMixMode { mmRGB = 0, mmHSV = 1, mmHSL = 2 };

struct TSliderSetting
{
    int Max[3] = {0, 0, 0};
    int Position[3] = {0, 0, 0};
};

// Maxima and positions of the three sliders for the colour in the mode:
// RGB 255/255/255 with R, G, B; HSV 360/100/100 with RGBToHSV; HSL 360/100/100 with
// Round(H), Round(S x 100), Round(L x 100) of RGBToHSL. A mode outside 0-2 (no item selected)
// gives all zeros; the caller then leaves the sliders as they are.
TSliderSetting SlidersFromColor(TColor colour, int mode);

// The colour of three slider positions: RGB takes the low byte of each position, HSV and HSL go
// through HSVToRGB / HSLToRGB (degrees, percent, percent; out-of-range positions wrap to 8 bits).
// A mode outside 0-2 gives black (0); the caller then keeps the mixed colour as it is.
TColor ColorFromSliders(int mode, int p1, int p2, int p3);

// The slider label letters of a mode: "RGB", "HSV", "HSL"; empty for any other mode.
QString MixerLetters(int mode);

// Colour of column `column` (0 = leftmost) of a horizontal gradient `innerWidth` columns wide:
// per channel start + (column x (end - start)) / innerWidth, truncating toward zero, so the right
// end never quite reaches `end`. innerWidth <= 0 gives `start` (no column is drawn then).
TColor GradientColumnColor(TColor start, TColor end, int column, int innerWidth);
