// The screenshot tool on a real X server with openbox: every picture shows its window with the
// frame, and a picture that would come out smaller than its window is refused loudly.

#include "SessionBus.h"
#include "x11/XServer.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

namespace {

// The tool with its standard error joined to its output.
TProgramResult RunTool(const QStringList &args)
{
    return RunProgram(QStringList{"sh", "-c", "exec \"$0\" \"$@\" 2>&1", SCREENSHOT_TOOL} + args,
                      180000);
}

// A plain window of the given place and size, mapped outside the window manager's reach
// (override-redirect), so that it stays exactly where it is put.
class TPlainWindow
{
public:
    explicit TPlainWindow(const QRect &rect) : FConnection(xcb_connect(nullptr, nullptr))
    {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data;
        FWindow = xcb_generate_id(FConnection);
        const uint32_t values[] = {screen->white_pixel, 1};
        xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, FWindow, screen->root,
                          int16_t(rect.x()), int16_t(rect.y()), uint16_t(rect.width()),
                          uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                          values);
        xcb_map_window(FConnection, FWindow);
        free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    }
    ~TPlainWindow() { xcb_disconnect(FConnection); }
    QString Id() const { return QString::number(FWindow); }

private:
    xcb_connection_t *FConnection;
    xcb_window_t FWindow;
};

} // namespace

// The program's windows, light: each picture is the window with openbox's frame around it.
TEST(ScreenshotTool, PicturesShowWholeFramedWindows)
{
    QTemporaryDir folder;
    const TProgramResult result = RunTool({folder.path(), "light"});
    ASSERT_EQ(result.ExitCode, 0) << result.Output;
    const struct
    {
        const char *Name;
        QSize Client; // at least this big inside the frame
        bool Framed;
    } pictures[] = {{"wheel-rgb-18", {554, 554}, true},   {"wheel-ryb-6", {554, 554}, true},
                    {"text-sample", {560, 308}, true},    {"about", {100, 50}, true},
                    {"language", {100, 50}, true},        {"hotkeys", {100, 50}, true},
                    {"hotkey-conflict", {100, 50}, true}, {"menu", {50, 50}, false}};
    for (const auto &p : pictures) {
        const QImage image(QDir(folder.path()).filePath(p.Name + QStringLiteral("-light.png")));
        ASSERT_FALSE(image.isNull()) << p.Name;
        // A frame adds a border at the sides and a title bar above.
        const QSize frame = p.Framed ? QSize(1, 10) : QSize(0, 0);
        EXPECT_GE(image.width(), p.Client.width() + frame.width()) << p.Name;
        EXPECT_GE(image.height(), p.Client.height() + frame.height()) << p.Name;
    }
}

// Windows of another program, by id: written when the whole window is on the screen; a window
// that reaches off the screen would give a smaller picture, which is refused.
TEST(ScreenshotTool, RefusesPicturesSmallerThanTheWindow)
{
    QTemporaryDir folder;
    const struct
    {
        QRect Window;
        bool Written;
    } cases[] = {{{100, 100, 300, 200}, true}, {{1200, 900, 300, 200}, false}};
    for (const auto &c : cases) {
        TPlainWindow window(c.Window);
        const QString file = folder.filePath(QStringLiteral("window-%1.png").arg(c.Window.x()));
        const TProgramResult result = RunTool({"--window", file, window.Id()});
        const QImage image(file);
        if (c.Written) {
            EXPECT_EQ(result.ExitCode, 0) << result.Output;
            EXPECT_EQ(image.size(), c.Window.size());
        } else {
            EXPECT_EQ(result.ExitCode, 1);
            EXPECT_NE(result.Output.find("smaller than the window (300 x 200)"), std::string::npos)
                << result.Output;
            EXPECT_TRUE(image.isNull());
        }
    }
}

int main(int argc, char **argv)
{
    qunsetenv("GTK_THEME");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TXServer server(true);
    TSessionBus bus(PORTAL_STUB, 2); // the desktop prefers light
    qputenv("QT_QPA_PLATFORM", "xcb");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
