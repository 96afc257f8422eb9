#pragma once
// TfmColorPicker, the main window: it owns the sampler, the freezer, the hotkey grabbers, the
// click watcher and the colour list, samples the screen ten times a second, captures colours and
// keeps the mixer, the gradient and the harmonic strip in step with the current colour.
//
// The controls and actions are public, as on a designed form, so that tests can drive them.
// The window's work is split by concern over GUIMain.cpp (lifecycle and layout), GUIActions.cpp,
// GUISampling.cpp, GUICapture.cpp, GUICodesWindow.cpp, GUIMixer.cpp and GUISettings.cpp.

#include "app/ColourListView.h"
#include "settings/FileLocations.h"
#include "colour/ColourCode.h"
#include "colour/ColourModel.h"
#include "colour/Magnifier.h"
#include "colour/ColourVision.h"
#include "colourlist/ColourList.h"
#include "gui/ColourCells.h"
#include "gui/GUIWheels.h"
#include "platform/OS.h"
#include "platform/OSUtil.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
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
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class QWindow;
class TAnchorPanel;
class TDarkMode;
class TListAutoSaver;
class TPaintBox;
class TRadioGroup;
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

    // --- controls (design places in GUIMain.cpp) ---
    TPaintBox *pbColor = nullptr;
    QLabel *lbColor = nullptr;
    QLabel *lbPosition = nullptr;
    QLabel *lbDist = nullptr;
    TPaintBox *pbZoom = nullptr;
    TColorListView *lbDraw = nullptr;
    QComboBox *cmbDisplayType = nullptr;
    QLineEdit *edCurrentColor = nullptr;
    QLabel *lbMapped = nullptr; // under the code field: a typed wide colour was gamut-mapped
    QPushButton *bbCopy = nullptr;
    TPaintBox *pbPickedColor = nullptr;
    TRadioGroup *rgMixingMode = nullptr;
    QLabel *lbRValue = nullptr, *lbGValue = nullptr, *lbBValue = nullptr;
    QScrollBar *sbRValue = nullptr, *sbGValue = nullptr, *sbBValue = nullptr;
    TColourCells *pbGradient = nullptr;
    TColourCells *pbHarmonicColors = nullptr;
    QLabel *lbOrvalen = nullptr;
    QTimer *Timer = nullptr;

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
    // Newer actions: the Template notation's dialog and the Codes window.
    QAction *acCodeTemplate = nullptr, *acCodes = nullptr;
    // The Colour Vision choice, one action per TColourVision in menu order.
    QAction *acColourVision[cvCount] = {};
    QActionGroup *FZoomGroup = nullptr, *FAreaGroup = nullptr, *FNumberGroup = nullptr,
                 *FSeparatorGroup = nullptr, *FVisionGroup = nullptr;

    // --- state, read-only for tests ---
    TColor CurrentColor() const { return FCurrentColor; }
    TColor MixedColor() const { return FMixedColor; }
    TColor SampledColor() const { return FSampledColor; }
    QPoint SamplePoint() const { return FSamplePoint; }
    TColor GradientStart() const { return FGradientStart; }
    TColor GradientEnd() const { return FGradientEnd; }
    bool PointLocked() const { return FPointLocked; }
    quint16 CaptureHotKey() const { return FCaptureHotKey; }
    quint16 FreezeHotKey() const { return FFreezeHotKey; }
    quint16 LockHotKey() const { return FLockHotKey; }
    TColorList &ColorList() { return FColorList; }
    TColorListModel *ListModel() const { return FListModel; }
    QString SettingsFileName() const { return FLocations.SettingsFile; }
    QString AutoSaveFileName() const { return FLocations.AutoSaveFile; }
    // At another copy's request: restored if minimised (a maximised window stays maximised),
    // raised and activated with that copy's activation token (may be empty).
    void BringToFront(const QString &activationToken);

    // --- sampling (GUISampling.cpp) ---
    void TimerTimer();
    // Whether the tick rests: the pointer has been still for a while and the platform reports
    // its next move, so the tick only looks now and then.
    bool Resting() const { return FResting; }
    TColor SampleColor();
    int SampleSize() const;
    int ZoomFactor() const;
    void acZoomUpExecute();
    void acZoomDownExecute();
    void ToggleScreenFreeze();
    void TogglePointLock();
    // Ctrl+Left/Up/Right/Down moves the pointer by one pixel; where the session does not let
    // programs move it, the locked point moves instead.
    void NudgePointer(int key, Qt::KeyboardModifiers shift);

    // --- capture and the code field (GUICapture.cpp) ---
    void RequestCapture();
    void CaptureColor();
    // A captured colour goes to the list, the code field and (Auto Copy) the clipboard.
    void TakeCapturedColor(TColor color);
    void SetCurrentColor(TColor color, bool addToList);
    void AutoCopy(const QString &code);
    void CopyPendingOnFocus(QWindow *focus);
    void UpdateCaptureDistance();
    void bbCopyClick();
    // The code options as the actions and the notation list hold them now.
    TCodeOptions CodeOptions() const;
    QString FormatColorCode(TColor colour, bool css) const;
    void RefreshColorCode();
    void ApplyTypedColorCode();

    // --- the code template and the Codes window (GUICodesWindow.cpp) ---
    QString CodeTemplate() const { return FCodeTemplate; }
    void SetCodeTemplate(const QString &codeTemplate);
    void acCodeTemplateExecute();
    void acCodesExecute();
    // The Codes window once opened (it is kept, hidden, when closed), or nullptr.
    TfmCodes *CodesWindow() const { return FCodes; }
    // The notations the Codes window does not show.
    QList<int> HiddenCodes() const;

    // --- mixer, gradient, harmonic strip (GUIMixer.cpp) ---
    void SetSlidersFromColor();
    void MixingSliderChange();
    void rgMixingModeClick();

    // --- colour vision and the swatch's name (GUIVision.cpp) ---
    // Shows the chosen vision on every colour surface of the program.
    void acColourVisionExecute();
    int ColourVisionChoice() const;
    void SelectColourVision(int vision);
    // The swatch's tooltip and accessible description: the nearest named colour and a plain
    // description of the sampled colour.
    void UpdateSwatchName();

    // --- actions, menus, texts (GUIActions.cpp) ---
    void TranslateUI();
    void ShowCaptureHotKeyHint();
    // The enablement handlers of every action, run whenever the list or its selection changes.
    void UpdateActions();
    void pbColorClick();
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
    void lbOrvalenClick();

    // --- screen readers and the keyboard (GUIAccessibility.cpp) ---
    // What a screen reader says for a colour: its code, and its name where the program knows one.
    QString SpokenColour(TColor colour) const;
    // The names that follow the colours, the zoom and the point (swatch, magnifier, mixer).
    void UpdateAccessibleNames();

    // --- settings (GUISettings.cpp) ---
    void LoadSettings();
    void SaveSettings();
    void ApplyStayOnTop();
    void SelectNumberOfColors(int n);
    int NumberOfColors() const;
    // What has to survive the program, written now: the colour list when Auto Save is on, then
    // the settings (each nothing when its folder is not writable). Run when the window is
    // destroyed and when the desktop session ends; errors are thrown.
    void SaveSession();
    // Writes the list shortly after each change while Auto Save is on.
    TListAutoSaver *AutoSaver() const { return FAutoSaver; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void CreateActions();
    void CreateMenus();
    void CreateVisionMenu();
    void TranslateVisionUI();
    void WireControls();
    void RegisterHotKeys();
    void AutoSaveColorList();
    // The auto-save file's folder is writable, made first when missing (asked anew each time).
    bool CanWriteAutoSaveFile() const;
    void StartAutoSaver();
    void WarnIfNotWritable();
    static bool DirWritable(const QString &dir); // the OS utilities' writable-folder test
    void UpdateMixerLabels();
    // The Codes window follows the current colour and the code options (nothing when closed).
    void UpdateCodesWindow();
    void ShowHotKeyConflictOf(THotKeyGrabber *sender);
    void ShowDesktopProblem(const QString &message);
    // Whether Mouse Colour Capture was on when the left button was released at time.
    bool MouseCaptureAtRelease(quint32 time);

    void RestWhileStill();
    void StopResting();
    TMagnifierGeometry ZoomGeometry() const;
    static void SetLabelText(QLabel *label, const QString &text);
    void SetUpAccessibility();
    void TranslateAccessibility();
    QVector<TColourCell> GradientCells() const;
    QVector<TColourCell> HarmonicCells() const;

    void pbColorPaint(QPainter &painter);
    void pbZoomPaint(QPainter &painter);
    void pbPickedColorPaint(QPainter &painter);
    void pbGradientPaint(QPainter &painter);
    void pbHarmonicColorsPaint(QPainter &painter);

    QString FExePath;
    TFileLocations FLocations;
    TAnchorPanel *FPanel = nullptr;
    TColorListModel *FListModel = nullptr;
    TListAutoSaver *FAutoSaver = nullptr;

    TDarkMode *FDarkMode = nullptr;
    QPoint FLockedPoint{0, 0};
    bool FPointLocked = false;
    QPoint FPrevCapturePos{INT_MAX, INT_MAX};
    QPoint FLastCapturePos{INT_MAX, INT_MAX};
    QPoint FSamplePoint{0, 0};
    TColor FSampledColor = 0;
    QString FSamplerHint;  // shown in the swatch while the screen cannot be read
    bool FCaptureWaiting = false; // a capture waits for the screen's first picture
    int FSampledSize = -1; // the sample size of FSampledColor
    int FStillTicks = 0;   // ticks in a row that found the pointer still
    bool FResting = false;
    bool FRestLooks = false; // the resting tick still looks at the pointer once a second
    // What the tick read for the magnifier's next repaint (null once used), and what the swatch
    // and the magnifier show: a tick asks for no repaint that would show the same.
    QImage FZoomPixels;
    QRect FZoomSource;
    QImage FZoomShown;
    QSize FZoomShownSize;
    int FZoomShownSampleSize = -1;
    TColor FShownColor = NoColor;
    int FShownSize = -1;
    TColor FNamedColor = NoColor; // the colour the swatch's tooltip names
    bool FSampledOnce = false; // the readouts show a sampled point, no longer their captions
    QPointer<QMessageBox> FDesktopProblemBox; // the open message about what the desktop denies
    QString FPendingCopy;                     // an Auto Copy waiting for the focus (see AutoCopy)
    TColor FCurrentColor = NoColor;
    QString FCodeTemplate = DefaultCodeTemplate();
    QList<int> FHiddenCodes; // as read from the settings, until the Codes window exists
    TfmCodes *FCodes = nullptr;
    TColor FMixedColor = 0;
    TColor FGradientStart = 0xFFFFFF;
    TColor FGradientEnd = 0;
    TColorList FColorList; // the entries and FComments, the colour -> comment lines dictionary
    std::unique_ptr<TColorSampler> FSampler;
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
