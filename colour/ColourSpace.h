#pragma once
// The colour spaces of CSS colour syntax and the conversions between them, in double precision:
// the sRGB transfer function, linear sRGB <-> CIE XYZ (D65), the Bradford adaptation D65 <-> D50,
// CIE Lab and LCh (D50), OKLab and OKLCH, and the RGB spaces display-p3, a98-rgb, prophoto-rgb and
// rec2020. The matrices are the ones browsers use, derived from each space's primaries and white
// point. Pure functions, no allocation.
//
// Units are those of CSS: RGB channels 0-1 (gamma-encoded unless the name says linear), XYZ with
// Y = 1 for the white, Lab L 0-100, OKLab L 0-1, hues in degrees.

#include "colour/ColourModel.h"

#include <array>

using TVec3 = std::array<double, 3>;

// The colour spaces a colour can be given in. csLCh and csOKLCH hold (L, C, H).
enum TColorSpace {
    csSRGB,
    csSRGBLinear,
    csDisplayP3,
    csA98RGB,
    csProPhotoRGB,
    csRec2020,
    csXYZD50,
    csXYZD65,
    csLab,
    csLCh,
    csOKLab,
    csOKLCH,
    ColorSpaceCount
};

// sRGB transfer function (also display-p3's), extended to negative values by odd symmetry.
double SRGBToLinear(double v);
double LinearToSRGB(double v);
TVec3 SRGBToLinear(const TVec3 &rgb);
TVec3 LinearToSRGB(const TVec3 &rgb);

// Linear sRGB <-> XYZ relative to D65.
TVec3 LinearSRGBToXYZ(const TVec3 &rgb);
TVec3 XYZToLinearSRGB(const TVec3 &xyz);

// Bradford chromatic adaptation of XYZ between the D65 and D50 white points.
TVec3 D65ToD50(const TVec3 &xyz);
TVec3 D50ToD65(const TVec3 &xyz);

// CIE Lab relative to D50 (XYZ given relative to D50).
TVec3 XYZD50ToLab(const TVec3 &xyz);
TVec3 LabToXYZD50(const TVec3 &lab);

// Rectangular <-> polar form: Lab <-> LCh and OKLab <-> OKLCH alike. The hue is in degrees,
// 0 <= H < 360 (0 when a = b = 0); a hue that is not a number counts as 0.
TVec3 LabToLCh(const TVec3 &lab);
TVec3 LChToLab(const TVec3 &lch);

// OKLab from XYZ relative to D65, and from linear sRGB (through XYZ).
TVec3 XYZToOKLab(const TVec3 &xyz);
TVec3 OKLabToXYZ(const TVec3 &oklab);
TVec3 LinearSRGBToOKLab(const TVec3 &rgb);
TVec3 OKLabToLinearSRGB(const TVec3 &oklab);

// Linear display-p3 <-> XYZ (D65); display-p3 uses the sRGB transfer function.
TVec3 LinearP3ToXYZ(const TVec3 &rgb);
TVec3 XYZToLinearP3(const TVec3 &xyz);

// a98-rgb: transfer function and linear <-> XYZ (D65).
double A98ToLinear(double v);
double LinearToA98(double v);
TVec3 LinearA98ToXYZ(const TVec3 &rgb);
TVec3 XYZToLinearA98(const TVec3 &xyz);

// prophoto-rgb: transfer function and linear <-> XYZ relative to D50.
double ProPhotoToLinear(double v);
double LinearToProPhoto(double v);
TVec3 LinearProPhotoToXYZD50(const TVec3 &rgb);
TVec3 XYZD50ToLinearProPhoto(const TVec3 &xyz);

// rec2020: transfer function (ITU-R BT.2020, the piecewise one) and linear <-> XYZ (D65).
double Rec2020ToLinear(double v);
double LinearToRec2020(double v);
TVec3 LinearRec2020ToXYZ(const TVec3 &rgb);
TVec3 XYZToLinearRec2020(const TVec3 &xyz);

// Any space to and from XYZ relative to D65, and from one space to another.
TVec3 ToXYZD65(TColorSpace space, const TVec3 &v);
TVec3 FromXYZD65(TColorSpace space, const TVec3 &xyz);
TVec3 ConvertColor(TColorSpace from, TColorSpace to, const TVec3 &v);

// A colour value in a space, and a colour value's gamma-encoded sRGB channels (0-1).
TVec3 ColorToSRGB(TColor colour);
TVec3 ColorToSpace(TColor colour, TColorSpace space);
