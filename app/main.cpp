// The program entry: one running copy per desktop, then the main window and the event loop.

#include "app/GUIMain.h"
#include "platform/RunningCopy.h"

#include <QApplication>

#include <vector>

int main(int argc, char **argv)
{
    // A copy already running is brought to the front; this one then reads and writes nothing.
    if (RaiseRunningCopy())
        return 0;
    // Under Wayland the program runs through XWayland: the screen, hotkeys and clicks are X11's.
    std::vector<char *> args(argv, argv + argc);
    char platformOption[] = "-platform", xcb[] = "xcb";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        args.insert(args.begin() + (args.empty() ? 0 : 1), {platformOption, xcb});
    }
    int count = int(args.size());
    args.push_back(nullptr);
    QCoreApplication::setApplicationName(QStringLiteral("tintorel"));
    QApplication app(count, args.data());
    TfmColorPicker window;
    window.show();
    return app.exec();
}
