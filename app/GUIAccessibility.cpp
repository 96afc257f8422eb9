// What screen readers hear of the main window, and its keyboard order: every control has a
// translated name (and a description where the name does not say what it does); the swatch,
// the magnifier, the mixed colour and the strips say their colours as they change.

#include "app/GUIMain.h"

#include "app/CodeField.h"
#include "app/PaintBox.h"
#include "app/RadioGroup.h"
#include "colour/Mixer.h"
#include "gui/Accessibility.h"
#include "gui/ColourCells.h"
#include "lang/GUILang.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <utility>

namespace {

// The colour's name for people, where the program has one. There are no colour names yet: when
// they come, this is the one place that asks for them.
QString ColourNameOf(TColor)
{
    return {};
}

// The component a mixer slider sets, by its letter.
QString ComponentName(QChar letter)
{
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

void TfmColorPicker::SetUpAccessibility()
{
    SetAccessibleRole(pbColor, QAccessible::Graphic);
    SetAccessibleRole(pbZoom, QAccessible::Graphic);
    SetAccessibleRole(pbPickedColor, QAccessible::Graphic);
    // The swatch takes the focus so that a screen reader user can hear the colour there; Ctrl
    // with the arrow keys moves the pointer from anywhere.
    pbColor->setFocusPolicy(Qt::TabFocus);
    // Top to bottom, left to right, as the window reads.
    const QList<QWidget *> order = {pbColor,
                                    lbDraw,
                                    cmbDisplayType,
                                    edCurrentColor,
                                    bbCopy,
                                    rgMixingMode->Item(0),
                                    rgMixingMode->Item(1),
                                    rgMixingMode->Item(2),
                                    sbRValue,
                                    sbGValue,
                                    sbBValue,
                                    pbGradient,
                                    pbHarmonicColors,
                                    lbOrvalen};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TfmColorPicker::TranslateAccessibility()
{
    lbDraw->setAccessibleName(Translate(QStringLiteral("Colour List")));
    lbDraw->setAccessibleDescription(Translate(QStringLiteral("Captured colours, newest first")));
    cmbDisplayType->setAccessibleName(Translate(QStringLiteral("Notation")));
    edCurrentColor->setAccessibleName(Translate(QStringLiteral("Colour code")));
    edCurrentColor->setAccessibleDescription(
        Translate(QStringLiteral("Type a colour code and press Enter to make it the current "
                                 "colour.")));
    rgMixingMode->setAccessibleName(Translate(QStringLiteral("Mixing mode")));
    lbPosition->setAccessibleDescription(Translate(QStringLiteral("Pointer position")));
    lbDist->setAccessibleDescription(
        Translate(QStringLiteral("Distance between the last two captures")));
    const QString walk = Translate(QStringLiteral("Arrow keys choose a colour, Enter takes it."));
    pbGradient->setAccessibleDescription(walk);
    pbHarmonicColors->setAccessibleName(Translate(QStringLiteral("Harmonic colours")));
    pbHarmonicColors->setAccessibleDescription(walk);
    lbOrvalen->setAccessibleName(lbOrvalen->text());
    lbOrvalen->setAccessibleDescription(
        Translate(QStringLiteral("Opens the web site in the browser.")));
    UpdateAccessibleNames();
}

QString TfmColorPicker::SpokenColour(TColor colour) const
{
    const QString code = FormatColorCode(colour, false);
    const QString name = ColourNameOf(colour);
    return name.isEmpty() ? code : code + QStringLiteral(", ") + name;
}

void TfmColorPicker::UpdateAccessibleNames()
{
    // Names are only set when they change: each change is an event a screen reader may speak.
    const auto name = [](QWidget *widget, const QString &text) {
        if (widget->accessibleName() != text)
            widget->setAccessibleName(text);
    };
    name(pbColor, FSamplerHint.isEmpty() ? Translate(QStringLiteral("Colour under the pointer: %1"))
                                               .arg(SpokenColour(FSampledColor))
                                         : Translate(FSamplerHint));
    const int zoom = ZoomFactor();
    name(pbZoom, zoom == 0 ? Translate(QStringLiteral("Magnifier off"))
                           : Translate(QStringLiteral("Magnifier, zoom %1x, point %2, %3"))
                                 .arg(zoom)
                                 .arg(FSamplePoint.x())
                                 .arg(FSamplePoint.y()));
    name(pbPickedColor,
         Translate(QStringLiteral("Mixed colour: %1")).arg(SpokenColour(FMixedColor)));
    name(pbGradient,
         Translate(QStringLiteral("Gradient from %1 to %2"))
             .arg(FormatColorCode(FGradientStart, false), FormatColorCode(FGradientEnd, false)));
    QString letters = MixerLetters(rgMixingMode->ItemIndex());
    if (letters.size() < 3)
        letters = QStringLiteral("RGB");
    QScrollBar *bars[3] = {sbRValue, sbGValue, sbBValue};
    for (int i = 0; i < 3; ++i)
        name(bars[i], ComponentName(letters[i]));
}
