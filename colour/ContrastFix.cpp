/*
 * Finds a text colour that reaches a WCAG ratio by changing only OKLCH lightness. FixTextContrast
 * returns at once when the ratio is already met. Otherwise it scans each direction from the text's
 * lightness in steps of 0.002 until a lightness passes, then halves the gap between the last
 * failing and first passing step. Each candidate is built by WithOklchLightness and tested as the
 * rounded byte colour. The direction with the smaller change wins.
 */
#include "colour/ContrastFix.h"

#include "colour/Contrast.h"
#include "colour/GamutMap.h"

#include <algorithm>
#include <cmath>

namespace {

// Steps of the scan outwards from the text colour's lightness; the boundary between the last
// failing and the first passing step is then halved down to this precision.
constexpr double ScanStep = 0.002;
constexpr double Precision = 1e-7;

struct TSide
{
    bool Found = false;
    double Change = 0; // |new lightness - old lightness|
    TColor Colour = 0;
};

} // namespace

TColor WithOklchLightness(TColor colour, double l)
{
    TVec3 lch = ColorToSpace(colour, csOKLCH);
    // Lightness is clamped to 0-1; MapIntoSRGB turns 0 and 1 into black and white.
    lch[0] = std::clamp(l, 0.0, 1.0);
    return SRGBToColor(MapIntoSRGB(lch).SRGB);
}

TContrastFix FixTextContrast(TColor text, TColor background, double minRatio)
{
    // Only the RGB bytes take part.
    text &= 0xFFFFFF;
    TContrastFix fix;
    fix.FromLightness = ColorToSpace(text, csOKLCH)[0];
    fix.ToLightness = fix.FromLightness;
    fix.Colour = text;
    fix.Ratio = ContrastRatio(text, background);
    if (fix.Ratio >= minRatio)
        return fix;

    const double l0 = fix.FromLightness;
    const auto passes = [&](double l) {
        return ContrastRatio(WithOklchLightness(text, l), background) >= minRatio;
    };
    TSide sides[2];
    for (int side = 0; side < 2; ++side) {
        const double direction = side == 0 ? -1 : 1;
        // How far lightness can move in this direction before reaching 0 or 1.
        const double room = side == 0 ? l0 : 1 - l0;
        double failing = 0, passing = -1;
        // t is capped at room, so the end point is always tested. With l0 = 0.005 going down, t
        // runs 0.002, 0.004, then 0.005, where the t == room test stops the loop.
        for (double t = std::min(ScanStep, room); t <= room; t = std::min(t + ScanStep, room)) {
            if (passes(l0 + direction * t)) {
                passing = t;
                break;
            }
            failing = t;
            if (t == room)
                break;
        }
        // This direction reached no passing lightness.
        if (passing < 0)
            continue;
        // failing starts at 0, the original lightness, which fails; the loop keeps failing failing
        // and passing passing while it halves the gap.
        while (passing - failing > Precision) {
            const double mid = (failing + passing) / 2;
            if (passes(l0 + direction * mid))
                passing = mid;
            else
                failing = mid;
        }
        sides[side] = {true, passing, WithOklchLightness(text, l0 + direction * passing)};
    }
    if (!sides[0].Found && !sides[1].Found)
        return fix; // no lightness reaches the ratio (above 21:1, say)
    // When both directions pass with an equal change, the darker side (side 0) is taken.
    const int best = !sides[0].Found                     ? 1
                     : !sides[1].Found                   ? 0
                     : sides[1].Change < sides[0].Change ? 1
                                                         : 0;
    fix.Changed = true;
    fix.Colour = sides[best].Colour;
    fix.ToLightness = l0 + (best == 0 ? -1 : 1) * sides[best].Change;
    fix.Ratio = ContrastRatio(fix.Colour, background);
    return fix;
}
