// org.freedesktop.portal.GlobalShortcuts of the stand-in portal, with the sessions' own
// org.freedesktop.portal.Session objects. The desktop's answer to BindShortcuts is given in
// place of its dialog. Settings (--set):
//   globalshortcuts.answer    grant (default) or refuse
//   globalshortcuts.assigned  the trigger_description of each bound shortcut; %1 is its
//                             preferred_trigger (default "Desktop %1")
// Log lines: "CreateSession", "BindShortcuts ID=TRIGGER:DESCRIPTION ...", "Bound SESSION",
// "ListShortcuts", "Close SESSION".
//
// The tests act as the person at the keyboard through org.tintorel.test.GlobalShortcuts on the
// same object: Activate(id) presses a bound shortcut (Activated, then Deactivated) and
// Assign(id, text) changes its trigger in the desktop's settings (ShortcutsChanged).

#include "wayland/portal/StandInPortal.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDateTime>
#include <QMap>
#include <QPair>

namespace {

using TShortcutList = QList<QPair<QString, QVariantMap>>;

// Each session is stored in Sessions under its object path, and its entry stays there until the
// session's Close removes it.
struct TSession
{
    QString Owner; // the unique bus name that created it
    // Set by the first BindShortcuts that is granted and never cleared again, so a second
    // BindShortcuts on the same session is answered with response 2 and leaves Shortcuts as they
    // were.
    bool Bound = false;
    TShortcutList Shortcuts; // as the desktop answered (id, description, trigger_description)
};

// Exports org.freedesktop.portal.Session on the per-session QObject that CreateSession makes; all
// the work of closing lives in the callback that CreateSession passes in.
class TSessionAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")
    Q_PROPERTY(uint version READ version)
public:
    TSessionAdaptor(QObject *session, std::function<void()> onClose)
        : QDBusAbstractAdaptor(session), FOnClose(std::move(onClose))
    {
    }
    uint version() const { return 1; }
public slots:
    // The callback logs, drops the entry from Sessions, unregisters the path and deletes the
    // session object later, so a second Close on the same path finds nothing registered.
    void Close() { FOnClose(); }
signals:
    void Closed(const QVariantMap &details);

private:
    std::function<void()> FOnClose;
};

class TGlobalShortcutsAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    // The lists of (id, properties) pairs travel as D-Bus structs, so the list is marshalled as
    // a(sa{sv}).
    explicit TGlobalShortcutsAdaptor(QObject *portal) : QDBusAbstractAdaptor(portal)
    {
        // Both metatypes must be registered before any call or signal that carries a shortcut list
        // is sent or dispatched, so registration happens in the constructor.
        qDBusRegisterMetaType<QPair<QString, QVariantMap>>();
        qDBusRegisterMetaType<TShortcutList>();
    }
    uint version() const { return 1; }

    // Keyed by session object path; TTestShortcutsAdaptor reads it and edits the trigger
    // descriptions in it.
    QMap<QString, TSession> Sessions;
    // Path of the most recent session whose BindShortcuts was granted; Activate and Assign act
    // only on it, so when two sessions are bound only the later one sees presses.
    QString LastBound;

    // setDelayedReply tells QtDBus not to reply with the slot's own return value, so the caller
    // receives only this InvalidArgument error and the empty path the slot returns is dropped.
    void Error(const QDBusMessage &call, const QString &text)
    {
        call.setDelayedReply(true);
        QDBusConnection::sessionBus().send(call.createErrorReply(
            QStringLiteral("org.freedesktop.portal.Error.InvalidArgument"), text));
    }
    // The session at path, when the caller owns it.
    TSession *SessionOf(const QDBusObjectPath &path, const QDBusMessage &call)
    {
        // Returns null for an unknown path and also for a path created by another bus name, so a
        // client that passes someone else's handle gets "Invalid session".
        auto it = Sessions.find(path.path());
        return it != Sessions.end() && it->Owner == call.service() ? &*it : nullptr;
    }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap &options, const QDBusMessage &call)
    {
        Log(QStringLiteral("CreateSession"));
        const QString request = RequestPath(call, options);
        const QString path = SessionPath(call, options);
        // The owner is the caller's unique bus name, which SessionOf compares on every later call.
        Sessions.insert(path, {call.service(), false, {}});
        // Parented to the portal object, so a session that is never closed is deleted together
        // with the portal.
        auto *object = new QObject(parent());
        new TSessionAdaptor(object, [this, path, object] {
            Log(QStringLiteral("Close ") + path);
            Sessions.remove(path);
            QDBusConnection::sessionBus().unregisterObject(path);
            object->deleteLater();
        });
        // ExportAdaptors exports only the Session adaptor's interface at the session path.
        QDBusConnection::sessionBus().registerObject(path, object, QDBusConnection::ExportAdaptors);
        // The session handle goes back in the Response on the request path; the method's return
        // value is only that request path.
        Respond(request, 0,
                {{QStringLiteral("session_handle"), QVariant::fromValue(QDBusObjectPath(path))}});
        return QDBusObjectPath(request);
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath &sessionHandle,
                                  const QList<QPair<QString, QVariantMap>> &shortcuts,
                                  const QString &, const QVariantMap &options,
                                  const QDBusMessage &call)
    {
        const QString request = RequestPath(call, options);
        TSession *session = SessionOf(sessionHandle, call);
        if (!session) {
            Error(call, QStringLiteral("Invalid session"));
            return {};
        }
        QStringList line{QStringLiteral("BindShortcuts")};
        // Example: id "grab" with preferred_trigger "CTRL+G" and description "Grab" logs
        // "grab=CTRL+G:Grab".
        for (const auto &[id, properties] : shortcuts)
            line << QStringLiteral("%1=%2:%3")
                        .arg(id, properties.value(QStringLiteral("preferred_trigger")).toString(),
                             properties.value(QStringLiteral("description")).toString());
        Log(line.join(QLatin1Char(' ')));
        // A session binds once.
        if (session->Bound ||
            Setting(QStringLiteral("globalshortcuts.answer")) == QLatin1String("refuse")) {
            // Bound is tested first, so a session that is already bound gets 2 even when the
            // answer setting is refuse; a first refusal gets 1 and leaves the session unbound, so
            // it may bind again later.
            Respond(request, session->Bound ? 2 : 1);
            return QDBusObjectPath(request);
        }
        session->Bound = true;
        session->Shortcuts.clear();
        // With the default "Desktop %1", a preferred_trigger of "CTRL+G" is assigned "Desktop
        // CTRL+G"; a shortcut without a preferred_trigger gets "Desktop ".
        const QString assigned =
            Setting(QStringLiteral("globalshortcuts.assigned"), QStringLiteral("Desktop %1"));
        for (const auto &[id, properties] : shortcuts)
            session->Shortcuts << qMakePair(
                id, QVariantMap{
                        {QStringLiteral("description"),
                         properties.value(QStringLiteral("description"))},
                        {QStringLiteral("trigger_description"),
                         assigned.arg(
                             properties.value(QStringLiteral("preferred_trigger")).toString())}});
        // Updated only on a granted bind, so a refused or repeated bind leaves the target of
        // Activate and Assign unchanged.
        LastBound = sessionHandle.path();
        Log(QStringLiteral("Bound ") + LastBound);
        Respond(request, 0,
                {{QStringLiteral("shortcuts"), QVariant::fromValue(session->Shortcuts)}});
        return QDBusObjectPath(request);
    }

    QDBusObjectPath ListShortcuts(const QDBusObjectPath &sessionHandle, const QVariantMap &options,
                                  const QDBusMessage &call)
    {
        Log(QStringLiteral("ListShortcuts"));
        // Unlike BindShortcuts, the ownership check comes before RequestPath; the reply holds the
        // stored list, including any text that Assign has changed since.
        TSession *session = SessionOf(sessionHandle, call);
        if (!session) {
            Error(call, QStringLiteral("Invalid session"));
            return {};
        }
        const QString request = RequestPath(call, options);
        Respond(request, 0,
                {{QStringLiteral("shortcuts"), QVariant::fromValue(session->Shortcuts)}});
        return QDBusObjectPath(request);
    }

signals:
    void Activated(const QDBusObjectPath &session_handle, const QString &shortcut_id,
                   qulonglong timestamp, const QVariantMap &options);
    void Deactivated(const QDBusObjectPath &session_handle, const QString &shortcut_id,
                     qulonglong timestamp, const QVariantMap &options);
    void ShortcutsChanged(const QDBusObjectPath &session_handle,
                          const QList<QPair<QString, QVariantMap>> &shortcuts);
};

class TTestShortcutsAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tintorel.test.GlobalShortcuts")
public:
    TTestShortcutsAdaptor(QObject *portal, TGlobalShortcutsAdaptor *shortcuts)
        : QDBusAbstractAdaptor(portal), FShortcuts(shortcuts)
    {
    }
public slots:
    // False when no bound session has the shortcut.
    bool Activate(const QString &id)
    {
        const QString path = FShortcuts->LastBound;
        if (!Has(path, id))
            return false;
        // The signals carry microseconds: a clock of 5 ms gives 5000, and Deactivated follows 1000
        // µs (1 ms) later at 6000.
        const qulonglong now = qulonglong(QDateTime::currentMSecsSinceEpoch()) * 1000;
        emit FShortcuts->Activated(QDBusObjectPath(path), id, now, {});
        emit FShortcuts->Deactivated(QDBusObjectPath(path), id, now + 1000, {});
        return true;
    }
    bool Assign(const QString &id, const QString &text)
    {
        const QString path = FShortcuts->LastBound;
        if (!Has(path, id))
            return false;
        TShortcutList changed;
        // Has has already shown that the path is in Sessions, so operator[] finds the entry and
        // does not insert one; the binding is by reference, so the insert changes the stored
        // properties.
        for (auto &[sid, properties] : FShortcuts->Sessions[path].Shortcuts)
            if (sid == id) {
                properties.insert(QStringLiteral("trigger_description"), text);
                changed << qMakePair(sid, properties);
            }
        // Only the entries with a matching id are sent, and ListShortcuts afterwards reports the
        // new text.
        emit FShortcuts->ShortcutsChanged(QDBusObjectPath(path), changed);
        return true;
    }

private:
    // Before any bind, LastBound is empty and the lookup fails, so Activate and Assign return
    // false.
    bool Has(const QString &path, const QString &id) const
    {
        if (!FShortcuts->Sessions.contains(path))
            return false;
        for (const auto &[sid, properties] : FShortcuts->Sessions.value(path).Shortcuts)
            if (sid == id)
                return true;
        return false;
    }
    TGlobalShortcutsAdaptor *FShortcuts;
};

// Both adaptors are parented to the same portal object, and the test adaptor keeps a pointer to
// the shortcuts adaptor, so the test interface and GlobalShortcuts share its Sessions and
// LastBound.
TPortalInterface Registered("globalshortcuts", [](QObject *portal) {
    new TTestShortcutsAdaptor(portal, new TGlobalShortcutsAdaptor(portal));
});

} // namespace

#include "GlobalShortcutsPortal.moc"
