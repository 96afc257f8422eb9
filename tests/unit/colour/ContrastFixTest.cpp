// Fix: the nearest text colour that passes AA for normal text, checked against a brute-force
// search over the OKLCH lightness.

#include "colour/ContrastFix.h"
#include "colour/ColourSpace.h"
#include "colour/Contrast.h"

#include <gtest/gtest.h>

namespace {

TEST(ContrastFix, PassesWithTheSmallestLightnessChange)
{
    const std::pair<TColor, TColor> pairs[] = {
        {0x777777, 0xFFFFFF}, // grey just under 4.5 on white: a touch darker
        {0x0000FF, 0xFFFFFF}, // red on white
        {0xB48246, 0xFFFFFF}, // steel blue on white
        {0x00A5FF, 0x000000}, // orange on black passes already
        {0x808080, 0x808080}, // the same grey: the nearer of darker and lighter
        {0x2A2A80, 0x003300}, // dark on dark: lighter
        {0x90EE90, 0xFFFFE0}, // light green on light yellow
        {0xFF00FF, 0x8B008B}, // magenta on dark magenta
    };
    for (const auto &[text, background] : pairs) {
        const TContrastFix fix = FixTextContrast(text, background);
        EXPECT_GE(ContrastRatio(fix.Colour, background), 4.5) << std::hex << text;
        EXPECT_EQ(fix.Changed, ContrastRatio(text, background) < 4.5) << std::hex << text;
        if (!fix.Changed) {
            EXPECT_EQ(fix.Colour, text);
            continue;
        }
        // Brute force: every lightness on a fine grid, the nearest that passes.
        const double l0 = fix.FromLightness;
        double best = 2;
        for (int i = 0; i <= 20000; ++i) {
            const double l = i / 20000.0;
            if (ContrastRatio(WithOklchLightness(text, l), background) >= 4.5)
                best = std::min(best, std::abs(l - l0));
        }
        ASSERT_LT(best, 2) << std::hex << text;
        EXPECT_NEAR(std::abs(fix.ToLightness - l0), best, 1e-4) << std::hex << text;
        EXPECT_EQ(fix.Colour, WithOklchLightness(text, fix.ToLightness));
    }
}

TEST(ContrastFix, KeepsHueAndChromaWhereSrgbAllows)
{
    // A muted blue darkened a little stays a blue of the same chroma.
    const TColor text = 0xC8966E; // (110, 150, 200)
    const TContrastFix fix = FixTextContrast(text, 0xFFFFFF);
    ASSERT_TRUE(fix.Changed);
    const TVec3 before = ColorToSpace(text, csOKLCH), after = ColorToSpace(fix.Colour, csOKLCH);
    EXPECT_LT(after[0], before[0]);
    EXPECT_NEAR(after[2], before[2], 1.5);
    EXPECT_NEAR(after[1], before[1], 0.005);
}

} // namespace
