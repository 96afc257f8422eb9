// The main window's lifecycle (FormCreate, FormShow, FormDestroy), its controls at their design
// places and the private messages.

#include "app/GUIMain.h"

#include "app/AnchorPanel.h"
#include "app/CodeField.h"
#include "app/MixerBar.h"
#include "app/PaintBox.h"
#include "app/RadioGroup.h"
#include "gui/Accessibility.h"
#include "gui/ColourCells.h"
#include "gui/DarkMode.h"
#include "gui/LinkLabel.h"
#include "lang/GUILang.h"
#include "platform/PlatformText.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

namespace {

const QColor LinkColour(33, 150, 243);

} // namespace

TfmColorPicker::TfmColorPicker(const QString &exePath, QWidget *parent)
    : QMainWindow(parent), FExePath(exePath)
{
    InstallAccessibility();
    SetPlatformTextLookup(&Translate);
    CreateControls();
    CreateActions();
    CreateMenus();
    WireControls();

    // FormCreate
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
    FSampler = ThePlatform().CreateSampler();
    FSampler->OnProblem = [this](const QString &message) { ShowDesktopProblem(message); };
    // The desktop's picker knows no pointer position: the capture distance stays as it is.
    FSampler->OnPicked = [this](TColor color) { TakeCapturedColor(color); };
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TfmColorPicker::CopyPendingOnFocus);
    FGradientStart = 0xFFFFFF;
    FGradientEnd = 0;
    FCurrentColor = NoColor;
    LoadSettings();
    StartAutoSaver(); // after the auto-load, which is no change to write back
    TranslateUI();
    RegisterHotKeys();
    qApp->installEventFilter(this);

    UpdateActions();
    Timer->start();
    FCreated = true;
}

TfmColorPicker::~TfmColorPicker()
{
    // FormDestroy. A freeze still on ends first, so the screen never stays frozen.
    qApp->removeEventFilter(this);
    if (FFreezer)
        FFreezer->Unfreeze();
    try {
        SaveSession();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Tintorel"), QString::fromUtf8(e.what()));
    }
    Timer->stop();
    if (FResting)
        ThePlatform().StopWatchingPointer();
    FFreezer.reset();
    FFreezeGrabber.reset();
    FClickWatcher.reset();
    FLockGrabber.reset();
    FCaptureGrabber.reset();
    FSampler.reset();
    // The list view and its model go before the list they show (a member of this window).
    delete lbDraw;
    lbDraw = nullptr;
    delete FListModel;
    FListModel = nullptr;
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
    FPanel = new TAnchorPanel(QSize(600, 660), this);
    setCentralWidget(FPanel);

    pbColor = new TPaintBox(FPanel);
    FPanel->Anchor(pbColor, QRect(10, 7, 144, 76), akLeft | akTop);
    lbColor = new QLabel(FPanel);
    FPanel->Anchor(lbColor, QRect(10, 88, 144, 20), akLeft | akTop);
    lbPosition = new QLabel(FPanel);
    FPanel->Anchor(lbPosition, QRect(10, 112, 144, 20), akLeft | akTop);
    lbDist = new QLabel(QStringLiteral("|0, 0|"), FPanel);
    FPanel->Anchor(lbDist, QRect(10, 137, 144, 20), akLeft | akTop);
    pbZoom = new TPaintBox(FPanel);
    FPanel->Anchor(pbZoom, QRect(163, 7, 151, 151), akLeft | akTop);

    FListModel = new TColorListModel(FColorList, this);
    lbDraw = new TColorListView(
        FListModel, [this](TColor c) { return FormatColorCode(c, false); }, FPanel);
    FPanel->Anchor(lbDraw, QRect(326, 7, 264, 197), akLeft | akTop | akRight | akBottom);

    cmbDisplayType = new QComboBox(FPanel);
    cmbDisplayType->addItems(DisplayTypeNames());
    cmbDisplayType->setMaxVisibleItems(20);
    cmbDisplayType->setCurrentIndex(0);
    FPanel->Anchor(cmbDisplayType, QRect(10, 223, 144, 33), akLeft | akBottom);
    edCurrentColor = new TCodeField(FPanel);
    // Room for the longer codes: CSS forms (color(display-p3 ...) with an alpha and the like)
    // and the user's template.
    edCurrentColor->setMaxLength(256);
    FPanel->Anchor(edCurrentColor, QRect(163, 223, 151, 33), akLeft | akBottom);
    lbMapped = new QLabel(FPanel);
    lbMapped->hide();
    FPanel->Anchor(lbMapped, QRect(163, 257, 427, 20), akLeft | akRight | akBottom);
    bbCopy = new QPushButton(QStringLiteral("Copy Value"), FPanel);
    bbCopy->setMinimumWidth(264);
    FPanel->Anchor(bbCopy, QRect(326, 222, 264, 35), akLeft | akBottom);

    pbPickedColor = new TPaintBox(FPanel);
    FPanel->Anchor(pbPickedColor, QRect(10, 278, 144, 80), akLeft | akBottom);
    rgMixingMode = new TRadioGroup(
        {QStringLiteral("RGB"), QStringLiteral("HSV"), QStringLiteral("HSL")}, FPanel);
    FPanel->Anchor(rgMixingMode, QRect(163, 278, 427, 80), akLeft | akRight | akBottom);

    const char *captions[3] = {"R: %u", "G: %u", "B: %u"};
    QLabel **labels[3] = {&lbRValue, &lbGValue, &lbBValue};
    QScrollBar **bars[3] = {&sbRValue, &sbGValue, &sbBValue};
    const int labelTops[3] = {372, 409, 447}, barTops[3] = {373, 410, 448};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(QString::fromLatin1(captions[i]), FPanel);
        FPanel->Anchor(*labels[i], QRect(10, labelTops[i], 144, 24), akLeft | akBottom);
        auto *bar = new TMixerBar(FPanel);
        bar->setRange(0, 255);
        bar->setPageStep(0);
        bar->setValue(0);
        *bars[i] = bar;
        FPanel->Anchor(bar, QRect(163, barTops[i], 427, 24), akLeft | akRight | akBottom);
    }

    auto *orvalen = new TLinkLabel(FPanel);
    orvalen->OnClick = [this] { lbOrvalenClick(); };
    lbOrvalen = orvalen;
    QPalette linkPalette = lbOrvalen->palette();
    linkPalette.setColor(QPalette::WindowText, LinkColour);
    lbOrvalen->setPalette(linkPalette);
    // Stacked from the bottom: the link line, the harmonic strip, the gradient strip.
    FPanel->AlignBottom(lbOrvalen, 0, 10);
    pbHarmonicColors = new TColourCells(FPanel);
    FPanel->AlignBottom(pbHarmonicColors, 60, 10);
    pbGradient = new TColourCells(FPanel);
    FPanel->AlignBottom(pbGradient, 60, 10);
    SetUpAccessibility();

    Timer = new QTimer(this);
    Timer->setInterval(100);
}

void TfmColorPicker::WireControls()
{
    pbColor->OnPaint = [this](QPainter &p) { pbColorPaint(p); };
    pbColor->OnClick = [this] { pbColorClick(); };
    pbZoom->OnPaint = [this](QPainter &p) { pbZoomPaint(p); };
    pbPickedColor->OnPaint = [this](QPainter &p) { pbPickedColorPaint(p); };
    pbGradient->OnPaint = [this](QPainter &p) { pbGradientPaint(p); };
    pbHarmonicColors->OnPaint = [this](QPainter &p) { pbHarmonicColorsPaint(p); };
    pbGradient->Cells = [this] { return GradientCells(); };
    pbHarmonicColors->Cells = [this] { return HarmonicCells(); };
    // A cell taken with the keyboard or a click becomes the current colour, as a list entry.
    for (TColourCells *strip : {pbGradient, pbHarmonicColors}) {
        strip->CodeOf = [this](TColor c) { return FormatColorCode(c, false); };
        connect(strip, &TColourCells::CellChosen, this,
                [this](int, TColor c) { SetCurrentColor(c, false); });
    }

    connect(Timer, &QTimer::timeout, this, &TfmColorPicker::TimerTimer);
    connect(bbCopy, &QPushButton::clicked, this, &TfmColorPicker::bbCopyClick);
    connect(cmbDisplayType, &QComboBox::currentIndexChanged, this,
            &TfmColorPicker::RefreshColorCode);
    connect(edCurrentColor, &QLineEdit::returnPressed, this, &TfmColorPicker::ApplyTypedColorCode);
    for (QScrollBar *bar : {sbRValue, sbGValue, sbBValue})
        connect(bar, &QScrollBar::valueChanged, this, &TfmColorPicker::MixingSliderChange);
    connect(rgMixingMode, &TRadioGroup::Click, this, &TfmColorPicker::rgMixingModeClick);

    connect(lbDraw, &TColorListView::ColorClicked, this,
            [this](TColor c) { SetCurrentColor(c, false); });
    lbDraw->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbDraw, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmColorOperations->popup(lbDraw->mapToGlobal(pos)); });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(FListModel, signal, this, &TfmColorPicker::UpdateActions);
    connect(FListModel, &QAbstractItemModel::modelReset, this, &TfmColorPicker::UpdateActions);
    connect(FListModel, &QAbstractItemModel::layoutChanged, this, &TfmColorPicker::UpdateActions);
    connect(FListModel, &QAbstractItemModel::rowsMoved, this, &TfmColorPicker::UpdateActions);
    connect(lbDraw->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfmColorPicker::UpdateActions);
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
        return size == 0 ? TColor(0) : FSampler->GetColor(p.x(), p.y(), size);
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
    // FormShow: the window can grow but never become smaller than when it was first shown.
    // Later shows (Stay on Top re-shows the window) leave the minimum alone.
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
    // The tick stops while the window is minimised (TimerTimer) and starts again with it.
    if (event->type() == QEvent::WindowStateChange && FCreated && !isMinimized() &&
        !Timer->isActive())
        Timer->start();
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
            NudgePointer(key->key(), key->modifiers());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
