/*
 * Checks ReadColorCode, which reads text typed under a display type into a TColorResult. It also
 * checks ReadCssColor, which reads one CSS colour starting at a position, and FindColorCodes,
 * which scans free text for colours. A TColorResult pairs the packed colour with a flag that is
 * true when the colour lay outside sRGB and was mapped in. Clamped input keeps the flag false. CSS
 * functions, "#" codes and names read the same under any display type, but a plain triple of
 * numbers means something different for each type.
 */
#include "colour/ColourParser.h"
#include "colour/ColourCode.h"

#include <gtest/gtest.h>

namespace {

constexpr TColorResult Exact(int r, int g, int b)
{
    // Red goes in the low byte, then green, then blue, matching PackColor; the flag is false for a
    // colour that needed no gamut mapping.
    return {TColor(r) | TColor(g) << 8 | TColor(b) << 16, false};
}

constexpr TColorResult Mapped(int r, int g, int b)
{
    return {TColor(r) | TColor(g) << 8 | TColor(b) << 16, true};
}

constexpr TColorResult Orange = Exact(255, 128, 0);
constexpr TColorResult Red = Exact(255, 0, 0);
constexpr TColorResult Cyan = Exact(0, 255, 255);
// Refused is std::nullopt, so rows compare directly against the std::optional that ReadColorCode
// returns.
constexpr std::nullopt_t Refused = std::nullopt;

// Each text read as a code typed under a display type: the colour, or a refusal.
TEST(ColourParser, TypedCodes)
{
    struct
    {
        // Worked cases: "hsl(-30 100% 50%)" wraps to 330 degrees, giving (255, 0, 128). "RGB(100%
        // 50.2% 0%)" gives green 0.502 * 255 = 128.01, which becomes 128. "#F80C" doubles each
        // digit to FF 88 00 and drops the alpha C. "255 128 0" under dtLab puts L = 255, clamped
        // to white, but a = 128 is out of gamut, so the result is mapped.
        const char *Typed;
        int Type;
        std::optional<TColorResult> Colour;
    } const cases[] = {
        // The forms of before, unchanged under the first twelve display types.
        {"FF8000", dtHEX, Orange},
        {"#0XFF8000", dtHSL, Orange},
        {"255 ,, 128 0", dtRGB, Orange},
        {"255000", dtHEX, Exact(37, 80, 0)},
        {"256 0 0", dtRGB, Refused},
        {"#255,128,0", dtRGB, Refused},
        {"1 2", dtRGB, Refused},
        {"54.29, 80.8, 69.89", dtRGB, Refused}, // a plain Lab code means nothing here
        // rgb() and rgba(): blanks or commas, numbers or percentages, clamped, alpha dropped.
        {"rgb(255, 128, 0)", dtHEX, Orange},
        {"rgb(255 128 0)", dtHEX, Orange},
        {"rgba(255, 128, 0, 0.5)", dtHEX, Orange},
        {"rgb(255 128 0 / 50%)", dtHEX, Orange},
        {"rgb(255 128 none / none)", dtHEX, Orange},
        {"RGB(100% 50.2% 0%)", dtHEX, Orange},
        {"rgb(300 128 -5)", dtHEX, Orange},
        {"rgb(255; 128; 0)", dtHEX, Orange}, // as printed with the Semicolon separator
        {"  rgb( 255 , 128 , 0 )  ", dtHEX, Orange},
        {"rgb(2.55e2 1.28E+2 0)", dtHEX, Orange},
        {"rgb(255, 128 0)", dtHEX, Refused}, // separators mixed
        {"rgb(255 128)", dtHEX, Refused},
        {"rgb(255 128 0 0)", dtHEX, Refused},
        {"rgb(255, 128, 0, 1, 1)", dtHEX, Refused},
        {"rgb(255 128 0 / 1deg)", dtHEX, Refused},
        {"rgb(255,128,0", dtHEX, Refused},
        {"rgb(255 128 0))", dtHEX, Refused},
        {"rgb (255 128 0)", dtHEX, Refused},
        {"rgb(255deg 0 0)", dtHEX, Refused},
        {"rgb(1. 2 3)", dtHEX, Refused},
        {"rgb(1e 2 3)", dtHEX, Refused},
        {"rgb(1-2-3)", dtHEX, Refused},
        {"rgb()", dtHEX, Refused},
        // hsl(), hsla(), hwb(): hue in degrees, deg, rad, grad, turn; wrapped round.
        {"hsl(30 100% 50%)", dtHEX, Orange},
        {"hsla(30, 100%, 50%, 1)", dtHEX, Orange},
        {"hsl(30deg 100 50)", dtHEX, Orange},
        {"hsl(390 100% 50%)", dtHEX, Orange},
        {"hsl(-30 100% 50%)", dtHEX, Exact(255, 0, 128)},
        {"hsl(3.14159265rad 100% 50%)", dtHEX, Cyan},
        {"hsl(200grad 100% 50%)", dtHEX, Cyan},
        {"hsl(0.5turn 100% 50%)", dtHEX, Cyan},
        {"hsl(0.5TURN 100% 50%)", dtHEX, Cyan},
        {"hsl(30% 100% 50%)", dtHEX, Refused},
        {"hsl(30 100% 50deg)", dtHEX, Refused},
        {"hsl(30 100% 50% / 0.5)", dtHEX, Orange},
        {"hwb(30 0% 0%)", dtHEX, Orange},
        {"hwb(30, 0%, 0%)", dtHEX, Orange},
        {"hwb(0 60% 60%)", dtHEX, Exact(128, 128, 128)},
        // lab(), lch(), oklab(), oklch(): numbers or percentages, as printed and as CSS writes.
        {"lab(54.29 80.8 69.89)", dtHEX, Red},
        {"lab(54.29% 80.8 69.89)", dtHEX, Red},
        {"LAB(54.29 64.64% 55.912%)", dtHEX, Red},
        {"lab(54.29, 80.8, 69.89)", dtHEX, Red},
        {"lab(50 20 30)", dtHEX, Exact(161, 105, 69)},
        {"lab(150 0 0)", dtHEX, Exact(255, 255, 255)}, // lightness clamped, not mapped
        {"lab(50 1e300 0)", dtHEX, Refused},           // overflows
        {"lab(1e999 0 0)", dtHEX, Refused},
        {"lab(nan 0 0)", dtHEX, Refused},
        {"lch(54.29 106.84 40.86)", dtHEX, Red},
        {"lch(54.29 106.84 40.86deg)", dtHEX, Red},
        {"lch(54.29 106.84 40.86\u00B0)", dtHEX, Red},
        {"lch(50 -10 30)", dtHEX, Exact(119, 119, 119)}, // chroma clamped at 0
        {"oklab(62.8% 0.22486 0.12585)", dtHEX, Red},
        {"oklab(0.628 0.22486 0.12585)", dtHEX, Red},
        {"oklab(62.8% 56.215% 31.4625%)", dtHEX, Red},
        {"oklch(62.8% 0.25768 29.23)", dtHEX, Red},
        {"OKLCH(0.628 0.25768 29.23 / 0.5)", dtHEX, Red},
        {"oklch(50% 0.1 none)", dtHEX, Exact(144, 73, 97)},
        {"oklch(100% 0.3 30)", dtHEX, Mapped(255, 255, 255)},
        {"oklch(70% 0.4 150)", dtHEX, Mapped(0, 194, 72)},
        // color() in every space it names.
        {"color(srgb 1 0.5 0)", dtHEX, Orange},
        {"color(srgb 100% 50% 0%)", dtHEX, Orange},
        {"color(srgb-linear 1 0 0)", dtHEX, Red},
        {"color(display-p3 0.9175 0.2003 0.1386)", dtHEX, Red},
        {"color(a98-rgb 0.8586 0 0)", dtHEX, Red},
        {"color(prophoto-rgb 0.7022 0.2757 0.1035)", dtHEX, Red},
        {"color(rec2020 0.7919 0.2310 0.0739)", dtHEX, Red},
        {"color(xyz 0.4124 0.2126 0.0193)", dtHEX, Red},
        {"color(xyz-d65 0.4124 0.2126 0.0193)", dtHEX, Red},
        {"color(xyz-d50 0.4361 0.2225 0.0139)", dtHEX, Red},
        {"color(Display-P3 1 0 0 / none)", dtHEX, Mapped(255, 11, 12)},
        {"color(display-p3 0 1 0)", dtHEX, Mapped(0, 251, 41)},
        {"color(srgb 1.2 0 0)", dtHEX, Mapped(255, 105, 86)},
        {"color(display-p3 0.9175, 0.2003, 0.1386)", dtHEX, Red},
        {"color(displayp3 1 0 0)", dtHEX, Refused},
        {"color(display-p3,1,0,0)", dtHEX, Refused},
        {"color(display-p3 1 0)", dtHEX, Refused},
        {"color(1 0 0)", dtHEX, Refused},
        {"colour(srgb 1 0 0)", dtHEX, Refused},
        // "#" codes and names.
        {"#FFF", dtHEX, Exact(255, 255, 255)},
        {"#ff8000", dtHEX, Orange},
        {"#FF8000CC", dtHEX, Orange},
        {"#F80C", dtHEX, Exact(255, 136, 0)},
        {"#FF80", dtHEX, Exact(255, 255, 136)},
        {"#FF800", dtHEX, Refused},
        {"#GGG", dtHEX, Refused},
        {"#FF8000FF00", dtHEX, Refused},
        {"RebeccaPurple", dtHEX, Exact(0x66, 0x33, 0x99)},
        {"  red\t", dtLab, Red},
        {"transparent", dtHEX, Refused},
        {"currentColor", dtHEX, Refused},
        {"red blue", dtHEX, Refused},
        {"hello", dtHEX, Refused},
        {"", dtLab, Refused},
        // Plain forms: what a plain code means depends on the display type.
        {"255 128 0", dtHEX, Orange},
        {"255 128 0", dtLab, Mapped(255, 255, 255)},
        {"50, 20, 30", dtLab, Exact(161, 105, 69)},
        {"54.29, 80.8, 69.89", dtLab, Red},
        {"54.29; 80.8; 69.89", dtLab, Red},
        {"54.29 80.8 69.89", dtLab, Red},
        {"54.29, 80.8 69.89", dtLab, Refused},
        {"54.29, 80.8", dtLab, Refused},
        {"54.29, 106.84, 40.86\u00B0", dtLCh, Red},
        {"54.29 106.84 40.86deg", dtLCh, Red},
        {"62.8%, 0.22486, 0.12585", dtOKLab, Red},
        {"0.628 0.22486 0.12585", dtOKLab, Red},
        {"62.8% 0.25768 29.23\u00B0", dtOKLCH, Red},
        {"0.9175, 0.2003, 0.1386", dtDisplayP3, Red},
        {"1 0 0", dtDisplayP3, Mapped(255, 11, 12)},
        {"FF8000", dtOKLCH, Orange},
        {"0xff8000", dtDisplayP3, Orange},
        {"rgb(255 128 0)", dtLab, Orange},
        {"lab(54.29 80.8 69.89)", dtOKLCH, Red},
        {"255 128 0", dtTemplate, Orange},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadColorCode(QString::fromUtf8(c.Typed), c.Type), c.Colour)
            << c.Typed << " under " << c.Type;
}

// Every code the formatter prints, with every separator, reads back under its display type.
TEST(ColourParser, PrintedCodesReadBackWithEverySeparator)
{
    // 0x0080FF is orange, since red sits in the low byte.
    const TColor colours[] = {0, 0xFFFFFF, 0x0080FF, 0x993366, 0x000001, 0x808080, 0xFEFF01};
    for (int type = 0; type < DisplayTypeCount; ++type) {
        // A template's text depends on the template, not on a notation, so there is nothing to
        // read back.
        if (type == dtTemplate)
            continue;
        for (const char *separator : {", ", "; ", " "}) {
            for (const bool css : {false, true}) {
                for (TColor colour : colours) {
                    TCodeOptions options;
                    options.DisplayType = type;
                    options.Separator = QString::fromLatin1(separator);
                    const QString text = FormatColorCode(colour, css, options);
                    const std::optional<TColorResult> read = ReadColorCode(text, type);
                    // The first twelve notations read back where they did before: HEX and RGB.
                    if (type >= dtLab || type == dtHEX || type == dtRGB) {
                        EXPECT_EQ(read, (TColorResult{colour, false})) << text.toStdString();
                    }
                }
            }
        }
    }
}

TEST(ColourParser, ReadCssColorTellsHowMuchItRead)
{
    // Positions index this text. At 2, "rgb(1 2 3)" has length 10. At 15, "#abc" stops before the
    // comma (4). At 21, "red" stops before ";" (3). At 26, the lab() code ends at its closing
    // parenthesis (11) even though "x" follows. At 39, "#abcd1" has five digits and is refused. At
    // 46, "redx" is no name. Index 0 ("a"), index 1 (a space), index 3 (the middle of "rgb") and
    // index 37 ("x") start nothing. -1 and 999 lie outside the text.
    const QString text = QStringLiteral("a rgb(1 2 3) b #abc, red; lab(50 0 0)x #abcd1 redx");
    struct
    {
        qsizetype Position;
        qsizetype Length; // 0: nothing starts there
    } const cases[] = {{2, 10}, {15, 4}, {21, 3}, {26, 11}, {0, 0},  {1, 0},
                       {3, 0},  {37, 0}, {39, 0}, {46, 0},  {-1, 0}, {999, 0}};
    for (const auto &c : cases) {
        const std::optional<TColorToken> token = ReadCssColor(text, c.Position);
        EXPECT_EQ(token ? token->Length : 0, c.Length) << c.Position;
    }
}

TEST(ColourParser, FindColorCodesInText)
{
    const QString text = QStringLiteral(
        "--brand: #FF8000; --accent: oklch(62.8% 0.25768 29.23); text Red, reduce tan-ish "
        "color(display-p3 1 0 0).\n#12345 #ff8000ff x#fff");
    // Names are matched without regard to case ("Red"), but not inside words ("reduce") or joined
    // to other text ("tan-ish"). "#12345" has five digits and is refused. "x#fff" is not found
    // because the "#" follows a letter.
    const QList<TFoundColor> found = FindColorCodes(text);
    const struct
    {
        const char *Text;
        TColorResult Colour;
    } expected[] = {{"#FF8000", Orange},
                    {"oklch(62.8% 0.25768 29.23)", Red},
                    {"Red", Red},
                    {"color(display-p3 1 0 0)", Mapped(255, 11, 12)},
                    {"#ff8000ff", Orange}};
    ASSERT_EQ(found.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < found.size(); ++i) {
        EXPECT_EQ(text.mid(found[i].Position, found[i].Length), expected[i].Text);
        EXPECT_EQ(found[i].Colour, expected[i].Colour) << expected[i].Text;
    }
    // Passing false leaves names out. "Red" drops, so only four codes remain and color() moves to
    // index 2. Empty text gives an empty list.
    const QList<TFoundColor> codesOnly = FindColorCodes(text, false);
    ASSERT_EQ(codesOnly.size(), 4);
    EXPECT_EQ(text.mid(codesOnly[2].Position, codesOnly[2].Length), "color(display-p3 1 0 0)");
    EXPECT_TRUE(FindColorCodes(QString()).isEmpty());
}

} // namespace
