// One running copy through the session bus: the org.freedesktop.Application interface of the
// first copy, and the request of a later copy.

#include "platform/AppId.h"
#include "platform/RunningCopy.h"

#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantList>

#include <stdexcept>

namespace {
const QString ApplicationInterface = QStringLiteral("org.freedesktop.Application");
const QString TokenKey = QStringLiteral("activation-token");
const QString StartupIdKey = QStringLiteral("desktop-startup-id");
// Long enough for a first copy that is still starting (its window is created before it answers).
constexpr int AnswerTimeoutMs = 25000;
constexpr int Attempts = 3;
} // namespace

// The interface a desktop (or a later copy) calls to show the running copy. The program opens no
// files and has no actions of its own, so Open only shows the window and ActivateAction refuses.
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
    void ActivateAction(const QString &name, const QVariantList &, const QVariantMap &)
    {
        sendErrorReply(QDBusError::NotSupported, QStringLiteral("No action \"%1\"").arg(name));
    }

private:
    void Show(const QVariantMap &platformData)
    {
        emit FService.ShowRequested(platformData.value(TokenKey).toString());
    }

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
        if (!FBus.registerObject(path, FInterface, QDBusConnection::ExportAllSlots))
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
