#pragma once
// Colour codes: the one formatter of every code shown, copied or exported, and the parser of a
// code typed by the user.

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
    dtTemplate, // the user's template; formatted by the caller that holds it (empty text here)
    DisplayTypeCount
};

// The notation names, "HEX" to "Template" (never translated).
const QStringList &DisplayTypeNames();

struct TCodeOptions
{
    int DisplayType = 0; // 0 "HEX" .. 16 "Display P3"; anything else gives empty text
    bool Lowercase = false;
    QString Separator = ", "; // what SeparatorText gives: ", ", "; ", " " or "?"
};

// Separator chosen by the three exclusive separator options, tested comma, semicolon, space.
QString SeparatorText(bool comma, bool semicolon, bool space);

// The code of a colour in the options' notation. Lab, LCh, OKLab, OKLCH and Display P3 print
// "lab(L a b)", "lch(L C H)", "oklab(L% a b)", "oklch(L% C H)" and "color(display-p3 r g b)" with
// css, and the same components with the separator between them otherwise, a degree sign after
// the hue. Decimals (trailing zeros dropped): Lab and LCh 2, 2, 2; OKLab L% 2, a and b 5; OKLCH
// L% 2, C 5, H 2; Display P3 4 each, so that every colour reads back as itself. A chroma that
// prints as 0 prints hue 0, and so does a hue that rounds to 360.
QString FormatColorCode(TColor colour, bool css, const TCodeOptions &options);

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
