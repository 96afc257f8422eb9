#include "colour/ColourParser.h"

#include "colour/ColourCode.h"
#include "colour/NamedColours.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool IsLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Characters that continue a name, a "#" code or a unit.
bool IsWordChar(char16_t c)
{
    return IsLetter(c) || IsDigit(c) || c == u'-' || c == u'_' || c >= 0x80;
}

bool SameIgnoringCase(QStringView text, const char *ascii)
{
    qsizetype i = 0;
    for (; ascii[i] != 0; ++i) {
        if (i >= text.size())
            return false;
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        if (c != char16_t(ascii[i]))
            return false;
    }
    return i == text.size();
}

QStringView Trimmed(QStringView s)
{
    while (!s.isEmpty() && s.front().unicode() <= 0x20)
        s = s.mid(1);
    while (!s.isEmpty() && s.back().unicode() <= 0x20)
        s.chop(1);
    return s;
}

enum TUnit { uNone, uNumber, uPercent, uDegrees };

// A component: `none`, a number, a percentage, or an angle (turned into degrees).
struct TComponent
{
    TUnit Unit = uNone;
    double Value = 0;
};

enum TSeparator { sepBlank, sepComma, sepSemicolon };

struct TArguments
{
    TComponent C[3];
    bool HasAlpha = false;
    double Alpha = 1; // 0-1; a var() alpha counts as 1
};

class TReader
{
public:
    TReader(QStringView text, qsizetype position) : FText(text), FPos(position) {}

    qsizetype Position() const { return FPos; }
    QStringView Text() const { return FText; }
    bool AtEnd() const { return FPos >= FText.size(); }
    char16_t Peek(qsizetype ahead = 0) const
    {
        return FPos + ahead < FText.size() ? FText[FPos + ahead].unicode() : char16_t(0);
    }

    // Skips blanks; tells whether there were any.
    bool SkipBlanks()
    {
        const qsizetype start = FPos;
        while (!AtEnd() && IsBlank(Peek()))
            ++FPos;
        return FPos > start;
    }

    bool Eat(char16_t c)
    {
        if (Peek() != c || AtEnd())
            return false;
        ++FPos;
        return true;
    }

    // A run of word characters (possibly empty).
    QStringView Word()
    {
        const qsizetype start = FPos;
        while (!AtEnd() && IsWordChar(Peek()))
            ++FPos;
        return FText.mid(start, FPos - start);
    }

    // A CSS number: [+-] (digits [. digits] | . digits) [e [+-] digits].
    std::optional<double> Number()
    {
        const qsizetype start = FPos;
        QVarLengthArray<char, 64> chars;
        auto take = [&] { chars.append(char(FText[FPos++].unicode())); };
        if (Peek() == u'+')
            ++FPos;
        else if (Peek() == u'-')
            take();
        bool digits = false;
        while (IsDigit(Peek())) {
            take();
            digits = true;
        }
        if (Peek() == u'.' && IsDigit(Peek(1))) {
            take();
            while (IsDigit(Peek()))
                take();
            digits = true;
        }
        if (!digits) {
            FPos = start;
            return std::nullopt;
        }
        if ((Peek() == u'e' || Peek() == u'E') &&
            (IsDigit(Peek(1)) || ((Peek(1) == u'+' || Peek(1) == u'-') && IsDigit(Peek(2))))) {
            take();
            if (!IsDigit(Peek()))
                take();
            while (IsDigit(Peek()))
                take();
        }
        double value = 0;
        const auto [end, error] = std::from_chars(chars.data(), chars.data() + chars.size(), value);
        if (error != std::errc() || end != chars.data() + chars.size() || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

    std::optional<TComponent> Component()
    {
        if (IsLetter(Peek())) {
            if (!SameIgnoringCase(Word(), "none"))
                return std::nullopt;
            return TComponent{uNone, 0};
        }
        const std::optional<double> number = Number();
        if (!number)
            return std::nullopt;
        if (Eat(u'%'))
            return TComponent{uPercent, *number};
        if (Eat(u'\u00B0'))
            return TComponent{uDegrees, *number};
        if (!IsWordChar(Peek()))
            return TComponent{uNumber, *number};
        const QStringView unit = Word();
        double degrees = 0;
        if (SameIgnoringCase(unit, "deg"))
            degrees = *number;
        else if (SameIgnoringCase(unit, "rad"))
            degrees = *number * 180 / std::numbers::pi;
        else if (SameIgnoringCase(unit, "grad"))
            degrees = *number * 0.9;
        else if (SameIgnoringCase(unit, "turn"))
            degrees = *number * 360;
        else
            return std::nullopt;
        if (!std::isfinite(degrees))
            return std::nullopt;
        return TComponent{uDegrees, degrees};
    }

    // The separator after a component: blanks, or a comma or semicolon with blanks around it.
    std::optional<TSeparator> Separator()
    {
        const bool blanks = SkipBlanks();
        TSeparator separator = sepBlank;
        if (Eat(u','))
            separator = sepComma;
        else if (Eat(u';'))
            separator = sepSemicolon;
        else if (!blanks)
            return std::nullopt;
        SkipBlanks();
        return separator;
    }

    // Three components with one kind of separator and an optional alpha: "/ alpha" after
    // blank-separated components, a fourth component after commas or semicolons. Blanks after
    // the last component are skipped.
    std::optional<TArguments> Arguments()
    {
        TArguments args;
        std::optional<TComponent> c = Component();
        if (!c)
            return std::nullopt;
        args.C[0] = *c;
        std::optional<TSeparator> kind;
        for (int i = 1; i < 3; ++i) {
            const std::optional<TSeparator> separator = Separator();
            if (!separator || (kind && *separator != *kind))
                return std::nullopt;
            kind = separator;
            if (!(c = Component()))
                return std::nullopt;
            args.C[i] = *c;
        }
        const qsizetype end = FPos;
        SkipBlanks();
        const bool alpha = *kind == sepBlank ? Eat(u'/') : Eat(*kind == sepComma ? u',' : u';');
        if (!alpha) {
            FPos = end;
            SkipBlanks();
            return args;
        }
        SkipBlanks();
        args.HasAlpha = true;
        if (Variable()) {
            SkipBlanks();
            return args;
        }
        c = Component();
        if (!c || c->Unit == uDegrees)
            return std::nullopt;
        args.Alpha = std::clamp(c->Unit == uPercent ? c->Value / 100 : c->Value, 0.0, 1.0);
        if (c->Unit == uNone)
            args.Alpha = 0;
        SkipBlanks();
        return args;
    }

    // "var(" up to its matching ")", whatever lies between: a custom property the page sets.
    bool Variable()
    {
        const qsizetype start = FPos;
        if (!SameIgnoringCase(Word(), "var") || !Eat(u'(')) {
            FPos = start;
            return false;
        }
        for (int depth = 1; !AtEnd();) {
            const char16_t c = FText[FPos++].unicode();
            if (c == u'(')
                ++depth;
            else if (c == u')' && --depth == 0)
                return true;
        }
        FPos = start;
        return false;
    }

    // A percentage of color-mix(): 0% to 100%.
    std::optional<double> Percentage()
    {
        const qsizetype start = FPos;
        const std::optional<double> number = Number();
        if (!number || !Eat(u'%') || *number < 0 || *number > 100) {
            FPos = start;
            return std::nullopt;
        }
        return *number;
    }

private:
    QStringView FText;
    qsizetype FPos;
};

// What a component means in a function: a hue, or a number whose 100% is `percentFull`.
std::optional<double> Hue(const TComponent &c)
{
    if (c.Unit == uPercent)
        return std::nullopt;
    return c.Value; // none is 0; numbers are degrees
}

std::optional<double> Amount(const TComponent &c, double percentFull)
{
    switch (c.Unit) {
    case uNone:
        return 0.0;
    case uNumber:
        return c.Value;
    case uPercent:
        return c.Value / 100 * percentFull;
    case uDegrees:
        break;
    }
    return std::nullopt;
}

double WrapHue(double h)
{
    h = std::fmod(h, 360.0);
    return h < 0 ? h + 360 : h;
}

// hsl(H S% L%) as gamma-encoded sRGB channels 0-1.
TVec3 HSLToSRGB(double hue, double saturation, double lightness)
{
    const double s = saturation / 100, l = lightness / 100;
    auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30, 12.0);
        const double a = s * std::min(l, 1 - l);
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

TVec3 HWBToSRGB(double hue, double white, double black)
{
    const double w = white / 100, b = black / 100;
    if (w + b >= 1) {
        const double grey = w / (w + b);
        return {grey, grey, grey};
    }
    TVec3 rgb = HSLToSRGB(hue, 100, 50);
    for (double &c : rgb)
        c = c * (1 - w - b) + w;
    return rgb;
}

// Gamma-encoded sRGB as hsl() components (hue degrees, saturation and lightness percent), and
// whether the hue means nothing (a grey).
TVec3 SRGBToHSL(const TVec3 &rgb, bool &powerless)
{
    const double max = std::max({rgb[0], rgb[1], rgb[2]});
    const double min = std::min({rgb[0], rgb[1], rgb[2]});
    const double d = max - min, l = (max + min) / 2;
    double h = 0, s = 0;
    if (d != 0) {
        s = l == 0 || l == 1 ? 0 : (max - l) / std::min(l, 1 - l);
        if (max == rgb[0])
            h = (rgb[1] - rgb[2]) / d + (rgb[1] < rgb[2] ? 6 : 0);
        else if (max == rgb[1])
            h = (rgb[2] - rgb[0]) / d + 2;
        else
            h = (rgb[0] - rgb[1]) / d + 4;
        h *= 60;
    }
    if (s < 0) { // beyond sRGB: the opposite hue
        h += 180;
        s = -s;
    }
    powerless = std::abs(s) < 1e-9;
    return {WrapHue(h), s * 100, l * 100};
}

TVec3 SRGBToHWB(const TVec3 &rgb, bool &powerless)
{
    const TVec3 hsl = SRGBToHSL(rgb, powerless);
    const double white = std::min({rgb[0], rgb[1], rgb[2]});
    const double black = 1 - std::max({rgb[0], rgb[1], rgb[2]});
    powerless = white + black >= 1 - 1e-9;
    return {hsl[0], white * 100, black * 100};
}

// The spaces a colour is given or mixed in: those of TColorSpace, and hsl and hwb (hue degrees,
// the other two percent).
constexpr int spHSL = ColorSpaceCount;
constexpr int spHWB = ColorSpaceCount + 1;

// A colour as written, before it becomes a colour value: its space, its components there, which
// of them were `none`, and its alpha.
struct TSource
{
    int Space = csSRGB;
    TVec3 V{};
    std::array<bool, 3> Missing{};
    double Alpha = 1;
};

bool IsPolar(int space)
{
    return space == spHSL || space == spHWB || space == csLCh || space == csOKLCH;
}

int HueIndex(int space)
{
    return space == spHSL || space == spHWB ? 0 : 2;
}

// What a component stands for across spaces, so that a missing one stays missing in a space with
// the same kind of component: red, green, blue; X, Y, Z; lightness, colourfulness, hue. Zero
// when nothing else is like it.
char ComponentKind(int space, int i)
{
    switch (space) {
    case csSRGB:
    case csSRGBLinear:
    case csDisplayP3:
    case csA98RGB:
    case csProPhotoRGB:
    case csRec2020:
        return "RGB"[i];
    case csXYZD50:
    case csXYZD65:
        return "XYZ"[i];
    case csLab:
    case csOKLab:
        return i == 0 ? 'L' : 0;
    case csLCh:
    case csOKLCH:
        return "LCH"[i];
    case spHSL:
    case spHWB:
        return i == 0 ? 'H' : 0;
    }
    return 0;
}

// A hue that means nothing after a conversion into a polar space: the colour is a grey there.
// OKLCH and LCh take a chroma below 0.02 as none, as browsers do.
constexpr double GreyChroma = 0.02;

// The colour's components in another space; components the conversion leaves without meaning
// (a grey's hue) and missing components with a like component there are missing.
TSource Converted(const TSource &from, int to)
{
    if (from.Space == to)
        return from;
    TSource out;
    out.Space = to;
    out.Alpha = from.Alpha;
    TColorSpace space = TColorSpace(from.Space);
    TVec3 v = from.V;
    if (from.Space == spHSL || from.Space == spHWB) {
        v = from.Space == spHSL ? HSLToSRGB(v[0], v[1], v[2]) : HWBToSRGB(v[0], v[1], v[2]);
        space = csSRGB;
    }
    bool powerless = false;
    if (to == spHSL || to == spHWB) {
        const TVec3 srgb = ConvertColor(space, csSRGB, v);
        out.V = to == spHSL ? SRGBToHSL(srgb, powerless) : SRGBToHWB(srgb, powerless);
    } else {
        out.V = ConvertColor(space, TColorSpace(to), v);
        powerless = (to == csLCh || to == csOKLCH) && out.V[1] < GreyChroma;
    }
    if (powerless)
        out.Missing[HueIndex(to)] = true;
    for (int i = 0; i < 3; ++i) {
        const char kind = ComponentKind(from.Space, i);
        if (from.Missing[i] && kind != 0)
            for (int k = 0; k < 3; ++k)
                if (ComponentKind(to, k) == kind)
                    out.Missing[k] = true;
    }
    return out;
}

// The colour value of a colour as written: legacy and in-gamut colours rounded half up, the
// others gamut-mapped. Nothing when the numbers overflow.
std::optional<TColorResult> ColourOf(const TSource &source)
{
    TSource c = source;
    for (int i = 0; i < 3; ++i)
        if (c.Missing[i])
            c.V[i] = 0;
    if (c.Space == spHSL)
        return SpaceToColor(csSRGB, HSLToSRGB(c.V[0], c.V[1], c.V[2]));
    if (c.Space == spHWB)
        return SpaceToColor(csSRGB, HWBToSRGB(c.V[0], c.V[1], c.V[2]));
    return SpaceToColor(TColorSpace(c.Space), c.V);
}

enum TFunction { fnRGB, fnHSL, fnHWB, fnLab, fnLCh, fnOKLab, fnOKLCH, fnColor, fnMix };

std::optional<TFunction> FunctionNamed(QStringView name)
{
    static const struct
    {
        const char *Name;
        TFunction Function;
    } functions[] = {{"rgb", fnRGB},     {"rgba", fnRGB},     {"hsl", fnHSL},
                     {"hsla", fnHSL},    {"hwb", fnHWB},      {"lab", fnLab},
                     {"lch", fnLCh},     {"oklab", fnOKLab},  {"oklch", fnOKLCH},
                     {"color", fnColor}, {"color-mix", fnMix}};
    for (const auto &f : functions)
        if (SameIgnoringCase(name, f.Name))
            return f.Function;
    return std::nullopt;
}

std::optional<TColorSpace> SpaceNamed(QStringView name)
{
    static const struct
    {
        const char *Name;
        TColorSpace Space;
    } spaces[] = {
        {"srgb", csSRGB},      {"srgb-linear", csSRGBLinear},   {"display-p3", csDisplayP3},
        {"a98-rgb", csA98RGB}, {"prophoto-rgb", csProPhotoRGB}, {"rec2020", csRec2020},
        {"xyz", csXYZD65},     {"xyz-d50", csXYZD50},           {"xyz-d65", csXYZD65}};
    for (const auto &s : spaces)
        if (SameIgnoringCase(name, s.Name))
            return s.Space;
    return std::nullopt;
}

// The spaces color-mix() interpolates in: color()'s and the functions'.
std::optional<int> MixSpaceNamed(QStringView name)
{
    if (const std::optional<TColorSpace> space = SpaceNamed(name))
        return *space;
    static const struct
    {
        const char *Name;
        int Space;
    } spaces[] = {{"hsl", spHSL}, {"hwb", spHWB},     {"lab", csLab},
                  {"lch", csLCh}, {"oklab", csOKLab}, {"oklch", csOKLCH}};
    for (const auto &s : spaces)
        if (SameIgnoringCase(name, s.Name))
            return s.Space;
    return std::nullopt;
}

// A function's three components and alpha as a colour in its own space. rgb(), hsl() and hwb()
// are clamped to their ranges, lab() and lch() in lightness (and chroma below 0).
std::optional<TSource> Evaluate(TFunction function, TColorSpace space, const TArguments &a)
{
    const TComponent *c = a.C;
    TSource source;
    source.Alpha = a.Alpha;
    for (int i = 0; i < 3; ++i)
        source.Missing[i] = c[i].Unit == uNone;
    switch (function) {
    case fnRGB:
        for (int i = 0; i < 3; ++i) {
            const std::optional<double> v = Amount(c[i], 255);
            if (!v)
                return std::nullopt;
            source.V[i] = std::clamp(*v, 0.0, 255.0) / 255;
        }
        return source;
    case fnHSL:
    case fnHWB: {
        const std::optional<double> h = Hue(c[0]), x = Amount(c[1], 100), y = Amount(c[2], 100);
        if (!h || !x || !y)
            return std::nullopt;
        source.Space = function == fnHSL ? spHSL : spHWB;
        source.V = {WrapHue(*h), std::clamp(*x, 0.0, 100.0), std::clamp(*y, 0.0, 100.0)};
        return source;
    }
    case fnLab:
    case fnOKLab: {
        const bool ok = function == fnOKLab;
        const std::optional<double> l = Amount(c[0], ok ? 1 : 100);
        const std::optional<double> x = Amount(c[1], ok ? 0.4 : 125);
        const std::optional<double> y = Amount(c[2], ok ? 0.4 : 125);
        if (!l || !x || !y)
            return std::nullopt;
        source.Space = ok ? csOKLab : csLab;
        source.V = {std::clamp(*l, 0.0, ok ? 1.0 : 100.0), *x, *y};
        return source;
    }
    case fnLCh:
    case fnOKLCH: {
        const bool ok = function == fnOKLCH;
        const std::optional<double> l = Amount(c[0], ok ? 1 : 100);
        const std::optional<double> chroma = Amount(c[1], ok ? 0.4 : 150);
        const std::optional<double> h = Hue(c[2]);
        if (!l || !chroma || !h)
            return std::nullopt;
        source.Space = ok ? csOKLCH : csLCh;
        source.V = {std::clamp(*l, 0.0, ok ? 1.0 : 100.0), std::max(*chroma, 0.0), WrapHue(*h)};
        return source;
    }
    case fnColor:
        source.Space = space;
        for (int i = 0; i < 3; ++i) {
            const std::optional<double> x = Amount(c[i], 1);
            if (!x)
                return std::nullopt;
            source.V[i] = *x;
        }
        return source;
    case fnMix:
        break;
    }
    return std::nullopt;
}

enum THueMethod { hmShorter, hmLonger, hmIncreasing, hmDecreasing };

std::optional<THueMethod> HueMethodNamed(QStringView name)
{
    static const struct
    {
        const char *Name;
        THueMethod Method;
    } methods[] = {{"shorter", hmShorter},
                   {"longer", hmLonger},
                   {"increasing", hmIncreasing},
                   {"decreasing", hmDecreasing}};
    for (const auto &m : methods)
        if (SameIgnoringCase(name, m.Name))
            return m.Method;
    return std::nullopt;
}

// Two colours mixed in a space, the second weighing `t` (0-1): premultiplied by alpha, a
// component missing in one taken from the other, hues turned the chosen way round.
TSource Mix(int space, THueMethod method, const TSource &first, const TSource &second, double t)
{
    const TSource a = Converted(first, space), b = Converted(second, space);
    TSource out;
    out.Space = space;
    out.Alpha = a.Alpha * (1 - t) + b.Alpha * t;
    const int hue = IsPolar(space) ? HueIndex(space) : -1;
    for (int i = 0; i < 3; ++i) {
        if (a.Missing[i] && b.Missing[i]) {
            out.Missing[i] = true;
            continue;
        }
        double x = a.Missing[i] ? b.V[i] : a.V[i];
        double y = b.Missing[i] ? a.V[i] : b.V[i];
        if (i == hue) {
            x = WrapHue(x);
            y = WrapHue(y);
            const double d = y - x;
            switch (method) {
            case hmShorter:
                if (d > 180)
                    x += 360;
                else if (d < -180)
                    y += 360;
                break;
            case hmLonger:
                if (d > 0 && d < 180)
                    x += 360;
                else if (d > -180 && d <= 0)
                    y += 360;
                break;
            case hmIncreasing:
                if (d < 0)
                    y += 360;
                break;
            case hmDecreasing:
                if (d > 0)
                    x += 360;
                break;
            }
            out.V[i] = WrapHue(x * (1 - t) + y * t);
        } else if (out.Alpha > 0) {
            out.V[i] = (x * a.Alpha * (1 - t) + y * b.Alpha * t) / out.Alpha;
        } else {
            out.V[i] = x * (1 - t) + y * t;
        }
    }
    return out;
}

// Colours nest in color-mix(); deeper than this is no colour (and keeps the stack small).
constexpr int DeepestMix = 16;

std::optional<TSource> ReadSource(TReader &r, int depth);

// color-mix() after its "(": "[in SPACE [METHOD hue],] COLOUR [P%], COLOUR [P%])", a percentage
// before or after its colour. Omitted percentages make up 100% with the other (50% each when
// both are left out); two that do not add up to 100% are scaled to it.
std::optional<TSource> ReadMix(TReader &r, int depth)
{
    int space = csOKLab;
    THueMethod method = hmShorter;
    const qsizetype start = r.Position();
    if (SameIgnoringCase(r.Word(), "in") && r.SkipBlanks()) {
        const std::optional<int> named = MixSpaceNamed(r.Word());
        if (!named)
            return std::nullopt;
        space = *named;
        const qsizetype afterSpace = r.Position();
        if (r.SkipBlanks() && IsLetter(r.Peek())) {
            const std::optional<THueMethod> m = HueMethodNamed(r.Word());
            if (!m || !IsPolar(space) || !r.SkipBlanks() || !SameIgnoringCase(r.Word(), "hue"))
                return std::nullopt;
            method = *m;
        } else {
            r = TReader(r.Text(), afterSpace);
        }
        r.SkipBlanks();
        if (!r.Eat(u','))
            return std::nullopt;
        r.SkipBlanks();
    } else {
        r = TReader(r.Text(), start);
    }
    TSource colours[2];
    std::optional<double> percent[2];
    for (int i = 0; i < 2; ++i) {
        if (i == 1) {
            r.SkipBlanks();
            if (!r.Eat(u','))
                return std::nullopt;
            r.SkipBlanks();
        }
        percent[i] = r.Percentage();
        if (percent[i] && !r.SkipBlanks())
            return std::nullopt;
        const std::optional<TSource> colour = ReadSource(r, depth + 1);
        if (!colour)
            return std::nullopt;
        colours[i] = *colour;
        const qsizetype end = r.Position();
        if (!percent[i] && r.SkipBlanks()) {
            percent[i] = r.Percentage();
            if (!percent[i])
                r = TReader(r.Text(), end);
        }
    }
    r.SkipBlanks();
    if (!r.Eat(u')'))
        return std::nullopt;
    double p1 = percent[0].value_or(percent[1] ? 100 - *percent[1] : 50);
    double p2 = percent[1].value_or(100 - p1);
    const double sum = p1 + p2;
    if (sum <= 0) {
        p1 = p2 = 50;
    } else if (sum != 100) {
        p1 = p1 / sum * 100;
        p2 = p2 / sum * 100;
    }
    return Mix(space, method, colours[0], colours[1], p2 / 100);
}

// A function from its name on: "name(" arguments ")".
std::optional<TSource> ReadFunction(TReader &r, TFunction function, int depth)
{
    if (!r.Eat(u'('))
        return std::nullopt;
    r.SkipBlanks();
    if (function == fnMix)
        return depth < DeepestMix ? ReadMix(r, depth) : std::nullopt;
    TColorSpace space = csSRGB;
    if (function == fnColor) {
        const std::optional<TColorSpace> named = SpaceNamed(r.Word());
        if (!named || !r.SkipBlanks())
            return std::nullopt;
        space = *named;
    }
    const std::optional<TArguments> args = r.Arguments();
    if (!args || !r.Eat(u')'))
        return std::nullopt;
    return Evaluate(function, space, *args);
}

// "#" and 3, 4, 6 or 8 hexadecimal digits; the alpha digits are dropped.
std::optional<TColor> HashColor(QStringView digits)
{
    const qsizetype n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    int v[8];
    for (qsizetype i = 0; i < n; ++i)
        if ((v[i] = HexValue(digits[i])) < 0)
            return std::nullopt;
    if (n <= 4)
        return PackColor(v[0] * 17, v[1] * 17, v[2] * 17);
    return PackColor(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
}

TSource SourceOf(TColor colour)
{
    return TSource{csSRGB, ColorToSRGB(colour), {}, 1};
}

// One CSS colour at the reader's position, as written.
std::optional<TSource> ReadSource(TReader &r, int depth)
{
    if (r.Eat(u'#')) {
        if (const std::optional<TColor> c = HashColor(r.Word()))
            return SourceOf(*c);
    } else if (IsLetter(r.Peek())) {
        const QStringView name = r.Word();
        if (r.Peek() == u'(') {
            if (const std::optional<TFunction> function = FunctionNamed(name))
                return ReadFunction(r, *function, depth);
        } else if (const std::optional<TColor> c = NamedColor(name)) {
            return SourceOf(*c);
        }
    }
    return std::nullopt;
}

// The plain form of a notation: its CSS function's components, and nothing after them.
std::optional<TColorResult> ReadPlainForm(QStringView text, int displayType)
{
    static const TFunction functions[] = {fnLab, fnLCh, fnOKLab, fnOKLCH, fnColor};
    TReader r(text, 0);
    const std::optional<TArguments> args = r.Arguments();
    if (!args || !r.AtEnd())
        return std::nullopt;
    const std::optional<TSource> source =
        Evaluate(functions[displayType - dtLab], csDisplayP3, *args);
    if (!source)
        return std::nullopt;
    return ColourOf(*source);
}

} // namespace

std::optional<TColorToken> ReadCssColor(QStringView text, qsizetype position)
{
    if (position < 0 || position >= text.size())
        return std::nullopt;
    TReader r(text, position);
    const std::optional<TSource> source = ReadSource(r, 0);
    if (!source)
        return std::nullopt;
    const std::optional<TColorResult> colour = ColourOf(*source);
    if (!colour)
        return std::nullopt;
    return TColorToken{r.Position() - position, *colour};
}

std::optional<TColorResult> ParseCssColor(QStringView text)
{
    const QStringView t = Trimmed(text);
    const std::optional<TColorToken> token = ReadCssColor(t);
    if (!token || token->Length != t.size())
        return std::nullopt;
    return token->Colour;
}

std::optional<TColorResult> ReadColorCode(QStringView typed, int displayType)
{
    const QStringView t = Trimmed(typed);
    if (const std::optional<TColor> hex = ParseHexColorCode(t))
        return TColorResult{*hex, false};
    if (displayType >= dtLab && displayType <= dtDisplayP3) {
        if (const std::optional<TColorResult> plain = ReadPlainForm(t, displayType))
            return plain;
    } else if (const std::optional<TColor> decimal = ParseColorCode(t.toString())) {
        return TColorResult{*decimal, false};
    }
    return ParseCssColor(t);
}

QList<TFoundColor> FindColorCodes(QStringView text, bool names)
{
    QList<TFoundColor> found;
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        const bool starts = (c == u'#' || IsLetter(c)) &&
                            (i == 0 || (!IsWordChar(text[i - 1].unicode()) && text[i - 1] != u'#'));
        if (starts) {
            if (const std::optional<TColorToken> token = ReadCssColor(text, i)) {
                const bool isName = c != u'#' && text[i + token->Length - 1] != u')';
                if (names || !isName) {
                    found.append({i, token->Length, token->Colour});
                    i += token->Length;
                    continue;
                }
            }
        }
        ++i;
    }
    return found;
}
