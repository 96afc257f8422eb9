// Finding and raising a running copy, with and without a window manager. The "running copy" is
// a plain X window with the program's class and title, as Qt's main window has them.
#include "RawX.h"

#include "platform/RunningCopy.h"
#include "x11/XServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {
// WM_STATE values from ICCCM.
constexpr uint32_t NormalState = 1, IconicState = 3;

// Polls every 10 ms. After the deadline it checks once more, so a success that arrives at the last
// moment still counts.
bool Eventually(const std::function<bool()> &done, int timeoutMs = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class TTopLevels : public TRawX
{
public:
    xcb_window_t Create(const std::string &windowClass, const std::string &title)
    {
        const xcb_window_t window = xcb_generate_id(C);
        const uint32_t values[] = {Screen->white_pixel};
        xcb_create_window(C, XCB_COPY_FROM_PARENT, window, Root, 50, 50, 200, 150, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, Screen->root_visual, XCB_CW_BACK_PIXEL,
                          values);
        // WM_CLASS holds the instance name and the class name, each ending in NUL. That is why the
        // callers pass strings built with an explicit length.
        xcb_change_property(C, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            uint32_t(windowClass.size()), windowClass.data());
        xcb_change_property(C, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            uint32_t(title.size()), title.data());
        // The title goes into both WM_NAME and _NET_WM_NAME, so the copy is found whichever of the
        // two the lookup reads.
        xcb_change_property(C, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_NAME"),
                            Atom("UTF8_STRING"), 8, uint32_t(title.size()), title.data());
        xcb_map_window(C, window);
        // Makes sure the window exists and its properties are set on the server before the caller
        // relies on them. Under a window manager the mapping still finishes later, which is why
        // those tests wait with Eventually.
        Sync();
        return window;
    }

    xcb_window_t CreateOurs()
    {
        // 18 bytes: "tintorel" plus NUL is 9, and "Tintorel" plus NUL is another 9.
        return Create(std::string("tintorel\0Tintorel\0", 18), "Tintorel");
    }

    std::vector<uint32_t> Property(xcb_window_t window, const char *name)
    {
        auto *reply = xcb_get_property_reply(
            C, xcb_get_property(C, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        std::vector<uint32_t> values;
        // Only 32-bit properties are read, up to 1024 of them. The value length is in bytes, hence
        // the division by 4. Any other format gives an empty result.
        if (reply && reply->format == 32) {
            auto *data = static_cast<uint32_t *>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
        return values;
    }

    uint32_t WmState(xcb_window_t window)
    {
        auto state = Property(window, "WM_STATE");
        // 0 means the window has no WM_STATE, which is the case when no window manager has managed
        // it.
        return state.empty() ? 0 : state[0];
    }

    xcb_window_t Focus()
    {
        auto *reply = xcb_get_input_focus_reply(C, xcb_get_input_focus(C), nullptr);
        const xcb_window_t focus = reply ? reply->focus : 0;
        free(reply);
        return focus;
    }

    // This is the ICCCM way to ask for iconifying: a WM_CHANGE_STATE message sent to the root with
    // the substructure masks, so that the window manager receives it.
    void Iconify(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = Atom("WM_CHANGE_STATE");
        message.data.data32[0] = IconicState;
        xcb_send_event(C, 0, Root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
        Sync();
    }
};

TEST(RunningCopyTest, WithoutWindowManagerRaisesAndFocusesIt)
{
    TXServer server;
    TTopLevels x;
    const xcb_window_t ours = x.CreateOurs();
    // Same title but a different class. This window is created last and sits on top, so it must
    // not be taken for the running copy.
    const xcb_window_t other = x.Create(std::string("xterm\0XTerm\0", 12), "Tintorel");
    ASSERT_EQ(x.RootChildren().back(), other);
    EXPECT_TRUE(RaiseRunningCopy());
    EXPECT_EQ(x.RootChildren().back(), ours);
    // With no window manager, RaiseRunningCopy itself has to restack the window and give it the
    // focus.
    EXPECT_EQ(x.Focus(), ours);
}

TEST(RunningCopyTest, UnderWindowManagerRestoresIconicAndActivates)
{
    TXServer server(true);
    TTopLevels x;
    const xcb_window_t ours = x.CreateOurs();
    // The window manager sets WM_STATE only once it has managed the window. Iconifying before that
    // could be lost.
    ASSERT_TRUE(Eventually([&] { return x.WmState(ours) == NormalState; }));
    x.Iconify(ours);
    ASSERT_TRUE(Eventually([&] { return x.WmState(ours) == IconicState; }));
    const xcb_window_t other = x.Create(std::string("xterm\0XTerm\0", 12), "Terminal");
    ASSERT_TRUE(Eventually([&] { return x.WmState(other) == NormalState; }));

    EXPECT_TRUE(RaiseRunningCopy());
    EXPECT_TRUE(Eventually([&] { return x.WmState(ours) == NormalState; })) << "restored";
    // EWMH lists _NET_CLIENT_LIST_STACKING from bottom to top, so back() is the window on top.
    EXPECT_TRUE(Eventually([&] {
        auto active = x.Property(x.Root, "_NET_ACTIVE_WINDOW");
        auto stacking = x.Property(x.Root, "_NET_CLIENT_LIST_STACKING");
        return !active.empty() && active[0] == ours && !stacking.empty() && stacking.back() == ours;
    })) << "active and on top";
}

TEST(RunningCopyTest, UnderWindowManagerBringsVisibleCopyToFront)
{
    TXServer server(true);
    TTopLevels x;
    const xcb_window_t ours = x.CreateOurs();
    const xcb_window_t other = x.Create(std::string("xterm\0XTerm\0", 12), "Terminal");
    ASSERT_TRUE(Eventually([&] {
        auto stacking = x.Property(x.Root, "_NET_CLIENT_LIST_STACKING");
        return !stacking.empty() && stacking.back() == other;
    }));
    EXPECT_TRUE(RaiseRunningCopy());
    EXPECT_TRUE(Eventually([&] {
        auto stacking = x.Property(x.Root, "_NET_CLIENT_LIST_STACKING");
        return !stacking.empty() && stacking.back() == ours;
    }));
}

TEST(RunningCopyTest, NoneFound)
{
    TXServer server;
    TTopLevels x;
    // The program's title but a different class.
    x.Create(std::string("xterm\0XTerm\0", 12), "Tintorel");              // other program
    // The program's class but a different title. A match needs both.
    x.Create(std::string("tintorel\0Tintorel\0", 18), "Tintorel - Help"); // other title
    const auto before = x.RootChildren();
    EXPECT_FALSE(RaiseRunningCopy());
    // Root children come back in stacking order, so an equal list shows that nothing was
    // restacked.
    EXPECT_EQ(x.RootChildren(), before) << "nothing was restacked";
}

// No server is started here. DISPLAY is first set to :4095 and then unset, and nothing is found
// either time.
TEST(RunningCopyTest, NoDisplayFindsNone)
{
    const QByteArray saved = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":4095");
    EXPECT_FALSE(RaiseRunningCopy());
    qunsetenv("DISPLAY");
    EXPECT_FALSE(RaiseRunningCopy());
    // Restores DISPLAY for whatever runs after this test.
    qputenv("DISPLAY", saved);
}
} // namespace
