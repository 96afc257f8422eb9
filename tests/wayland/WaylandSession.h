#pragma once
// The real components of a Wayland screen cast for one test program: a private runtime folder
// (XDG_RUNTIME_DIR), a private session bus, PipeWire and WirePlumber. Construct it before
// QGuiApplication: it sets the environment of the whole process. Helpers start the stand-in
// portal and the test producer; everything started is stopped by the destructor.

#include "support/Wait.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The waits of the Wayland tests look at their conditions every 10 ms: the compositor, PipeWire
// and the portal share the processor with the test.
constexpr int SessionPollMs = 10;

// A child process with pipes to its standard input and output.
class TChild
{
public:
    TChild() = default;
    explicit TChild(const QStringList &argv)
    {
        std::vector<std::string> args;
        for (const QString &a : argv)
            args.push_back(a.toStdString());
        std::vector<char *> cargs;
        for (auto &a : args)
            cargs.push_back(a.data());
        cargs.push_back(nullptr);
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        const bool verbose = std::getenv("TINTOREL_WAYLAND_VERBOSE") != nullptr;
        FPid = fork();
        if (FPid == 0) {
            setpgid(0, 0);
            dup2(in[0], 0);
            dup2(out[1], 1);
            if (!verbose) {
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 2);
            }
            execvp(cargs[0], cargs.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        FIn = in[1];
        FOut = out[0];
    }
    ~TChild() { Stop(); }
    TChild(const TChild &) = delete;
    TChild &operator=(const TChild &) = delete;
    TChild(TChild &&other) noexcept { *this = std::move(other); }
    TChild &operator=(TChild &&other) noexcept
    {
        std::swap(FPid, other.FPid);
        std::swap(FIn, other.FIn);
        std::swap(FOut, other.FOut);
        return *this;
    }

    pid_t Pid() const { return FPid; }
    // Whether it still runs (an ended child is reaped here).
    bool Running()
    {
        if (FPid > 0 && waitpid(FPid, nullptr, WNOHANG) != 0)
            FPid = -1;
        return FPid > 0;
    }

    // The next line of its output (without the newline); empty after timeoutMs of silence.
    std::string ReadLine(int timeoutMs = 20000)
    {
        std::string line;
        char c = 0;
        pollfd p{FOut, POLLIN, 0};
        while (poll(&p, 1, timeoutMs) > 0 && read(FOut, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    void WriteLine(const std::string &line)
    {
        const std::string text = line + "\n";
        if (write(FIn, text.data(), text.size()) != ssize_t(text.size()))
            throw std::runtime_error("write to child failed");
    }

    // SIGTERM, then SIGKILL after 3 s.
    void Stop()
    {
        if (FIn >= 0)
            close(FIn);
        if (FOut >= 0)
            close(FOut);
        FIn = FOut = -1;
        if (FPid <= 0)
            return;
        kill(FPid, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (waitpid(FPid, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= end) {
                kill(FPid, SIGKILL);
                waitpid(FPid, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        FPid = -1;
    }

private:
    pid_t FPid = -1;
    int FIn = -1, FOut = -1;
};

class TWaylandSession
{
public:
    TWaylandSession()
    {
        if (!FRuntime.isValid())
            throw std::runtime_error("no temporary folder");
        chmod(FRuntime.path().toLocal8Bit().constData(), 0700);
        setenv("XDG_RUNTIME_DIR", FRuntime.path().toLocal8Bit().constData(), 1);
        unsetenv("PIPEWIRE_RUNTIME_DIR");
        unsetenv("PIPEWIRE_REMOTE");
        FBus = TChild({"dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=1"});
        const std::string address = FBus.ReadLine();
        if (address.empty())
            throw std::runtime_error("dbus-daemon did not start");
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        FPipeWire = TChild({"pipewire"});
        if (!WaitUntil([this] { return QFile::exists(RuntimePath("pipewire-0")); }, 20000,
                       SessionPollMs))
            throw std::runtime_error("pipewire did not start (is it installed?)");
        FWirePlumber = TChild({"wireplumber"});
    }
    ~TWaylandSession()
    {
        FProducer.Stop();
        FPortal.Stop();
        FWirePlumber.Stop();
        FPipeWire.Stop();
        FBus.Stop();
    }

    QString RuntimePath(const QString &name) const { return FRuntime.filePath(name); }

    // Headless mutter with one virtual monitor per size (such as "640x480"; the first is the
    // primary, the others to its right) on the Wayland display display, which WAYLAND_DISPLAY
    // then names. Not running when it did not start.
    TChild StartMutter(const char *display, const QStringList &sizes) const
    {
        QStringList argv{QStringLiteral("mutter"), QStringLiteral("--wayland"),
                         QStringLiteral("--headless"), QStringLiteral("--no-x11")};
        for (const QString &size : sizes)
            argv << QStringLiteral("--virtual-monitor") << size;
        TChild mutter(argv << QStringLiteral("--wayland-display") << QString::fromLatin1(display));
        if (!WaitUntil([&] { return QFile::exists(RuntimePath(QString::fromLatin1(display))); },
                       60000, SessionPollMs)) {
            fprintf(stderr, "mutter did not start\n");
            mutter.Stop();
        }
        setenv("WAYLAND_DISPLAY", display, 1);
        return mutter;
    }

    // Where the stand-in portal and the test producer are started from (a test may run copies).
    static inline QString PortalProgram = QStringLiteral(TINTOREL_TEST_PORTAL);
    static inline QString ProducerProgram = QStringLiteral(TINTOREL_TEST_PRODUCER);

    // Starts the test producer with one stream per description ("640x480:BGRx"); returns their
    // nodes.
    std::vector<unsigned> StartProducer(const QStringList &streams)
    {
        FProducer = TChild(QStringList{ProducerProgram} + streams);
        const QStringList line = QString::fromStdString(FProducer.ReadLine()).split(' ');
        if (line.value(0) != QLatin1String("nodes") || line.size() != streams.size() + 1)
            throw std::runtime_error("the test producer did not start");
        std::vector<unsigned> nodes;
        for (int i = 1; i < line.size(); ++i)
            nodes.push_back(line[i].toUInt());
        return nodes;
    }
    // Sends a command to the producer and waits until its buffers went out.
    void Producer(const std::string &command)
    {
        FProducer.WriteLine(command);
        if (FProducer.ReadLine() != "sent")
            throw std::runtime_error("the test producer did not answer");
    }
    void StopProducer() { FProducer.Stop(); }

    // (Re)starts the stand-in portal with the given --set values and interfaces; its calls are
    // logged to PortalLog().
    // How many of the producer's streams a consumer takes frames from.
    int ProducerStreaming()
    {
        FProducer.WriteLine("state");
        int n = -1;
        sscanf(FProducer.ReadLine().c_str(), "streaming %d", &n);
        return n;
    }

    void StartPortal(const QStringList &settings, const QStringList &interfaces)
    {
        FPortal.Stop();
        QStringList argv{PortalProgram, QStringLiteral("--log"), PortalLogFile()};
        for (const QString &s : settings)
            argv << QStringLiteral("--set") << s;
        FPortal = TChild(argv + interfaces);
        if (FPortal.ReadLine() != "ready")
            throw std::runtime_error("the stand-in portal did not start");
    }
    QString PortalLogFile() const { return RuntimePath(QStringLiteral("portal.log")); }
    QStringList PortalLog() const
    {
        QFile file(PortalLogFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    void ClearPortalLog() const { QFile::remove(PortalLogFile()); }

private:
    QTemporaryDir FRuntime{QDir::tempPath() + QStringLiteral("/tintorel-wayland-XXXXXX")};
    TChild FBus, FPipeWire, FWirePlumber, FPortal, FProducer;
};

// The session of the test program, made first thing in its main() (SessionMain.cpp where Qt runs
// offscreen).
inline TWaylandSession *Session = nullptr;

// The desktop's global shortcut: the stand-in portal's activation in place of a key press.
inline void ActivateShortcut(const QString &id)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.tintorel.test.GlobalShortcuts"), QStringLiteral("Activate"));
    call << id;
    QDBusConnection::sessionBus().call(call, QDBus::Block, 20000);
}
