// One running copy through the session bus: the org.freedesktop.Application and org.gtk.Actions
// interfaces of the first copy, and the request of a later copy.

#include "platform/AppId.h"
#include "platform/RunningCopy.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusSignature>
#include <QDBusVariant>
#include <QMap>
#include <QStringList>
#include <QVariantList>

#include <stdexcept>

#include <unistd.h>

// What org.gtk.Actions tells of an action, (bgav): enabled, the parameter type (none) and the
// state (none: the program's actions are plain commands).
struct TActionDescription
{
    bool Enabled = true;
};
Q_DECLARE_METATYPE(TActionDescription)
using TActionDescriptions = QMap<QString, TActionDescription>;
Q_DECLARE_METATYPE(TActionDescriptions)

QDBusArgument &operator<<(QDBusArgument &argument, const TActionDescription &description)
{
    argument.beginStructure();
    argument << description.Enabled << QDBusSignature(QString());
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, TActionDescription &description)
{
    QDBusSignature parameter;
    argument.beginStructure();
    argument >> description.Enabled >> parameter;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant state;
        argument >> state;
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

namespace {
const QString ApplicationInterface = QStringLiteral("org.freedesktop.Application");
const QString TokenKey = QStringLiteral("activation-token");
const QString StartupIdKey = QStringLiteral("desktop-startup-id");
// Long enough for a first copy that is still starting (its window is created before it answers).
constexpr int AnswerTimeoutMs = 25000;
constexpr int Attempts = 3;
} // namespace

namespace {
// Runs the action a request names and answers it once what the action asked for has run: a
// capture is an event the window posts to itself, so the answer is queued behind it.
void AnswerAction(TRunningCopyService &service, const QDBusConnection &bus,
                  const QDBusMessage &request, const QString &name,
                  const QVariantMap &platformData)
{
    QDBusMessage reply;
    try {
        if (service.RunAction(name, request.service(), platformData))
            reply = request.createReply();
        else
            reply = request.createErrorReply(QDBusError::InvalidArgs,
                                             QStringLiteral("No action \"%1\"").arg(name));
    } catch (const std::exception &e) {
        reply = request.createErrorReply(QDBusError::AccessDenied, QString::fromUtf8(e.what()));
    }
    QMetaObject::invokeMethod(
        &service, [bus, reply]() mutable { bus.send(reply); }, Qt::QueuedConnection);
}
} // namespace

// The interface a desktop (or a later copy) calls to show the running copy, and `tintorel
// capture` and its kind call to run an action. The program opens no files, so Open only shows
// the window.
class TApplicationInterface : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    explicit TApplicationInterface(TRunningCopyService &service)
        : QObject(&service), FService(service)
    {
    }

public slots:
    void Activate(const QVariantMap &platformData) { Show(platformData); }
    void Open(const QStringList &, const QVariantMap &platformData) { Show(platformData); }
    void ActivateAction(const QString &name, const QVariantList &, const QVariantMap &platformData)
    {
        setDelayedReply(true);
        AnswerAction(FService, connection(), message(), name, platformData);
    }

private:
    void Show(const QVariantMap &platformData)
    {
        emit FService.ShowRequested(platformData.value(TokenKey).toString());
    }

    TRunningCopyService &FService;
};

// The actions as GIO's org.gtk.Actions lists them, which desktops read to offer an
// application's actions (and through which they may run them).
class TActionsInterface : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gtk.Actions")
public:
    explicit TActionsInterface(TRunningCopyService &service) : QObject(&service), FService(service)
    {
    }

public slots:
    QStringList List() { return FService.ActionNames(); }
    TActionDescription Describe(const QString &name)
    {
        if (!FService.HasAction(name))
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No action \"%1\"").arg(name));
        return {};
    }
    TActionDescriptions DescribeAll()
    {
        TActionDescriptions all;
        for (const QString &name : FService.ActionNames())
            all.insert(name, {});
        return all;
    }
    void Activate(const QString &name, const QVariantList &, const QVariantMap &platformData)
    {
        setDelayedReply(true);
        AnswerAction(FService, connection(), message(), name, platformData);
    }
    void SetState(const QString &name, const QDBusVariant &, const QVariantMap &)
    {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("The action \"%1\" has no state").arg(name));
    }

private:
    TRunningCopyService &FService;
};

QString RunningCopyObjectPath()
{
    return QLatin1Char('/') +
           QString::fromLatin1(TintorelAppId).replace(QLatin1Char('.'), QLatin1Char('/'));
}

TRunningCopyService::TRunningCopyService(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), FBus(bus)
{
    qDBusRegisterMetaType<TActionDescription>();
    qDBusRegisterMetaType<TActionDescriptions>();
}

void TRunningCopyService::AddAction(const QString &name, TAction run)
{
    if (!FActionTable.contains(name))
        FActionNames << name;
    FActionTable[name] = std::move(run);
}

bool TRunningCopyService::RunAction(const QString &name, const QString &sender,
                                    const QVariantMap &platformData)
{
    const auto action = FActionTable.find(name);
    if (action == FActionTable.end())
        return false;
    // The bus says whose connection asked; a bus shared with other users (or reached over a
    // network) runs nothing for them.
    const QDBusReply<uint> uid = FBus.interface()->serviceUid(sender);
    if (!uid.isValid() || uid.value() != uint(getuid()))
        throw std::runtime_error("Actions are run only for the user who runs the program");
    action->second(platformData.value(TokenKey).toString());
    return true;
}

TRunningCopyService::~TRunningCopyService()
{
    if (FOwned) {
        FBus.unregisterService(QString::fromLatin1(TintorelAppId));
        FBus.unregisterObject(RunningCopyObjectPath());
    }
}

TRunningCopyService::TClaim TRunningCopyService::Claim(const QString &activationToken)
{
    if (!FBus.isConnected())
        return TClaim::NoBus;
    const QString name = QString::fromLatin1(TintorelAppId);
    const QString path = RunningCopyObjectPath();
    // The object is there before the name: a request that arrives at once is answered.
    if (!FInterface) {
        FInterface = new TApplicationInterface(*this);
        FActions = new TActionsInterface(*this);
        if (!FBus.registerObject(path, ApplicationInterface, FInterface,
                                 QDBusConnection::ExportAllSlots) ||
            !FBus.registerObject(path, QStringLiteral("org.gtk.Actions"), FActions,
                                 QDBusConnection::ExportAllSlots))
            throw std::runtime_error("Cannot serve " + path.toStdString() + " on the session bus");
    }
    QString failure;
    // The owner may end between the refused claim and the request: then claim again.
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claim =
            FBus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                              QDBusConnectionInterface::DontAllowReplacement);
        if (!claim.isValid())
            throw std::runtime_error("The session bus refused the name " + name.toStdString() +
                                     ": " + claim.error().message().toStdString());
        if (claim.value() == QDBusConnectionInterface::ServiceRegistered) {
            FOwned = true;
            return TClaim::First;
        }
        QVariantMap platformData;
        if (!activationToken.isEmpty())
            platformData.insert(TokenKey, activationToken);
        const QString startupId = qEnvironmentVariable("DESKTOP_STARTUP_ID");
        if (!startupId.isEmpty())
            platformData.insert(StartupIdKey, startupId);
        QDBusMessage call = QDBusMessage::createMethodCall(name, path, ApplicationInterface,
                                                           QStringLiteral("Activate"));
        call << platformData;
        const QDBusMessage reply = FBus.call(call, QDBus::Block, AnswerTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return TClaim::ShownOther;
        failure = reply.errorMessage();
        if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") &&
            reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
            break;
    }
    FBus.unregisterObject(path);
    throw std::runtime_error("Tintorel is already running but did not answer: " +
                             failure.toStdString());
}

#include "RunningCopyBus.moc"
