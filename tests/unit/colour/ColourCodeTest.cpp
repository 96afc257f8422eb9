/*
 * Checks FormatColorCode, which writes a packed colour as the text of one display type, and
 * ParseColorCode, which reads a typed HEX or RGB code back into a colour. The display type is an
 * index in DisplayTypeNames order. TCodeOptions carries the separator, the lowercase flag and the
 * template, and a css flag asks for the CSS function form where a notation has one. The tests
 * cover every type, edge colours, a comma-decimal locale and the round trip from formatter to
 * parser.
 */
#include "colour/ColourCode.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cstdio>

namespace {

// The separator defaults to one space, the same text SeparatorText gives when only the space flag
// is set.
TCodeOptions Options(int type, QString separator = QStringLiteral(" "), bool lowercase = false)
{
    TCodeOptions options;
    options.DisplayType = type;
    options.Separator = separator;
    options.Lowercase = lowercase;
    return options;
}

constexpr TColor Orange = 0x000080FF; // (255, 128, 0)

TEST(ColourCode, DisplayTypeNames)
{
    EXPECT_EQ(DisplayTypeNames(),
              QStringList({"HEX", "RGB", "RGB [0,1]", "RGB Integer", "HSB/HSV", "HSL", "HSL (255)",
                           "HSL (240)", "HWB", "CMY", "CMYK", "TColor", "Lab", "LCh", "OKLab",
                           "OKLCH", "Display P3", "Template"}));
    // The count must match the name list, because the loops below run from 0 to DisplayTypeCount
    // and index tables by type.
    EXPECT_EQ(DisplayTypeNames().size(), DisplayTypeCount);
}

TEST(ColourCode, SeparatorTextTestsCommaSemicolonSpaceInOrder)
{
    // The first flag that is set wins, in the order comma, semicolon, space. With none set the
    // text is "?", and the formatter writes it literally, as the "255?128?0" row below shows.
    EXPECT_EQ(SeparatorText(true, true, true), ", ");
    EXPECT_EQ(SeparatorText(false, true, true), "; ");
    EXPECT_EQ(SeparatorText(false, false, true), " ");
    EXPECT_EQ(SeparatorText(false, false, false), "?");
}

TEST(ColourCode, OrangeInEveryNotationWithSpace)
{
    // Rows follow DisplayTypeNames order; the first column is without CSS, the second with it.
    // Worked values for Orange: RGB [0,1] green is 128/255 = 0.502, written "0.50". The HSL (255)
    // hue is 30/360 * 255 = 21.25, written 21. Lightness 0.5 * 255 = 127.5 rounds to even, giving
    // 128. On the 240 scale the hue is 20 and the lightness 120.
    const char *const expected[][2] = {
        {"FF8000", "#FF8000"},
        {"255 128 0", "rgb(255 128 0)"},
        {"1.00 0.50 0.00", "1.00 0.50 0.00"},
        {"33023", "33023"},
        {"30\u00B0 100% 100%", "30\u00B0 100% 100%"},
        {"30\u00B0 100% 50%", "hsl(30 100% 50%)"},
        {"21 255 128", "21 255 128"},
        {"20 240 120", "20 240 120"},
        {"30\u00B0 0% 0%", "hwb(30 0% 0%)"},
        {"0 50 100", "0 50 100"},
        {"0 50 100 0", "cmyk(0% 50% 100% 0%)"},
        {"$0080FF", "$0080FF"},
        {"67.82 45.49 74.84", "lab(67.82 45.49 74.84)"},
        {"67.82 87.58 58.71\u00B0", "lch(67.82 87.58 58.71)"},
        {"73.19% 0.11186 0.14836", "oklab(73.19% 0.11186 0.14836)"},
        {"73.19% 0.1858 52.98\u00B0", "oklch(73.19% 0.1858 52.98)"},
        {"0.9361 0.529 0.1987", "color(display-p3 0.9361 0.529 0.1987)"},
        {"rgb(255, 128, 0)", "rgb(255, 128, 0)"}, // the default template, written out exactly
    };
    for (int type = 0; type < DisplayTypeCount; ++type) {
        // This fails before reading past the table if a display type is added without a row.
        ASSERT_LT(type, int(std::size(expected)));
        EXPECT_EQ(FormatColorCode(Orange, false, Options(type)),
                  QString::fromUtf8(expected[type][0]))
            << type;
        EXPECT_EQ(FormatColorCode(Orange, true, Options(type)),
                  QString::fromUtf8(expected[type][1]))
            << type;
    }
}

TEST(ColourCode, OrangeWithOtherOptions)
{
    // In the CSS form, rgb() keeps a ", " separator but turns "; " into a space, while hwb(),
    // lab(), oklch() and color() always use spaces and cmyk() keeps "; ". Lowercase changes only
    // hex digits, as in "$0080ff".
    struct
    {
        QString Separator;
        bool Lowercase, Css;
        int Type;
        const char *Text;
    } const cases[] = {
        {", ", false, true, dtRGB, "rgb(255, 128, 0)"},
        {", ", false, false, dtRGB01, "1.00, 0.50, 0.00"},
        {"; ", false, true, dtRGB, "rgb(255 128 0)"},
        {"; ", false, true, dtCMYK, "cmyk(0%; 50%; 100%; 0%)"},
        {", ", true, false, dtHEX, "ff8000"},
        {", ", true, true, dtHEX, "#ff8000"},
        {", ", true, false, dtTColor, "$0080ff"},
        {"?", false, false, dtRGB, "255?128?0"},
        {", ", true, false, dtHSV, "30\u00B0, 100%, 100%"},
        {", ", true, true, dtHWB, "hwb(30 0% 0%)"},
        {", ", false, true, dtLab, "lab(67.82 45.49 74.84)"},
        {", ", false, false, dtLCh, "67.82, 87.58, 58.71\u00B0"},
        {"; ", false, true, dtOKLCH, "oklch(73.19% 0.1858 52.98)"},
        {"; ", false, false, dtOKLab, "73.19%; 0.11186; 0.14836"},
        {"?", false, false, dtDisplayP3, "0.9361?0.529?0.1987"},
        {", ", true, true, dtDisplayP3, "color(display-p3 0.9361 0.529 0.1987)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatColorCode(Orange, c.Css, Options(c.Type, c.Separator, c.Lowercase)),
                  QString::fromUtf8(c.Text))
            << c.Text;
}

TEST(ColourCode, ExpectedTexts)
{
    // Edge cases. (2, 0, 0) in CMYK falls under the darkness threshold and becomes pure black with
    // K = 1 - 2/255, printed as 99, while (3, 0, 0) keeps its chromatic parts. The hue of (255, 0,
    // 1) is 359.76, which rounds to 360, not 0. For (253, 0, 0) the HSL (255) lightness is 126.5,
    // which ties to even and gives 126.
    struct
    {
        TColor Colour;
        int Type;
        const char *Text;
    } const cases[] = {
        {PackColor(0, 0, 0), dtHEX, "000000"},
        {PackColor(0, 0, 0), dtHSV, "0\u00B0 0% 0%"},
        {PackColor(0, 0, 0), dtHWB, "0\u00B0 0% 100%"},
        {PackColor(0, 0, 0), dtCMY, "100 100 100"},
        {PackColor(0, 0, 0), dtCMYK, "0 0 0 100"},
        {PackColor(0, 0, 0), dtRGBInteger, "0"},
        {PackColor(0, 0, 0), dtTColor, "$000000"},
        {PackColor(255, 255, 255), dtRGBInteger, "16777215"},
        {PackColor(255, 255, 255), dtHSL255, "0 0 255"},
        {PackColor(255, 255, 255), dtHSL240, "0 0 240"},
        {PackColor(255, 255, 255), dtCMYK, "0 0 0 0"},
        {PackColor(255, 0, 1), dtHSV, "360\u00B0 100% 100%"},
        {PackColor(255, 0, 1), dtHSL, "360\u00B0 100% 50%"},
        {PackColor(255, 0, 1), dtHWB, "360\u00B0 0% 0%"},
        {PackColor(255, 0, 1), dtHSL255, "255 255 128"},
        {PackColor(255, 0, 1), dtHSL240, "240 240 120"},
        {PackColor(2, 0, 0), dtCMYK, "0 0 0 99"},
        {PackColor(3, 0, 0), dtCMYK, "0 100 100 99"},
        {PackColor(8, 7, 0), dtCMYK, "0 12 100 97"},
        {PackColor(253, 0, 0), dtHSL255, "0 255 126"},
        {PackColor(128, 128, 128), dtRGB01, "0.50 0.50 0.50"},
        {PackColor(128, 128, 128), dtHWB, "0\u00B0 50% 50%"},
        {PackColor(128, 128, 128), dtCMY, "50 50 50"},
        // Greys: no chroma, hue 0; trailing zeros dropped; no "-0".
        {PackColor(128, 128, 128), dtLab, "53.59 0 0"},
        {PackColor(128, 128, 128), dtLCh, "53.59 0 0\u00B0"},
        {PackColor(128, 128, 128), dtOKLab, "59.99% 0 0"},
        {PackColor(128, 128, 128), dtOKLCH, "59.99% 0 0\u00B0"},
        {PackColor(128, 128, 128), dtDisplayP3, "0.502 0.502 0.502"},
        {PackColor(0, 0, 0), dtOKLCH, "0% 0 0\u00B0"},
        {PackColor(255, 255, 255), dtLab, "100 0 0"},
        {PackColor(255, 255, 255), dtOKLab, "100% 0 0"},
        {PackColor(255, 255, 255), dtDisplayP3, "1 1 1"},
        {PackColor(255, 0, 0), dtLCh, "54.29 106.84 40.86\u00B0"},
        {PackColor(255, 0, 0), dtOKLCH, "62.8% 0.25768 29.23\u00B0"},
        {PackColor(255, 0, 0), dtDisplayP3, "0.9175 0.2003 0.1386"},
        {PackColor(0x66, 0x33, 0x99), dtLab, "32.39 38.42 -47.69"},
        {PackColor(0x66, 0x33, 0x99), dtOKLab, "44.03% 0.08818 -0.13386"},
        {PackColor(1, 0, 0), dtOKLCH, "4.22% 0.01732 29.23\u00B0"},
        {PackColor(1, 0, 0), dtDisplayP3, "0.0032 0.0001 0.0001"},
        // Before the first colour: white, except TColor, which prints the value itself.
        {NoColor, dtHEX, "FFFFFF"},
        {NoColor, dtRGBInteger, "16777215"},
        {NoColor, dtTColor, "$1FFFFFFF"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatColorCode(c.Colour, false, Options(c.Type)), QString::fromUtf8(c.Text))
            << c.Text;
}

TEST(ColourCode, CssChangesOnlyTheNotationsThatHaveACssForm)
{
    // The seven types listed have no CSS form, so the css flag must leave their text unchanged.
    // The dark colour (8, 7, 0) exercises the CMY path near the black threshold.
    const TColor colours[] = {Orange, PackColor(8, 7, 0), PackColor(12, 200, 99)};
    for (TColor colour : colours)
        for (int type : {dtRGB01, dtRGBInteger, dtHSV, dtHSL255, dtHSL240, dtCMY, dtTColor})
            EXPECT_EQ(FormatColorCode(colour, true, Options(type)),
                      FormatColorCode(colour, false, Options(type)))
                << type;
}

TEST(ColourCode, TypeOutsideTheListGivesEmptyText)
{
    // A type outside 0..DisplayTypeCount-1 gives an empty string.
    EXPECT_EQ(FormatColorCode(Orange, false, Options(-1)), QString());
    EXPECT_EQ(FormatColorCode(Orange, true, Options(DisplayTypeCount)), QString());
}

TEST(ColourCode, FractionsMatchPrintfForEveryByteWhateverTheLocale)
{
    const QLocale previous;
    // German uses a comma as its decimal mark. Every red value k from 0 to 255 must still match
    // printf's "%.2f" of k / 255. The ";" separator lets the first field be cut out without
    // meeting a decimal comma. The previous default is restored at the end so later tests run in
    // the usual locale.
    QLocale::setDefault(QLocale(QLocale::German));
    for (int k = 0; k < 256; ++k) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", k / 255.0);
        const QString code = FormatColorCode(PackColor(k, 0, 0), false, Options(dtRGB01, ";"));
        EXPECT_EQ(code.section(';', 0, 0), QString::fromLatin1(text)) << k;
    }
    QLocale::setDefault(previous);
}

TEST(ColourCode, ParseTypedCodes)
{
    // ParseColorCode gives std::nullopt when it refuses text. "255000" has six digits, so it is
    // read as hex: 0x25 = 37, 0x50 = 80 and 0x00 = 0.
    const std::optional<TColor> orange = Orange;
    struct
    {
        const char *Typed;
        std::optional<TColor> Colour;
    } const cases[] = {
        {"FF8000", orange},
        {"ff8000", orange},
        {"#FF8000", orange},
        {"0xff8000", orange},
        {"#0XFF8000", orange},
        {"255,128,0", orange},
        {"255; 128; 0", orange},
        {"255 128 0", orange},
        {"255 ,, 128 0", orange},
        {"  255 ,, 128 0  ", orange},
        {"\t#FF8000\r\n", orange},
        {"255\t,128,0", orange},          // each piece is trimmed of control characters
        {"+255,128,-0", orange},          // an optional sign
        {"255,0128,000", orange},         // leading zeros
        {"255000", PackColor(37, 80, 0)}, // six digits are always hexadecimal
        {"rgb(255, 128, 0)", std::nullopt},
        {"#255,128,0", std::nullopt},
        {"0x255 128 0", std::nullopt},
        {"FF80", std::nullopt},
        {"256 0 0", std::nullopt},
        {"-1 0 0", std::nullopt},
        {"99999999999999999999 0 0", std::nullopt},
        {"1 2", std::nullopt},
        {"1 2 3 4", std::nullopt},
        {"0x#FF8000", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"#", std::nullopt},
        {"$FF 0 0", std::nullopt},
        {"0x10 0 0", std::nullopt},
        {"1e2 0 0", std::nullopt},
        {"+ 1 2", std::nullopt},
        {"1\t2\t3", std::nullopt}, // tabs do not split
        {"FF800G", std::nullopt},
        {"\uFF11 2 3", std::nullopt}, // only ASCII digits
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseColorCode(QString::fromUtf8(c.Typed)), c.Colour) << c.Typed;
}

// Every code the formatter writes in HEX (with and without "#") and in RGB with each separator
// reads back as the same colour.
TEST(ColourCode, FormattedCodesParseBack)
{
    // Four colours, three separators, and HEX with and without css and lowercase. RGB is formatted
    // without css only, since ParseColorCode refuses "rgb(...)".
    for (TColor colour : {TColor(0), Orange, PackColor(37, 80, 0), TColor(0xFFFFFF)}) {
        for (const QString &sep :
             {QStringLiteral(", "), QStringLiteral("; "), QStringLiteral(" ")}) {
            for (bool css : {false, true}) {
                for (bool lower : {false, true}) {
                    const QString hex = FormatColorCode(colour, css, Options(dtHEX, sep, lower));
                    EXPECT_EQ(ParseColorCode(hex), colour) << hex.toStdString();
                }
            }
            const QString rgb = FormatColorCode(colour, false, Options(dtRGB, sep));
            EXPECT_EQ(ParseColorCode(rgb), colour) << rgb.toStdString();
        }
    }
}

} // namespace
