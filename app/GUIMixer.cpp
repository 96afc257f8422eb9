// The colour mixer (mode, sliders, labels, picked-colour swatch), the gradient strip and the
// harmonic colours strip.

#include "app/GUIMain.h"

#include "app/PaintBox.h"
#include "app/RadioGroup.h"
#include "colour/Harmonic.h"
#include "colour/Mixer.h"
#include "gui/VisionSimulation.h"
#include "gui/ColourCells.h"

#include <QImage>
#include <QLabel>
#include <QScrollBar>

// Reads FMixedColor back into slider maxima and positions for the current mode. A mode whose
// MixerLetters is empty has no sliders of its own, so they are left as they are.
void TfmColorPicker::SetSlidersFromColor()
{
    const int mode = rgMixingMode->ItemIndex();
    if (MixerLetters(mode).isEmpty())
        return;
    const TSliderSetting s = SlidersFromColor(FMixedColor, mode);
    // A scroll bar clamps its position when its maximum changes, and every change of a position
    // runs MixingSliderChange; setting the present position runs nothing.
    QScrollBar *bars[3] = {sbRValue, sbGValue, sbBValue};
    for (int i = 0; i < 3; ++i)
        bars[i]->setMaximum(s.Max[i]);
    // Positions go in only after all three maxima are set, so a new position is never clamped by a
    // maximum left over from the previous mode.
    for (int i = 0; i < 3; ++i)
        bars[i]->setValue(s.Position[i]);
}

// Each label reads "letter: value", for example "R: 128" for the first slider at 128. A mode
// without letters falls back to "RGB", so indexing letters[0] to letters[2] still has characters
// to read.
void TfmColorPicker::UpdateMixerLabels()
{
    QString letters = MixerLetters(rgMixingMode->ItemIndex());
    if (letters.isEmpty())
        letters = QStringLiteral("RGB");
    lbRValue->setText(QStringLiteral("%1: %2").arg(letters[0]).arg(sbRValue->value()));
    lbGValue->setText(QStringLiteral("%1: %2").arg(letters[1]).arg(sbGValue->value()));
    lbBValue->setText(QStringLiteral("%1: %2").arg(letters[2]).arg(sbBValue->value()));
}

// Only a mode with letters rebuilds FMixedColor from the three slider values. In every mode the
// swatch, the harmonic strip and the accessible names are refreshed.
void TfmColorPicker::MixingSliderChange()
{
    const int mode = rgMixingMode->ItemIndex();
    if (!MixerLetters(mode).isEmpty()) {
        UpdateMixerLabels();
        FMixedColor =
            ColorFromSliders(mode, sbRValue->value(), sbGValue->value(), sbBValue->value());
    }
    pbPickedColor->update();
    pbHarmonicColors->update();
    UpdateAccessibleNames();
}

// The sliders are set from the colour first. That way the following recompute reads positions that
// describe FMixedColor in the new mode, instead of reinterpreting the old mode's positions.
void TfmColorPicker::rgMixingModeClick()
{
    SetSlidersFromColor();
    MixingSliderChange();
}

void TfmColorPicker::pbPickedColorPaint(QPainter &painter)
{
    painter.setPen(Qt::black);
    // The colour goes through ShownQColor, so under a colour vision simulation the swatch shows
    // the simulated colour.
    painter.setBrush(ShownQColor(FMixedColor));
    DrawRectangle(painter, pbPickedColor->rect());
    DrawSimulationMark(painter, pbPickedColor->rect());
}

void TfmColorPicker::pbGradientPaint(QPainter &painter)
{
    const QRect client = pbGradient->rect();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    DrawRectangle(painter, client);
    // This is the area inside the one-pixel black frame; a strip too small to have one draws only
    // the frame.
    const QRect inner = client.adjusted(1, 1, -1, -1);
    const int w = inner.width();
    if (w <= 0 || inner.height() <= 0)
        return;
    // One row of columns, stretched to the height: one picture instead of a line per column.
    QImage row(w, 1, QImage::Format_RGB32);
    auto *pixels = reinterpret_cast<QRgb *>(row.scanLine(0));
    for (int i = 0; i < w; ++i)
        pixels[i] = ShownQColor(GradientColumnColor(FGradientStart, FGradientEnd, i, w)).rgb();
    // The one-pixel-high row is stretched vertically to fill the inner area.
    painter.drawImage(inner, row);
}

QVector<TColourCell> TfmColorPicker::GradientCells() const
{
    // Eleven stops from the start colour to the end colour, each a band around its column.
    const QRect inner = pbGradient->rect().adjusted(1, 1, -1, -1);
    const int w = inner.width();
    QVector<TColourCell> cells;
    if (w <= 0)
        return cells;
    for (int i = 0; i <= 10; ++i) {
        // For w = 101 the columns are 0, 10, …, 100. Integer division keeps i = 10 at the last
        // column, w - 1.
        const int column = i * (w - 1) / 10;
        QPainterPath band;
        band.addRect(QRectF(
            QRect(inner.left() + column - 6, inner.top(), 12, inner.height()).intersected(inner)));
        // Cells carry the true gradient colour, not the simulated one shown on screen.
        cells.append({GradientColumnColor(FGradientStart, FGradientEnd, column, w), band});
    }
    return cells;
}

QVector<TColourCell> TfmColorPicker::HarmonicCells() const
{
    const QVector<TColor> colours = HarmonicColors(FMixedColor);
    const int w = pbHarmonicColors->width(), h = pbHarmonicColors->height();
    QVector<TColourCell> cells;
    for (int i = 0; i < colours.size(); ++i) {
        QPainterPath swatch;
        // These are the same rectangles the paint handler draws, so each cell matches its painted
        // swatch.
        swatch.addRect(QRectF(HarmonicSwatchRect(i, w, h)));
        cells.append({colours[i], swatch});
    }
    return cells;
}

void TfmColorPicker::pbHarmonicColorsPaint(QPainter &painter)
{
    const QVector<TColor> colours = HarmonicColors(FMixedColor);
    const int w = pbHarmonicColors->width(), h = pbHarmonicColors->height();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    DrawRectangle(painter, QRect(0, 0, w, h));
    // The loop indexes twelve colours from HarmonicColors, whereas HarmonicCells uses however many
    // it returns.
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(ShownQColor(colours[i]));
        DrawRectangle(painter, HarmonicSwatchRect(i, w, h));
        if (i == 2) {
            // Swatch 2 gets an extra mark, filled with ContrastColor of its own colour.
            painter.setBrush(ShownQColor(ContrastColor(UnpackColor(colours[2]))));
            DrawRectangle(painter, HarmonicMarkRect(w, h));
        }
    }
}
