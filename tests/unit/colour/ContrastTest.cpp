// WCAG 2 contrast and APCA Lc against the standards' published values, the ratio's cut text and
// the verdicts' thresholds.

#include "colour/Contrast.h"

#include <gtest/gtest.h>

namespace {

struct TPair
{
    TColor Text, Background;
    double Expected;
};

TEST(Contrast, WcagRatioMatchesPublishedValues)
{
    const TPair pairs[] = {
        {0x000000, 0xFFFFFF, 21.0},              // the largest ratio
        {0xFFFFFF, 0x000000, 21.0},              // the order does not matter
        {0x767676, 0xFFFFFF, 4.542224959605253}, // the lightest grey on white that passes AA
        {0x777777, 0xFFFFFF, 4.478089453577214}, // one step lighter: just under 4.5
        {0xFF0000, 0xFFFFFF, 8.592471358428805}, // blue (the colour value keeps red low)
        {0x0000FF, 0x0000FF, 1.0},
    };
    for (const TPair &p : pairs)
        EXPECT_NEAR(ContrastRatio(p.Text, p.Background), p.Expected, 1e-12)
            << std::hex << p.Text << " on " << p.Background;
    EXPECT_DOUBLE_EQ(RelativeLuminance(0xFFFFFF), 1.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(0), 0.0);
}

TEST(Contrast, ApcaMatchesTheReferencePairs)
{
    // The reference pairs of APCA 0.0.98G-4g, text on background; the sign says which is darker.
    const TPair pairs[] = {
        {0x888888, 0xFFFFFF, 63.056469930209424},
        {0xFFFFFF, 0x888888, -68.54146436644962},
        {0x000000, 0xAAAAAA, 58.146262578561334},
        {0xAAAAAA, 0x000000, -56.24113336839742},
        {0x332211, 0xFFEEDD, 91.66830811481631},
        {0xFFEEDD, 0x332211, -93.06770049484275},
        {0x000000, 0xFFFFFF, 106.04067321268862},
        {0xFFFFFF, 0x000000, -107.88473318309848},
        {0x888888, 0x888888, 0.0},
    };
    // #123 and #def in the colour value's byte order (red in the low byte).
    for (const TPair &p : pairs)
        EXPECT_NEAR(ApcaContrast(p.Text, p.Background), p.Expected, 1e-9)
            << std::hex << p.Text << " on " << p.Background;
}

TEST(Contrast, RatioTextIsCutNeverRoundedUp)
{
    const std::pair<double, const char *> cases[] = {
        {21.0, "21.00"}, {4.5, "4.50"}, {4.499, "4.49"}, {4.4999999, "4.49"},
        {2.999, "2.99"}, {1.0, "1.00"}, {7.0, "7.00"},   {6.996, "6.99"},
    };
    for (const auto &[ratio, text] : cases)
        EXPECT_EQ(ContrastRatioText(ratio), QString::fromLatin1(text)) << ratio;
    // Pure red on white is 3.998...: shown 3.99, and it fails AA for normal text.
    const double red = ContrastRatio(0x0000FF, 0xFFFFFF);
    EXPECT_EQ(ContrastRatioText(red), "3.99");
    EXPECT_EQ(ContrastRatioText(ContrastRatio(0x777777, 0xFFFFFF)), "4.47");
    EXPECT_FALSE(WcagVerdicts(ContrastRatio(0x777777, 0xFFFFFF)).AANormal);
    EXPECT_TRUE(WcagVerdicts(ContrastRatio(0x767676, 0xFFFFFF)).AANormal);
}

TEST(Contrast, VerdictsUseTheUnroundedRatio)
{
    struct TCase
    {
        double Ratio;
        bool AANormal, AAANormal, AALarge, AAALarge, NonText;
    };
    const TCase cases[] = {
        {2.999, false, false, false, false, false}, {3.0, false, false, true, false, true},
        {4.499, false, false, true, false, true},   {4.5, true, false, true, true, true},
        {6.999, true, false, true, true, true},     {7.0, true, true, true, true, true},
    };
    for (const TCase &c : cases) {
        const TWcagVerdicts v = WcagVerdicts(c.Ratio);
        EXPECT_EQ(v.AANormal, c.AANormal) << c.Ratio;
        EXPECT_EQ(v.AAANormal, c.AAANormal) << c.Ratio;
        EXPECT_EQ(v.AALarge, c.AALarge) << c.Ratio;
        EXPECT_EQ(v.AAALarge, c.AAALarge) << c.Ratio;
        EXPECT_EQ(v.NonText, c.NonText) << c.Ratio;
    }
}

TEST(Contrast, LargeTextAndApcaLevels)
{
    EXPECT_FALSE(IsLargeText(17, false));
    EXPECT_TRUE(IsLargeText(18, false));
    EXPECT_FALSE(IsLargeText(13, true));
    EXPECT_TRUE(IsLargeText(14, true));
    const std::pair<double, int> levels[] = {{106, 90},   {-90, 90},   {89.9, 75},
                                             {63.06, 60}, {-56.2, 45}, {30, 30},
                                             {-15, 15},   {14.9, 0},   {0, 0}};
    for (const auto &[lc, level] : levels)
        EXPECT_EQ(ApcaLevel(lc), level) << lc;
}

} // namespace
