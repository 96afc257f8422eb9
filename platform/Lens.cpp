/*
 * Sizes, places and paints the magnifier lens: a square of magnified pixels from a reader
 * callback, with cross-hair and sample box, above a line holding the colour's swatch and code. The
 * picture variants convert a point in picture pixels to window pixels by the stretch ratio, and
 * read by cropping the picture. Painting saves and restores the painter's state.
 */
#include "platform/Lens.h"

#include "colour/Magnifier.h"
#include "platform/ImageSampler.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int MagnifierSide = 137; // inside the frame 9 pixels at 15x, 15 at 9x, 45 at 3x
constexpr int Gap = 24;            // between the pointer and the lens
} // namespace

QSize LensSize(int lineHeight)
{
    // The height adds the text line plus 8 pixels; e.g. lineHeight 17 gives a 137 x 162 lens.
    return {MagnifierSide, MagnifierSide + lineHeight + 8};
}

QRect LensPlace(QPoint pointer, QSize size, const QRect &area)
{
    int x = pointer.x() + Gap;
    // Flip to the left when the lens would cross area's right edge: pointer x 1900, width 137 and
    // area right 1920 give 2061 > 1920, so x becomes 1739.
    if (x + size.width() > area.x() + area.width())
        x = pointer.x() - Gap - size.width();
    int y = pointer.y() + Gap;
    if (y + size.height() > area.y() + area.height())
        y = pointer.y() - Gap - size.height();
    // Where neither side fits, clamp into area; the max keeps the bounds ordered when the lens is
    // wider than area, which leaves it at area's left edge.
    x = std::clamp(x, area.x(), std::max(area.x(), area.x() + area.width() - size.width()));
    y = std::clamp(y, area.y(), std::max(area.y(), area.y() + area.height() - size.height()));
    return {QPoint(x, y), size};
}

void PaintLens(QPainter &painter, const QRect &place, QPoint point, const TLensView &view,
               const std::function<QImage(const QRect &)> &read)
{
    painter.save();
    painter.translate(place.topLeft());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect frame(0, 0, place.width(), place.height());
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    // Inside the one-pixel border: 135 x 135 pixels for the magnified image.
    const QRect inner(1, 1, MagnifierSide - 2, MagnifierSide - 2);
    const TMagnifierGeometry g =
        MagnifierGeometry(point, inner.width(), inner.height(), view.Zoom, view.SampleSize);
    if (!g.Source.isNull()) {
        painter.drawImage(inner, read(g.Source));
        if (g.HasBox) {
            painter.setPen(QColor(0xC0, 0xC0, 0xC0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(g.Box.adjusted(0, 0, -1, -1));
        }
        painter.setPen(QColor(255, 0, 0));
        painter.drawLine(inner.left(), g.Centre.y(), inner.right(), g.Centre.y());
        painter.drawLine(g.Centre.x(), inner.top(), g.Centre.x(), inner.bottom());
    }

    // The swatch and the code of the colour a click takes.
    const int line = place.height() - MagnifierSide;
    // line is lineHeight + 8; e.g. 25 gives a 19-pixel swatch at (4, 140), with the code to its
    // right.
    const QRect swatch(4, MagnifierSide + 3, line - 6, line - 6);
    painter.setPen(Qt::black);
    // TColor keeps red in the low byte and blue in bits 16-23.
    painter.setBrush(
        QColor(view.Colour & 0xFF, (view.Colour >> 8) & 0xFF, (view.Colour >> 16) & 0xFF));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.drawText(
        QRect(swatch.right() + 5, MagnifierSide, place.width() - swatch.right() - 7, line),
        Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, view.Code);
    painter.restore();
}

QRect PictureLensPlace(QSize windowSize, QSize picture, QPoint point, int lineHeight)
{
    // The point's pixel centre in window coordinates.
    const double sx = picture.width() > 0 ? double(windowSize.width()) / picture.width() : 1;
    const double sy = picture.height() > 0 ? double(windowSize.height()) / picture.height() : 1;
    // The 0.5 aims at the pixel's centre: a 3840-pixel-wide picture on a 1920-wide window maps
    // point x 101 to floor(101.5 x 0.5) = 50.
    const QPoint at(int(std::floor((point.x() + 0.5) * sx)),
                    int(std::floor((point.y() + 0.5) * sy)));
    return LensPlace(at, LensSize(lineHeight), QRect(QPoint(0, 0), windowSize));
}

QRect PaintPictureLens(QPainter &painter, QSize windowSize, const QImage &picture, QPoint point,
                       const TLensView &view)
{
    const QRect place =
        PictureLensPlace(windowSize, picture.size(), point, QFontMetrics(painter.font()).height());
    PaintLens(painter, place, point, view,
              [&picture](const QRect &r) { return CropImage(picture, r); });
    return place;
}
