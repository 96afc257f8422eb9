// The main window on a real X server, with the X11 backend: the order of a mouse-click capture
// against the menu item that switches it, and the window on a scaled display (run once with
// QT_SCALE_FACTOR=2 and once with Xft.dpi 192): positions, samples and the magnifier in the
// screen's own pixels, the layout scaled, the dark theme's radio images sharp.
//
// Arguments: --scale=none (default), --scale=factor or --scale=xft.

#include "app/Application.h"
#include "gui/DarkImages.h"
#include "gui/app/WindowChild.h"
#include "gui/mainwindow/GUIMain.h"
#include "gui/mainwindow/PaintBox.h"
#include "gui/mainwindow/RadioGroup.h"
#include "platform/x11/X11Platform.h"
#include "support/Wait.h"
#include "x11/RequestCount.h"
#include "x11/XServer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstring>
#include <memory>

namespace {

QString Scale = QStringLiteral("none");

// The test's own X client: what the screen shows, a striped picture, the pointer.
class TClient
{
public:
    TClient()
    {
        C = xcb_connect(nullptr, nullptr);
        Screen = xcb_setup_roots_iterator(xcb_get_setup(C)).data;
    }
    ~TClient() { xcb_disconnect(C); }

    // The root window's pixels in rect (0xRRGGBB).
    QImage Shot(const QRect &rect)
    {
        auto *reply = xcb_get_image_reply(
            C,
            xcb_get_image(C, XCB_IMAGE_FORMAT_Z_PIXMAP, Screen->root, int16_t(rect.x()),
                          int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height()), ~0u),
            nullptr);
        QImage image(rect.size(), QImage::Format_RGB32);
        image.fill(Qt::transparent);
        if (reply && xcb_get_image_data_length(reply) >= rect.width() * rect.height() * 4)
            for (int y = 0; y < rect.height(); ++y)
                memcpy(image.scanLine(y), xcb_get_image_data(reply) + y * rect.width() * 4,
                       size_t(rect.width()) * 4);
        free(reply);
        return image;
    }

    // An override-redirect window showing picture, pixel for pixel, at topLeft.
    void Show(const QImage &picture, QPoint topLeft)
    {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        const xcb_pixmap_t pixmap = xcb_generate_id(C);
        xcb_create_pixmap(C, Screen->root_depth, pixmap, Screen->root, uint16_t(rgb.width()),
                          uint16_t(rgb.height()));
        const xcb_gcontext_t gc = xcb_generate_id(C);
        xcb_create_gc(C, gc, pixmap, 0, nullptr);
        for (int y = 0; y < rgb.height(); ++y)
            xcb_put_image(C, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(rgb.width()), 1, 0,
                          int16_t(y), 0, Screen->root_depth, uint32_t(rgb.width() * 4),
                          rgb.constScanLine(y));
        xcb_free_gc(C, gc);
        const xcb_window_t window = xcb_generate_id(C);
        const uint32_t values[] = {pixmap, 1};
        xcb_create_window(C, XCB_COPY_FROM_PARENT, window, Screen->root, int16_t(topLeft.x()),
                          int16_t(topLeft.y()), uint16_t(rgb.width()), uint16_t(rgb.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, Screen->root_visual,
                          XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_free_pixmap(C, pixmap);
        xcb_map_window(C, window);
        xcb_flush(C);
        EXPECT_TRUE(WaitUntil([&] { return Shot(QRect(topLeft, rgb.size())) == rgb; }, 10000))
            << "the picture did not appear";
    }

    void MovePointer(QPoint p)
    {
        xcb_warp_pointer(C, XCB_WINDOW_NONE, Screen->root, 0, 0, 0, 0, int16_t(p.x()),
                         int16_t(p.y()));
        free(xcb_get_input_focus_reply(C, xcb_get_input_focus(C), nullptr));
    }

    QSize WindowSize(xcb_window_t window)
    {
        auto *geometry = xcb_get_geometry_reply(C, xcb_get_geometry(C, window), nullptr);
        const QSize size = geometry ? QSize(geometry->width, geometry->height) : QSize();
        free(geometry);
        return size;
    }

    xcb_connection_t *C = nullptr;
    xcb_screen_t *Screen = nullptr;
};

class MainWindowX11Test : public ::testing::Test
{
protected:
    void Open(const QByteArray &settings)
    {
        ASSERT_TRUE(Dir.isValid());
        QFile ini(Dir.filePath(QStringLiteral("tintorel.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Main]\r\nLanguage=English\r\n" + settings);
        ini.close();
        Window = std::make_unique<TfmColorPicker>(Dir.filePath(QStringLiteral("tintorel")));
        Window->show();
        ASSERT_TRUE(WaitUntil(
            [&] { return Window->windowHandle() && Window->windowHandle()->isExposed(); }, 10000));
        Pump(300); // the first paint
    }

    void TearDown() override { Window.reset(); }

    // The screen pixels of a point of a widget: logical coordinates times the ratio.
    QPoint OnScreen(QWidget *widget, QPoint local) const
    {
        return widget->mapToGlobal(local) * widget->devicePixelRatio();
    }

    // Clicks the left button at a point of the screen, as a user does.
    void Click(QPoint p)
    {
        ASSERT_EQ(
            Xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"})
                .ExitCode,
            0);
    }

    QTemporaryDir Dir;
    std::unique_ptr<TfmColorPicker> Window;
    TClient Client;
};

// Mouse Colour Capture counts a release with the option as it was at that release: the click
// on the menu item that switches it off still captures, the one that switches it on does not.
TEST_F(MainWindowX11Test, MenuClickOnTheOptionItselfCountsWithTheOptionAsItWas)
{
    if (Scale != QLatin1String("none"))
        GTEST_SKIP() << "runs on the unscaled display";
    Open("MouseColorCapture=1\r\n");
    TfmColorPicker &w = *Window;
    QMenuBar *bar = w.menuBar();
    const QRect title = bar->actionGeometry(Child<QMenu>(w, "mmiOptions")->menuAction());
    auto openOptions = [&] {
        Click(OnScreen(bar, title.center()));
        EXPECT_TRUE(WaitUntil([&] { return Child<QMenu>(w, "mmiOptions")->isVisible(); }, 10000));
        Pump(200);
    };
    auto clickOption = [&] {
        const QRect item =
            Child<QMenu>(w, "mmiOptions")->actionGeometry(Child<QAction>(w, "acMouseColorCapture"));
        Click(OnScreen(Child<QMenu>(w, "mmiOptions"), item.center()));
        EXPECT_TRUE(WaitUntil([&] { return !Child<QMenu>(w, "mmiOptions")->isVisible(); }, 10000));
        Pump(300); // the watcher's release and the posted captures
    };

    openOptions();
    EXPECT_TRUE(WaitUntil([&] { return w.ColorList().Count() == 1; }, 10000))
        << "the click on the menu bar captures";
    clickOption();
    EXPECT_FALSE(Child<QAction>(w, "acMouseColorCapture")->isChecked());
    EXPECT_EQ(w.ColorList().Count(), 2) << "the click that switches the option off captures";

    openOptions();
    clickOption();
    EXPECT_TRUE(Child<QAction>(w, "acMouseColorCapture")->isChecked());
    EXPECT_EQ(w.ColorList().Count(), 2) << "neither the click on the menu bar nor the one that "
                                           "switches the option on captures";

    Click(OnScreen(Child<QLabel>(w, "lbDist"), QPoint(2, 2)));
    EXPECT_TRUE(WaitUntil([&] { return w.ColorList().Count() == 3; }, 10000));
}

// Columns of two colours: even columns Ink, odd ones Paper.
constexpr QRgb Ink = qRgb(0x33, 0x66, 0xCC), Paper = qRgb(0xCC, 0x66, 0x33);

QImage Stripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x % 2 ? Paper : Ink);
    return image;
}

TEST_F(MainWindowX11Test, ScaledDisplayKeepsScreenPixelsAndScalesTheLayout)
{
    if (Scale == QLatin1String("none"))
        GTEST_SKIP() << "runs on the scaled display";
    qputenv("GTK_THEME", "Adwaita-dark");
    Open("ZoomState=1\r\nPickingArea=0\r\n");
    qunsetenv("GTK_THEME");
    TfmColorPicker &w = *Window;
    ASSERT_EQ(w.devicePixelRatio(), 2.0);

    // The layout at twice its size in device-independent pixels.
    EXPECT_EQ(w.centralWidget()->size(), QSize(600, 660));
    EXPECT_EQ(Client.WindowSize(xcb_window_t(w.winId())), w.size() * 2);

    // Positions and samples in screen pixels.
    const QPoint stripesAt(1700, 1100);
    Client.Show(Stripes(QSize(120, 80)), stripesAt);
    const QPoint ink = stripesAt + QPoint(60, 40), paper = ink + QPoint(1, 0);
    Client.MovePointer(ink);
    ASSERT_TRUE(WaitUntil([&] { return w.SamplePoint() == ink; }, 10000));
    Pump(200);
    EXPECT_EQ(Child<QLabel>(w, "lbPosition")->text(),
              QStringLiteral("[%1, %2]").arg(ink.x()).arg(ink.y()));
    EXPECT_EQ(w.SampledColor(), PackColor(0x33, 0x66, 0xCC));
    Client.MovePointer(paper);
    ASSERT_TRUE(WaitUntil([&] { return w.SamplePoint() == paper; }, 10000));
    EXPECT_EQ(w.SampledColor(), PackColor(0xCC, 0x66, 0x33));
    Pump(300);

    // The magnifier at 3x: every screen column is a block of three screen pixels, the
    // cross-hair one pixel wide.
    const QRect zoom(OnScreen(Child<QWidget>(w, "pbZoom"), QPoint(0, 0)),
                     Child<QWidget>(w, "pbZoom")->size() * 2);
    const QImage shot = Client.Shot(zoom);
    if (qEnvironmentVariableIsSet("TINTOREL_SAVE_RENDER"))
        shot.save(qEnvironmentVariable("TINTOREL_SAVE_RENDER") + "-zoom.png");
    const int row = 100; // on the stripes, away from the horizontal line
    std::vector<std::pair<QRgb, int>> runs;
    for (int x = 1; x < shot.width() - 1; ++x) {
        const QRgb pixel = shot.pixel(x, row) & 0xFFFFFF;
        if (runs.empty() || runs.back().first != pixel)
            runs.emplace_back(pixel, 0);
        ++runs.back().second;
    }
    int red = 0, stripes = 0, wrong = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const bool nearRed = (i > 0 && runs[i - 1].first == 0xFF0000) ||
                             (i + 1 < runs.size() && runs[i + 1].first == 0xFF0000);
        if (runs[i].first == 0xFF0000) {
            red += runs[i].second;
        } else if (i > 0 && i + 1 < runs.size() && !nearRed) {
            ++stripes;
            wrong += runs[i].second != 3;
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << stripes << " blocks are not three screen pixels wide";
    EXPECT_EQ(red, 1) << "the vertical line of the cross-hair";
    EXPECT_GT(stripes, 80);

    // The dark theme's radio image of the checked item: the 32-pixel image, pixel for pixel.
    auto *radio = static_cast<QRadioButton *>(Child<TRadioGroup>(w, "rgMixingMode")->Item(0));
    ASSERT_TRUE(radio->isChecked());
    QStyleOptionButton option;
    option.initFrom(radio);
    const QRect indicator =
        radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
    // Centred in the indicator's rectangle, which is twice its logical size on the screen.
    const QImage onScreen =
        Client.Shot(QRect(OnScreen(radio, indicator.topLeft()) +
                              QPoint(indicator.width() - 16, indicator.height() - 16),
                          QSize(32, 32)));
    QImage expected(32, 32, QImage::Format_RGB32);
    expected.fill(radio->palette().color(QPalette::Window));
    {
        QPainter painter(&expected);
        painter.drawImage(0, 0, DarkIndicatorImage(QStringLiteral("RADIO_ON_32")));
    }
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = onScreen.pixel(x, y), b = expected.pixel(x, y);
            differing += std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
                         std::abs(qBlue(a) - qBlue(b)) > 2;
        }
    EXPECT_EQ(differing, 0) << "the radio image is drawn sharp, pixel for pixel";
    if (differing && qEnvironmentVariableIsSet("TINTOREL_SAVE_RENDER")) {
        onScreen.save(qEnvironmentVariable("TINTOREL_SAVE_RENDER") + "-screen.png");
        expected.save(qEnvironmentVariable("TINTOREL_SAVE_RENDER") + "-expected.png");
    }
}

// Counts the paints of some widgets.
class TPaintCounter : public QObject
{
public:
    explicit TPaintCounter(std::initializer_list<QWidget *> widgets)
    {
        for (QWidget *widget : widgets)
            widget->installEventFilter(this);
    }
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

QImage Solid(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A still screen costs the tick no request and no repaint: with point lock on the tick looks at
// the point every time but reads it only after something was drawn there, and then at once;
// with the pointer still and no lock the tick rests, asking nothing, until the pointer moves.
// Requests are counted on the X11 backend's connection.
TEST_F(MainWindowX11Test, StillScreenAndStillPointerCostNoRequestAndNoRepaint)
{
    if (Scale != QLatin1String("none"))
        GTEST_SKIP() << "runs on the unscaled display";
    Open("ZoomState=1\r\nPickingArea=1\r\n");
    TfmColorPicker &w = *Window;
    xcb_connection_t *c = X11ConnectionOf(ThePlatform());
    ASSERT_NE(c, nullptr);
    const QPoint at(1100, 890); // beside the window
    Client.Show(Solid(QSize(120, 80), Ink), QPoint(1050, 850));
    Client.MovePointer(at);
    ASSERT_TRUE(WaitUntil([&] { return w.SamplePoint() == at; }, 10000));

    w.TogglePointLock();
    Child<QTimer>(w, "Timer")->stop(); // the test ticks by itself
    w.TimerTimer();
    Pump(200);
    EXPECT_EQ(w.SampledColor(), PackColor(0x33, 0x66, 0xCC));
    TRequestCount requests(c);
    TPaintCounter paints({Child<QWidget>(w, "pbColor"), Child<QWidget>(w, "pbZoom"),
                          Child<QLabel>(w, "lbColor"), Child<QLabel>(w, "lbPosition")});
    for (int i = 0; i < 5; ++i) {
        w.TimerTimer();
        Pump(20);
    }
    EXPECT_EQ(requests.Since(), 0u) << "five ticks over a still screen";
    EXPECT_EQ(paints.Paints, 0);

    // A window that appears under the locked point shows at the next tick.
    Client.Show(Solid(QSize(30, 30), Paper), at - QPoint(15, 15));
    w.TimerTimer();
    EXPECT_EQ(w.SampledColor(), PackColor(0xCC, 0x66, 0x33));
    EXPECT_GT(requests.Since(), 0u);
    EXPECT_TRUE(WaitUntil([&] { return paints.Paints >= 2; }, 10000))
        << "the swatch and the magnifier";

    // Unlocked and still, the tick rests: the server reports the first move, however the pointer
    // moved, so a rest asks nothing.
    w.TogglePointLock();
    Child<QTimer>(w, "Timer")->start();
    ASSERT_TRUE(WaitUntil([&] { return w.Resting(); }, 10000));
    requests.Since();
    Pump(2000);
    EXPECT_EQ(requests.Since(), 0u) << "two seconds of rest";
    EXPECT_TRUE(w.Resting());

    // A device's move and a pointer placed by a program each wake the tick at once (the
    // resting tick is stopped first: only the server's report can wake it).
    Child<QTimer>(w, "Timer")->stop();
    ASSERT_EQ(Xdotool({"mousemove_relative", "2", "0"}).ExitCode, 0);
    EXPECT_TRUE(WaitUntil([&] { return w.SamplePoint() == at + QPoint(2, 0); }, 10000));
    EXPECT_FALSE(w.Resting());
    ASSERT_TRUE(WaitUntil([&] { return w.Resting(); }, 10000));
    Child<QTimer>(w, "Timer")->stop();
    Client.MovePointer(at - QPoint(5, 5));
    EXPECT_TRUE(WaitUntil([&] { return w.SamplePoint() == at - QPoint(5, 5); }, 10000));
    EXPECT_EQ(w.SampledColor(), PackColor(0xCC, 0x66, 0x33));

    // A freeze ends the rest (a frozen screen may report the pointer otherwise).
    ASSERT_TRUE(WaitUntil([&] { return w.Resting(); }, 10000));
    w.ToggleScreenFreeze();
    EXPECT_FALSE(w.Resting());
    w.ToggleScreenFreeze();
}

// Sets Xft.dpi in the server's resource database, as a desktop's settings daemon does.
void SetXftDpi(int dpi)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, XCB_ATOM_RESOURCE_MANAGER,
                        XCB_ATOM_STRING, 8, uint32_t(resources.size()), resources.c_str());
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--scale="))
            Scale = QString::fromLatin1(argv[i] + 8);
    // No desktop settings of the machine decide the theme: no session bus, no GTK settings.
    qunsetenv("GTK_THEME");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("XDG_RUNTIME_DIR");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TXServer server(false, {Scale == QLatin1String("none") ? "1280x1024x24" : "2560x1600x24"});
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    if (Scale == QLatin1String("factor"))
        qputenv("QT_SCALE_FACTOR", "2");
    else if (Scale == QLatin1String("xft"))
        SetXftDpi(192);
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
