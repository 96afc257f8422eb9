// The real program as a native Wayland client of headless mutter with two monitors: the stand-in
// portal answers Start with a stream per monitor from mutter's own ScreenCast API (cursor as
// metadata), mutter's RemoteDesktop API moves the pointer and types, and the clipboard is read
// back through it. A window of known colour covers mutter's default background.

#include "wayland/RemoteDesktop.h"
#include "wayland/WaylandSession.h"

#include "platform/wayland/ScreenCast.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <tuple>

namespace {

const char Display[] = "tintorel-test-wayland";

// A program folder of its own: a copy of the program beside the given settings file.
void MakeProgramFolder(const QTemporaryDir &dir, const char *settings, QString &exe)
{
    ASSERT_TRUE(dir.isValid());
    exe = dir.filePath(QStringLiteral("tintorel"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TINTOREL_EXE), exe));
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
    QFile ini(dir.filePath(QStringLiteral("tintorel.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(settings);
}

// A full-screen window of one colour on the monitor that holds a point.
struct TWindowOn
{
    QPoint On;
    QString Colour;
    TChild Window;
};

// Starts the remote desktop (pointer, keys, clipboard), the window of two colours (3366cc on the
// left half, cc6633 on the right; a capture must read where the pointer is) and the program
// from exe beside it, and waits until the program streams (and, with shortcuts, has its
// global shortcuts bound). Another window, when given, is started first.
void StartBesideColours(TRemoteDesktop &remote, TChild &colour, TChild &program, const QString &exe,
                        bool shortcuts = false, TWindowOn *other = nullptr)
{
    ASSERT_TRUE(remote.Start());
    // No client gets the keyboard focus (which a Wayland client needs to set the clipboard)
    // before the virtual keyboard has sent a key.
    ASSERT_TRUE(remote.Key(0xffe1, true) && remote.Key(0xffe1, false));
    if (other) {
        other->Window =
            TChild({QStringLiteral(TINTOREL_COLOUR_WINDOW), QStringLiteral("--on"),
                    QStringLiteral("%1,%2").arg(other->On.x()).arg(other->On.y()), other->Colour});
        ASSERT_EQ(other->Window.ReadLine(), "shown");
    }
    colour = TChild({QStringLiteral(TINTOREL_COLOUR_WINDOW), QStringLiteral("3366cc"),
                     QStringLiteral("cc6633")});
    ASSERT_EQ(colour.ReadLine(), "shown");
    program = TChild({exe});
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QStringList log = Session->PortalLog();
            return log.contains(QStringLiteral("OpenPipeWireRemote")) &&
                   (!shortcuts || !log.filter(QStringLiteral("Bound ")).isEmpty());
        },
        30000, SessionPollMs))
        << Session->PortalLog().join('\n').toStdString();
}

TEST(WaylandEndToEnd, AltXCapturesTheColourUnderThePointer)
{
    QTemporaryDir dir;
    QString exe;
    ASSERT_NO_FATAL_FAILURE(
        MakeProgramFolder(dir, "[Main]\r\nAutoCopy=1\r\nAutoSave=1\r\nLanguage=English\r\n", exe));
    Session->StartPortal(
        {QStringLiteral("screencast.source=mutter"), QStringLiteral("screencast.token=e2e-token")},
        {QStringLiteral("screencast")});

    // A window of a third colour fills the second monitor.
    TRemoteDesktop remote;
    TChild colour, program;
    TWindowOn green{QPoint(1600, 240), QStringLiteral("33cc66"), {}};
    ASSERT_NO_FATAL_FAILURE(StartBesideColours(remote, colour, program, exe, false, &green));
    EXPECT_TRUE(Session->PortalLog().contains(
        QStringLiteral("SelectSources types=1 multiple=1 cursor_mode=4 persist_mode=2 "
                       "restore_token=")));
    // One stream per monitor, placed where mutter has them.
    QStringList places;
    for (const QString &line : Session->PortalLog().filter(QStringLiteral("mutter stream ")))
        places << line.section(QLatin1Char(' '), 3);
    places.sort();
    EXPECT_EQ(places.join(QLatin1String("; ")).toStdString(), "at 0,0 1280x720; at 1280,0 640x480");

    // Outside the program's centred window, over each half of the coloured one, and on the
    // second monitor.
    for (const auto &[x, y, code] :
         {std::tuple(1240, 60, "CC6633"), std::tuple(1600, 240, "33CC66"),
          std::tuple(40, 60, "3366CC")}) {
        ASSERT_TRUE(remote.MovePointer(x, y));
        QString clipboard;
        EXPECT_TRUE(WaitUntil(
            [&] {
                remote.AltX();
                clipboard = remote.Clipboard();
                return clipboard == QLatin1String(code);
            },
            60000, SessionPollMs))
            << "at " << x << "," << y << " clipboard: " << clipboard.toStdString();
    }

    // A second copy asks the first, which owns the program's name on the session bus, to show
    // itself (with its activation token) and ends without touching a file or the portal.
    QFile listFile(dir.filePath(QStringLiteral("tintorel.txt")));
    ASSERT_TRUE(
        WaitUntil([&] { return listFile.exists() && listFile.size() > 0; }, 30000, SessionPollMs));
    const QByteArray settingsBefore = [&] {
        QFile f(dir.filePath(QStringLiteral("tintorel.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The Alt+X presses above may still be arriving: wait until the first copy's list rests.
    auto readList = [&] {
        QByteArray bytes = listFile.open(QIODevice::ReadOnly) ? listFile.readAll() : "";
        listFile.close();
        return bytes;
    };
    QByteArray listBefore = readList();
    for (int still = 0, tries = 0; still < 3 && tries < 30; ++tries) {
        QThread::msleep(1000);
        const QByteArray now = readList();
        still = now == listBefore ? still + 1 : 0;
        listBefore = now;
    }
    const qsizetype portalCalls = Session->PortalLog().size();
    const QDBusReply<uint> owner = QDBusConnection::sessionBus().interface()->servicePid(
        QStringLiteral("org.tintorel.Tintorel"));
    EXPECT_EQ(owner.value(), uint(program.Pid()));
    setenv("XDG_ACTIVATION_TOKEN", "token-of-the-second-copy", 1);
    TChild second({exe});
    unsetenv("XDG_ACTIVATION_TOKEN");
    EXPECT_TRUE(WaitUntil([&] { return !second.Running(); }, 30000, SessionPollMs))
        << "the second copy ends";
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(readList(), listBefore);
    {
        QFile f(dir.filePath(QStringLiteral("tintorel.ini")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), settingsBefore);
    }
    EXPECT_EQ(Session->PortalLog().size(), portalCalls) << "no portal call of the second copy";

    // Closed as a user closes it (mutter's Alt+F4): the list and the settings are saved.
    const uint alt = 0xffe9, f4 = 0xffc1;
    remote.Key(alt, true), remote.Key(f4, true), remote.Key(f4, false), remote.Key(alt, false);
    EXPECT_TRUE(WaitUntil([&] { return !program.Running(); }, 30000, SessionPollMs));
    program.Stop();
    QFile list(dir.filePath(QStringLiteral("tintorel.txt")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().startsWith("3366CC")) << "the captured colour heads the list";
    QFile ini(dir.filePath(QStringLiteral("tintorel.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("ScreenCastRestoreToken=e2e-token"));
}

// The desktop's global shortcut (the stand-in portal's activation in place of a key press)
// captures while another program's window has the focus. Wayland takes a new clipboard only
// from the program with the focus, so Auto Copy's copy waits until the program gets it (Alt+Tab
// here). (Each test captures another colour than the one before: mutter keeps the clipboard of
// programs that have ended.)
TEST(WaylandEndToEnd, AGlobalShortcutCapturesInTheBackground)
{
    QTemporaryDir dir;
    QString exe;
    ASSERT_NO_FATAL_FAILURE(
        MakeProgramFolder(dir, "[Main]\r\nAutoCopy=1\r\nAutoSave=1\r\nLanguage=English\r\n", exe));
    Session->ClearPortalLog();
    Session->StartPortal({QStringLiteral("screencast.source=mutter")},
                         {QStringLiteral("screencast"), QStringLiteral("globalshortcuts")});
    TRemoteDesktop remote;
    TChild colour, program;
    ASSERT_NO_FATAL_FAILURE(StartBesideColours(remote, colour, program, exe, true));
    EXPECT_TRUE(Session->PortalLog()
                    .filter(QStringLiteral("BindShortcuts"))
                    .value(0)
                    .startsWith(QStringLiteral("BindShortcuts capture=ALT+x:")));

    ASSERT_TRUE(remote.MovePointer(1240, 60));
    // Captured (until the screen has settled: mutter fades new windows in) into the list...
    QFile list(dir.filePath(QStringLiteral("tintorel.txt")));
    EXPECT_TRUE(WaitUntil(
        [&] {
            // The coloured window takes the focus (again, should the program's window have
            // taken it as it appeared).
            remote.Click();
            ActivateShortcut(QStringLiteral("capture"));
            const bool ok = list.open(QIODevice::ReadOnly) && list.readAll().startsWith("CC6633");
            list.close();
            return ok;
        },
        60000, SessionPollMs));
    // ...but not onto the clipboard until the program has the focus.
    EXPECT_NE(remote.Clipboard(), QLatin1String("CC6633"));
    const uint alt = 0xffe9, tab = 0xff09;
    ASSERT_TRUE(remote.Key(alt, true) && remote.Key(tab, true) && remote.Key(tab, false) &&
                remote.Key(alt, false));
    QString clipboard;
    EXPECT_TRUE(WaitUntil([&] { return (clipboard = remote.Clipboard()) == "CC6633"; }, 30000,
                          SessionPollMs))
        << "clipboard: " << clipboard.toStdString();
}

// Wayland shows no program the clicks on other windows, but a click on the frozen screen (the
// program's own full-screen windows showing the kept frames) captures: frozen with Alt+F while
// the program has the focus, and with the desktop's global shortcut while another program's
// window has it.
TEST(WaylandEndToEnd, AClickOnTheFrozenScreenCaptures)
{
    const uint alt = 0xffe9, f = 0x66;
    struct TCase
    {
        const char *Name;
        QStringList Interfaces;
        std::function<void(TRemoteDesktop &)> Capture, Freeze;
    } cases[] = {
        {"Alt+F with the focus",
         {QStringLiteral("screencast")},
         [](TRemoteDesktop &remote) { remote.AltX(); },
         [&](TRemoteDesktop &remote) {
             ASSERT_TRUE(remote.Key(alt, true) && remote.Key(f, true) && remote.Key(f, false) &&
                         remote.Key(alt, false));
         }},
        {"global shortcut, another window with the focus",
         {QStringLiteral("screencast"), QStringLiteral("globalshortcuts")},
         [](TRemoteDesktop &) { ActivateShortcut(QStringLiteral("capture")); },
         [](TRemoteDesktop &remote) {
             ASSERT_TRUE(remote.Click()); // the coloured window takes the focus
             ActivateShortcut(QStringLiteral("freeze"));
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        QString exe;
        // Alt+F freezes.
        ASSERT_NO_FATAL_FAILURE(MakeProgramFolder(
            dir, "[Main]\r\nAutoCopy=1\r\nHotkeyFreeze=32838\r\nLanguage=English\r\n", exe));
        Session->ClearPortalLog();
        Session->StartPortal({QStringLiteral("screencast.source=mutter")}, c.Interfaces);
        TRemoteDesktop remote;
        TChild colour, program;
        ASSERT_NO_FATAL_FAILURE(
            StartBesideColours(remote, colour, program, exe, c.Interfaces.size() > 1));

        // A live capture first, until it reads the left half's colour: the screen has settled
        // (mutter fades new windows in) and is being read.
        ASSERT_TRUE(remote.MovePointer(40, 60));
        QString clipboard;
        ASSERT_TRUE(WaitUntil(
            [&] {
                c.Capture(remote);
                return (clipboard = remote.Clipboard()) == "3366CC";
            },
            60000, SessionPollMs))
            << "clipboard: " << clipboard.toStdString();

        // The frozen screen covers the monitor once the coloured window says the pointer, kept
        // in its corner, has left it (mutter zooms a new window in from its centre).
        ASSERT_TRUE(remote.MovePointer(0, 0));
        ASSERT_NO_FATAL_FAILURE(c.Freeze(remote));
        EXPECT_TRUE(WaitUntil(
            [&, step = 0]() mutable {
                remote.MovePointer(++step % 2, 0); // the compositor looks again on a move
                return colour.ReadLine(100) == "left";
            },
            30000, SessionPollMs));
        ASSERT_TRUE(remote.MovePointer(1240, 60));
        ASSERT_TRUE(remote.Click());
        EXPECT_TRUE(WaitUntil([&] { return (clipboard = remote.Clipboard()) == "CC6633"; }, 30000,
                              SessionPollMs))
            << "clipboard: " << clipboard.toStdString();
    }
}

// Screen sharing refused: Alt+X takes the colour from the desktop's own picker (the stand-in
// answers for the person who clicks a pixel there) into the code field, the clipboard and the
// list.
TEST(WaylandEndToEnd, WithSharingRefusedACaptureTakesTheDesktopsPick)
{
    QTemporaryDir dir;
    QString exe;
    ASSERT_NO_FATAL_FAILURE(
        MakeProgramFolder(dir, "[Main]\r\nAutoCopy=1\r\nAutoSave=1\r\nLanguage=English\r\n", exe));
    Session->ClearPortalLog();
    Session->StartPortal({QStringLiteral("screencast.answer=refuse"),
                          QStringLiteral("screenshot.color=0.8,0.2,0.4")},
                         {QStringLiteral("screencast"), QStringLiteral("screenshot")});
    TRemoteDesktop remote;
    ASSERT_TRUE(remote.Start());
    ASSERT_TRUE(remote.Key(0xffe1, true) && remote.Key(0xffe1, false));
    TChild program({exe});
    ASSERT_TRUE(WaitUntil([&] { return Session->PortalLog().contains(QStringLiteral("Start")); },
                          30000, SessionPollMs))
        << Session->PortalLog().join('\n').toStdString();

    QString clipboard;
    EXPECT_TRUE(WaitUntil(
        [&] {
            remote.AltX();
            clipboard = remote.Clipboard();
            return clipboard == QLatin1String("CC3366");
        },
        60000, SessionPollMs))
        << "clipboard: " << clipboard.toStdString();
    EXPECT_EQ(Session->PortalLog().count(QStringLiteral("Start")), 1)
        << "the capture took the pick instead of asking for sharing again";
    QFile list(dir.filePath(QStringLiteral("tintorel.txt")));
    EXPECT_TRUE(WaitUntil(
        [&] {
            const bool ok = list.open(QIODevice::ReadOnly) && list.readAll().startsWith("CC3366");
            list.close();
            return ok;
        },
        30000, SessionPollMs))
        << "the picked colour heads the list";
}

// Pixels of the colour in mutter's screen, read through the stand-in portal as the program
// reads it.
int CountOnScreen(TScreenCast &screen, QRgb colour)
{
    int count = 0;
    for (const TMonitorFrame &f : screen.Frames()) {
        const QImage image = TScreenCast::Compose({f}, f.Place);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == colour;
    }
    return count;
}

// The desktop's dark preference (the Settings portal's color-scheme) and an installed copy's
// places (its folder not writable: list and settings in the XDG folders) hold for the native
// Wayland client as they do on X11.
TEST(WaylandEndToEnd, DarkPreferenceAndTheInstalledCopysFolders)
{
    QTemporaryDir dir, home;
    ASSERT_TRUE(dir.isValid() && home.isValid());
    const QString exe = dir.filePath(QStringLiteral("tintorel"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TINTOREL_EXE), exe));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner);
    Session->ClearPortalLog();
    Session->StartPortal(
        {QStringLiteral("screencast.source=mutter"), QStringLiteral("settings.color-scheme=1")},
        {QStringLiteral("screencast"), QStringLiteral("settings")});

    // Root writes into any folder unless it gives up that right.
    QStringList argv{exe};
    if (geteuid() == 0)
        argv = QStringList{QStringLiteral("setpriv"),
                           QStringLiteral("--bounding-set=-dac_override,-dac_read_search")} +
               argv;
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(QStringLiteral("data"))), 1);
    TChild program(argv);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");

    // The window is drawn in the dark palette: its (42, 42, 42) background fills a large part
    // of the screen.
    TScreenCast screen;
    screen.Use();
    int dark = 0;
    EXPECT_TRUE(WaitUntil([&] { return (dark = CountOnScreen(screen, qRgb(42, 42, 42))) > 20000; },
                          30000, SessionPollMs))
        << dark << " dark pixels; portal: " << Session->PortalLog().join('\n').toStdString();
    EXPECT_FALSE(Session->PortalLog().filter(QStringLiteral("Settings Read")).isEmpty());

    // No warning stops it: closed, it writes its files into the XDG folders only.
    program.Stop();
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("config/tintorel/tintorel.ini"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(),
              "tintorel");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Whether a background pick of `tintorel pick --copy` runs (it serves the clipboard).
bool BackgroundPickRuns()
{
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : processes) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) &&
            cmdline.readAll().split('\0').contains("--pick-in-background"))
            return true;
    }
    return false;
}

// `tintorel pick` as a native Wayland client: the screen cast's frames frozen in the program's
// full-screen windows, the point under the pointer picked with a click; with sharing refused,
// the desktop's own picker answers (the stand-in, for the person who clicks there) and the
// command says on standard error that there is no lens.
TEST(WaylandEndToEnd, PickPrintsTheColourUnderThePointerOrTheDesktopsPick)
{
    QTemporaryDir dir;
    QString exe;
    ASSERT_NO_FATAL_FAILURE(MakeProgramFolder(dir, "", exe));
    Session->ClearPortalLog();
    Session->StartPortal({QStringLiteral("screencast.source=mutter")},
                         {QStringLiteral("screencast")});
    TRemoteDesktop remote;
    ASSERT_TRUE(remote.Start());
    ASSERT_TRUE(remote.Key(0xffe1, true) && remote.Key(0xffe1, false));
    TChild colour({QStringLiteral(TINTOREL_COLOUR_WINDOW), QStringLiteral("3366cc"),
                   QStringLiteral("cc6633")});
    ASSERT_EQ(colour.ReadLine(), "shown");
    // The window has painted, but mutter still shows it growing in from the middle (its map
    // animation), and the pick freezes what is on screen. A cast started during the animation
    // may keep its last picture long after the full-screen window rests (mutter sends no later
    // frame), so each look is a cast of its own, whose first frame is painted as it starts.
    int right = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            TScreenCast screen;
            screen.Use();
            if (!WaitUntil([&] { return screen.HasFrame(); }, 30000, SessionPollMs))
                return false;
            return (right = CountOnScreen(screen, 0xFFCC6633)) == 640 * 720;
        },
        30000, SessionPollMs))
        << right << " pixels of the right half on screen";
    // Kept in the coloured window's corner, the pointer leaves it when the frozen screen covers
    // the monitor.
    ASSERT_TRUE(remote.MovePointer(0, 0));
    TChild pick({exe, QStringLiteral("pick")});
    EXPECT_TRUE(WaitUntil(
        [&, step = 0]() mutable {
            remote.MovePointer(++step % 2, 0);
            return colour.ReadLine(100) == "left";
        },
        30000, SessionPollMs))
        << Session->PortalLog().join('\n').toStdString();
    ASSERT_TRUE(remote.MovePointer(1240, 60));
    ASSERT_TRUE(remote.Click());
    EXPECT_EQ(pick.ReadLine(), "CC6633");
    EXPECT_TRUE(WaitUntil([&] { return !pick.Running(); }, 30000, SessionPollMs));

    // With --copy the command substitution ends once the code is printed (the pick ran in a
    // process of its own, which stays behind), and the code is on the clipboard.
    ASSERT_TRUE(remote.MovePointer(0, 0));
    TChild copy({QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("code=$(\"$0\" pick --copy); echo \"$code $?\""), exe});
    EXPECT_TRUE(WaitUntil(
        [&, step = 0]() mutable {
            remote.MovePointer(++step % 2, 0);
            return colour.ReadLine(100) == "left";
        },
        30000, SessionPollMs));
    ASSERT_TRUE(remote.MovePointer(40, 60));
    ASSERT_TRUE(remote.Click());
    EXPECT_EQ(copy.ReadLine(), "3366CC 0");
    EXPECT_TRUE(WaitUntil([&] { return !copy.Running(); }, 30000, SessionPollMs));
    QString clipboard;
    EXPECT_TRUE(WaitUntil([&] { return (clipboard = remote.Clipboard()) == "3366CC"; }, 30000,
                          SessionPollMs))
        << "clipboard: " << clipboard.toStdString();
    // It serves the clipboard until another program takes it, then ends.
    EXPECT_TRUE(BackgroundPickRuns());
    ASSERT_TRUE(remote.TakeClipboard());
    EXPECT_TRUE(WaitUntil([] { return !BackgroundPickRuns(); }, 30000, SessionPollMs));

    Session->ClearPortalLog();
    Session->StartPortal({QStringLiteral("screencast.answer=refuse"),
                          QStringLiteral("screenshot.color=0.8,0.2,0.4")},
                         {QStringLiteral("screencast"), QStringLiteral("screenshot")});
    TChild refused(
        {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("\"$0\" pick 2>&1"), exe});
    const std::string notice = refused.ReadLine();
    EXPECT_NE(notice.find("without the lens"), std::string::npos) << notice;
    EXPECT_EQ(refused.ReadLine(), "CC3366");
    EXPECT_TRUE(WaitUntil([&] { return !refused.Running(); }, 30000, SessionPollMs));
    EXPECT_EQ(Session->PortalLog().filter(QStringLiteral("PickColor")).size(), 1)
        << Session->PortalLog().join('\n').toStdString();

    // With --copy the code is printed all the same, and the command says why it is not on the
    // clipboard (no window of the program has had the focus) and leaves no process behind.
    TChild refusedCopy({QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("out=$(\"$0\" pick --copy 2>&1); echo \"$out\" $?"), exe});
    EXPECT_NE(refusedCopy.ReadLine().find("without the lens"), std::string::npos);
    EXPECT_NE(refusedCopy.ReadLine().find("not copied"), std::string::npos);
    EXPECT_EQ(refusedCopy.ReadLine(), "CC3366 0");
    EXPECT_TRUE(WaitUntil([] { return !BackgroundPickRuns(); }, 30000, SessionPollMs));
}

} // namespace

int main(int argc, char **argv)
{
    TWaylandSession session;
    Session = &session;
    // Two monitors: the second (to the right of the first) shows what a window puts there.
    TChild mutter =
        session.StartMutter(Display, {QStringLiteral("1280x720"), QStringLiteral("640x480")});
    if (!mutter.Running())
        return 1;
    unsetenv("DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    return result;
}
