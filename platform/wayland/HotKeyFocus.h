#pragma once
// Hotkeys that work while a window of the program has the keyboard focus: the way a Wayland
// session without a global shortcuts service lets the program see its keys.

#include "platform/OSUtil.h"

#include <QObject>

class TFocusHotKeyGrabber : public QObject, public THotKeyGrabber
{
public:
    TFocusHotKeyGrabber();
    ~TFocusHotKeyGrabber() override;

    // The shortcut word of a key event (0 for keys without one).
    static quint16 WordOfKeyEvent(const QEvent *event);

    // Not global: the keys arrive only while a window of the program has the focus.
    bool IsGlobal() const override { return false; }

protected:
    void ApplyHotKey() override {}
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Whether key presses in the program's windows run the hotkey.
    bool FFocusKeys = true;
};
