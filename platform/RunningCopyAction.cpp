// A script's or the desktop's request to the running copy: run one of its actions.

#include "platform/AppId.h"
#include "platform/DBusErrorText.h"
#include "platform/RunningCopy.h"
#include "platform/SessionBus.h"

#include <QDBusConnection>

#include <QDBusMessage>

namespace {
// A capture or a freeze is quick; a copy that takes longer than this is stuck.
constexpr int AnswerTimeoutMs = 10000;
} // namespace

namespace {
TActionOutcome Ask(const QDBusConnection &bus, const QString &name, const QString &activationToken,
                   QString &error)
{
    if (!bus.isConnected())
        return TActionOutcome::NotRunning;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(TintorelAppId), RunningCopyObjectPath(),
        QStringLiteral("org.freedesktop.Application"), QStringLiteral("ActivateAction"));
    QVariantMap platformData;
    if (!activationToken.isEmpty())
        platformData.insert(QStringLiteral("activation-token"), activationToken);
    call << name << QVariantList() << platformData;
    // A desktop may know how to start the program for its name; a request never starts one.
    call.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection(bus).call(call, QDBus::Block, AnswerTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return TActionOutcome::Done;
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return TActionOutcome::NotRunning;
    // The running copy's own refusals say why in the user's language; a failure of the bus
    // itself is told in plain words.
    const bool refused =
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.AccessDenied") ||
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.InvalidArgs");
    error = refused && !reply.errorMessage().isEmpty()
                ? reply.errorMessage()
                : DBusErrorText(reply.errorName(), reply.errorMessage());
    return TActionOutcome::Failed;
}
} // namespace

TActionOutcome ActivateRunningCopyAction(const QString &name, const QString &activationToken,
                                         QString &error)
{
    if (!HasSessionBus())
        return TActionOutcome::NotRunning;
    // A connection of its own, closed before the answer is used: nothing of the bus is left
    // to arrive while the caller ends.
    const QString connection = QStringLiteral("tintorel-action");
    const TActionOutcome outcome =
        Ask(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection), name,
            activationToken, error);
    QDBusConnection::disconnectFromBus(connection);
    return outcome;
}
