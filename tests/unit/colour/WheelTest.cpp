/*
 * Checks the colour wheel. WheelSegmentColors gives one colour per wedge, on an RGB wheel or, with
 * the flag set, an RYB wheel. WheelGeometry lays out the centre, radii, wedge angles, flood
 * points, arc starts, ticks and label anchors for a client rectangle, pinned here for the default
 * 554-pixel square and an offset smaller one.
 */
#include "colour/Wheel.h"

#include "ColourLists.h"

#include <gtest/gtest.h>

namespace {

TEST(Wheel, SixSegmentsOfOrange)
{
    const TColor orange = PackColor(255, 128, 0);
    // On the RGB wheel each wedge turns the hue 60 degrees further from the colour in wedge 1,
    // giving permutations of orange's channels 255, 128 and 0.
    EXPECT_EQ(WheelSegmentColors(orange, 6, false), Colours({{255, 128, 0},
                                                             {128, 255, 0},
                                                             {0, 255, 128},
                                                             {0, 128, 255},
                                                             {128, 0, 255},
                                                             {255, 0, 128}}));
    EXPECT_EQ(
        WheelSegmentColors(orange, 6, true),
        Colours(
            {{255, 128, 0}, {255, 255, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {255, 0, 0}}));
}

TEST(Wheel, SixSegmentsOfRed)
{
    const TColor red = PackColor(255, 0, 0);
    EXPECT_EQ(
        WheelSegmentColors(red, 6, false),
        Colours(
            {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255}, {255, 0, 255}}));
    EXPECT_EQ(
        WheelSegmentColors(red, 6, true),
        Colours(
            {{255, 0, 0}, {255, 128, 0}, {255, 255, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 255}}));
}

// A colour whose rotated channels differ from its HSV hue + 120: (200, 50, 10) rotated is
// (10, 200, 50), while HSV would give another colour, so the triad segments are recognisable.
TEST(Wheel, TriadSegmentsOfTheRgbWheel)
{
    const TColor c = PackColor(200, 50, 10);
    const TColor triad1 = PackColor(10, 200, 50), triad2 = PackColor(50, 10, 200);
    // Each row holds a segment count n and the 1-based triad wedges n / 3 + 1 and 2n / 3 + 1; for
    // example, 18 gives 7 and 13.
    const int cases[][3] = {{6, 3, 5}, {18, 7, 13}, {36, 13, 25}, {54, 19, 37}};
    for (const auto &k : cases) {
        const QVector<TColor> rgb = WheelSegmentColors(c, k[0], false);
        ASSERT_EQ(rgb.size(), k[0]);
        for (int i = 1; i <= k[0]; ++i) {
            if (i == k[1])
                EXPECT_EQ(rgb[i - 1], triad1) << k[0] << " segment " << i;
            else if (i == k[2])
                EXPECT_EQ(rgb[i - 1], triad2) << k[0] << " segment " << i;
            else
                EXPECT_TRUE(rgb[i - 1] != triad1 && rgb[i - 1] != triad2)
                    << k[0] << " segment " << i;
        }
        // The RYB wheel has no special triad segments.
        const QVector<TColor> ryb = WheelSegmentColors(c, k[0], true);
        EXPECT_NE(ryb[k[1] - 1], triad1) << k[0];
    }
}

TEST(Wheel, LowSaturationKeepsSaturationAndValue)
{
    // (120, 100, 100): HSV (0, 17, 47) for every wedge.
    for (TColor k : WheelSegmentColors(PackColor(120, 100, 100), 18, false)) {
        const THSV hsv = RGBToHSV(UnpackColor(k));
        // Saturation 20 / 120 = 16.7 and value 120 / 255 = 47.1 round to the 17 and 47 checked,
        // within one either way.
        EXPECT_NEAR(hsv.S, 17, 1) << k;
        EXPECT_NEAR(hsv.V, 47, 1) << k;
    }
}

TEST(Wheel, NoSegments)
{
    EXPECT_TRUE(WheelSegmentColors(PackColor(255, 0, 0), 0, false).isEmpty());
    EXPECT_TRUE(WheelGeometry(QRect(0, 0, 554, 554), 0).FloodPoints.isEmpty());
}

TEST(Wheel, GeometryOfTheDefaultSize)
{
    // The radius is a third of the height, 554 / 3 = 184.67 truncated to 184, and the ticks lie
    // 204 from the centre.
    const TWheelGeometry w = WheelGeometry(QRect(0, 0, 554, 554), 6);
    EXPECT_EQ(w.Centre, QPoint(277, 277));
    EXPECT_EQ(w.Radius, 184);
    EXPECT_EQ(w.HubRadius, 60);
    EXPECT_DOUBLE_EQ(w.SegmentAngle, 60);
    ASSERT_EQ(w.StartAngles.size(), 6);
    // Wedge 1 starts at 90 - 60 / 2 = 60 degrees so that it is centred on the top, and wedge 4
    // starts 180 degrees further on.
    EXPECT_DOUBLE_EQ(w.StartAngles[0], 60);
    EXPECT_DOUBLE_EQ(w.StartAngles[3], 240);
    // Flood points at 0.9 g = 165.6 in the middle of each wedge: segment 1 at the top,
    // segment 4 (the complement) at the bottom, counter-clockwise in between.
    EXPECT_EQ(w.FloodPoints[0], QPoint(277, 277 - 166));
    EXPECT_EQ(w.FloodPoints[1], QPoint(Round(277 - 165.6 * 0.8660254037844387), Round(277 - 82.8)));
    EXPECT_EQ(w.FloodPoints[3], QPoint(277, 277 + 166));
    // Arc 1 starts at 60 degrees on the radius, at x plus 184 cos 60 and y minus 184 sin 60, since
    // screen y grows downwards.
    EXPECT_EQ(w.ArcStarts[0],
              QPoint(Round(277 + 184 * 0.5), Round(277 - 184 * 0.8660254037844387)));
    EXPECT_EQ(w.TopTick, QPoint(277, 277 - 204));
    EXPECT_EQ(w.BottomTick, QPoint(277, 277 + 204));
    // 204 * sin 60 = 176.67, 204 * cos 60 = 102.
    EXPECT_EQ(w.TriadLeftTick, QPoint(277 - 177, 277 + 102));
    EXPECT_EQ(w.TriadRightTick, QPoint(277 + 177, 277 + 102));
    // The current label is centred above the top tick (101 / 2 truncated to 50) and lifted by its
    // height of 15; the complement's label hangs from the bottom tick.
    EXPECT_EQ(w.CurrentLabelAt(101, 15), QPoint(277 - 50, 277 - 204 - 15));
    EXPECT_EQ(w.ComplementLabelAt(100, 15), QPoint(277 - 50, 277 + 204));
    EXPECT_EQ(w.TriadLabelAt(40, 15), w.TriadRightTick);
}

TEST(Wheel, GeometryOfAnOffsetSmallClient)
{
    // Height 300: g = 100, hub g - 60 = 40; the centre counts from the rectangle's corner.
    const TWheelGeometry w = WheelGeometry(QRect(10, 20, 401, 300), 18);
    // 401 / 2 = 200.5 is truncated to 200.
    EXPECT_EQ(w.Centre, QPoint(10 + 200, 20 + 150));
    EXPECT_EQ(w.Radius, 100);
    EXPECT_EQ(w.HubRadius, 40);
    ASSERT_EQ(w.StartAngles.size(), 18);
    EXPECT_DOUBLE_EQ(w.StartAngles[0], 80); // 90 - 20 / 2
    EXPECT_DOUBLE_EQ(w.StartAngles[17], 80 + 17 * 20);
}

} // namespace
