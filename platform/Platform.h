#pragma once
// The platform backend: which implementation serves the screen, hotkeys, pointer and clicks.
// The X11 backend when Qt runs on xcb, the Wayland backend when it runs on wayland. Tests may
// install a backend of their own with SetPlatform.

#include "platform/OS.h"
#include "platform/OSUtil.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class QKeyEvent;
class QWindow;
class TScreenPick;

// Sees every release of the left mouse button anywhere on the desktop, never swallowing it;
// emits on the GUI thread. Presses, other buttons and moves are ignored. time is the release's
// server time in milliseconds, the same as the timestamp of the program's own mouse event for
// that release (0 where the backend does not know it).
class TClickWatcher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void LeftButtonReleased(quint32 time = 0);
};

class TPlatformServices
{
public:
    virtual ~TPlatformServices() = default;
    virtual std::unique_ptr<TColorSampler> CreateSampler() = 0;
    virtual std::unique_ptr<TScreenFreezer> CreateFreezer() = 0;
    virtual std::unique_ptr<THotKeyGrabber> CreateGrabber() = 0;
    virtual std::unique_ptr<TClickWatcher> CreateClickWatcher() = 0;
    virtual TOSUtil &OSUtil() = 0;
    // One pick of a colour from the frozen screen (ScreenPick.h); null where the backend has
    // none.
    virtual std::unique_ptr<TScreenPick> CreateScreenPick();
    // Pointer position in desktop (root window) physical pixels.
    virtual QPoint PointerPos() = 0;
    virtual void SetPointerPos(QPoint pos) = 0;
    // Where the display server tells of pointer motion, a caller may stop asking for the
    // position while the pointer is still: WatchPointer calls onMoved once, from the event loop,
    // at the first move from now on, and the watch then ends. It says how far it hears:
    // EveryMove, or only DeviceMoves (a pointer a program places, SetPointerPos or a warp by
    // another client, may then go unreported, so the caller still looks now and then); with
    // None there is no watch and onMoved is never called.
    enum class TPointerWatchReach { None, DeviceMoves, EveryMove };
    virtual TPointerWatchReach WatchPointer(std::function<void()> onMoved)
    {
        Q_UNUSED(onMoved);
        return TPointerWatchReach::None;
    }
    virtual void StopWatchingPointer() {}

    // What this session does not let a program do. The reasons are English texts for Translate
    // that the program shows on the feature's action; empty when the session allows it.
    // Seeing clicks anywhere on the desktop (the click watcher then never fires):
    virtual QString NoGlobalClicksReason() const { return {}; }
    // Keeping a window above every other (the stay-on-top hint is then ignored):
    virtual QString NoStayOnTopReason() const { return {}; }
    // Moving the pointer (SetPointerPos then does nothing):
    virtual bool CanMovePointer() const { return true; }
    // Setting the clipboard while no window of the program has the focus (a copy made then
    // waits for the focus):
    virtual QString NoBackgroundClipboardReason() const { return {}; }
    // Why no colour can be read from the screen at all in this session, with the fix; told once
    // at start. Empty when the screen can be read.
    virtual QString ScreenProblem() { return {}; }

    // Gives the focus to window, which the program has already shown and raised, at another
    // copy's request. activationToken: that copy's XDG_ACTIVATION_TOKEN, may be empty. This
    // default asks Qt, which hands the token to the compositor (xdg-activation) on Wayland.
    virtual void ActivateWindow(QWindow &window, const QString &activationToken);

    // Asks the window manager for a dark title bar on window, a top-level window the program
    // has made; nothing where the backend has no way to ask.
    virtual void SetDarkTitleBar(QWindow &window) { Q_UNUSED(window); }

    // The desktop's token for screen access granted before (kept in the settings file), where
    // the backend needs consent to read the screen; empty otherwise.
    virtual QString ScreenAccessToken() { return {}; }
    virtual void SetScreenAccessToken(const QString &) {}
    // The key code (ShortcutWord.h) that a key press gives a hotkey; 0 when the program has
    // none for it. Modifier keys alone give their own codes, so that the hotkey dialog can
    // ignore them. This reads Qt's key, shifted symbols as on a US keyboard, else the event's
    // keysym; a backend that knows the keyboard names the physical key instead.
    virtual int KeyPressCode(const QKeyEvent &event);
};

// The backend in use: the one installed with SetPlatform, else the one for Qt's platform plugin
// (created on first use after QGuiApplication exists). Throws std::runtime_error when Qt runs on
// a platform no backend serves.
TPlatformServices &ThePlatform();
// Whether ThePlatform() has a backend to give: one installed, or one for Qt's platform plugin.
bool HasPlatform();
void SetPlatform(std::unique_ptr<TPlatformServices> platform);
