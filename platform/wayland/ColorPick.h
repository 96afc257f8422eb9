#pragma once
// A one-shot pick through the desktop's own colour picker (org.freedesktop.portal.Screenshot,
// PickColor): the way to a colour where the screen is not shared with the program.

#include "colour/ColourModel.h"
#include "platform/wayland/PortalRequest.h"

#include <QDBusConnection>
#include <QObject>

class TColorPick : public QObject
{
    Q_OBJECT
public:
    explicit TColorPick(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                        QObject *parent = nullptr);

    // Opens the desktop's picker unless a pick is already open; Picked or Failed follows.
    // Once the portal has answered that it has no picker, Start fails at once.
    void Start();

    // The portal's colour (three channels from 0 to 1), rounded to 8 bits; false when the
    // value is not three numbers.
    static bool ColorOf(const QVariant &value, TColor &color);

signals:
    void Picked(TColor color);
    // Cancelled: the user closed the picker; Missing: no picker. Otherwise message is for the
    // user.
    void Failed(TPortalOutcome outcome, const QString &message);

private:
    void Finish(const TPortalResponse &response);

    QDBusConnection FBus;
    bool FRunning = false;
    bool FMissing = false;
};
