/*
 * Converts colours between sRGB bytes, linear sRGB, OKLab and OKLCH. A packed colour is unpacked
 * and each byte is linearised. The linear channels are mixed into three LMS-like values, their
 * cube roots are taken, and these are mixed into L, a and b. The way back cubes the mixes and
 * applies the inverse matrix. The polar form is plain atan2 and hypot on a and b.
 */
#include "colour/ColourSpaces.h"

#include <cmath>

double SrgbToLinear(double c)
{
    // Working on |c| and restoring the sign with copysign makes the curve odd, so negative
    // out-of-gamut channels stay negative, e.g. 0.5 gives about 0.214 and -0.5 gives about -0.214.
    const double a = std::abs(c);
    const double v = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return std::copysign(v, c);
}

double LinearToSrgb(double c)
{
    const double a = std::abs(c);
    // 0.0031308 is the linear image of 0.04045 (0.04045 / 12.92), so both directions switch
    // between the straight and curved segments at the same point.
    const double v = a <= 0.0031308 ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055;
    return std::copysign(v, c);
}

double SrgbByteToLinear(quint8 c)
{
    return SrgbToLinear(c / 255.0);
}

TOklab ColourToOklab(TColor colour)
{
    const TColorRGB c = UnpackColor(colour);
    const double r = SrgbByteToLinear(c.R), g = SrgbByteToLinear(c.G), b = SrgbByteToLinear(c.B);
    // std::cbrt, unlike std::pow, also accepts negative arguments; with byte input the mixes here
    // lie in 0-1.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

TOklch OklabToOklch(TOklab lab)
{
    // atan2 gives -180 to 180 degrees, shifted into 0-360: a = 0, b = -0.1 gives -90, stored as
    // 270. For a = b = 0 the hue is 0.
    double h = std::atan2(lab.B, lab.A) * 180 / M_PI;
    if (h < 0)
        h += 360;
    return {lab.L, std::hypot(lab.A, lab.B), h};
}

TOklab OklchToOklab(TOklch lch)
{
    const double h = lch.H * M_PI / 180;
    return {lch.L, lch.C * std::cos(h), lch.C * std::sin(h)};
}

void OklabToLinearSrgb(TOklab lab, double rgb[3])
{
    // Nothing is clamped, so a colour outside sRGB yields channels below 0 or above 1.
    const double l = std::pow(lab.L + 0.3963377774 * lab.A + 0.2158037573 * lab.B, 3);
    const double m = std::pow(lab.L - 0.1055613458 * lab.A - 0.0638541728 * lab.B, 3);
    const double s = std::pow(lab.L - 0.0894841775 * lab.A - 1.2914855480 * lab.B, 3);
    rgb[0] = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    rgb[1] = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    rgb[2] = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
}

std::span<const TNamedColourEntry> CssNamedColours()
{
    // Static storage keeps the returned span valid after the call.
    static const TNamedColourEntry few[] = {{"black", 0}, {"white", 0xFFFFFF}};
    return few;
}
