// The real program as a native Wayland client of headless sway (wlroots, software renderer),
// a compositor whose screen casts carry no pointer: the stand-in portal hands out the test
// producer's frames without cursor metadata, the compositor's virtual pointer and keyboard
// (tintorel_test_virtual_input) stand in for a person, and sway's own IPC (swaymsg) tells
// where the windows are and which has the focus. Sway refuses to run as root: started as root,
// the test becomes the unprivileged user nobody first, with copies of the programs it runs.

#include "wayland/WaylandSession.h"
#include "wayland/producer/Pattern.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <grp.h>
#include <optional>

namespace {

QString SwaySocket;
QString Programs; // the folder of the programs the test starts
const QSize Output(1280, 720);

QString Program(const char *path)
{
    return QDir(Programs).filePath(QFileInfo(QString::fromLocal8Bit(path)).fileName());
}

// Sway's answer to an IPC query (get_tree, get_outputs) as JSON.
QJsonDocument SwayQuery(const QString &type)
{
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"), {QStringLiteral("-s"), SwaySocket,
                                              QStringLiteral("-r"), QStringLiteral("-t"), type});
    swaymsg.waitForFinished(20000);
    return QJsonDocument::fromJson(swaymsg.readAllStandardOutput());
}

// The windows of sway's tree (the nodes of a program) and the one with the focus.
struct TView
{
    qint64 Id = 0, Pid = 0;
    bool FullScreen = false, Focused = false;
    QRect Rect;
};

void CollectViews(const QJsonObject &node, QList<TView> &views)
{
    if (node.contains(QStringLiteral("pid"))) {
        const QJsonObject r = node[QStringLiteral("rect")].toObject();
        views << TView{
            node[QStringLiteral("id")].toInteger(), node[QStringLiteral("pid")].toInteger(),
            node[QStringLiteral("fullscreen_mode")].toInt() != 0,
            node[QStringLiteral("focused")].toBool(),
            QRect(r[QStringLiteral("x")].toInt(), r[QStringLiteral("y")].toInt(),
                  r[QStringLiteral("width")].toInt(), r[QStringLiteral("height")].toInt())};
    }
    for (const char *children : {"nodes", "floating_nodes"})
        for (const QJsonValue &child : node[QLatin1String(children)].toArray())
            CollectViews(child.toObject(), views);
}

QList<TView> Views()
{
    QList<TView> views;
    CollectViews(SwayQuery(QStringLiteral("get_tree")).object(), views);
    return views;
}

std::optional<TView> FocusedView()
{
    for (const TView &v : Views())
        if (v.Focused)
            return v;
    return std::nullopt;
}

// The virtual pointer and keyboard: each command returns once sway has handled it.
class TVirtualInput
{
public:
    bool Start()
    {
        FChild = TChild({Program(TINTOREL_VIRTUAL_INPUT), QString::number(Output.width()),
                         QString::number(Output.height())});
        return FChild.ReadLine() == "ready";
    }
    bool Command(const std::string &line)
    {
        FChild.WriteLine(line);
        return FChild.ReadLine() == "ok";
    }
    bool Move(QPoint p)
    {
        return Command("move " + std::to_string(p.x()) + " " + std::to_string(p.y()));
    }

private:
    TChild FChild;
};

QString PatternCode(QPoint p)
{
    const TPatternPixel c = PatternPixel(0, p.x(), p.y());
    return QString::asprintf("%02X%02X%02X", c.R, c.G, c.B);
}

// Without the pointer in the frames a capture opens a pick on the frozen screen: the program's
// window covers sway's output full screen, a click of the virtual pointer captures the colour
// under it into the list, and the focus goes back to the window that had it before: the
// program's own (Alt+X) or another program's (the desktop's global shortcut).
TEST(SwayEndToEnd, ACaptureOpensAPickFullScreenThatCapturesWithAClick)
{
    struct TCase
    {
        const char *Name;
        bool Shortcuts;
        QPoint Point;
    } cases[] = {
        {"Alt+X with the focus", false, QPoint(700, 300)},
        {"global shortcut, another window with the focus", true, QPoint(90, 650)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString exe = dir.filePath(QStringLiteral("tintorel"));
        ASSERT_TRUE(QFile::copy(Program(TINTOREL_EXE), exe));
        {
            QFile ini(dir.filePath(QStringLiteral("tintorel.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[Main]\r\nAutoSave=1\r\nPickingArea=0\r\nLanguage=English\r\n");
        }
        Session->ClearPortalLog();
        Session->StopProducer();
        const std::vector<unsigned> nodes = Session->StartProducer(
            {QStringLiteral("%1x%2:BGRx").arg(Output.width()).arg(Output.height())});
        QStringList interfaces{QStringLiteral("screencast")};
        if (c.Shortcuts)
            interfaces << QStringLiteral("globalshortcuts");
        Session->StartPortal({QStringLiteral("screencast.streams=%1@0,0,%2x%3")
                                  .arg(nodes[0])
                                  .arg(Output.width())
                                  .arg(Output.height()),
                              QStringLiteral("screencast.cursor-modes=1")},
                             interfaces);

        TVirtualInput input;
        ASSERT_TRUE(input.Start());
        TChild program({exe});
        ASSERT_TRUE(WaitUntil(
            [&] {
                const std::optional<TView> focused = FocusedView();
                return focused && focused->Pid == program.Pid() &&
                       Session->PortalLog().contains(QStringLiteral("Start")) &&
                       (!c.Shortcuts ||
                        !Session->PortalLog().filter(QStringLiteral("Bound ")).isEmpty());
            },
            30000, SessionPollMs))
            << Session->PortalLog().join('\n').toStdString();
        TChild other;
        if (c.Shortcuts) {
            other = TChild({Program(TINTOREL_COLOUR_WINDOW), QStringLiteral("3366cc")});
            ASSERT_EQ(other.ReadLine(), "shown");
            ASSERT_TRUE(WaitUntil(
                [&] {
                    const std::optional<TView> focused = FocusedView();
                    return focused && focused->Pid == other.Pid();
                },
                30000, SessionPollMs));
        }
        const std::optional<TView> before = FocusedView();
        ASSERT_TRUE(before);

        ASSERT_TRUE(input.Move(c.Point));
        // Until the first frame has come, the program cannot know that frames come without the
        // pointer, and a capture waits for the screen: the capture is asked for again until the
        // frozen screen is there.
        std::optional<TView> frozen;
        for (int attempt = 0; attempt < 5 && !frozen; ++attempt) {
            if (c.Shortcuts)
                ActivateShortcut(QStringLiteral("capture"));
            else
                ASSERT_TRUE(input.Command("keys 56 45")); // Alt+X
            WaitUntil(
                [&] {
                    for (const TView &v : Views())
                        if (v.Pid == program.Pid() && v.FullScreen && v.Focused)
                            frozen = v;
                    return frozen.has_value();
                },
                5000, SessionPollMs);
        }
        ASSERT_TRUE(frozen) << "the frozen screen is shown with the focus";
        EXPECT_EQ(frozen->Rect, QRect(QPoint(0, 0), Output));

        // The frozen screen follows the pointer's moves; a click captures.
        ASSERT_TRUE(input.Move(c.Point + QPoint(5, 5)) && input.Move(c.Point));
        ASSERT_TRUE(input.Command("click"));
        QFile list(dir.filePath(QStringLiteral("tintorel.txt")));
        QString head;
        EXPECT_TRUE(WaitUntil(
            [&] {
                head = list.open(QIODevice::ReadOnly) ? QString::fromLatin1(list.readLine(7)) : "";
                list.close();
                return head == PatternCode(c.Point);
            },
            30000, SessionPollMs))
            << "list begins with " << head.toStdString() << ", not "
            << PatternCode(c.Point).toStdString();

        // The pick has ended: its window is gone and the focus is back where it was.
        EXPECT_TRUE(WaitUntil(
            [&] {
                const std::optional<TView> focused = FocusedView();
                return focused && focused->Id == before->Id && !focused->FullScreen;
            },
            30000, SessionPollMs));
        for (const TView &v : Views())
            EXPECT_FALSE(v.Pid == program.Pid() && v.FullScreen);
    }
}

// Copies the programs the test starts into a folder of its own and, started as root, becomes
// nobody, who can run them there.
bool CopyProgramsAndBecomeUnprivileged(QTemporaryDir &folder)
{
    if (!folder.isValid())
        return false;
    Programs = folder.path();
    for (const char *p : {TINTOREL_EXE, TINTOREL_TEST_PORTAL, TINTOREL_TEST_PRODUCER,
                          TINTOREL_VIRTUAL_INPUT, TINTOREL_COLOUR_WINDOW})
        if (!QFile::copy(QString::fromLocal8Bit(p), Program(p)))
            return false;
    TWaylandSession::PortalProgram = Program(TINTOREL_TEST_PORTAL);
    TWaylandSession::ProducerProgram = Program(TINTOREL_TEST_PRODUCER);
    if (geteuid() != 0)
        return true;
    const uid_t nobody = 65534;
    const QByteArray path = folder.path().toLocal8Bit();
    if (chown(path.constData(), nobody, nobody) != 0 || chmod(path.constData(), 0755) != 0)
        return false;
    setenv("HOME", path.constData(), 1);
    return setgroups(0, nullptr) == 0 && setresgid(nobody, nobody, nobody) == 0 &&
           setresuid(nobody, nobody, nobody) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir programs(QDir::tempPath() + QStringLiteral("/tintorel-sway-XXXXXX"));
    if (!CopyProgramsAndBecomeUnprivileged(programs)) {
        fprintf(stderr, "could not run as an unprivileged user\n");
        return 1;
    }
    TWaylandSession session;
    Session = &session;

    // Sway on one headless output, with no X server, and the focus moved only by clicks and
    // the programs.
    const QString config = session.RuntimePath(QStringLiteral("sway.config"));
    {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QStringLiteral("output HEADLESS-1 resolution %1x%2 position 0 0\n"
                                  "xwayland disable\n"
                                  "focus_follows_mouse no\n")
                       .arg(Output.width())
                       .arg(Output.height())
                       .toUtf8());
    }
    setenv("WLR_BACKENDS", "headless", 1);
    setenv("WLR_RENDERER", "pixman", 1);
    setenv("WLR_LIBINPUT_NO_DEVICES", "1", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("SWAYSOCK");
    unsetenv("QT_QPA_PLATFORM");
    TChild sway({QStringLiteral("sway"), QStringLiteral("-c"), config});
    QString display;
    if (!WaitUntil(
            [&] {
                const QDir runtime(session.RuntimePath(QStringLiteral(".")));
                const QStringList sockets =
                    runtime.entryList({QStringLiteral("wayland-*")}, QDir::System);
                const QStringList ipc =
                    runtime.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
                for (const QString &s : sockets)
                    if (!s.endsWith(QLatin1String(".lock")))
                        display = s;
                if (!ipc.isEmpty())
                    SwaySocket = runtime.filePath(ipc.front());
                return !display.isEmpty() && !SwaySocket.isEmpty();
            },
            60000, SessionPollMs)) {
        fprintf(stderr, "sway did not start\n");
        return 1;
    }
    setenv("WAYLAND_DISPLAY", display.toLocal8Bit().constData(), 1);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
