#include "platform/Platform.h"

#include "platform/fake/FakePlatform.h"
#include "platform/x11/X11Platform.h"

#include <QGuiApplication>
#include <QWindow>

namespace {
std::unique_ptr<TPlatformServices> &Instance()
{
    static std::unique_ptr<TPlatformServices> instance;
    return instance;
}
} // namespace

TPlatformServices &ThePlatform()
{
    auto &instance = Instance();
    if (!instance) {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            instance = CreateX11Platform();
        else
            instance = CreateFakePlatform();
    }
    return *instance;
}

void SetPlatform(std::unique_ptr<TPlatformServices> platform)
{
    Instance() = std::move(platform);
}

void TPlatformServices::ActivateWindow(QWindow &window, const QString &activationToken)
{
    // Qt's Wayland shell integration takes the token from the environment (and clears it) when
    // the window asks to be activated.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window.requestActivate();
}
