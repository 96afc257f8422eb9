#pragma once
// Global hotkeys through the desktop's org.freedesktop.portal.GlobalShortcuts: one portal session
// holds the program's shortcuts (capture, freeze, lock). The desktop may assign other triggers
// than the ones asked for; its text for them becomes the grabbers' AssignedText. A session can
// bind its shortcuts only once, so a change closes it and binds the whole set in a new one.

#include "platform/OSUtil.h"
#include "platform/wayland/PortalRequest.h"

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QPair>
#include <QVariantMap>

#include <memory>

class TPortalHotKeyGrabber;

class TGlobalShortcuts : public QObject
{
    Q_OBJECT
public:
    explicit TGlobalShortcuts(const QDBusConnection &bus = QDBusConnection::sessionBus());
    ~TGlobalShortcuts() override;

    // Whether the portal on bus offers the interface (it answers its version property).
    static bool Offered(const QDBusConnection &bus = QDBusConnection::sessionBus());
    // The trigger text of a shortcut word as the desktop's shortcut syntax writes it
    // ("CTRL+SHIFT+F5", "ALT+x"); empty for 0 or a key without a keysym name.
    static QString PreferredTrigger(quint16 word);

    // A grabber whose hotkey is one of this session's shortcuts (its Id names it).
    std::unique_ptr<THotKeyGrabber> CreateGrabber();

    using TShortcutList = QList<QPair<QString, QVariantMap>>;

private slots:
    void OnActivated(const QDBusMessage &message);
    void OnShortcutsChanged(const QDBusMessage &message);

private:
    friend class TPortalHotKeyGrabber;
    void Remove(TPortalHotKeyGrabber *grabber);
    void ScheduleBind();
    void Bind();
    void BindIn(const QString &session, quint64 generation);
    void CloseSession(); // the current one
    void CloseSession(const QString &session);
    // The desktop refused the session or the bind: the keys work with focus only.
    void Refused(const TPortalResponse &response);
    // complete: shortcuts missing from the list have no assigned trigger.
    void TakeAssigned(const TShortcutList &shortcuts, bool complete);

    QDBusConnection FBus;
    QList<TPortalHotKeyGrabber *> FGrabbers;
    QString FSession;        // the session whose shortcuts are bound (or being bound)
    quint64 FGeneration = 0; // bumped by each bind; older answers are dropped
    bool FBindPending = false;
};
