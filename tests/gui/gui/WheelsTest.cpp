// The colour wheel window: what a rendered wheel shows, and when no window opens.
#include "gui/GUIWheels.h"

#include "ModalCloser.h"
#include "colour/Wheel.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The image is filled white first so that any pixel the widget leaves unpainted reads as white.
// RGB32 makes pixel() comparable with opaque qRgb values, and render() paints the widget even
// though it is never shown.
QImage Render(TfmWheels &wheel)
{
    QImage image(wheel.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    wheel.render(&image);
    return image;
}

// Turns a packed TColor into a QRgb so that rendered pixels can be compared with it.
QRgb Rgb(TColor colour)
{
    const TColorRGB c = UnpackColor(colour);
    return qRgb(c.R, c.G, c.B);
}

// findChildren searches the owner recursively, so this finds every wheel window parented to it.
QList<TfmWheels *> WheelsOf(QWidget &owner)
{
    return owner.findChildren<TfmWheels *>();
}

} // namespace

// Each wedge shows its segment colour at its centre point; the hub and rim are grey.
TEST(WheelsTest, RenderedWheelHasEachSegmentColourAtItsCentre)
{
    struct Case
    {
        TColor Colour;
        int Count;
        bool Ryb;
        QSize Size;
    };
    // The counts run from 6 to 54 in both modes. The 700×600 case checks that the geometry follows
    // a non-square rectangle.
    const Case cases[] = {
        {PackColor(255, 128, 0), 6, false, {554, 554}},
        {PackColor(255, 128, 0), 6, true, {554, 554}},
        {PackColor(255, 0, 0), 18, false, {700, 600}},
        {PackColor(40, 200, 90), 36, true, {554, 554}},
        {PackColor(120, 100, 100), 54, false, {554, 554}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.Count << " ryb " << c.Ryb);
        TfmWheels wheel(c.Colour, c.Count, c.Ryb, nullptr);
        wheel.resize(c.Size);
        const QImage image = Render(wheel);
        // The geometry is built from the same rectangle and count the widget used, so its flood
        // points land inside the drawn wedges.
        const TWheelGeometry geometry = WheelGeometry(wheel.rect(), c.Count);
        const QVector<TColor> colours = WheelSegmentColors(c.Colour, c.Count, c.Ryb);
        ASSERT_EQ(colours.size(), c.Count);
        for (int i = 0; i < c.Count; ++i)
            EXPECT_EQ(image.pixel(geometry.FloodPoints[i]), Rgb(colours[i])) << "segment " << i + 1;
        EXPECT_EQ(image.pixel(geometry.Centre), qRgb(128, 128, 128));
        // Three pixels inside the hub radius still hit the grey hub rather than its edge.
        EXPECT_EQ(image.pixel(geometry.Centre + QPoint(geometry.HubRadius - 3, 0)),
                  qRgb(128, 128, 128));
        // Going straight up by Radius from the centre lands on the top of the grey rim.
        EXPECT_EQ(image.pixel(geometry.Centre - QPoint(0, geometry.Radius)), qRgb(128, 128, 128));
    }
}

// The worked example, read off the picture: top the colour, bottom its complement, the triads
// lower left and lower right.
TEST(WheelsTest, WorkedExampleSixSegments)
{
    const TColor orange = PackColor(255, 128, 0);
    // Expected colours going round from the top. In RGB mode each step turns the hue by 60°, and
    // in RYB mode the steps follow the RYB circle.
    const QRgb rgbWheel[] = {qRgb(255, 128, 0), qRgb(128, 255, 0), qRgb(0, 255, 128),
                             qRgb(0, 128, 255), qRgb(128, 0, 255), qRgb(255, 0, 128)};
    const QRgb rybWheel[] = {qRgb(255, 128, 0), qRgb(255, 255, 0), qRgb(0, 255, 0),
                             qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(255, 0, 0)};
    for (const bool ryb : {false, true}) {
        TfmWheels wheel(orange, 6, ryb, nullptr);
        wheel.resize(554, 554);
        const QImage image = Render(wheel);
        // The centre of the 554×554 widget is 277, 277.
        const QPoint centre(277, 277);
        const int d = 150; // inside the wedges, outside the hub (g = 184, hub 60)
        for (int i = 0; i < 6; ++i) {
            // Segment 1 sits at 90°, the top. The y coordinate subtracts the sine because screen y
            // grows downward, so later segments go counterclockwise. For example, i = 3 gives
            // 270°, the point (277, 427) at the bottom, where the RGB complement (0, 128, 255) is
            // expected.
            const double angle = (90 + 60 * i) * M_PI / 180;
            const QPoint at(qRound(centre.x() + d * std::cos(angle)),
                            qRound(centre.y() - d * std::sin(angle)));
            EXPECT_EQ(image.pixel(at), ryb ? rybWheel[i] : rgbWheel[i])
                << (ryb ? "RYB" : "RGB") << " segment " << i + 1;
        }
    }
}

// The ticks outside the rim (here above the top and below the bottom) are in the theme's text
// colour, like the labels: black on light windows, white on dark ones.
TEST(WheelsTest, TicksInTheTextColour)
{
    const struct
    {
        QColor Text, Window;
    } themes[] = {{Qt::black, QColor(240, 240, 240)}, {Qt::white, QColor(53, 53, 53)}};
    for (const auto &theme : themes) {
        TfmWheels wheel(PackColor(255, 128, 0), 18, false, nullptr);
        QPalette palette = wheel.palette();
        palette.setColor(QPalette::WindowText, theme.Text);
        palette.setColor(QPalette::Window, theme.Window);
        // The palette is set before rendering because the ticks take their colour from WindowText.
        wheel.setPalette(palette);
        wheel.resize(554, 554);
        const QImage image = Render(wheel);
        // 184 is the rim radius at this size, so 12 pixels beyond it, at y = 81 and y = 473, the
        // point falls on the ticks above and below the wheel.
        EXPECT_EQ(QColor(image.pixel(277, 277 - 184 - 12)), theme.Text);
        EXPECT_EQ(QColor(image.pixel(277, 277 + 184 + 12)), theme.Text);
    }
}

// Each colour without hue, and NoColor, gets only the information message, and no wheel window is
// created.
TEST(WheelsTest, NeutralColoursOpenNoWindowButTheMessage)
{
    for (const TColor colour :
         {NoColor, PackColor(0, 0, 0), PackColor(255, 255, 255), PackColor(128, 128, 128)}) {
        // A fresh owner on each pass means WheelsOf sees only the windows of that pass.
        QWidget main;
        TModalCloser closer;
        // The message box is modal, and the default closer rejects it.
        ShowColourWheel(&main, colour, 18, false);
        EXPECT_TRUE(closer.Seen());
        EXPECT_EQ(closer.Text(),
                  "Colour wheel cannot be created for black, white and neutral greys (they do not "
                  "contain colour), or if there is no colour picked by the user.");
        EXPECT_EQ(closer.Icon(), QMessageBox::Information);
        EXPECT_TRUE(closer.Title().isEmpty());
        EXPECT_TRUE(WheelsOf(main).isEmpty());
    }
}

// Every call creates a new top-level wheel window owned by main, even for the same kind of wheel.
TEST(WheelsTest, EachCommandOpensItsOwnWindow)
{
    QWidget main;
    main.resize(300, 300);
    ShowColourWheel(&main, PackColor(255, 0, 0), 6, false);
    // A count of 0 falls back to 18 segments.
    ShowColourWheel(&main, PackColor(0, 0, 255), 0, true); // no count chosen: 18
    const QList<TfmWheels *> wheels = WheelsOf(main);
    ASSERT_EQ(wheels.size(), 2);
    // The indices assume findChildren lists the windows in the order they were created.
    EXPECT_EQ(wheels[0]->SegmentCount(), 6);
    EXPECT_EQ(wheels[0]->windowTitle(), "RGB Colour Wheel");
    EXPECT_EQ(wheels[1]->SegmentCount(), 18);
    EXPECT_TRUE(wheels[1]->RYBWheel());
    EXPECT_EQ(wheels[1]->windowTitle(), "RYB Colour Wheel");
    EXPECT_TRUE(wheels[0]->isVisible());
    EXPECT_TRUE(wheels[0]->isWindow());
    // 554×554 is both the minimum size and the opening size.
    EXPECT_EQ(wheels[0]->minimumSize(), QSize(554, 554));
    EXPECT_EQ(wheels[0]->size(), QSize(554, 554));

    // Closing frees the window.
    QPointer<TfmWheels> first = wheels[0];
    first->close();
    // Closing deletes the window later through a posted deferred delete, and delivering those
    // events here runs it, so the QPointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(WheelsOf(main).size(), 1);
}
