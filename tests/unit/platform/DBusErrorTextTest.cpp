// A failed D-Bus call as a person reads it: common failures in plain words (through the
// program's text lookup) with the error name kept as detail; other errors keep their message.

#include "platform/DBusErrorText.h"
#include "platform/PlatformText.h"

#include <QDBusError>
#include <QDBusMessage>
#include <gtest/gtest.h>

namespace {

// Wraps the English text in angle brackets, so the expectations show which parts went through the
// lookup and which came straight from the error.
QString Marked(const QString &english)
{
    return QStringLiteral("<") + english + QStringLiteral(">");
}

TEST(DBusErrorTextTest, CommonFailuresInPlainWordsOthersAsTheyCame)
{
    // The lookup is a process-wide hook. It is installed before the cases and set back to null at
    // the end, so later tests in the same program do not inherit it.
    SetPlatformTextLookup(&Marked);
    const struct
    {
        const char *Name;
        const char *Message;
        const char *Text;
    } cases[] = {
        {"org.freedesktop.DBus.Error.NoReply", "Did not receive a reply.",
         "<the desktop did not answer in time>: org.freedesktop.DBus.Error.NoReply"},
        {"org.freedesktop.DBus.Error.AccessDenied", "Rejected send message",
         "<access was denied>: org.freedesktop.DBus.Error.AccessDenied"},
        {"org.freedesktop.DBus.Error.Disconnected", "",
         "<the connection to the session bus was lost>: org.freedesktop.DBus.Error.Disconnected"},
        {"org.freedesktop.DBus.Error.ServiceUnknown", "The name is not activatable",
         "<the service is not running>: org.freedesktop.DBus.Error.ServiceUnknown"},
        {"org.freedesktop.DBus.Error.UnknownMethod", "No such method",
         "<the service did not understand the request>: "
         "org.freedesktop.DBus.Error.UnknownMethod"},
        {"org.freedesktop.portal.Error.Failed", "Screen cast source not found",
         "Screen cast source not found"},
        {"org.example.Weird", "", "org.example.Weird"},
    };
    // Each case is checked twice: once from the bare name and message, and once through a
    // QDBusError built from an error reply, so both overloads must agree. Known names give the
    // looked-up phrase, a colon and the name. An unknown name keeps its message, or gives the name
    // itself when the message is empty, as with org.example.Weird.
    for (const auto &c : cases) {
        EXPECT_EQ(DBusErrorText(QString::fromLatin1(c.Name), QString::fromUtf8(c.Message)),
                  QString::fromUtf8(c.Text))
            << c.Name;
        const QDBusMessage reply =
            QDBusMessage::createError(QString::fromLatin1(c.Name), QString::fromUtf8(c.Message));
        EXPECT_EQ(DBusErrorText(QDBusError(reply)), QString::fromUtf8(c.Text)) << c.Name;
    }
    SetPlatformTextLookup(nullptr);
}

} // namespace
