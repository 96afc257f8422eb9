#pragma once
// The colour wheel window: a disc of wedges around the hue circle built for one colour, with a
// grey rim and hub, ticks and labels for the colour, its complement and its triad. Each window is
// a snapshot and frees itself when closed.

#include "colour/ColourModel.h"

#include <QWidget>

// False for a colour with R = G = B (black, white, greys and NoColor, which unpacks to white):
// such a colour has no hue to build a wheel around.
bool CanBuildColourWheel(TColor colour);
// The count a wheel is drawn with: the chosen Number of Colours, 18 when none is chosen.
int WheelSegmentCount(int numberOfColors);

// Opens a new wheel window above mainWindow, or shows the information message for a colour
// without hue and opens nothing.
void ShowColourWheel(QWidget *mainWindow, TColor current, int numberOfColors, bool ryb);

class TfmWheels : public QWidget
{
    Q_OBJECT
public:
    TfmWheels(TColor colour, int count, bool ryb, QWidget *parent);
    static TfmWheels *CreateWheel(TColor colour, int count, bool ryb, QWidget *parent);

    TColorRGB WheelColor() const { return FWheelColor; }
    int SegmentCount() const { return FSegmentCount; }
    bool RYBWheel() const { return FRYBWheel; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FormShow();
    void FormPaint();

    TColorRGB FWheelColor;
    qint32 FSegmentCount = 0;
    bool FRYBWheel = false;
};
