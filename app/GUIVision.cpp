// The Colour Vision choice of the Options menu, and the name of the sampled colour that the
// swatch gives as its tooltip and accessible description.

#include "app/GUIMain.h"

#include "app/PaintBox.h"
#include "colour/ColourNames.h"
#include "gui/VisionSimulation.h"
#include "lang/GUILang.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

// Builds one checkable action per vision in an exclusive group. A separator follows the cvNormal
// entry, and every action runs acColourVisionExecute when triggered.
void TfmColorPicker::CreateVisionMenu()
{
    FVisionGroup = new QActionGroup(this);
    FVisionGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    mmiColourVision = new QMenu(QStringLiteral("Colour Vision"), this);
    for (int v = 0; v < cvCount; ++v) {
        auto *action = new QAction(QString::fromLatin1(VisionCaption(TColourVision(v))), this);
        action->setCheckable(true);
        FVisionGroup->addAction(action);
        acColourVision[v] = action;
        mmiColourVision->addAction(action);
        if (v == cvNormal)
            mmiColourVision->addSeparator();
        connect(action, &QAction::triggered, this, &TfmColorPicker::acColourVisionExecute);
    }
    acColourVision[cvNormal]->setChecked(true);
    // Every open window repaints through the one simulation.
    connect(&TVisionSimulation::Instance(), &TVisionSimulation::Changed, this, [this] {
        for (QWidget *surface :
             {static_cast<QWidget *>(pbColor), static_cast<QWidget *>(pbZoom),
              static_cast<QWidget *>(pbPickedColor), static_cast<QWidget *>(pbGradient),
              static_cast<QWidget *>(pbHarmonicColors)})
            surface->update();
    });
}

void TfmColorPicker::TranslateVisionUI()
{
    mmiColourVision->setTitle(Translate(QStringLiteral("Colour Vision")));
    for (int v = 0; v < cvCount; ++v)
        acColourVision[v]->setText(Translate(QString::fromLatin1(VisionCaption(TColourVision(v)))));
    // Forgetting the named colour makes the equality test in UpdateSwatchName fail, so the name is
    // rebuilt in the new language.
    FNamedColor = NoColor; // the swatch's name in the new language
    UpdateSwatchName();
}

// Returns the index of the checked action; if none is checked, cvNormal.
int TfmColorPicker::ColourVisionChoice() const
{
    for (int v = 0; v < cvCount; ++v)
        if (acColourVision[v]->isChecked())
            return v;
    return cvNormal;
}

void TfmColorPicker::SelectColourVision(int vision)
{
    // A stored value outside 0 to cvCount - 1 falls back to cvNormal. For example, -1 or cvCount
    // both select cvNormal.
    const int v = vision >= 0 && vision < cvCount ? vision : int(cvNormal);
    acColourVision[v]->setChecked(true);
    // setChecked does not emit triggered, so the simulation is set here directly rather than
    // through acColourVisionExecute.
    TVisionSimulation::Instance().SetVision(v);
}

void TfmColorPicker::acColourVisionExecute()
{
    TVisionSimulation::Instance().SetVision(ColourVisionChoice());
}

void TfmColorPicker::UpdateSwatchName()
{
    // The name stays with the true colour, whatever the swatch shows.
    if (!FSamplerHint.isEmpty()) {
        // Clearing the named colour ensures the next real sample is named even if it equals the
        // last named one.
        FNamedColor = NoColor;
        pbColor->setToolTip(QString());
        pbColor->setAccessibleDescription(QString());
        return;
    }
    // The nearest-name lookup runs only when the sampled colour differs from the one last named.
    if (FSampledColor == FNamedColor)
        return;
    FNamedColor = FSampledColor;
    const auto translate = [](const QString &text) { return Translate(text); };
    const TNearestName name = NearestNamedColour(FSampledColor);
    const QString nameText = NearestNameText(name, translate);
    const QString description = DescriptionText(DescribeColour(FSampledColor), translate);
    // The tooltip puts the name and description on two lines; the accessible description joins
    // them on one line with "; ".
    pbColor->setToolTip(nameText + u'\n' + description);
    pbColor->setAccessibleDescription(nameText + QStringLiteral("; ") + description);
}

QColor ShownQColor(TColor colour)
{
    // Every caller of this free function is routed through the one shared simulation instance.
    return TVisionSimulation::Instance().ShownQColor(colour);
}
