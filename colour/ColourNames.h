#pragma once
// Names for a colour: the nearest of the 148 CSS named colours by OKLab distance, and a plain
// description ("dark muted blue", "near-white") built from its OKLCH lightness, chroma and hue.
// The words are catalogue keys ("Colour word: dark", English "dark"); the caller passes the
// translation.

#include "colour/ColourModel.h"

#include "colour/TranslateText.h"

#include <QString>

struct TNearestName
{
    QString Name;       // lower case, as CSS writes it
    TColor Colour = 0;  // the named colour's value
    double DeltaE = 0;  // OKLab distance x 100 (about 2 is one just noticeable difference)
    bool Exact = false; // the colour is exactly the named one
};

// The nearest named colour; of names with the same value (aqua and cyan) the first in the
// table's order.
TNearestName NearestNamedColour(TColor colour);

// The parts of the description. Achromatic colours (OKLCH chroma below 0.02) have only an
// achromatic word; others have a hue family, a chroma word and a lightness word (either of
// the last two may be empty).
enum TAchromaticWord {
    awNone = -1,
    awBlack,
    awNearBlack,
    awDarkGrey,
    awGrey,
    awLightGrey,
    awNearWhite,
    awWhite
};
enum THueFamily {
    hfRed,
    hfOrange,
    hfBrown,
    hfYellow,
    hfGreen,
    hfCyan,
    hfBlue,
    hfViolet,
    hfMagenta,
    hfPink
};
enum TChromaWord { chGreyish, chMuted, chPlain, chVivid };
enum TLightnessWord { lwVeryDark, lwDark, lwMedium, lwLight, lwVeryLight };

struct TColourDescription
{
    TAchromaticWord Achromatic = awNone;
    THueFamily Hue = hfRed;
    TChromaWord Chroma = chPlain;
    TLightnessWord Lightness = lwMedium;
};

TColourDescription DescribeColour(TColor colour);

// The description as words: "%1 %2 %3" of lightness, chroma and hue in the translation's
// order, empty words left out.
QString DescriptionText(const TColourDescription &description, const TTranslateText &translate);
// "≈ steelblue, ΔE 2.1", or "steelblue (exact match)".
QString NearestNameText(const TNearestName &name, const TTranslateText &translate);
