#pragma once
// Interim: the sRGB transfer function and OKLab until the shared conversions arrive.

#include "colour/ColourModel.h"

#include <QtGlobal>

double SrgbToLinear(double c);
double LinearToSrgb(double c);
double SrgbByteToLinear(quint8 c);

struct TOklab
{
    double L = 0, A = 0, B = 0;
};
struct TOklch
{
    double L = 0, C = 0, H = 0;
};
TOklab ColourToOklab(TColor colour);
TOklch OklabToOklch(TOklab lab);
TOklab OklchToOklab(TOklch lch);
// Linear sRGB of an OKLab colour (may lie outside 0-1).
void OklabToLinearSrgb(TOklab lab, double rgb[3]);

struct TNamedColourEntry
{
    const char *Name;
    TColor Colour;
};
#include <span>
std::span<const TNamedColourEntry> CssNamedColours();
