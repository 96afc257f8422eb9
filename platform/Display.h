#pragma once
// Which Qt platform plugin the program runs on, chosen before any Qt application object exists.
// A Wayland session (WAYLAND_DISPLAY set) runs natively on Wayland, an X11 session on xcb;
// QT_QPA_PLATFORM set by the user is honoured. Only xcb and wayland have a backend that can
// read the screen, so any other choice, or a display that cannot be reached, is an error.

#include <QByteArray>
#include <QString>

struct TDisplayChoice
{
    QByteArray Platform; // the plugin (with its options) to pass as "-platform"; empty on error
    QString Error;       // one line for standard error when there is no usable display
};

TDisplayChoice ChooseDisplay();

// Before the Qt application object exists: keeps out of the chosen Qt platform plugin what the
// program does not use. The program draws only with the CPU into shared memory, so on Wayland
// Qt's EGL client buffer integration (which loads Mesa) is not loaded, unless the user asked for
// it ("wayland-egl", QT_WAYLAND_CLIENT_BUFFER_INTEGRATION).
void PrepareQtPlatform(const TDisplayChoice &choice);

// The backend that serves the Qt platform plugin of this name: X11 for "xcb", Wayland for
// "wayland" and "wayland-egl" (Qt's Wayland plugin with EGL loaded from the start); none for
// any other plugin.
enum class TBackendKind { None, X11, Wayland };
TBackendKind BackendFor(const QString &qtPlatform);
