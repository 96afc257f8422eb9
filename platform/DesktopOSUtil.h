#pragma once
// Operating-system queries on a Linux desktop, the same for the X11 and the Wayland backend.

#include "platform/OSUtil.h"

#include <memory>

class TDesktopOSUtil : public TOSUtil
{
public:
    // The desktop portal's colour scheme over the session bus (1 = prefer dark), then GTK_THEME
    // ending in ":dark", then gtk-application-prefer-dark-theme in the GTK 3 settings file.
    bool IsDarkTheme() override;
    bool IsDirWritable(const QString &dir) override;
};

// The portal's answer: 1 dark, 2 light, 0 no preference; -1 when nothing answers.
int PortalColorScheme();
