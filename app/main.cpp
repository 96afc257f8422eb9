// The program entry: one running copy per desktop, then the main window and the event loop.

#include "app/Application.h"
#include "app/GUIMain.h"
#include "app/SessionEnd.h"
#include "gui/AppIcon.h"
#include "platform/RunningCopy.h"

#include <memory>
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
    TApplication app(count, args.data());
    QApplication::setWindowIcon(ApplicationIcon());
    std::unique_ptr<TfmColorPicker> window;
    try {
        window = std::make_unique<TfmColorPicker>();
    } catch (const std::exception &e) {
        // The window could not be created (an unexpected system error): the error box, then end.
        TApplication::ShowException(QString::fromUtf8(e.what()));
        return 1;
    }
    window->show();
    WatchSessionEnd(*window);
    return app.exec();
}
