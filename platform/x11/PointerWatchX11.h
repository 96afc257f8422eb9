#pragma once
// Hears of the first move of any pointing device (a mouse, a touchpad, a tablet, a touch screen,
// input a program makes through XTEST) from XInput 2.2 raw events, without asking the server.
// A pointer that a program places with WarpPointer makes no raw event and is not heard of.

#include <functional>
#include <memory>

struct TX11Context;

class TPointerWatch
{
public:
    explicit TPointerWatch(std::shared_ptr<TX11Context> context) : FContext(std::move(context)) {}
    ~TPointerWatch() { Stop(); }
    TPointerWatch(const TPointerWatch &) = delete;
    TPointerWatch &operator=(const TPointerWatch &) = delete;

    // Calls onMoved once, from the event loop, at the first device motion from now on; the
    // watch then ends by itself. False without XInput 2.2.
    bool Start(std::function<void()> onMoved);
    void Stop();

private:
    std::shared_ptr<TX11Context> FContext;
    std::function<void()> FOnMoved;
    int FListener = 0;
};
