#pragma once
// Colour codes: the one formatter of every code shown, copied or exported, and the parser of a
// code typed by the user.

#include "colour/CodeTemplate.h"
#include "colour/ColourModel.h"

#include <QString>
#include <QStringList>
#include <optional>

// Index of the notation, as in the notation drop-down.
enum TDisplayType {
    dtHEX,
    dtRGB,
    dtRGB01,
    dtRGBInteger,
    dtHSV,
    dtHSL,
    dtHSL255,
    dtHSL240,
    dtHWB,
    dtCMY,
    dtCMYK,
    dtTColor,
    dtLab,
    dtLCh,
    dtOKLab,
    dtOKLCH,
    dtDisplayP3,
    dtTemplate, // the user's template (TCodeOptions::Template)
    DisplayTypeCount
};

// The notation names, "HEX" to "Template" (never translated).
const QStringList &DisplayTypeNames();

struct TCodeOptions
{
    int DisplayType = 0; // a TDisplayType; anything else gives empty text
    bool Lowercase = false;
    QString Separator = ", ";                 // what SeparatorText gives: ", ", "; ", " " or "?"
    QString Template = DefaultCodeTemplate(); // the code of dtTemplate, written out exactly
};

// Separator chosen by the three exclusive separator options, tested comma, semicolon, space.
QString SeparatorText(bool comma, bool semicolon, bool space);

// The code of a colour in the options' notation. Lab, LCh, OKLab, OKLCH and Display P3 print
// "lab(L a b)", "lch(L C H)", "oklab(L% a b)", "oklch(L% C H)" and "color(display-p3 r g b)" with
// css, and the same components with the separator between them otherwise, a degree sign after
// the hue; with css, only rgb() and hsl() take the Comma separator, the other functions blanks
// whatever the separator (browsers take nothing else), and CMYK's form keeps the separator.
// Decimals (trailing zeros dropped): Lab and LCh 2, 2, 2; OKLab L% 2, a and b 5; OKLCH
// L% 2, C 5, H 2; Display P3 4 each, so that every colour reads back as itself. A chroma that
// prints as 0 prints hue 0, and so does a hue that rounds to 360.
QString FormatColorCode(TColor colour, bool css, const TCodeOptions &options);

// The CSS form a code file writes: FormatColorCode's CSS form, except that hsl() and hwb() carry
// as many decimals as the colour needs to read back as itself (the same number for all three
// components, trailing zeros dropped), and no more: 7F7F7F is "hsl(0, 0%, 49.8%)" where the code
// field shows "hsl(0, 0%, 50%)".
QString FormatExactCssCode(TColor colour, const TCodeOptions &options);

// The value of a hexadecimal digit of either case, or -1.
int HexValue(QChar c);

// The hexadecimal form of a typed code alone: blanks and control characters around it ignored,
// "#" first, then "0x" (any case), then exactly six hexadecimal digits of either case.
std::optional<TColor> ParseHexColorCode(QStringView typed);

// The colour a typed code stands for, or nothing when the text is neither six hexadecimal
// digits (after an optional "#" and/or "0x") nor three decimal integers 0-255.
// Blanks and control characters around the text are ignored. Hexadecimal form: "#" first, then
// "0x" (any case), then exactly six hexadecimal digits of either case; six digits are always
// read as hexadecimal. Decimal form (only without a prefix): the text split at every ",", ";"
// and blank, empty pieces dropped, exactly three pieces; each piece is plain ASCII decimal
// digits with an optional "+" or "-" sign ("007", "+7" and "-0" are accepted), nothing else
// (no hexadecimal "$FF"/"0xFF", no exponent, no inner blanks), and must lie in 0-255.
std::optional<TColor> ParseColorCode(const QString &typed);
