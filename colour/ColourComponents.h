#pragma once
// The components of a colour in every notation that has them, unrounded, in the units the
// notation's code prints: hues in degrees, saturations, lightnesses and the like in percent,
// bytes 0-255, fractions 0-1. Template placeholders and the command line's JSON read them.

#include "colour/ColourModel.h"

#include <QStringView>
#include <span>

struct TComponent
{
    const char *Name; // "r", "h", ... (lower case)
    int Decimals;     // decimals a template prints when it names none (those of the code)
    bool Byte;        // always a whole number 0-255: hexadecimal forms are allowed
};

struct TComponentNotation
{
    const char *Name; // the notation as the command line names it: "rgb", "hsl", ...
    int DisplayType;
    std::span<const TComponent> Components;
};

// Every notation with components, in display-type order.
std::span<const TComponentNotation> ComponentNotations();
// The notation of that name (case-sensitive, lower case), or nullptr.
const TComponentNotation *FindComponentNotation(QStringView name);
// The index of the component of that name in notation, or -1.
int FindComponent(const TComponentNotation &notation, QStringView name);

// The component values of colour in the notation, in the order of its Components (at most 4).
// A hue of a grey is 0.
void ComponentValues(TColor colour, const TComponentNotation &notation, double values[4]);
