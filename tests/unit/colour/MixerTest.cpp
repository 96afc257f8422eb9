/*
 * Checks the mixer's slider model. SlidersFromColor gives three slider maxima and positions for a
 * colour in RGB, HSV or HSL mode, and ColorFromSliders maps positions back to a colour.
 * MixerLetters names the mode, and GradientColumnColor colours one column of a gradient between
 * two colours.
 */
#include "colour/Mixer.h"

#include <gtest/gtest.h>

namespace {

struct TMixCase
{
    int Mode;
    TColorRGB Colour;
    // Expected slider maxima and positions, in slider order, for Colour in Mode.
    int Max[3], Position[3];
    TColorRGB Mixed; // the colour of the final positions
};

TEST(Mixer, SlidersAndTheirColourForEachMode)
{
    // HSV and HSL positions are whole numbers, so the round trip may miss by one: (100, 150, 200)
    // returns as (99, 149, 199) through HSV and as (100, 150, 201) through HSL.
    const TMixCase cases[] = {
        {mmHSV, {100, 150, 200}, {360, 100, 100}, {210, 50, 78}, {99, 149, 199}},
        {mmHSL, {100, 150, 200}, {360, 100, 100}, {210, 48, 59}, {100, 150, 201}},
        {mmHSV, {255, 128, 0}, {360, 100, 100}, {30, 100, 100}, {255, 128, 0}},
        {mmRGB, {100, 150, 200}, {255, 255, 255}, {100, 150, 200}, {100, 150, 200}},
        {mmHSV, {200, 200, 200}, {360, 100, 100}, {0, 0, 78}, {199, 199, 199}},
    };
    for (const TMixCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Mode << ": " << int(c.Colour.R) << ","
                                        << int(c.Colour.G) << "," << int(c.Colour.B));
        const TSliderSetting s = SlidersFromColor(PackColor(c.Colour), c.Mode);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.Max[i], c.Max[i]) << i;
            EXPECT_EQ(s.Position[i], c.Position[i]) << i;
        }
        EXPECT_EQ(
            UnpackColor(ColorFromSliders(c.Mode, s.Position[0], s.Position[1], s.Position[2])),
            c.Mixed);
    }
}

TEST(Mixer, RgbRoundTripIsExactForEveryColour)
{
    // A stride of 997 tries about 16 800 colours; RGB positions are the channels themselves, so
    // each colour must return unchanged.
    for (quint32 c = 0; c < (1u << 24); c += 997) {
        const TSliderSetting s = SlidersFromColor(c, mmRGB);
        ASSERT_EQ(ColorFromSliders(mmRGB, s.Position[0], s.Position[1], s.Position[2]), c);
    }
}

TEST(Mixer, HueAt360IsHueZero)
{
    for (int mode : {mmHSV, mmHSL})
        for (int s : {30, 100})
            EXPECT_EQ(ColorFromSliders(mode, 360, s, 50), ColorFromSliders(mode, 0, s, 50)) << mode;
}

// Switching RGB to HSV with (200, 200, 200): the change events see the RGB positions against
// the new maxima first. Each intermediate colour wraps to 8 bits instead of failing, and the
// last event, on the final positions, gives the grey (199, 199, 199).
TEST(Mixer, SwitchingModesPassesThroughOutOfRangePositions)
{
    const TColor grey = PackColor(200, 200, 200);
    // Doubling V from 100 to 200 doubles each channel of (0, 170, 255) to (0, 340, 510), and the
    // expected value is built from those same out-of-range numbers.
    EXPECT_EQ(ColorFromSliders(mmHSV, 200, 100, 200), PackColor(0, 340, 510)); // V = 200 %
    EXPECT_EQ(ColorFromSliders(mmHSV, 200, 100, 100), PackColor(0, 170, 255));
    const TSliderSetting s = SlidersFromColor(grey, mmHSV);
    EXPECT_EQ(ColorFromSliders(mmHSV, s.Position[0], s.Position[1], s.Position[2]),
              PackColor(199, 199, 199));
    EXPECT_EQ(ColorFromSliders(mmRGB, 256 + 7, 255, 0), PackColor(7, 255, 0));
}

TEST(Mixer, NoModeSelected)
{
    // Mode -1 selects nothing: the maxima and positions checked read 0, and the letters are empty.
    const TSliderSetting s = SlidersFromColor(PackColor(1, 2, 3), -1);
    EXPECT_EQ(s.Max[0], 0);
    EXPECT_EQ(s.Position[2], 0);
    EXPECT_EQ(MixerLetters(-1), QString());
}

TEST(Mixer, Letters)
{
    EXPECT_EQ(MixerLetters(mmRGB), "RGB");
    EXPECT_EQ(MixerLetters(mmHSV), "HSV");
    EXPECT_EQ(MixerLetters(mmHSL), "HSL");
}

TEST(Mixer, GradientColumns)
{
    const TColor white = 0xFFFFFF, black = 0;
    EXPECT_EQ(GradientColumnColor(white, black, 0, 100), white);
    EXPECT_EQ(GradientColumnColor(white, black, 50, 100), PackColor(128, 128, 128)); // 255-127
    // The last column never reaches the end colour: 255 + (99 * -255) / 100 = 255 - 252.
    EXPECT_EQ(GradientColumnColor(white, black, 99, 100), PackColor(3, 3, 3));
    // Reversed, 0 + 99 * 255 / 100 = 252.45 gives 252, mirroring the 3 above.
    EXPECT_EQ(GradientColumnColor(black, white, 99, 100), PackColor(252, 252, 252));
    // Per channel, truncating toward zero in both directions.
    EXPECT_EQ(GradientColumnColor(PackColor(10, 200, 0), PackColor(20, 100, 255), 1, 3),
              PackColor(13, 167, 85));
    // A width of 0 gives the start colour.
    EXPECT_EQ(GradientColumnColor(white, black, 0, 0), white);
}

} // namespace
