/*
 * Turns a colour into the text of its code in every notation, and reads a typed code back into a
 * colour. FormatColorCode unpacks the colour, chooses the separator (through CssSeparator for CSS
 * forms) and writes the notation's pieces into a TCodeText stack buffer. Lowercasing is applied
 * last, and the buffer is turned into a QString once. The template notation goes to
 * FormatTemplateCode instead. FormatExactCssCode tries hsl() and hwb() forms with more and more
 * decimals until ParseCssColor reads one back as the same colour. ParseHexColorCode and
 * ParseColorCode share trimming, prefix removal and six-digit reading, and only ParseColorCode
 * falls back to three decimal channels.
 */
#include "colour/ColourCode.h"

#include "colour/ColourParser.h"
#include "colour/ColourSpace.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {

// The code text is built in UTF-16 in a stack buffer and turned into a QString once: a code is
// formatted for every list row painted and every tick, so no QString::arg chains or locale.
class TCodeText
{
public:
    // Only a reference to the separator is kept, so the string must outlive the builder;
    // CssSeparator returns either its own statics or the caller's string.
    explicit TCodeText(const QString &separator) : FSeparator(separator) {}

    TCodeText &Text(const char *ascii)
    {
        // Each byte is widened to one UTF-16 unit, which only reads correctly for ASCII text such
        // as "rgb(".
        while (*ascii)
            FText.append(char16_t(*ascii++));
        return *this;
    }

    TCodeText &Char(char16_t c)
    {
        FText.append(c);
        return *this;
    }

    TCodeText &Sep()
    {
        FText.append(reinterpret_cast<const char16_t *>(FSeparator.utf16()), FSeparator.size());
        return *this;
    }

    // "%d" / "%u": decimal, no leading zeros or blanks.
    TCodeText &Dec(qint64 value)
    {
        // 24 slots cover the 20 digits of the largest 64-bit magnitude. Negating through quint64
        // also handles the smallest qint64. Digits are gathered lowest first and written back in
        // reverse.
        char16_t digits[24];
        int n = 0;
        quint64 v = value < 0 ? quint64(0) - quint64(value) : quint64(value);
        do {
            digits[n++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (value < 0)
            FText.append(u'-');
        while (n > 0)
            FText.append(digits[--n]);
        return *this;
    }

    // "%.Nx": at least `width` upper-case hexadecimal digits, padded with zeros.
    TCodeText &Hex(quint32 value, int width)
    {
        static constexpr char16_t HexDigits[] = u"0123456789ABCDEF";
        // Eight digits hold any 32-bit value. The do loop writes at least one digit, so 0 with
        // width 2 gives "00". For example 0x0A with width 2 becomes "0A".
        char16_t digits[8];
        int n = 0;
        do {
            digits[n++] = HexDigits[value & 0xF];
            value >>= 4;
        } while (value != 0);
        for (int i = n; i < width; ++i)
            FText.append(u'0');
        while (n > 0)
            FText.append(digits[--n]);
        return *this;
    }

    // "%.2f" of k / 255, with "." whatever the locale. No k / 255 lies halfway between two
    // hundredths, so the nearest hundredth is the integer quotient rounded half up.
    TCodeText &Fraction255(int k)
    {
        // (k·200 + 255) / 510 equals floor(k·100/255 + 0.5). For k = 128 this is 25855 / 510 = 50,
        // giving "0.50"; for k = 255 it is 100, giving "1.00".
        const int hundredths = (k * 200 + 255) / 510;
        Dec(hundredths / 100);
        FText.append(u'.');
        FText.append(char16_t(u'0' + hundredths / 10 % 10));
        FText.append(char16_t(u'0' + hundredths % 10));
        return *this;
    }

    // A number given as a whole count of 10^-decimals, with "." and no trailing zeros after it:
    // 5429 with 2 decimals is "54.29", 8080 is "80.8", 100 is "1", -7 is "-0.07".
    TCodeText &Fixed(qint64 count, int decimals)
    {
        if (count < 0)
            FText.append(u'-');
        // Trace of 8080 with 2 decimals: the whole part is 80, the fraction 80; the loop writes
        // "8", the remainder is 0 and it stops, giving "80.8". The minus is written before a whole
        // part of 0, so -7 gives "-0.07".
        quint64 v = count < 0 ? quint64(0) - quint64(count) : quint64(count);
        quint64 scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        Dec(qint64(v / scale));
        quint64 fraction = v % scale;
        if (fraction != 0) {
            FText.append(u'.');
            while (fraction != 0) {
                scale /= 10;
                FText.append(char16_t(u'0' + fraction / scale));
                fraction %= scale;
            }
        }
        return *this;
    }

    void Lowercase()
    {
        // Only ASCII letters change, which covers hex digits and function names; the degree sign
        // stays as it is.
        for (char16_t &c : FText)
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + (u'a' - u'A'));
    }

    QString ToString() const
    {
        return QString(reinterpret_cast<const QChar *>(FText.constData()), FText.size());
    }

private:
    const QString &FSeparator;
    // Codes up to 80 UTF-16 units stay on the stack.
    QVarLengthArray<char16_t, 80> FText;
};

constexpr char16_t Degree = u'\u00B0';

// The notations of the CSS colour spaces: the function's text up to the first component, the
// space, whether the lightness prints in percent and the third component is a hue, and the
// decimals of each component.
struct TSpaceNotation
{
    const char *CssPrefix;
    TColorSpace Space;
    bool PercentLightness;
    bool Hue;
    int Decimals[3];
};

// Indexed by DisplayType - dtLab, so the rows must keep the order dtLab, dtLCh, dtOKLab, dtOKLCH,
// dtDisplayP3.
constexpr TSpaceNotation SpaceNotations[] = {
    {"lab(", csLab, false, false, {2, 2, 2}},
    {"lch(", csLCh, false, true, {2, 2, 2}},
    {"oklab(", csOKLab, true, false, {2, 5, 5}},
    {"oklch(", csOKLCH, true, true, {2, 5, 2}},
    {"color(display-p3 ", csDisplayP3, false, false, {4, 4, 4}},
};

void SpaceNotationCode(TCodeText &t, bool css, const TSpaceNotation &n, TColor colour)
{
    TVec3 v = ColorToSpace(colour, n.Space);
    if (n.PercentLightness)
        v[0] *= 100;
    qint64 count[3];
    // Each component becomes a whole count of 10^-decimals, so Fixed prints exactly the rounded
    // digits.
    for (int i = 0; i < 3; ++i) {
        double scale = 1;
        for (int k = 0; k < n.Decimals[i]; ++k)
            scale *= 10;
        count[i] = Round(v[i] * scale);
    }
    // With OKLCH's 2 hue decimals, fullTurn is 36000; a hue of 359.996 rounds to 36000 and prints
    // as 0, and so does any hue whose chroma count rounds to 0.
    if (n.Hue) {
        qint64 fullTurn = 360;
        for (int k = 0; k < n.Decimals[2]; ++k)
            fullTurn *= 10;
        if (count[1] == 0 || count[2] >= fullTurn)
            count[2] = 0;
    }
    if (css)
        t.Text(n.CssPrefix);
    t.Fixed(count[0], n.Decimals[0]);
    if (n.PercentLightness)
        t.Char(u'%');
    t.Sep().Fixed(count[1], n.Decimals[1]).Sep().Fixed(count[2], n.Decimals[2]);
    // The plain form marks the hue with a degree sign; the CSS function does not.
    if (n.Hue && !css)
        t.Char(Degree);
    if (css)
        t.Char(u')');
}

// "%u°" s "%u%%" s "%u%%", or with css "<name>(%u" s "%u%%" s "%u%%)".
void HueTriple(TCodeText &t, bool css, const char *cssName, qint64 h, qint64 a, qint64 b)
{
    if (css)
        t.Text(cssName).Char(u'(').Dec(h);
    else
        t.Dec(h).Char(Degree);
    t.Sep().Dec(a).Char(u'%').Sep().Dec(b).Char(u'%');
    if (css)
        t.Char(u')');
}

// The separator of a CSS form: browsers take commas in rgb() and hsl() only, and blanks
// everywhere; CMYK's form is no browser's and keeps the chosen separator.
const QString &CssSeparator(int displayType, const QString &separator)
{
    // The strings are static, so the references returned stay valid after the call. With css, "; "
    // becomes a blank in rgb() and hsl(), and only ", " survives.
    static const QString comma = QStringLiteral(", "), blank = QStringLiteral(" ");
    switch (displayType) {
    case dtRGB:
    case dtHSL:
        return separator == comma ? comma : blank;
    case dtHWB:
    case dtLab:
    case dtLCh:
    case dtOKLab:
    case dtOKLCH:
    case dtDisplayP3:
        return blank;
    default:
        return separator;
    }
}

bool IsBlankOrControl(QChar c)
{
    // Every code unit up to 0x20 counts: space, tab, line breaks and the other C0 controls.
    return c.unicode() <= 0x20;
}

QStringView Trimmed(QStringView s)
{
    while (!s.isEmpty() && IsBlankOrControl(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && IsBlankOrControl(s.back()))
        s.chop(1);
    return s;
}

// A piece of the decimal form: an optional "+" or "-" and at least one ASCII digit, nothing else;
// the value must lie in 0-255.
std::optional<int> ChannelValue(QStringView piece)
{
    piece = Trimmed(piece);
    bool negative = false;
    if (!piece.isEmpty() && (piece.front() == u'+' || piece.front() == u'-')) {
        negative = piece.front() == u'-';
        piece = piece.mid(1);
    }
    if (piece.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : piece) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Any value that keeps growing is at most 255·10 + 9 = 2559, so long digit runs cannot
        // overflow and are rejected below. "-0" passes as 0, while "-5" fails the range test.
        if (value <= 255) // past 255 the piece is out of range anyway; stop growing
            value = value * 10 + (c.unicode() - u'0');
    }
    if (negative)
        value = -value;
    if (value < 0 || value > 255)
        return std::nullopt;
    return value;
}

} // namespace

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

const QStringList &DisplayTypeNames()
{
    // Listed in the order of TDisplayType, 18 names for DisplayTypeCount, so a type indexes its
    // own name.
    static const QStringList names = {
        QStringLiteral("HEX"),         QStringLiteral("RGB"),        QStringLiteral("RGB [0,1]"),
        QStringLiteral("RGB Integer"), QStringLiteral("HSB/HSV"),    QStringLiteral("HSL"),
        QStringLiteral("HSL (255)"),   QStringLiteral("HSL (240)"),  QStringLiteral("HWB"),
        QStringLiteral("CMY"),         QStringLiteral("CMYK"),       QStringLiteral("TColor"),
        QStringLiteral("Lab"),         QStringLiteral("LCh"),        QStringLiteral("OKLab"),
        QStringLiteral("OKLCH"),       QStringLiteral("Display P3"), QStringLiteral("Template")};
    return names;
}

QString SeparatorText(bool comma, bool semicolon, bool space)
{
    // The first true option wins; with none set the result is "?".
    if (comma)
        return QStringLiteral(", ");
    if (semicolon)
        return QStringLiteral("; ");
    if (space)
        return QStringLiteral(" ");
    return QStringLiteral("?");
}

QString FormatColorCode(TColor colour, bool css, const TCodeOptions &options)
{
    const TColorRGB rgb = UnpackColor(colour);
    TCodeText t(css ? CssSeparator(options.DisplayType, options.Separator) : options.Separator);
    switch (options.DisplayType) {
    case dtHEX:
        if (css)
            t.Char(u'#');
        // Always upper case and two digits per channel here; "#" is added only for CSS, and
        // Lowercase may change the letters later.
        t.Hex(rgb.R, 2).Hex(rgb.G, 2).Hex(rgb.B, 2);
        break;
    case dtRGB:
        if (css)
            t.Text("rgb(");
        t.Dec(rgb.R).Sep().Dec(rgb.G).Sep().Dec(rgb.B);
        if (css)
            t.Char(u')');
        break;
    case dtRGB01:
        // RGB [0,1], RGB Integer, HSL (255), HSL (240), CMY and TColor have no CSS form, so css
        // only changes their separator.
        t.Fraction255(rgb.R).Sep().Fraction255(rgb.G).Sep().Fraction255(rgb.B);
        break;
    case dtRGBInteger:
        // Blue takes the highest byte: R=0x12, G=0x34, B=0x56 gives 0x563412 = 5649426.
        t.Dec(qint64(rgb.B) * 65536 + qint64(rgb.G) * 256 + rgb.R);
        break;
    case dtHSV: {
        const THSV hsv = RGBToHSV(rgb);
        // The HSV fields go through a qint64 cast rather than Round, and css is passed as false,
        // so HSV never gets a CSS form.
        HueTriple(t, false, "", qint64(hsv.H), qint64(hsv.S), qint64(hsv.V));
        break;
    }
    case dtHSL: {
        const THSL hsl = RGBToHSL(rgb);
        HueTriple(t, css, "hsl", Round(hsl.H), Round(hsl.S * 100), Round(hsl.L * 100));
        break;
    }
    case dtHSL255:
    case dtHSL240: {
        const THSLBytes x = options.DisplayType == dtHSL255 ? RGBToHSL255(rgb) : RGBToHSL240(rgb);
        t.Dec(x.H).Sep().Dec(x.S).Sep().Dec(x.L);
        break;
    }
    case dtHWB: {
        const THWB hwb = RGBToHWB(rgb);
        // The hue is multiplied by 360 and whiteness and blackness by 100 before rounding.
        HueTriple(t, css, "hwb", Round(hwb.H * 360), Round(hwb.W * 100), Round(hwb.B * 100));
        break;
    }
    case dtCMY: {
        const TCMY cmy = RGBToCMY(rgb);
        t.Dec(Round(cmy.C * 100)).Sep().Dec(Round(cmy.M * 100)).Sep().Dec(Round(cmy.Y * 100));
        break;
    }
    case dtCMYK: {
        const TCMYK cmyk = RGBToCMYK(rgb);
        if (css)
            t.Text("cmyk(");
        const qint64 parts[4] = {Round(cmyk.C * 100), Round(cmyk.M * 100), Round(cmyk.Y * 100),
                                 Round(cmyk.K * 100)};
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                t.Sep();
            t.Dec(parts[i]);
            if (css)
                t.Char(u'%');
        }
        if (css)
            t.Char(u')');
        break;
    }
    case dtTColor:
        // The packed colour itself, as six upper-case hex digits after "$".
        t.Char(u'$').Hex(colour, 6);
        break;
    case dtLab:
    case dtLCh:
    case dtOKLab:
    case dtOKLCH:
    case dtDisplayP3:
        SpaceNotationCode(t, css, SpaceNotations[options.DisplayType - dtLab], colour);
        break;
    case dtTemplate:
        // Returned before the lowercase step, so the template's text is written exactly as given.
        return FormatTemplateCode(colour, options.Template);
    default:
        // A DisplayType outside TDisplayType gives empty text.
        return QString();
    }
    if (options.Lowercase)
        t.Lowercase();
    return t.ToString();
}

QString FormatExactCssCode(TColor colour, const TCodeOptions &options)
{
    // Every other notation has only one CSS form.
    if (options.DisplayType != dtHSL && options.DisplayType != dtHWB)
        return FormatColorCode(colour, true, options);
    // The exact components (RGBToHWB gives the code field's, from whole HSV numbers).
    const TColorRGB rgb = UnpackColor(colour);
    const THSL hsl = RGBToHSL(rgb);
    TVec3 v{hsl.H, hsl.S * 100, hsl.L * 100};
    if (options.DisplayType == dtHWB) {
        // Whiteness is the smallest channel and blackness one minus the largest, both as
        // percentages; the hue is HSL's.
        v[1] = std::min({rgb.R, rgb.G, rgb.B}) / 255.0 * 100;
        v[2] = (1 - std::max({rgb.R, rgb.G, rgb.B}) / 255.0) * 100;
    }
    // Whole numbers do for about one colour in ten, one decimal for most; six always do.
    constexpr int MostDecimals = 6;
    QString code;
    qint64 scale = 1;
    // Tries 0 to 6 decimals with scale kept at 10^decimals; if no attempt reads back, the
    // 6-decimal code is returned.
    for (int decimals = 0; decimals <= MostDecimals; ++decimals, scale *= 10) {
        TCodeText t(CssSeparator(options.DisplayType, options.Separator));
        qint64 hue = Round(v[0] * double(scale));
        // A hue that rounds to a full turn prints as 0, as in the code field.
        if (hue >= 360 * scale)
            hue = 0;
        t.Text(options.DisplayType == dtHSL ? "hsl(" : "hwb(").Fixed(hue, decimals);
        t.Sep().Fixed(Round(v[1] * double(scale)), decimals).Char(u'%');
        t.Sep().Fixed(Round(v[2] * double(scale)), decimals).Text("%)");
        code = t.ToString();
        // Only an exact match with the colour ends the search.
        const std::optional<TColorResult> back = ParseCssColor(code);
        if (back && back->Colour == colour)
            break;
    }
    return code;
}

namespace {

// The text without its "#" and "0x" prefixes, and whether it had one.
QStringView WithoutPrefixes(QStringView t, bool &prefixed)
{
    // "#" is stripped before "0x", so "#0x…" works but "0x#…" does not.
    prefixed = false;
    if (t.startsWith(u'#')) {
        t = t.mid(1);
        prefixed = true;
    }
    if (t.size() >= 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) {
        t = t.mid(2);
        prefixed = true;
    }
    return t;
}

std::optional<TColor> SixHexDigits(QStringView t)
{
    // Exactly six digits; the pairs give red, green and blue in that order.
    if (t.size() != 6)
        return std::nullopt;
    int digits[6];
    for (int i = 0; i < 6; ++i) {
        digits[i] = HexValue(t[i]);
        if (digits[i] < 0)
            return std::nullopt;
    }
    return PackColor(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3],
                     digits[4] * 16 + digits[5]);
}

} // namespace

std::optional<TColor> ParseHexColorCode(QStringView typed)
{
    bool prefixed;
    // Only the hex form is read; whether a prefix was present does not matter here.
    return SixHexDigits(WithoutPrefixes(Trimmed(typed), prefixed));
}

std::optional<TColor> ParseColorCode(const QString &typed)
{
    bool prefixed;
    const QStringView t = WithoutPrefixes(Trimmed(typed), prefixed);
    // Six hex digits win even when they are all decimal digits, so "123456" is read as hex.
    if (const std::optional<TColor> hex = SixHexDigits(t))
        return hex;
    // A prefix rules out the decimal form, so "#1,2,3" fails.
    if (prefixed)
        return std::nullopt;

    QStringView pieces[3];
    int count = 0;
    qsizetype start = 0;
    // i runs one past the end so the last piece is closed. Runs of separators give empty pieces,
    // which are skipped: "10, 20;30" yields "10", "20" and "30". A fourth piece fails at once.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && t[i] != u',' && t[i] != u';' && t[i] != u' ')
            continue;
        if (i > start) {
            if (count == 3)
                return std::nullopt;
            pieces[count++] = t.mid(start, i - start);
        }
        start = i + 1;
    }
    if (count != 3)
        return std::nullopt;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value = ChannelValue(pieces[i]);
        if (!value)
            return std::nullopt;
        channels[i] = *value;
    }
    return PackColor(channels[0], channels[1], channels[2]);
}
