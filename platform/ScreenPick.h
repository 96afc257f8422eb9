#pragma once
// One colour picked by the user from the whole screen, for `tintorel pick`: the screen shown
// frozen on every monitor with a magnifier lens following the pointer (or, where the desktop
// shares no screen, its own picker). Each backend makes one with
// TPlatformServices::CreateScreenPick.

#include "colour/ColourModel.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

struct TPickOptions
{
    int Average = 1;  // the side of the square whose channel average is picked: 1, 3, 5 or 7
    bool Lens = true; // the magnifier lens with the code of the colour under it
    // The code the lens shows for a colour.
    std::function<QString(TColor colour)> Code;
};

class TScreenPick : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Shows the frozen screen (or asks the desktop for it first); one of the signals follows.
    virtual void Start(const TPickOptions &options) = 0;

    // The desktop's token for screen sharing granted before, where reading the screen needs
    // consent; empty otherwise. Set before Start; read after the pick (it may be new).
    virtual QString AccessToken() const { return {}; }
    virtual void SetAccessToken(const QString &) {}

signals:
    // desktop: the point in desktop coordinates; hasPoint is false when the desktop's own picker
    // chose the colour and told no place.
    void Picked(TColor colour, QPoint desktop, bool hasPoint);
    // Escape, a right click, or the desktop's picker closed.
    void Cancelled();
    // The screen cannot be read; message is an English text for Translate, %1 filled from
    // detail.
    void Failed(const QString &message, const QString &detail);
    // Something the user should know while the pick goes on (English, for Translate).
    void Notice(const QString &message);
};
