/*
 * Keeps the program's hotkeys as shortcuts of a single GlobalShortcuts portal session. Each
 * grabber comes from CreateGrabber and is listed in FGrabbers until it is destroyed. Setting a
 * hotkey calls ScheduleBind, and on the next event-loop turn Bind closes the current session,
 * creates a new one and, in BindIn, binds every grabber's shortcut into it. FGeneration tags each
 * round, so answers from older rounds are dropped. The portal's answers and its ShortcutsChanged
 * signal fill in each grabber's assigned text, while Activated signals for the current session
 * fire the matching grabber. A refusal switches all grabbers to focus-only keys.
 */
#include "platform/wayland/GlobalShortcuts.h"

#include "platform/PlatformText.h"
#include "platform/ShortcutWord.h"
#include "platform/wayland/HotKeyFocus.h"
#include "platform/wayland/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QPointer>
#include <QTimer>

#include <xkbcommon/xkbcommon.h>

namespace {
const char Interface[] = "org.freedesktop.portal.GlobalShortcuts";

// A path argument of a portal answer, whichever way the bus delivered it.
QString PathOf(const QVariant &value)
{
    // Handles both forms a path can arrive in: a typed object path or a plain string.
    if (value.canConvert<QDBusObjectPath>())
        return qvariant_cast<QDBusObjectPath>(value).path();
    return value.toString();
}

TGlobalShortcuts::TShortcutList ShortcutsOf(const QVariant &value)
{
    TGlobalShortcuts::TShortcutList list;
    // The list can arrive as an undecoded bus argument or already decoded; both forms are read
    // into the same list type.
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        qvariant_cast<QDBusArgument>(value) >> list;
    else
        list = qvariant_cast<TGlobalShortcuts::TShortcutList>(value);
    return list;
}
} // namespace

// A shortcut of the portal session. While the desktop refuses the session, its key works as
// the focus-only hotkey it inherits.
class TPortalHotKeyGrabber : public TFocusHotKeyGrabber
{
public:
    // Focus-only key handling starts switched off, on the assumption that the portal will take the
    // keys.
    explicit TPortalHotKeyGrabber(TGlobalShortcuts *owner) : FOwner(owner) { FFocusKeys = false; }
    ~TPortalHotKeyGrabber() override
    {
        // The guarded pointer is null once the owner is destroyed, so a grabber that outlives it
        // does not touch it.
        if (FOwner)
            FOwner->Remove(this);
    }
    QString AssignedText() const override { return FAssigned; }
    bool IsGlobal() const override { return !FFocusKeys; }

    void SetRefused(bool refused, const QString &message)
    {
        const bool before = FFocusKeys;
        FFocusKeys = refused;
        // The refusal message is sent only on the switch from global to focus-only, so every later
        // refused round stays silent.
        if (refused && !before && OnGlobalRefused)
            OnGlobalRefused(this, message);
    }

    void SetAssigned(const QString &text)
    {
        // Repeated answers with the same text cause no change notification.
        if (text == FAssigned)
            return;
        FAssigned = text;
        DoAssignedChanged();
    }
    void Activate()
    {
        // A grabber whose hotkey has been cleared ignores activations that were still in flight.
        if (HotKey != 0)
            DoHotKey();
    }

protected:
    void ApplyHotKey() override
    {
        // Each change of hotkey makes the owner bind the whole set again.
        if (FOwner)
            FOwner->ScheduleBind();
    }

private:
    QPointer<TGlobalShortcuts> FOwner;
    QString FAssigned;
};

TGlobalShortcuts::TGlobalShortcuts(const QDBusConnection &bus) : FBus(bus)
{
    // These registrations let the shortcut list be marshalled as an array of (string, dict) pairs
    // and read back from answers.
    qDBusRegisterMetaType<QPair<QString, QVariantMap>>();
    qDBusRegisterMetaType<TShortcutList>();
    // Only the portal's own signals: QtDBus matches the sender against the owner of its name.
    FBus.connect(QLatin1String(PortalService), QLatin1String(PortalPath), QLatin1String(Interface),
                 QStringLiteral("Activated"), this, SLOT(OnActivated(QDBusMessage)));
    FBus.connect(QLatin1String(PortalService), QLatin1String(PortalPath), QLatin1String(Interface),
                 QStringLiteral("ShortcutsChanged"), this, SLOT(OnShortcutsChanged(QDBusMessage)));
}

TGlobalShortcuts::~TGlobalShortcuts()
{
    CloseSession();
}

bool TGlobalShortcuts::Offered(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QLatin1String(PortalService), QLatin1String(PortalPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QLatin1String(Interface) << QStringLiteral("version");
    // The portal may be started on demand by the bus: give it time.
    const QDBusMessage reply = bus.call(get, QDBus::Block, 10000);
    return reply.type() == QDBusMessage::ReplyMessage &&
           qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant().toUInt() >= 1;
}

QString TGlobalShortcuts::PreferredTrigger(quint16 word)
{
    // The low byte of the word is the virtual key, and the higher bits are the modifier flags
    // tested below.
    const TVirtualKey *key = FindVirtualKey(word & 0xFF);
    if (!key || key->KeySym == 0)
        return {};
    char name[64];
    // xkb_keysym_get_name returns the name's length, or -1 for an unknown keysym, so a result of 0
    // or less gives no trigger.
    if (xkb_keysym_get_name(xkb_keysym_t(key->KeySym), name, sizeof name) <= 0)
        return {};
    QString trigger;
    if (word & swCtrl)
        trigger += QLatin1String("CTRL+");
    if (word & swAlt)
        trigger += QLatin1String("ALT+");
    if (word & swShift)
        trigger += QLatin1String("SHIFT+");
    if (word & swMeta)
        trigger += QLatin1String("LOGO+");
    return trigger + QString::fromLatin1(name);
}

std::unique_ptr<THotKeyGrabber> TGlobalShortcuts::CreateGrabber()
{
    auto grabber = std::make_unique<TPortalHotKeyGrabber>(this);
    // Only a plain pointer is kept; the grabber removes itself from this list in its destructor.
    FGrabbers << grabber.get();
    return grabber;
}

void TGlobalShortcuts::Remove(TPortalHotKeyGrabber *grabber)
{
    FGrabbers.removeOne(grabber);
}

void TGlobalShortcuts::ScheduleBind()
{
    // Start-up sets the three hotkeys one after another: they go to the desktop in one bind.
    if (FBindPending)
        return;
    FBindPending = true;
    // A zero timer runs the bind once the current event handling ends, after every hotkey set in
    // the same turn.
    QTimer::singleShot(0, this, [this] {
        FBindPending = false;
        Bind();
    });
}

void TGlobalShortcuts::CloseSession(const QString &session)
{
    // Sent without waiting for a reply; nothing here depends on whether the close succeeds.
    FBus.asyncCall(QDBusMessage::createMethodCall(QLatin1String(PortalService), session,
                                                  QStringLiteral("org.freedesktop.portal.Session"),
                                                  QStringLiteral("Close")));
}

void TGlobalShortcuts::CloseSession()
{
    if (FSession.isEmpty())
        return;
    CloseSession(FSession);
    // Cleared so that Activated and ShortcutsChanged signals naming the old session are ignored.
    FSession.clear();
}

void TGlobalShortcuts::Bind()
{
    CloseSession();
    // Each round's callbacks capture this number; if another Bind has run by the time they are
    // called, they do nothing.
    const quint64 generation = ++FGeneration;
    TPortalRequest *request = TPortalRequest::Call(
        FBus, QLatin1String(Interface), QStringLiteral("CreateSession"), {},
        {{QStringLiteral("session_handle_token"), TPortalRequest::NewToken()}});
    connect(request, &TPortalRequest::Finished, this,
            [this, generation](const TPortalResponse &response) {
                const QString session =
                    PathOf(response.Results.value(QStringLiteral("session_handle")));
                if (generation != FGeneration) {
                    // A newer bind has started meanwhile: this session is not needed.
                    if (response.Outcome == TPortalOutcome::Success && !session.isEmpty())
                        CloseSession(session);
                    return;
                }
                if (response.Outcome != TPortalOutcome::Success) {
                    Refused(response);
                    return;
                }
                BindIn(session, generation);
            });
}

void TGlobalShortcuts::BindIn(const QString &session, quint64 generation)
{
    // Stored before the bind answers, so the next Bind or the destructor can close this session.
    FSession = session;
    TShortcutList shortcuts;
    for (TPortalHotKeyGrabber *grabber : std::as_const(FGrabbers)) {
        // Grabbers with no hotkey or no Id are not bound, so they get no assigned text in the
        // answer.
        if (grabber->HotKey == 0 || grabber->Id.isEmpty())
            continue;
        QVariantMap properties{{QStringLiteral("description"), grabber->Description}};
        const QString trigger = PreferredTrigger(grabber->HotKey);
        if (!trigger.isEmpty())
            properties.insert(QStringLiteral("preferred_trigger"), trigger);
        shortcuts << qMakePair(grabber->Id, properties);
    }
    TPortalRequest *request = TPortalRequest::Call(
        FBus, QLatin1String(Interface), QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(session)), QVariant::fromValue(shortcuts), QString()},
        {});
    connect(request, &TPortalRequest::Finished, this,
            [this, generation](const TPortalResponse &response) {
                if (generation != FGeneration)
                    return;
                if (response.Outcome != TPortalOutcome::Success) {
                    Refused(response);
                    return;
                }
                // A success after an earlier refusal switches every grabber back from focus keys
                // to global keys.
                for (TPortalHotKeyGrabber *grabber : std::as_const(FGrabbers))
                    grabber->SetRefused(false, {});
                TakeAssigned(ShortcutsOf(response.Results.value(QStringLiteral("shortcuts"))),
                             true);
            });
}

void TGlobalShortcuts::Refused(const TPortalResponse &response)
{
    // Cancelled means the user turned the request down; every other outcome includes the portal's
    // error text, or "no answer" when the error is empty.
    const QString message =
        response.Outcome == TPortalOutcome::Cancelled
            ? PlatformText(QStringLiteral("The desktop did not allow global shortcuts, so the "
                                          "hotkeys work only while a window of Tintorel has the "
                                          "focus."))
            : PlatformText(QStringLiteral("The desktop's global shortcuts failed (%1), so the "
                                          "hotkeys work only while a window of Tintorel has the "
                                          "focus."))
                  .arg(response.Error.isEmpty() ? PlatformText(QStringLiteral("no answer"))
                                                : response.Error);
    // The assigned texts are cleared first, so grabbers no longer show triggers that the desktop
    // does not hold.
    TakeAssigned({}, true);
    for (TPortalHotKeyGrabber *grabber : std::as_const(FGrabbers))
        grabber->SetRefused(true, message);
}

void TGlobalShortcuts::TakeAssigned(const TShortcutList &shortcuts, bool complete)
{
    for (TPortalHotKeyGrabber *grabber : std::as_const(FGrabbers)) {
        bool listed = false;
        QString text;
        // If an Id appears more than once, the last entry's text is used.
        for (const auto &[id, properties] : shortcuts)
            if (id == grabber->Id) {
                listed = true;
                text = properties.value(QStringLiteral("trigger_description")).toString();
            }
        // A partial list leaves unlisted grabbers alone. For example, a change that lists only the
        // freeze shortcut keeps the capture and lock texts as they are.
        if (listed || complete)
            grabber->SetAssigned(text);
    }
}

void TGlobalShortcuts::OnActivated(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    // The first argument is the session and the second the shortcut's Id; signals for any other or
    // closed session are dropped.
    if (FSession.isEmpty() || PathOf(args.value(0)) != FSession)
        return;
    const QString id = args.value(1).toString();
    // A copy: an action may change the hotkeys.
    const QList<TPortalHotKeyGrabber *> grabbers = FGrabbers;
    for (TPortalHotKeyGrabber *grabber : grabbers)
        if (grabber->Id == id && FGrabbers.contains(grabber))
            grabber->Activate();
}

void TGlobalShortcuts::OnShortcutsChanged(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    if (FSession.isEmpty() || PathOf(args.value(0)) != FSession)
        return;
    // Only the shortcuts listed have changed.
    TakeAssigned(ShortcutsOf(args.value(1)), false);
}
