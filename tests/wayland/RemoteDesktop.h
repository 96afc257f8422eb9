/*
 * Sends mutter's RemoteDesktop and ScreenCast D-Bus calls through Call, which blocks on the
 * session bus. Start sets the state the other methods share: the remote desktop session path
 * FSession and the screen cast stream path FStream. Each later public method sends one or more
 * Session calls on FSession, and MovePointer also passes FStream, so Start must have returned true
 * first. Each step fails as soon as a reply is not a method reply.
 */
#pragma once
// mutter's RemoteDesktop API for the Wayland tests and benchmarks: a session with a screen cast
// stream of the primary monitor linked to it (pointer moves are relative to that stream), its
// virtual keyboard and the clipboard. The session lives as long as this process's bus
// connection.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QObject>

#include <poll.h>
#include <unistd.h>

// Waits up to 20 seconds. An error or a timeout comes back as a message whose type is not
// ReplyMessage, and callers test for that.
inline QDBusMessage Call(const QString &service, const QString &path, const QString &interface,
                         const QString &method, const QVariantList &args = {})
{
    QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
    m.setArguments(args);
    return QDBusConnection::sessionBus().call(m, QDBus::Block, 20000);
}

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
        // The SessionId read here is what links the screen cast session created next to this
        // remote desktop session, through remote-desktop-session-id.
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
        // The stream path in the reply is kept in FStream for MovePointer's absolute motion.
        r = Call(sc, screenCast, sc + QStringLiteral(".Session"), QStringLiteral("RecordMonitor"),
                 {QString(), QVariantMap()});
        if (r.type() != QDBusMessage::ReplyMessage)
            return false;
        FStream = qvariant_cast<QDBusObjectPath>(r.arguments().value(0)).path();
        // The session is started only after its stream is recorded. The clipboard is enabled after
        // that, with an empty options map.
        r = Call(rd, FSession, rd + QStringLiteral(".Session"), QStringLiteral("Start"));
        if (r.type() != QDBusMessage::ReplyMessage)
            return false;
        r = Call(rd, FSession, rd + QStringLiteral(".Session"), QStringLiteral("EnableClipboard"),
                 {QVariantMap()});
        return r.type() == QDBusMessage::ReplyMessage;
    }

    bool MovePointer(double x, double y)
    {
        // x and y are in the coordinates of the stream recorded in Start.
        return Session(QStringLiteral("NotifyPointerMotionAbsolute"), {FStream, x, y});
    }
    bool Key(uint keysym, bool pressed)
    {
        return Session(QStringLiteral("NotifyKeyboardKeysym"), {keysym, pressed});
    }
    // A click of the left button (evdev BTN_LEFT) where the pointer is.
    bool Click()
    {
        const int left = 0x110;
        // Press, then release. && skips the release when the press call fails.
        return Session(QStringLiteral("NotifyPointerButton"), {left, true}) &&
               Session(QStringLiteral("NotifyPointerButton"), {left, false});
    }
    // Alt+X on the virtual keyboard.
    bool AltX()
    {
        const uint alt = 0xffe9, x = 0x78;
        // The order is Alt down, X down, X up, Alt up. The first call that fails ends the
        // sequence.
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
        // The reply carries a file descriptor from which the selection's bytes are read.
        const int fd =
            qvariant_cast<QDBusUnixFileDescriptor>(r.arguments().value(0)).fileDescriptor();
        QByteArray text;
        pollfd p{fd, POLLIN, 0};
        char buf[256];
        // Reads until the writer closes (read returns 0), a read fails, or 3 seconds pass with no
        // data. For example, 600 bytes arrive as reads of 256, 256 and 88, then 0 ends the loop.
        while (poll(&p, 1, 3000) > 0) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            text.append(buf, n);
        }
        // Decoding only after every byte has arrived keeps a UTF-8 character whole even when two
        // reads split it.
        return QString::fromUtf8(text);
    }

    // The remote desktop takes the clipboard (offering text; nothing asks for it here).
    bool TakeClipboard()
    {
        return Session(QStringLiteral("SetSelection"),
                       {QVariantMap{{QStringLiteral("mime-types"),
                                     QStringList{QStringLiteral("text/plain;charset=utf-8")}}}});
    }

private:
    // True only when the session method answers with a method reply. Errors and timeouts give
    // false.
    bool Session(const QString &method, const QVariantList &args)
    {
        return Call(QStringLiteral("org.gnome.Mutter.RemoteDesktop"), FSession,
                    QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"), method, args)
                   .type() == QDBusMessage::ReplyMessage;
    }

    // Both are empty until Start sets them, in that order. FStream is set only once RecordMonitor
    // has replied.
    QString FSession, FStream;
};
