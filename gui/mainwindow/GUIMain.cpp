// The main window's lifecycle (creation, first show, destruction), its controls and their
// places, the parts they are handed to, the private messages, capture and the current colour.

#include "gui/mainwindow/GUIMain.h"

#include "colour/Magnifier.h"
#include "gui/Accessibility.h"
#include "gui/ColourCells.h"
#include "gui/DarkMode.h"
#include "gui/LinkLabel.h"
#include "gui/mainwindow/ActionChoice.h"
#include "gui/mainwindow/AnchorPanel.h"
#include "gui/mainwindow/CodeField.h"
#include "gui/mainwindow/CodesArea.h"
#include "gui/mainwindow/ColourListView.h"
#include "gui/mainwindow/ListPanel.h"
#include "gui/mainwindow/MixerBar.h"
#include "gui/mainwindow/MixerPanel.h"
#include "gui/mainwindow/PaintBox.h"
#include "gui/mainwindow/RadioGroup.h"
#include "gui/mainwindow/SamplingLoop.h"
#include "lang/GUILang.h"
#include "platform/PlatformText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <utility>

namespace {

const QColor LinkColour(33, 150, 243);

// The widget, named by its object name.
template <class T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TfmColorPicker::TfmColorPicker(const QString &exePath, QWidget *parent)
    : QMainWindow(parent), FExePath(exePath)
{
    InstallAccessibility();
    SetPlatformTextLookup(&Translate);
    CreateControls();
    CreateActions();
    CreateMenus();
    CreateParts();

    WarnIfNotWritable();
    FDarkMode = new TDarkMode(this);
    if (TheOSUtil().IsDarkTheme())
        FDarkMode->Activate();
    FClickWatcher = ThePlatform().CreateClickWatcher();
    connect(FClickWatcher.get(), &TClickWatcher::LeftButtonReleased, this, [this](quint32 time) {
        if (MouseCaptureAtRelease(time))
            RequestCapture();
    });
    setWindowTitle(QStringLiteral("Tintorel"));
    TSamplingLoop::THooks hooks;
    hooks.SampleSize = [this] { return SampleSize(); };
    hooks.ZoomFactor = [this] { return ZoomFactor(); };
    hooks.Code = [this](TColor c) { return FormatColorCode(c, false); };
    // The freeze ends in the frozen screen's own window (Escape, a click) as well.
    hooks.BeforeTick = [this] { acFreezeScreen->setChecked(FFreezer->Frozen()); };
    // A freeze begun meanwhile is the user's newer wish.
    hooks.ScreenArrived = [this] {
        if (!FFreezer->Frozen())
            CaptureColor();
    };
    FSampling = new TSamplingLoop(this, {pbColor, pbZoom, lbColor, lbPosition}, hooks, this);
    FSampling->Sampler().OnProblem = [this](const QString &message) {
        ShowDesktopProblem(message);
    };
    // The desktop's picker knows no pointer position: the capture distance stays as it is.
    FSampling->Sampler().OnPicked = [this](TColor color) { TakeCapturedColor(color); };
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TfmColorPicker::CopyPendingOnFocus);
    LoadSettings();
    StartAutoSaver(); // after the auto-load, which is no change to write back
    TranslateUI();
    // The client area is 600 x 660 below the menu bar, whose height its titles set.
    resize(600, 660 + menuBar()->sizeHint().height());
    RegisterHotKeys();
    qApp->installEventFilter(this);

    UpdateActions();
    FSampling->Start();
    FCreated = true;
}

TfmColorPicker::~TfmColorPicker()
{
    // A freeze still on ends first, so the screen never stays frozen.
    qApp->removeEventFilter(this);
    if (FFreezer)
        FFreezer->Unfreeze();
    try {
        SaveSession();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Tintorel"), QString::fromUtf8(e.what()));
    }
    FSampling->Stop();
    FFreezer.reset();
    FFreezeGrabber.reset();
    FClickWatcher.reset();
    FLockGrabber.reset();
    FCaptureGrabber.reset();
    delete FSampling;
    FSampling = nullptr;
    // The list view and its model go before the list they show.
    delete FList;
    FList = nullptr;
}

void TfmColorPicker::BringToFront(const QString &activationToken)
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    if (QWindow *handle = windowHandle())
        ThePlatform().ActivateWindow(*handle, activationToken);
}

void TfmColorPicker::CreateControls()
{
    // The client area is 600 x 660; each control keeps its distance to the anchored sides.
    FPanel = new TAnchorPanel(QSize(600, 660), this);
    setCentralWidget(FPanel);

    pbColor = Named(new TPaintBox(FPanel), "pbColor");
    FPanel->Anchor(pbColor, QRect(10, 7, 144, 76), akLeft | akTop);
    lbColor = Named(new QLabel(FPanel), "lbColor");
    FPanel->Anchor(lbColor, QRect(10, 88, 144, 20), akLeft | akTop);
    lbPosition = Named(new QLabel(FPanel), "lbPosition");
    FPanel->Anchor(lbPosition, QRect(10, 112, 144, 20), akLeft | akTop);
    lbDist = Named(new QLabel(QStringLiteral("|0, 0|"), FPanel), "lbDist");
    FPanel->Anchor(lbDist, QRect(10, 137, 144, 20), akLeft | akTop);
    pbZoom = Named(new TPaintBox(FPanel), "pbZoom");
    FPanel->Anchor(pbZoom, QRect(163, 7, 151, 151), akLeft | akTop);

    FList = new TListPanel([this](TColor c) { return FormatColorCode(c, false); }, FPanel, this);
    FPanel->Anchor(FList->View(), QRect(326, 7, 264, 197), akLeft | akTop | akRight | akBottom);

    cmbDisplayType = Named(new QComboBox(FPanel), "cmbDisplayType");
    cmbDisplayType->addItems(DisplayTypeNames());
    cmbDisplayType->setMaxVisibleItems(20);
    cmbDisplayType->setCurrentIndex(0);
    FPanel->Anchor(cmbDisplayType, QRect(10, 223, 144, 33), akLeft | akBottom);
    edCurrentColor = Named(new TCodeField(FPanel), "edCurrentColor");
    // Room for the longer codes: CSS forms (color(display-p3 ...) with an alpha and the like)
    // and the user's template.
    edCurrentColor->setMaxLength(256);
    FPanel->Anchor(edCurrentColor, QRect(163, 223, 151, 33), akLeft | akBottom);
    lbMapped = Named(new QLabel(FPanel), "lbMapped");
    lbMapped->hide();
    FPanel->Anchor(lbMapped, QRect(163, 257, 427, 20), akLeft | akRight | akBottom);
    bbCopy = Named(new QPushButton(FPanel), "bbCopy");
    bbCopy->setMinimumWidth(264);
    FPanel->Anchor(bbCopy, QRect(326, 222, 264, 35), akLeft | akBottom);

    pbPickedColor = Named(new TPaintBox(FPanel), "pbPickedColor");
    FPanel->Anchor(pbPickedColor, QRect(10, 278, 144, 80), akLeft | akBottom);
    rgMixingMode =
        Named(new TRadioGroup({QStringLiteral("RGB"), QStringLiteral("HSV"), QStringLiteral("HSL")},
                              FPanel),
              "rgMixingMode");
    FPanel->Anchor(rgMixingMode, QRect(163, 278, 427, 80), akLeft | akRight | akBottom);

    const char *captions[3] = {"R: %u", "G: %u", "B: %u"};
    const char *labelNames[3] = {"lbRValue", "lbGValue", "lbBValue"};
    const char *barNames[3] = {"sbRValue", "sbGValue", "sbBValue"};
    QLabel **labels[3] = {&lbRValue, &lbGValue, &lbBValue};
    QScrollBar **bars[3] = {&sbRValue, &sbGValue, &sbBValue};
    const int labelTops[3] = {372, 409, 447}, barTops[3] = {373, 410, 448};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = Named(new QLabel(QString::fromLatin1(captions[i]), FPanel), labelNames[i]);
        FPanel->Anchor(*labels[i], QRect(10, labelTops[i], 144, 24), akLeft | akBottom);
        auto *bar = Named(new TMixerBar(FPanel), barNames[i]);
        bar->setRange(0, 255);
        bar->setPageStep(0);
        bar->setValue(0);
        *bars[i] = bar;
        FPanel->Anchor(bar, QRect(163, barTops[i], 427, 24), akLeft | akRight | akBottom);
    }

    auto *orvalen = Named(new TLinkLabel(FPanel), "lbOrvalen");
    orvalen->OnClick = [this] { lbOrvalenClick(); };
    lbOrvalen = orvalen;
    QPalette linkPalette = lbOrvalen->palette();
    linkPalette.setColor(QPalette::WindowText, LinkColour);
    lbOrvalen->setPalette(linkPalette);
    // Stacked from the bottom: the link line, the harmonic strip, the gradient strip.
    FPanel->AlignBottom(lbOrvalen, 0, 10);
    pbHarmonicColors = Named(new TColourCells(FPanel), "pbHarmonicColors");
    FPanel->AlignBottom(pbHarmonicColors, 60, 10);
    pbGradient = Named(new TColourCells(FPanel), "pbGradient");
    FPanel->AlignBottom(pbGradient, 60, 10);
    SetUpAccessibility();

    TMixerWidgets mixer;
    mixer.pbPickedColor = pbPickedColor;
    mixer.rgMixingMode = rgMixingMode;
    mixer.lbValue[0] = lbRValue;
    mixer.lbValue[1] = lbGValue;
    mixer.lbValue[2] = lbBValue;
    mixer.sbValue[0] = sbRValue;
    mixer.sbValue[1] = sbGValue;
    mixer.sbValue[2] = sbBValue;
    mixer.pbGradient = pbGradient;
    mixer.pbHarmonicColors = pbHarmonicColors;
    FMixer = new TMixerPanel(
        mixer, [this](TColor c) { return FormatColorCode(c, false); }, this);
}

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
                                    FList->View(),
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

void TfmColorPicker::CreateParts()
{
    FCodesArea = new TCodesArea(
        {cmbDisplayType, edCurrentColor, lbMapped, bbCopy},
        {acShowCss, acLowercaseCode, acSeparatorComma, acSeparatorSemicolon, acSeparatorSpace},
        this, this);

    pbColor->OnClick = [this] { pbColorClick(); };
    // A cell taken with the keyboard or a click becomes the current colour, as a list entry.
    connect(FMixer, &TMixerPanel::CellChosen, this,
            [this](TColor c) { SetCurrentColor(c, false); });
    connect(FCodesArea, &TCodesArea::NotationChanged, this, &TfmColorPicker::RefreshColorCode);
    connect(FCodesArea, &TCodesArea::ColourTyped, this,
            [this](TColor c) { SetCurrentColor(c, true); });
    connect(FList, &TListPanel::ColorClicked, this,
            [this](TColor c) { SetCurrentColor(c, false); });
    connect(FList, &TListPanel::ContextMenuRequested, this,
            [this](const QPoint &pos) { pmColorOperations->popup(pos); });
    connect(FList, &TListPanel::Changed, this, &TfmColorPicker::UpdateActions);
}

void TfmColorPicker::RegisterHotKeys()
{
    // Each hotkey is registered before its events are assigned: a combination another program
    // holds is refused at start-up without a message.
    auto conflict = [this](THotKeyGrabber *sender) { ShowHotKeyConflictOf(sender); };
    // Id and description name the hotkey where the desktop lists the program's shortcuts.
    auto create = [](const char *id, const char *description) {
        std::unique_ptr<THotKeyGrabber> grabber = THotKeyGrabber::CreateGrabber();
        grabber->Id = QString::fromLatin1(id);
        grabber->Description = Translate(QString::fromLatin1(description));
        return grabber;
    };
    FCaptureGrabber = create("capture", "Colour capture");
    FCaptureGrabber->SetHotKey(FCaptureHotKey);
    FCaptureGrabber->OnHotKey = [this](THotKeyGrabber *) { RequestCapture(); };
    FCaptureGrabber->OnRegisterFailed = conflict;
    FCaptureGrabber->OnAssignedChanged = [this](THotKeyGrabber *) { ShowCaptureHotKeyHint(); };
    // The three hotkeys are one desktop session: its refusal is told once, by the first.
    FCaptureGrabber->OnGlobalRefused = [this](THotKeyGrabber *, const QString &message) {
        ShowDesktopProblem(message);
    };

    FFreezeGrabber = create("freeze", "Screen freeze");
    FFreezeGrabber->SetHotKey(FFreezeHotKey);
    FFreezeGrabber->OnHotKey = [this](THotKeyGrabber *) { ToggleScreenFreeze(); };
    FFreezeGrabber->OnRegisterFailed = conflict;

    FFreezer = ThePlatform().CreateFreezer();
    FFreezer->OnCapture = [this] {
        TimerTimer();
        RequestCapture();
    };
    FFreezer->Lens.Zoom = [this] { return ZoomFactor(); };
    FFreezer->Lens.SampleSize = [this] { return SampleSize(); };
    FFreezer->Lens.Color = [this](QPoint p) {
        const int size = SampleSize();
        return size == 0 ? TColor(0) : FSampling->Sampler().GetColor(p.x(), p.y(), size);
    };
    FFreezer->Lens.Code = [this](TColor c) { return FormatColorCode(c, false); };

    FLockGrabber = create("lock", "Point lock");
    FLockGrabber->SetHotKey(FLockHotKey);
    FLockGrabber->OnHotKey = [this](THotKeyGrabber *) { TogglePointLock(); };
    FLockGrabber->OnRegisterFailed = conflict;

    // A combination held elsewhere may be free next time; a stored word whose key this keyboard
    // lacks never works, so the user hears of it now.
    for (THotKeyGrabber *grabber :
         {FCaptureGrabber.get(), FFreezeGrabber.get(), FLockGrabber.get()})
        if (grabber->KeyMissing)
            ShowHotKeyConflictOf(grabber);
}

bool TfmColorPicker::DirWritable(const QString &dir)
{
    return TheOSUtil().IsDirWritable(dir);
}

void TfmColorPicker::WarnIfNotWritable()
{
    // The files' places are settled here, once: a portable copy stays portable for the run.
    FLocations = ChooseFileLocations(FExePath, DirWritable);
    if (FLocations.Writable(DirWritable))
        return;
    // The stored language is read later: until then the locale's language speaks.
    QMessageBox::warning(
        nullptr, Translate(QStringLiteral("Write Permission Denied")),
        Translate(QStringLiteral("The portable version of this program must be run from a "
                                 "writable location. The program will be unable to save "
                                 "settings or any other data in the current directory.")));
}

void TfmColorPicker::showEvent(QShowEvent *event)
{
    const bool first = !FShownOnce;
    if (first) {
        FShownOnce = true;
        if (QScreen *screen = this->screen()) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    QMainWindow::showEvent(event);
    // The window can grow but never become smaller than when it was first shown. Later shows
    // (Stay on Top re-shows the window) leave the minimum alone.
    if (first)
        setMinimumSize(size());
    if (FLanguageWanted) {
        FLanguageWanted = false;
        QCoreApplication::postEvent(this, new QEvent(WM_SELECT_LANGUAGE));
    }
    // Told once, after the language dialog of the first start has opened (then over it): a
    // posted call, behind the dialog's posted message.
    if (first)
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QString problem = ThePlatform().ScreenProblem();
                if (!problem.isEmpty())
                    ShowDesktopProblem(problem);
            },
            Qt::QueuedConnection);
}

bool TfmColorPicker::event(QEvent *event)
{
    if (event->type() == WM_CAPTURE_COLOR) {
        // A capture asked for while the window is still being created finds nothing sampled
        // yet and no freezer: it is dropped.
        if (FCreated)
            CaptureColor();
        return true;
    }
    if (event->type() == WM_SELECT_LANGUAGE) {
        // The dialog opens over the visible main window, never before it.
        if (FCreated && isVisible())
            acLanguageExecute();
        else
            FLanguageWanted = true;
        return true;
    }
    // The tick stops while the window is minimised and starts again with it.
    if (event->type() == QEvent::WindowStateChange && FCreated && !isMinimized() &&
        !FSampling->Active())
        FSampling->Start();
    return QMainWindow::event(event);
}

bool TfmColorPicker::MouseCaptureAtRelease(quint32 time)
{
    // A release over the program's own windows was seen by the program first: the option as it
    // was then (the click on the menu item that switches it off still captures, the one that
    // switches it on does not).
    for (auto it = FMouseCaptureAt.begin(); it != FMouseCaptureAt.end(); ++it) {
        if (time != 0 && it->first == time) {
            const bool on = it->second;
            FMouseCaptureAt.erase(FMouseCaptureAt.begin(), it + 1);
            return on;
        }
    }
    return acMouseColorCapture->isChecked();
}

bool TfmColorPicker::eventFilter(QObject *watched, QEvent *event)
{
    // The order of a click on the program's own windows: the click watcher's test of the option
    // comes before the click acts (a menu item may switch the option), whichever of the two
    // connections to the display delivers the release first.
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const quint32 time = quint32(mouse->timestamp());
        if (mouse->button() == Qt::LeftButton && time != 0 &&
            (FMouseCaptureAt.empty() || FMouseCaptureAt.back().first != time)) {
            FMouseCaptureAt.emplace_back(time, acMouseColorCapture->isChecked());
            if (FMouseCaptureAt.size() > 16)
                FMouseCaptureAt.pop_front();
        }
    }
    // The application-wide key handler: a key press reaches it once for the focused widget
    // (or the active window when nothing has the focus); the key is never consumed.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        QWidget *focus = QApplication::focusWidget();
        if (watched == (focus ? focus : QApplication::activeWindow())) {
            auto *key = static_cast<QKeyEvent *>(event);
            FSampling->NudgePointer(key->key(), key->modifiers());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- the parts' state ---

TColor TfmColorPicker::CurrentColor() const
{
    return FCodesArea->CurrentColor();
}

TColor TfmColorPicker::MixedColor() const
{
    return FMixer->MixedColor();
}

TColor TfmColorPicker::GradientStart() const
{
    return FMixer->GradientStart();
}

TColor TfmColorPicker::GradientEnd() const
{
    return FMixer->GradientEnd();
}

TColor TfmColorPicker::SampledColor() const
{
    return FSampling->SampledColor();
}

QPoint TfmColorPicker::SamplePoint() const
{
    return FSampling->SamplePoint();
}

bool TfmColorPicker::PointLocked() const
{
    return FSampling->PointLocked();
}

bool TfmColorPicker::Resting() const
{
    return FSampling->Resting();
}

TColorList &TfmColorPicker::ColorList()
{
    return FList->List();
}

TColorListModel *TfmColorPicker::ListModel() const
{
    return FList->Model();
}

TListAutoSaver *TfmColorPicker::AutoSaver() const
{
    return FList->AutoSaver();
}

TCodeOptions TfmColorPicker::CodeOptions() const
{
    return FCodesArea->CodeOptions();
}

QString TfmColorPicker::FormatColorCode(TColor colour, bool css) const
{
    return FCodesArea->FormatColorCode(colour, css);
}

QString TfmColorPicker::CodeTemplate() const
{
    return FCodesArea->CodeTemplate();
}

TfmCodes *TfmColorPicker::CodesWindow() const
{
    return FCodesArea->CodesWindow();
}

QList<int> TfmColorPicker::HiddenCodes() const
{
    return FCodesArea->HiddenCodes();
}

// --- sampling, zoom, lock and freeze ---

void TfmColorPicker::TimerTimer()
{
    FSampling->Tick();
}

int TfmColorPicker::SampleSize() const
{
    return CheckedValue({{acColorPickingArea1Px, 1},
                         {acColorPickingArea3Px, 3},
                         {acColorPickingArea5Px, 5},
                         {acColorPickingArea7Px, 7}});
}

int TfmColorPicker::ZoomFactor() const
{
    return CheckedValue({{acZoom3x, 3}, {acZoom9x, 9}, {acZoom15x, 15}});
}

void TfmColorPicker::acZoomUpExecute()
{
    if (acZoom3x->isChecked())
        acZoom9x->setChecked(true);
    else if (acZoom9x->isChecked())
        acZoom15x->setChecked(true);
    pbZoom->repaint();
    UpdateAccessibleNames();
}

void TfmColorPicker::acZoomDownExecute()
{
    if (acZoom15x->isChecked())
        acZoom9x->setChecked(true);
    else if (acZoom9x->isChecked())
        acZoom3x->setChecked(true);
    pbZoom->repaint();
    UpdateAccessibleNames();
}

void TfmColorPicker::ToggleScreenFreeze()
{
    // The pointer over a frozen screen may be reported otherwise than over the live one.
    FSampling->StopResting();
    FFreezer->Toggle();
    acFreezeScreen->setChecked(FFreezer->Frozen());
}

void TfmColorPicker::TogglePointLock()
{
    FSampling->TogglePointLock();
}

void TfmColorPicker::pbColorClick()
{
    // The swatch that asks for a freeze starts one (a locked point is read without).
    if (!FFreezer->Frozen() && !FSampling->PointLocked() && FSampling->Sampler().PointerUnknown())
        ToggleScreenFreeze();
}

void TfmColorPicker::UpdateAccessibleNames()
{
    if (FSampling)
        FSampling->UpdateAccessibleNames();
    FMixer->UpdateAccessibleNames();
}

// --- capture and the current colour ---

void TfmColorPicker::RequestCapture()
{
    QCoreApplication::postEvent(this, new QEvent(WM_CAPTURE_COLOR));
}

void TfmColorPicker::CaptureColor()
{
    TColorSampler &sampler = FSampling->Sampler();
    // Where the pointer is only known over a frozen screen, a capture opens a pick there: a
    // click (or Enter) on it captures the normal way, Escape or a right click cancels. A locked
    // point is known: it is captured at once.
    if (!FFreezer->Frozen() && !FSampling->PointLocked() && sampler.PointerUnknown()) {
        ToggleScreenFreeze();
        return;
    }
    // Where the screen cannot be read now, a capture never takes black: it opens the desktop's
    // own picker where there is one, or asks for the screen again.
    if (!sampler.Hint().isEmpty()) {
        // Just after start the first picture may not have come: the capture is taken once it
        // has (or once it is known that frames come without the pointer).
        if (sampler.Waiting()) {
            FSampling->WaitForScreen();
            return;
        }
        if (!sampler.PickOnce())
            sampler.Retry();
        return;
    }
    // A resting tick has not yet seen a pointer that a program placed: it looks now.
    if (Resting()) {
        FSampling->StopResting();
        TimerTimer();
    }
    TakeCapturedColor(FSampling->SampleColor());
    UpdateCaptureDistance();
}

void TfmColorPicker::TakeCapturedColor(TColor color)
{
    SetCurrentColor(color, true);
    FFreezer->Unfreeze();
    FList->RepaintSoon();
}

void TfmColorPicker::ShowDesktopProblem(const QString &message)
{
    // One message at a time, not modal: the list, the mixer and typed codes stay usable.
    // Over a modal dialog (the language choice at first start) the message belongs to that
    // dialog and is modal itself, so it can be closed before the dialog is used.
    QWidget *modal = QApplication::activeModalWidget();
    if (FDesktopProblemBox && modal && FDesktopProblemBox->parentWidget() != modal &&
        FDesktopProblemBox != modal) {
        FDesktopProblemBox->close();
        FDesktopProblemBox = nullptr;
    }
    if (!FDesktopProblemBox) {
        FDesktopProblemBox = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tintorel"),
                                             QString(), QMessageBox::Ok, modal ? modal : this);
        FDesktopProblemBox->setAttribute(Qt::WA_DeleteOnClose);
        FDesktopProblemBox->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    }
    FDesktopProblemBox->setText(Translate(message));
    FDesktopProblemBox->show();
}

void TfmColorPicker::SetCurrentColor(TColor color, bool addToList)
{
    FCodesArea->SetCurrentColor(color);
    if (acAutoCopy->isChecked())
        AutoCopy(FCodesArea->CodeText());
    if (addToList)
        FList->AddColor(color);
    FMixer->SetColor(color);
    UpdateAccessibleNames();
}

void TfmColorPicker::AutoCopy(const QString &code)
{
    // Where the desktop takes the clipboard only from the program with the focus, a copy made
    // without it waits for the focus; the newest one wins.
    if (!QGuiApplication::focusWindow() && !ThePlatform().NoBackgroundClipboardReason().isEmpty()) {
        FPendingCopy = code;
        return;
    }
    FPendingCopy.clear();
    QGuiApplication::clipboard()->setText(code);
}

void TfmColorPicker::CopyPendingOnFocus(QWindow *focus)
{
    if (focus && !FPendingCopy.isEmpty())
        AutoCopy(std::exchange(FPendingCopy, QString()));
}

void TfmColorPicker::UpdateCaptureDistance()
{
    FPrevCapturePos = FLastCapturePos;
    FLastCapturePos = ThePlatform().PointerPos();
    lbDist->setText(CaptureDistanceText(FPrevCapturePos, FLastCapturePos));
}

void TfmColorPicker::RefreshColorCode()
{
    TColorListView *list = FList->View();
    list->ResetCodeColumnWidth();
    FCodesArea->ShowCode();
    // The focus visits the list and comes back, so the new code stands selected in the field.
    list->setFocus(Qt::OtherFocusReason);
    list->viewport()->update();
    if (isVisible())
        FCodesArea->FocusCode();
    list->viewport()->update();
}

void TfmColorPicker::SetCodeTemplate(const QString &codeTemplate)
{
    FCodesArea->SetCodeTemplate(codeTemplate);
    if (FCodesArea->DisplayType() == dtTemplate)
        RefreshColorCode();
    else
        FCodesArea->UpdateCodesWindow();
}
