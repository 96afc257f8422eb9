#pragma once
// One running copy per user session.
//
// With a session bus, the first copy owns the well-known name TintorelAppId and serves
// org.freedesktop.Application on the object path made from it; a later copy asks that owner to
// show itself and ends. Without a session bus, on X11, a later copy finds the first one's window.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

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

signals:
    // Another copy asked this one to show itself; token: its activation token, may be empty.
    void ShowRequested(const QString &activationToken);

private:
    friend class TApplicationInterface;
    QDBusConnection FBus;
    QObject *FInterface = nullptr;
    bool FOwned = false;
};
