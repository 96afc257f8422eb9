#pragma once
// One running copy per user session.
//
// With a session bus, the first copy owns the well-known name TintorelAppId and serves
// org.freedesktop.Application and org.gtk.Actions on the object path made from it; a later copy
// asks that owner to show itself and ends, and `tintorel capture` and its kind ask it to run one
// of its actions. Without a session bus, on X11, a later copy finds the first one's window.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>

// Asks the running copy on the session bus to run the action name, passing activationToken,
// and waits until it has. Never starts a copy: with no running copy (or no session bus) it
// answers NotRunning at once. Failed: the copy refused or did not answer; error says why.
enum class TActionOutcome { Done, NotRunning, Failed };
TActionOutcome ActivateRunningCopyAction(const QString &name, const QString &activationToken,
                                         QString &error);

// Looks for a top-level window of this program (WM_CLASS "tintorel", title "Tintorel") on the
// display of $DISPLAY. When found, restores it if iconic, brings it to the front and answers
// true. Answers false when there is none or no X display can be opened. Reads and writes no file.
// Usable before any Qt application object exists.
bool RaiseRunningCopy();

// The object path of the application interface: the application id with "." as "/".
QString RunningCopyObjectPath();

class TRunningCopyService : public QObject
{
    Q_OBJECT
public:
    enum class TClaim {
        NoBus,     // the session bus cannot be reached
        First,     // this copy now owns the name and serves the interface
        ShownOther // another copy owns it and was asked to show itself; end this one
    };

    // Works on bus (the session bus by default); needs a QCoreApplication.
    explicit TRunningCopyService(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                                 QObject *parent = nullptr);
    ~TRunningCopyService() override;

    // Owns the name or asks its owner to show itself, passing activationToken (the requester's
    // XDG_ACTIVATION_TOKEN; may be empty). Throws std::runtime_error with a clear message when
    // the bus refuses the name or its owner does not answer.
    TClaim Claim(const QString &activationToken);

    // Serves an action under name (ActivateAction, and listed by org.gtk.Actions in the order
    // added). run gets the requester's activation token (may be empty). Requests come only
    // from the session bus the name is owned on, and only from this user's connections.
    using TAction = std::function<void(const QString &activationToken)>;
    void AddAction(const QString &name, TAction run);
    QStringList ActionNames() const { return FActionNames; }
    bool HasAction(const QString &name) const { return FActionTable.contains(name); }
    // Runs the action name for the bus connection sender. False (and nothing runs) when there
    // is no such action; throws std::runtime_error when the sender is another user's.
    bool RunAction(const QString &name, const QString &sender, const QVariantMap &platformData);

signals:
    // Another copy asked this one to show itself; token: its activation token, may be empty.
    void ShowRequested(const QString &activationToken);

private:
    QDBusConnection FBus;
    QObject *FInterface = nullptr;
    QStringList FActionNames;
    std::map<QString, TAction> FActionTable;
    bool FOwned = false;
};
