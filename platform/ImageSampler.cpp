/*
 * Turns image pixels into one packed colour, red in the low byte, then green, then blue.
 * AverageColor rounds each channel's mean over every pixel; CropImage cuts a rectangle that may
 * reach past the image, with black where it does; TImageSampler reads a square centred on a point
 * through Read and reduces it to one colour.
 */
#include "platform/ImageSampler.h"

#include <QPainter>

#include <cmath>
#include <cstring>

TColor AverageColor(const QImage &image)
{
    quint64 red = 0, green = 0, blue = 0;
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            red += qRed(line[x]);
            green += qGreen(line[x]);
            blue += qBlue(line[x]);
        }
    }
    const double count = double(rgb.width()) * double(rgb.height());
    // An image with no pixels gives 0, black.
    if (count <= 0)
        return 0;
    auto channel = [count](quint64 sum) {
        // Rounded to the nearest whole value: two pixels with red 255 and 0 give 127.5, which
        // becomes 128.
        return quint32(qint64(std::nearbyint(double(sum) / count)) & 0xFF);
    };
    return channel(red) | channel(green) << 8 | channel(blue) << 16;
}

QImage CropImage(const QImage &image, const QRect &rect)
{
    if (image.rect().contains(rect))
        return image.copy(rect);
    QImage result(rect.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    // Only the overlap is copied, to its place within the result: for rect (-1, -1, 3, 3) the
    // image's pixel (0, 0) lands at (1, 1).
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        memcpy(result.scanLine(y - rect.top()) + (inside.left() - rect.left()) * 4,
               image.constScanLine(y) + inside.left() * 4, size_t(inside.width()) * 4);
    return result;
}

TColor SquareColor(const QImage &square)
{
    // One pixel is read directly, without converting the image.
    if (square.size() == QSize(1, 1)) {
        const QRgb pixel = square.pixel(0, 0);
        return TColor(qRed(pixel)) | TColor(qGreen(pixel)) << 8 | TColor(qBlue(pixel)) << 16;
    }
    return AverageColor(square);
}

TColor TImageSampler::GetColor(int x, int y, int size)
{
    if (size < 1)
        size = 1;
    // For size 3, half is 1 and the square spans x-1 to x+1; for size 4 it spans x-2 to x+1, so an
    // even size reaches one pixel further left and up.
    const int half = size / 2;
    return SquareColor(Read(QRect(x - half, y - half, size, size)));
}

void TImageSampler::DrawScreenArea(const QRect &source, const QRect &dest, QPainter &canvas)
{
    if (source.isEmpty() || dest.isEmpty())
        return;
    const QImage area = Read(source);
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.drawImage(dest, area);
    canvas.restore();
}
