/*
 * Maps OKLCH colours into sRGB the CSS way and rounds sRGB to colour values. MapIntoSRGB handles
 * lightness at the ends, returns in-gamut colours converted, and otherwise binary-searches the
 * chroma, accepting a clipped candidate close enough in deltaEOK. SpaceToColor converts a value
 * from any space to sRGB, takes it directly when every channel rounds into 0-255, and otherwise
 * maps it through OKLCH. Non-finite numbers at any step yield nothing.
 */
#include "colour/GamutMap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double JustNoticeable = 0.02;
constexpr double ChromaEpsilon = 0.0001;
// Conversions there and back leave noise of about 1e-16 on a channel at the gamut's edge.
constexpr double GamutTolerance = 1e-9;

TVec3 OKLCHToSRGB(const TVec3 &oklch)
{
    return LinearToSRGB(OKLabToLinearSRGB(LChToLab(oklch)));
}

TVec3 Clip(const TVec3 &srgb)
{
    TVec3 clipped;
    for (int i = 0; i < 3; ++i)
        clipped[i] = std::clamp(srgb[i], 0.0, 1.0);
    return clipped;
}

double DeltaFromClipped(const TVec3 &clippedSRGB, const TVec3 &oklch)
{
    // The clipped colour is taken back to OKLab and compared with the unclipped target.
    return DeltaEOK(LinearSRGBToOKLab(SRGBToLinear(clippedSRGB)), LChToLab(oklch));
}

bool AllFinite(const TVec3 &v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

} // namespace

double DeltaEOK(const TVec3 &oklab1, const TVec3 &oklab2)
{
    const double dl = oklab1[0] - oklab2[0];
    const double da = oklab1[1] - oklab2[1];
    const double db = oklab1[2] - oklab2[2];
    return std::sqrt(dl * dl + da * da + db * db);
}

bool InSRGBGamut(const TVec3 &srgb)
{
    // The negated test also rejects NaN, since every comparison with NaN is false.
    for (double v : srgb)
        if (!(v >= -GamutTolerance && v <= 1 + GamutTolerance))
            return false;
    return true;
}

TGamutResult MapIntoSRGB(const TVec3 &origin)
{
    const TVec3 srgb = OKLCHToSRGB(origin);
    const bool inside = InSRGBGamut(srgb);
    // Lightness is checked before the gamut so the ends always give exact white or black; Mapped
    // reports only whether the original lay outside.
    if (origin[0] >= 1)
        return {{1, 1, 1}, !inside};
    if (origin[0] <= 0)
        return {{0, 0, 0}, !inside};
    if (inside)
        return {Clip(srgb), false};

    TVec3 current = origin;
    TVec3 clipped = Clip(srgb);
    double e = DeltaFromClipped(clipped, current);
    // If plain clipping barely changes the colour, no search is needed.
    if (e < JustNoticeable)
        return {clipped, true};
    double min = 0;
    double max = origin[1];
    bool minInGamut = true;
    // Chroma is halved between min and max until they lie within 0.0001.
    while (max - min > ChromaEpsilon) {
        const double chroma = (min + max) / 2;
        current[1] = chroma;
        const TVec3 candidate = OKLCHToSRGB(current);
        // While minInGamut holds, an in-gamut candidate raises min without a deltaE check.
        if (minInGamut && InSRGBGamut(candidate)) {
            min = chroma;
            continue;
        }
        clipped = Clip(candidate);
        e = DeltaFromClipped(clipped, current);
        if (e < JustNoticeable) {
            // A candidate within 0.0001 below the 0.02 limit ends the search.
            if (JustNoticeable - e < ChromaEpsilon)
                return {clipped, true};
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    return {clipped, true};
}

TColor SRGBToColor(const TVec3 &srgb)
{
    // Halves round up, as browsers round; the allowance keeps a channel computed as 76.49999...
    // from a written 30% (0.3 x 255 is 76.5) on the side the written number means.
    constexpr double Allowance = 1e-9;
    int channel[3];
    for (int i = 0; i < 3; ++i)
        channel[i] = int(std::clamp(std::floor(srgb[i] * 255 + 0.5 + Allowance), 0.0, 255.0));
    return PackColor(channel[0], channel[1], channel[2]);
}

std::optional<TColorResult> SpaceToColor(TColorSpace space, const TVec3 &value)
{
    if (!AllFinite(value))
        return std::nullopt;
    // sRGB input needs no conversion.
    const TVec3 srgb = space == csSRGB ? value : ConvertColor(space, csSRGB, value);
    if (!AllFinite(srgb))
        return std::nullopt;
    // A channel within half a step of 0-255 rounds into it: clipping it changes nothing.
    bool inside = true;
    for (double v : srgb)
        inside = inside && v * 255 >= -0.5 && v * 255 <= 255.5;
    if (inside)
        return TColorResult{SRGBToColor(srgb), false};
    // Mapping starts again from the original value converted to OKLCH.
    const TVec3 oklch = ConvertColor(space, csOKLCH, value);
    if (!AllFinite(oklch))
        return std::nullopt;
    const TVec3 mapped = MapIntoSRGB(oklch).SRGB;
    if (!AllFinite(mapped))
        return std::nullopt;
    return TColorResult{SRGBToColor(mapped), true};
}
