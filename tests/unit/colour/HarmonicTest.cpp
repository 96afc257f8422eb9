/*
 * Pins HarmonicColors, which turns one colour into twelve swatch colours. It uses a full example
 * for orange and single entries for white, black, blue and the channel-order rules. It then checks
 * the mark colour against ContrastColor and the pixel rectangles of the swatches and the mark in a
 * 580 by 60 strip.
 */
#include "colour/Harmonic.h"

#include "ColourLists.h"

#include <gtest/gtest.h>

namespace {

TEST(Harmonic, WorkedExampleOrange)
{
    // Here entries 0 and 1 are a third and two thirds of the colour, and 3 and 4 go that far
    // towards white (128 + 127 * 2 / 3 = 212.67, kept as 212). Entry 7 is 255 minus each channel,
    // with 6 and 8 halfway from it to black and to white. Entry 10 swaps red and green, with 9 and
    // 11 halved the same way.
    EXPECT_EQ(HarmonicColors(PackColor(255, 128, 0)), Colours({{85, 42, 0},
                                                               {170, 85, 0},
                                                               {255, 128, 0},
                                                               {255, 170, 85},
                                                               {255, 212, 170},
                                                               {145, 145, 145},
                                                               {0, 63, 127},
                                                               {0, 127, 255},
                                                               {127, 191, 255},
                                                               {64, 127, 0},
                                                               {128, 255, 0},
                                                               {191, 255, 127}}));
}

TEST(Harmonic, EdgeColours)
{
    struct
    {
        TColorRGB Colour;
        int Entry;
        TColorRGB Expected;
    } const cases[] = {
        // White: the weighted sum is slightly below 255.
        {{255, 255, 255}, 5, {254, 254, 254}},
        {{255, 255, 255}, 6, {0, 0, 0}},
        {{255, 255, 255}, 7, {0, 0, 0}},
        {{255, 255, 255}, 8, {127, 127, 127}},
        {{0, 0, 0}, 0, {0, 0, 0}},
        {{0, 0, 0}, 1, {0, 0, 0}},
        {{0, 0, 0}, 5, {0, 0, 0}},
        {{0, 0, 0}, 3, {85, 85, 85}},
        {{0, 0, 0}, 4, {170, 170, 170}},
        {{0, 0, 0}, 7, {255, 255, 255}},
        // Blue: rule 1 swaps red and blue.
        {{0, 0, 255}, 5, {18, 18, 18}},
        {{0, 0, 255}, 9, {127, 0, 0}},
        {{0, 0, 255}, 10, {255, 0, 0}},
        {{0, 0, 255}, 11, {255, 127, 127}},
        // Blue ties green and exceeds red: rule 1; the swapped colour would fall to rule 3.
        {{50, 60, 60}, 10, {60, 60, 50}},
        {{60, 60, 50}, 10, {60, 50, 60}},
        // Red strongest: rule 2; a grey: rule 3, the grey itself.
        {{200, 100, 50}, 10, {100, 200, 50}},
        {{100, 100, 100}, 10, {100, 100, 100}},
    };
    for (const auto &c : cases) {
        const QVector<TColor> colours = HarmonicColors(PackColor(c.Colour));
        ASSERT_EQ(colours.size(), 12);
        EXPECT_EQ(UnpackColor(colours[c.Entry]), c.Expected)
            << int(c.Colour.R) << "," << int(c.Colour.G) << "," << int(c.Colour.B) << " entry "
            << c.Entry;
    }
}

TEST(Harmonic, MarkColourIsTheContrastOfTheColour)
{
    // Orange and white take a black mark; black and the grey (100, 100, 100) take a white one.
    EXPECT_EQ(ContrastColor(UnpackColor(HarmonicColors(PackColor(255, 128, 0))[2])), 0u);
    EXPECT_EQ(ContrastColor(UnpackColor(HarmonicColors(0xFFFFFF)[2])), 0u);
    EXPECT_EQ(ContrastColor(UnpackColor(HarmonicColors(0)[2])), 0xFFFFFFu);
    EXPECT_EQ(ContrastColor(UnpackColor(HarmonicColors(PackColor(100, 100, 100))[2])), 0xFFFFFFu);
}

TEST(Harmonic, SwatchRectanglesFor580x60)
{
    // Each left is i * 580 / 12 rounded to the nearest pixel: 2 * 48.33 = 96.67 gives 97, and 5 *
    // 48.33 = 241.67 gives 242.
    const int lefts[] = {0, 48, 97, 145, 193, 242, 290, 338, 387, 435, 483, 532};
    for (int i = 0; i < 12; ++i) {
        const QRect r = HarmonicSwatchRect(i, 580, 60);
        EXPECT_EQ(r.left(), lefts[i]) << i;
        EXPECT_EQ(r.top(), 0);
        EXPECT_EQ(r.height(), 60);
        // One pixel into the next swatch; the last stops at the strip's edge.
        const int right = i < 11 ? lefts[i + 1] + 1 : 580;
        EXPECT_EQ(r.left() + r.width(), right) << i;
    }
}

TEST(Harmonic, MarkIsSwatchTwoShrunkByAThirdOfTheHeight)
{
    // Swatch 2 spans x 97 to 146 and y 0 to 60; inset by 60 / 3 = 20 on every side, it becomes x
    // 117 to 126 and y 20 to 40.
    const QRect mark = HarmonicMarkRect(580, 60);
    EXPECT_EQ(mark.height(), 20);
    EXPECT_EQ(mark.top(), 20);
    EXPECT_EQ(mark.left(), 97 + 20);
    EXPECT_EQ(mark.left() + mark.width(), 146 - 20);
}

} // namespace
