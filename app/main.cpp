// The program entry: one running copy per desktop, then the main window and the event loop.

#include "app/GUIMain.h"
#include "platform/RunningCopy.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // A copy already running is brought to the front; this one then reads and writes nothing.
    if (RaiseRunningCopy())
        return 0;
    // Under Wayland the program runs through XWayland: the screen, hotkeys and clicks are X11's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QCoreApplication::setApplicationName(QStringLiteral("tintorel"));
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tintorel"));
    TfmColorPicker window;
    window.show();
    return app.exec();
}
