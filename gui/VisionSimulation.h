#pragma once
// The colour vision the program's colour surfaces show (the swatch, the magnifier, the mixer's
// preview, the strips, the wheels and the text sample): one choice for the whole program, and
// the one transform every surface paints through. Codes, the list, copies and files never pass
// through it: they hold the true colour.

#include "colour/ColourVision.h"

#include <QColor>
#include <QObject>
#include <QString>

class QImage;
class QPainter;
class QRect;

class TVisionSimulation : public QObject
{
    Q_OBJECT
public:
    static TVisionSimulation &Instance();

    TColourVision Vision() const { return FVision; }
    // Out-of-range values count as normal vision.
    void SetVision(int vision);
    bool Active() const { return FVision != cvNormal; }

    // The colour as it is shown (the true colour with normal vision).
    TColor Shown(TColor colour) const;
    QColor ShownQColor(TColor colour) const;
    // Converts the image to 32-bit pixels where needed and shows them through the simulation.
    void Apply(QImage &image) const;

signals:
    void Changed();

private:
    TColourVision FVision = cvNormal;
};

// The English names of the choices, in menu order (the texts go through Translate).
const char *VisionCaption(TColourVision vision);

// While a simulation is on: a small tag with the simulated vision's name in the bottom right
// corner of area, so that nobody takes the shown colours for the true ones. Nothing otherwise.
void DrawSimulationMark(QPainter &painter, const QRect &area);
