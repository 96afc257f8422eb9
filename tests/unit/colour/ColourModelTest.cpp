/*
 * Checks the colour model: Round and Trunc, packing, and conversion from RGB to HSV, to HSL (as
 * fractions and as 255- and 240-scaled bytes), to HWB, CMY and CMYK. It also covers the way back
 * from HSV and HSL, the hue helpers and ContrastColor. Worked colours pin exact values. The last
 * test sweeps every 24-bit colour to check ranges and round-trip error.
 */
#include "colour/ColourModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One worked colour: its RGB, the expected integer HSV, and the HSL bytes on the 255 and 240
// scales.
struct TModelCase
{
    TColorRGB Rgb;
    THSV Hsv;
    THSLBytes Hsl255, Hsl240;
};

TEST(ColourModel, RoundIsTiesToEvenAndTruncTowardZero)
{
    // Round ties to even, so 127.5 gives 128 and 126.5 gives 126. Expected texts elsewhere, such
    // as a lightness of 50% printed as 128, depend on this.
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(3.5), 4);
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_EQ(Round(127.5), 128);
    EXPECT_EQ(Round(126.5), 126);
    EXPECT_EQ(Round(2.4999999), 2);
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
}

TEST(ColourModel, PackAndUnpack)
{
    EXPECT_EQ(UnpackColor(0x000080FF), (TColorRGB{255, 128, 0}));
    EXPECT_EQ(PackColor(TColorRGB{255, 128, 0}), 0x000080FFu);
    EXPECT_EQ(PackColor(255, 128, 0), 0x000080FFu);
    // Each channel keeps only its low 8 bits: 257 becomes 1 and -1 becomes 0xFF.
    EXPECT_EQ(PackColor(256 + 1, -1, 0), 0x0000FF01u); // low 8 bits of each
    EXPECT_EQ(UnpackColor(NoColor), (TColorRGB{255, 255, 255}));
    EXPECT_EQ(MakeColorRGB(1, 2, 3), (TColorRGB{1, 2, 3}));
}

TEST(ColourModel, IntegerModelsOfWorkedColours)
{
    // (255, 0, 1) has a hue of 359.76, which rounds to the top of each scale: 360 in HSV, 255 in
    // HSL (255) and 240 in HSL (240). Both 0 and 360 can therefore appear.
    const TModelCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{255, 255, 255}, {0, 0, 100}, {0, 0, 255}, {0, 0, 240}},
        {{128, 128, 128}, {0, 0, 50}, {0, 0, 128}, {0, 0, 120}},
        {{255, 128, 0}, {30, 100, 100}, {21, 255, 128}, {20, 240, 120}},
        {{255, 0, 1}, {360, 100, 100}, {255, 255, 128}, {240, 240, 120}},
        {{0, 0, 255}, {240, 100, 100}, {170, 255, 128}, {160, 240, 120}},
        {{253, 0, 0}, {0, 100, 99}, {0, 255, 126}, {0, 240, 119}},
    };
    for (const TModelCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.Rgb.R) << "," << int(c.Rgb.G) << "," << int(c.Rgb.B));
        const THSV hsv = RGBToHSV(c.Rgb);
        EXPECT_EQ(hsv.H, c.Hsv.H);
        EXPECT_EQ(hsv.S, c.Hsv.S);
        EXPECT_EQ(hsv.V, c.Hsv.V);
        EXPECT_EQ(RGBToHSL255(c.Rgb), c.Hsl255);
        EXPECT_EQ(RGBToHSL240(c.Rgb), c.Hsl240);
    }
}

TEST(ColourModel, FractionModelsOfWorkedColours)
{
    // The HSL hue is not rounded: for (255, 128, 0) it is 60 * 128/255 = 30.1176 degrees. HWB
    // instead uses the rounded HSV hue 30, taken as a fraction of a turn.
    THSL hsl = RGBToHSL({255, 128, 0});
    EXPECT_NEAR(hsl.H, 30.1176, 1e-4);
    EXPECT_DOUBLE_EQ(hsl.S, 1);
    EXPECT_DOUBLE_EQ(hsl.L, 0.5);
    EXPECT_NEAR(RGBToHSL({255, 0, 1}).H, 359.7647, 1e-4);
    hsl = RGBToHSL({0, 0, 0});
    EXPECT_EQ(hsl.H, 0);
    EXPECT_EQ(hsl.S, 0);
    EXPECT_EQ(hsl.L, 0);
    EXPECT_EQ(RGBToHSL({255, 255, 255}).L, 1);

    THWB hwb = RGBToHWB({255, 128, 0});
    EXPECT_DOUBLE_EQ(hwb.H, 30.0 / 360);
    EXPECT_EQ(hwb.W, 0);
    EXPECT_EQ(hwb.B, 0);
    hwb = RGBToHWB({0, 0, 0});
    EXPECT_EQ(hwb.W, 0);
    EXPECT_EQ(hwb.B, 1);
    hwb = RGBToHWB({255, 255, 255});
    EXPECT_EQ(hwb.W, 1);
    EXPECT_EQ(hwb.B, 0);

    const TCMY cmy = RGBToCMY({255, 128, 0});
    EXPECT_EQ(cmy.C, 0);
    EXPECT_NEAR(cmy.M, 0.498, 1e-3);
    EXPECT_EQ(cmy.Y, 1);
    const TCMY black = RGBToCMY({0, 0, 0});
    EXPECT_EQ(black.C, 1);
    EXPECT_EQ(black.M, 1);
    EXPECT_EQ(black.Y, 1);
}

TEST(ColourModel, WhitenessComesFromRoundedSaturationAndValue)
{
    // (200, 150, 100): S = 50, V = 78 (78.43) -> W = 0.39, not min / 255 = 0.392.
    const THWB hwb = RGBToHWB({200, 150, 100});
    EXPECT_DOUBLE_EQ(hwb.W, (78 / 100.0) * (1 - 50 / 100.0));
}

TEST(ColourModel, CmykThresholdMakesVeryDarkColoursPureBlack)
{
    // The black threshold lies between a largest channel of 2 and of 3. (2, 0, 0) gives C = M = Y
    // = 0, while (3, 0, 0) gives M = Y = 1. K is 1 - max / 255 in both cases.
    struct
    {
        TColorRGB Rgb;
        double C, M, Y, K;
    } const cases[] = {
        {{0, 0, 0}, 0, 0, 0, 1},
        {{255, 255, 255}, 0, 0, 0, 0},
        {{2, 0, 0}, 0, 0, 0, 1 - 2 / 255.0},
        {{3, 0, 0}, 0, 1, 1, 1 - 3 / 255.0},
        {{128, 128, 128}, 0, 0, 0, 1 - 128 / 255.0},
        {{255, 128, 0}, 0, 1 - 128 / 255.0, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.Rgb.R) << "," << int(c.Rgb.G) << "," << int(c.Rgb.B));
        const TCMYK cmyk = RGBToCMYK(c.Rgb);
        EXPECT_NEAR(cmyk.C, c.C, 1e-12);
        EXPECT_NEAR(cmyk.M, c.M, 1e-12);
        EXPECT_NEAR(cmyk.Y, c.Y, 1e-12);
        EXPECT_NEAR(cmyk.K, c.K, 1e-12);
    }
}

TEST(ColourModel, HsvToRgb)
{
    // Hue 30 lies in the first sextant with f = 0.5, so green is 255 * 0.5 = 127.5, which ties to
    // even and gives 128.
    EXPECT_EQ(HSVToRGB({30, 100, 100}), (TColorRGB{255, 128, 0}));
    EXPECT_EQ(HSVToRGB({360, 100, 100}), HSVToRGB({0, 100, 100}));
    EXPECT_EQ(HSVToRGB({360, 50, 70}), HSVToRGB({0, 50, 70}));
    EXPECT_EQ(HSVToRGB({123, 0, 50}), (TColorRGB{128, 128, 128})); // 127.5 rounds to even
    EXPECT_EQ(HSVToRGB({77, 0, 78}), (TColorRGB{199, 199, 199}));
    EXPECT_EQ(HSVToRGB({210, 50, 78}), (TColorRGB{99, 149, 199}));
    // Out-of-range input, as the mixer passes while it switches modes: the channels wrap.
    EXPECT_EQ(HSVToRGB({200, 100, 200}), (TColorRGB{0, 340 & 0xFF, 510 & 0xFF}));
    // A negative sextant takes the first sextant's formula: -30 gives f = 0.5 like 30.
    EXPECT_EQ(HSVToRGB({-30, 100, 100}), (TColorRGB{255, 128, 0}));
}

TEST(ColourModel, HslToRgb)
{
    EXPECT_EQ(HSLToRGB(30, 100, 50), (TColorRGB{255, 128, 0})); // 127.5 rounds to even
    EXPECT_EQ(HSLToRGB(210, 48, 59), (TColorRGB{100, 150, 201}));
    EXPECT_EQ(HSLToRGB(0, 0, 50), (TColorRGB{128, 128, 128}));
    EXPECT_EQ(HSLToRGB(360, 100, 50), HSLToRGB(0, 100, 50));
    EXPECT_EQ(HSLToRGB(240, 100, 50), (TColorRGB{0, 0, 255}));
}

TEST(ColourModel, HueToChannelPieces)
{
    // Rows outside 0..1 show the wrap: -0.7 is treated as 0.3 and 1.95 as 0.95. The other rows
    // show each piece: HueToChannel(p, q, t) rises from p before 1/6, holds q up to 1/2, falls
    // back toward p before 2/3, and is p after that.
    EXPECT_DOUBLE_EQ(HueToChannel(0.2, 0.8, 0.1), (0.6 * 6) * 0.1 + 0.2);
    EXPECT_DOUBLE_EQ(HueToChannel(0.2, 0.8, 0.3), 0.8);
    EXPECT_DOUBLE_EQ(HueToChannel(0.2, 0.8, 0.6), ((2.0 / 3 - 0.6) * 0.6) * 6 + 0.2);
    EXPECT_DOUBLE_EQ(HueToChannel(0.2, 0.8, 0.9), 0.2);
    EXPECT_DOUBLE_EQ(HueToChannel(0.2, 0.8, -0.7), 0.8); // -0.7 + 1 = 0.3
    EXPECT_DOUBLE_EQ(HueToChannel(0.2, 0.8, 1.95), 0.2); // 1.95 - 1 = 0.95
}

TEST(ColourModel, RybHueMappingsArePiecewiseInverses)
{
    // The RGB hue is doubled from 0 to 60 (RYB 0..120), runs at slope 1 from 60 to 120 (RYB
    // 120..180), runs at half slope from 120 to 240 (RYB 180..240), and is unchanged from 240 to
    // 360. The mapping is checked in both directions at each joint.
    const double pairs[][2] = {{0, 0},     {30, 60},   {60, 120},  {90, 150}, {120, 180},
                               {180, 210}, {240, 240}, {300, 300}, {360, 360}};
    for (const auto &p : pairs) {
        EXPECT_DOUBLE_EQ(RGBHueToRYBHue(p[0]), p[1]) << p[0];
        EXPECT_DOUBLE_EQ(RYBHueToRGBHue(p[1]), p[0]) << p[1];
    }
}

TEST(ColourModel, ContrastColor)
{
    // The result is 0 or 0xFFFFFF. The first two rows differ by one step of green and land on
    // opposite sides of the threshold.
    EXPECT_EQ(ContrastColor({100, 100, 200}), 0xFFFFFFu);
    EXPECT_EQ(ContrastColor({100, 101, 200}), 0u);
    EXPECT_EQ(ContrastColor({201, 0, 0}), 0u);
    EXPECT_EQ(ContrastColor({0, 0, 201}), 0u);
    EXPECT_EQ(ContrastColor({0, 0, 0}), 0xFFFFFFu);
}

// Every 24-bit colour: the HSV and HSL integer models stay within their ranges, and the round
// trip through the rounded HSV / HSL values lands within a few steps of the colour.
TEST(ColourModel, AllColoursStayInRangeAndRoundTripClosely)
{
    int worstHsv = 0, worstHsl = 0;
    // All 2^24 colours are checked. ASSERT stops at the first one out of range and reports c. The
    // HSL way back uses whole-number hue, saturation percent and lightness percent, as a user
    // would type them.
    for (quint32 c = 0; c < (1u << 24); ++c) {
        const TColorRGB rgb = UnpackColor(c);
        const THSV hsv = RGBToHSV(rgb);
        ASSERT_TRUE(hsv.H >= 0 && hsv.H <= 360 && hsv.S >= 0 && hsv.S <= 100 && hsv.V >= 0 &&
                    hsv.V <= 100)
            << c;
        const TColorRGB back = HSVToRGB(hsv);
        worstHsv = std::max({worstHsv, std::abs(back.R - rgb.R), std::abs(back.G - rgb.G),
                             std::abs(back.B - rgb.B)});
        const THSL hsl = RGBToHSL(rgb);
        ASSERT_TRUE(hsl.H >= 0 && hsl.H < 360 && hsl.S >= 0 && hsl.S <= 1 + 1e-12 && hsl.L >= 0 &&
                    hsl.L <= 1)
            << c;
        const TColorRGB back2 =
            HSLToRGB(double(Round(hsl.H)), double(Round(hsl.S * 100)), double(Round(hsl.L * 100)));
        worstHsl = std::max({worstHsl, std::abs(back2.R - rgb.R), std::abs(back2.G - rgb.G),
                             std::abs(back2.B - rgb.B)});
    }
    // Whole-number hue, saturation and value/lightness lose at most a few steps per channel;
    // a wrapped or misplaced sextant would give a difference near 255.
    EXPECT_LE(worstHsv, 8);
    EXPECT_LE(worstHsl, 8);
}

} // namespace
