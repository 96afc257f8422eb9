#pragma once
// A private D-Bus session bus, optionally with the stand-in portal answering a colour scheme.
// Construct it before QApplication (and before starting programs that should use it): it sets
// DBUS_SESSION_BUS_ADDRESS for the process. The destructor stops the portal and the bus and
// unsets the address again.

#include "x11/XServer.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <string>

class TSessionBus
{
public:
    explicit TSessionBus(const char *portalStub = nullptr, int scheme = 0)
    {
        std::string address = ReadLine(
            {"dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=1"}, FBus);
        if (address.empty())
            throw std::runtime_error("dbus-daemon did not start");
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        if (portalStub && ReadLine({portalStub, std::to_string(scheme)}, FPortal) != "ready")
            throw std::runtime_error("the portal stand-in did not start");
    }
    ~TSessionBus()
    {
        xserver_detail::Stop(FPortal);
        xserver_detail::Stop(FBus);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    TSessionBus(const TSessionBus &) = delete;
    TSessionBus &operator=(const TSessionBus &) = delete;

private:
    // Starts the program and returns the first line it prints (empty after 5 s of silence).
    static std::string ReadLine(const std::vector<std::string> &argv, pid_t &pid)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        pid = xserver_detail::Spawn(argv, -1, fds[1]);
        close(fds[1]);
        std::string line;
        char c = 0;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 5000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(fds[0]);
        return line;
    }

    pid_t FBus = -1;
    pid_t FPortal = -1;
};
