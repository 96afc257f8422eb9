// The sampler and the freezer when the screen changes size (RandR) and on a server with two X
// screens. The server starts with a 2560x1440 first screen, which RandR can switch to a
// 1920x1080 mode and back, and a 1280x1024 second screen.
#include "SamplerCopy.h"
#include "platform/ShortcutWord.h"
#include "platform/x11/OSX11.h"
#include "platform/x11/X11Platform.h"
#include "support/Wait.h"
#include "x11/XServer.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <xcb/randr.h>

#include <memory>

namespace {

// The test's own client: coloured windows on either screen, the pointer, and the first
// screen's RandR mode. A mode a client adds lives only as long as that client's connection, so
// this connection stays open for the whole test.
class TClient
{
public:
    TClient()
    {
        C = xcb_connect(nullptr, nullptr);
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(C)); it.rem; xcb_screen_next(&it))
            Screens.push_back(it.data);
    }
    ~TClient()
    {
        SetSize(2560, 1440);
        xcb_disconnect(C);
    }

    xcb_window_t Root(int screen) const { return Screens.at(size_t(screen))->root; }

    // A window of one colour (0xRRGGBB) on the screen; waits until the screen shows it.
    xcb_window_t Show(int screen, QRect rect, quint32 colour)
    {
        const xcb_window_t window = xcb_generate_id(C);
        const uint32_t values[] = {colour, 1};
        xcb_create_window(C, XCB_COPY_FROM_PARENT, window, Root(screen), int16_t(rect.x()),
                          int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, Screens.at(size_t(screen))->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(C, window);
        xcb_flush(C);
        EXPECT_TRUE(WaitUntil([&] { return Pixel(screen, rect.center()) == colour; }, 5000))
            << "the test window did not appear";
        return window;
    }

    void Recolour(xcb_window_t window, quint32 colour)
    {
        xcb_change_window_attributes(C, window, XCB_CW_BACK_PIXEL, &colour);
        xcb_clear_area(C, 0, window, 0, 0, 0, 0);
        Sync();
    }

    // What the server shows at p, or 0x1000000 when p is off the screen.
    quint32 Pixel(int screen, QPoint p)
    {
        auto *reply = xcb_get_image_reply(C,
                                          xcb_get_image(C, XCB_IMAGE_FORMAT_Z_PIXMAP, Root(screen),
                                                        int16_t(p.x()), int16_t(p.y()), 1, 1, ~0u),
                                          nullptr);
        quint32 pixel = 0x1000000;
        if (reply && xcb_get_image_data_length(reply) >= 4) {
            memcpy(&pixel, xcb_get_image_data(reply), 4);
            pixel &= 0xFFFFFF;
        }
        free(reply);
        return pixel;
    }

    void MovePointer(int screen, QPoint p)
    {
        xcb_warp_pointer(C, XCB_WINDOW_NONE, Root(screen), 0, 0, 0, 0, int16_t(p.x()),
                         int16_t(p.y()));
        Sync();
    }

    // Switches the first screen to a width x height mode (added when it is missing) and gives
    // the screen that size, as a resolution change does.
    void SetSize(int width, int height)
    {
        xcb_window_t root = Root(0);
        auto *resources = xcb_randr_get_screen_resources_reply(
            C, xcb_randr_get_screen_resources(C, root), nullptr);
        ASSERT_NE(resources, nullptr);
        const xcb_randr_output_t output = xcb_randr_get_screen_resources_outputs(resources)[0];
        const xcb_randr_crtc_t crtc = xcb_randr_get_screen_resources_crtcs(resources)[0];
        xcb_randr_mode_t mode = XCB_NONE;
        const xcb_randr_mode_info_t *modes = xcb_randr_get_screen_resources_modes(resources);
        for (int i = 0; i < xcb_randr_get_screen_resources_modes_length(resources); ++i)
            if (modes[i].width == width && modes[i].height == height)
                mode = modes[i].id;
        if (mode == XCB_NONE) {
            const std::string name = std::to_string(width) + "x" + std::to_string(height);
            xcb_randr_mode_info_t info{};
            info.width = uint16_t(width);
            info.height = uint16_t(height);
            info.name_len = uint16_t(name.size());
            auto *created = xcb_randr_create_mode_reply(
                C, xcb_randr_create_mode(C, root, info, uint32_t(name.size()), name.c_str()),
                nullptr);
            ASSERT_NE(created, nullptr);
            mode = created->mode;
            free(created);
            xcb_randr_add_output_mode(C, output, mode);
        }
        // The screen is made larger before the monitor's mode grows, smaller after it shrinks:
        // the monitor always lies inside the screen.
        const xcb_screen_t *screen = Screens.front();
        auto setScreenSize = [&] {
            EXPECT_EQ(xcb_request_check(C, xcb_randr_set_screen_size_checked(
                                               C, root, uint16_t(width), uint16_t(height),
                                               screen->width_in_millimeters,
                                               screen->height_in_millimeters)),
                      nullptr);
        };
        auto *before = xcb_get_geometry_reply(C, xcb_get_geometry(C, root), nullptr);
        const bool grows = before && width > before->width;
        free(before);
        if (grows)
            setScreenSize();
        auto *set = xcb_randr_set_crtc_config_reply(
            C,
            xcb_randr_set_crtc_config(C, crtc, XCB_CURRENT_TIME, resources->config_timestamp, 0, 0,
                                      mode, XCB_RANDR_ROTATION_ROTATE_0, 1, &output),
            nullptr);
        free(resources);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->status, XCB_RANDR_SET_CONFIG_SUCCESS);
        free(set);
        if (!grows)
            setScreenSize();
        auto *geometry = xcb_get_geometry_reply(C, xcb_get_geometry(C, root), nullptr);
        ASSERT_NE(geometry, nullptr);
        EXPECT_EQ(QSize(geometry->width, geometry->height), QSize(width, height));
        free(geometry);
    }

    void Sync() { free(xcb_get_input_focus_reply(C, xcb_get_input_focus(C), nullptr)); }

    xcb_connection_t *C = nullptr;
    std::vector<xcb_screen_t *> Screens;
};

constexpr quint32 White = 0xFFFFFF, Teal = 0x00C0A0, Plum = 0x8E4585, Amber = 0xFFBF00;

// The sampler's colour value (red in the low byte) of a 0xRRGGBB pixel.
TColor Colour(quint32 rgb)
{
    return PackColor(int(rgb >> 16), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

class ScreensTest : public ::testing::Test
{
protected:
    void StartPlatform()
    {
        Platform = CreateX11Platform();
        Sampler = Platform->CreateSampler();
        Freezer = Platform->CreateFreezer();
    }

    void TearDown() override
    {
        Freezer.reset();
        Sampler.reset();
        Platform.reset();
    }

    // What the magnifier copies of rect, pixel for pixel (0xRRGGBB).
    QImage Copy(const QRect &rect) { return CopyOfScreen(*Sampler, rect, Qt::red); }

    TClient Client;
    std::unique_ptr<TPlatformServices> Platform;
    std::unique_ptr<TColorSampler> Sampler;
    std::unique_ptr<TScreenFreezer> Freezer;
};

TEST_F(ScreensTest, AreaAddedAfterStartIsReadLiveFrozenAndMagnified)
{
    Client.SetSize(1920, 1080);
    StartPlatform(); // it starts on the small screen
    Client.SetSize(2560, 1440);
    const xcb_window_t window = Client.Show(0, QRect(2300, 1250, 200, 150), Teal);

    EXPECT_TRUE(WaitUntil([&] { return Sampler->GetColor(2400, 1300, 1) == Colour(Teal); }, 5000))
        << "live: " << std::hex << Sampler->GetColor(2400, 1300, 1);
    EXPECT_EQ(Sampler->GetColor(2400, 1300, 7), Colour(Teal));
    const QImage copy = Copy(QRect(2390, 1290, 8, 8));
    EXPECT_EQ(copy.pixel(7, 7) & 0xFFFFFF, Teal) << "magnified";

    Freezer->Freeze();
    Client.Recolour(window, Plum);
    EXPECT_EQ(Sampler->GetColor(2400, 1300, 1), Colour(Teal)) << "frozen";
    EXPECT_EQ(Client.Pixel(0, QPoint(2400, 1300)), Teal) << "the freeze covers the new area";
    Freezer->Unfreeze();
    EXPECT_TRUE(WaitUntil([&] { return Sampler->GetColor(2400, 1300, 1) == Colour(Plum); }, 5000));
}

TEST_F(ScreensTest, SquareOverAShrunkEdgeCountsOutsideAsBlack)
{
    StartPlatform(); // it starts on the large screen
    Client.Show(0, QRect(1880, 1040, 40, 40), White);
    Client.SetSize(1920, 1080);

    // The corner square: 4 of 9 pixels on the screen, all white: 113.33.
    EXPECT_EQ(Sampler->GetColor(1919, 1079, 3), 0x717171u);
    const QImage copy = Copy(QRect(1918, 1078, 4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(copy.pixel(x, y) & 0xFFFFFF, x < 2 && y < 2 ? White : 0u) << x << "," << y;

    Freezer->Freeze();
    EXPECT_EQ(Sampler->GetColor(1919, 1079, 3), 0x717171u) << "frozen";
    Freezer->Unfreeze();
}

TEST_F(ScreensTest, ReadsTheScreenThePointerIsOn)
{
    StartPlatform();
    Client.Show(0, QRect(100, 100, 50, 50), Amber);
    const xcb_window_t second = Client.Show(1, QRect(100, 100, 50, 50), Plum);

    Client.MovePointer(1, QPoint(120, 130));
    EXPECT_EQ(Platform->PointerPos(), QPoint(120, 130));
    EXPECT_EQ(Sampler->GetColor(120, 130, 1), Colour(Plum));
    EXPECT_EQ(Sampler->GetColor(120, 130, 5), Colour(Plum));
    EXPECT_EQ(Copy(QRect(118, 128, 4, 4)).pixel(1, 1) & 0xFFFFFF, Plum);
    // The pointer nudged by one pixel stays on its screen.
    Platform->SetPointerPos(QPoint(121, 130));
    EXPECT_EQ(Platform->PointerPos(), QPoint(121, 130));
    EXPECT_EQ(Sampler->GetColor(121, 130, 1), Colour(Plum));

    // Frozen: both screens keep what they showed.
    Freezer->Freeze();
    Client.Recolour(second, Teal);
    EXPECT_EQ(Sampler->GetColor(120, 130, 1), Colour(Plum));
    EXPECT_EQ(Client.Pixel(1, QPoint(120, 130)), Plum) << "the second screen is frozen too";
    Freezer->Unfreeze();
    EXPECT_TRUE(WaitUntil([&] { return Sampler->GetColor(120, 130, 1) == Colour(Teal); }, 5000));

    Client.MovePointer(0, QPoint(120, 130));
    EXPECT_EQ(Platform->PointerPos(), QPoint(120, 130));
    EXPECT_EQ(Sampler->GetColor(120, 130, 1), Colour(Amber));
}

// The hotkey works whichever screen the pointer (and so the keyboard) is on.
TEST_F(ScreensTest, HotKeyFiresOnEveryScreen)
{
    StartPlatform();
    int pressed = 0;
    std::unique_ptr<THotKeyGrabber> grabber = Platform->CreateGrabber();
    grabber->OnHotKey = [&pressed](THotKeyGrabber *) { ++pressed; };
    grabber->SetHotKey(swCtrl | swAlt | 'P');
    for (int screen : {1, 0}) {
        Client.MovePointer(screen, QPoint(120, 130));
        const int before = pressed;
        ASSERT_EQ(Xdotool({"key", "ctrl+alt+p"}).ExitCode, 0);
        EXPECT_TRUE(WaitUntil([&] { return pressed == before + 1; }, 5000)) << "screen " << screen;
    }
    // Withdrawn, it fires on neither.
    grabber->SetHotKey(0);
    Client.MovePointer(1, QPoint(120, 130));
    ASSERT_EQ(Xdotool({"key", "ctrl+alt+p"}).ExitCode, 0);
    WaitUntil([] { return false; }, 300);
    EXPECT_EQ(pressed, 2);
}

} // namespace

int main(int argc, char **argv)
{
    TXServer server(false, {"2560x1440x24", "1280x1024x24"});
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
