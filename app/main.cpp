// The program entry: one running copy per desktop, then the main window and the event loop.

#include "app/Application.h"
#include "app/FontWarmUp.h"
#include "app/GUIMain.h"
#include "app/SessionEnd.h"
#include "app/cli/CommandLine.h"
#include "gui/AppIcon.h"
#include "lang/GUILang.h"
#include "platform/Display.h"
#include "platform/RunningCopy.h"
#include "platform/SessionBus.h"

#include <QWindow>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
std::string StillStarting()
{
    return Translate(QStringLiteral("The program is still starting.")).toStdString();
}
} // namespace

int main(int argc, char **argv)
{
    SetApplicationIdentity();
    SetUpTexts();
    // --help, --version and mistakes on the command line end here, before any display is needed.
    if (const int exitCode = HandleCommandLine(argc, argv); exitCode >= 0)
        return exitCode;
    // Without a session bus a copy already running is found by its window (X11 only) and
    // brought to the front; this one then reads and writes nothing.
    const bool sessionBus = HasSessionBus();
    if (!sessionBus && RaiseRunningCopy())
        return 0;
    // Wayland natively in a Wayland session, xcb in an X11 session, or what QT_QPA_PLATFORM
    // asks for; without a display the program can do nothing and says so.
    const TDisplayChoice display = ChooseDisplay();
    if (display.Platform.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(display.Error));
        return 1;
    }
    PrepareQtPlatform(display);
    // The fonts are read on the other core while Qt connects to the display. fontconfig reads
    // environment variables: nothing here sets one while the thread runs.
    TFontWarmUp fonts;
    std::vector<char *> args(argv, argv + argc);
    char platformOption[] = "-platform";
    QByteArray platform = display.Platform;
    args.insert(args.begin() + (args.empty() ? 0 : 1), {platformOption, platform.data()});
    int count = int(args.size());
    args.push_back(nullptr);
    TApplication app(count, args.data());

    // With a session bus the first copy owns the program's name on it; a later copy asks that
    // copy to show itself (passing its activation token) and ends before anything is read.
    std::unique_ptr<TRunningCopyService> runningCopy;
    std::unique_ptr<TfmColorPicker> window;
    if (sessionBus) {
        runningCopy = std::make_unique<TRunningCopyService>();
        // What the hotkeys do, for `tintorel capture` and the like, the desktop's key bindings
        // and its menus; a request that arrives while the window is still being made is
        // refused.
        auto action = [&window](void (TfmColorPicker::*run)()) {
            return [&window, run](const QString &) {
                if (!window)
                    throw std::runtime_error(StillStarting());
                (window.get()->*run)();
            };
        };
        runningCopy->AddAction(QStringLiteral("capture"), action(&TfmColorPicker::RequestCapture));
        runningCopy->AddAction(QStringLiteral("freeze"),
                               action(&TfmColorPicker::ToggleScreenFreeze));
        runningCopy->AddAction(QStringLiteral("lock"), action(&TfmColorPicker::TogglePointLock));
        runningCopy->AddAction(QStringLiteral("show"), [&window](const QString &token) {
            if (!window)
                throw std::runtime_error(StillStarting());
            window->BringToFront(token);
        });
        try {
            const auto claim = runningCopy->Claim(qEnvironmentVariable("XDG_ACTIVATION_TOKEN"));
            if (claim == TRunningCopyService::TClaim::ShownOther)
                return 0;
            if (claim == TRunningCopyService::TClaim::NoBus && RaiseRunningCopy())
                return 0;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "tintorel: %s\n", e.what());
            return 1;
        }
    }

    fonts.Wait();
    try {
        window = std::make_unique<TfmColorPicker>();
    } catch (const std::exception &e) {
        // The window could not be created (an unexpected system error): the error box, then end.
        TApplication::ShowException(QString::fromUtf8(e.what()));
        return 1;
    }
    if (runningCopy) {
        QObject::connect(runningCopy.get(), &TRunningCopyService::ShowRequested, window.get(),
                         [&window](const QString &token) { window->BringToFront(token); });
    }
    window->show();
    if (QWindow *handle = window->windowHandle())
        SetApplicationIconAfterExpose(*handle);
    WatchSessionEnd(*window);
    return app.exec();
}
