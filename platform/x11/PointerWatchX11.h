#pragma once
// Hears of the first pointer motion without asking the server: every motion, a pointer placed by
// a program included, through the RECORD extension where the server has it; otherwise the
// first move of any pointing device (a mouse, a touchpad, a tablet, a touch screen, input a
// program makes through XTEST) from XInput 2.2 raw events, which a pointer that a program
// places with WarpPointer does not make.

#include "platform/Platform.h"
#include "platform/x11/MotionRecordX11.h"

#include <functional>
#include <memory>

struct TX11Context;

class TPointerWatch
{
public:
    explicit TPointerWatch(std::shared_ptr<TX11Context> context);
    ~TPointerWatch() { Stop(); }
    TPointerWatch(const TPointerWatch &) = delete;
    TPointerWatch &operator=(const TPointerWatch &) = delete;

    // Calls onMoved once, from the event loop, at the first motion from now on; the watch then
    // ends by itself. Says what it hears: None without RECORD and XInput 2.2.
    TPlatformServices::TPointerWatchReach Start(std::function<void()> onMoved);
    void Stop();

private:
    void Moved();

    std::shared_ptr<TX11Context> FContext;
    TMotionRecord FRecord;
    std::function<void()> FOnMoved;
    int FListener = 0;
};
