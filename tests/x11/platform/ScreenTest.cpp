// The sampler and the freezer against real pixels of a private Xvfb.
#include "RawX.h"
#include "SamplerCopy.h"
#include "TestWindows.h"

#include "platform/x11/OSX11.h"
#include "platform/x11/X11Platform.h"
#include "x11/RequestCount.h"
#include "x11/XServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Each channel moves at its own rate, so nearby pixels differ. For example, (37,21) gives red 148,
// green 84 and blue (111+105)&255 = 216.
QRgb PatternPixel(int x, int y)
{
    return qRgb((x * 4) & 255, (y * 4) & 255, (x * 3 + y * 5) & 255);
}

QImage Pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, PatternPixel(x, y));
    return image;
}

// TColor keeps red in the low byte and blue at bit 16. For example, qRgb(10,20,30) becomes
// 0x1E140A, which is the "channels in place" case below.
TColor ColourOf(QRgb rgb)
{
    return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
}

class ScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform = CreateX11Platform();
        Sampler = Platform->CreateSampler();
    }

    // What the sampler copies of rect, pixel for pixel.
    QImage Copy(const QRect &rect) { return CopyOfScreen(*Sampler, rect, Qt::white); }

    // Shows picture at topLeft and waits until the screen shows all of it.
    std::unique_ptr<TPictureWindow> Show(const QImage &picture, QPoint topLeft)
    {
        auto window = std::make_unique<TPictureWindow>(picture, topLeft);
        // Show waits until the sampler itself reads the whole picture back, so no later check can
        // run before the window's first paint.
        EXPECT_TRUE(
            WaitUntil([&] { return Copy(QRect(topLeft, picture.size())) == picture; }, 5000))
            << "the test window did not appear";
        return window;
    }

    std::unique_ptr<TPlatformServices> Platform;
    std::unique_ptr<TColorSampler> Sampler;
};

TEST_F(ScreenTest, ReadsPixelsExactly)
{
    const QImage pattern = Pattern(QSize(64, 48));
    auto window = Show(pattern, QPoint(100, 100));
    // A size of 1 reads the single pixel under the point.
    for (QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(37, 21), QPoint(63, 47)})
        EXPECT_EQ(Sampler->GetColor(100 + p.x(), 100 + p.y(), 1), ColourOf(pattern.pixel(p)))
            << p.x() << "," << p.y();

    const QImage copy = Copy(QRect(QPoint(100, 100), pattern.size()));
    EXPECT_EQ(copy, pattern);
}

// A size-3 square centred on (301,301) covers exactly the 3x3 picture placed at (300,300).
TEST_F(ScreenTest, AveragesSquares)
{
    const QRgb red = qRgb(255, 0, 0), black = qRgb(0, 0, 0);
    struct TCase
    {
        const char *Name;
        std::vector<QRgb> Pixels; // 3 x 3, row by row
        TColor Expected;
    } cases[] = {
        {"four red, five black", {red, black, red, black, black, black, red, black, red}, 113},
        {"red adds up to 1024",
         {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(4, 0, 0), black,
          black, black, black},
         114},
        {"channels in place", std::vector<QRgb>(9, qRgb(10, 20, 30)), 0x1E140A},
    };
    for (const auto &c : cases) {
        QImage picture(3, 3, QImage::Format_RGB32);
        for (int i = 0; i < 9; ++i)
            picture.setPixel(i % 3, i / 3, c.Pixels[size_t(i)]);
        auto window = Show(picture, QPoint(300, 300));
        EXPECT_EQ(Sampler->GetColor(301, 301, 3), c.Expected) << c.Name;
    }
}

TEST_F(ScreenTest, SquaresOverTheScreenEdgeCountOutsideAsBlack)
{
    auto topLeft = Show(Filled(QSize(16, 16), qRgb(255, 255, 255)), QPoint(0, 0));
    // A window at (1264,1008) that is 16 pixels wide ends at 1280x1024, the screen's bottom-right
    // corner.
    auto bottomRight = Show(Filled(QSize(16, 16), qRgb(255, 255, 255)), QPoint(1264, 1008));
    // Three pixels from the left edge: 6 of 7 columns on screen, 42 of 49 white: 218.57.
    EXPECT_EQ(Sampler->GetColor(2, 8, 7), 0xDBDBDBu);
    // Corner: 4 of 9 white: 113.33.
    EXPECT_EQ(Sampler->GetColor(1279, 1023, 3), 0x717171u);
    EXPECT_EQ(Sampler->GetColor(0, 0, 3), 0x717171u);
    // Squares that lie wholly off the screen read as black.
    EXPECT_EQ(Sampler->GetColor(-50, -50, 1), 0u);
    EXPECT_EQ(Sampler->GetColor(5000, 5, 5), 0u);
}

// A watched area is read again only after something was drawn in it; asking costs no request
// while nothing is drawn there.
TEST_F(ScreenTest, ChangedReportsDrawingInTheWatchedAreaOnly)
{
    auto window = Show(Filled(QSize(40, 40), qRgb(10, 20, 30)), QPoint(400, 400));
    const QRect area(410, 410, 9, 9);
    // Counts the requests the platform's own connection sends. Other connections, such as the test
    // windows', are not counted.
    TRequestCount requests(X11ConnectionOf(*Platform));
    EXPECT_TRUE(Sampler->Changed(area)) << "the first look";
    // Lets pending events be handled before the counting starts.
    Pump(100);
    // This call throws away what was counted so far, so the check below covers only the five
    // Changed calls.
    requests.Since();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(Sampler->Changed(area)) << i;
    EXPECT_EQ(requests.Since(), 0u);

    auto elsewhere = Show(Filled(QSize(20, 20), qRgb(200, 0, 0)), QPoint(100, 100));
    EXPECT_FALSE(Sampler->Changed(area)) << "drawing elsewhere";

    window->SetPicture(Filled(QSize(40, 40), qRgb(0, 200, 0)));
    // Once the sampler reads the green, the drawing has reached the server. Only then can Changed
    // be expected to see it.
    ASSERT_TRUE(WaitUntil([&] { return Sampler->GetColor(414, 414, 1) == 0x00C800u; }, 5000));
    EXPECT_TRUE(Sampler->Changed(area)) << "drawing in the area";
    // A drawing is reported only once. The next call with no new drawing says false.
    EXPECT_FALSE(Sampler->Changed(area));
    // A different area starts a new watch, and its first look always reports true.
    EXPECT_TRUE(Sampler->Changed(area.translated(1, 0))) << "another area";
    EXPECT_FALSE(Sampler->Changed(area.translated(1, 0)));

    Sampler->StopWatching();
    // StopWatching drops the watch, so the next call is a first look again.
    EXPECT_TRUE(Sampler->Changed(area)) << "a new watch";
}

// A 4x4 area is drawn onto a 12x12 canvas, so each screen pixel becomes a 3x3 block. For example,
// canvas (11,11) maps to pattern (2+3, 1+3) = (5,4).
TEST_F(ScreenTest, DrawsMagnifiedCopyWithoutSmoothing)
{
    const QImage pattern = Pattern(QSize(8, 8));
    auto window = Show(pattern, QPoint(100, 100));
    QImage canvas(12, 12, QImage::Format_RGB32);
    QPainter painter(&canvas);
    // Smoothing is turned on, so a copy that honoured the hint would blend the block edges and
    // fail the checks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true); // the copy must not smooth
    Sampler->DrawScreenArea(QRect(102, 101, 4, 4), canvas.rect(), painter);
    painter.end();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(canvas.pixel(x, y), PatternPixel(2 + x / 3, 1 + y / 3)) << x << "," << y;
}

// The area (-2,-2) 4x4 is scaled by 2. Canvas pixels from 4 on show the white window, and the rest
// must be black rather than the red fill, so the copy draws the off-screen part instead of
// skipping it.
TEST_F(ScreenTest, CopiesAreaOverTheEdgeWithBlackOutside)
{
    auto window = Show(Filled(QSize(16, 16), qRgb(255, 255, 255)), QPoint(0, 0));
    QImage canvas(8, 8, QImage::Format_RGB32);
    canvas.fill(Qt::red);
    QPainter painter(&canvas);
    Sampler->DrawScreenArea(QRect(-2, -2, 4, 4), canvas.rect(), painter);
    painter.end();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(canvas.pixel(x, y) & 0xFFFFFF, x >= 4 && y >= 4 ? 0xFFFFFFu : 0u)
                << x << "," << y;
}

class FreezeTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Freezer = Platform->CreateFreezer();
        // A red 32x32 window at (500,500) is on the screen before each freeze test.
        Window = Show(Filled(QSize(32, 32), qRgb(200, 0, 0)), QPoint(500, 500));
    }

    // Repaints the test window blue and waits until it has painted.
    void ChangeWindow()
    {
        // The test waits for a new paint, not for any paint, so it knows the blue picture was
        // drawn.
        const int paints = Window->Paints;
        Window->SetPicture(Filled(QSize(32, 32), qRgb(0, 0, 200)));
        ASSERT_TRUE(WaitUntil([&] { return Window->Paints > paints; }, 5000));
        Pump(200);
    }

    xcb_window_t Overlay() const
    {
        // The dynamic_cast to a reference throws std::bad_cast if the freezer is of another type.
        return dynamic_cast<TX11ScreenFreezer &>(*Freezer).OverlayWindow();
    }

    std::unique_ptr<TScreenFreezer> Freezer;
    std::unique_ptr<TPictureWindow> Window;
    TRawX Raw;
};

TEST_F(FreezeTest, FrozenScreenKeepsWhatItShowedAndUnfreezeGoesLive)
{
    Freezer->Freeze();
    ASSERT_TRUE(Freezer->Frozen());
    ChangeWindow();
    // The sampler gives TColor (red in the low byte), while RootPixel and QImage give 0xRRGGBB. So
    // the sampler's 0x0000C8 and the raw client's 0xC80000 are both the old red, not the new blue.
    EXPECT_EQ(Sampler->GetColor(510, 510, 1), 0x0000C8u);
    EXPECT_EQ(Sampler->GetColor(510, 510, 5), 0x0000C8u);
    EXPECT_EQ(Raw.RootPixel(510, 510), 0xC80000u) << "the user sees the frozen picture";
    QImage copy(4, 4, QImage::Format_RGB32);
    QPainter painter(&copy);
    Sampler->DrawScreenArea(QRect(505, 505, 2, 2), copy.rect(), painter);
    painter.end();
    EXPECT_EQ(copy.pixel(3, 3) & 0xFFFFFF, 0xC80000u);

    Freezer->Unfreeze();
    EXPECT_FALSE(Freezer->Frozen());
    // Live again, the sampler reads the blue window: 0xC80000 in TColor order.
    EXPECT_TRUE(WaitUntil([&] { return Sampler->GetColor(510, 510, 1) == 0xC80000u; }, 5000))
        << "live again after unfreezing";
    EXPECT_TRUE(WaitUntil([&] { return Raw.RootPixel(510, 510) == 0x0000C8u; }, 5000));
}

TEST_F(FreezeTest, OverlayStaysOnTopAndLetsClicksThrough)
{
    Freezer->Freeze();
    auto later =
        std::make_unique<TPictureWindow>(Filled(QSize(20, 20), qRgb(0, 255, 0)), QPoint(700, 700));
    // The overlay must stay last among the root's children, which is the top of the stacking
    // order, even above a window mapped after the freeze.
    EXPECT_TRUE(WaitUntil([&] { return Raw.RootChildren().back() == Overlay(); }, 5000))
        << "a window mapped later is covered by the frozen picture";
    EXPECT_NE(Raw.RootPixel(705, 705), 0x00FF00u);

    ASSERT_EQ(Xdotool({"mousemove", "510", "510", "click", "1"}).ExitCode, 0);
    // Releases counts mouse-button releases that reach the test window, so one left release shows
    // the overlay let the click through.
    EXPECT_TRUE(WaitUntil([&] { return Window->Releases[Qt::LeftButton] == 1; }, 5000))
        << "the click reaches the window under the frozen picture";
}

TEST_F(FreezeTest, DestroyingAFrozenFreezerUnfreezes)
{
    Freezer->Freeze();
    const xcb_window_t overlay = Overlay();
    ASSERT_TRUE(Raw.WindowExists(overlay));
    ChangeWindow();
    Freezer.reset();
    // Destroying a frozen freezer must remove its overlay window and must not leave the screen
    // frozen.
    EXPECT_FALSE(Raw.WindowExists(overlay));
    EXPECT_TRUE(WaitUntil([&] { return Sampler->GetColor(510, 510, 1) == 0xC80000u; }, 5000));
}
} // namespace
