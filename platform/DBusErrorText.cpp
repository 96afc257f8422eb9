/*
 * Turns a D-Bus error into text for the user. Error types grouped into a few common causes give a
 * translated reason followed by the error name. Other types give the service's own message, or the
 * name when that message is empty. The second overload builds an error message from a name and a
 * text, so both overloads share this choice.
 */
#include "platform/DBusErrorText.h"

#include "platform/PlatformText.h"

#include <QDBusError>
#include <QDBusMessage>

namespace {

// The plain-words reason of a common error; empty for the others.
QString CommonReason(QDBusError::ErrorType type)
{
    switch (type) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return PlatformText(QStringLiteral("the desktop did not answer in time"));
    case QDBusError::AccessDenied:
        return PlatformText(QStringLiteral("access was denied"));
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    case QDBusError::NoNetwork:
        return PlatformText(QStringLiteral("the connection to the session bus was lost"));
    case QDBusError::ServiceUnknown:
        return PlatformText(QStringLiteral("the service is not running"));
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::InvalidArgs:
    case QDBusError::InvalidSignature:
        return PlatformText(QStringLiteral("the service did not understand the request"));
    case QDBusError::NoMemory:
    case QDBusError::LimitsExceeded:
        return PlatformText(QStringLiteral("the system ran out of resources"));
    default:
        return {};
    }
}

} // namespace

QString DBusErrorText(const QDBusError &error)
{
    const QString reason = CommonReason(error.type());
    if (!reason.isEmpty())
        return error.name().isEmpty() ? reason : reason + QStringLiteral(": ") + error.name();
    return error.message().isEmpty() ? error.name() : error.message();
}

QString DBusErrorText(const QString &name, const QString &message)
{
    // QDBusError reads the type from the name.
    QDBusMessage reply = QDBusMessage::createError(name, message);
    return DBusErrorText(QDBusError(reply));
}
