#pragma once
// Arithmetic of the magnifier and of the capture distance readout: which piece of the screen the
// magnifier shows, where its cross-hair and its sample box go, the zoom steps, and the text of
// the distance between the last two captures.
//
// Every rectangle here is QRect(left, top, right - left, bottom - top): right and bottom are
// exclusive, as in the paint arithmetic (QRect::right() is therefore one less than "right").

#include <QPoint>
#include <QRect>
#include <QString>

struct TMagnifierGeometry
{
    // Screen rectangle around the sample point that is stretched over the inner area.
    // Null (QRect()) when the zoom is not 3, 9 or 15: the magnifier then shows nothing.
    QRect Source;
    // Cross-hair centre in paint-box coordinates, the 1-pixel frame included:
    // ((innerWidth - 1) / 2 + 1, (innerHeight - 1) / 2 + 1).
    QPoint Centre;
    // Whether the silver sample box is drawn (sample size 3, 5 or 7 and a zoom of 3, 9 or 15).
    bool HasBox = false;
    // The sample box in paint-box coordinates, already grown by 1 pixel on every side.
    QRect Box;
};

// innerWidth/innerHeight: the paint box's client size less the 1-pixel frame on every side.
// zoom: 3, 9 or 15 (anything else = disabled); sampleSize: 1, 3, 5, 7 or 0 (none).
TMagnifierGeometry MagnifierGeometry(QPoint samplePoint, int innerWidth, int innerHeight, int zoom,
                                     int sampleSize);

// Zoom steps of Page Up / Page Down: 3 -> 9 -> 15 and back; 15 (up), 3 (down) and 0 (Disable)
// stay as they are.
int ZoomUp(int zoom);
int ZoomDown(int zoom);

// "|dx, dy|" for the pointer positions of the capture before the last one (prev) and of the last
// one, counting both end pixels; "|0, 0|" when prev has a coordinate equal to INT_MAX (no earlier
// capture). Computed in 64 bits.
QString CaptureDistanceText(QPoint prev, QPoint last);
