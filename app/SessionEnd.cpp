#include "app/SessionEnd.h"

#include "app/Application.h"
#include "gui/mainwindow/GUIMain.h"

#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {

int SignalPipe[2] = {-1, -1};

extern "C" void OnEndSignal(int signal)
{
    // Only async-signal-safe calls here: the event loop does the rest.
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &byte, 1);
    errno = saved;
}

// The window while the event loop runs; cleared once the loop has ended normally.
QPointer<TfmColorPicker> RunningWindow;

void SaveOnTheWayOut()
{
    // Only from the GUI thread, and only when the window's own close did not happen.
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || !RunningWindow)
        return;
    TfmColorPicker *window = RunningWindow;
    RunningWindow = nullptr;
    try {
        window->SaveSession();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tintorel: %s\n", e.what());
    }
}

void WatchSignals()
{
    if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("tintorel: pipe2");
        return;
    }
    auto *notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char bytes[16];
        while (read(SignalPipe[0], bytes, sizeof bytes) > 0) {
        }
        // Ends every event loop, a modal dialog's too; the window is then destroyed in main
        // and saves as at any close.
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace

void WatchSessionEnd(TfmColorPicker &window)
{
    WatchSignals();

    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &manager) {
                         try {
                             window.SaveSession();
                         } catch (const std::exception &e) {
                             if (manager.allowsErrorInteraction()) {
                                 TApplication::ShowException(QString::fromUtf8(e.what()));
                                 manager.release();
                             } else {
                                 std::fprintf(stderr, "tintorel: %s\n", e.what());
                             }
                         }
                     });

    RunningWindow = &window;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { RunningWindow = nullptr; });
    static const bool registered = std::atexit(SaveOnTheWayOut) == 0;
    (void)registered;
}
