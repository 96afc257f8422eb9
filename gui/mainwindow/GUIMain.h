#pragma once
// TfmColorPicker, the main window. It builds its controls, actions and menus and hands the work
// to its parts: the sampling loop (the tick, rest, lock and the screen's reads), the list panel
// (the colour list, its view, commands and auto-save), the mixer panel (mixer, gradient and
// harmonic strips) and the codes area (notation, code field, template, Codes window). The window
// itself captures colours, keeps the current colour, the hotkeys, the freeze and the settings.
//
// Its controls and actions are its own; each has its name as object name (findChild).

#include "colour/ColourCode.h"
#include "colour/ColourModel.h"
#include "colour/ColourVision.h"
#include "colourlist/ColourList.h"
#include "gui/GUIWheels.h"
#include "platform/OS.h"
#include "platform/OSUtil.h"
#include "platform/Platform.h"
#include "settings/FileLocations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <climits>
#include <deque>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QWindow;
class TAnchorPanel;
class TCodeField;
class TCodesArea;
class TColorListModel;
class TColourCells;
class TDarkMode;
class TListAutoSaver;
class TListPanel;
class TMixerPanel;
class TPaintBox;
class TRadioGroup;
class TSamplingLoop;
class TfmCodes;

// The private messages the main window posts to itself.
inline const QEvent::Type WM_SELECT_LANGUAGE = QEvent::Type(QEvent::User + 100);
inline const QEvent::Type WM_CAPTURE_COLOR = QEvent::Type(QEvent::User + 101);

class TfmColorPicker : public QMainWindow
{
    Q_OBJECT
public:
    // exePath: the executable's full path; the settings file and the auto-save list are named
    // after it and live beside it, or in the user's XDG folders when that folder is not
    // writable and holds no settings file (FileLocations.h).
    explicit TfmColorPicker(const QString &exePath = QCoreApplication::applicationFilePath(),
                            QWidget *parent = nullptr);
    ~TfmColorPicker() override;

    // --- the current colour and the state the parts keep ---
    TColor CurrentColor() const;
    // Makes the colour current: the code field, the Codes window, the mixer and the gradient
    // follow; with addToList it becomes the list's newest entry.
    void SetCurrentColor(TColor color, bool addToList);
    TColor MixedColor() const;
    TColor GradientStart() const;
    TColor GradientEnd() const;
    TColor SampledColor() const;
    QPoint SamplePoint() const;
    bool PointLocked() const;
    TColorList &ColorList();
    TColorListModel *ListModel() const;
    // Writes the list shortly after each change while Auto Save is on.
    TListAutoSaver *AutoSaver() const;
    quint16 CaptureHotKey() const { return FCaptureHotKey; }
    quint16 FreezeHotKey() const { return FFreezeHotKey; }
    quint16 LockHotKey() const { return FLockHotKey; }
    QString SettingsFileName() const { return FLocations.SettingsFile; }
    QString AutoSaveFileName() const { return FLocations.AutoSaveFile; }

    // --- what the hotkeys, the desktop and scripts ask for ---
    // At another copy's request: restored if minimised (a maximised window stays maximised),
    // raised and activated with that copy's activation token (may be empty).
    void BringToFront(const QString &activationToken);
    // A capture, taken once the events now queued are handled.
    void RequestCapture();
    // A captured colour goes to the list, the code field and (Auto Copy) the clipboard.
    void TakeCapturedColor(TColor color);
    void ToggleScreenFreeze();
    void TogglePointLock();

    // --- the sampling tick ---
    void TimerTimer();
    // Whether the tick rests (the pointer is still and the platform reports its next move).
    bool Resting() const;
    int SampleSize() const;

    // --- codes ---
    // The code options as the actions and the notation list hold them now.
    TCodeOptions CodeOptions() const;
    QString FormatColorCode(TColor colour, bool css) const;
    QString CodeTemplate() const;
    // The Codes window once opened (it is kept, hidden, when closed), or nullptr.
    TfmCodes *CodesWindow() const;
    // The notations the Codes window does not show.
    QList<int> HiddenCodes() const;

    // --- texts and settings ---
    void TranslateUI();
    int NumberOfColors() const;
    void SaveSettings();
    // What has to survive the program, written now: the colour list when Auto Save is on, then
    // the settings (each nothing when its folder is not writable). Run when the window is
    // destroyed and when the desktop session ends; errors are thrown.
    void SaveSession();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Building (GUIMain.cpp, GUIActions.cpp).
    void CreateControls();
    void CreateParts();
    void SetUpAccessibility();
    void CreateActions();
    void CreateMenus();
    void CreateVisionMenu();
    void RegisterHotKeys();
    void WarnIfNotWritable();
    static bool DirWritable(const QString &dir); // the OS utilities' writable-folder test

    // Capture and the current colour (GUIMain.cpp).
    void CaptureColor();
    void AutoCopy(const QString &code);
    void CopyPendingOnFocus(QWindow *focus);
    void UpdateCaptureDistance();
    void RefreshColorCode();
    void SetCodeTemplate(const QString &codeTemplate);
    void ShowHotKeyConflictOf(THotKeyGrabber *sender);
    void ShowDesktopProblem(const QString &message);
    // Whether Mouse Colour Capture was on when the left button was released at time.
    bool MouseCaptureAtRelease(quint32 time);
    void pbColorClick();
    int ZoomFactor() const;
    void acZoomUpExecute();
    void acZoomDownExecute();
    // The names that follow the colours, the zoom and the point (swatch, magnifier, mixer).
    void UpdateAccessibleNames();

    // Actions, menus and texts (GUIActions.cpp).
    void TranslateVisionUI();
    void ShowCaptureHotKeyHint();
    // The enablement handlers of every action, run whenever the list or its selection changes.
    void UpdateActions();
    void acCopyExecute();
    void acDeleteExecute();
    void acCommentExecute();
    void acClearExecute();
    void acOpenExecute();
    void acSaveExecute();
    void acTextExecute();
    void acRGBWheelExecute();
    void acRYBWheelExecute();
    TWheelCodes WheelCodes();
    void acAboutExecute();
    void acHelpExecute();
    void acHotkeysExecute();
    void acLanguageExecute();
    void acCodeTemplateExecute();
    void acColourVisionExecute();
    void lbOrvalenClick();

    // Settings (GUISettings.cpp).
    void LoadSettings();
    void ApplyStayOnTop();
    void SelectNumberOfColors(int n);
    int ColourVisionChoice() const;
    void SelectColourVision(int vision);
    void AutoSaveColorList();
    // The auto-save file's folder is writable, made first when missing (asked anew each time).
    bool CanWriteAutoSaveFile() const;
    void StartAutoSaver();

    // --- controls ---
    TAnchorPanel *FPanel = nullptr;
    TPaintBox *pbColor = nullptr;
    QLabel *lbColor = nullptr;
    QLabel *lbPosition = nullptr;
    QLabel *lbDist = nullptr;
    TPaintBox *pbZoom = nullptr;
    QComboBox *cmbDisplayType = nullptr;
    TCodeField *edCurrentColor = nullptr;
    QLabel *lbMapped = nullptr;
    QPushButton *bbCopy = nullptr;
    TPaintBox *pbPickedColor = nullptr;
    TRadioGroup *rgMixingMode = nullptr;
    QLabel *lbRValue = nullptr, *lbGValue = nullptr, *lbBValue = nullptr;
    QScrollBar *sbRValue = nullptr, *sbGValue = nullptr, *sbBValue = nullptr;
    TColourCells *pbGradient = nullptr;
    TColourCells *pbHarmonicColors = nullptr;
    QLabel *lbOrvalen = nullptr;

    // --- menus ---
    QMenu *mmiOptions = nullptr, *mmiZoom = nullptr, *mmiColorPickingArea = nullptr,
          *mmiSeparator = nullptr, *mmiTools = nullptr, *mmiColorWheels = nullptr,
          *mmiNumberOfColours = nullptr, *mmiColorList = nullptr, *mmiHelp = nullptr,
          *mmiColourVision = nullptr;
    QMenu *pmColorOperations = nullptr;

    // --- actions of alMain, in list order ---
    QAction *acCopy = nullptr, *acDelete = nullptr, *acComment = nullptr, *acText = nullptr,
            *acSave = nullptr, *acClear = nullptr, *acOpen = nullptr, *acRGBWheel = nullptr,
            *acRYBWheel = nullptr, *acAbout = nullptr, *acShowCss = nullptr, *acHotkeys = nullptr,
            *acZoom3x = nullptr, *acZoom9x = nullptr, *acZoom15x = nullptr,
            *acZoomDisable = nullptr, *acColorPickingArea1Px = nullptr,
            *acColorPickingArea3Px = nullptr, *acColorPickingArea5Px = nullptr,
            *acStayOnTop = nullptr, *acLanguage = nullptr, *acHelp = nullptr,
            *acNumberOfColors6 = nullptr, *acNumberOfColors18 = nullptr,
            *acNumberOfColors36 = nullptr, *acNumberOfColors54 = nullptr, *acZoomUp = nullptr,
            *acZoomDown = nullptr, *acAutoCopy = nullptr, *acColorPickingArea7Px = nullptr,
            *acLowercaseCode = nullptr, *acAutoSave = nullptr, *acSeparatorComma = nullptr,
            *acSeparatorSemicolon = nullptr, *acSeparatorSpace = nullptr,
            *acMouseColorCapture = nullptr, *acFreezeScreen = nullptr;
    // The Template notation's dialog and the Codes window.
    QAction *acCodeTemplate = nullptr, *acCodes = nullptr;
    // The Colour Vision choice, one action per TColourVision in menu order.
    QAction *acColourVision[cvCount] = {};
    QActionGroup *FZoomGroup = nullptr, *FAreaGroup = nullptr, *FNumberGroup = nullptr,
                 *FSeparatorGroup = nullptr, *FVisionGroup = nullptr;

    // --- parts ---
    TSamplingLoop *FSampling = nullptr;
    TListPanel *FList = nullptr;
    TMixerPanel *FMixer = nullptr;
    TCodesArea *FCodesArea = nullptr;

    QString FExePath;
    TFileLocations FLocations;
    TDarkMode *FDarkMode = nullptr;
    QPoint FPrevCapturePos{INT_MAX, INT_MAX};
    QPoint FLastCapturePos{INT_MAX, INT_MAX};
    QPointer<QMessageBox> FDesktopProblemBox; // the open message about what the desktop denies
    QString FPendingCopy;                     // an Auto Copy waiting for the focus (see AutoCopy)
    std::unique_ptr<THotKeyGrabber> FCaptureGrabber;
    std::unique_ptr<THotKeyGrabber> FFreezeGrabber;
    std::unique_ptr<THotKeyGrabber> FLockGrabber;
    std::unique_ptr<TScreenFreezer> FFreezer;
    std::unique_ptr<TClickWatcher> FClickWatcher;
    quint16 FLockHotKey = 0;
    quint16 FCaptureHotKey = 0;
    quint16 FFreezeHotKey = 0;
    bool FShownOnce = false;
    // The option as it was at the latest left-button releases the program's windows received
    // (server time, state), oldest first, until the click watcher reports them.
    std::deque<std::pair<quint32, bool>> FMouseCaptureAt;
    // False while the constructor runs: a message box it shows (a damaged auto-save file) runs
    // an event loop in which a click may already ask for a capture.
    bool FCreated = false;
    // The language dialog was asked for before the window was shown: it opens at the first show.
    bool FLanguageWanted = false;
};
