/*
 * Runs one portal method call and turns its later answer into a single Finished signal. Call
 * creates the request, adds a fresh handle_token to the options, subscribes to Response on the
 * path built from that token and only then sends the call asynchronously; the method's reply just
 * confirms or corrects that path, or reports an error. Whichever comes first, OnResponse, an error
 * reply or the no-bus case, goes through Finish, which FDone lets run only once before it
 * unsubscribes and schedules deletion.
 */
#include "platform/wayland/PortalRequest.h"

#include "platform/DBusErrorText.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace {
const char RequestInterface[] = "org.freedesktop.portal.Request";

// Errors saying the service, interface, method or object does not exist become Missing rather than
// Failed, so callers can tell no portal apart from a portal that failed.
bool MeansMissing(const QDBusError &error)
{
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownObject:
        return true;
    default:
        return false;
    }
}
} // namespace

TPortalRequest::TPortalRequest(const QDBusConnection &bus) : FBus(bus)
{
    // The metatype is registered so TPortalResponse can travel through queued signal connections.
    qRegisterMetaType<TPortalResponse>();
}

QString TPortalRequest::NewToken()
{
    // One counter for the whole process, pre-incremented: the first token is "tintorel1", the next
    // "tintorel2", so two requests never share a path.
    static quint64 counter = 0;
    return QStringLiteral("tintorel%1").arg(++counter);
}

QString TPortalRequest::RequestPath(const QDBusConnection &bus, const QString &token)
{
    // ":1.42" becomes "1_42".
    QString sender = bus.baseService();
    // For unique name ":1.42" and token "tintorel3" the result ends in "/request/1_42/tintorel3".
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

TPortalRequest *TPortalRequest::Call(const QDBusConnection &bus, const QString &interface,
                                     const QString &method, const QVariantList &args,
                                     QVariantMap options)
{
    auto *request = new TPortalRequest(bus);
    // Even with no bus the answer is posted through a zero-delay timer, so Finished still comes
    // after Call returns and the caller can connect first.
    if (!bus.isConnected()) {
        QTimer::singleShot(0, request, [request] {
            request->Finish({TPortalOutcome::Missing, {}, QStringLiteral("no session bus")});
        });
        return request;
    }
    const QString token = NewToken();
    options.insert(QStringLiteral("handle_token"), token);
    // Subscribed before the call: the portal may answer before its reply reaches us.
    request->Subscribe(RequestPath(bus, token));

    QDBusMessage message = QDBusMessage::createMethodCall(
        QLatin1String(PortalService), QLatin1String(PortalPath), interface, method);
    message.setArguments(QVariantList(args) << options);
    // A consent dialog may stay open for a long time; the answer comes with Response anyway.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, 120000), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request,
            [request](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                QDBusPendingReply<QDBusObjectPath> reply = *w;
                if (reply.isError()) {
                    const QDBusError error = reply.error();
                    request->Finish(
                        {MeansMissing(error) ? TPortalOutcome::Missing : TPortalOutcome::Failed,
                         {},
                         DBusErrorText(error)});
                    return;
                }
                // Older portals may answer on another path than the one we built.
                const QString path = reply.value().path();
                // Once FDone is set, Finish has already run and the subscription was dropped, so
                // it is not moved.
                if (!request->FDone && path != request->FPath) {
                    // Unsubscribe works from FPath, so it must run before Subscribe overwrites
                    // FPath with the new path.
                    request->Unsubscribe();
                    request->Subscribe(path);
                }
            });
    return request;
}

void TPortalRequest::Subscribe(const QString &path)
{
    FPath = path;
    // Only the portal service's own signals: QtDBus matches the sender against the owner of
    // the well-known name.
    FBus.connect(QLatin1String(PortalService), FPath, QLatin1String(RequestInterface),
                 QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
}

void TPortalRequest::Unsubscribe()
{
    FBus.disconnect(QLatin1String(PortalService), FPath, QLatin1String(RequestInterface),
                    QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
}

void TPortalRequest::OnResponse(uint code, const QVariantMap &results)
{
    // Code 0 is success, 1 a refusal, and 2 or any other value counts as Failed.
    const TPortalOutcome outcome = code == 0   ? TPortalOutcome::Success
                                   : code == 1 ? TPortalOutcome::Cancelled
                                               : TPortalOutcome::Failed;
    Finish({outcome, results, {}});
}

void TPortalRequest::Finish(TPortalResponse response)
{
    // A second answer, such as an error reply after the Response, is ignored here.
    if (FDone)
        return;
    FDone = true;
    Unsubscribe();
    emit Finished(response);
    deleteLater();
}
