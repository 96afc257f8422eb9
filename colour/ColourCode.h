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
    QString Separator = ", "; // what SeparatorText gives: ", ", "; ", " " or "?"
    QString Template = DefaultCodeTemplate(); // the code of dtTemplate, written out exactly
};

// Separator chosen by the three exclusive separator options, tested comma, semicolon, space.
QString SeparatorText(bool comma, bool semicolon, bool space);

QString FormatColorCode(TColor colour, bool css, const TCodeOptions &options);

// The value of a hexadecimal digit of either case, or -1.
int HexValue(QChar c);

// The colour a typed code stands for, or nothing when the text is neither six hexadecimal
// digits (after an optional "#" and/or "0x") nor three decimal integers 0-255.
// Blanks and control characters around the text are ignored. Hexadecimal form: "#" first, then
// "0x" (any case), then exactly six hexadecimal digits of either case; six digits are always
// read as hexadecimal. Decimal form (only without a prefix): the text split at every ",", ";"
// and blank, empty pieces dropped, exactly three pieces; each piece is plain ASCII decimal
// digits with an optional "+" or "-" sign ("007", "+7" and "-0" are accepted), nothing else
// (no hexadecimal "$FF"/"0xFF", no exponent, no inner blanks), and must lie in 0-255.
std::optional<TColor> ParseColorCode(const QString &typed);
