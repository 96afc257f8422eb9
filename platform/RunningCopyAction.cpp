// A script's or the desktop's request to the running copy: run one of its actions.

#include "platform/AppId.h"
#include "platform/RunningCopy.h"
#include "platform/SessionBus.h"

#include <QDBusMessage>

namespace {
// A capture or a freeze is quick; a copy that takes longer than this is stuck.
constexpr int AnswerTimeoutMs = 10000;
} // namespace

TActionOutcome ActivateRunningCopyAction(const QString &name, const QString &activationToken,
                                         QString &error)
{
    if (!HasSessionBus())
        return TActionOutcome::NotRunning;
    QDBusConnection bus = QDBusConnection::sessionBus();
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
    const QDBusMessage reply = bus.call(call, QDBus::Block, AnswerTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return TActionOutcome::Done;
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return TActionOutcome::NotRunning;
    error = reply.errorMessage();
    return TActionOutcome::Failed;
}
