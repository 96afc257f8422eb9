// The real program's actions for scripts and the desktop on Xvfb with openbox and a private
// session bus: `tintorel capture`, `freeze`, `lock` and `show` reach the running copy, which
// lists and describes its actions through org.gtk.Actions; without a running copy they say so and
// end with 1.

#include "ProgramDriver.h"
#include "x11/gui/SessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const TColor Known = PackColor(0x33, 0x66, 0xCC);

class ActionsTest : public TXServerSuite
{
protected:
    void SetUp() override { ASSERT_TRUE(Program.Ok); }

    // The program with args; its standard error in Output.
    TProgramResult RunForErrors(const QStringList &args, int timeoutMs = 15000)
    {
        return RunProgram(QStringList{"sh", "-c", "\"$0\" \"$@\" 2>&1 >/dev/null", Program.Exe} +
                              args,
                          timeoutMs);
    }

    static bool Visible(const QString &window)
    {
        const TProgramResult r = Xdotool({"search", "--onlyvisible", "--name", "^Tintorel$"});
        return QString::fromStdString(r.Output).split('\n').contains(window);
    }

    static std::string Call(const QStringList &args)
    {
        return RunProgram(QStringList{"dbus-send", "--session", "--print-reply",
                                      "--dest=org.tintorel.Tintorel", "/org/tintorel/Tintorel"} +
                              args,
                          10000)
            .Output;
    }

    TProgramDriver Program{"[Main]\r\nAutoCopy=1\r\nLanguage=English\r\n"};
};

TEST_F(ActionsTest, ActionsReachTheRunningCopyWhichListsThem)
{
    TSessionBus bus;
    Program.ShowColourWindow(Known, 1000, 700, 200, 200);
    Xdotool({"mousemove", "1100", "800"});
    const pid_t first = Program.Start();
    const QString window = Program.WaitForWindow();
    ASSERT_FALSE(window.isEmpty());

    // A capture: the colour under the pointer joins the list (and the clipboard, Auto Copy).
    const TProgramResult capture = RunForErrors({"capture"});
    EXPECT_EQ(capture.ExitCode, 0);
    EXPECT_EQ(capture.Output, "");
    EXPECT_TRUE(WaitUntil([&] { return Program.Clipboard() == "3366CC"; }, 5000, ProgramPollMs));
    EXPECT_TRUE(
        WaitUntil([&] { return ReadWholeFile(Program.File("tintorel.txt")) == "3366CC\r\n"; }, 5000,
                  ProgramPollMs));

    // The freeze and the lock are toggled; the window is shown again when minimised.
    for (const char *action : {"freeze", "freeze", "lock", "lock"})
        EXPECT_EQ(RunForErrors({action}).ExitCode, 0) << action;
    Xdotool({"windowminimize", "--sync", window});
    ASSERT_FALSE(Visible(window));
    EXPECT_EQ(RunForErrors({"show"}).ExitCode, 0);
    EXPECT_TRUE(WaitUntil([&] { return Visible(window); }, 5000, ProgramPollMs));

    // What a desktop reads to offer the actions.
    const std::string list = Call({"org.gtk.Actions.List"});
    for (const char *action : {"\"capture\"", "\"freeze\"", "\"lock\"", "\"show\""})
        EXPECT_NE(list.find(action), std::string::npos) << list;
    // Each described as GIO describes an action without parameter and state: enabled, an empty
    // parameter signature, no state (read with GIO's own client).
    const auto gdbus = [](const QStringList &method) {
        return RunProgram(QStringList{"gdbus", "call", "--session", "--dest",
                                      "org.tintorel.Tintorel", "--object-path",
                                      "/org/tintorel/Tintorel", "--method"} +
                              method,
                          10000);
    };
    EXPECT_EQ(gdbus({"org.gtk.Actions.DescribeAll"}).Output,
              "({'capture': (true, signature '', @av []), 'freeze': (true, '', []), "
              "'lock': (true, '', []), 'show': (true, '', [])},)\n");
    EXPECT_EQ(gdbus({"org.gtk.Actions.Describe", "lock"}).Output,
              "((true, signature '', @av []),)\n");
    EXPECT_NE(gdbus({"org.gtk.Actions.Describe", "nonsense"}).ExitCode, 0);
    // An unknown action is refused and nothing happens.
    const TProgramResult unknown = RunForErrors({"nonsense-action"});
    EXPECT_EQ(unknown.ExitCode, 2);
    {
        QDBusConnection desktop = QDBusConnection::connectToBus(
            qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("desktop"));
        QDBusMessage call =
            QDBusMessage::createMethodCall("org.tintorel.Tintorel", "/org/tintorel/Tintorel",
                                           "org.freedesktop.Application", "ActivateAction");
        call << QStringLiteral("nonsense") << QVariantList() << QVariantMap();
        const QDBusMessage reply = desktop.call(call, QDBus::Block, 10000);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
    // Arguments after an action are a usage error.
    EXPECT_EQ(RunForErrors({"capture", "now"}).ExitCode, 2);

    Program.Close(window);
    EXPECT_EQ(Program.WaitForExit(first, 10000), 0);
    EXPECT_EQ(ReadWholeFile(Program.File("tintorel.txt")), "3366CC\r\n");
}

TEST_F(ActionsTest, WithoutARunningCopyOneLineAndExitOne)
{
    {
        // A session bus on which no copy runs; none is started.
        TSessionBus bus;
        for (const char *action : {"capture", "freeze", "lock", "show"}) {
            const TProgramResult r = RunForErrors({action});
            EXPECT_EQ(r.ExitCode, 1) << action;
            EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 1) << r.Output;
            EXPECT_NE(r.Output.find("not running"), std::string::npos) << r.Output;
        }
        EXPECT_EQ(RunProgram({"dbus-send", "--session", "--print-reply",
                              "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus.NameHasOwner", "string:org.tintorel.Tintorel"})
                          .Output.find("boolean false") != std::string::npos,
                  true);
    }
    // No session bus at all: the same.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    unsetenv("XDG_RUNTIME_DIR");
    const TProgramResult r = RunForErrors({"capture"});
    if (!runtime.isNull())
        setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 1) << r.Output;
}

} // namespace
