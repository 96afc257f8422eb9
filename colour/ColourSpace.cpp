/*
 * Converts colour triples between RGB spaces, CIE XYZ, Lab/LCh and OKLab/OKLCH, with XYZ relative
 * to D65 as the common hub. Each RGB space pairs a transfer function, extended oddly to negative
 * values, with a linear-to-XYZ matrix. Spaces defined against D50 (ProPhoto, XYZ-D50, Lab, LCh) go
 * through a Bradford adaptation on the way in and out. ConvertColor takes a direct step for pairs
 * that differ only by transfer curve or by polar form, and otherwise decodes with ToXYZD65 and
 * encodes with FromXYZD65. ColorToSpace turns packed 8-bit colours into any space, using a
 * 256-entry linear table built on first use.
 */
#include "colour/ColourSpace.h"

#include <cmath>
#include <numbers>

namespace {

using TMatrix = std::array<TVec3, 3>;

// Row-major matrix times column vector: each output channel is the dot product of one matrix row
// with v.
TVec3 Multiply(const TMatrix &m, const TVec3 &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// Applies the scalar function f to the three channels independently and returns them in the same
// order.
template <typename F> TVec3 EachChannel(const TVec3 &v, F f)
{
    return {f(v[0]), f(v[1]), f(v[2])};
}

// The RGB matrices are exact rational numbers from each space's primaries and white point.
constexpr TMatrix SRGBToXYZMatrix = {{
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
}};
constexpr TMatrix XYZToSRGBMatrix = {{
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};

constexpr TMatrix P3ToXYZMatrix = {{
    {608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
    {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
    {0.0, 32229.0 / 714400, 5220557.0 / 5000800},
}};
constexpr TMatrix XYZToP3Matrix = {{
    {446124.0 / 178915, -333277.0 / 357830, -72051.0 / 178915},
    {-14852.0 / 17905, 63121.0 / 35810, 423.0 / 17905},
    {11844.0 / 330415, -50337.0 / 660830, 316169.0 / 330415},
}};

constexpr TMatrix A98ToXYZMatrix = {{
    {573536.0 / 994567, 263643.0 / 1420810, 187206.0 / 994567},
    {591459.0 / 1989134, 6239551.0 / 9945670, 374412.0 / 4972835},
    {53769.0 / 1989134, 351524.0 / 4972835, 4929758.0 / 4972835},
}};
constexpr TMatrix XYZToA98Matrix = {{
    {1829569.0 / 896150, -506331.0 / 896150, -308931.0 / 896150},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {16779.0 / 1248040, -147721.0 / 1248040, 1266979.0 / 1248040},
}};

constexpr TMatrix Rec2020ToXYZMatrix = {{
    {63426534.0 / 99577255, 20160776.0 / 139408157, 47086771.0 / 278816314},
    {26158966.0 / 99577255, 472592308.0 / 697040785, 8267143.0 / 139408157},
    {0.0, 19567812.0 / 697040785, 295819943.0 / 278816314},
}};
constexpr TMatrix XYZToRec2020Matrix = {{
    {30757411.0 / 17917100, -6372589.0 / 17917100, -4539589.0 / 17917100},
    {-19765991.0 / 29648200, 47925759.0 / 29648200, 467509.0 / 29648200},
    {792561.0 / 44930125, -1921689.0 / 44930125, 42328811.0 / 44930125},
}};

// prophoto-rgb is relative to D50.
constexpr TMatrix ProPhotoToXYZMatrix = {{
    {0.79776664490064230, 0.13518129740053308, 0.03134773412839220},
    {0.28807482881940130, 0.71183523424187300, 0.00008993693872564},
    {0.00000000000000000, 0.00000000000000000, 0.82510460251046020},
}};
constexpr TMatrix XYZToProPhotoMatrix = {{
    {1.34578688164715830, -0.25557208737979464, -0.05110186497554526},
    {-0.54463070512490190, 1.50824774284514680, 0.02052744743642139},
    {0.00000000000000000, 0.00000000000000000, 1.21196754563894520},
}};

// Bradford adaptation, computed from the two white points' chromaticities.
constexpr TMatrix D65ToD50Matrix = {{
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
}};
// The reverse Bradford step, used when a D50-relative value must reach the D65 hub.
constexpr TMatrix D50ToD65Matrix = {{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};

// OKLab: XYZ (D65) to the cone responses LMS, and the cube roots of LMS to OKLab.
constexpr TMatrix XYZToLMSMatrix = {{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr TMatrix LMSToOKLabMatrix = {{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
constexpr TMatrix LMSToXYZMatrix = {{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};
constexpr TMatrix OKLabToLMSMatrix = {{
    {1.0, 0.3963377773761749, 0.2158037573099136},
    {1.0, -0.1055613458156586, -0.0638541728258133},
    {1.0, -0.0894841775298119, -1.2914855480194092},
}};

// The D50 white of Lab, from its chromaticity.
constexpr TVec3 D50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
// LabKappa * LabEpsilon is exactly 8 (24389/27 * 216/24389 = 216/27), the lightness where Lab's
// cube-root curve meets its linear segment.
constexpr double LabKappa = 24389.0 / 27;
constexpr double LabEpsilon = 216.0 / 24389;

// Odd extension of a transfer function to negative values.
template <typename F> double Signed(double v, F f)
{
    // Mirrors f around zero so that negative channels, as from out-of-gamut colours, never reach
    // pow with a negative base; e.g. Signed(-0.5, f) is -f(0.5).
    return v < 0 ? -f(-v) : f(v);
}

} // namespace

double SRGBToLinear(double v)
{
    // Linear segment up to 0.04045, power curve above; e.g. 0.5 gives ((0.5 + 0.055) / 1.055)^2.4,
    // about 0.214.
    return Signed(
        v, [](double a) { return a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4); });
}

double LinearToSRGB(double v)
{
    return Signed(v, [](double a) {
        // The threshold 0.0031308 is 0.04045 / 12.92, so the two segments swap at the same point
        // as in SRGBToLinear.
        return a > 0.0031308 ? 1.055 * std::pow(a, 1 / 2.4) - 0.055 : 12.92 * a;
    });
}

TVec3 SRGBToLinear(const TVec3 &rgb)
{
    return EachChannel(rgb, [](double v) { return SRGBToLinear(v); });
}

TVec3 LinearToSRGB(const TVec3 &rgb)
{
    return EachChannel(rgb, [](double v) { return LinearToSRGB(v); });
}

TVec3 LinearSRGBToXYZ(const TVec3 &rgb)
{
    return Multiply(SRGBToXYZMatrix, rgb);
}

TVec3 XYZToLinearSRGB(const TVec3 &xyz)
{
    return Multiply(XYZToSRGBMatrix, xyz);
}

TVec3 D65ToD50(const TVec3 &xyz)
{
    return Multiply(D65ToD50Matrix, xyz);
}

TVec3 D50ToD65(const TVec3 &xyz)
{
    return Multiply(D50ToD65Matrix, xyz);
}

TVec3 XYZD50ToLab(const TVec3 &xyz)
{
    double f[3];
    for (int i = 0; i < 3; ++i) {
        const double v = xyz[i] / D50White[i];
        // Below LabEpsilon the linear segment replaces the cube root, which would otherwise be
        // infinitely steep at zero; the D50 white gives v = 1 on every channel, so f = 1, L = 100
        // and a = b = 0.
        f[i] = v > LabEpsilon ? std::cbrt(v) : (LabKappa * v + 16) / 116;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

TVec3 LabToXYZD50(const TVec3 &lab)
{
    const double f1 = (lab[0] + 16) / 116;
    const double f0 = lab[1] / 500 + f1;
    const double f2 = f1 - lab[2] / 200;
    // X and Z test the cube of their f against LabEpsilon, while Y tests L directly against 8, the
    // same boundary expressed in lightness.
    const double x = f0 * f0 * f0 > LabEpsilon ? f0 * f0 * f0 : (116 * f0 - 16) / LabKappa;
    const double y = lab[0] > LabKappa * LabEpsilon ? f1 * f1 * f1 : lab[0] / LabKappa;
    const double z = f2 * f2 * f2 > LabEpsilon ? f2 * f2 * f2 : (116 * f2 - 16) / LabKappa;
    return {x * D50White[0], y * D50White[1], z * D50White[2]};
}

TVec3 LabToLCh(const TVec3 &lab)
{
    const double chroma = std::sqrt(lab[1] * lab[1] + lab[2] * lab[2]);
    // atan2 returns degrees in (-180, 180]; negative hues are shifted into [0, 360).
    double hue = std::atan2(lab[2], lab[1]) * 180 / std::numbers::pi;
    if (hue < 0)
        hue += 360;
    if (hue >= 360) // a tiny negative angle rounds up to 360
        hue -= 360;
    return {lab[0], chroma, hue};
}

TVec3 LChToLab(const TVec3 &lch)
{
    // A NaN hue is treated as 0 degrees, so the chroma alone decides the result; with chroma 0
    // this gives a = b = 0.
    const double hue = std::isnan(lch[2]) ? 0.0 : lch[2] * std::numbers::pi / 180;
    return {lch[0], lch[1] * std::cos(hue), lch[1] * std::sin(hue)};
}

TVec3 XYZToOKLab(const TVec3 &xyz)
{
    const TVec3 lms = Multiply(XYZToLMSMatrix, xyz);
    // std::cbrt accepts negative values, so LMS needs no Signed wrapper here.
    return Multiply(LMSToOKLabMatrix, EachChannel(lms, [](double v) { return std::cbrt(v); }));
}

TVec3 OKLabToXYZ(const TVec3 &oklab)
{
    const TVec3 lms = Multiply(OKLabToLMSMatrix, oklab);
    // Cubing undoes the cube root of XYZToOKLab and keeps the sign of negative LMS values.
    return Multiply(LMSToXYZMatrix, EachChannel(lms, [](double v) { return v * v * v; }));
}

TVec3 LinearSRGBToOKLab(const TVec3 &rgb)
{
    return XYZToOKLab(LinearSRGBToXYZ(rgb));
}

TVec3 OKLabToLinearSRGB(const TVec3 &oklab)
{
    return XYZToLinearSRGB(OKLabToXYZ(oklab));
}

TVec3 LinearP3ToXYZ(const TVec3 &rgb)
{
    return Multiply(P3ToXYZMatrix, rgb);
}

TVec3 XYZToLinearP3(const TVec3 &xyz)
{
    return Multiply(XYZToP3Matrix, xyz);
}

double A98ToLinear(double v)
{
    // A98 uses a pure power curve with exponent 563/256, about 2.2, and has no linear segment.
    return Signed(v, [](double a) { return std::pow(a, 563.0 / 256); });
}

double LinearToA98(double v)
{
    return Signed(v, [](double a) { return std::pow(a, 256.0 / 563); });
}

TVec3 LinearA98ToXYZ(const TVec3 &rgb)
{
    return Multiply(A98ToXYZMatrix, rgb);
}

TVec3 XYZToLinearA98(const TVec3 &xyz)
{
    return Multiply(XYZToA98Matrix, xyz);
}

double ProPhotoToLinear(double v)
{
    // Encoded values up to 16/512 are divided by 16. The inverse switches at linear 1/512, and 16
    // * 1/512 = 16/512, so both directions use the same boundary.
    return Signed(v, [](double a) { return a <= 16.0 / 512 ? a / 16 : std::pow(a, 1.8); });
}

double LinearToProPhoto(double v)
{
    return Signed(v, [](double a) { return a >= 1.0 / 512 ? std::pow(a, 1 / 1.8) : 16 * a; });
}

TVec3 LinearProPhotoToXYZD50(const TVec3 &rgb)
{
    return Multiply(ProPhotoToXYZMatrix, rgb);
}

TVec3 XYZD50ToLinearProPhoto(const TVec3 &xyz)
{
    return Multiply(XYZToProPhotoMatrix, xyz);
}

namespace {
// Rec2020Beta is the linear-domain boundary. Rec2020ToLinear tests the encoded value against
// Rec2020Beta * 4.5 instead, the same point after the linear segment's gain of 4.5.
constexpr double Rec2020Alpha = 1.09929682680944;
constexpr double Rec2020Beta = 0.018053968510807;
} // namespace

double Rec2020ToLinear(double v)
{
    return Signed(v, [](double a) {
        return a < Rec2020Beta * 4.5 ? a / 4.5
                                     : std::pow((a + Rec2020Alpha - 1) / Rec2020Alpha, 1 / 0.45);
    });
}

double LinearToRec2020(double v)
{
    return Signed(v, [](double a) {
        return a > Rec2020Beta ? Rec2020Alpha * std::pow(a, 0.45) - (Rec2020Alpha - 1) : 4.5 * a;
    });
}

TVec3 LinearRec2020ToXYZ(const TVec3 &rgb)
{
    return Multiply(Rec2020ToXYZMatrix, rgb);
}

TVec3 XYZToLinearRec2020(const TVec3 &xyz)
{
    return Multiply(XYZToRec2020Matrix, xyz);
}

TVec3 ToXYZD65(TColorSpace space, const TVec3 &v)
{
    // Removes the transfer curve, applies the space's matrix and adapts D50-based spaces to D65.
    // Display P3 reuses the sRGB transfer curve. Polar spaces are first unrolled to rectangular
    // Lab or OKLab.
    switch (space) {
    case csSRGB:
        return LinearSRGBToXYZ(SRGBToLinear(v));
    case csSRGBLinear:
        return LinearSRGBToXYZ(v);
    case csDisplayP3:
        return LinearP3ToXYZ(SRGBToLinear(v));
    case csA98RGB:
        return LinearA98ToXYZ(EachChannel(v, [](double c) { return A98ToLinear(c); }));
    case csProPhotoRGB:
        return D50ToD65(
            LinearProPhotoToXYZD50(EachChannel(v, [](double c) { return ProPhotoToLinear(c); })));
    case csRec2020:
        return LinearRec2020ToXYZ(EachChannel(v, [](double c) { return Rec2020ToLinear(c); }));
    case csXYZD50:
        return D50ToD65(v);
    case csXYZD65:
        return v;
    case csLab:
        return D50ToD65(LabToXYZD50(v));
    case csLCh:
        return D50ToD65(LabToXYZD50(LChToLab(v)));
    case csOKLab:
        return OKLabToXYZ(v);
    case csOKLCH:
        return OKLabToXYZ(LChToLab(v));
    // ColorSpaceCount names no space; it falls through and returns the input unchanged.
    case ColorSpaceCount:
        break;
    }
    return v;
}

TVec3 FromXYZD65(TColorSpace space, const TVec3 &xyz)
{
    // Mirrors ToXYZD65 in reverse order: adapt, then matrix, then transfer curve. Display P3 again
    // uses the sRGB curve.
    switch (space) {
    case csSRGB:
        return LinearToSRGB(XYZToLinearSRGB(xyz));
    case csSRGBLinear:
        return XYZToLinearSRGB(xyz);
    case csDisplayP3:
        return LinearToSRGB(XYZToLinearP3(xyz));
    case csA98RGB:
        return EachChannel(XYZToLinearA98(xyz), [](double c) { return LinearToA98(c); });
    case csProPhotoRGB:
        return EachChannel(XYZD50ToLinearProPhoto(D65ToD50(xyz)),
                           [](double c) { return LinearToProPhoto(c); });
    case csRec2020:
        return EachChannel(XYZToLinearRec2020(xyz), [](double c) { return LinearToRec2020(c); });
    case csXYZD50:
        return D65ToD50(xyz);
    case csXYZD65:
        return xyz;
    case csLab:
        return XYZD50ToLab(D65ToD50(xyz));
    case csLCh:
        return LabToLCh(XYZD50ToLab(D65ToD50(xyz)));
    case csOKLab:
        return XYZToOKLab(xyz);
    case csOKLCH:
        return LabToLCh(XYZToOKLab(xyz));
    case ColorSpaceCount:
        break;
    }
    return xyz;
}

TVec3 ConvertColor(TColorSpace from, TColorSpace to, const TVec3 &v)
{
    // The direct pairs skip the trip through XYZ and the Bradford matrices, so Lab to LCh (and
    // back) changes only the polar form and adds no adaptation rounding.
    if (from == to)
        return v;
    if (from == csSRGB && to == csSRGBLinear)
        return SRGBToLinear(v);
    if (from == csSRGBLinear && to == csSRGB)
        return LinearToSRGB(v);
    if ((from == csLab && to == csLCh) || (from == csOKLab && to == csOKLCH))
        return LabToLCh(v);
    if ((from == csLCh && to == csLab) || (from == csOKLCH && to == csOKLab))
        return LChToLab(v);
    // Every other pair, including any pair with a polar space and a different base, takes the full
    // route through D65 XYZ.
    return FromXYZD65(to, ToXYZD65(from, v));
}

namespace {

// The linear value of each 8-bit channel, the same numbers SRGBToLinear gives.
struct TLinearTable
{
    // Indexed by 8-bit channel value; e.g. Value[128] equals SRGBToLinear(128 / 255.0).
    double Value[256];
    TLinearTable()
    {
        for (int i = 0; i < 256; ++i)
            Value[i] = SRGBToLinear(i / 255.0);
    }
};

} // namespace

TVec3 ColorToSRGB(TColor colour)
{
    const TColorRGB rgb = UnpackColor(colour);
    // Only scales to 0-1; e.g. a channel of 128 becomes about 0.502, with no transfer curve
    // applied.
    return {rgb.R / 255.0, rgb.G / 255.0, rgb.B / 255.0};
}

TVec3 ColorToSpace(TColor colour, TColorSpace space)
{
    // sRGB is just the scaled channels, so the table is neither needed nor built for this case.
    if (space == csSRGB)
        return ColorToSRGB(colour);
    // A function-local static, built once on the first call that needs it; C++ guarantees that
    // initialisation happens once even with concurrent callers.
    static const TLinearTable table;
    const TColorRGB rgb = UnpackColor(colour);
    // Three table lookups replace three pow calls per conversion, giving the same values
    // SRGBToLinear would.
    const TVec3 linear = {table.Value[rgb.R], table.Value[rgb.G], table.Value[rgb.B]};
    if (space == csSRGBLinear)
        return linear;
    // Linear sRGB goes to XYZ and then through FromXYZD65, the same path ConvertColor would take
    // from csSRGBLinear.
    return FromXYZD65(space, LinearSRGBToXYZ(linear));
}
