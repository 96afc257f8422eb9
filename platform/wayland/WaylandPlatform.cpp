#include "platform/wayland/WaylandPlatform.h"

#include "platform/DesktopOSUtil.h"
#include "platform/wayland/GlobalShortcuts.h"
#include "platform/wayland/HotKeyFocus.h"
#include "platform/wayland/OSWayland.h"
#include "platform/wayland/ScreenCast.h"
#include "platform/wayland/ScreenPickWayland.h"

namespace {
class TWaylandPlatform : public TPlatformServices
{
public:
    std::unique_ptr<TColorSampler> CreateSampler() override
    {
        return std::make_unique<TWaylandColorSampler>(FScreen);
    }
    std::unique_ptr<TScreenFreezer> CreateFreezer() override
    {
        return std::make_unique<TWaylandScreenFreezer>(FScreen);
    }
    // The desktop's global shortcuts where its portal offers them; otherwise the keys work
    // while a window of the program has the focus.
    std::unique_ptr<THotKeyGrabber> CreateGrabber() override
    {
        if (!FShortcutsAsked) {
            FShortcutsAsked = true;
            if (TGlobalShortcuts::Offered())
                FShortcuts = std::make_unique<TGlobalShortcuts>();
        }
        if (FShortcuts)
            return FShortcuts->CreateGrabber();
        return std::make_unique<TFocusHotKeyGrabber>();
    }
    // Wayland shows no client the clicks on other clients' windows.
    std::unique_ptr<TClickWatcher> CreateClickWatcher() override
    {
        return std::make_unique<TClickWatcher>();
    }
    std::unique_ptr<TScreenPick> CreateScreenPick() override
    {
        return std::make_unique<TWaylandScreenPick>(FScreen);
    }
    // The desktop queries of the X11 backend use only the session bus and the file system.
    TOSUtil &OSUtil() override { return FOSUtil; }

    QPoint PointerPos() override
    {
        QPoint p;
        FScreen.Pointer(p);
        return p;
    }
    // The screen cast reports every pointer move as the compositor sees it (cursor metadata), so
    // a still pointer needs no look until the next report. Over a frozen screen the pointer comes
    // from the frozen screen's windows instead, which report nothing: no watch then.
    TPointerWatchReach WatchPointer(std::function<void()> onMoved) override
    {
        StopWatchingPointer();
        if (FScreen.FramesKept() || !FScreen.HasCursorMetadata())
            return TPointerWatchReach::None;
        // Listening before looking: the screen cast tells only its listeners of a move.
        FWatch = QObject::connect(&FScreen, &TScreenCast::Changed, [this] {
            QPoint now;
            if (FScreen.Pointer(now) && now == FWatchFrom)
                return; // a new frame under the still pointer
            auto moved = std::move(FOnMoved);
            StopWatchingPointer();
            if (moved)
                moved();
        });
        if (!FScreen.Pointer(FWatchFrom)) {
            StopWatchingPointer();
            return TPointerWatchReach::None;
        }
        FOnMoved = std::move(onMoved);
        return TPointerWatchReach::EveryMove;
    }
    void StopWatchingPointer() override
    {
        QObject::disconnect(FWatch);
        FOnMoved = nullptr;
    }
    // Wayland lets no client move the pointer.
    void SetPointerPos(QPoint) override {}
    bool CanMovePointer() const override { return false; }
    QString NoGlobalClicksReason() const override
    {
        return QStringLiteral("A Wayland desktop shows programs no clicks outside their own "
                              "windows. While the screen is frozen, a click on it captures.");
    }
    QString NoStayOnTopReason() const override
    {
        return QStringLiteral("A Wayland desktop decides itself which window stays on top.");
    }
    // The compositor takes a new clipboard only from the client with the keyboard focus.
    QString NoBackgroundClipboardReason() const override
    {
        return QStringLiteral("A Wayland desktop lets a program set the clipboard only while one "
                              "of its windows has the focus: a colour captured while another "
                              "program has it is copied when a Tintorel window gets the focus.");
    }

    // No dark title bar is asked for (SetDarkTitleBar): the desktop draws its title bars in its
    // own theme, and Qt's own decorations follow the application's palette.

    QString ScreenAccessToken() override { return FScreen.RestoreToken(); }
    void SetScreenAccessToken(const QString &token) override { FScreen.SetRestoreToken(token); }

private:
    TScreenCast FScreen;
    TDesktopOSUtil FOSUtil;
    QMetaObject::Connection FWatch;
    QPoint FWatchFrom;
    std::function<void()> FOnMoved;
    bool FShortcutsAsked = false;
    std::unique_ptr<TGlobalShortcuts> FShortcuts;
};
} // namespace

std::unique_ptr<TPlatformServices> CreateWaylandPlatform()
{
    return std::make_unique<TWaylandPlatform>();
}
