#pragma once
// One monitor's picture with its place on the desktop, and how desktop pixels are read from it.

#include <QImage>
#include <QRect>

struct TMonitorFrame
{
    QRect Place;
    QImage Image; // stream pixels; may be larger than Place (a monitor at scale 2)
};

// Writes the pixels of the desktop rectangle rect that frame shows into result (Format_RGB32,
// (0, 0) at rect's top left); the rest of result stays as it is. The image is Format_RGB32 or
// Format_RGBX8888.
void DrawMonitorFrame(QImage &result, const QRect &rect, const TMonitorFrame &frame);

// The stream pixels of a picture of streamSize shown at place that the desktop rectangle rect
// needs (empty when rect is not on place).
QRect StreamArea(const QRect &rect, const QRect &place, const QSize &streamSize);
// As DrawMonitorFrame, from a piece of the picture: piece holds the stream pixels of area
// (StreamArea of rect) of a picture of streamSize shown at place.
void DrawMonitorPiece(QImage &result, const QRect &rect, const QRect &place,
                      const QSize &streamSize, const QImage &piece, const QRect &area);
