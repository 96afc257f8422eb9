/*
 * Tests the text exports of a colour list: CSS custom properties, SCSS variables, JSON and a
 * Tailwind theme, along with the naming they share. Each exporter takes a list and TCodeOptions,
 * whose display type picks the notation, plus a separator and a lower-case flag, and writes one
 * line per entry in list order. Names come from each colour's comment through ExportName and then
 * get a number suffix on repeats, or a color-N name when empty. The extension tables that pick a
 * read or write format are checked too.
 */
#include "ListFixture.h"

#include "colourlist/CodeExports.h"
#include "colourlist/ExportNames.h"
#include "colourlist/PaletteFiles.h"

#include <functional>

namespace {

TCodeOptions Options(int displayType, const char *separator = ", ", bool lowercase = false)
{
    TCodeOptions options;
    options.DisplayType = displayType;
    options.Separator = QString::fromLatin1(separator);
    options.Lowercase = lowercase;
    return options;
}

// Names with blanks, accents, leading digits, repeats, no comment, "*/", letters of no name.
TColorList NamingList()
{
    // The second Red entry has no comment of its own here, but comments belong to the colour, so
    // it exports as sky-blue-2 with Red's comment.
    return MakeList({
        {Red, "Sky Blue"},
        {Green, "sky"},
        {Blue, "Caf\xC3\xA9 cr\xC3\xA8me"},
        {0x563412, "500 Brand"},
        {White, ""},
        {Black, "SKY!"},
        {0x808080, "a */ b"},
        {Red, ""},
        {0xABCDEF, ""},
        {0x010203, "color-1"},
        {0x0A0B0C, "\xE6\x97\xA5\xE6\x9C\xAC"},
    });
}

// A comment JSON must escape, and a colour in a notation with a CSS form.
TColorList EscapingList()
{
    // The comment holds a quote, a backslash and a tab. 0x0080FF is orange, red 255 and green 128,
    // since TColor keeps red in its low byte.
    return MakeList({{0x0080FF, "say \"hi\"\\\tnow"}, {0x000000, ""}});
}

} // namespace

TEST(CodeExports, ExactTextOfEveryFormat)
{
    using Writer = std::function<QByteArray(const TColorList &)>;
    // Each maker captures the options by value and returns a writer for the case table.
    const auto css = [](TCodeOptions o) {
        return [o](const TColorList &l) { return CssPalette(l, o); };
    };
    const auto scss = [](TCodeOptions o) {
        return [o](const TColorList &l) { return ScssPalette(l, o); };
    };
    const auto json = [](TCodeOptions o) {
        return [o](const TColorList &l) { return JsonPalette(l, o); };
    };
    // Tailwind takes no options. Its expected text uses oklch under @theme and prefixes each name
    // with --color-, which gives --color-color-1.
    const Writer tailwind = [](const TColorList &l) { return TailwindPalette(l); };
    struct Case
    {
        const char *What;
        TColorList List;
        Writer Write;
        const char *Expected;
    };
    const Case cases[] = {
        {"CSS, HEX", NamingList(), css(Options(dtHEX)),
         ":root {\n"
         "  --sky-blue: #FF0000; /* Sky Blue */\n"
         "  --sky: #00FF00;\n"
         "  --cafe-creme: #0000FF; /* Caf\xC3\xA9 cr\xC3\xA8me */\n"
         "  --color-500-brand: #123456; /* 500 Brand */\n"
         "  --color-1: #FFFFFF;\n"
         "  --sky-2: #000000; /* SKY! */\n"
         "  --a-b: #808080; /* a * / b */\n"
         "  --sky-blue-2: #FF0000; /* Sky Blue */\n"
         "  --color-2: #EFCDAB;\n"
         "  --color-1-2: #030201; /* color-1 */\n"
         "  --color-3: #0C0B0A; /* \xE6\x97\xA5\xE6\x9C\xAC */\n"
         "}\n"},
        {"SCSS, HEX lower case", NamingList(), scss(Options(dtHEX, ", ", true)),
         "$sky-blue: #ff0000; /* Sky Blue */\n"
         "$sky: #00ff00;\n"
         "$cafe-creme: #0000ff; /* Caf\xC3\xA9 cr\xC3\xA8me */\n"
         "$color-500-brand: #123456; /* 500 Brand */\n"
         "$color-1: #ffffff;\n"
         "$sky-2: #000000; /* SKY! */\n"
         "$a-b: #808080; /* a * / b */\n"
         "$sky-blue-2: #ff0000; /* Sky Blue */\n"
         "$color-2: #efcdab;\n"
         "$color-1-2: #030201; /* color-1 */\n"
         "$color-3: #0c0b0a; /* \xE6\x97\xA5\xE6\x9C\xAC */\n"},
        {"CSS, RGB with commas", EscapingList(), css(Options(dtRGB)),
         ":root {\n"
         "  --say-hi-now: rgb(255, 128, 0); /* say \"hi\"\\ now */\n"
         "  --color-1: rgb(0, 0, 0);\n"
         "}\n"},
        {"SCSS, HWB with commas", EscapingList(), scss(Options(dtHWB)),
         "$say-hi-now: hwb(30 0% 0%); /* say \"hi\"\\ now */\n"
         "$color-1: hwb(0 0% 100%);\n"},
        {"CSS, HSB has no CSS form", EscapingList(), css(Options(dtHSV, "; ")),
         ":root {\n"
         "  --say-hi-now: #FF8000; /* say \"hi\"\\ now */\n"
         "  --color-1: #000000;\n"
         "}\n"},
        {"JSON, RGB", EscapingList(), json(Options(dtRGB)),
         "[\n"
         "  {\"name\": \"say-hi-now\", \"comment\": \"say \\\"hi\\\"\\\\\\tnow\", \"hex\": "
         "\"#FF8000\", \"code\": \"rgb(255, 128, 0)\"},\n"
         "  {\"name\": \"color-1\", \"comment\": \"\", \"hex\": \"#000000\", \"code\": "
         "\"rgb(0, 0, 0)\"}\n"
         "]\n"},
        // A notation without a CSS form gives the hexadecimal form, which any CSS reads.
        {"JSON, HSB lower case", EscapingList(), json(Options(dtHSV, " ", true)),
         "[\n"
         "  {\"name\": \"say-hi-now\", \"comment\": \"say \\\"hi\\\"\\\\\\tnow\", \"hex\": "
         "\"#ff8000\", \"code\": \"#ff8000\"},\n"
         "  {\"name\": \"color-1\", \"comment\": \"\", \"hex\": \"#000000\", \"code\": "
         "\"#000000\"}\n"
         "]\n"},
        // HSL and HWB carry the colour exactly: 7F7F7F is no whole percentage of grey.
        {"CSS, HSL of a grey", MakeList({{0x7F7F7F, "grey"}, {0x0080FF, ""}}), css(Options(dtHSL)),
         ":root {\n"
         "  --grey: hsl(0, 0%, 49.8%);\n"
         "  --color-1: hsl(30, 100%, 50%);\n"
         "}\n"},
        {"SCSS, HWB of a grey", MakeList({{0x7F7F7F, "grey"}}), scss(Options(dtHWB)),
         "$grey: hwb(0 49.8% 50.2%);\n"},
        {"JSON, HSL of a grey", MakeList({{0x7F7F7F, "grey"}}), json(Options(dtHSL, "; ")),
         "[\n"
         "  {\"name\": \"grey\", \"comment\": \"grey\", \"hex\": \"#7F7F7F\", \"code\": "
         "\"hsl(0 0% 49.8%)\"}\n"
         "]\n"},
        {"Tailwind", EscapingList(), tailwind,
         "@theme {\n"
         "  --color-say-hi-now: oklch(73.19% 0.1858 52.98); /* say \"hi\"\\ now */\n"
         "  --color-color-1: oklch(0% 0 0);\n"
         "}\n"},
        {"CSS, OKLab", EscapingList(), css(Options(dtOKLab, ", ")),
         ":root {\n"
         "  --say-hi-now: oklab(73.19% 0.11186 0.14836); /* say \"hi\"\\ now */\n"
         "  --color-1: oklab(0% 0 0);\n"
         "}\n"},
        {"CSS, empty list", TColorList(), css(Options(dtHEX)), ":root {\n}\n"},
        {"JSON, empty list", TColorList(), json(Options(dtHEX)), "[\n]\n"},
        {"SCSS, empty list", TColorList(), scss(Options(dtHEX)), ""},
    };
    // Comparing std::string values makes a mismatch print the whole text.
    for (const Case &c : cases)
        EXPECT_EQ(c.Write(c.List).toStdString(), std::string(c.Expected)) << c.What;
}

TEST(CodeExports, NamesFromComments)
{
    // ExportName alone returns "" for a comment with no usable letters; the color-N numbering
    // happens in the exporters. Accents are dropped, the fi ligature splits into its letters,
    // one-half gives 1-2 and then the color- prefix for its leading digit, and runs of hyphens and
    // hyphens at the ends are removed.
    const struct
    {
        const char *Comment, *Name;
    } cases[] = {
        {"Sky Blue", "sky-blue"},
        {"  --brand_500 ", "brand-500"},
        {"\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB6"
         "d\xC3\xA9",
         "unicode"},
        {"500", "color-500"},
        {"", ""},
        {"\xE6\x97\xA5\xE6\x9C\xAC", ""},
        {"\xEF\xAC\x81ne", "fine"}, // the ligature fi
        {"a--b", "a-b"},
        {"-x-", "x"},
        {"\xC2\xBD tone", "color-1-2-tone"},
        {"x */ y", "x-y"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExportName(QString::fromUtf8(c.Comment)), QString::fromUtf8(c.Name)) << c.Comment;
}

TEST(CodeExports, CssCodeIsValidCssWhateverTheOptions)
{
    const TColor orange = 0x0080FF;
    // Commas appear only with the separator ", " and only in rgb() and hsl(); hwb() uses spaces
    // even then. Notations without a CSS function (RGB01, HSV, CMYK, TColor) fall back to hex, and
    // the lower-case flag shows in the hex digits.
    const struct
    {
        int Type;
        const char *Separator;
        bool Lowercase;
        const char *Code;
    } cases[] = {
        {dtHEX, ", ", false, "#FF8000"},
        {dtHEX, ", ", true, "#ff8000"},
        {dtRGB, ", ", false, "rgb(255, 128, 0)"},
        {dtRGB, "; ", false, "rgb(255 128 0)"},
        {dtRGB, " ", false, "rgb(255 128 0)"},
        {dtRGB, "?", false, "rgb(255 128 0)"},
        {dtHSL, ", ", false, "hsl(30, 100%, 50%)"},
        {dtHWB, ", ", false, "hwb(30 0% 0%)"},
        {dtRGB01, " ", true, "#ff8000"},
        {dtHSV, ", ", false, "#FF8000"},
        {dtCMYK, ", ", false, "#FF8000"},
        {dtTColor, ", ", false, "#FF8000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CssColourCode(orange, Options(c.Type, c.Separator, c.Lowercase)),
                  QString::fromUtf8(c.Code))
            << c.Type << c.Separator;
}

TEST(CodeExports, FileTypesByExtension)
{
    // Extensions match without regard to case. Writing knows CSS, SCSS, JSON, ASE and HTML and
    // gives no format for .png. Reading treats .less and .svg as TextColours, and .htm or no
    // extension as Text.
    EXPECT_EQ(WriteFormatOf("a/Theme.CSS"), TPaletteFormat::Css);
    EXPECT_EQ(WriteFormatOf("x.scss"), TPaletteFormat::Scss);
    EXPECT_EQ(WriteFormatOf("x.json"), TPaletteFormat::Json);
    EXPECT_EQ(WriteFormatOf("x.ase"), TPaletteFormat::Ase);
    EXPECT_EQ(WriteFormatOf("x.html"), TPaletteFormat::Html);
    EXPECT_EQ(WriteFormatOf("x.png"), std::nullopt);
    EXPECT_EQ(ReadFormatOf("x.Ase"), TPaletteFormat::Ase);
    EXPECT_EQ(ReadFormatOf("x.less"), TPaletteFormat::TextColours);
    EXPECT_EQ(ReadFormatOf("x.svg"), TPaletteFormat::TextColours);
    EXPECT_EQ(ReadFormatOf("x.htm"), TPaletteFormat::Text);
    EXPECT_EQ(ReadFormatOf("x"), TPaletteFormat::Text);
}
