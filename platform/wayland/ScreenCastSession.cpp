/*
 * Drives the ScreenCast portal through its steps: CreateSession, a read of AvailableCursorModes,
 * SelectSources for monitors, Start, then OpenPipeWireRemote, ending in Started with a duplicated
 * descriptor, the shared streams and whether cursor metadata was chosen. Each portal step goes
 * through Call, which on success chains to the next member and otherwise to Fail, which closes the
 * session and emits Failed with text from ScreenCastFailureText. FSession holds the session path
 * from Created until Close or the portal's Closed signal clears it. Start may be called again; it
 * closes any earlier session first.
 */
#include "platform/wayland/ScreenCastSession.h"

#include "platform/PlatformText.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>

#include <fcntl.h>
#include <unistd.h>

namespace {
const char ScreenCastInterface[] = "org.freedesktop.portal.ScreenCast";
const char SessionInterface[] = "org.freedesktop.portal.Session";

// Source types and cursor modes of the interface.
constexpr uint SourceMonitor = 1;
constexpr uint CursorHidden = 1, CursorMetadata = 4;

// Values in portal results may still be wrapped in a QDBusVariant; this unwraps one level and
// returns any other value unchanged, so toString sees the inner value.
QVariant Plain(const QVariant &value)
{
    if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        return qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

// "(ii)" as a QPoint/QSize pair of ints.
bool ReadPair(const QVariant &value, int &a, int &b)
{
    // Only a structure not yet demarshalled arrives as QDBusArgument; anything else leaves a and b
    // untouched and returns false, so the caller's zero defaults stay.
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return false;
    const QDBusArgument arg = qvariant_cast<QDBusArgument>(value);
    arg.beginStructure();
    arg >> a >> b;
    arg.endStructure();
    return true;
}

// "streams": a(ua{sv}).
QList<TScreenCastStream> ReadStreams(const QVariant &value)
{
    QList<TScreenCastStream> streams;
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return streams;
    const QDBusArgument arg = qvariant_cast<QDBusArgument>(value);
    arg.beginArray();
    // Each element is a node id and a property map. A stream with position (1920,0) and size
    // (2560,1440) gets QRect(1920,0,2560,1440); without a size the rectangle is empty, and a
    // negative size is clamped to zero.
    while (!arg.atEnd()) {
        TScreenCastStream stream;
        QVariantMap properties;
        arg.beginStructure();
        arg >> stream.Node >> properties;
        arg.endStructure();
        int x = 0, y = 0, w = 0, h = 0;
        ReadPair(properties.value(QStringLiteral("position")), x, y);
        ReadPair(properties.value(QStringLiteral("size")), w, h);
        stream.Place = QRect(x, y, qMax(w, 0), qMax(h, 0));
        streams << stream;
    }
    arg.endArray();
    return streams;
}
} // namespace

QString ScreenCastFailureText(TPortalOutcome outcome, const QString &detail)
{
    // Cancelled and Missing get fixed texts that ignore detail; every other outcome shows detail,
    // or "no answer" when detail is empty.
    switch (outcome) {
    case TPortalOutcome::Cancelled:
        return PlatformText(QStringLiteral(
            "Screen sharing was refused, so colours cannot be read from the screen as the pointer "
            "moves. A capture uses the desktop's own colour picker where it has one; a screen "
            "freeze asks for sharing again."));
    case TPortalOutcome::Missing:
        return PlatformText(QStringLiteral(
            "This desktop offers no screen sharing portal (org.freedesktop.portal.ScreenCast), so "
            "colours cannot be read from the screen as the pointer moves. A capture uses the "
            "desktop's own colour picker where it has one."));
    default:
        return PlatformText(QStringLiteral(
                                "Screen sharing failed (%1). A capture uses the desktop's own "
                                "colour picker where it has one; a screen freeze asks for sharing "
                                "again."))
            .arg(detail.isEmpty() ? PlatformText(QStringLiteral("no answer")) : detail);
    }
}

// Used for a failed step whose response carries no D-Bus error message, so the user still learns
// which step went wrong; an unknown method name gets the general text.
static QString StepFailure(const QString &method)
{
    // What the desktop could not do, in plain words; a refusal by the user is told apart.
    if (method == QLatin1String("CreateSession"))
        return PlatformText(QStringLiteral("the desktop could not open a screen sharing session"));
    if (method == QLatin1String("SelectSources"))
        return PlatformText(QStringLiteral("the desktop could not offer its monitors for sharing"));
    if (method == QLatin1String("Start"))
        return PlatformText(QStringLiteral("the desktop could not start sharing the screen"));
    return PlatformText(QStringLiteral("the desktop's screen sharing did not answer"));
}

TScreenCastSession::TScreenCastSession(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), FBus(bus)
{
}

TScreenCastSession::~TScreenCastSession()
{
    // Destroying the object closes its portal session, if one is open.
    Close();
}

void TScreenCastSession::Close()
{
    // An empty FSession means no session or one already closed, so repeated calls do nothing.
    if (FSession.isEmpty())
        return;
    // Disconnecting before Close keeps the portal's answering Closed signal from coming back as a
    // Closed emission for a close made on purpose.
    FBus.disconnect(QLatin1String(PortalService), FSession, QLatin1String(SessionInterface),
                    QStringLiteral("Closed"), this, SLOT(OnSessionClosed()));
    // The Close reply is not awaited and its outcome is not checked.
    FBus.asyncCall(QDBusMessage::createMethodCall(QLatin1String(PortalService), FSession,
                                                  QLatin1String(SessionInterface),
                                                  QStringLiteral("Close")));
    FSession.clear();
}

void TScreenCastSession::OnSessionClosed()
{
    // The portal ended the session itself; clearing the path keeps a later Close from sending
    // Close for it again.
    FSession.clear();
    emit Closed();
}

void TScreenCastSession::Fail(TPortalOutcome outcome, const QString &detail)
{
    Close();
    emit Failed(outcome, ScreenCastFailureText(outcome, detail));
}

// next is the member for the following step and receives the Response results; method is captured
// so a failure without a D-Bus message can be named by StepFailure.
void TScreenCastSession::Call(const QString &method, const QVariantList &args,
                              const QVariantMap &options,
                              void (TScreenCastSession::*next)(const QVariantMap &))
{
    TPortalRequest *request =
        TPortalRequest::Call(FBus, QLatin1String(ScreenCastInterface), method, args, options);
    connect(request, &TPortalRequest::Finished, this,
            [this, next, method](const TPortalResponse &response) {
                // Cancelled, Failed and Missing all end the chain through Fail, which keeps the
                // outcome for the caller.
                if (response.Outcome != TPortalOutcome::Success)
                    Fail(response.Outcome,
                         response.Error.isEmpty() ? StepFailure(method) : response.Error);
                else
                    (this->*next)(response.Results);
            });
}

void TScreenCastSession::Start(const QString &restoreToken)
{
    // Close first, so starting again leaves no earlier session open; the old stream list is
    // dropped too.
    Close();
    FOfferedToken = restoreToken;
    FStreams.clear();
    const QString token = TPortalRequest::NewToken();
    // session_handle_token names the session object; TPortalRequest adds its own handle_token for
    // the Request.
    Call(QStringLiteral("CreateSession"), {}, {{QStringLiteral("session_handle_token"), token}},
         &TScreenCastSession::Created);
}

void TScreenCastSession::Created(const QVariantMap &results)
{
    // Some portals give the handle as a string inside a variant; if that yields nothing, it is
    // read as an object path.
    FSession = Plain(results.value(QStringLiteral("session_handle"))).toString();
    if (FSession.isEmpty()) {
        // Some portals answer with an object path.
        FSession =
            qvariant_cast<QDBusObjectPath>(results.value(QStringLiteral("session_handle"))).path();
    }
    if (FSession.isEmpty()) {
        Fail(TPortalOutcome::Failed, QStringLiteral("no session handle"));
        return;
    }
    // Only the portal service may end our session.
    FBus.connect(QLatin1String(PortalService), FSession, QLatin1String(SessionInterface),
                 QStringLiteral("Closed"), this, SLOT(OnSessionClosed()));

    // The cursor as metadata where offered; never drawn into the frames (it would be sampled).
    QDBusMessage get = QDBusMessage::createMethodCall(
        QLatin1String(PortalService), QLatin1String(PortalPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QLatin1String(ScreenCastInterface) << QStringLiteral("AvailableCursorModes");
    // A 5000 ms timeout; an error gives modes 0, so cursor_mode is left out of the options.
    auto *watcher = new QDBusPendingCallWatcher(FBus.asyncCall(get, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        QDBusPendingReply<QDBusVariant> reply = *w;
        const uint modes = reply.isError() ? 0 : reply.value().variant().toUInt();
        // With modes 5 the metadata bit is set and metadata is asked for; with modes 3 it is not,
        // but the hidden bit is, so hidden is asked; with modes 2 neither mode is asked for.
        FCursorMetadata = modes & CursorMetadata;
        QVariantMap options{{QStringLiteral("types"), SourceMonitor},
                            {QStringLiteral("multiple"), true},
                            {QStringLiteral("persist_mode"), uint(2)}};
        if (FCursorMetadata)
            options.insert(QStringLiteral("cursor_mode"), CursorMetadata);
        else if (modes & CursorHidden)
            options.insert(QStringLiteral("cursor_mode"), CursorHidden);
        // A restore token is offered only when one is known, so the first start asks the user.
        if (!FOfferedToken.isEmpty())
            options.insert(QStringLiteral("restore_token"), FOfferedToken);
        Call(QStringLiteral("SelectSources"), {QVariant::fromValue(QDBusObjectPath(FSession))},
             options, &TScreenCastSession::Selected);
    });
}

void TScreenCastSession::Selected(const QVariantMap &)
{
    // Start takes the session and an empty parent window identifier.
    Call(QStringLiteral("Start"), {QVariant::fromValue(QDBusObjectPath(FSession)), QString()}, {},
         &TScreenCastSession::StartedPortal);
}

void TScreenCastSession::StartedPortal(const QVariantMap &results)
{
    // A Start that shares no monitor counts as a failure, so Started never carries an empty list.
    FStreams = ReadStreams(results.value(QStringLiteral("streams")));
    if (FStreams.isEmpty()) {
        Fail(TPortalOutcome::Failed, QStringLiteral("no monitor was shared"));
        return;
    }
    // A new token replaces the one offered; without one the offered token stays valid.
    const QString token = Plain(results.value(QStringLiteral("restore_token"))).toString();
    FRestoreToken = token.isEmpty() ? FOfferedToken : token;

    QDBusMessage open = QDBusMessage::createMethodCall(
        QLatin1String(PortalService), QLatin1String(PortalPath), QLatin1String(ScreenCastInterface),
        QStringLiteral("OpenPipeWireRemote"));
    // OpenPipeWireRemote takes the session and an empty options map, with a 10000 ms timeout.
    open << QVariant::fromValue(QDBusObjectPath(FSession)) << QVariantMap();
    auto *watcher = new QDBusPendingCallWatcher(FBus.asyncCall(open, 10000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
        // An error reply and an invalid descriptor both fail the session.
        if (reply.isError() || !reply.value().isValid()) {
            Fail(TPortalOutcome::Failed,
                 reply.isError() ? reply.error().message() : QStringLiteral("no PipeWire remote"));
            return;
        }
        // QDBusUnixFileDescriptor closes its own copy; the receiver owns this one.
        const int fd = fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 3);
        if (fd < 0) {
            Fail(TPortalOutcome::Failed, QStringLiteral("no PipeWire remote"));
            return;
        }
        // Started hands the descriptor to the receiver along with the streams from Start and the
        // cursor choice made before SelectSources.
        emit Started(fd, FStreams, FCursorMetadata);
    });
}
