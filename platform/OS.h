#pragma once
// Screen services: reading screen colours and freezing what the screen shows.
// Coordinates are the desktop's physical pixels (the root window's), the same in which the
// pointer position is reported.

#include "colour/ColourModel.h"

#include <QRect>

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
};

class TScreenFreezer
{
public:
    virtual ~TScreenFreezer() = default;
    void Freeze();
    void Unfreeze();
    void Toggle();
    bool Frozen() const { return FFrozen; }

protected:
    virtual void DoFreeze() = 0;
    virtual void DoUnfreeze() = 0;

private:
    bool FFrozen = false;
};
