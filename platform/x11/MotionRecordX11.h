#pragma once
// Hears of the first pointer motion anywhere on the X server, however it came about: a device,
// input a program makes through XTEST, or a program or window manager placing the pointer
// (WarpPointer), which no raw input event reports. It uses the RECORD extension on a
// connection of its own, opened for one watch and closed at its end, and records pointer
// motion only: no key, button or client request is seen.

#include <functional>
#include <string>

class QSocketNotifier;
struct xcb_connection_t;

class TMotionRecord
{
public:
    // display: the server's name, as in $DISPLAY.
    explicit TMotionRecord(std::string display) : FDisplay(std::move(display)) {}
    ~TMotionRecord();
    TMotionRecord(const TMotionRecord &) = delete;
    TMotionRecord &operator=(const TMotionRecord &) = delete;

    // Calls onMoved once, from the event loop, at the first pointer motion from now on; the
    // watch then ends by itself. False where the server has no RECORD extension (the caller
    // then has to look for itself).
    bool Start(std::function<void()> onMoved);
    void Stop();

private:
    void Read();

    std::string FDisplay;
    xcb_connection_t *FConn = nullptr;
    unsigned FSequence = 0;
    QSocketNotifier *FNotifier = nullptr; // deleted later: Stop may run in its signal
    std::function<void()> FOnMoved;
    bool FUnavailable = false;
};
