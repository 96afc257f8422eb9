#pragma once
// The ScreenCast portal's session flow: CreateSession, SelectSources (every monitor, cursor as
// metadata where the portal offers it, consent kept until revoked), Start, OpenPipeWireRemote.
// The restore token that Start returns is kept so that the next session asks no consent.

#include "platform/wayland/PortalRequest.h"

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QRect>

// One monitor stream as the portal announced it.
struct TScreenCastStream
{
    quint32 Node = 0;
    QRect Place; // position and size on the desktop; empty size when the portal gave none
};

class TScreenCastSession : public QObject
{
    Q_OBJECT
public:
    explicit TScreenCastSession(const QDBusConnection &bus, QObject *parent = nullptr);
    ~TScreenCastSession() override;

    // Runs the whole flow once; Started or Failed follows.
    void Start(const QString &restoreToken);
    // The token of the last successful Start (empty when the portal gave none).
    QString RestoreToken() const { return FRestoreToken; }
    // Closes the portal session (also done by the destructor).
    void Close();

signals:
    // fd: the PipeWire remote, owned by the receiver. cursorMetadata: the streams carry the
    // pointer as metadata.
    void Started(int fd, const QList<TScreenCastStream> &streams, bool cursorMetadata);
    // The user refused, the portal is missing or failed; message says which, for the user.
    void Failed(TPortalOutcome outcome, const QString &message);
    // The desktop ended the session (the user stopped sharing).
    void Closed();

private slots:
    void OnSessionClosed();

private:
    void Call(const QString &method, const QVariantList &args, const QVariantMap &options,
              void (TScreenCastSession::*next)(const QVariantMap &));
    void Created(const QVariantMap &results);
    void Selected(const QVariantMap &results);
    void StartedPortal(const QVariantMap &results);
    void Fail(TPortalOutcome outcome, const QString &detail);

    QDBusConnection FBus;
    QString FSession;
    QString FRestoreToken;
    QString FOfferedToken;
    bool FCursorMetadata = false;
    QList<TScreenCastStream> FStreams;
};

// The message shown for a failed screen cast (refused, missing portal, other failure).
QString ScreenCastFailureText(TPortalOutcome outcome, const QString &detail);
