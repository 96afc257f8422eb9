// One running copy through the session bus: the org.freedesktop.Application and org.gtk.Actions
// interfaces of the first copy, and the request of a later copy.

#include "platform/ActionDescriptions.h"
#include "platform/AppId.h"
#include "platform/DBusErrorText.h"
#include "platform/PlatformText.h"
#include "platform/RunningCopy.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantList>

#include <stdexcept>

#include <unistd.h>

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
                  const QDBusMessage &request, const QString &name, const QVariantMap &platformData)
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

// The object on the bus: both interfaces are adaptors of it, and it holds the context of the
// call being served.
class TRunningCopyObject : public QObject, public QDBusContext
{
    Q_OBJECT
public:
    explicit TRunningCopyObject(TRunningCopyService &service) : QObject(&service) {}
};

// The interface a desktop (or a later copy) calls to show the running copy, and `tintorel
// capture` and its kind call to run an action. The program opens no files, so Open only shows
// the window.
class TApplicationInterface : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    TApplicationInterface(TRunningCopyObject &object, TRunningCopyService &service)
        : QDBusAbstractAdaptor(&object), FObject(object), FService(service)
    {
    }

public slots:
    void Activate(const QVariantMap &platformData) { Show(platformData); }
    void Open(const QStringList &, const QVariantMap &platformData) { Show(platformData); }
    void ActivateAction(const QString &name, const QVariantList &, const QVariantMap &platformData)
    {
        FObject.setDelayedReply(true);
        AnswerAction(FService, FObject.connection(), FObject.message(), name, platformData);
    }

private:
    void Show(const QVariantMap &platformData)
    {
        emit FService.ShowRequested(platformData.value(TokenKey).toString());
    }

    TRunningCopyObject &FObject;
    TRunningCopyService &FService;
};

// The actions as GIO's org.gtk.Actions lists and describes them, which desktops read to offer
// an application's actions (and through which they may run them).
class TActionsInterface : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gtk.Actions")
    Q_CLASSINFO("D-Bus Introspection", "  <interface name=\"org.gtk.Actions\">\n"
                                       "    <method name=\"List\">\n"
                                       "      <arg type=\"as\" direction=\"out\"/>\n"
                                       "    </method>\n"
                                       "    <method name=\"Describe\">\n"
                                       "      <arg type=\"s\" direction=\"in\"/>\n"
                                       "      <arg type=\"(bgav)\" direction=\"out\"/>\n"
                                       "    </method>\n"
                                       "    <method name=\"DescribeAll\">\n"
                                       "      <arg type=\"a{s(bgav)}\" direction=\"out\"/>\n"
                                       "    </method>\n"
                                       "    <method name=\"Activate\">\n"
                                       "      <arg type=\"s\" direction=\"in\"/>\n"
                                       "      <arg type=\"av\" direction=\"in\"/>\n"
                                       "      <arg type=\"a{sv}\" direction=\"in\"/>\n"
                                       "    </method>\n"
                                       "    <method name=\"SetState\">\n"
                                       "      <arg type=\"s\" direction=\"in\"/>\n"
                                       "      <arg type=\"v\" direction=\"in\"/>\n"
                                       "      <arg type=\"a{sv}\" direction=\"in\"/>\n"
                                       "    </method>\n"
                                       "  </interface>\n")
public:
    TActionsInterface(TRunningCopyObject &object, TRunningCopyService &service,
                      const QDBusConnection &bus)
        : QDBusAbstractAdaptor(&object), FObject(object), FService(service),
          FDescriptions(bus, RunningCopyObjectPath())
    {
    }

public slots:
    QStringList List() { return FService.ActionNames(); }
    void Activate(const QString &name, const QVariantList &, const QVariantMap &platformData)
    {
        FObject.setDelayedReply(true);
        AnswerAction(FService, FObject.connection(), FObject.message(), name, platformData);
    }
    void Describe(const QString &name)
    {
        if (!FService.HasAction(name)) {
            FObject.sendErrorReply(QDBusError::InvalidArgs,
                                   QStringLiteral("No action \"%1\"").arg(name));
            return;
        }
        FObject.setDelayedReply(true);
        FDescriptions.Answer(FObject.message(), {name}, false);
    }
    void DescribeAll()
    {
        FObject.setDelayedReply(true);
        FDescriptions.Answer(FObject.message(), FService.ActionNames(), true);
    }
    void SetState(const QString &name, const QDBusVariant &, const QVariantMap &)
    {
        FObject.sendErrorReply(QDBusError::InvalidArgs,
                               QStringLiteral("The action \"%1\" has no state").arg(name));
    }

private:
    TRunningCopyObject &FObject;
    TRunningCopyService &FService;
    TActionDescriptions FDescriptions;
};

QString RunningCopyObjectPath()
{
    return QLatin1Char('/') +
           QString::fromLatin1(TintorelAppId).replace(QLatin1Char('.'), QLatin1Char('/'));
}

TRunningCopyService::TRunningCopyService(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), FBus(bus)
{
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
        throw std::runtime_error(
            PlatformText(QStringLiteral("Actions are run only for the user who runs the program."))
                .toStdString());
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
        auto *object = new TRunningCopyObject(*this);
        new TApplicationInterface(*object, *this);
        new TActionsInterface(*object, *this, FBus);
        FInterface = object;
        if (!FBus.registerObject(path, FInterface, QDBusConnection::ExportAdaptors))
            throw std::runtime_error(
                PlatformText(QStringLiteral("Cannot serve %1 on the session bus."))
                    .arg(path)
                    .toStdString());
    }
    QString failure;
    // The owner may end between the refused claim and the request: then claim again.
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claim =
            FBus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                              QDBusConnectionInterface::DontAllowReplacement);
        if (!claim.isValid())
            throw std::runtime_error(
                PlatformText(QStringLiteral("The session bus refused the name %1 (%2)."))
                    .arg(name, DBusErrorText(claim.error()))
                    .toStdString());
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
        failure = DBusErrorText(reply.errorName(), reply.errorMessage());
        if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") &&
            reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
            break;
    }
    FBus.unregisterObject(path);
    throw std::runtime_error(
        PlatformText(QStringLiteral("Tintorel is already running but did not answer (%1)."))
            .arg(failure)
            .toStdString());
}

#include "RunningCopyBus.moc"
