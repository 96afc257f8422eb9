/*
 * Passes each colour through the single vision simulation instance before display.
 */
#include "gui/mainwindow/PaintBox.h"

#include "gui/VisionSimulation.h"

QColor ShownQColor(TColor colour)
{
    return TVisionSimulation::Instance().ShownQColor(colour);
}
