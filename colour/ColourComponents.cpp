/*
 * Describes each notation that a template can name as a table of components, with their default
 * decimals and whether they are whole bytes, and gives a colour's values in one notation.
 * FindComponentNotation and FindComponent search these tables by exact name; CodeTemplate.cpp
 * lowercases the text before calling them. ComponentValues fills four values in the units of the
 * notation's code, using the same conversions that FormatColorCode uses.
 */
#include "colour/ColourComponents.h"

#include "colour/ColourCode.h"
#include "colour/ColourSpace.h"

namespace {

// Each entry is name, default decimals and Byte; Byte is true only for RGB and the HSL byte
// tables, the only components that accept the x and X formats.
constexpr TComponent RGB[] = {{"r", 0, true}, {"g", 0, true}, {"b", 0, true}};
constexpr TComponent RGB01[] = {{"r", 2, false}, {"g", 2, false}, {"b", 2, false}};
// rgbint and tcolor share one component, "value", which holds the packed colour.
constexpr TComponent Value[] = {{"value", 0, false}};
constexpr TComponent HSV[] = {{"h", 0, false}, {"s", 0, false}, {"v", 0, false}};
constexpr TComponent HSL[] = {{"h", 0, false}, {"s", 0, false}, {"l", 0, false}};
constexpr TComponent HSLBytes[] = {{"h", 0, true}, {"s", 0, true}, {"l", 0, true}};
constexpr TComponent HWB[] = {{"h", 0, false}, {"w", 0, false}, {"b", 0, false}};
constexpr TComponent CMY[] = {{"c", 0, false}, {"m", 0, false}, {"y", 0, false}};
constexpr TComponent CMYK[] = {{"c", 0, false}, {"m", 0, false}, {"y", 0, false}, {"k", 0, false}};
// The decimals of the codes of the CSS colour spaces.
constexpr TComponent Lab[] = {{"l", 2, false}, {"a", 2, false}, {"b", 2, false}};
constexpr TComponent LCh[] = {{"l", 2, false}, {"c", 2, false}, {"h", 2, false}};
constexpr TComponent OKLab[] = {{"l", 2, false}, {"a", 5, false}, {"b", 5, false}};
constexpr TComponent OKLCH[] = {{"l", 2, false}, {"c", 5, false}, {"h", 2, false}};
constexpr TComponent P3[] = {{"r", 4, false}, {"g", 4, false}, {"b", 4, false}};

// Names are lowercase because they are compared with lowercased template text; DisplayType selects
// the branch of ComponentValues.
const TComponentNotation Notations[] = {
    {"rgb", dtRGB, RGB},         {"rgb01", dtRGB01, RGB01},   {"rgbint", dtRGBInteger, Value},
    {"hsv", dtHSV, HSV},         {"hsl", dtHSL, HSL},         {"hsl255", dtHSL255, HSLBytes},
    {"hsl240", dtHSL240, HSLBytes}, {"hwb", dtHWB, HWB},     {"cmy", dtCMY, CMY},
    {"cmyk", dtCMYK, CMYK},      {"tcolor", dtTColor, Value},  {"lab", dtLab, Lab},
    {"lch", dtLCh, LCh},         {"oklab", dtOKLab, OKLab},   {"oklch", dtOKLCH, OKLCH},
    {"p3", dtDisplayP3, P3},
};

// A colour in a CSS colour space; OKLab's lightness in percent, as its code prints it. A grey has
// hue 0.
void SpaceValues(TColor colour, TColorSpace space, double values[4])
{
    TVec3 v = ColorToSpace(colour, space);
    // OKLab and OKLCH lightness is scaled to percent, as SpaceNotationCode prints it.
    if (space == csOKLab || space == csOKLCH)
        v[0] *= 100;
    const TColorRGB rgb = UnpackColor(colour);
    // Here a grey is detected by equal R, G and B, not by a chroma that rounds to 0, and its hue
    // is set to 0.
    if ((space == csLCh || space == csOKLCH) && rgb.R == rgb.G && rgb.G == rgb.B)
        v[2] = 0;
    values[0] = v[0];
    values[1] = v[1];
    values[2] = v[2];
    values[3] = 0;
}

} // namespace

std::span<const TComponentNotation> ComponentNotations()
{
    return Notations;
}

const TComponentNotation *FindComponentNotation(QStringView name)
{
    // The comparison is exact and case sensitive, and the first match in table order wins.
    for (const TComponentNotation &n : Notations)
        if (name == QLatin1StringView(n.Name))
            return &n;
    return nullptr;
}

int FindComponent(const TComponentNotation &notation, QStringView name)
{
    // The result indexes Components; -1 when no component has that name.
    for (size_t i = 0; i < notation.Components.size(); ++i)
        if (name == QLatin1StringView(notation.Components[i].Name))
            return int(i);
    return -1;
}

void ComponentValues(TColor colour, const TComponentNotation &notation, double values[4])
{
    const TColorRGB rgb = UnpackColor(colour);
    // The fourth slot is reset to 0 for three-component notations, so no stale value from an
    // earlier notation remains.
    auto set = [values](double a, double b, double c, double d = 0) {
        values[0] = a;
        values[1] = b;
        values[2] = c;
        values[3] = d;
    };
    switch (notation.DisplayType) {
    case dtRGB:
        set(rgb.R, rgb.G, rgb.B);
        break;
    case dtRGB01:
        set(rgb.R / 255.0, rgb.G / 255.0, rgb.B / 255.0);
        break;
    case dtRGBInteger:
    case dtTColor:
        set(double(colour), 0, 0);
        break;
    case dtHSV: {
        const THSV x = RGBToHSV(rgb);
        set(x.H, x.S, x.V);
        break;
    }
    case dtHSL: {
        const THSL x = RGBToHSL(rgb);
        set(x.H, x.S * 100, x.L * 100);
        break;
    }
    case dtHSL255:
    case dtHSL240: {
        const THSLBytes x =
            notation.DisplayType == dtHSL255 ? RGBToHSL255(rgb) : RGBToHSL240(rgb);
        set(x.H, x.S, x.L);
        break;
    }
    case dtHWB: {
        const THWB x = RGBToHWB(rgb);
        set(x.H * 360, x.W * 100, x.B * 100);
        break;
    }
    case dtCMY: {
        const TCMY x = RGBToCMY(rgb);
        set(x.C * 100, x.M * 100, x.Y * 100);
        break;
    }
    case dtCMYK: {
        const TCMYK x = RGBToCMYK(rgb);
        set(x.C * 100, x.M * 100, x.Y * 100, x.K * 100);
        break;
    }
    case dtLab:
        SpaceValues(colour, csLab, values);
        break;
    case dtLCh:
        SpaceValues(colour, csLCh, values);
        break;
    case dtOKLab:
        SpaceValues(colour, csOKLab, values);
        break;
    case dtOKLCH:
        SpaceValues(colour, csOKLCH, values);
        break;
    case dtDisplayP3:
        SpaceValues(colour, csDisplayP3, values);
        break;
    // An unknown DisplayType gives zeros rather than leaving old values.
    default:
        set(0, 0, 0);
        break;
    }
}
