#include "app/cli/ClipboardServer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// Long enough for a copy that has to start on a loaded machine.
constexpr int ReadyTimeoutMs = 10000;
// Runs this program again with args as a grandchild in a session of its own (no terminal, no
// parent to wait for it): standard input and error from and to /dev/null (error left as it is
// when out is a pipe), standard output to out (-1: /dev/null), and keep (-1: none) left open
// across the exec. Returns once the child in between has ended; false when fork fails.
bool StartDetached(char *const *args, int out, int keep)
{
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (fork() != 0)
            _exit(0);
        setsid();
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(out >= 0 ? out : devNull, 1);
        if (out < 0)
            dup2(devNull, 2);
        if (keep >= 0)
            fcntl(keep, F_SETFD, 0);
        execv("/proc/self/exe", args);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

} // namespace

bool StartClipboardServer(const QString &text, const QByteArray &platform, QString &error)
{
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Everything the new process needs is made before fork: after it only async-signal-safe
    // calls are sound in a process that has threads.
    const std::string fd = std::to_string(ready[1]);
    const QByteArray textBytes = text.toUtf8();
    std::vector<const char *> args{"tintorel",
                                   "pick",
                                   ServeClipboardOption,
                                   fd.c_str(),
                                   platform.constData(),
                                   textBytes.constData(),
                                   nullptr};
    if (!StartDetached(const_cast<char *const *>(args.data()), -1, ready[1])) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        close(ready[0]);
        close(ready[1]);
        return false;
    }
    close(ready[1]);
    char answer = 0;
    pollfd p{ready[0], POLLIN, 0};
    const bool owned =
        poll(&p, 1, ReadyTimeoutMs) > 0 && read(ready[0], &answer, 1) == 1 && answer == '1';
    close(ready[0]);
    if (!owned)
        error = QStringLiteral("no answer from the clipboard's background process");
    return owned;
}

int PickInBackground(int argc, char **argv)
{
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        return 1;
    std::vector<char *> args{argv[0], argv[1], const_cast<char *>(PickInBackgroundOption)};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    // Standard error stays the command's until the pick has ended.
    if (!StartDetached(args.data(), output[1], -1)) {
        close(output[0]);
        close(output[1]);
        return 1;
    }
    close(output[1]);
    bool code = false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(output[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        code = true;
        if (write(STDOUT_FILENO, buffer, size_t(n)) != n)
            break;
    }
    close(output[0]);
    return code ? 0 : 1;
}

int ServeClipboard(int argc, char **argv)
{
    if (argc != 6)
        return 2;
    const int ready = std::atoi(argv[3]);
    char platformOption[] = "-platform";
    std::vector<char *> args{argv[0], platformOption, argv[4], nullptr};
    int count = 3;
    const QString text = QString::fromUtf8(argv[5]);
    QGuiApplication app(count, args.data());
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    const bool owned = clipboard->ownsClipboard();
    const char answer = owned ? '1' : '0';
    if (write(ready, &answer, 1) != 1 || !owned)
        return 1;
    close(ready);
    // Ends when another program has taken the clipboard.
    QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    return app.exec();
}
