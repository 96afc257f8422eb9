#pragma once
// Screen services: reading screen colours and freezing what the screen shows.
// Coordinates are the desktop's physical pixels (the root window's), the same in which the
// pointer position is reported.

#include "colour/ColourModel.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

class TColorSampler
{
public:
    virtual ~TColorSampler() = default;
    // Size 1: the pixel at (x, y). Odd sizes 3, 5, 7: the channel average of the size x size
    // square centred on the point (64-bit sums, ties to even, divisor always size x size);
    // points outside the screen read as black.
    virtual TColor GetColor(int x, int y, int size) = 0;
    // Copies the screen rectangle source (desktop coordinates) into dest of the canvas, scaled
    // without smoothing. QRect's width()/height() are the sizes; right/bottom are exclusive in
    // the sense of left + width.
    virtual void DrawScreenArea(const QRect &source, const QRect &dest, QPainter &canvas) = 0;
    // The pixels of the screen rectangle rect (Format_RGB32, rect's size) in one read, as
    // GetColor and DrawScreenArea see them. This default copies through DrawScreenArea.
    virtual QImage ReadArea(const QRect &rect);

    // For a caller that reads the same area again and again: false when the backend knows that
    // nothing has been drawn in area since the previous call, so that a new read would give the
    // same pixels. True at the first call, when area differs from the previous call's, and
    // wherever the backend cannot tell. StopWatching ends the watch until the next call.
    virtual bool Changed(const QRect &area)
    {
        Q_UNUSED(area);
        return true;
    }
    virtual void StopWatching() {}

    // Where the screen is read only with the desktop's consent: what the swatch shows instead
    // of a colour while the screen cannot be read (empty when it can).
    virtual QString Hint() { return {}; }
    // Asks the desktop again for the screen after a refusal or an end of sharing.
    virtual void Retry() {}
    // Raised when access to the screen is refused, missing or ends; the text is for the user.
    std::function<void(const QString &message)> OnProblem;
    // While the screen cannot be read: opens the desktop's own one-shot colour picker, whose
    // colour arrives through OnPicked. False where there is no picker to open; the caller
    // then asks for the screen again (Retry).
    virtual bool PickOnce() { return false; }
    std::function<void(TColor color)> OnPicked;
    // Where the screen can be read but the pointer over it is only known over a frozen screen
    // (frames without the pointer): a capture then opens a pick on the frozen screen.
    virtual bool PointerUnknown() { return false; }
    // The desktop has been asked for the screen and its first picture has not come yet (nor a
    // refusal): a capture then waits for it rather than be lost.
    virtual bool Waiting() { return false; }
};

// What a frozen screen that is a window of the program shows at the pointer: the main window's
// zoom and sample size, the colour at a desktop point and its code in the current notation.
struct TFreezeLens
{
    std::function<int()> Zoom;
    std::function<int()> SampleSize;
    std::function<TColor(QPoint desktop)> Color;
    std::function<QString(TColor colour)> Code;
};

class TScreenFreezer
{
public:
    virtual ~TScreenFreezer() = default;
    void Freeze();
    void Unfreeze();
    void Toggle();
    bool Frozen() const { return FFrozen; }

    // Raised when the frozen screen is clicked, where the freeze is a window of the program
    // that takes the clicks.
    std::function<void()> OnCapture;
    // Where the freeze is such a window: what its lens shows.
    TFreezeLens Lens;

protected:
    virtual void DoFreeze() = 0;
    virtual void DoUnfreeze() = 0;

private:
    bool FFrozen = false;
};
