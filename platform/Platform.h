#pragma once
// The platform backend: which implementation serves the screen, hotkeys, pointer and clicks.
// On X11 (Qt's xcb platform) the X11 backend, anywhere else (Qt's offscreen platform in the
// widget tests) the fake backend of platform/fake.

#include "platform/OS.h"
#include "platform/OSUtil.h"

#include <QObject>
#include <QPoint>
#include <memory>

class QKeyEvent;
// Sees every release of the left mouse button anywhere on the desktop, never swallowing it;
// emits on the GUI thread. Presses, other buttons and moves are ignored.
class TClickWatcher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void LeftButtonReleased();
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
    // Pointer position in desktop (root window) physical pixels.
    virtual QPoint PointerPos() = 0;
    virtual void SetPointerPos(QPoint pos) = 0;
    // The key code (ShortcutWord.h) that a key press gives a hotkey; 0 when the program has
    // none for it. Modifier keys alone give their own codes, so that the hotkey dialog can
    // ignore them. This reads Qt's key, shifted symbols as on a US keyboard; a backend that
    // knows the keyboard names the physical key instead.
    virtual int KeyPressCode(const QKeyEvent &event);
};

// The backend in use. Chosen on first use after QGuiApplication exists (X11 when Qt runs on
// xcb, the fake backend otherwise) unless one was installed with SetPlatform.
TPlatformServices &ThePlatform();
void SetPlatform(std::unique_ptr<TPlatformServices> platform);
