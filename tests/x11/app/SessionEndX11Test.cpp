// The real program ended in the ways a desktop session ends it: the session's signals, the X
// server going away, a kill without warning two seconds after the last capture, and the session
// manager's logout (save, then die). Each case chooses German in the first-start language dialog
// and captures three colours with Alt+X; afterwards the auto-save file holds the three colours,
// and the settings file holds German wherever the program had a chance to write it.

#include "ProgramDriver.h"

#include "colourlist/ColourList.h"
#include "colourlist/TextFormat.h"

#include <QPoint>

#include <csignal>
#include <gtest/gtest.h>
#include <memory>

// Last: libICE's headers define Bool, Status, True and False as macros.
#include "SessionManagerStandIn.h"

namespace {

enum class TEnd {
    Signal,         // the signal is sent right after the last capture
    XServerGone,    // the X server stops
    KillAfterPause, // SIGKILL two seconds after the last capture
    SessionEnds     // the session manager asks for a save at logout, then tells it to end
};

struct TEndCase
{
    const char *Name;
    TEnd End;
    int Signal;
    bool SettingsWritten;
};

const TEndCase Cases[] = {
    {"SIGTERM", TEnd::Signal, SIGTERM, true},
    {"SIGHUP", TEnd::Signal, SIGHUP, true},
    {"SIGINT", TEnd::Signal, SIGINT, true},
    {"XServerGone", TEnd::XServerGone, 0, true},
    {"SIGKILL", TEnd::KillAfterPause, SIGKILL, false},
    {"SessionManager", TEnd::SessionEnds, 0, true},
};

const TColor Colours[] = {PackColor(0x33, 0x66, 0xCC), PackColor(0xCC, 0x33, 0x66),
                          PackColor(0x66, 0xCC, 0x33)};
const QPoint Places[] = {{20, 20}, {1060, 20}, {20, 800}};
const QByteArray FirstSettings = "[Main]\r\nAutoCopy=1\r\n"; // no language: the dialog opens

void PrintTo(const TEndCase &c, std::ostream *out)
{
    *out << c.Name;
}

// The three colours in the auto-save file, newest first, and (when written) the chosen settings.
void ExpectSaved(const TProgramDriver &program, bool settingsWritten)
{
    TColorList saved;
    EXPECT_EQ(OpenColorList(program.File("tintorel.txt"), saved), "");
    ASSERT_EQ(saved.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(saved.At(i), Colours[2 - i]) << i; // newest first
    const QByteArray settings = ReadWholeFile(program.File("tintorel.ini"));
    if (settingsWritten) {
        const QList<QByteArray> lines = settings.split('\n');
        for (const QByteArray line : {"Language=German", "AutoCopy=1"})
            EXPECT_TRUE(lines.contains(line) || lines.contains(line + '\r')) << line.constData();
    } else {
        EXPECT_EQ(settings, FirstSettings); // written at exit only
    }
}

class SessionEndTest : public ::testing::TestWithParam<TEndCase>
{
};

TEST_P(SessionEndTest, CapturedColoursAndChosenSettingsSurvive)
{
    const TEndCase &c = GetParam();
    auto server = std::make_unique<TXServer>(true);
    TProgramDriver program(FirstSettings);
    ASSERT_TRUE(program.Ok);
    for (int i = 0; i < 3; ++i)
        program.ShowColourWindow(Colours[i], Places[i].x(), Places[i].y(), 200, 200);

    std::unique_ptr<TSessionManagerStandIn> sessionManager;
    if (c.End == TEnd::SessionEnds) {
        sessionManager = std::make_unique<TSessionManagerStandIn>();
        ASSERT_FALSE(sessionManager->SessionManager().empty());
        setenv("SESSION_MANAGER", sessionManager->SessionManager().c_str(), 1);
    }
    const pid_t pid = program.Start();
    unsetenv("SESSION_MANAGER");
    // German in the language dialog: the list's first entry starting with G, then OK.
    const QString dialog = program.WaitForWindow("^Language$");
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_EQ(Xdotool({"windowactivate", "--sync", dialog}).ExitCode, 0);
    ASSERT_EQ(Xdotool({"key", "g", "Return"}).ExitCode, 0);
    ASSERT_TRUE(WaitUntil(
        [] {
            return Xdotool({"search", "--onlyvisible", "--name", "^Language$"}).Output.empty();
        },
        10000, ProgramPollMs));
    const QString window = program.WaitForWindow();
    ASSERT_FALSE(window.isEmpty());

    for (int i = 0; i < 3; ++i) {
        Xdotool({"mousemove", QString::number(Places[i].x() + 100),
                 QString::number(Places[i].y() + 100)});
        ASSERT_TRUE(program.WaitForSwatch(window, Colours[i])) << i;
        Xdotool({"key", "alt+x"});
        const QString code = UpperHexRGB(Colours[i]);
        ASSERT_TRUE(WaitUntil([&] { return program.Clipboard() == code; }, 5000, ProgramPollMs))
            << i;
    }

    switch (c.End) {
    case TEnd::Signal:
        ASSERT_EQ(kill(pid, c.Signal), 0);
        EXPECT_EQ(program.WaitForExit(pid), 0);
        break;
    case TEnd::XServerGone:
        server.reset();
        // The program ends by itself, neither hanging nor spinning on the dead connection.
        EXPECT_NE(program.WaitForExit(pid), -1);
        break;
    case TEnd::KillAfterPause:
        SleepMs(2000);
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        program.WaitForExit(pid);
        break;
    case TEnd::SessionEnds:
        ASSERT_TRUE(sessionManager->Registered());
        sessionManager->EndSession();
        ASSERT_TRUE(WaitUntil([&] { return sessionManager->SaidDone(); }, 10000, ProgramPollMs));
        // Saved when asked, while still running.
        ExpectSaved(program, true);
        sessionManager->Die();
        EXPECT_EQ(program.WaitForExit(pid), 0);
        break;
    }

    ExpectSaved(program, c.SettingsWritten);
}

INSTANTIATE_TEST_SUITE_P(Ends, SessionEndTest, ::testing::ValuesIn(Cases),
                         [](const auto &run) { return std::string(run.param.Name); });

} // namespace
