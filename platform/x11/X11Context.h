#pragma once
// What the X11 services share: the connection, the screen reader, the frozen screen image and
// the keyboard state of the hotkey grabbers. Each service holds it by shared_ptr, so the order in
// which services and the platform object are destroyed does not matter.

#include "platform/x11/RawInputX11.h"
#include "platform/x11/ScreenImage.h"
#include "platform/x11/XConnection.h"

#include <QImage>

#include <map>
#include <memory>

class THotKeyTable;

struct TX11Context
{
    TX11Context();
    ~TX11Context();

    TXConnection X;
    TScreenReader Reader{X};
    // The images a frozen freezer shows, one per screen (by root window); empty while the
    // screens are live. The sampler reads them.
    std::map<xcb_window_t, QImage> Frozen;
    // Counts the freezes and thaws: what the sampler reads changes with each.
    int FreezeChanges = 0;
    // The root window of the screen the pointer was last seen on: the screen the sampler reads.
    xcb_window_t PointerRoot = XCB_WINDOW_NONE;
    std::unique_ptr<THotKeyTable> HotKeys;
    TRawInput RawInput{X};
};
