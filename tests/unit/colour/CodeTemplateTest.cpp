// The code template: what each placeholder writes, and where and why a template is refused.

#include "colour/CodeTemplate.h"
#include "colour/ColourCode.h"
#include "colour/ColourComponents.h"

#include <gtest/gtest.h>

namespace {

// Colours are packed with red in the low byte, then green, then blue, so red 255, green 0x80 and
// blue 0 give 0x000080FF.
constexpr TColor Orange = 0x000080FF; // (255, 128, 0)
constexpr TColor Grey = 0x00808080;   // (128, 128, 128)
// Red and White are used for the CSS colour space rows below, where sRGB red and white have
// well-known values to compare against.
constexpr TColor Red = 0x000000FF;
constexpr TColor White = 0x00FFFFFF;

TEST(CodeTemplate, WritesEveryKindOfPlaceholder)
{
    // Each row gives a template, a colour and the exact text expected. A doubled brace writes one
    // literal brace. Hex formats pad to two digits: "#{r:x}{g:x}{b:x}" on Orange writes ff, 80 and
    // 00. A digit after the colon sets the decimals: the HSL hue 30.1176 becomes "30.12" with
    // ":2".
    const struct
    {
        const char *Template;
        TColor Colour;
        const char *Text;
    } cases[] = {
        {"rgb({r}, {g}, {b})", Orange, "rgb(255, 128, 0)"},
        {"Color({rgb.r}, {rgb.g}, {rgb.b})", Orange, "Color(255, 128, 0)"},
        {"#{r:x}{g:x}{b:x}", Orange, "#ff8000"},
        {"0x{R:X}{G:X}{B:X}", Orange, "0xFF8000"},
        {"{{{r}}} {{}}", Orange, "{255} {}"},
        {"plain text", Orange, "plain text"},
        {"{hsl.h:2} {hsl.s}% {hsl.l:1}%", Orange, "30.12 100% 50.0%"},
        {"{HSL.H}", Orange, "30"},
        {"{rgb01.r} {rgb01.g:3} {rgb01.b:0}", Orange, "1.00 0.502 0"},
        {"{hsv.h} {hsv.s} {hsv.v}", Orange, "30 100 100"},
        {"{hsl255.h:X} {hsl240.l:x}", Orange, "15 78"},
        {"{hwb.h} {hwb.w} {hwb.b}", Orange, "30 0 0"},
        {"{cmy.m:1} {cmyk.c} {cmyk.y} {cmyk.k:2}", Orange, "49.8 0 100 0.00"},
        {"{rgbint.value} {tcolor.value}", Orange, "33023 33023"},
        {"{hsl.h} {hsl.s} {hsl.l:3}", Grey, "0 0 50.196"},
        {"{cmy.c:1}", 0x00000008, "96.9"},        // 96.862...
        {"{hsl.l:1}", 0x00000000 + 0x20, "6.3"}, // 6.27...
        {"\u00B0{r}\u00B0", Orange, "\u00B0255\u00B0"},
        // The CSS colour spaces: sRGB red, white, a grey (hue 0).
        {"oklch({oklch.l:1}% {oklch.c:3} {oklch.h:0})", Red, "oklch(62.8% 0.258 29)"},
        {"{p3.r} {p3.g} {p3.b}", Red, "0.9175 0.2003 0.1386"},
        {"{lab.l:1} {lch.l:1}", Red, "54.3 54.3"},
        {"{lab.l} {lab.a:1} {lab.b:1} {lch.c:1} {lch.h}", White, "100.00 0.0 0.0 0.0 0.00"},
        {"{oklab.l:1} {oklch.c:3} {oklch.h:0} {p3.g}", White, "100.0 0.000 0 1.0000"},
        {"{lch.h} {oklch.h}", Grey, "0.00 0.00"},
    };
    for (const auto &c : cases) {
        const TCodeTemplate t(QString::fromUtf8(c.Template));
        EXPECT_TRUE(t.IsValid()) << c.Template;
        EXPECT_EQ(t.Format(c.Colour), QString::fromUtf8(c.Text)) << c.Template;
        // FormatTemplateCode takes the template as text and must give the same result as building
        // a TCodeTemplate and calling Format, so both ways of using a template stay in step.
        EXPECT_EQ(FormatTemplateCode(c.Colour, QString::fromUtf8(c.Template)),
                  QString::fromUtf8(c.Text))
            << c.Template;
    }
}

TEST(CodeTemplate, RefusesMistakesWithPositionAndReason)
{
    using E = TTemplateError;
    // Position is the index of the character at fault, counted from 0. For "ab{foo.r}" it is 3,
    // the first letter of the notation. For "{hsl.q}" it is 5, the component. For "{r:10}" it is
    // 3, the first character after the colon. A name without a dot is looked up in the rgb
    // notation, which is why "{Q}" reports the notation "rgb".
    const struct
    {
        const char *Template;
        E::TKind Kind;
        int Position;
        const char *Name;
        const char *Notation;
    } cases[] = {
        {"", E::Empty, 0, "", ""},
        {"rgb({r, {g})", E::Unclosed, 4, "", ""},
        {"{r", E::Unclosed, 0, "", ""},
        {"{r}{g}{", E::Unclosed, 6, "", ""},
        {"a}b", E::StrayBrace, 1, "", ""},
        {"{r}}", E::StrayBrace, 3, "", ""},
        {"x{}", E::EmptyPlaceholder, 1, "", ""},
        {"{:2}", E::EmptyPlaceholder, 0, "", ""},
        {"ab{foo.r}", E::UnknownNotation, 3, "foo", ""},
        {"{.r}", E::UnknownNotation, 1, "", ""},
        {"{hsl.q}", E::UnknownComponent, 5, "q", "hsl"},
        {"{Q}", E::UnknownComponent, 1, "Q", "rgb"},
        {"{ r}", E::UnknownComponent, 1, " r", "rgb"},
        {"{hsl.}", E::UnknownComponent, 5, "", "hsl"},
        {"{r:}", E::BadFormat, 3, "", ""},
        {"{r:10}", E::BadFormat, 3, "10", ""},
        {"{r:z}", E::BadFormat, 3, "z", ""},
        {"{r:-1}", E::BadFormat, 3, "-1", ""},
        {"{hsl.h:x}", E::HexNotByte, 7, "hsl.h", ""},
        {"{rgb01.r:X}", E::HexNotByte, 9, "rgb01.r", ""},
    };
    for (const auto &c : cases) {
        const TCodeTemplate t(QString::fromUtf8(c.Template));
        EXPECT_FALSE(t.IsValid()) << c.Template;
        EXPECT_EQ(t.Error().Kind, c.Kind) << c.Template;
        EXPECT_EQ(t.Error().Position, c.Position) << c.Template;
        EXPECT_EQ(t.Error().Name, QString::fromUtf8(c.Name)) << c.Template;
        EXPECT_EQ(t.Error().Notation, QString::fromUtf8(c.Notation)) << c.Template;
        // A refused template formats to an empty string, never to part of its text.
        EXPECT_EQ(t.Format(Orange), QString()) << c.Template;
    }
}

TEST(CodeTemplate, IsTheTemplateNotationWrittenOutExactly)
{
    // With dtTemplate, FormatColorCode writes options.Template as it stands. Lowercase, Separator
    // and the css flag change nothing: "{G:X}" still gives "80", and ";" stays as written. A
    // template that is refused gives empty text.
    TCodeOptions options;
    options.DisplayType = dtTemplate;
    EXPECT_EQ(options.Template, DefaultCodeTemplate());
    EXPECT_EQ(FormatColorCode(Orange, false, options), "rgb(255, 128, 0)");
    options.Template = QStringLiteral("Color({r}; {G:X})");
    options.Lowercase = true;
    options.Separator = QStringLiteral(" ");
    EXPECT_EQ(FormatColorCode(Orange, false, options), "Color(255; 80)");
    EXPECT_EQ(FormatColorCode(Orange, true, options), "Color(255; 80)");
    options.Template = QStringLiteral("{oops}");
    EXPECT_EQ(FormatColorCode(Orange, false, options), "");
}

TEST(CodeTemplate, EveryComponentOfEveryNotationCanBeNamed)
{
    // Every notation.component pair from ComponentNotations must parse and must format Orange to
    // some text. The ":x" hex format must be accepted exactly when the component's Byte flag is
    // set, so the hex rule and the component table cannot drift apart.
    for (const TComponentNotation &notation : ComponentNotations()) {
        for (const TComponent &component : notation.Components) {
            const QString name = QStringLiteral("%1.%2").arg(QLatin1StringView(notation.Name),
                                                             QLatin1StringView(component.Name));
            const TCodeTemplate t(u'{' + name + u'}');
            EXPECT_TRUE(t.IsValid()) << qPrintable(name);
            EXPECT_FALSE(t.Format(Orange).isEmpty()) << qPrintable(name);
            EXPECT_EQ(TCodeTemplate(u'{' + name + QStringLiteral(":x}")).IsValid(), component.Byte)
                << qPrintable(name);
        }
    }
}

} // namespace
