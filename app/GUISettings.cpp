// The settings applied to the window's actions and fields, and read back from them; the
// stay-on-top option and the Number of Colours group.

#include "app/GUIMain.h"

#include "app/ActionChoice.h"
#include "settings/IniFile.h"
#include "app/ListAutoSaver.h"
#include "app/ListCommands.h"
#include "app/RadioGroup.h"
#include "settings/Settings.h"
#include "lang/GUILang.h"

#include <QAction>
#include <QComboBox>
#include <QMessageBox>

void TfmColorPicker::LoadSettings()
{
    const TSettingsValues v = ReadSettings(TIniFile(SettingsFileName()));

    CheckValue({{acSeparatorSpace, 32}, {acSeparatorComma, 44}, {acSeparatorSemicolon, 59}},
               v.Separator & 0xFF);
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
    ThePlatform().SetScreenAccessToken(v.ScreenCastToken);
    if (!CheckValue({{acZoom3x, 1}, {acZoom9x, 2}, {acZoom15x, 3}}, v.ZoomState))
        acZoomDisable->setChecked(true);
    acStayOnTop->setChecked(v.EnableOnTop);
    rgMixingMode->SetItemIndex(v.MixMode);
    acShowCss->setChecked(v.ShowCssCode);
    acLowercaseCode->setChecked(v.LowercaseCode);
    CheckValue({{acColorPickingArea1Px, 0},
                {acColorPickingArea3Px, 1},
                {acColorPickingArea5Px, 2},
                {acColorPickingArea7Px, 3}},
               v.PickingArea);
    FCodeTemplate = v.CodeTemplate;
    FHiddenCodes = v.HiddenCodes;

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
    SelectColourVision(v.ColourVision);

    // The sliders and their labels follow the stored mode from the start.
    SetSlidersFromColor();
    UpdateMixerLabels();

    if (acAutoSave->isChecked())
        OpenColorListFile(this, *FListModel, AutoSaveFileName());
}

void TfmColorPicker::SaveSettings()
{
    if (!FLocations.PrepareFolderOf(SettingsFileName(), DirWritable))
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
    v.ZoomState = CheckedValue({{acZoom3x, 1}, {acZoom9x, 2}, {acZoom15x, 3}});
    v.EnableOnTop = acStayOnTop->isChecked();
    v.MixMode = rgMixingMode->ItemIndex();
    v.ShowCssCode = acShowCss->isChecked();
    v.LowercaseCode = acLowercaseCode->isChecked();
    v.PickingArea = CheckedValue({{acColorPickingArea1Px, 0},
                                  {acColorPickingArea3Px, 1},
                                  {acColorPickingArea5Px, 2},
                                  {acColorPickingArea7Px, 3}},
                                 -1);
    v.Language = Catalogue().CurrentLanguage();
    v.CodeTemplate = FCodeTemplate;
    v.HiddenCodes = HiddenCodes();
    v.ColourVision = ColourVisionChoice();
    v.ScreenCastToken = ThePlatform().ScreenAccessToken();

    TIniFile ini(SettingsFileName());
    WriteSettings(ini, v);
    ini.Save(SettingsFileName());
}

bool TfmColorPicker::CanWriteAutoSaveFile() const
{
    return FLocations.PrepareFolderOf(AutoSaveFileName(), DirWritable);
}

void TfmColorPicker::AutoSaveColorList()
{
    if (!CanWriteAutoSaveFile())
        return;
    SaveTextColorList(AutoSaveFileName(), FColorList);
}

void TfmColorPicker::SaveSession()
{
    FAutoSaver->Wait(); // a background write of an older list never lands after this one
    if (acAutoSave->isChecked())
        AutoSaveColorList();
    SaveSettings();
}

void TfmColorPicker::StartAutoSaver()
{
    FAutoSaver = new TListAutoSaver(
        FColorList, [this] { return acAutoSave->isChecked() && CanWriteAutoSaveFile(); },
        AutoSaveFileName(), this);
    // Every change of the list: capture, delete, recolour, drag, comment, Clear All, Open.
    const auto changed = [this] { FAutoSaver->ListChanged(); };
    connect(FListModel, &QAbstractItemModel::rowsInserted, FAutoSaver, changed);
    connect(FListModel, &QAbstractItemModel::rowsRemoved, FAutoSaver, changed);
    connect(FListModel, &QAbstractItemModel::rowsMoved, FAutoSaver, changed);
    connect(FListModel, &QAbstractItemModel::dataChanged, FAutoSaver, changed);
    connect(FListModel, &QAbstractItemModel::modelReset, FAutoSaver, changed);
    connect(FListModel, &QAbstractItemModel::layoutChanged, FAutoSaver, changed);
    // Switched on during the run: the list is written now rather than only at exit.
    connect(acAutoSave, &QAction::toggled, FAutoSaver, [this](bool on) {
        if (on)
            FAutoSaver->ListChanged();
    });
    // One box for a failing folder, not one per capture; it does not block the window.
    connect(FAutoSaver, &TListAutoSaver::SaveFailed, this, [this](const QString &message) {
        auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Tintorel"), message,
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}

void TfmColorPicker::ApplyStayOnTop()
{
    // Where the desktop ignores the hint, changing it would only re-create the window: the
    // option is kept (and stored) but has no effect.
    if (!ThePlatform().NoStayOnTopReason().isEmpty())
        return;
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
    CheckValue({{acNumberOfColors6, 6},
                {acNumberOfColors18, 18},
                {acNumberOfColors36, 36},
                {acNumberOfColors54, 54}},
               n);
}

int TfmColorPicker::NumberOfColors() const
{
    return CheckedValue({{acNumberOfColors6, 6},
                         {acNumberOfColors18, 18},
                         {acNumberOfColors36, 36},
                         {acNumberOfColors54, 54}});
}
