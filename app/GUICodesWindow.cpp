// The Template notation's template and its dialog, and the Codes window.

#include "app/GUIMain.h"

#include "gui/GUICodeTemplate.h"
#include "gui/GUICodes.h"

#include <QAction>
#include <QComboBox>

// Keeps the code template and the Codes window in step with the main window. A new template
// refreshes the code field when the Template notation is shown, and otherwise updates only the
// Codes window. The Codes window is created on first use and reused after that.
void TfmColorPicker::SetCodeTemplate(const QString &codeTemplate)
{
    FCodeTemplate = codeTemplate;
    if (cmbDisplayType->currentIndex() == dtTemplate)
        RefreshColorCode();
    else
        UpdateCodesWindow();
}

void TfmColorPicker::acCodeTemplateExecute()
{
    // The dialog works on a copy, so FCodeTemplate changes only when the dialog returns true.
    QString codeTemplate = FCodeTemplate;
    const TColor colour = FCurrentColor;
    if (RunCodeTemplateDialog(this, codeTemplate, colour))
        SetCodeTemplate(codeTemplate);
}

void TfmColorPicker::acCodesExecute()
{
    // On the first call only, the window is created and given the stored hidden notations, and its
    // later changes are copied back into FHiddenCodes.
    if (!FCodes) {
        FCodes = new TfmCodes(this);
        FCodes->SetHiddenTypes(FHiddenCodes);
        connect(FCodes, &TfmCodes::HiddenTypesChanged, this,
                [this] { FHiddenCodes = FCodes->HiddenTypes(); });
        UpdateCodesWindow();
    }
    FCodes->show();
    FCodes->raise();
    FCodes->activateWindow();
}

QList<int> TfmColorPicker::HiddenCodes() const
{
    return FHiddenCodes;
}

void TfmColorPicker::UpdateCodesWindow()
{
    // Does nothing until the Codes window exists; acCodesExecute fills it in when first made.
    if (FCodes)
        FCodes->SetColour(FCurrentColor, acShowCss->isChecked(), CodeOptions());
}
