/*
 * Pure geometry and text for the magnifier, with no shared state. MagnifierGeometry always sets
 * Centre, then stops early at each stage its inputs rule out: no source for an unsupported zoom,
 * and no box for an unsupported sample size or an empty source.
 */
#include "colour/Magnifier.h"

#include <climits>
#include <cmath>

TMagnifierGeometry MagnifierGeometry(QPoint samplePoint, int innerWidth, int innerHeight, int zoom,
                                     int sampleSize)
{
    TMagnifierGeometry geometry;
    // Middle column and row of the inner area (the upper/left one when even), plus the frame.
    geometry.Centre = QPoint((innerWidth - 1) / 2 + 1, (innerHeight - 1) / 2 + 1);
    if (zoom != 3 && zoom != 9 && zoom != 15)
        return geometry;

    const double w = innerWidth, h = innerHeight;
    // Half the screen pixels shown across. Example: inner width 100 at zoom 9 gives hw 5.56, so
    // left = x - 5 and right = x + 6, an 11-pixel source.
    const double hw = (w / zoom) * 0.5;
    const double hh = (h / zoom) * 0.5;
    const int x = samplePoint.x(), y = samplePoint.y();
    const int left = x - int(std::floor(hw)), right = x + int(std::ceil(hw));
    const int top = y - int(std::floor(hh)), bottom = y + int(std::ceil(hh));
    geometry.Source = QRect(left, top, right - left, bottom - top);

    if (sampleSize != 3 && sampleSize != 5 && sampleSize != 7)
        return geometry;
    const int sourceWidth = right - left, sourceHeight = bottom - top;
    if (sourceWidth <= 0 || sourceHeight <= 0) // an empty magnifier has no box
        return geometry;
    // Each source pixel spans w / sourceWidth paint pixels. Continuing the example with sample
    // size 3, sx = 100 / 11 x 1.5 = 13.6, so the box runs from cx - 14 to cx + 15.
    const double sx = (w / sourceWidth) * sampleSize * 0.5;
    const double sy = (h / sourceHeight) * sampleSize * 0.5;
    const int cx = geometry.Centre.x(), cy = geometry.Centre.y();
    const int boxLeft = cx - int(std::floor(sx)) - 1, boxRight = cx + int(std::ceil(sx)) + 1;
    const int boxTop = cy - int(std::floor(sy)) - 1, boxBottom = cy + int(std::ceil(sy)) + 1;
    geometry.HasBox = true;
    geometry.Box = QRect(boxLeft, boxTop, boxRight - boxLeft, boxBottom - boxTop);
    return geometry;
}

int ZoomUp(int zoom)
{
    if (zoom == 3)
        return 9;
    if (zoom == 9)
        return 15;
    return zoom;
}

int ZoomDown(int zoom)
{
    if (zoom == 15)
        return 9;
    if (zoom == 9)
        return 3;
    return zoom;
}

QString CaptureDistanceText(QPoint prev, QPoint last)
{
    qint64 dx = 0, dy = 0;
    if (prev.x() != INT_MAX && prev.y() != INT_MAX) {
        // The + 1 counts both end pixels, so two captures at one point read |1, 1|.
        dx = qAbs(qint64(prev.x()) - qint64(last.x())) + 1;
        dy = qAbs(qint64(prev.y()) - qint64(last.y())) + 1;
    }
    return QStringLiteral("|%1, %2|").arg(dx).arg(dy);
}
