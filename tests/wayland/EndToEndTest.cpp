// The real program as a native Wayland client of headless mutter: the stand-in portal answers
// Start with a stream from mutter's own ScreenCast API (cursor as metadata), mutter's
// RemoteDesktop API moves the pointer and types, and the clipboard is read back through it.
// A window of known colour covers mutter's default background.

#include "wayland/WaylandSession.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TWaylandSession *Session = nullptr;
const char Display[] = "tintorel-test-wayland";

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 30000)
{
    return TWaylandSession::WaitFor(
        [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            return condition();
        },
        timeoutMs);
}

QDBusMessage Call(const QString &service, const QString &path, const QString &interface,
                  const QString &method, const QVariantList &args = {})
{
    QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
    m.setArguments(args);
    return QDBusConnection::sessionBus().call(m, QDBus::Block, 20000);
}

// mutter's RemoteDesktop session with a screen cast stream of the primary monitor linked to it
// (pointer moves are relative to that stream), its virtual keyboard and the clipboard.
class TRemoteDesktop : public QObject
{
public:
    bool Start()
    {
        const QString rd = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
        const QString sc = QStringLiteral("org.gnome.Mutter.ScreenCast");
        QDBusMessage r = Call(rd, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), rd,
                              QStringLiteral("CreateSession"));
        if (r.type() != QDBusMessage::ReplyMessage)
            return false;
        FSession = qvariant_cast<QDBusObjectPath>(r.arguments().value(0)).path();
        r = Call(rd, FSession, QStringLiteral("org.freedesktop.DBus.Properties"),
                 QStringLiteral("Get"),
                 {rd + QStringLiteral(".Session"), QStringLiteral("SessionId")});
        const QString id = qvariant_cast<QDBusVariant>(r.arguments().value(0)).variant().toString();
        r = Call(sc, QStringLiteral("/org/gnome/Mutter/ScreenCast"), sc,
                 QStringLiteral("CreateSession"),
                 {QVariantMap{{QStringLiteral("remote-desktop-session-id"), id}}});
        if (r.type() != QDBusMessage::ReplyMessage)
            return false;
        const QString screenCast = qvariant_cast<QDBusObjectPath>(r.arguments().value(0)).path();
        r = Call(sc, screenCast, sc + QStringLiteral(".Session"), QStringLiteral("RecordMonitor"),
                 {QString(), QVariantMap()});
        if (r.type() != QDBusMessage::ReplyMessage)
            return false;
        FStream = qvariant_cast<QDBusObjectPath>(r.arguments().value(0)).path();
        r = Call(rd, FSession, rd + QStringLiteral(".Session"), QStringLiteral("Start"));
        if (r.type() != QDBusMessage::ReplyMessage)
            return false;
        r = Call(rd, FSession, rd + QStringLiteral(".Session"), QStringLiteral("EnableClipboard"),
                 {QVariantMap()});
        return r.type() == QDBusMessage::ReplyMessage;
    }

    bool MovePointer(double x, double y)
    {
        return Session(QStringLiteral("NotifyPointerMotionAbsolute"), {FStream, x, y});
    }
    bool Key(uint keysym, bool pressed)
    {
        return Session(QStringLiteral("NotifyKeyboardKeysym"), {keysym, pressed});
    }
    // Alt+X on the virtual keyboard.
    bool AltX()
    {
        const uint alt = 0xffe9, x = 0x78;
        return Key(alt, true) && Key(x, true) && Key(x, false) && Key(alt, false);
    }
    // The clipboard's text, or an empty string.
    QString Clipboard()
    {
        QDBusMessage m = QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Mutter.RemoteDesktop"), FSession,
            QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"),
            QStringLiteral("SelectionRead"));
        m << QStringLiteral("text/plain;charset=utf-8");
        const QDBusMessage r = QDBusConnection::sessionBus().call(m, QDBus::Block, 5000);
        if (r.type() != QDBusMessage::ReplyMessage)
            return {};
        const int fd =
            qvariant_cast<QDBusUnixFileDescriptor>(r.arguments().value(0)).fileDescriptor();
        QByteArray text;
        pollfd p{fd, POLLIN, 0};
        char buf[256];
        while (poll(&p, 1, 3000) > 0) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            text.append(buf, n);
        }
        return QString::fromUtf8(text);
    }

private:
    bool Session(const QString &method, const QVariantList &args)
    {
        return Call(QStringLiteral("org.gnome.Mutter.RemoteDesktop"), FSession,
                    QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"), method, args)
                   .type() == QDBusMessage::ReplyMessage;
    }

    QString FSession, FStream;
};

TEST(WaylandEndToEnd, AltXCapturesTheColourUnderThePointer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString exe = dir.filePath(QStringLiteral("tintorel"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TINTOREL_EXE), exe));
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
    {
        QFile ini(dir.filePath(QStringLiteral("tintorel.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Main]\r\nAutoCopy=1\r\nAutoSave=1\r\nLanguage=English\r\n");
    }
    Session->StartPortal(
        {QStringLiteral("screencast.source=mutter"), QStringLiteral("screencast.token=e2e-token")},
        {QStringLiteral("screencast")});

    TRemoteDesktop remote;
    ASSERT_TRUE(remote.Start());
    // No client gets the keyboard focus before the virtual keyboard has sent a key.
    ASSERT_TRUE(remote.Key(0xffe1, true) && remote.Key(0xffe1, false));

    TChild colour({QStringLiteral(TINTOREL_COLOUR_WINDOW), QStringLiteral("3366cc")});
    ASSERT_EQ(colour.ReadLine(), "shown");

    TChild program({exe});
    // The program is on screen and streaming once it has opened the PipeWire remote.
    ASSERT_TRUE(WaitUntil([&] {
        return Session->PortalLog().contains(QStringLiteral("OpenPipeWireRemote"));
    })) << Session->PortalLog().join('\n').toStdString();
    EXPECT_TRUE(Session->PortalLog().contains(
        QStringLiteral("SelectSources types=1 multiple=1 cursor_mode=4 persist_mode=2 "
                       "restore_token=")));

    // Outside the program's centred window, over the coloured one.
    ASSERT_TRUE(remote.MovePointer(40, 60));
    QString clipboard;
    EXPECT_TRUE(WaitUntil(
        [&] {
            remote.AltX();
            clipboard = remote.Clipboard();
            return clipboard == QLatin1String("3366CC");
        },
        60000))
        << "clipboard: " << clipboard.toStdString();

    // Closed as a user closes it (mutter's Alt+F4): the list and the settings are saved.
    const uint alt = 0xffe9, f4 = 0xffc1;
    remote.Key(alt, true), remote.Key(f4, true), remote.Key(f4, false), remote.Key(alt, false);
    EXPECT_TRUE(WaitUntil([&] { return !program.Running(); }));
    program.Stop();
    QFile list(dir.filePath(QStringLiteral("tintorel.txt")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().startsWith("3366CC")) << "the captured colour heads the list";
    QFile ini(dir.filePath(QStringLiteral("tintorel.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("ScreenCastRestoreToken=e2e-token"));
}

} // namespace

int main(int argc, char **argv)
{
    TWaylandSession session;
    Session = &session;
    TChild mutter({QStringLiteral("mutter"), QStringLiteral("--wayland"),
                   QStringLiteral("--headless"), QStringLiteral("--no-x11"),
                   QStringLiteral("--virtual-monitor"), QStringLiteral("1280x720"),
                   QStringLiteral("--wayland-display"), QString::fromLatin1(Display)});
    if (!TWaylandSession::WaitFor(
            [&] { return QFile::exists(session.RuntimePath(QString::fromLatin1(Display))); },
            60000)) {
        fprintf(stderr, "mutter did not start\n");
        return 1;
    }
    setenv("WAYLAND_DISPLAY", Display, 1);
    unsetenv("DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    return result;
}
