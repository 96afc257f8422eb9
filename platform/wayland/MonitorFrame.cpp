/*
 * Maps desktop rectangles onto one monitor's stream picture, which may hold more pixels than the
 * monitor's place on the desktop. StreamArea turns a desktop rectangle into the inclusive range of
 * stream pixels it needs. DrawMonitorPiece copies the nearest stream pixel for each desktop pixel
 * from a piece that holds just that range into the result. DrawMonitorFrame is the case where the
 * piece is the whole picture.
 */
#include "platform/wayland/MonitorFrame.h"

#include <QVarLengthArray>

namespace {
// Desktop coordinates to stream pixels: the pixel whose area holds the point's corner.
inline int StreamPixel(int desktop, int placeStart, int placeLength, int streamLength)
{
    // Example: a place starting at x 100, 1000 wide, with a stream 2000 wide; desktop x 150 gives
    // 50 * 2000 / 1000 = 100. The product is taken in 64 bits so large pictures cannot overflow,
    // and the clamp keeps the result within the last pixel.
    return qMin(int(qint64(desktop - placeStart) * streamLength / placeLength), streamLength - 1);
}
} // namespace

QRect StreamArea(const QRect &rect, const QRect &place, const QSize &streamSize)
{
    const QRect inside = rect & place;
    if (inside.isEmpty() || streamSize.isEmpty())
        return QRect();
    const int w = streamSize.width(), h = streamSize.height();
    return QRect(QPoint(StreamPixel(inside.left(), place.left(), place.width(), w),
                        StreamPixel(inside.top(), place.top(), place.height(), h)),
                 QPoint(StreamPixel(inside.right(), place.left(), place.width(), w),
                        StreamPixel(inside.bottom(), place.top(), place.height(), h)));
}

void DrawMonitorPiece(QImage &result, const QRect &rect, const QRect &place,
                      const QSize &streamSize, const QImage &piece, const QRect &area)
{
    const QRect inside = rect & place;
    if (inside.isEmpty() || piece.isNull() || area.isEmpty())
        return;
    const int w = streamSize.width(), h = streamSize.height();
    // Each column's pixel in the piece, worked out once for all lines.
    QVarLengthArray<int, 512> columns(inside.width());
    // Offsets count from area.left() because the piece starts at the corner of area, not at the
    // picture's.
    for (int x = inside.left(); x <= inside.right(); ++x)
        columns[x - inside.left()] = StreamPixel(x, place.left(), place.width(), w) - area.left();
    const bool rgbx = piece.format() == QImage::Format_RGBX8888;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar *line =
            piece.constScanLine(StreamPixel(y, place.top(), place.height(), h) - area.top());
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y - rect.top())) +
                    (inside.left() - rect.left());
        if (rgbx) {
            for (qsizetype i = 0; i < columns.size(); ++i) {
                const uchar *p = line + columns[i] * 4;
                out[i] = qRgb(p[0], p[1], p[2]);
            }
        } else {
            const auto *in = reinterpret_cast<const QRgb *>(line);
            for (qsizetype i = 0; i < columns.size(); ++i)
                out[i] = in[columns[i]] | 0xFF000000u;
        }
    }
}

void DrawMonitorFrame(QImage &result, const QRect &rect, const TMonitorFrame &frame)
{
    DrawMonitorPiece(result, rect, frame.Place, frame.Image.size(), frame.Image,
                     QRect(QPoint(0, 0), frame.Image.size()));
}
