#pragma once
// The colour wheel window: a disc of wedges around the hue circle built for one colour, with a
// grey rim and hub, ticks and labels for the colour, its complement and its triad. Each window is
// a snapshot and frees itself when closed.

#include "colour/ColourModel.h"

#include <QWidget>
#include <functional>

class TColourCells;
struct TColourCell;

// How a wheel's wedges speak and what taking one does (both may be empty).
struct TWheelCodes
{
    std::function<QString(TColor colour)> CodeOf;
    std::function<void(TColor colour)> Chosen;
};

// False for a colour with R = G = B (black, white, greys and NoColor, which unpacks to white):
// such a colour has no hue to build a wheel around.
bool CanBuildColourWheel(TColor colour);
// The count a wheel is drawn with: the chosen Number of Colours, 18 when none is chosen.
int WheelSegmentCount(int numberOfColors);

// Opens a new wheel window above mainWindow, or shows the information message for a colour
// without hue and opens nothing.
void ShowColourWheel(QWidget *mainWindow, TColor current, int numberOfColors, bool ryb,
                     const TWheelCodes &codes = {});

class TfmWheels : public QWidget
{
    Q_OBJECT
public:
    TfmWheels(TColor colour, int count, bool ryb, QWidget *parent, const TWheelCodes &codes = {});
    static TfmWheels *CreateWheel(TColor colour, int count, bool ryb, QWidget *parent,
                                  const TWheelCodes &codes = {});
    // The wedges as the keyboard walks them and screen readers list them.
    TColourCells *pbWheel = nullptr;

    int SegmentCount() const { return FSegmentCount; }
    bool RYBWheel() const { return FRYBWheel; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void FormPaint(QPainter &painter);
    QVector<TColourCell> WedgeCells() const;

    TColorRGB FWheelColor;
    qint32 FSegmentCount = 0;
    bool FRYBWheel = false;
};
