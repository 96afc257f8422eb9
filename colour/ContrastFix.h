#pragma once
// The nearest text colour that reaches a contrast ratio on a background: only the text colour's
// OKLCH lightness changes; hue and chroma are kept where sRGB allows (at the new lightness a
// colour outside sRGB is gamut-mapped, which reduces the chroma only).

#include "colour/ColourModel.h"

struct TContrastFix
{
    TColor Colour = 0;        // the fixed text colour (the text colour itself when it passes)
    bool Changed = false;     // false: the text colour passes already
    double FromLightness = 0; // OKLCH lightness of the text colour, 0-1
    double ToLightness = 0;   // OKLCH lightness of the fixed colour
    double Ratio = 0;         // the WCAG ratio of the fixed colour on the background
};

// The fix with the smallest change of lightness, up or down, whose 8-bit colour reaches
// minRatio (4.5: AA normal text) on the background. Black or white always reach it, so there is
// always an answer.
TContrastFix FixTextContrast(TColor text, TColor background, double minRatio = 4.5);

// The colour of OKLCH lightness l with the colour's hue and chroma, mapped into sRGB the CSS way
// where it lies outside (the chroma reduced, never the hue), rounded to bytes.
TColor WithOklchLightness(TColor colour, double l);
