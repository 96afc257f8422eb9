#pragma once

#include <thread>

// Reads the desktop's font configuration on a thread of its own while Qt connects to the
// display: the first control that measures its text then finds the fonts known instead of
// parsing the configuration itself, which is the largest single step of a start. Wait() (or the
// destructor, on every early way out) joins the thread.
class TFontWarmUp
{
public:
    TFontWarmUp();
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp &) = delete;
    TFontWarmUp &operator=(const TFontWarmUp &) = delete;

    void Wait();

private:
    std::thread FThread;
};
