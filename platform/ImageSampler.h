#pragma once
// The sampler's arithmetic over screen pixels held as QImages, shared by every backend: a
// backend only says how a rectangle of the desktop is read.

#include "platform/OS.h"

#include <QImage>
#include <QRect>

// The channel averages of all pixels of image: 64-bit sums, divided by width x height in double
// precision and rounded to nearest with ties to even. Red in bits 0-7, blue in bits 16-23.
TColor AverageColor(const QImage &image);

// The colour GetColor gives for a square of pixels: the pixel itself for 1 x 1, else
// AverageColor.
TColor SquareColor(const QImage &square);

// The pixels of image inside rect (image coordinates); what lies outside image is black.
QImage CropImage(const QImage &image, const QRect &rect);

class TImageSampler : public TColorSampler
{
public:
    // Size 1: the pixel; other sizes: AverageColor of the size x size square around (x, y).
    TColor GetColor(int x, int y, int size) override;
    // One read of source, drawn over dest without smoothing.
    void DrawScreenArea(const QRect &source, const QRect &dest, QPainter &canvas) override;
    QImage ReadArea(const QRect &rect) override { return Read(rect); }

protected:
    // The desktop's pixels in rect (Format_RGB32, rect's size); black where nothing is shown.
    virtual QImage Read(const QRect &rect) = 0;
};
