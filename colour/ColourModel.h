#pragma once
// The colour value and its conversions into the models the program shows.
// Every conversion follows a fixed order of double operations and rounding, so that printed
// codes match digit for digit for every 24-bit colour. Pure functions, no allocation.

#include <QtGlobal>

// Red in bits 0-7, green in bits 8-15, blue in bits 16-23; top byte zero for every real colour.
using TColor = quint32;

// Held as the current colour until the first colour becomes current. Unpacks to white.
inline constexpr TColor NoColor = 0x1FFFFFFF;

struct TColorRGB
{
    quint8 R = 0, G = 0, B = 0;
    friend bool operator==(const TColorRGB &, const TColorRGB &) = default;
};

// Degrees, percent, percent (whole numbers when they come from RGB).
struct THSV
{
    double H = 0, S = 0, V = 0;
};
// Degrees, fraction, fraction; not rounded.
struct THSL
{
    double H = 0, S = 0, L = 0;
};
// Hue as a fraction of a turn, whiteness and blackness as fractions.
struct THWB
{
    double H = 0, W = 0, B = 0;
};
// Fractions 0-1.
struct TCMY
{
    double C = 0, M = 0, Y = 0;
};
// Fractions 0-1.
struct TCMYK
{
    double C = 0, M = 0, Y = 0, K = 0;
};
// HSL on an integer scale (0-255, or 0-240).
struct THSLBytes
{
    quint8 H = 0, S = 0, L = 0;
    friend bool operator==(const THSLBytes &, const THSLBytes &) = default;
};

// Round to nearest, ties to even (2.5 -> 2, 3.5 -> 4); Trunc toward zero.
qint64 Round(double x);
qint64 Trunc(double x);

TColorRGB UnpackColor(TColor colour);
TColor PackColor(TColorRGB rgb);
TColor PackColor(int r, int g, int b); // each the low 8 bits
TColorRGB MakeColorRGB(quint8 r, quint8 g, quint8 b);

THSV RGBToHSV(TColorRGB rgb);
TColorRGB HSVToRGB(THSV hsv); // H degrees, S and V percent; channels wrap to 8 bits
THSL RGBToHSL(TColorRGB rgb);
TColorRGB HSLToRGB(double h, double s, double l); // H degrees, S and L percent (0-100)
double HueToChannel(double p, double q, double t);
THWB RGBToHWB(TColorRGB rgb);
TCMY RGBToCMY(TColorRGB rgb);
TCMYK RGBToCMYK(TColorRGB rgb);
THSLBytes RGBToHSL255(TColorRGB rgb);
THSLBytes RGBToHSL240(TColorRGB rgb);
double RGBHueToRYBHue(double h);
double RYBHueToRGBHue(double j);
TColor ContrastColor(TColorRGB rgb); // black (0) or white (0xFFFFFF)

// The inverse of RGBToCMYK: each channel Round(255 x (1 - ink) x (1 - K)), the fractions
// clamped to 0-1 first.
TColorRGB CMYKToRGB(TCMYK cmyk);
