/*
 * Names a colour in two ways: by the closest CSS named colour in OKLab distance, and by sorting
 * its OKLCH lightness, chroma and hue into fixed bands. DescribeColour only picks enum values.
 * DescriptionText and NearestNameText turn those values into text through the caller's translate
 * function, looking words up in tables indexed by the enums. The OKLab coordinates of the named
 * colours are computed on first use and then reused by every lookup.
 */
#include "colour/ColourNames.h"

#include "colour/ColourSpace.h"
#include "colour/GamutMap.h"
#include "colour/NamedColours.h"

#include <cmath>
#include <vector>

namespace {

struct TNamedLab
{
    const TCssNamedColor *Entry;
    TVec3 Lab;
};

// The named colours with their OKLab coordinates, computed once.
const std::vector<TNamedLab> &NamedLabs()
{
    // The static initialised by a lambda builds the table only once. Each entry keeps a pointer
    // into NamedColors() rather than a copy of the entry.
    static const std::vector<TNamedLab> labs = [] {
        std::vector<TNamedLab> v;
        for (const TCssNamedColor &entry : NamedColors())
            v.push_back({&entry, ColorToSpace(entry.Colour, csOKLab)});
        return v;
    }();
    return labs;
}

// Hue families by OKLCH hue, degrees: [from, to) and the family; pink wraps through 0.
struct THueRange
{
    double From, To;
    THueFamily Family;
};
// The bands cover 15-345 degrees without gaps; hues below 15 or from 345 up fall through to pink.
constexpr THueRange HueRanges[] = {
    {15, 45, hfRed},    {45, 80, hfOrange}, {80, 120, hfYellow},  {120, 170, hfGreen},
    {170, 215, hfCyan}, {215, 280, hfBlue}, {280, 315, hfViolet}, {315, 345, hfMagenta},
};

THueFamily HueFamily(double h)
{
    for (const THueRange &range : HueRanges)
        if (h >= range.From && h < range.To)
            return range.Family;
    return hfPink;
}

// Light hue families look dark sooner: their lightness is judged this much lower.
double LightnessOffset(THueFamily family)
{
    switch (family) {
    case hfYellow:
        return 0.25;
    case hfCyan:
        return 0.15;
    case hfOrange:
    case hfGreen:
        return 0.10;
    default:
        return 0;
    }
}

// The tables are indexed by the enum values, so their order must match THueFamily,
// TAchromaticWord, TChromaWord and TLightnessWord. The empty entries, at chPlain and lwMedium, add
// no word.
const char *const HueWords[] = {"red",  "orange", "brown",  "yellow",  "green",
                                "cyan", "blue",   "violet", "magenta", "pink"};
const char *const AchromaticWords[] = {"black",      "near-black", "dark grey", "grey",
                                       "light grey", "near-white", "white"};
const char *const ChromaWords[] = {"greyish", "muted", "", "vivid"};
const char *const LightnessWords[] = {"very dark", "dark", "", "light", "very light"};

// The catalogue key of a word ("Colour word: red"; its English text is "red").
QString WordKey(const char *english)
{
    return QStringLiteral("Colour word: ") + QString::fromLatin1(english);
}

// The key of the order of the three words; its English text is "%1 %2 %3".
const char *const OrderKey = "Colour description: lightness %1, chroma %2, hue %3";

} // namespace

TNearestName NearestNamedColour(TColor colour)
{
    // Masking the top byte lets the equality tests against named values work for any input,
    // NoColor included.
    colour &= 0xFFFFFF;
    const TVec3 lab = ColorToSpace(colour, csOKLab);
    TNearestName best;
    double bestDistance = -1;
    for (const TNamedLab &named : NamedLabs()) {
        const double d = DeltaEOK(lab, named.Lab);
        // An exact value match wins even over a smaller distance and ends the search. Among equal
        // distances the earlier entry stays, because the comparison is strict.
        if (bestDistance < 0 || d < bestDistance || named.Entry->Colour == colour) {
            bestDistance = d;
            best.Name = QString::fromLatin1(named.Entry->Name);
            best.Colour = named.Entry->Colour;
            if (named.Entry->Colour == colour)
                break;
        }
    }
    // bestDistance stays -1 only if no named colour was examined; Exact is then false.
    best.Exact = best.Colour == colour && bestDistance >= 0;
    // The distance is scaled by 100, so 0.021 in OKLab is reported as 2.1.
    best.DeltaE = best.Exact ? 0 : bestDistance * 100;
    return best;
}

TColourDescription DescribeColour(TColor colour)
{
    colour &= 0xFFFFFF;
    TColourDescription d;
    const TVec3 oklch = ColorToSpace(colour, csOKLCH);
    const struct
    {
        double L, C, H;
    } lch{oklch[0], oklch[1], oklch[2]};
    // Pure black and pure white are caught by value before any threshold. Every other colour with
    // L below 0.2 is near-black whatever its chroma.
    if (colour == 0) {
        d.Achromatic = awBlack;
        return d;
    }
    if (colour == 0xFFFFFF) {
        d.Achromatic = awWhite;
        return d;
    }
    if (lch.L < 0.2) {
        d.Achromatic = awNearBlack;
        return d;
    }
    if (lch.C < 0.02) {
        d.Achromatic = lch.L < 0.45   ? awDarkGrey
                       : lch.L < 0.75 ? awGrey
                       : lch.L < 0.95 ? awLightGrey
                                      : awNearWhite;
        return d;
    }
    d.Hue = HueFamily(lch.H);
    // Dark reds and oranges are browns.
    if (lch.H >= 35 && lch.H < 80 && lch.L < 0.58)
        d.Hue = hfBrown;
    d.Chroma = lch.C < 0.05 ? chGreyish : lch.C < 0.10 ? chMuted : lch.C < 0.20 ? chPlain : chVivid;
    // Example: a yellow with L 0.9 is judged at 0.65, which is medium.
    const double l = lch.L - LightnessOffset(d.Hue);
    d.Lightness = l < 0.25   ? lwVeryDark
                  : l < 0.45 ? lwDark
                  : l < 0.70 ? lwMedium
                  : l < 0.85 ? lwLight
                             : lwVeryLight;
    // A vivid colour is at its own natural lightness: only darkness is worth a word.
    if (d.Chroma == chVivid && d.Lightness > lwMedium)
        d.Lightness = lwMedium;
    return d;
}

QString DescriptionText(const TColourDescription &d, const TTranslateText &translate)
{
    if (d.Achromatic != awNone)
        return translate(WordKey(AchromaticWords[d.Achromatic]));
    const auto word = [&](const char *english) {
        return *english ? translate(WordKey(english)) : QString();
    };
    // simplified() collapses the double spaces that empty words leave, so "dark  blue" becomes
    // "dark blue".
    return translate(QString::fromLatin1(OrderKey))
        .arg(word(LightnessWords[d.Lightness]), word(ChromaWords[d.Chroma]), word(HueWords[d.Hue]))
        .simplified();
}

QString NearestNameText(const TNearestName &name, const TTranslateText &translate)
{
    if (name.Exact)
        return translate(QStringLiteral("%1 (exact match)")).arg(name.Name);
    // The distance is printed to one decimal place, so 2.06 shows as 2.1.
    return translate(QStringLiteral("≈ %1, ΔE %2"))
        .arg(name.Name, QString::number(name.DeltaE, 'f', 1));
}
