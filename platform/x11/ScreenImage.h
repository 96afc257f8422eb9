#pragma once
// Screen pixels of the X server as QImages (Format_RGB32). Coordinates are the root window's
// physical pixels; what lies outside the root window reads as black.

#include "platform/ImageSampler.h"

#include <QImage>
#include <QRect>

#include <xcb/xcb.h>

class TXConnection;

// How the server lays out Z-pixmap pixels of the root window's depth.
struct TPixelLayout
{
    int BitsPerPixel = 32;
    int ScanlinePad = 32;
    bool MsbFirst = false;
    quint32 RedMask = 0xFF0000, GreenMask = 0xFF00, BlueMask = 0xFF;

    int Stride(int width) const
    {
        return (width * BitsPerPixel + ScanlinePad - 1) / ScanlinePad * ScanlinePad / 8;
    }
    // Z-pixmap rows to RGB32.
    QImage ToImage(const uint8_t *data, int width, int height) const;
};

class TScreenReader
{
public:
    explicit TScreenReader(TXConnection &x);

    // The pixels of a root window (of the first screen by default) in rect: one GetImage
    // request for the part inside the root.
    QImage Read(const QRect &rect, xcb_window_t root = XCB_WINDOW_NONE);
    // All of a drawable of the root window's depth: through MIT-SHM where the server has it,
    // else one GetImage request.
    QImage ReadWhole(xcb_drawable_t drawable, int width, int height);

    const TPixelLayout &Layout() const { return FLayout; }

private:
    // Null when the server refused (the rectangle is not inside the drawable).
    QImage GetImage(xcb_drawable_t drawable, const QRect &rect);
    QImage ReadInside(xcb_window_t root, const QRect &rect);
    QImage ShmGetImage(xcb_drawable_t drawable, int width, int height);

    TXConnection &FX;
    TPixelLayout FLayout;
    bool FShm = false;
};
