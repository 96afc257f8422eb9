#pragma once
// The colour wheel: segment colours of the RGB and RYB wheels and the geometry the wheel window
// paints. Angles are degrees counter-clockwise from 3 o'clock with screen y pointing down: the
// point at angle a and distance d from the centre is (cx + d cos a, cy - d sin a).
// Rounded coordinates use Round (ties to even).

#include "colour/ColourModel.h"

#include <QPoint>
#include <QRect>
#include <QVector>

// The colours of segments 1..count (index 0 = segment 1, centred at the top), for the RGB wheel
// (ryb false, with the triad segments as rotated channels) or the RYB wheel. count <= 0 gives
// an empty list.
QVector<TColor> WheelSegmentColors(TColor colour, int count, bool ryb);

struct TWheelGeometry
{
    QPoint Centre;           // (left + width / 2, top + height / 2)
    int Radius = 0;          // g = height / 3
    int HubRadius = 0;       // g - 60 if that is below 60, else 60
    double SegmentAngle = 0; // A = 360 / count
    // Per segment (index 0 = segment 1): the start angle D = 90 - A / 2 + index x A, the rounded
    // point where its arc starts (angle D, distance g) and the rounded flood point inside its
    // wedge (angle D + A / 2, distance 0.9 g).
    QVector<double> StartAngles;
    QVector<QPoint> ArcStarts;
    QVector<QPoint> FloodPoints;
    // Tick lines: the vertical line TopTick-BottomTick ((cx, cy - g - 20) to (cx, cy + g + 20))
    // and the two lines from the centre to the points at 210 and 330 degrees, distance g + 20.
    QPoint TopTick, BottomTick, TriadLeftTick, TriadRightTick;

    // Top-left corners of the three labels, for a text of the given size.
    QPoint CurrentLabelAt(int textWidth, int textHeight) const;    // centred above TopTick
    QPoint ComplementLabelAt(int textWidth, int textHeight) const; // centred below BottomTick
    QPoint TriadLabelAt(int textWidth, int textHeight) const;      // at the 330 degree tick's end
};

// count <= 0 gives empty per-segment lists (no wheel can be drawn).
TWheelGeometry WheelGeometry(QRect clientRect, int count);
