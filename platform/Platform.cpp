/*
 * Chooses and holds the single platform backend, created lazily from Qt's platform name unless a
 * test has installed one, and gives the backend-independent defaults for key codes, window
 * activation and screen picks.
 */
#include "platform/Platform.h"

#include "platform/Display.h"
#include "platform/ScreenPick.h"
#include "platform/ShortcutWord.h"
#include "platform/wayland/WaylandPlatform.h"
#include "platform/x11/X11Platform.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <stdexcept>

namespace {
std::unique_ptr<TPlatformServices> &Instance()
{
    // A function-local static, so the holder exists on first call whatever the order of static
    // initialisation.
    static std::unique_ptr<TPlatformServices> instance;
    return instance;
}
} // namespace

TPlatformServices &ThePlatform()
{
    auto &instance = Instance();
    if (!instance) {
        const QString name = QGuiApplication::platformName();
        const TBackendKind kind = BackendFor(name);
        if (kind == TBackendKind::X11)
            instance = CreateX11Platform();
        else if (kind == TBackendKind::Wayland)
            instance = CreateWaylandPlatform();
        else
            throw std::runtime_error("no screen backend for the Qt platform \"" +
                                     name.toStdString() + "\"");
    }
    return *instance;
}

bool HasPlatform()
{
    // Answers without creating a backend, so asking never throws on a platform no backend serves.
    return Instance() || BackendFor(QGuiApplication::platformName()) != TBackendKind::None;
}

void SetPlatform(std::unique_ptr<TPlatformServices> platform)
{
    // Replaces any backend already created; an empty pointer makes the next ThePlatform() choose
    // one again.
    Instance() = std::move(platform);
}

int TPlatformServices::KeyPressCode(const QKeyEvent &event)
{
    const int code =
        VirtualKeyFromQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
    // A Qt key the mapping does not know gives 0, and the native keysym is tried instead.
    return code ? code : VirtualKeyFromKeySym(event.nativeVirtualKey());
}

void TPlatformServices::ActivateWindow(QWindow &window, const QString &activationToken)
{
    // Qt's Wayland shell integration takes the token from the environment (and clears it) when
    // the window asks to be activated.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window.requestActivate();
}

std::unique_ptr<TScreenPick> TPlatformServices::CreateScreenPick()
{
    return nullptr;
}
