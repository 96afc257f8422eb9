#pragma once
// The lens over a frozen screen: the magnified pixels around the pointer with the cross-hair
// and sample box of the main window's magnifier, and below them the colour's swatch and code.
// It sits beside the pointer and is kept inside the screen; the sampler reads the kept frames,
// never the lens.

#include "platform/OS.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

// The lens's size in window pixels for a text line of lineHeight.
QSize LensSize(int lineHeight);

// Where a lens of size goes for the pointer at pointer inside area: below right of the pointer,
// on the other side where that side has no room, and moved inside area where neither has.
QRect LensPlace(QPoint pointer, QSize size, const QRect &area);

// Paints the lens into place; desktop: the pointer's desktop point; read: the desktop's pixels.
void PaintLens(QPainter &painter, const QRect &place, QPoint desktop, const TFreezeLens &lens,
               const std::function<QImage(const QRect &)> &read);
