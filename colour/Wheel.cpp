/*
 * Colours and paint geometry of the colour wheel. WheelSegmentColors steps the hue by 360 / count
 * from the given colour. On the RGB wheel it steps in HSV directly; on the RYB wheel it turns each
 * hue into an RYB hue, adds the step, turns it back and carries the result to the next segment.
 * WheelGeometry derives every point from the client rectangle's centre and a radius g of a third
 * of its height. The label methods place text from that centre and radius.
 */
#include "colour/Wheel.h"

#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

double Radians(double degrees)
{
    return degrees * Pi / 180;
}

// The rounded point at `angle` degrees and distance d from the centre (screen y down).
QPoint PointAt(QPoint centre, double angle, double d)
{
    const double a = Radians(angle);
    return QPoint(int(Round(centre.x() + d * std::cos(a))),
                  int(Round(centre.y() - d * std::sin(a))));
}

} // namespace

QVector<TColor> WheelSegmentColors(TColor colour, int count, bool ryb)
{
    QVector<TColor> colours;
    if (count <= 0)
        return colours;
    colours.reserve(count);
    const TColorRGB c = UnpackColor(colour);
    const double n = count;
    const double a = 360 / n;
    const THSV hsv = RGBToHSV(c);
    colours.append(PackColor(c));
    double p = hsv.H; // the RYB wheel carries its hue from segment to segment
    for (int i = 2; i <= count; ++i) {
        if (ryb) {
            double r = RGBHueToRYBHue(p) + a;
            if (r > 360)
                r -= 360;
            const double q = RYBHueToRGBHue(r);
            colours.append(PackColor(HSVToRGB(THSV{q, hsv.S, hsv.V})));
            p = q;
        } else if (i == n / 3 + 1) {
            colours.append(PackColor(TColorRGB{c.B, c.R, c.G})); // triad, 120 degrees on
        } else if (i == 2 * (n / 3) + 1) {
            colours.append(PackColor(TColorRGB{c.G, c.B, c.R})); // triad, 240 degrees on
        } else {
            double h = (i - 1) * a + hsv.H;
            if (h > 360)
                h -= 360;
            colours.append(PackColor(HSVToRGB(THSV{h, hsv.S, hsv.V})));
        }
    }
    return colours;
}

QPoint TWheelGeometry::CurrentLabelAt(int textWidth, int textHeight) const
{
    return QPoint(Centre.x() - textWidth / 2, Centre.y() - Radius - 20 - textHeight);
}

QPoint TWheelGeometry::ComplementLabelAt(int textWidth, int /*textHeight*/) const
{
    return QPoint(Centre.x() - textWidth / 2, Centre.y() + Radius + 20);
}

QPoint TWheelGeometry::TriadLabelAt(int /*textWidth*/, int /*textHeight*/) const
{
    const double d = Radius + 20;
    return QPoint(int(Round(Centre.x() + std::sin(Radians(60)) * d)),
                  int(Round(Centre.y() + std::cos(Radians(60)) * d)));
}

TWheelGeometry WheelGeometry(QRect clientRect, int count)
{
    TWheelGeometry w;
    w.Centre = QPoint(clientRect.left() + clientRect.width() / 2,
                      clientRect.top() + clientRect.height() / 2);
    const int g = clientRect.height() / 3;
    w.Radius = g;
    // In a small window the hub shrinks: height 240 gives g 80 and a hub radius of 20. From g 120
    // upward the hub radius stays 60.
    w.HubRadius = g - 60 < 60 ? g - 60 : 60;
    const int cx = w.Centre.x(), cy = w.Centre.y();
    w.TopTick = QPoint(cx, cy - g - 20);
    w.BottomTick = QPoint(cx, cy + g + 20);
    w.TriadLeftTick = PointAt(w.Centre, 210, g + 20);
    w.TriadRightTick = PointAt(w.Centre, 330, g + 20);
    if (count <= 0)
        return w;
    const double a = 360.0 / count;
    w.SegmentAngle = a;
    w.StartAngles.reserve(count);
    w.ArcStarts.reserve(count);
    w.FloodPoints.reserve(count);
    for (int i = 1; i <= count; ++i) {
        // Segment 1 is centred on 90 degrees, straight up. With count 12, A is 30 and segment 1
        // spans 75 to 105 degrees.
        const double d = 90 - a / 2 + (i - 1) * a;
        w.StartAngles.append(d);
        w.ArcStarts.append(PointAt(w.Centre, d, g));
        w.FloodPoints.append(PointAt(w.Centre, d + a / 2, 0.9 * g));
    }
    return w;
}
