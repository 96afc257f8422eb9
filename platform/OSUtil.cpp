#include "platform/OSUtil.h"

#include "platform/Platform.h"

std::unique_ptr<THotKeyGrabber> THotKeyGrabber::CreateGrabber()
{
    return ThePlatform().CreateGrabber();
}

void THotKeyGrabber::SetHotKey(quint16 value)
{
    HotKey = value;
    Key = value & 0xFF;
    Shift = 0;
    if (value & 0x2000)
        Shift |= ssShift;
    if (value & 0x8000)
        Shift |= ssAlt;
    if (value & 0x4000)
        Shift |= ssCtrl;
    if (value & 0x1000)
        Shift |= ssMeta;
    KeyMissing = false;
    ApplyHotKey();
}

TOSUtil &TheOSUtil()
{
    return ThePlatform().OSUtil();
}
