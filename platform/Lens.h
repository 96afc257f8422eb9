#pragma once
// The lens over a frozen screen, one for the freeze and for `tintorel pick`: the magnified
// pixels around the point with the cross-hair and sample box of the main window's magnifier,
// and below them the colour's swatch and code. It sits beside the pointer and is kept inside the
// screen. It paints the pixels its reader gives, in the point's own coordinates: desktop pixels
// for the freeze, the monitor's device pixels (twice as many at scale 2) for a pick.

#include "colour/ColourModel.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

// What the lens shows besides the pixels.
struct TLensView
{
    int Zoom = 9;       // 3, 9 or 15; anything else shows no pixels
    int SampleSize = 1; // the sample box's side (1: no box)
    TColor Colour = 0;  // the swatch
    QString Code;       // beside the swatch
};

// The lens's size in window pixels for a text line of lineHeight.
QSize LensSize(int lineHeight);

// Where a lens of size goes for the pointer at pointer inside area: below right of the pointer,
// on the other side where that side has no room, and moved inside area where neither has.
QRect LensPlace(QPoint pointer, QSize size, const QRect &area);

// Paints the lens into place for point; read gives the pixels of a rectangle in point's
// coordinates.
void PaintLens(QPainter &painter, const QRect &place, QPoint point, const TLensView &view,
               const std::function<QImage(const QRect &)> &read);

// Where the lens goes over a picture of size picture shown stretched over a window of
// windowSize, for the point in picture pixels and a text line of lineHeight.
QRect PictureLensPlace(QSize windowSize, QSize picture, QPoint point, int lineHeight);

// The lens over a picture shown stretched over a window of windowSize (a monitor's pixels in its
// full-screen window): beside the point (picture pixels) and inside the window, showing the
// picture's own pixels. Answers where it was painted.
QRect PaintPictureLens(QPainter &painter, QSize windowSize, const QImage &picture, QPoint point,
                       const TLensView &view);
