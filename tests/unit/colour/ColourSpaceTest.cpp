/*
 * Tests the colour space conversions, the CSS named colour table and the mapping of out-of-gamut
 * colours into sRGB. Most tests are tables whose rows hold a computed value, the expected value
 * and a tolerance. The Near helpers check each row component by component and report all three
 * components on failure. The conversion checks go through ConvertColor and the helpers it exposes;
 * the gamut checks go through MapIntoSRGB and SpaceToColor, which together turn any space's value
 * into an 8-bit colour plus a flag saying whether it had to be mapped.
 */
#include "colour/ColourSpace.h"
#include "colour/GamutMap.h"
#include "colour/NamedColours.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <limits>

namespace {

::testing::AssertionResult Near(const TVec3 &got, const TVec3 &expected, const TVec3 &tolerance)
{
    // Stops at the first component outside its tolerance. The condition is written negated so that
    // a NaN in got also fails, because any comparison with NaN is false.
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(got[i] - expected[i]) <= tolerance[i]))
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << ", " << got[1] << ", " << got[2] << "), expected ("
                   << expected[0] << ", " << expected[1] << ", " << expected[2] << ") within ("
                   << tolerance[0] << ", " << tolerance[1] << ", " << tolerance[2] << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(const TVec3 &got, const TVec3 &expected, double tolerance)
{
    // Spreads one tolerance over all three components.
    return Near(got, expected, TVec3{tolerance, tolerance, tolerance});
}

// One tolerance for all three components, or one each.
struct TTolerance
{
    // Both constructors are implicit, so a table row can give its tolerance as a plain double such
    // as 5e-9 or as a TVec3{0, 1e-4, 0.05}.
    TTolerance(double all) : Each{all, all, all} {}
    TTolerance(const TVec3 &each) : Each(each) {}
    TVec3 Each;
};

// Channel triples in 0..1, used as input in whichever space a case names, not only sRGB.
constexpr TVec3 Red = {1, 0, 0};
constexpr TVec3 White = {1, 1, 1};

// Worked values of the conversions. The tolerance is half a unit of the last quoted digit, or
// what the rounding of the quoted input allows.
TEST(ColourSpace, ReferenceValues)
{
    // Every Got is computed when the array is initialised, so all conversions run before any
    // check; What labels a failing row.
    struct
    {
        const char *What;
        TVec3 Got;
        TVec3 Expected;
        TTolerance Tolerance;
    } const cases[] = {
        // sRGB transfer function at both sides of its linear part.
        {"sRGB 0.04045 and 0.5 to linear",
         {SRGBToLinear(0.04045), SRGBToLinear(0.5), 0},
         {0.04045 / 12.92, 0.21404114, 0},
         5e-9},
        {"linear 0.0031308 and 0.5 to sRGB",
         {LinearToSRGB(0.0031308), LinearToSRGB(0.5), 0},
         {0.0031308 * 12.92, 0.73535698, 0},
         5e-9},
        {"negative values mirror",
         {SRGBToLinear(-0.5), LinearToSRGB(-0.5), 0},
         {-0.21404114, -0.73535698, 0},
         5e-9},
        // XYZ and the two white points.
        {"sRGB red to XYZ D65",
         ConvertColor(csSRGB, csXYZD65, Red),
         {0.41239080, 0.21263901, 0.01933082},
         5e-9},
        {"sRGB white to XYZ D65 is the D65 white",
         ConvertColor(csSRGB, csXYZD65, White),
         {0.3127 / 0.3290, 1, (1 - 0.3127 - 0.3290) / 0.3290},
         1e-12},
        {"D65 white adapted to D50",
         D65ToD50({0.3127 / 0.3290, 1, (1 - 0.3127 - 0.3290) / 0.3290}),
         {0.3457 / 0.3585, 1, (1 - 0.3457 - 0.3585) / 0.3585},
         1e-12},
        // The common reference tables' matrix, whose white points differ in the fifth decimal.
        {"sRGB red to XYZ D50",
         ConvertColor(csSRGB, csXYZD50, Red),
         {0.4360747, 0.2225045, 0.0139322},
         2e-5},
        // CIE Lab and LCh (D50).
        {"sRGB white to Lab", ConvertColor(csSRGB, csLab, White), {100, 0, 0}, 1e-9},
        {"sRGB black to Lab", ConvertColor(csSRGB, csLab, {0, 0, 0}), {0, 0, 0}, 1e-12},
        {"sRGB red to Lab", ConvertColor(csSRGB, csLab, Red), {54.2905, 80.8049, 69.8910}, 5e-5},
        {"sRGB red to LCh", ConvertColor(csSRGB, csLCh, Red), {54.2905, 106.8372, 40.8577}, 5e-5},
        {"lab(50% 0 0) to sRGB",
         ConvertColor(csLab, csSRGB, {50, 0, 0}),
         {0.466327, 0.466327, 0.466327},
         5e-6},
        {"lab(29.2345% 39.3825 20.0664) to LCh",
         LabToLCh({29.2345, 39.3825, 20.0664}),
         {29.2345, 44.2, 27},
         0.05},
        {"lab(52.2345% 40.1645 59.9971) to LCh",
         LabToLCh({52.2345, 40.1645, 59.9971}),
         {52.2345, 72.2, 56.2},
         0.05},
        {"lab(60.2345% -5.3654 58.956) to LCh",
         LabToLCh({60.2345, -5.3654, 58.956}),
         {60.2345, 59.2, 95.2},
         0.05},
        {"lab(62.2345% -34.9638 47.7721) to LCh",
         LabToLCh({62.2345, -34.9638, 47.7721}),
         {62.2345, 59.2, 126.2},
         0.05},
        {"lab(67.5345% -8.6911 -41.6019) to LCh",
         LabToLCh({67.5345, -8.6911, -41.6019}),
         {67.5345, 42.5, 258.2},
         0.05},
        {"lch(67.5345% 42.5 258.2) to Lab",
         LChToLab({67.5345, 42.5, 258.2}),
         {67.5345, -8.6911, -41.6019},
         0.005},
        // OKLab and OKLCH.
        {"sRGB white to OKLab", ConvertColor(csSRGB, csOKLab, White), {1, 0, 0}, 1e-7},
        {"sRGB red to OKLab",
         ConvertColor(csSRGB, csOKLab, Red),
         {0.627955, 0.224863, 0.125846},
         5e-7},
        {"sRGB red to OKLCH",
         ConvertColor(csSRGB, csOKLCH, Red),
         {0.627955, 0.257683, 29.2339},
         5e-5},
        {"sRGB lime to OKLCH",
         ConvertColor(csSRGB, csOKLCH, {0, 1, 0}),
         {0.866440, 0.294827, 142.4953},
         5e-5},
        {"sRGB blue to OKLCH",
         ConvertColor(csSRGB, csOKLCH, {0, 0, 1}),
         {0.452014, 0.313214, 264.0520},
         5e-5},
        // a and b are quoted to four decimals: the chroma to 1e-4, the hue to 0.05 degrees.
        {"oklab(40.101% 0.1147 0.0453) to OKLCH",
         LabToLCh({0.40101, 0.1147, 0.0453}),
         {0.40101, 0.12332, 21.555},
         TVec3{0, 1e-4, 0.05}},
        {"oklab(59.686% 0.1009 0.1192) to OKLCH",
         LabToLCh({0.59686, 0.1009, 0.1192}),
         {0.59686, 0.15619, 49.7694},
         TVec3{0, 1e-4, 0.05}},
        {"oklab(65.125% -0.0320 0.1274) to OKLCH",
         LabToLCh({0.65125, -0.0320, 0.1274}),
         {0.65125, 0.13138, 104.097},
         TVec3{0, 1e-4, 0.05}},
        {"oklab(66.016% -0.1084 0.1114) to OKLCH",
         LabToLCh({0.66016, -0.1084, 0.1114}),
         {0.66016, 0.15546, 134.231},
         TVec3{0, 1e-4, 0.05}},
        {"oklab(72.322% -0.0465 -0.1150) to OKLCH",
         LabToLCh({0.72322, -0.0465, -0.1150}),
         {0.72322, 0.12403, 247.996},
         TVec3{0, 1e-4, 0.05}},
        {"linear sRGB to OKLab agrees with the direct published matrix",
         LinearSRGBToOKLab({0.2, 0.5, 0.8}),
         [] {
             // The direct linear-sRGB-to-LMS matrix, to ten decimals.
             const double l = 0.4122214708 * 0.2 + 0.5363325363 * 0.5 + 0.0514459929 * 0.8;
             const double m = 0.2119034982 * 0.2 + 0.6806995451 * 0.5 + 0.1073969566 * 0.8;
             const double s = 0.0883024619 * 0.2 + 0.2817188376 * 0.5 + 0.6299787005 * 0.8;
             // The cube roots of the LMS values feed the second matrix. For the input here, l is
             // about 0.4122·0.2 + 0.5363·0.5 + 0.0514·0.8 ≈ 0.392. The result must match
             // LinearSRGBToOKLab to 1e-7.
             const double L = std::cbrt(l), M = std::cbrt(m), S = std::cbrt(s);
             return TVec3{0.2104542553 * L + 0.7936177850 * M - 0.0040720468 * S,
                          1.9779984951 * L - 2.4285922050 * M + 0.4505937099 * S,
                          0.0259040371 * L + 0.7827717662 * M - 0.8086757660 * S};
         }(),
         1e-7},
        // The other RGB spaces.
        {"display-p3 red to sRGB",
         ConvertColor(csDisplayP3, csSRGB, Red),
         {1.0931, -0.2267, -0.1501},
         5e-5},
        {"sRGB red to display-p3",
         ConvertColor(csSRGB, csDisplayP3, Red),
         {0.917488, 0.200287, 0.138561},
         5e-6},
        {"sRGB red to prophoto-rgb",
         ConvertColor(csSRGB, csProPhotoRGB, Red),
         {0.702247, 0.275725, 0.103546},
         5e-6},
        // a98-rgb shares sRGB's red primary: sRGB red lies on its red axis.
        {"sRGB red to a98-rgb", ConvertColor(csSRGB, csA98RGB, Red), {0.858592, 0, 0}, 5e-6},
        // The linear BT.709 to BT.2020 matrix (ITU-R BT.2087), four decimals.
        {"linear sRGB red to linear rec2020",
         XYZToLinearRec2020(LinearSRGBToXYZ(Red)),
         {0.6274, 0.0691, 0.0164},
         5e-5},
        {"linear sRGB blue to linear rec2020",
         XYZToLinearRec2020(LinearSRGBToXYZ({0, 0, 1})),
         {0.0433, 0.0114, 0.8956},
         5e-5},
        {"rec2020 transfer at 0.5 and 0.018",
         {Rec2020ToLinear(0.5), LinearToRec2020(0.018), 0},
         {0.259719, 0.081, 0},
         5e-6},
        {"prophoto transfer at 0.5 and 1/1024",
         {ProPhotoToLinear(0.5), LinearToProPhoto(1 / 1024.0), 0},
         {std::pow(0.5, 1.8), 16 / 1024.0, 0},
         1e-15},
        {"xyz-d50 white to sRGB",
         ConvertColor(csXYZD50, csSRGB, {0.3457 / 0.3585, 1, (1 - 0.3457 - 0.3585) / 0.3585}),
         White, 1e-12},
    };
    // Each row's tolerance reaches Near as its per-component triple.
    for (const auto &c : cases)
        EXPECT_TRUE(Near(c.Got, c.Expected, c.Tolerance.Each)) << c.What;
}

// Each space must bring sRGB values back to themselves within 1e-9. The samples include black,
// white and a near-black colour whose channels all lie below 0.04045, inside the sRGB transfer
// function's linear part.
TEST(ColourSpace, EverySpaceConvertsBackToTheSameColour)
{
    const TVec3 colours[] = {{0, 0, 0}, {1, 1, 1}, {0.2, 0.5, 0.8}, {1, 0, 0}, {0.01, 0.02, 0.003}};
    // The cast assumes the spaces are numbered 0 to ColorSpaceCount - 1.
    for (int s = 0; s < ColorSpaceCount; ++s) {
        const auto space = TColorSpace(s);
        for (const TVec3 &c : colours)
            EXPECT_TRUE(Near(ConvertColor(space, csSRGB, ConvertColor(csSRGB, space, c)), c, 1e-9))
                << "space " << s;
    }
}

TEST(ColourSpace, ColourValuesEnterEverySpaceAsTheirChannels)
{
    const TColor colour = PackColor(255, 128, 0);
    // The packed channels divided by 255 must come out exactly, with a tolerance of 0; 128 gives
    // 128/255 ≈ 0.50196.
    EXPECT_TRUE(Near(ColorToSRGB(colour), {1, 128 / 255.0, 0}, 0));
    // Converting a packed colour straight into a space must agree with converting its unpacked
    // sRGB channels.
    for (int s = 0; s < ColorSpaceCount; ++s)
        EXPECT_TRUE(Near(ColorToSpace(colour, TColorSpace(s)),
                         ConvertColor(csSRGB, TColorSpace(s), {1, 128 / 255.0, 0}), 1e-12))
            << "space " << s;
}

TEST(ColourSpace, HueOfGreysIsZero)
{
    // A grey, with a and b both 0, has no defined angle; the result must be exactly 0, not
    // whatever the arctangent yields.
    EXPECT_TRUE(Near(LabToLCh({50, 0, 0}), {50, 0, 0}, 0));
    // A NaN hue counts as 0, so chroma 10 lands wholly on a, giving a = 10 and b = 0.
    EXPECT_TRUE(Near(LChToLab({50, 10, std::numeric_limits<double>::quiet_NaN()}), {50, 10, 0}, 0));
    // A hue of 360 wraps to 0; the 1e-12 allows for the rounding of the cosine and sine at a full
    // turn.
    EXPECT_TRUE(Near(LChToLab({50, 10, 360}), {50, 10, 0}, 1e-12));
}

TEST(NamedColours, TableAndLookup)
{
    const auto names = NamedColors();
    // The table is expected to hold exactly 148 names.
    ASSERT_EQ(names.size(), 148u);
    // Strictly increasing order means the table is sorted and holds no duplicate names, so gray
    // and grey must be separate entries.
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(qstrcmp(names[i - 1].Name, names[i].Name), 0) << names[i].Name;
    for (const TCssNamedColor &n : names) {
        // LongestColorName must bound every entry's length.
        EXPECT_LE(int(qstrlen(n.Name)), LongestColorName);
        EXPECT_EQ(NamedColor(QString::fromLatin1(n.Name)), n.Colour) << n.Name;
        // Lookup ignores case: the upper-case spelling must find the same colour.
        EXPECT_EQ(NamedColor(QString::fromLatin1(n.Name).toUpper()), n.Colour) << n.Name;
    }
    // Rows cover mixed case, aliases with equal values, keywords that are not named colours, and
    // near misses: a trailing space, a prefix, an extension and a non-ASCII letter.
    struct
    {
        const char *Name;
        std::optional<TColor> Colour;
    } const cases[] = {
        {"RebeccaPurple", PackColor(0x66, 0x33, 0x99)},
        {"aliceblue", PackColor(0xF0, 0xF8, 0xFF)},
        {"yellowgreen", PackColor(0x9A, 0xCD, 0x32)},
        {"lightgoldenrodyellow", PackColor(0xFA, 0xFA, 0xD2)},
        {"Gray", PackColor(128, 128, 128)},
        {"grey", PackColor(128, 128, 128)},
        {"green", PackColor(0, 128, 0)},
        {"lime", PackColor(0, 255, 0)},
        {"fuchsia", PackColor(255, 0, 255)},
        {"magenta", PackColor(255, 0, 255)},
        {"transparent", std::nullopt},
        {"currentcolor", std::nullopt},
        {"", std::nullopt},
        {"red ", std::nullopt},
        {"re", std::nullopt},
        {"redd", std::nullopt},
        {"zzz", std::nullopt},
        {"a", std::nullopt},
        {"r\u00E9d", std::nullopt},
    };
    // fromUtf8 makes the é reach NamedColor as one non-Latin-1-ASCII character, which must not
    // match red.
    for (const auto &c : cases)
        EXPECT_EQ(NamedColor(QString::fromUtf8(c.Name)), c.Colour) << c.Name;
}

TEST(GamutMap, InsideSRGBNothingChanges)
{
    // The third sample sits just inside the edges of the gamut, yet must still come back unmapped.
    for (const TVec3 &srgb : {TVec3{0.2, 0.5, 0.8}, TVec3{1, 1, 1}, TVec3{0.999, 0.001, 0.5}}) {
        const TGamutResult r = MapIntoSRGB(ConvertColor(csSRGB, csOKLCH, srgb));
        EXPECT_FALSE(r.Mapped);
        EXPECT_TRUE(Near(r.SRGB, srgb, 1e-9));
    }
}

TEST(GamutMap, LightnessAtTheEndsGivesWhiteOrBlack)
{
    // Lightness at or above 1 gives white, and at or below 0 gives black, whatever the chroma and
    // hue.
    EXPECT_TRUE(Near(MapIntoSRGB({1, 0.2, 30}).SRGB, {1, 1, 1}, 0));
    EXPECT_TRUE(Near(MapIntoSRGB({1.5, 0, 0}).SRGB, {1, 1, 1}, 0));
    EXPECT_TRUE(Near(MapIntoSRGB({0, 0.3, 200}).SRGB, {0, 0, 0}, 0));
    EXPECT_TRUE(Near(MapIntoSRGB({-0.1, 0, 0}).SRGB, {0, 0, 0}, 0));
    // White reached from a colour with chroma 0.2 is reported as mapped.
    EXPECT_TRUE(MapIntoSRGB({1, 0.2, 30}).Mapped);
}

// A wide colour keeps its OKLCH lightness and hue (within the just noticeable difference that
// the final clip allows) and lands inside sRGB, unlike clipping each channel.
TEST(GamutMap, WideColoursKeepLightnessAndHue)
{
    struct
    {
        const char *What;
        TColorSpace Space;
        TVec3 Value;
        TColor Expected;
    } const cases[] = {
        {"display-p3 red", csDisplayP3, {1, 0, 0}, PackColor(255, 11, 12)},
        {"display-p3 green", csDisplayP3, {0, 1, 0}, PackColor(0, 251, 41)},
        {"oklch(70% 0.4 150)", csOKLCH, {0.7, 0.4, 150}, PackColor(0, 194, 72)},
        {"oklch(50% 0.4 300)", csOKLCH, {0.5, 0.4, 300}, PackColor(131, 0, 234)},
        {"rec2020 cyan", csRec2020, {0, 1, 1}, PackColor(0, 245, 235)},
        {"lab(60% 120 -20)", csLab, {60, 120, -20}, PackColor(255, 59, 176)},
    };
    for (const auto &c : cases) {
        // The gamut map works in OKLCH, so each wide colour is converted there first.
        const TVec3 origin = ConvertColor(c.Space, csOKLCH, c.Value);
        const TGamutResult r = MapIntoSRGB(origin);
        EXPECT_TRUE(r.Mapped) << c.What;
        EXPECT_TRUE(InSRGBGamut(r.SRGB)) << c.What;
        const TVec3 mapped = ConvertColor(csSRGB, csOKLCH, r.SRGB);
        // Lightness may drift by at most 0.02.
        EXPECT_NEAR(mapped[0], origin[0], 0.02) << c.What;
        // remainder gives the signed hue difference in -180..180, so hues of 359 and 1 count as 2
        // degrees apart, not 358.
        const double hueShift = std::remainder(mapped[2] - origin[2], 360.0);
        EXPECT_LT(std::abs(hueShift), 5) << c.What;
        // Mapping into sRGB must reduce the chroma.
        EXPECT_LT(mapped[1], origin[1]) << c.What;
        const std::optional<TColorResult> colour = SpaceToColor(c.Space, c.Value);
        ASSERT_TRUE(colour) << c.What;
        // SpaceToColor must give the same packed colour, flagged as mapped.
        EXPECT_EQ(*colour, (TColorResult{c.Expected, true})) << c.What;
    }
}

TEST(GamutMap, SpaceToColorRoundsAndMapsOnlyWhatDoesNotRound)
{
    struct
    {
        const char *What;
        TColorSpace Space;
        TVec3 Value;
        std::optional<TColorResult> Expected;
    } const cases[] = {
        {"orange", csSRGB, {1, 128 / 255.0, 0}, TColorResult{PackColor(255, 128, 0), false}},
        {"a hair above 1 rounds to 255",
         csSRGB,
         {1.0015, 0, -0.0015},
         TColorResult{PackColor(255, 0, 0), false}},
        {"half a step rounds up, as browsers round",
         csSRGB,
         {127.5 / 255, 0.5 / 255, 1.5 / 255},
         TColorResult{PackColor(128, 1, 2), false}},
        {"beyond half a step is mapped",
         csSRGB,
         {1.01, 0, 0},
         TColorResult{PackColor(255, 0, 0), true}},
        {"oklch of orange", csOKLCH, ColorToSpace(PackColor(255, 128, 0), csOKLCH),
         TColorResult{PackColor(255, 128, 0), false}},
        {"white with chroma", csOKLCH, {1, 0.1, 90}, TColorResult{PackColor(255, 255, 255), true}},
        {"not a number", csLab, {std::numeric_limits<double>::quiet_NaN(), 0, 0}, std::nullopt},
        {"infinite", csSRGB, {std::numeric_limits<double>::infinity(), 0, 0}, std::nullopt},
        {"overflowing", csOKLab, {0.5, 1e200, 0}, std::nullopt},
    };
    // Non-finite input, or input whose conversion overflows, yields no colour at all.
    for (const auto &c : cases)
        EXPECT_EQ(SpaceToColor(c.Space, c.Value), c.Expected) << c.What;
    // A huge but finite chroma still maps (the search starts high and halves).
    const std::optional<TColorResult> huge = SpaceToColor(csOKLCH, {0.6, 1e30, 30});
    // A chroma of 1e30 is finite, so a mapped colour is still expected.
    ASSERT_TRUE(huge);
    EXPECT_TRUE(huge->Mapped);
}

TEST(GamutMap, DeltaEOK)
{
    EXPECT_DOUBLE_EQ(DeltaEOK({0.5, 0.1, 0.1}, {0.5, 0.1, 0.1}), 0);
    // The difference is the Euclidean distance in OKLab: sqrt(0.03² + 0.04²) = 0.05.
    EXPECT_DOUBLE_EQ(DeltaEOK({0.5, 0, 0}, {0.5, 0.03, 0.04}), 0.05);
}

} // namespace
