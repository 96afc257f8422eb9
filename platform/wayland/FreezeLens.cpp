/*
 * Lays out and paints the lens drawn over a frozen screen. LensSize gives its size and LensPlace
 * puts it next to the pointer inside an area. PaintLens then draws it at that place: a magnified
 * square from MagnifierGeometry, read through the caller's pixel function, with a cross-hair and
 * an optional sample box, and below that a swatch and the text code of the colour under the
 * pointer. The lens callbacks supply zoom, sample size, colour and code, and defaults are used
 * when a callback is empty.
 */
#include "platform/wayland/FreezeLens.h"

#include "colour/Magnifier.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int MagnifierSide = 137; // inside the frame 9 pixels at 15x, 15 at 9x, 45 at 3x
constexpr int Gap = 24;            // between the pointer and the lens
} // namespace

QSize LensSize(int lineHeight)
{
    // The magnifier square plus a text row. With lineHeight 16 the size is 137 x 161, which leaves
    // 24 pixels under the square.
    return {MagnifierSide, MagnifierSide + lineHeight + 8};
}

QRect LensPlace(QPoint pointer, QSize size, const QRect &area)
{
    int x = pointer.x() + Gap;
    // If the lens does not fit on the right, it flips to the pointer's left. For example, with the
    // pointer at x 1900 in a 1920-wide area, 1924 + 137 overflows, so x becomes 1900 - 24 - 137 =
    // 1739.
    if (x + size.width() > area.x() + area.width())
        x = pointer.x() - Gap - size.width();
    int y = pointer.y() + Gap;
    if (y + size.height() > area.y() + area.height())
        y = pointer.y() - Gap - size.height();
    // The upper bound is never below area.x(), which std::clamp requires; a lens wider than the
    // area then sits at the area's left edge.
    x = std::clamp(x, area.x(), std::max(area.x(), area.x() + area.width() - size.width()));
    y = std::clamp(y, area.y(), std::max(area.y(), area.y() + area.height() - size.height()));
    return {QPoint(x, y), size};
}

void PaintLens(QPainter &painter, const QRect &place, QPoint desktop, const TFreezeLens &lens,
               const std::function<QImage(const QRect &)> &read)
{
    painter.save();
    // Everything below is drawn in lens-local coordinates with the origin at the lens's top-left
    // corner.
    painter.translate(place.topLeft());
    // With smoothing off, magnified pixels stay as sharp blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect frame(0, 0, place.width(), place.height());
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
    // Shrunk by one pixel so that the one-pixel pen's right and bottom edges stay inside the lens.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    const int zoom = lens.Zoom ? lens.Zoom() : 0;
    const int size = lens.SampleSize ? lens.SampleSize() : 1;
    const QRect inner(1, 1, MagnifierSide - 2, MagnifierSide - 2);
    const TMagnifierGeometry g =
        MagnifierGeometry(desktop, inner.width(), inner.height(), zoom, size);
    // A null source rectangle means there is nothing to magnify; the frame and the swatch row are
    // still drawn.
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

    // The swatch and the code of the colour a click captures.
    const TColor colour = lens.Color ? lens.Color(desktop) : 0;
    // The height of the text row, which is lineHeight + 8 for a lens from LensSize; the swatch is
    // a square six pixels smaller.
    const int line = place.height() - MagnifierSide;
    const QRect swatch(4, MagnifierSide + 3, line - 6, line - 6);
    painter.setPen(Qt::black);
    // The colour's low byte is red, the next green, the third blue, the same order ColorOf packs
    // them in.
    painter.setBrush(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    const QString code = lens.Code ? lens.Code(colour) : QString();
    painter.drawText(
        QRect(swatch.right() + 5, MagnifierSide, place.width() - swatch.right() - 7, line),
        Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, code);
    painter.restore();
}
