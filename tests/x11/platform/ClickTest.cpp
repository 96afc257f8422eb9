// The left-button release watcher and the pointer position with real xdotool input.
#include "TestWindows.h"

#include "platform/x11/X11Platform.h"
#include "x11/XServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
class ClickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform = CreateX11Platform();
        Watcher = Platform->CreateClickWatcher();
        QObject::connect(Watcher.get(), &TClickWatcher::LeftButtonReleased, [this] { ++Released; });
        Window = std::make_unique<TPictureWindow>(Filled(QSize(100, 100), qRgb(0, 128, 0)),
                                                  QPoint(200, 200));
        ASSERT_TRUE(WaitUntil([&] { return Window->Paints > 0; }, 5000));
        ASSERT_EQ(Xdotool({"mousemove", "250", "250"}).ExitCode, 0);
        Pump(100);
    }

    // Places the pointer as another program does, on a connection of its own.
    static void WarpPointer(QPoint to)
    {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_warp_pointer(c, XCB_WINDOW_NONE, screen->root, 0, 0, 0, 0, int16_t(to.x()),
                         int16_t(to.y()));
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        xcb_disconnect(c);
    }

    static void Click(const char *button)
    {
        ASSERT_EQ(Xdotool({"click", button}).ExitCode, 0);
        Pump(200);
    }

    std::unique_ptr<TPlatformServices> Platform;
    std::unique_ptr<TClickWatcher> Watcher;
    std::unique_ptr<TPictureWindow> Window;
    int Released = 0;
};

TEST_F(ClickTest, LeftReleasesAreSeenOnceEachAndStillReachTheWindow)
{
    Click("1");
    EXPECT_TRUE(WaitUntil([&] { return Released == 1; }, 5000));
    Click("1");
    EXPECT_TRUE(WaitUntil([&] { return Released == 2; }, 5000));
    Pump(200);
    EXPECT_EQ(Released, 2) << "one signal per release";
    EXPECT_TRUE(WaitUntil([&] { return Window->Releases[Qt::LeftButton] == 2; }, 5000))
        << "the clicks are not swallowed";
}

TEST_F(ClickTest, OtherButtonsPressesAndMovesAreIgnored)
{
    Click("3");
    Click("2");
    ASSERT_EQ(Xdotool({"mousedown", "1"}).ExitCode, 0);
    ASSERT_EQ(Xdotool({"mousemove", "260", "260"}).ExitCode, 0);
    Pump(200);
    EXPECT_EQ(Released, 0);
    EXPECT_TRUE(WaitUntil([&] { return Window->Releases[Qt::RightButton] == 1; }, 5000));
    ASSERT_EQ(Xdotool({"mouseup", "1"}).ExitCode, 0);
    EXPECT_TRUE(WaitUntil([&] { return Released == 1; }, 5000));
}

// The pointer watch hears the first move once, however the pointer moved: as a device moves it
// (relative XTEST motion), placed by another program through XTEST or by a warp (neither makes a
// raw input event); and the left-button releases go on being seen after it ends (both share
// one selection of raw events).
TEST_F(ClickTest, PointerWatchHearsTheFirstMoveOnceHoweverItCame)
{
    const std::vector<std::pair<const char *, std::function<void()>>> moves = {
        {"device",
         [] {
             Xdotool({"mousemove_relative", "2", "1"});
         }},
        {"placed through XTEST",
         [] {
             Xdotool({"mousemove", "300", "310"});
         }},
        {"warped by another program", [] { WarpPointer(QPoint(320, 330)); }},
    };
    for (const auto &[how, move] : moves) {
        SCOPED_TRACE(how);
        int moved = 0;
        ASSERT_EQ(Platform->WatchPointer([&] { ++moved; }),
                  TPlatformServices::TPointerWatchReach::EveryMove);
        Pump(100);
        EXPECT_EQ(moved, 0);
        move();
        EXPECT_TRUE(WaitUntil([&] { return moved == 1; }, 5000));
        Xdotool({"mousemove_relative", "2", "1"});
        Pump(200);
        EXPECT_EQ(moved, 1) << "once: the watch has ended";
    }
    Click("1");
    EXPECT_TRUE(WaitUntil([&] { return Released == 1; }, 5000));

    int moved = 0;
    ASSERT_NE(Platform->WatchPointer([&] { ++moved; }),
              TPlatformServices::TPointerWatchReach::None);
    Platform->StopWatchingPointer();
    ASSERT_EQ(Xdotool({"mousemove_relative", "2", "1"}).ExitCode, 0);
    WarpPointer(QPoint(340, 350));
    Pump(200);
    EXPECT_EQ(moved, 0) << "a stopped watch stays silent";
}

// On a server without RECORD the watch hears the moves of devices only (raw input events) and
// says so, so that its caller still looks for a pointer that a program placed. (Xvfb turns XTEST
// off with RECORD, so no move can be made there.)
TEST(PointerWatchWithoutRecord, SaysItHearsDeviceMovesOnly)
{
    const std::string display = std::getenv("DISPLAY");
    {
        TXServer server(false, {"640x480x24"}, {"-extension", "RECORD"});
        auto platform = CreateX11Platform();
        EXPECT_EQ(platform->WatchPointer([] {}),
                  TPlatformServices::TPointerWatchReach::DeviceMoves);
        platform->StopWatchingPointer();
    }
    setenv("DISPLAY", display.c_str(), 1);
}

TEST_F(ClickTest, PointerIsReadAndSetInRootPixels)
{
    ASSERT_EQ(Xdotool({"mousemove", "123", "456"}).ExitCode, 0);
    EXPECT_EQ(Platform->PointerPos(), QPoint(123, 456));
    Platform->SetPointerPos(QPoint(1000, 20));
    const std::string where = Xdotool({"getmouselocation"}).Output;
    EXPECT_EQ(where.substr(0, where.find(" screen")), "x:1000 y:20");
    EXPECT_EQ(Platform->PointerPos(), QPoint(1000, 20));
}
} // namespace
