/*
 * Holds the mixed colour and the two gradient ends, and drives the widgets handed over in
 * TMixerWidgets. The paint boxes get paint and cell callbacks from here, and both strips name
 * their cells through FCode. SetColor shifts the gradient and pushes the colour onto the sliders.
 * Any slider move runs MixingSliderChange, which rebuilds the mixed colour from the three
 * positions and refreshes the swatches and the accessible names. A mode with no mixer letters
 * leaves the sliders and the mixed colour untouched.
 */
#include "gui/mainwindow/MixerPanel.h"

#include "colour/Harmonic.h"
#include "colour/Mixer.h"
#include "gui/VisionSimulation.h"
#include "gui/mainwindow/PaintBox.h"
#include "gui/mainwindow/RadioGroup.h"
#include "gui/mainwindow/SpokenColour.h"
#include "lang/GUILang.h"

#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include <utility>

namespace {

// The component a mixer slider sets, by its letter.
QString ComponentName(QChar letter)
{
    // English names are looked up by letter and then translated; a letter not in the table is
    // returned as it stands.
    static const std::pair<char, const char *> names[] = {
        {'R', "Red"},        {'G', "Green"}, {'B', "Blue"},      {'H', "Hue"},
        {'S', "Saturation"}, {'V', "Value"}, {'L', "Lightness"},
    };
    for (const auto &[l, name] : names)
        if (letter == QLatin1Char(l))
            return Translate(QString::fromLatin1(name));
    return QString(letter);
}

} // namespace

TMixerPanel::TMixerPanel(const TMixerWidgets &widgets, std::function<QString(TColor)> code,
                         QObject *parent)
    : QObject(parent), W(widgets), FCode(std::move(code))
{
    setObjectName(QStringLiteral("MixerPanel"));
    W.pbPickedColor->OnPaint = [this](QPainter &p) { pbPickedColorPaint(p); };
    W.pbGradient->OnPaint = [this](QPainter &p) { pbGradientPaint(p); };
    W.pbHarmonicColors->OnPaint = [this](QPainter &p) { pbHarmonicColorsPaint(p); };
    W.pbGradient->Cells = [this] { return GradientCells(); };
    W.pbHarmonicColors->Cells = [this] { return HarmonicCells(); };
    // Both strips relay a chosen cell as CellChosen with its colour only; the cell index is
    // dropped.
    for (TColourCells *strip : {W.pbGradient, W.pbHarmonicColors}) {
        strip->CodeOf = FCode;
        connect(strip, &TColourCells::CellChosen, this,
                [this](int, TColor c) { emit CellChosen(c); });
    }
    for (QScrollBar *bar : W.sbValue)
        connect(bar, &QScrollBar::valueChanged, this, &TMixerPanel::MixingSliderChange);
    connect(W.rgMixingMode, &TRadioGroup::Click, this, &TMixerPanel::rgMixingModeClick);
}

void TMixerPanel::SetColor(TColor color)
{
    FMixedColor = color;
    W.pbPickedColor->update();
    // The previous start becomes the end and the new colour the start. For example, SetColor(A)
    // then SetColor(B) gives a gradient from B to A. Before any call it runs from white to black.
    FGradientEnd = FGradientStart;
    FGradientStart = FMixedColor;
    W.pbGradient->update();
    // Moving a slider here emits valueChanged, so MixingSliderChange recomputes FMixedColor from
    // the positions just set.
    SetSlidersFromColor();
    W.pbHarmonicColors->update();
}

int TMixerPanel::MixingMode() const
{
    return W.rgMixingMode->ItemIndex();
}

void TMixerPanel::SetMixingMode(int mode)
{
    W.rgMixingMode->SetItemIndex(mode);
    // The positions may not change, and an unchanged position runs nothing, so the labels are
    // refreshed explicitly.
    SetSlidersFromColor();
    UpdateMixerLabels();
}

void TMixerPanel::SetSlidersFromColor()
{
    const int mode = W.rgMixingMode->ItemIndex();
    // Modes without mixer letters have no slider mapping, so the sliders keep their positions.
    if (MixerLetters(mode).isEmpty())
        return;
    const TSliderSetting s = SlidersFromColor(FMixedColor, mode);
    // A scroll bar clamps its position when its maximum changes, and every change of a position
    // runs MixingSliderChange; setting the present position runs nothing.
    for (int i = 0; i < 3; ++i)
        W.sbValue[i]->setMaximum(s.Max[i]);
    // Positions are set only after all maxima, so a position above an old maximum is not clamped
    // to it.
    for (int i = 0; i < 3; ++i)
        W.sbValue[i]->setValue(s.Position[i]);
}

void TMixerPanel::UpdateMixerLabels()
{
    QString letters = MixerLetters(W.rgMixingMode->ItemIndex());
    if (letters.isEmpty())
        letters = QStringLiteral("RGB");
    for (int i = 0; i < 3; ++i)
        W.lbValue[i]->setText(QStringLiteral("%1: %2").arg(letters[i]).arg(W.sbValue[i]->value()));
}

void TMixerPanel::MixingSliderChange()
{
    const int mode = W.rgMixingMode->ItemIndex();
    // In a mode without letters the sliders do not set the colour, but the swatches and names are
    // still refreshed.
    if (!MixerLetters(mode).isEmpty()) {
        UpdateMixerLabels();
        FMixedColor = ColorFromSliders(mode, W.sbValue[0]->value(), W.sbValue[1]->value(),
                                       W.sbValue[2]->value());
    }
    W.pbPickedColor->update();
    W.pbHarmonicColors->update();
    UpdateAccessibleNames();
}

void TMixerPanel::rgMixingModeClick()
{
    // Setting the sliders may change no position and so run nothing; the explicit call makes sure
    // the labels, the swatches and the names follow the new mode.
    SetSlidersFromColor();
    MixingSliderChange();
}

void TMixerPanel::pbPickedColorPaint(QPainter &painter)
{
    painter.setPen(Qt::black);
    painter.setBrush(ShownQColor(FMixedColor));
    DrawRectangle(painter, W.pbPickedColor->rect());
    DrawSimulationMark(painter, W.pbPickedColor->rect());
}

void TMixerPanel::pbGradientPaint(QPainter &painter)
{
    const QRect client = W.pbGradient->rect();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    DrawRectangle(painter, client);
    // The inner rectangle leaves out the one-pixel black frame drawn just above.
    const QRect inner = client.adjusted(1, 1, -1, -1);
    const int w = inner.width();
    if (w <= 0 || inner.height() <= 0)
        return;
    // One row of columns, stretched to the height: one picture instead of a line per column.
    QImage row(w, 1, QImage::Format_RGB32);
    auto *pixels = reinterpret_cast<QRgb *>(row.scanLine(0));
    // Each pixel column gets its own colour; for example, with w = 100 columns 0 to 99 run from
    // the start colour to the end colour.
    for (int i = 0; i < w; ++i)
        pixels[i] = ShownQColor(GradientColumnColor(FGradientStart, FGradientEnd, i, w)).rgb();
    painter.drawImage(inner, row);
}

QVector<TColourCell> TMixerPanel::GradientCells() const
{
    // Eleven stops from the start colour to the end colour, each a band around its column.
    const QRect inner = W.pbGradient->rect().adjusted(1, 1, -1, -1);
    const int w = inner.width();
    QVector<TColourCell> cells;
    if (w <= 0)
        return cells;
    for (int i = 0; i <= 10; ++i) {
        // The stops are spread over columns 0 to w-1. For example, with w = 101 they fall at 0,
        // 10, …, 100, and each band is 12 pixels wide centred on its column and clipped to the
        // inner rectangle.
        const int column = i * (w - 1) / 10;
        QPainterPath band;
        band.addRect(QRectF(
            QRect(inner.left() + column - 6, inner.top(), 12, inner.height()).intersected(inner)));
        cells.append({GradientColumnColor(FGradientStart, FGradientEnd, column, w), band});
    }
    return cells;
}

QVector<TColourCell> TMixerPanel::HarmonicCells() const
{
    // Uses the same HarmonicSwatchRect layout as the painting, so a click or a key lands on the
    // swatch that is shown.
    const QVector<TColor> colours = HarmonicColors(FMixedColor);
    const int w = W.pbHarmonicColors->width(), h = W.pbHarmonicColors->height();
    QVector<TColourCell> cells;
    for (int i = 0; i < colours.size(); ++i) {
        QPainterPath swatch;
        swatch.addRect(QRectF(HarmonicSwatchRect(i, w, h)));
        cells.append({colours[i], swatch});
    }
    return cells;
}

void TMixerPanel::pbHarmonicColorsPaint(QPainter &painter)
{
    const QVector<TColor> colours = HarmonicColors(FMixedColor);
    const int w = W.pbHarmonicColors->width(), h = W.pbHarmonicColors->height();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    DrawRectangle(painter, QRect(0, 0, w, h));
    // Twelve swatches are painted; the third also gets a small mark filled with its contrast
    // colour.
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(ShownQColor(colours[i]));
        DrawRectangle(painter, HarmonicSwatchRect(i, w, h));
        if (i == 2) {
            painter.setBrush(ShownQColor(ContrastColor(UnpackColor(colours[2]))));
            DrawRectangle(painter, HarmonicMarkRect(w, h));
        }
    }
}

void TMixerPanel::TranslateUI()
{
    W.rgMixingMode->setAccessibleName(Translate(QStringLiteral("Mixing mode")));
    const QString walk = Translate(QStringLiteral("Arrow keys choose a colour, Enter takes it."));
    W.pbGradient->setAccessibleDescription(walk);
    W.pbHarmonicColors->setAccessibleName(Translate(QStringLiteral("Harmonic colours")));
    W.pbHarmonicColors->setAccessibleDescription(walk);
}

void TMixerPanel::UpdateAccessibleNames()
{
    // Names are only set when they change: each change is an event a screen reader may speak.
    const auto name = [](QWidget *widget, const QString &text) {
        if (widget->accessibleName() != text)
            widget->setAccessibleName(text);
    };
    // SpokenColour turns the code and the colour into a phrase a screen reader can say.
    name(W.pbPickedColor, Translate(QStringLiteral("Mixed colour: %1"))
                              .arg(SpokenColour(FCode(FMixedColor), FMixedColor)));
    name(W.pbGradient, Translate(QStringLiteral("Gradient from %1 to %2"))
                           .arg(FCode(FGradientStart), FCode(FGradientEnd)));
    QString letters = MixerLetters(W.rgMixingMode->ItemIndex());
    // With fewer than three letters the sliders are named Red, Green and Blue, matching their
    // labels.
    if (letters.size() < 3)
        letters = QStringLiteral("RGB");
    for (int i = 0; i < 3; ++i)
        name(W.sbValue[i], ComponentName(letters[i]));
}

void TMixerPanel::Repaint()
{
    W.pbPickedColor->update();
    W.pbGradient->update();
    W.pbHarmonicColors->update();
}
