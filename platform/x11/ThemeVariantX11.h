#pragma once
// The window manager's hint for a window's title bar: _GTK_THEME_VARIANT (UTF8_STRING) on a
// top-level window, "dark" for a dark one. Both go through Qt's own connection to the X server,
// on which the window was made, so the window exists before its property is set. Where Qt does
// not run on X11 they do nothing.

#include <QByteArray>

class QWindow;

void SetGtkThemeVariant(QWindow &window, const QByteArray &variant);
// The window's _GTK_THEME_VARIANT; empty when it has none or Qt does not run on X11.
QByteArray GtkThemeVariant(QWindow &window);
