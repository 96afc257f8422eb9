#pragma once
// One call of a desktop portal method that answers later through an
// org.freedesktop.portal.Request object. The Request's object path is known before the call
// (built from the bus's unique name and the handle_token this helper puts into the options), so
// the Response signal is subscribed to first and a fast answer is never missed.

#include <QDBusConnection>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

inline constexpr char PortalService[] = "org.freedesktop.portal.Desktop";
inline constexpr char PortalPath[] = "/org/freedesktop/portal/desktop";

enum class TPortalOutcome {
    Success,   // Response 0
    Cancelled, // Response 1: the user refused
    Failed,    // Response 2, an error reply, or the Request closed without an answer
    Missing,   // no portal service, or it lacks the interface or method
};

struct TPortalResponse
{
    TPortalOutcome Outcome = TPortalOutcome::Failed;
    QVariantMap Results;
    QString Error; // the D-Bus error message of a failed call
};

class TPortalRequest : public QObject
{
    Q_OBJECT
public:
    // Calls interface.method on the portal with args followed by options (plus handle_token).
    // Finished is emitted exactly once, always after Call has returned; the request deletes
    // itself afterwards.
    static TPortalRequest *Call(const QDBusConnection &bus, const QString &interface,
                                const QString &method, const QVariantList &args,
                                QVariantMap options);

    // The Request object path of a token for this bus's unique name.
    static QString RequestPath(const QDBusConnection &bus, const QString &token);
    // A fresh token valid as an object path element ("tintorel" and a counter).
    static QString NewToken();

signals:
    void Finished(const TPortalResponse &response);

private slots:
    void OnResponse(uint code, const QVariantMap &results);

private:
    TPortalRequest(const QDBusConnection &bus);
    void Subscribe(const QString &path);
    void Unsubscribe();
    void Finish(TPortalResponse response);

    QDBusConnection FBus;
    QString FPath;
    bool FDone = false;
};

Q_DECLARE_METATYPE(TPortalResponse)
