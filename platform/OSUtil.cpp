/*
 * Hands grabber creation and the OS utility to ThePlatform, and splits a hotkey word into Key and
 * Shift before ApplyHotKey registers it.
 */
#include "platform/OSUtil.h"

#include "platform/Platform.h"
#include "platform/ShortcutWord.h"

std::unique_ptr<THotKeyGrabber> THotKeyGrabber::CreateGrabber()
{
    return ThePlatform().CreateGrabber();
}

void THotKeyGrabber::SetHotKey(quint16 value)
{
    HotKey = value;
    Key = value & 0xFF;
    Shift = ShortcutShift(value);
    KeyMissing = false;
    ApplyHotKey();
}

TOSUtil &TheOSUtil()
{
    return ThePlatform().OSUtil();
}
