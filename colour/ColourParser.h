#pragma once
// Reading colours from text: CSS colour syntax, the program's own notations as it prints them,
// and the code field's typed codes. Every answer is a colour value and whether the colour lay
// outside sRGB and was gamut-mapped into it (never clipped channel by channel).
//
// CSS colour syntax read here:
// - rgb() rgba() hsl() hsla() hwb() lab() lch() oklab() oklch() (function names in any case);
// - color(SPACE c1 c2 c3) with srgb, srgb-linear, display-p3, a98-rgb, prophoto-rgb, rec2020,
//   xyz, xyz-d50, xyz-d65;
// - components separated by blanks (an alpha after "/"), or by commas, or by semicolons (an
//   alpha as a fourth component); numbers, percentages, `none`, hue angles in deg, rad, grad,
//   turn or with a degree sign; the alpha is read and dropped, and may be a var();
// - color-mix([in SPACE [shorter|longer|increasing|decreasing hue],] C1 [P1%], C2 [P2%]) with
//   any of the colours here, in any of color()'s spaces or hsl, hwb, lab, lch, oklab, oklch
//   (oklab when none is named), premultiplied by alpha, a `none` or a grey's hue taken from the
//   other colour;
// - "#" with 3, 4, 6 or 8 hexadecimal digits; the 148 named colours, in any case.
// rgb(), hsl() and hwb() clamp their components to their ranges, lab() and lch() the lightness
// (and chroma below 0), as CSS does at parse time; anything then outside sRGB is gamut-mapped.
// Channels round to 0-255 with halves up, as browsers round.

#include "colour/GamutMap.h"

#include <QList>
#include <QStringView>
#include <optional>

struct TColorToken
{
    qsizetype Length = 0; // characters consumed
    TColorResult Colour;
};

// One CSS colour starting exactly at `position` (no blanks skipped): a function up to and
// including its ")", a "#" code or a name. A "#" code or a name must not run on into further
// letters, digits, "-" or "_". Nothing when no colour starts there.
std::optional<TColorToken> ReadCssColor(QStringView text, qsizetype position = 0);

// The whole text as one CSS colour, blanks and control characters around it allowed.
std::optional<TColorResult> ParseCssColor(QStringView text);

// A code typed into the code field while the given display type is chosen:
// - six hexadecimal digits, after an optional "#" and/or "0x", under every display type;
// - under Lab, LCh, OKLab, OKLCH and Display P3 the notation's plain form (its CSS function's
//   components without the function: "54.29, 80.8, 69.89" under Lab is lab(54.29 80.8 69.89));
//   under the other display types the three decimal integers 0-255 of ParseColorCode;
// - any CSS colour.
// Blanks and control characters around the text are ignored. Nothing when it is no colour.
std::optional<TColorResult> ReadColorCode(QStringView typed, int displayType);

struct TFoundColor
{
    qsizetype Position = 0;
    qsizetype Length = 0;
    TColorResult Colour;
};

// Every CSS colour in a longer text, in order, none overlapping: a candidate starts at a "#" or a
// letter that does not continue a word (or a "#"). Names are included when `names` is set.
QList<TFoundColor> FindColorCodes(QStringView text, bool names = true);
