// The settings applied to the window's actions and fields, and read back from them; the
// stay-on-top option and the Number of Colours group.

#include "app/GUIMain.h"

#include "app/IniFile.h"
#include "app/ListCommands.h"
#include "app/RadioGroup.h"
#include "app/Settings.h"
#include "lang/GUILang.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>

QString TfmColorPicker::ExeDir() const
{
    return QFileInfo(FExePath).absolutePath();
}

void TfmColorPicker::LoadSettings()
{
    const TSettingsValues v = ReadSettings(TIniFile(SettingsFileName()));

    const int separator = v.Separator & 0xFF;
    if (separator == 32)
        acSeparatorSpace->setChecked(true);
    else if (separator == 44)
        acSeparatorComma->setChecked(true);
    else if (separator == 59)
        acSeparatorSemicolon->setChecked(true);
    acAutoCopy->setChecked(v.AutoCopy);
    acAutoSave->setChecked(v.AutoSave);
    acMouseColorCapture->setChecked(v.MouseColorCapture);
    SelectNumberOfColors(v.NumberOfColours);
    {
        // The notation is set before anything is shown: no refresh of the code field yet.
        const QSignalBlocker block(cmbDisplayType);
        cmbDisplayType->setCurrentIndex(v.ColorChart);
    }
    FCaptureHotKey = v.Hotkey;
    FFreezeHotKey = v.HotkeyFreeze;
    FLockHotKey = v.HotkeyLock;
    switch (v.ZoomState) {
    case 1:
        acZoom3x->setChecked(true);
        break;
    case 2:
        acZoom9x->setChecked(true);
        break;
    case 3:
        acZoom15x->setChecked(true);
        break;
    default:
        acZoomDisable->setChecked(true);
    }
    acStayOnTop->setChecked(v.EnableOnTop);
    rgMixingMode->SetItemIndex(v.MixMode);
    acShowCss->setChecked(v.ShowCssCode);
    acLowercaseCode->setChecked(v.LowercaseCode);
    QAction *areas[4] = {acColorPickingArea1Px, acColorPickingArea3Px, acColorPickingArea5Px,
                         acColorPickingArea7Px};
    if (v.PickingArea >= 0 && v.PickingArea < 4)
        areas[v.PickingArea]->setChecked(true);

    // Only the language is guarded: a stored name the catalogue lacks (or none) gives the
    // locale's language and the language dialog once the window runs.
    try {
        Catalogue().SetLanguage(v.Language.isEmpty() ? QStringLiteral("NoSuchLanguage")
                                                     : v.Language);
    } catch (const TLanguageError &) {
        try {
            Catalogue().SetLanguage(DefaultLanguageName(QLocale::system()));
        } catch (const TLanguageError &) {
            Catalogue().SetLanguage(QStringLiteral("English"));
        }
        QCoreApplication::postEvent(this, new QEvent(WM_SELECT_LANGUAGE));
    }

    ApplyStayOnTop();

    // The sliders and their labels follow the stored mode from the start.
    SetSlidersFromColor();
    UpdateMixerLabels();

    if (acAutoSave->isChecked())
        OpenColorListFile(this, *FListModel, AutoSaveFileName());
}

void TfmColorPicker::SaveSettings()
{
    if (!TheOSUtil().IsDirWritable(ExeDir()))
        return;
    TSettingsValues v;
    const QString separator = CodeOptions().Separator;
    v.Separator = separator.isEmpty() ? 63 : separator.at(0).unicode();
    v.AutoCopy = acAutoCopy->isChecked();
    v.AutoSave = acAutoSave->isChecked();
    v.MouseColorCapture = acMouseColorCapture->isChecked();
    v.NumberOfColours = NumberOfColors();
    v.ColorChart = cmbDisplayType->currentIndex();
    v.Hotkey = FCaptureHotKey;
    v.HotkeyFreeze = FFreezeHotKey;
    v.HotkeyLock = FLockHotKey;
    v.ZoomState = ZoomFactor() == 3 ? 1 : ZoomFactor() == 9 ? 2 : ZoomFactor() == 15 ? 3 : 0;
    v.EnableOnTop = acStayOnTop->isChecked();
    v.MixMode = rgMixingMode->ItemIndex();
    v.ShowCssCode = acShowCss->isChecked();
    v.LowercaseCode = acLowercaseCode->isChecked();
    const int size = SampleSize();
    v.PickingArea = size == 1 ? 0 : size == 3 ? 1 : size == 5 ? 2 : size == 7 ? 3 : -1;
    v.Language = Catalogue().CurrentLanguage();

    TIniFile ini(SettingsFileName());
    WriteSettings(ini, v);
    ini.Save(SettingsFileName());
}

void TfmColorPicker::AutoSaveColorList()
{
    if (!TheOSUtil().IsDirWritable(ExeDir()))
        return;
    SaveTextColorList(AutoSaveFileName(), FColorList);
}

void TfmColorPicker::ApplyStayOnTop()
{
    const bool onTop = acStayOnTop->isChecked();
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        show();
}

void TfmColorPicker::SelectNumberOfColors(int n)
{
    switch (n) {
    case 6:
        acNumberOfColors6->setChecked(true);
        break;
    case 18:
        acNumberOfColors18->setChecked(true);
        break;
    case 36:
        acNumberOfColors36->setChecked(true);
        break;
    case 54:
        acNumberOfColors54->setChecked(true);
        break;
    }
}

int TfmColorPicker::NumberOfColors() const
{
    if (acNumberOfColors6->isChecked())
        return 6;
    if (acNumberOfColors18->isChecked())
        return 18;
    if (acNumberOfColors36->isChecked())
        return 36;
    if (acNumberOfColors54->isChecked())
        return 54;
    return 0;
}
