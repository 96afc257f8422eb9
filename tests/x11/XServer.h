#pragma once
// A private X server for one test program: Xvfb on a free display (found by -displayfd),
// optionally with openbox as window manager. Construct it before QApplication: it sets DISPLAY
// for the whole process. The destructor stops openbox and Xvfb.
//
//     int main(int argc, char **argv) {
//         TXServer server(true);                 // Xvfb + openbox
//         qputenv("QT_QPA_PLATFORM", "xcb");
//         QApplication app(argc, argv);
//         ::testing::InitGoogleTest(&argc, argv);
//         return RUN_ALL_TESTS();
//     }
//
// Tests that use it link PkgConfig::XCB and Qt6::Core.

#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace xserver_detail {

inline pid_t Spawn(const std::vector<std::string> &argv, int keepFd = -1, int outFd = -1)
{
    // Everything the child needs is prepared before fork: the test program has threads, and
    // only async-signal-safe calls are sound in the child.
    std::vector<char *> args;
    for (const auto &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    const bool verbose = std::getenv("TINTOREL_XSERVER_VERBOSE") != nullptr;
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
    if (pid == 0) {
        setpgid(0, 0);
        int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(outFd >= 0 ? outFd : devNull, 1);
        if (!verbose)
            dup2(devNull, 2);
        if (keepFd >= 0)
            fcntl(keepFd, F_SETFD, 0);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Waits up to timeoutMs for the child; kills it (SIGKILL) when the time runs out. Returns the
// exit code, or -1 when it was killed or died of a signal.
inline int WaitFor(pid_t pid, int timeoutMs)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0)
            return -1;
        if (std::chrono::steady_clock::now() >= end) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

inline void Stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace xserver_detail

// Result of a helper program run with RunProgram.
struct TProgramResult
{
    int ExitCode = -1;  // -1: killed after the timeout, died of a signal, or could not start
    std::string Output; // its standard output
};

// Runs a program (searched in PATH) with a timeout, capturing its standard output.
inline TProgramResult RunProgram(const QStringList &argv, int timeoutMs = 5000)
{
    std::vector<std::string> args;
    for (const auto &a : argv)
        args.push_back(a.toStdString());
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_t pid = xserver_detail::Spawn(args, -1, fds[1]);
    close(fds[1]);
    TProgramResult result;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buf[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        end - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0)
            break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, int(left)) <= 0)
            break;
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        result.Output.append(buf, size_t(n));
    }
    close(fds[0]);
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    end - std::chrono::steady_clock::now())
                    .count();
    result.ExitCode = xserver_detail::WaitFor(pid, int(std::max<long long>(left, 100)));
    return result;
}

// xdotool with the given arguments on $DISPLAY, e.g. Xdotool({"key", "ctrl+alt+p"}).
inline TProgramResult Xdotool(const QStringList &args, int timeoutMs = 5000)
{
    return RunProgram(QStringList{QStringLiteral("xdotool")} + args, timeoutMs);
}

// xclip with the given arguments on $DISPLAY.
inline TProgramResult Xclip(const QStringList &args, int timeoutMs = 5000)
{
    return RunProgram(QStringList{QStringLiteral("xclip")} + args, timeoutMs);
}

// Asks a top-level window to close, as the window manager's close button does
// (WM_DELETE_WINDOW).
inline void CloseWindow(xcb_connection_t *c, xcb_window_t window)
{
    auto atom = [c](const char *name) {
        auto *reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

class TXServer
{
public:
    // screens: the size and depth of each X screen of the server ("1280x1024x24"); DISPLAY
    // names the first. options: further Xvfb options ("-extension", "RECORD" turns one off).
    explicit TXServer(bool withWindowManager = false,
                      const std::vector<std::string> &screens = {"1280x1024x24"},
                      const std::vector<std::string> &options = {})
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        std::vector<std::string> argv{"Xvfb", "-displayfd", std::to_string(fds[1])};
        for (size_t i = 0; i < screens.size(); ++i)
            argv.insert(argv.end(), {"-screen", std::to_string(i), screens[i]});
        argv.insert(argv.end(), {"-nolisten", "tcp", "-noreset"});
        argv.insert(argv.end(), options.begin(), options.end());
        FXvfb = xserver_detail::Spawn(argv, fds[1]);
        close(fds[1]);
        std::string number;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (number.empty() || number.back() != '\n') {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            end - std::chrono::steady_clock::now())
                            .count();
            pollfd p{fds[0], POLLIN, 0};
            char c;
            if (left <= 0 || poll(&p, 1, int(left)) <= 0 || read(fds[0], &c, 1) != 1) {
                close(fds[0]);
                xserver_detail::Stop(FXvfb);
                throw std::runtime_error("Xvfb did not start (is it installed?)");
            }
            number += c;
        }
        close(fds[0]);
        number.pop_back();
        FDisplay = ":" + number;
        setenv("DISPLAY", FDisplay.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        if (withWindowManager) {
            FOpenbox = xserver_detail::Spawn({"openbox", "--sm-disable"});
            if (!WaitForWindowManager(15000)) {
                xserver_detail::Stop(FOpenbox);
                xserver_detail::Stop(FXvfb);
                throw std::runtime_error("openbox did not start (is it installed?)");
            }
        }
    }

    ~TXServer()
    {
        xserver_detail::Stop(FOpenbox);
        xserver_detail::Stop(FXvfb);
    }

    TXServer(const TXServer &) = delete;
    TXServer &operator=(const TXServer &) = delete;

    // ":N", also in $DISPLAY.
    QString Display() const { return QString::fromStdString(FDisplay); }
    bool HasWindowManager() const { return FOpenbox > 0; }

private:
    // True once the window manager manages new windows: a probe window is mapped until it
    // gets WM_STATE (the _NET_SUPPORTING_WM_CHECK window appears a little before openbox
    // manages windows that map at that moment).
    bool WaitForWindowManager(int timeoutMs)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        xcb_connection_t *c = xcb_connect(FDisplay.c_str(), nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return false;
        }
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const char name[] = "WM_STATE";
        auto *atomReply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t wmState = atomReply ? atomReply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(atomReply);
        bool managed = false;
        while (!managed && std::chrono::steady_clock::now() < end) {
            const xcb_window_t probe = xcb_generate_id(c);
            xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
            xcb_map_window(c, probe);
            auto probeEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            while (!managed && std::chrono::steady_clock::now() < probeEnd) {
                auto *prop = xcb_get_property_reply(
                    c, xcb_get_property(c, 0, probe, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
                    nullptr);
                managed = prop && prop->type != XCB_ATOM_NONE;
                free(prop);
                if (!managed)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            xcb_destroy_window(c, probe);
        }
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        xcb_disconnect(c);
        return managed;
    }

    std::string FDisplay;
    pid_t FXvfb = -1;
    pid_t FOpenbox = -1;
};
