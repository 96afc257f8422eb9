/*
 * Tests FindTextColours, which finds colours in free text such as stylesheets, JSON, SVG, HTML and
 * prose and pairs each with the name it was assigned to. It also tests the reading of such a file
 * through OpenColorList and OpenPalette. Functional notations are checked against ParseCssColor
 * instead of hand-worked numbers.
 */
#include "ListFixture.h"

#include "colour/ColourParser.h"
#include "colourlist/PaletteFiles.h"
#include "colourlist/TextColours.h"

namespace {

// The colour of a CSS code, as the code field reads it.
TColor Css(const char *code)
{
    // On a failed parse the EXPECT marks the test as failed and NoColor is returned, so the
    // comparison that follows fails as well.
    const std::optional<TColorResult> colour = ParseCssColor(QString::fromUtf8(code));
    EXPECT_TRUE(colour.has_value()) << code;
    return colour ? colour->Colour : NoColor;
}

TColorPairs Find(const char *text)
{
    return FindTextColours(QString::fromUtf8(text));
}

// Besides real colours, the sample holds colours inside comments, url(#...) fragments, the
// selector #add, a var() reference, an entity in a string and words that merely contain colour
// names, none of which may be found.
const char Stylesheet[] = R"css(/* Brand palette, exported from the design tool */
@import url("theme.css");
:root {
  --brand-500: #3B82F6;
  --brand-600: rgb(37 99 235);
  --accent: hsl(330 81% 60%); /* was #ff00ff */
  --danger: oklch(62.8% 0.2577 29.23);
  --link: RebeccaPurple;
  --red-500: var(--red);
}
// --commented-out: #123456;
$primary: #1E40AF;
@secondary: tomato;
$map: (
  navy: #000080,
  deep: Navy,
);
.redirect, .bored, .tangent { background: url(#fff) no-repeat; }
a:hover { color: darkred; border: 1px solid #3b82f6; }
.note::after { content: "&#123;"; }
#add { margin: 0; }
.shadow {
  box-shadow: 0 0 1px rgba(0, 0, 0, .5),
    0 0 4px gold;
}
)css";

} // namespace

TEST(TextColours, StylesheetGivesItsColoursOnceInOrderWithTheirNames)
{
    // Each colour is reported once at its first place: "deep: Navy" repeats navy and the #3b82f6
    // under a:hover repeats --brand-500, so neither appears. That leaves eleven pairs, the count
    // checked again in the file test below.
    EXPECT_EQ(Find(Stylesheet), (TColorPairs{
                                    {"--brand-500", 0xF6823B},
                                    {"--brand-600", 0xEB6325},
                                    {"--accent", Css("hsl(330 81% 60%)")},
                                    {"--danger", Css("oklch(62.8% 0.2577 29.23)")},
                                    {"--link", 0x993366},
                                    {"$primary", 0xAF401E},
                                    {"@secondary", Css("tomato")},
                                    {"navy", 0x800000},
                                    {"color", Css("darkred")},
                                    {"box-shadow", Black},
                                    {"box-shadow", Css("gold")},
                                }));
}

TEST(TextColours, JsonSvgAndHtml)
{
    const struct
    {
        const char *What, *Text;
        TColorPairs Expected;
    } cases[] = {
        {"JSON",
         R"t({"primary": "#ff0000", "red": "#00FF00", "list": ["navy", "#000"],
                    "note": "red and blue", "url": "https://example.com/#abc"})t",
         {{"primary", Red}, {"red", Green}, {"list", 0x800000}, {"list", Black}}},
        {"SVG",
         R"t(<svg><rect fill="red" style="stroke: #00F; stroke-width: 2"/>
            <!-- <circle fill="#abcdef"/> -->
            <use href="#add"/><path fill="url(#fade)" stroke='hsl(120, 100%, 25%)'/></svg>)t",
         {{"fill", Red}, {"stroke", Blue}, {"stroke", 0x008000}}},
        {"HTML",
         R"t(<p class="red" style="color:Teal">The red car, don't stop &#123;</p>)t",
         {{"color", 0x808000}}},
        {"no colour", "plain words: bored redirect, 12:30, #12345 and #1234567", {}},
        {"colours in prose",
         "Notes\n#FF8000 orange\nbackground = 'lime'\n",
         {{"", 0x0080FF}, {"background", Green}}},
        {"comment never closed", "a: #111; /* b: #222;", {{"a", 0x111111}}},
        {"unfinished function", "a: rgb(1 2 3; b: #010203", {{"b", 0x030201}}},
        {"name taken from a later assignment", "#123456; x: #123456", {{"x", 0x563412}}},
        // Read as browsers read them: halves round up, mixes are mixed, a var() alpha is dropped.
        {"stylesheet of a web framework",
         ".link { color: RGBA(249, 250, 251, var(--bs-link-opacity, 1)); }\n"
         "--mix: color-mix(in srgb, red 30%, blue);\n"
         "--grey: hsl(0 0% 30%);\n",
         {{"color", 0xFBFAF9}, {"--mix", 0xB3004D}, {"--grey", 0x4D4D4D}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Find(c.Text), c.Expected) << c.What;
}

class TextColoursFile : public ScratchDir
{
};

TEST_F(TextColoursFile, OpenReadsAStylesheetAndKeepsTheListWhenThereIsNoColour)
{
    // The upper-case .CSS extension is still read as text colours, and the result replaces the
    // list: Black now has the comment "box-shadow" instead of "before".
    const QString css = Write("theme.CSS", QByteArray(Stylesheet));
    TColorList list = MakeList({{Black, "before"}});
    EXPECT_EQ(OpenColorList(css, list), QString());
    EXPECT_EQ(list.Count(), 11);
    EXPECT_EQ(list.Comments().GetComment(0xF6823B), "--brand-500");
    EXPECT_EQ(list.Comments().GetComment(Black), "box-shadow");

    const QString empty = Write("empty.json", "{\"a\": 1}");
    TColorList kept = MakeList({{White, "kept"}});
    // When no colour is found, the message names the file and the list keeps its entries and
    // comments.
    EXPECT_EQ(OpenColorList(empty, kept), "No colour was found in " + empty + ".");
    EXPECT_EQ(Contents(kept), (decltype(Contents(kept)){{White, "kept"}}));
    const TOpenResult result = OpenPalette(empty, kept, TPaletteFormat::TextColours);
    EXPECT_EQ(result.Kind, TOpenResult::NoColour);

    // A .txt file is a colour list by its extension, and colours in a text when asked for.
    const QString txt = Write("notes.txt", "FF0000 red\n--x: #00ff00\n");
    // As a colour list, only "FF0000 red" matches and "--x: #00ff00" is skipped; read as text
    // colours, only #00ff00 with the name --x is found.
    EXPECT_EQ(OpenColorList(txt, list), QString());
    EXPECT_EQ(Contents(list), (decltype(Contents(list)){{Red, "red"}}));
    EXPECT_EQ(OpenPalette(txt, list, TPaletteFormat::TextColours).Kind, TOpenResult::Opened);
    EXPECT_EQ(Contents(list), (decltype(Contents(list)){{Green, "--x"}}));
}
