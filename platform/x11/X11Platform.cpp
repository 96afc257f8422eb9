/*
 * Builds the X11 backend around one TX11Context made in the platform's constructor. Each sampler,
 * freezer, grabber, click watcher and screen pick that the factories make gets a shared_ptr to it.
 * Pointer position, warping, window activation and key codes all go over the context's connection.
 */
#include "platform/x11/X11Platform.h"

#include "platform/DesktopOSUtil.h"
#include "platform/x11/ClickWatcherX11.h"
#include "platform/x11/HotKeyX11.h"
#include "platform/x11/OSX11.h"
#include "platform/x11/PointerWatchX11.h"
#include "platform/x11/RaiseWindowX11.h"
#include "platform/x11/ScreenPickX11.h"
#include "platform/x11/ThemeVariantX11.h"
#include "platform/x11/X11Context.h"
#include "platform/x11/XWayland.h"

#include <QKeyEvent>
#include <QWindow>

// HotKeys is built after X, on which it works, because members are initialised in declaration
// order.
TX11Context::TX11Context() : HotKeys(std::make_unique<THotKeyTable>(X)) {}

// Defaulted here, where THotKeyTable is a complete type, as its unique_ptr's deleter needs.
TX11Context::~TX11Context() = default;

namespace {
class TX11Platform : public TPlatformServices
{
public:
    // FPointerWatch follows FContext in declaration order, so it receives the context already
    // made.
    TX11Platform() : FContext(std::make_shared<TX11Context>()), FPointerWatch(FContext) {}

    std::unique_ptr<TColorSampler> CreateSampler() override
    {
        return std::make_unique<TX11ColorSampler>(FContext);
    }
    std::unique_ptr<TScreenFreezer> CreateFreezer() override
    {
        return std::make_unique<TX11ScreenFreezer>(FContext);
    }
    std::unique_ptr<THotKeyGrabber> CreateGrabber() override
    {
        return std::make_unique<TPlatformHotKeyGrabber>(FContext);
    }
    std::unique_ptr<TClickWatcher> CreateClickWatcher() override
    {
        return std::make_unique<TX11ClickWatcher>(FContext);
    }
    TOSUtil &OSUtil() override { return FOSUtil; }
    xcb_connection_t *Conn() const { return FContext->X.Conn(); }
    std::unique_ptr<TScreenPick> CreateScreenPick() override
    {
        return std::make_unique<TX11ScreenPick>(FContext);
    }
    QString ScreenProblem() override
    {
        // Any connection that is not XWayland reports no problem.
        if (!IsXWayland(FContext->X.Conn()))
            return {};
        return QStringLiteral("Tintorel runs through XWayland here, where a Wayland desktop shows "
                              "it only its own windows: every colour read from the screen would "
                              "be black. Start it as a Wayland program, without "
                              "QT_QPA_PLATFORM=xcb.");
    }

    // On a server with several X screens the position is the one on the screen the pointer is
    // on, and that screen is the one the sampler reads from then on.
    QPoint PointerPos() override
    {
        TXConnection &x = FContext->X;
        auto reply = TXConnection::Own(
            xcb_query_pointer_reply(x.Conn(), xcb_query_pointer(x.Conn(), x.Root()), nullptr));
        x.Drain();
        // Without a reply the result is (0, 0), and PointerRoot keeps its last value.
        if (!reply)
            return QPoint();
        // Stored so that the sampler and SetPointerPos then use the screen the pointer is on.
        FContext->PointerRoot = reply->root;
        return QPoint(reply->root_x, reply->root_y);
    }

    void SetPointerPos(QPoint pos) override
    {
        TXConnection &x = FContext->X;
        // Before any PointerPos call, the default screen's root is used.
        const xcb_window_t root =
            FContext->PointerRoot != XCB_WINDOW_NONE ? FContext->PointerRoot : x.Root();
        // Coordinates are relative to the root and cut to 16 bits; with no source window, the move
        // always happens.
        xcb_warp_pointer(x.Conn(), XCB_WINDOW_NONE, root, 0, 0, 0, 0, int16_t(pos.x()),
                         int16_t(pos.y()));
        xcb_flush(x.Conn());
    }

    TPointerWatchReach WatchPointer(std::function<void()> onMoved) override
    {
        return FPointerWatch.Start(std::move(onMoved));
    }
    void StopWatchingPointer() override { FPointerWatch.Stop(); }

    int KeyPressCode(const QKeyEvent &event) override
    {
        // On xcb Qt gives the X keycode and the event's X state; events made by a program
        // (without a keycode) fall back to Qt's key.
        const quint32 keycode = event.nativeScanCode();
        // X keycodes fit in 8 bits, so 0 or anything above 255 is not one.
        if (keycode == 0 || keycode > 255)
            return TPlatformServices::KeyPressCode(event);
        return FContext->HotKeys->KeyPressCode(xcb_keycode_t(keycode),
                                               uint16_t(event.nativeModifiers()));
    }

    void ActivateWindow(QWindow &window, const QString &) override
    {
        TXConnection &x = FContext->X;
        // Drain passes on any events read during the raise's closing round trip.
        RaiseWindowX11(x.Conn(), x.Root(), xcb_window_t(window.winId()));
        x.Drain();
    }

    void SetDarkTitleBar(QWindow &window) override { SetGtkThemeVariant(window, "dark"); }

private:
    std::shared_ptr<TX11Context> FContext;
    TPointerWatch FPointerWatch;
    TDesktopOSUtil FOSUtil;
};
} // namespace

std::unique_ptr<TPlatformServices> CreateX11Platform()
{
    return std::make_unique<TX11Platform>();
}

xcb_connection_t *X11ConnectionOf(TPlatformServices &platform)
{
    // dynamic_cast gives null for any other backend.
    auto *x11 = dynamic_cast<TX11Platform *>(&platform);
    return x11 ? x11->Conn() : nullptr;
}
