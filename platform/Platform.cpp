#include "platform/Platform.h"

#include "platform/ShortcutWord.h"
#include "platform/fake/FakePlatform.h"
#include "platform/x11/X11Platform.h"

#include <QGuiApplication>
#include <QKeyEvent>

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

int TPlatformServices::KeyPressCode(const QKeyEvent &event)
{
    return VirtualKeyFromQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}
