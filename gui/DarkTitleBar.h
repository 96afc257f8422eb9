#pragma once
// Asks the window manager for a dark title bar: _GTK_THEME_VARIANT = "dark" (UTF8_STRING) on the
// top-level window. Where the program does not run on X11 this does nothing.

#include <QByteArray>

class QWidget;

void SetDarkThemeVariant(QWidget *window);
// The window's _GTK_THEME_VARIANT, empty when it has none or the program is not on X11.
QByteArray DarkThemeVariantOf(QWidget *window);
