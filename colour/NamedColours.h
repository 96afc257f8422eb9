#pragma once
// The 148 named colours of CSS ("aliceblue" to "yellowgreen", with both "gray" and "grey"
// spellings and "rebeccapurple"), in lower case and alphabetical order.

#include "colour/ColourModel.h"

#include <QStringView>
#include <optional>
#include <span>

struct TCssNamedColor
{
    const char *Name; // lower-case ASCII
    TColor Colour;
};

// Every named colour, sorted by name.
std::span<const TCssNamedColor> NamedColors();

// The colour of a name in any letter case ("RebeccaPurple"), or nothing.
std::optional<TColor> NamedColor(QStringView name);

// The longest name's length (20, "lightgoldenrodyellow"), for scanners of text.
inline constexpr int LongestColorName = 20;
