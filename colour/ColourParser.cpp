#include "colour/ColourParser.h"

#include "colour/ColourCode.h"
#include "colour/NamedColours.h"

#include <QVarLengthArray>
#include <algorithm>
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
};

class TReader
{
public:
    TReader(QStringView text, qsizetype position) : FText(text), FPos(position) {}

    qsizetype Position() const { return FPos; }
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
        c = Component();
        if (!c || c->Unit == uDegrees)
            return std::nullopt;
        args.HasAlpha = true;
        SkipBlanks();
        return args;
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

enum TFunction { fnRGB, fnHSL, fnHWB, fnLab, fnLCh, fnOKLab, fnOKLCH, fnColor };

std::optional<TFunction> FunctionNamed(QStringView name)
{
    static const struct
    {
        const char *Name;
        TFunction Function;
    } functions[] = {{"rgb", fnRGB},     {"rgba", fnRGB},   {"hsl", fnHSL}, {"hsla", fnHSL},
                     {"hwb", fnHWB},     {"lab", fnLab},    {"lch", fnLCh}, {"oklab", fnOKLab},
                     {"oklch", fnOKLCH}, {"color", fnColor}};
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

// The colour of a function's three components (the alpha is dropped).
std::optional<TColorResult> Evaluate(TFunction function, TColorSpace space, const TArguments &a)
{
    const TComponent *c = a.C;
    switch (function) {
    case fnRGB: {
        int rgb[3];
        for (int i = 0; i < 3; ++i) {
            const std::optional<double> v = Amount(c[i], 255);
            if (!v)
                return std::nullopt;
            rgb[i] = int(Round(std::clamp(*v, 0.0, 255.0)));
        }
        return TColorResult{PackColor(rgb[0], rgb[1], rgb[2]), false};
    }
    case fnHSL:
    case fnHWB: {
        const std::optional<double> h = Hue(c[0]), x = Amount(c[1], 100), y = Amount(c[2], 100);
        if (!h || !x || !y)
            return std::nullopt;
        const double hue = WrapHue(*h);
        const double first = std::clamp(*x, 0.0, 100.0), second = std::clamp(*y, 0.0, 100.0);
        return TColorResult{SRGBToColor(function == fnHSL ? HSLToSRGB(hue, first, second)
                                                          : HWBToSRGB(hue, first, second)),
                            false};
    }
    case fnLab:
    case fnOKLab: {
        const bool ok = function == fnOKLab;
        const std::optional<double> l = Amount(c[0], ok ? 1 : 100);
        const std::optional<double> x = Amount(c[1], ok ? 0.4 : 125);
        const std::optional<double> y = Amount(c[2], ok ? 0.4 : 125);
        if (!l || !x || !y)
            return std::nullopt;
        return SpaceToColor(ok ? csOKLab : csLab, {std::clamp(*l, 0.0, ok ? 1.0 : 100.0), *x, *y});
    }
    case fnLCh:
    case fnOKLCH: {
        const bool ok = function == fnOKLCH;
        const std::optional<double> l = Amount(c[0], ok ? 1 : 100);
        const std::optional<double> chroma = Amount(c[1], ok ? 0.4 : 150);
        const std::optional<double> h = Hue(c[2]);
        if (!l || !chroma || !h)
            return std::nullopt;
        return SpaceToColor(ok ? csOKLCH : csLCh, {std::clamp(*l, 0.0, ok ? 1.0 : 100.0),
                                                   std::max(*chroma, 0.0), WrapHue(*h)});
    }
    case fnColor: {
        TVec3 v;
        for (int i = 0; i < 3; ++i) {
            const std::optional<double> x = Amount(c[i], 1);
            if (!x)
                return std::nullopt;
            v[i] = *x;
        }
        return SpaceToColor(space, v);
    }
    }
    return std::nullopt;
}

// A function from its name on: "name(" arguments ")".
std::optional<TColorResult> ReadFunction(TReader &r, TFunction function)
{
    if (!r.Eat(u'('))
        return std::nullopt;
    r.SkipBlanks();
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

// The plain form of a notation: its CSS function's components, and nothing after them.
std::optional<TColorResult> ReadPlainForm(QStringView text, int displayType)
{
    static const TFunction functions[] = {fnLab, fnLCh, fnOKLab, fnOKLCH, fnColor};
    TReader r(text, 0);
    const std::optional<TArguments> args = r.Arguments();
    if (!args || !r.AtEnd())
        return std::nullopt;
    return Evaluate(functions[displayType - dtLab], csDisplayP3, *args);
}

} // namespace

std::optional<TColorToken> ReadCssColor(QStringView text, qsizetype position)
{
    if (position < 0 || position >= text.size())
        return std::nullopt;
    TReader r(text, position);
    std::optional<TColorResult> colour;
    if (r.Eat(u'#')) {
        if (const std::optional<TColor> c = HashColor(r.Word()))
            colour = TColorResult{*c, false};
    } else if (IsLetter(r.Peek())) {
        const QStringView name = r.Word();
        if (r.Peek() == u'(') {
            if (const std::optional<TFunction> function = FunctionNamed(name))
                colour = ReadFunction(r, *function);
        } else if (const std::optional<TColor> c = NamedColor(name)) {
            colour = TColorResult{*c, false};
        }
    }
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
