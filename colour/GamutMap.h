#pragma once
// Bringing a colour that lies outside sRGB into it the way CSS does: the OKLCH chroma is reduced,
// keeping lightness and hue, until clipping the channels changes the colour by less than a just
// noticeable difference (deltaEOK 0.02). And the step from any colour space to a colour value.

#include "colour/ColourSpace.h"

#include <optional>

// Euclidean distance of two OKLab colours (L on the 0-1 scale).
double DeltaEOK(const TVec3 &oklab1, const TVec3 &oklab2);

// Whether every gamma-encoded sRGB channel lies in 0-1, give or take 1e-9 of rounding noise (NaN
// never does).
bool InSRGBGamut(const TVec3 &srgb);

struct TGamutResult
{
    TVec3 SRGB;  // gamma-encoded sRGB, every channel in 0-1
    bool Mapped; // false when the colour was inside sRGB already
};

// The colour given in OKLCH (L 0-1, C, H degrees), mapped into sRGB: a lightness of 1 or more
// gives white, 0 or less black (Mapped unless the colour was white or black already); inside the
// gamut it is only converted; otherwise the chroma is reduced by binary search (to within 0.0001)
// until the clipped colour lies within deltaEOK 0.02 of it, and the clipped colour is the answer.
TGamutResult MapIntoSRGB(const TVec3 &oklch);

struct TColorResult
{
    TColor Colour = 0;
    bool Mapped = false; // the colour lay outside sRGB and was gamut-mapped
    friend bool operator==(const TColorResult &, const TColorResult &) = default;
};

// The nearest colour value (each channel rounded, halves up) of a colour given in any space.
// A colour whose sRGB channels all round into 0-255 is taken as it is; any other is gamut-mapped.
// Nothing when the numbers overflow (not finite after conversion).
std::optional<TColorResult> SpaceToColor(TColorSpace space, const TVec3 &value);

// Gamma-encoded sRGB channels (0-1, already in the gamut) rounded to a colour value, halves up.
TColor SRGBToColor(const TVec3 &srgb);
