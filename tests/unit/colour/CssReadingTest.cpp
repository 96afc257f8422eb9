// CSS colours read as browsers read them, and the CSS forms written so that browsers take them.

#include "CssCases.h"

#include "colour/ColourCode.h"
#include "colour/ColourParser.h"

#include <gtest/gtest.h>

namespace {

// The channel that x / denominator of full intensity makes, halves rounded up, in whole numbers.
int HalfUp(qint64 x, qint64 denominator)
{
    return int((2 * x * 255 + denominator) / (2 * denominator));
}

// hsl(h S% L%) at a multiple of 30 degrees, exactly: every channel is L - S min(L, 100 - L) m /
// 100 percent with m one of -1, 0 and 1.
TColor GridHsl(int h, int s, int l)
{
    int channel[3];
    const int n[3] = {0, 8, 4};
    for (int i = 0; i < 3; ++i) {
        const int k = (n[i] + h / 30) % 12;
        const int m = std::max(-1, std::min({k - 3, 9 - k, 1}));
        channel[i] = HalfUp(qint64(l) * 100 - qint64(s) * std::min(l, 100 - l) * m, 10000);
    }
    return PackColor(channel[0], channel[1], channel[2]);
}

// hwb(h W% B%) at a multiple of 30 degrees, W + B at most 100: the pure hue's channels are 0, 1/2
// or 1.
TColor GridHwb(int h, int w, int b)
{
    const TColor pure = GridHsl(h, 100, 50);
    int channel[3];
    for (int i = 0; i < 3; ++i) {
        const int twice = (pure >> (8 * i) & 0xFF) == 0     ? 0
                          : (pure >> (8 * i) & 0xFF) == 255 ? 2
                                                            : 1;
        channel[i] = HalfUp(qint64(twice) * (100 - w - b) + 2 * w, 200);
    }
    return PackColor(channel[0], channel[1], channel[2]);
}

TCodeOptions Options(int type, const char *separator)
{
    TCodeOptions options;
    options.DisplayType = type;
    options.Separator = QString::fromLatin1(separator);
    return options;
}

} // namespace

TEST(CssReading, AsABrowserPaintsThem)
{
    for (const TCssCase &c : CssCases) {
        const std::optional<TColorResult> read = ParseCssColor(QString::fromUtf8(c.Css));
        ASSERT_TRUE(read.has_value()) << c.Css;
        EXPECT_EQ(read->Colour, CssCaseColour(c.Rgb)) << c.Css;
        EXPECT_FALSE(read->Mapped) << c.Css;
    }
}

TEST(CssReading, RoundGridRoundsHalvesUp)
{
    int count = 0;
    for (int h = 0; h < 360; h += 30)
        for (int x = 0; x <= 100; x += 10)
            for (int y = 0; y <= 100; y += 10) {
                const QString hsl = QStringLiteral("hsl(%1 %2% %3%)").arg(h).arg(x).arg(y);
                EXPECT_EQ(ParseCssColor(hsl)->Colour, GridHsl(h, x, y)) << hsl.toStdString();
                ++count;
                if (x + y > 100)
                    continue;
                const QString hwb = QStringLiteral("hwb(%1 %2% %3%)").arg(h).arg(x).arg(y);
                EXPECT_EQ(ParseCssColor(hwb)->Colour, GridHwb(h, x, y)) << hwb.toStdString();
                ++count;
            }
    EXPECT_EQ(count, RoundGrid().size());
}

TEST(CssReading, ColourMixRefusals)
{
    const char *const refused[] = {
        "color-mix(in srgb, red)",
        "color-mix(in oklab, red 150%, blue)",
        "color-mix(in srgb, red -10%, blue)",
        "color-mix(in srgb longer hue, red, blue)", // no hue to turn
        "color-mix(in oklch sideways hue, red, blue)",
        "color-mix(in cmyk, red, blue)",
        "color-mix(in srgb red, blue)",
        "color-mix(in srgb, red, blue",
        "color-mix(in srgb, red 10% 20%, blue)",
        "color-mix(in srgb, red, blue, green)",
        "rgb(1 2 3 / var(--a)",
    };
    for (const char *css : refused)
        EXPECT_FALSE(ParseCssColor(QString::fromUtf8(css)).has_value()) << css;
}

TEST(CssReading, ColourMixNestsAFewLevelsDeep)
{
    QString css = QStringLiteral("red");
    for (int i = 0; i < 15; ++i)
        css = QStringLiteral("color-mix(in srgb, %1, red)").arg(css);
    EXPECT_EQ(ParseCssColor(css)->Colour, PackColor(255, 0, 0));
    for (int i = 0; i < 2; ++i)
        css = QStringLiteral("color-mix(in srgb, %1, red)").arg(css);
    EXPECT_FALSE(ParseCssColor(css).has_value());
}

// Every CSS form is one browsers take: commas only in rgb() and hsl(), and only with the Comma
// separator; CMYK's form keeps its separator.
TEST(CssForms, SeparatorsBrowsersTake)
{
    const TColor orange = PackColor(255, 128, 0);
    const struct
    {
        int Type;
        const char *Separator, *Code;
    } cases[] = {
        {dtRGB, ", ", "rgb(255, 128, 0)"},
        {dtRGB, "; ", "rgb(255 128 0)"},
        {dtRGB, "?", "rgb(255 128 0)"},
        {dtHSL, ", ", "hsl(30, 100%, 50%)"},
        {dtHSL, "; ", "hsl(30 100% 50%)"},
        {dtHWB, ", ", "hwb(30 0% 0%)"},
        {dtHWB, "; ", "hwb(30 0% 0%)"},
        {dtLab, ", ", "lab(67.82 45.49 74.84)"},
        {dtLCh, "; ", "lch(67.82 87.58 58.71)"},
        {dtOKLab, ", ", "oklab(73.19% 0.11186 0.14836)"},
        {dtOKLCH, ", ", "oklch(73.19% 0.1858 52.98)"},
        {dtOKLCH, "?", "oklch(73.19% 0.1858 52.98)"},
        {dtDisplayP3, ", ", "color(display-p3 0.9361 0.529 0.1987)"},
        {dtCMYK, "; ", "cmyk(0%; 50%; 100%; 0%)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatColorCode(orange, true, Options(c.Type, c.Separator)),
                  QString::fromUtf8(c.Code))
            << c.Code;
}

TEST(CssForms, ExactFormsCarryTheColourWithTheFewestDecimals)
{
    const struct
    {
        TColor Colour;
        int Type;
        const char *Code;
    } cases[] = {
        {PackColor(255, 128, 0), dtHSL, "hsl(30, 100%, 50%)"},
        {PackColor(127, 127, 127), dtHSL, "hsl(0, 0%, 49.8%)"},
        {PackColor(127, 127, 127), dtHWB, "hwb(0 49.8% 50.2%)"},
        {PackColor(77, 77, 77), dtHSL, "hsl(0, 0%, 30%)"},
        {PackColor(1, 2, 3), dtHSL, "hsl(210, 50%, 0.8%)"},
        {PackColor(255, 128, 0), dtOKLCH, "oklch(73.19% 0.1858 52.98)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatExactCssCode(c.Colour, Options(c.Type, ", ")), QString::fromUtf8(c.Code))
            << c.Code;

    // Over a spread of colours: each reads back as itself, and one decimal fewer would not do.
    for (TColor colour = 0; colour <= 0xFFFFFF; colour += 4099) {
        for (const int type : {dtHSL, dtHWB}) {
            const QString code = FormatExactCssCode(colour, Options(type, " "));
            ASSERT_EQ(ParseCssColor(code)->Colour, colour) << code.toStdString();
            int decimals = 0;
            for (const QString &part : code.mid(4).chopped(1).split(u' '))
                if (part.contains(u'.'))
                    decimals = std::max(decimals, int(part.size() - part.indexOf(u'.') - 1 -
                                                      (part.endsWith(u'%') ? 1 : 0)));
            EXPECT_LE(decimals, 6) << code.toStdString();
            // Decimals only where the whole numbers of the code field do not carry the colour
            // (its HSL is the exact one rounded; its HWB comes from whole HSV numbers).
            const QString whole = FormatColorCode(colour, true, Options(type, " "));
            if (type == dtHSL) {
                EXPECT_EQ(decimals == 0, ParseCssColor(whole)->Colour == colour)
                    << code.toStdString();
            }
        }
    }
}
