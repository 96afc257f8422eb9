#pragma once
// The mixer panel of the main window: the mixed colour's swatch, the mixing mode and its three
// sliders, the gradient strip from the previous current colour to the newest, and the strip of
// harmonic colours of the mixed colour.

#include "colour/ColourModel.h"
#include "gui/ColourCells.h"

#include <QObject>
#include <QVector>
#include <functional>

class QLabel;
class QPainter;
class QScrollBar;
class TPaintBox;
class TRadioGroup;

// The controls the panel drives.
struct TMixerWidgets
{
    TPaintBox *pbPickedColor = nullptr;
    TRadioGroup *rgMixingMode = nullptr;
    QLabel *lbValue[3] = {};
    QScrollBar *sbValue[3] = {};
    TColourCells *pbGradient = nullptr;
    TColourCells *pbHarmonicColors = nullptr;
};

class TMixerPanel : public QObject
{
    Q_OBJECT
public:
    // code: a colour's code in the window's notation (the strips' cells and names say it).
    TMixerPanel(const TMixerWidgets &widgets, std::function<QString(TColor)> code,
                QObject *parent = nullptr);

    TColor MixedColor() const { return FMixedColor; }
    TColor GradientStart() const { return FGradientStart; }
    TColor GradientEnd() const { return FGradientEnd; }

    // A new current colour: mixed, the gradient's newer end, and on the sliders.
    void SetColor(TColor color);
    int MixingMode() const;
    // The stored mode: the sliders and their labels follow it from the start.
    void SetMixingMode(int mode);

    void TranslateUI();
    // The names that follow the colours (mixed colour, gradient, sliders).
    void UpdateAccessibleNames();
    // Every colour surface of the panel repaints (a new colour vision, a new notation).
    void Repaint();

signals:
    // A strip's cell taken with the keyboard or a click.
    void CellChosen(TColor colour);

private:
    void SetSlidersFromColor();
    void UpdateMixerLabels();
    void MixingSliderChange();
    void rgMixingModeClick();
    QVector<TColourCell> GradientCells() const;
    QVector<TColourCell> HarmonicCells() const;
    void pbPickedColorPaint(QPainter &painter);
    void pbGradientPaint(QPainter &painter);
    void pbHarmonicColorsPaint(QPainter &painter);

    TMixerWidgets W;
    std::function<QString(TColor)> FCode;
    TColor FMixedColor = 0;
    TColor FGradientStart = 0xFFFFFF;
    TColor FGradientEnd = 0;
};
