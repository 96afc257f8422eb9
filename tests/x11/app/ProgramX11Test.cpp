// The real program on Xvfb with openbox: the capture hotkey puts the code of the colour under
// the pointer on the clipboard, the list survives a restart through the auto-save file, and a
// second copy only raises the first (found by its window, or through the session bus).

#include "ProgramDriver.h"
#include "x11/gui/SessionBus.h"

#include "colourlist/ColourList.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

namespace {

const TColor Known = PackColor(0x33, 0x66, 0xCC);

class ProgramTest : public TXServerSuite
{
protected:
    void SetUp() override { ASSERT_TRUE(Program.Ok); }

    TProgramDriver Program{"[Main]\r\nAutoCopy=1\r\nLanguage=English\r\n"};
    QTemporaryDir &Dir = Program.Dir;
};

TEST_F(ProgramTest, HotKeyCaptureReachesClipboardAutoSaveFileAndNextStart)
{
    Program.ShowColourWindow(Known, 1000, 700, 200, 200);
    Xdotool({"mousemove", "1100", "800"});
    const pid_t first = Program.Start();
    const QString window = Program.WaitForWindow();
    ASSERT_FALSE(window.isEmpty());
    // The tick has sampled the point under the pointer once the swatch shows its colour.
    int swatch = 0;
    WaitUntil([&] { return (swatch = Program.CountPixels(window, Known)) >= 1000; }, 5000,
              ProgramPollMs);
    ASSERT_GE(swatch, 1000);

    Xdotool({"key", "alt+x"});
    QString text;
    WaitUntil([&] { return (text = Program.Clipboard()) == "3366CC"; }, 5000, ProgramPollMs);
    EXPECT_EQ(text, "3366CC");

    // The first copy writes its list shortly after the capture.
    QByteArray list;
    WaitUntil([&] { return !(list = ReadWholeFile(Dir.filePath("tintorel.txt"))).isEmpty(); }, 5000,
              ProgramPollMs);
    EXPECT_EQ(list, "3366CC\r\n");

    // A second copy restores the minimised first and ends without touching the settings file
    // or the list.
    Xdotool({"windowminimize", "--sync", window});
    EXPECT_TRUE(Xdotool({"search", "--onlyvisible", "--name", "^Tintorel$"}).Output.empty());
    const QByteArray settings = ReadWholeFile(Dir.filePath("tintorel.ini"));
    const QDateTime modified = QFileInfo(Dir.filePath("tintorel.ini")).lastModified();
    const QDateTime listModified = QFileInfo(Dir.filePath("tintorel.txt")).lastModified();
    const pid_t second = Program.Start();
    EXPECT_EQ(Program.WaitForExit(second, 10000), 0);
    EXPECT_EQ(ReadWholeFile(Dir.filePath("tintorel.ini")), settings);
    EXPECT_EQ(QFileInfo(Dir.filePath("tintorel.ini")).lastModified(), modified);
    EXPECT_EQ(QFileInfo(Dir.filePath("tintorel.txt")).lastModified(), listModified);
    EXPECT_EQ(Program.WaitForWindow("^Tintorel$", 5000), window);
    TProgramResult all = Xdotool({"search", "--onlyvisible", "--name", "^Tintorel$"});
    EXPECT_EQ(QString::fromStdString(all.Output).trimmed(), window);

    Program.Close(window);
    EXPECT_EQ(Program.WaitForExit(first, 10000), 0);
    TColorList saved;
    EXPECT_EQ(OpenColorList(Dir.filePath("tintorel.txt"), saved), "");
    ASSERT_EQ(saved.Count(), 1);
    EXPECT_EQ(saved.At(0), Known);
    EXPECT_TRUE(ReadWholeFile(Dir.filePath("tintorel.ini")).contains("AutoCopy=1"));

    // The next start shows the colour again: its entry is painted in the list, away from the
    // pointer (which now rests on the black desktop).
    Xdotool({"mousemove", "5", "5"});
    const pid_t again = Program.Start();
    const QString window2 = Program.WaitForWindow();
    ASSERT_FALSE(window2.isEmpty());
    int pixels = 0;
    WaitUntil([&] { return (pixels = Program.CountPixels(window2, Known)) >= 100; }, 4000, 100);
    EXPECT_GE(pixels, 100);
    Program.Close(window2);
    EXPECT_EQ(Program.WaitForExit(again, 10000), 0);
}

bool Visible(const QString &window)
{
    TProgramResult r = Xdotool({"search", "--onlyvisible", "--name", "^Tintorel$"});
    return QString::fromStdString(r.Output).split('\n').contains(window);
}

// The files of a folder with their contents.
std::map<QString, QByteArray> Files(const QTemporaryDir &dir)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        files[name] = ReadWholeFile(dir.filePath(name));
    return files;
}

// With a session bus the first copy owns the program's name on it; a second copy asks it to show
// itself through the bus and ends without touching any file, and the desktop can do the same.
TEST_F(ProgramTest, WithSessionBusSecondCopyShowsTheFirstThroughTheBus)
{
    TSessionBus bus;
    const pid_t first = Program.Start();
    const QString window = Program.WaitForWindow();
    ASSERT_FALSE(window.isEmpty());
    const QStringList owner = {"dbus-send",
                               "--session",
                               "--print-reply",
                               "--dest=org.freedesktop.DBus",
                               "/org/freedesktop/DBus",
                               "org.freedesktop.DBus.GetConnectionUnixProcessID",
                               "string:org.tintorel.Tintorel"};
    EXPECT_NE(RunProgram(owner).Output.find("uint32 " + std::to_string(first)), std::string::npos);

    Xdotool({"windowminimize", "--sync", window});
    ASSERT_FALSE(Visible(window));
    const auto files = Files(Dir);
    setenv("XDG_ACTIVATION_TOKEN", "token-of-the-second-copy", 1);
    const pid_t second = Program.Start();
    unsetenv("XDG_ACTIVATION_TOKEN");
    EXPECT_EQ(Program.WaitForExit(second, 20000), 0);
    EXPECT_EQ(Files(Dir), files);
    EXPECT_EQ(Program.WaitForWindow("^Tintorel$", 5000), window);
    const TProgramResult all = Xdotool({"search", "--onlyvisible", "--name", "^Tintorel$"});
    EXPECT_EQ(QString::fromStdString(all.Output).trimmed(), window);

    // The desktop's own request (org.freedesktop.Application.Activate) shows it as well.
    Xdotool({"windowminimize", "--sync", window});
    ASSERT_FALSE(Visible(window));
    {
        QDBusConnection desktop = QDBusConnection::connectToBus(
            qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("desktop"));
        QDBusMessage call =
            QDBusMessage::createMethodCall("org.tintorel.Tintorel", "/org/tintorel/Tintorel",
                                           "org.freedesktop.Application", "Activate");
        call << QVariantMap{{"activation-token", "token-of-the-desktop"}};
        const QDBusMessage reply = desktop.call(call, QDBus::Block, 10000);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
    EXPECT_EQ(Program.WaitForWindow("^Tintorel$", 5000), window);

    Program.Close(window);
    EXPECT_EQ(Program.WaitForExit(first, 10000), 0);
}

} // namespace
