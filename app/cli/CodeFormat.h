#pragma once
// The FORMAT options of the subcommands that print colour codes (`convert`, `pick`):
//   -n NOTATION, --css, --lower, --separator space|comma|semicolon, -t TEMPLATE, --json
// Their defaults are those of a fresh settings file (HEX, comma, upper case, no CSS form), never
// the user's settings. Also the JSON object of one colour: "hex" and, for every other notation,
// its CSS form as "code" with its components as unrounded numbers.

#include "colour/ColourCode.h"

#include "app/cli/Command.h"

#include <QJsonObject>
#include <QStringList>

struct TCodeFormat
{
    TCodeOptions Options; // the notation, case, separator and template
    bool Css = false;
    bool Json = false;
};

// The notations as the command line names them, in display-type order:
// hex rgb rgb01 rgbint hsv hsl hsl255 hsl240 hwb cmy cmyk tcolor lab lch oklab oklch p3 template.
const QStringList &NotationNames();
// The display type of a notation name (any letter case), or -1.
int NotationIndex(const QString &name);

// The notation names joined by spaces.
QString NotationList();
// "Unknown notation "name"; the notations are: notations."
QString UnknownNotationText(const QString &name, const QString &notations);

// The FORMAT options, as a command declares them.
inline constexpr TOption CodeFormatOptions[] = {
    {.Long = "notation",
     .Short = 'n',
     .Value = "NOTATION",
     .Help = "Notation of the codes (default hex): %1.",
     .HelpArgument = &NotationList},
    {.Long = "css", .Help = "Writes the CSS form of the notation."},
    {.Long = "lower", .Help = "Writes the codes in lower case."},
    {.Long = "separator",
     .Value = "SEPARATOR",
     .Help = "Separator between the components: space, comma (default) or semicolon."},
    {.Long = "template",
     .Short = 't',
     .Value = "TEMPLATE",
     .Help = "Writes the codes with this template, such as \"rgb({r}, {g}, {b})\"."},
    {.Long = "json",
     .Help = "Writes one JSON object per colour, one a line, with the colour in every notation."},
};

// Reads the FORMAT options. A bad value: false, and error holds one translated line naming it.
bool ReadCodeFormat(const TArguments &arguments, TCodeFormat &format, QString &error);

// The code of colour as the options ask for it (for a person or a pipe; not JSON).
QString FormatCode(TColor colour, const TCodeFormat &format);
// {"hex": "#RRGGBB", "rgb": {"code": "rgb(...)", "r": ..., ...}, ...} with the separator and
// case of format; "template" (the code) when format's notation is the template. The caller
// adds what it knows of the colour ("input", "x", "y").
QJsonObject CodeJson(TColor colour, const TCodeFormat &format);
// object as one compact line, ended by "\n".
QByteArray JsonLine(const QJsonObject &object);
