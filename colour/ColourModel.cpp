/*
 * Converts packed 24-bit colours between byte RGB and the HSV, HSL, HWB, CMY and CMYK models, and
 * maps hues between the RGB and RYB wheels. Packing puts red in the lowest byte, and unpacking
 * masks each byte, so bits above 23 are dropped. Some conversions build on others: HWB starts from
 * RGBToHSV's rounded values, CMYK starts from CMY, and both integer-scale HSL forms share one
 * helper that differs only in its hue factor and wrap. Every conversion back to RGB ends in
 * ChannelByte or Round, so all channels are rounded the same way, ties to even.
 */
#include "colour/ColourModel.h"

#include <cmath>

// Every function below follows its fixed order of double operations; do not reorder or fold
// expressions, the printed codes depend on the exact bits.

qint64 Round(double x)
{
    // nearbyint rounds in the current mode, which the program never changes from the default
    // round-to-nearest-even.
    return static_cast<qint64>(std::nearbyint(x));
}

qint64 Trunc(double x)
{
    // The cast drops the fraction toward zero: -2.7 gives -2 and 2.7 gives 2.
    return static_cast<qint64>(x);
}

TColorRGB UnpackColor(TColor colour)
{
    return TColorRGB{quint8(colour & 0xFF), quint8((colour >> 8) & 0xFF),
                     quint8((colour >> 16) & 0xFF)};
}

TColor PackColor(TColorRGB rgb)
{
    return TColor(rgb.R) | (TColor(rgb.G) << 8) | (TColor(rgb.B) << 16);
}

TColor PackColor(int r, int g, int b)
{
    // Each argument is masked before shifting, so an out-of-range value cannot spill into its
    // neighbour: 256 packs as 0 and -1 as 255.
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

TColorRGB MakeColorRGB(quint8 r, quint8 g, quint8 b)
{
    return TColorRGB{r, g, b};
}

namespace {

double Max3(double a, double b, double c)
{
    double m = a;
    if (b > m)
        m = b;
    if (c > m)
        m = c;
    return m;
}

double Min3(double a, double b, double c)
{
    double m = a;
    if (b < m)
        m = b;
    if (c < m)
        m = c;
    return m;
}

// The low 8 bits of the rounded channel, as a byte stores it.
quint8 ChannelByte(double x)
{
    // Values slightly outside 0-1 wrap rather than clamp: 1.002 x 255 = 255.51 rounds to 256,
    // which is stored as 0.
    return quint8(Round(x * 255) & 0xFF);
}

} // namespace

THSV RGBToHSV(TColorRGB rgb)
{
    const double r = rgb.R, g = rgb.G, b = rgb.B;
    const double max = Max3(r, g, b);
    const double min = Min3(r, g, b);
    const double delta = max - min;
    // Works on raw bytes. For (200,100,50): max is 200 and delta 150, so s = 75.
    const double s = max != 0 ? (delta / max) * 100 : 0;
    double h = 0;
    // A zero saturation means a grey or black, whose hue stays 0; this also keeps delta non-zero
    // in the divisions below.
    if (s != 0) {
        // Ties go to red first, then green. (255,255,0) takes the red branch, giving h = 255 x 60
        // / 255 = 60. For (200,100,50), h = 50 x 60 / 150 = 20.
        if (max == r)
            h = ((g - b) * 60) / delta;
        else if (max == g)
            h = ((b - r) * 60) / delta + 120;
        else
            h = ((r - g) * 60) / delta + 240;
        if (h < 0)
            h += 360;
        if (h > 360)
            h -= 360;
    }
    // For (200,100,50), v = 200 / 255 x 100 = 78.43, which rounds to 78.
    const double v = (max / 255) * 100;
    return THSV{double(Round(h)), double(Round(s)), double(Round(v))};
}

TColorRGB HSVToRGB(THSV hsv)
{
    const double s = hsv.S / 100;
    const double v = hsv.V / 100;
    double r, g, b;
    if (s == 0) {
        r = g = b = v;
    } else {
        // i is the 60-degree sector and f the position inside it. p is the lowest channel, q falls
        // and t rises across the sector. Example: H 90, S 100, V 100 gives i 1 and f 0.5, so r = q
        // = 0.5, g = 1 and b = 0, which become 128, 255 and 0 (127.5 rounds to the even 128).
        const double h6 = hsv.H / 60;
        const double i = std::floor(h6);
        const double f = h6 - i;
        const double p = (1 - s) * v;
        const double q = (1 - s * f) * v;
        const double t = (1 - (1 - f) * s) * v;
        if (i == 1) {
            r = q, g = v, b = p;
        } else if (i == 2) {
            r = p, g = v, b = t;
        } else if (i == 3) {
            r = p, g = q, b = v;
        } else if (i == 4) {
            r = t, g = p, b = v;
        } else if (i == 5) {
            r = v, g = p, b = q;
        } else { // 0, and anything out of range (negative, or 6 for a hue of 360)
            r = v, g = t, b = p;
        }
    }
    return TColorRGB{ChannelByte(r), ChannelByte(g), ChannelByte(b)};
}

THSL RGBToHSL(TColorRGB rgb)
{
    const double r = rgb.R / 255.0, g = rgb.G / 255.0, b = rgb.B / 255.0;
    const double max = Max3(r, g, b);
    const double min = Min3(r, g, b);
    const double d = max - min;
    const double l = (max + min) * 0.5;
    // Greys return here, before the saturation division. Its denominator is zero only when l is 0
    // or 1, and both of those are greys.
    if (d == 0)
        return THSL{0, 0, l};
    double h;
    if (r == max)
        h = ((b > g ? 6 : 0) + (g - b) / d) * 60;
    else if (g == max)
        h = ((b - r) / d + 2) * 60;
    else
        h = ((r - g) / d + 4) * 60;
    // For (255,0,128), l is 0.5, so s = 1 / (1 - 0) = 1.
    const double s = d / (1 - std::fabs(2 * l - 1));
    return THSL{h, s, l};
}

double HueToChannel(double p, double q, double t)
{
    // t is wrapped only once, which is enough for a hue in 0-1 shifted by the plus or minus 1/3
    // that HSLToRGB adds.
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return ((q - p) * 6) * t + p;
    if (t < 1.0 / 2)
        return q;
    if (t < 2.0 / 3)
        return ((2.0 / 3 - t) * (q - p)) * 6 + p;
    return p;
}

TColorRGB HSLToRGB(double h, double s, double l)
{
    s = s / 100;
    l = l / 100;
    h = h / 360;
    double r, g, b;
    // A tolerance rather than exact equality: any saturation within 1e-12 of zero is treated as
    // grey.
    if (std::fabs(s) <= 1e-12) {
        r = g = b = l;
    } else {
        // Example: H 0, S 100, L 50 gives q = 1 and p = 0. Red reads t = 1/3 and gets q. Green
        // reads t = 0 and gets p. Blue's t of -1/3 wraps to 2/3 and gets p. The result is
        // (255,0,0).
        const double q = l < 0.5 ? l * (1 + s) : (l + s) - l * s;
        const double p = 2 * l - q;
        r = HueToChannel(p, q, h + 1.0 / 3);
        g = HueToChannel(p, q, h);
        b = HueToChannel(p, q, h - 1.0 / 3);
    }
    return TColorRGB{ChannelByte(r), ChannelByte(g), ChannelByte(b)};
}

THWB RGBToHWB(TColorRGB rgb)
{
    // Starts from the rounded HSV values, so whiteness and blackness move in whole-percent steps.
    // The hue becomes a fraction of a turn: 120 degrees gives 1/3.
    const THSV hsv = RGBToHSV(rgb);
    return THWB{hsv.H / 360, (hsv.V / 100) * (1 - hsv.S / 100), 1 - hsv.V / 100};
}

TCMY RGBToCMY(TColorRGB rgb)
{
    return TCMY{1 - rgb.R / 255.0, 1 - rgb.G / 255.0, 1 - rgb.B / 255.0};
}

TCMYK RGBToCMYK(TColorRGB rgb)
{
    const TCMY cmy = RGBToCMY(rgb);
    // k ends up as the smallest of the three inks, which is 1 minus the brightest channel.
    double k = 1;
    if (cmy.C < k)
        k = cmy.C;
    if (cmy.M < k)
        k = cmy.M;
    if (cmy.Y < k)
        k = cmy.Y;
    // The black-ink threshold is tested in single precision.
    const float kf = static_cast<float>(k);
    const float distance = std::fabs(kf - 1.0f);
    if (!(distance > 0.01f))
        return TCMYK{0, 0, 0, k};
    // Example: for (200,100,50), k = 0.2157, so C = 0, M = 0.3922 / 0.7843 = 0.5 and Y = 0.5882 /
    // 0.7843 = 0.75.
    return TCMYK{(cmy.C - k) / (1 - k), (cmy.M - k) / (1 - k), (cmy.Y - k) / (1 - k), k};
}

namespace {

// HSL on an integer scale: hue factor 42.5 and wrap 255 for the 255 scale, 40 and 240 for the
// 240 scale. S and L come back unrounded on the 0-255 scale.
struct THSLScaled
{
    double H, S, L;
};

THSLScaled RGBToHSLScaled(TColorRGB rgb, double hueFactor, double hueWrap)
{
    const int r = rgb.R, g = rgb.G, b = rgb.B;
    const int max = qMax(r, qMax(g, b));
    const int min = qMin(r, qMin(g, b));
    // Lightness in single precision, then widened (always a whole or half number).
    const double l = double(float(max + min) * 0.5f);
    if (max == min)
        return THSLScaled{0, 0, l};
    const int d = max - min;
    // The lighter half divides by 511 - max - min. For (255,0,0), l is 127.5, which is below 128,
    // so s = 255 x 255 / 255 = 255.
    const double s =
        l < 128 ? double(d * 255) / double(max + min) : double(d * 255) / double(511 - max - min);
    double h;
    if (r == max)
        h = double(g - b) / d;
    else if (g == max)
        h = double(b - r) / d + 2;
    else
        h = double(r - g) / d + 4;
    // h is in sixths of a turn, and the factor times 6 gives the wrap: 42.5 x 6 = 255 and 40 x 6 =
    // 240.
    h = h * hueFactor;
    if (h < 0)
        h += hueWrap;
    else if (h > hueWrap)
        h -= hueWrap;
    return THSLScaled{h, s, l};
}

} // namespace

THSLBytes RGBToHSL255(TColorRGB rgb)
{
    const THSLScaled x = RGBToHSLScaled(rgb, 42.5, 255);
    return THSLBytes{quint8(Round(x.H)), quint8(Round(x.S)), quint8(Round(x.L))};
}

THSLBytes RGBToHSL240(TColorRGB rgb)
{
    const THSLScaled x = RGBToHSLScaled(rgb, 40, 240);
    // S and L are rescaled from the 255 scale before they are rounded, so each is rounded once: an
    // L of 127.5 becomes exactly 120.
    return THSLBytes{quint8(Round(x.H)), quint8(Round(x.S / 255 * 240)),
                     quint8(Round(x.L / 255 * 240))};
}

double RGBHueToRYBHue(double h)
{
    // Piecewise linear. RGB 0-60 stretches to RYB 0-120, 60-120 shifts to 120-180, 120-240
    // squeezes into 180-240, and the rest is unchanged. RYBHueToRGBHue inverts each piece, so 90
    // goes to 150 and back to 90.
    if (h <= 60)
        return h * 2;
    if (h <= 120)
        return h + 60;
    if (h <= 240)
        return (h - 120) * 0.5 + 180;
    return h;
}

double RYBHueToRGBHue(double j)
{
    if (j <= 120)
        return j * 0.5;
    if (j <= 180)
        return j - 60;
    if (j <= 240)
        return (j - 180) * 2 + 120;
    return j;
}

TColor ContrastColor(TColorRGB rgb)
{
    // Black is returned as soon as any one test passes; only colours that fail all three get
    // white.
    if (rgb.G > 100 || rgb.B > 200 || rgb.R > 200)
        return 0;
    return 0xFFFFFF;
}

TColorRGB CMYKToRGB(TCMYK cmyk)
{
    // Clamps to 0-1, and also turns NaN into 0, because NaN fails v > 0.
    const auto unit = [](double v) { return v > 0 ? (v < 1 ? v : 1.0) : 0.0; };
    const double white = 1 - unit(cmyk.K);
    // Example: C 0 and K 0.2157 give 255 x 1 x 0.7843 = 200.
    const auto channel = [&](double ink) { return quint8(Round(255 * (1 - unit(ink)) * white)); };
    return TColorRGB{channel(cmyk.C), channel(cmyk.M), channel(cmyk.Y)};
}
