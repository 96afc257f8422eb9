#pragma once
// What the X11 services share: the connection, the screen reader, the frozen screen image and
// the keyboard state of the hotkey grabbers. Each service holds it by shared_ptr, so the order in
// which services and the platform object are destroyed does not matter.

#include "platform/x11/ScreenImage.h"
#include "platform/x11/XConnection.h"

#include <QImage>

#include <memory>

class THotKeyTable;

struct TX11Context
{
    TX11Context();
    ~TX11Context();

    TXConnection X;
    TScreenReader Reader{X};
    // The image a frozen freezer shows; null while the screen is live. The sampler reads it.
    QImage Frozen;
    std::unique_ptr<THotKeyTable> HotKeys;
    int XInputUsers = 0;
};
