/*
 * Checks the magnifier's geometry. MagnifierGeometry maps a screen point, view size, zoom and
 * sample size to the source rectangle to copy, the view's centre pixel and an optional sample box.
 * ZoomUp and ZoomDown step between zooms, and CaptureDistanceText prints the span between two
 * points.
 */
#include "colour/Magnifier.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Rectangles are QRect(left, top, right - left, bottom - top), right and bottom exclusive.
QRect Exclusive(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

TEST(Magnifier, SourceRectanglesForTheDesignSize)
{
    const QPoint p(1000, -200);
    struct
    {
        int Zoom, Before, After;
    } const cases[] = {{3, 24, 25}, {9, 8, 9}, {15, 4, 5}};
    for (const auto &c : cases) {
        const TMagnifierGeometry g = MagnifierGeometry(p, 149, 149, c.Zoom, 1);
        EXPECT_EQ(g.Source,
                  Exclusive(1000 - c.Before, -200 - c.Before, 1000 + c.After, -200 + c.After))
            << c.Zoom;
        EXPECT_EQ(g.Centre, QPoint(75, 75));
        EXPECT_FALSE(g.HasBox) << "no box for a 1-pixel sample";
    }
}

TEST(Magnifier, WholeHalfWidthGivesOneMoreColumnLeft)
{
    // 150 / 15 * 0.5 = 5 exactly: 10 columns, five left of X and four right of it.
    const TMagnifierGeometry g = MagnifierGeometry(QPoint(0, 0), 150, 149, 15, 1);
    EXPECT_EQ(g.Source.left(), -5);
    EXPECT_EQ(g.Source.width(), 10);
    EXPECT_EQ(g.Source.height(), 9);
    EXPECT_EQ(g.Centre, QPoint(75, 75)); // (150 - 1) / 2 + 1, the left of the two middles
}

TEST(Magnifier, SampleBox)
{
    // 3x with a 5-pixel sample: sx = (149 / 49) * 5 * 0.5 = 7.602, box 67..84 on both axes.
    TMagnifierGeometry g = MagnifierGeometry(QPoint(10, 10), 149, 149, 3, 5);
    ASSERT_TRUE(g.HasBox);
    EXPECT_EQ(g.Box, Exclusive(67, 67, 84, 84));
    // 15x with 7 pixels: sx = (149 / 9) * 3.5 = 57.94 -> 75 - 57 - 1 = 17 to 75 + 58 + 1 = 134.
    g = MagnifierGeometry(QPoint(10, 10), 149, 149, 15, 7);
    ASSERT_TRUE(g.HasBox);
    EXPECT_EQ(g.Box, Exclusive(17, 17, 134, 134));
    EXPECT_FALSE(MagnifierGeometry(QPoint(), 149, 149, 3, 0).HasBox);
}

TEST(Magnifier, DisabledZoomShowsNothing)
{
    // Zooms 0, 1 and 4 are none of the steps 3, 9 and 15, and they give a null source and no box.
    for (int zoom : {0, 1, 4}) {
        const TMagnifierGeometry g = MagnifierGeometry(QPoint(5, 5), 149, 149, zoom, 5);
        EXPECT_TRUE(g.Source.isNull()) << zoom;
        EXPECT_FALSE(g.HasBox) << zoom;
    }
}

TEST(Magnifier, ZoomSteps)
{
    // The zoom steps along 3, 9 and 15 and stays put at either end; 0 stays 0.
    const int up[][2] = {{3, 9}, {9, 15}, {15, 15}, {0, 0}};
    for (const auto &s : up)
        EXPECT_EQ(ZoomUp(s[0]), s[1]) << s[0];
    const int down[][2] = {{15, 9}, {9, 3}, {3, 3}, {0, 0}};
    for (const auto &s : down)
        EXPECT_EQ(ZoomDown(s[0]), s[1]) << s[0];
}

TEST(Magnifier, CaptureDistanceText)
{
    // A first point with x at INT_MAX shows |0, 0|. Otherwise each axis shows the absolute
    // difference plus one, so equal points give |1, 1| and INT_MAX - 1 - INT_MIN + 1 = 4294967295.
    EXPECT_EQ(CaptureDistanceText(QPoint(INT_MAX, INT_MAX), QPoint(3, 4)), "|0, 0|");
    EXPECT_EQ(CaptureDistanceText(QPoint(INT_MAX, 7), QPoint(3, 4)), "|0, 0|");
    EXPECT_EQ(CaptureDistanceText(QPoint(100, 50), QPoint(110, 50)), "|11, 1|");
    EXPECT_EQ(CaptureDistanceText(QPoint(110, 50), QPoint(100, 50)), "|11, 1|");
    EXPECT_EQ(CaptureDistanceText(QPoint(-200, 5), QPoint(-200, 5)), "|1, 1|");
    // 64-bit: the extremes do not overflow.
    EXPECT_EQ(CaptureDistanceText(QPoint(INT_MIN, 0), QPoint(INT_MAX - 1, 0)), "|4294967295, 1|");
}

} // namespace
