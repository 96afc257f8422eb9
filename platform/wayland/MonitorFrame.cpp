#include "platform/wayland/MonitorFrame.h"

namespace {
// One stream pixel as RGB32, from the two memory layouts the streams deliver.
inline QRgb PixelOf(const QImage &image, int x, int y)
{
    const uchar *line = image.constScanLine(y);
    if (image.format() == QImage::Format_RGBX8888) {
        const uchar *p = line + x * 4;
        return qRgb(p[0], p[1], p[2]);
    }
    return reinterpret_cast<const QRgb *>(line)[x] | 0xFF000000u;
}
} // namespace

void DrawMonitorFrame(QImage &result, const QRect &rect, const TMonitorFrame &frame)
{
    const QRect inside = rect & frame.Place;
    if (inside.isEmpty() || frame.Image.isNull())
        return;
    // Desktop coordinates to stream pixels: the pixel whose area holds the point's corner.
    const int iw = frame.Image.width(), ih = frame.Image.height();
    const int pw = frame.Place.width(), ph = frame.Place.height();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const int sy = qMin(int(qint64(y - frame.Place.top()) * ih / ph), ih - 1);
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y - rect.top()));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int sx = int(qint64(x - frame.Place.left()) * iw / pw);
            out[x - rect.left()] = PixelOf(frame.Image, qMin(sx, iw - 1), sy);
        }
    }
}
