#include "gui/mainwindow/SamplingLoop.h"

#include "colour/ColourNames.h"
#include "gui/VisionSimulation.h"
#include "gui/mainwindow/PaintBox.h"
#include "gui/mainwindow/SpokenColour.h"
#include "lang/GUILang.h"
#include "platform/ImageSampler.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

void SetLabelText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

TSamplingLoop::TSamplingLoop(QWidget *window, const TSamplingWidgets &widgets, THooks hooks,
                             QObject *parent)
    : QObject(parent), FWindow(window), W(widgets), FHooks(std::move(hooks))
{
    setObjectName(QStringLiteral("SamplingLoop"));
    FTimer = new QTimer(this);
    FTimer->setObjectName(QStringLiteral("Timer"));
    FTimer->setInterval(TickMs);
    connect(FTimer, &QTimer::timeout, this, &TSamplingLoop::Tick);
    W.pbColor->OnPaint = [this](QPainter &p) { pbColorPaint(p); };
    W.pbZoom->OnPaint = [this](QPainter &p) { pbZoomPaint(p); };
    FSampler = ThePlatform().CreateSampler();
}

TSamplingLoop::~TSamplingLoop()
{
    Stop();
}

void TSamplingLoop::Start()
{
    FTimer->start();
}

bool TSamplingLoop::Active() const
{
    return FTimer->isActive();
}

void TSamplingLoop::Stop()
{
    FTimer->stop();
    if (FResting)
        ThePlatform().StopWatchingPointer();
    FResting = false;
}

void TSamplingLoop::Tick()
{
    if (FHooks.BeforeTick)
        FHooks.BeforeTick();
    if (FWindow->isMinimized()) {
        // Nothing is sampled while minimised; the tick starts again when the window is
        // restored.
        StopResting();
        FTimer->stop();
        return;
    }
    const QString hint = FSampler->Hint();
    if (FCaptureWaiting && !FSampler->Waiting()) {
        FCaptureWaiting = false;
        if (FHooks.ScreenArrived)
            FHooks.ScreenArrived();
    }
    if (hint != FSamplerHint) {
        FSamplerHint = hint;
        W.pbColor->update();
        UpdateSwatchName();
        UpdateAccessibleNames();
    }
    // A rest whose watch hears every move needs no look: the pointer is where it was.
    const QPoint p = FPointLocked              ? FLockedPoint
                     : FResting && !FRestLooks ? FSamplePoint
                                               : ThePlatform().PointerPos();
    // With the pointer at rest nothing is read; a locked point is read at every tick, so it
    // follows changes of the screen under it.
    if (!FPointLocked && p == FSamplePoint) {
        RestWhileStill();
        return;
    }
    FStillTicks = 0;
    StopResting();
    const bool moved = p != FSamplePoint;
    FSamplePoint = p;
    const int size = FHooks.SampleSize();
    const TMagnifierGeometry zoom = ZoomGeometry();
    const QRect square = size ? QRect(p - QPoint(size / 2, size / 2), QSize(size, size)) : QRect();
    // One read covers the sample square and the magnifier's piece of the screen; a locked point
    // over a screen that nothing has drawn on since the last tick is not read again.
    const QRect area = square | zoom.Source;
    if (moved || size != FSampledSize || FSampler->Changed(area)) {
        const QImage pixels = area.isEmpty() ? QImage() : FSampler->ReadArea(area);
        FSampledColor =
            size ? SquareColor(CropImage(pixels, square.translated(-area.topLeft()))) : 0;
        FSampledSize = size;
        FZoomPixels = zoom.Source.isEmpty()
                          ? QImage()
                          : CropImage(pixels, zoom.Source.translated(-area.topLeft()));
        FZoomSource = zoom.Source;
        // A repaint that would show exactly what is shown is not asked for.
        if (FSampledColor != FShownColor || size != FShownSize)
            W.pbColor->update();
        if (FZoomPixels != FZoomShown || FZoomSource.size() != FZoomShownSize ||
            size != FZoomShownSampleSize)
            W.pbZoom->update();
        else
            FZoomPixels = QImage(); // a repaint for another reason reads the screen anew
    }
    FSampledOnce = true;
    UpdateSwatchName();
    UpdateAccessibleNames();
    SetLabelText(W.lbPosition, QStringLiteral("[%1, %2]").arg(p.x()).arg(p.y()));
    SetLabelText(W.lbColor, FHooks.Code(FSampledColor));
}

void TSamplingLoop::RestWhileStill()
{
    if (FResting || ++FStillTicks < StillTicksBeforeRest)
        return;
    // The server reports the first move at once. Where it reports only a device's moves, a slow
    // look at the pointer still finds one that a program placed.
    TPlatformServices &platform = ThePlatform();
    using TReach = TPlatformServices::TPointerWatchReach;
    const TReach reach = platform.WatchPointer([this] {
        StopResting();
        Tick();
    });
    if (reach == TReach::None)
        return;
    FResting = true;
    FRestLooks = reach != TReach::EveryMove;
    FTimer->start(RestingTickMs);
    // A move between the tick's look and the start of the watch.
    if (platform.PointerPos() != FSamplePoint) {
        StopResting();
        Tick();
    }
}

void TSamplingLoop::StopResting()
{
    FStillTicks = 0;
    if (!FResting)
        return;
    FResting = false;
    ThePlatform().StopWatchingPointer();
    FTimer->start(TickMs);
}

TMagnifierGeometry TSamplingLoop::ZoomGeometry() const
{
    // The magnifier counts in the screen's own pixels: on a scaled display (device pixel ratio
    // above 1) every screen pixel is still a z x z block.
    const QSize size = (QSizeF(W.pbZoom->size()) * W.pbZoom->devicePixelRatio()).toSize();
    return MagnifierGeometry(FSamplePoint, size.width() - 2, size.height() - 2, FHooks.ZoomFactor(),
                             FHooks.SampleSize());
}

TColor TSamplingLoop::SampleColor()
{
    const int size = FHooks.SampleSize();
    if (size == 0)
        return 0;
    return FSampler->GetColor(FSamplePoint.x(), FSamplePoint.y(), size);
}

void TSamplingLoop::pbColorPaint(QPainter &painter)
{
    const QRect client = W.pbColor->rect();
    painter.setPen(Qt::black);
    if (!FSamplerHint.isEmpty()) {
        // No colour is known: say why instead of showing a stale or black one.
        painter.setBrush(W.pbColor->palette().button());
        DrawRectangle(painter, client);
        painter.setPen(W.pbColor->palette().buttonText().color());
        painter.drawText(client.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap,
                         Translate(FSamplerHint));
        FShownColor = NoColor;
        return;
    }
    const int size = FHooks.SampleSize();
    FShownColor = FSampledColor;
    FShownSize = size;
    painter.setBrush(ShownQColor(FSampledColor));
    DrawRectangle(painter, client);
    DrawSimulationMark(painter, client);
    // One pixel is shown without a caption.
    if (size == 1)
        return;
    const QString caption = size > 1 ? Translate(QStringLiteral("%1x%1 Avg")).arg(size) : QString();
    painter.setPen(Qt::black);
    painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, caption);
}

void TSamplingLoop::pbZoomPaint(QPainter &painter)
{
    // The magnifier counts in the screen's own pixels: on a scaled display (device pixel ratio
    // above 1) every screen pixel is still a z x z block and the frame, box and cross-hair are
    // one screen pixel wide.
    const qreal ratio = W.pbZoom->devicePixelRatio();
    painter.scale(1 / ratio, 1 / ratio);
    QRect r(QPoint(0, 0), (QSizeF(W.pbZoom->size()) * ratio).toSize());
    painter.setPen(Qt::black);
    painter.setBrush(W.pbZoom->palette().button());
    DrawRectangle(painter, r);
    r.adjust(1, 1, -1, -1);
    const int size = FHooks.SampleSize();
    const TMagnifierGeometry g =
        MagnifierGeometry(FSamplePoint, r.width(), r.height(), FHooks.ZoomFactor(), size);
    FZoomShownSize = g.Source.size();
    FZoomShownSampleSize = size;
    if (g.Source.isNull()) {
        FZoomShown = QImage();
        return;
    }
    // The pixels the tick read for this repaint; any other repaint reads the screen anew.
    if (FZoomPixels.isNull() || FZoomSource != g.Source)
        FZoomPixels = FSampler->ReadArea(g.Source);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Under a colour vision simulation the screen's pixels go through it at their own size.
    const TVisionSimulation &simulation = TVisionSimulation::Instance();
    if (simulation.Active()) {
        QImage pixels = FZoomPixels.convertToFormat(QImage::Format_RGB32);
        simulation.Apply(pixels);
        painter.drawImage(r, pixels);
    } else {
        painter.drawImage(r, FZoomPixels);
    }
    painter.restore();
    FZoomShown = FZoomPixels;
    FZoomPixels = QImage();
    if (g.HasBox) {
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        painter.setBrush(Qt::NoBrush);
        DrawRectangle(painter, g.Box);
    }
    // The cross-hair runs across the whole inner area (right and bottom exclusive).
    painter.setPen(QColor(255, 0, 0));
    painter.drawLine(r.left(), g.Centre.y(), r.right(), g.Centre.y());
    painter.drawLine(g.Centre.x(), r.top(), g.Centre.x(), r.bottom());
    DrawSimulationMark(painter, r);
}

void TSamplingLoop::TogglePointLock()
{
    FPointLocked = !FPointLocked;
    // A locked point is read at every tick; an unlocked one only when the pointer moves.
    StopResting();
    if (!FPointLocked)
        FSampler->StopWatching();
    QFont font = W.lbPosition->font();
    font.setBold(FPointLocked);
    W.lbPosition->setFont(font);
    FLockedPoint = FPointLocked ? ThePlatform().PointerPos() : QPoint(0, 0);
}

void TSamplingLoop::NudgePointer(int key, Qt::KeyboardModifiers shift)
{
    if (!(shift & Qt::ControlModifier))
        return;
    // Where programs cannot move the pointer, the locked point moves instead (and without the
    // lock nothing moves).
    const bool movePointer = ThePlatform().CanMovePointer();
    if (!movePointer && !FPointLocked)
        return;
    QPoint p = movePointer ? ThePlatform().PointerPos() : FLockedPoint;
    switch (key) {
    case Qt::Key_Left:
        p.rx() -= 1;
        break;
    case Qt::Key_Up:
        p.ry() -= 1;
        break;
    case Qt::Key_Right:
        p.rx() += 1;
        break;
    case Qt::Key_Down:
        p.ry() += 1;
        break;
    default:
        return;
    }
    if (movePointer) {
        ThePlatform().SetPointerPos(p);
        StopResting(); // a pointer the program moves is not reported as a device's move
    } else {
        FLockedPoint = p;
    }
}

void TSamplingLoop::TranslateUI()
{
    if (!FSampledOnce) {
        W.lbColor->setText(Translate(QStringLiteral("Colour")));
        W.lbPosition->setText(Translate(QStringLiteral("Position")));
    }
    W.lbPosition->setAccessibleDescription(Translate(QStringLiteral("Pointer position")));
}

void TSamplingLoop::UpdateSwatchName()
{
    // The name stays with the true colour, whatever the swatch shows.
    if (!FSamplerHint.isEmpty()) {
        FNamedColor = NoColor;
        W.pbColor->setToolTip(QString());
        W.pbColor->setAccessibleDescription(QString());
        return;
    }
    if (FSampledColor == FNamedColor)
        return;
    FNamedColor = FSampledColor;
    const auto translate = [](const QString &text) { return Translate(text); };
    const TNearestName name = NearestNamedColour(FSampledColor);
    const QString nameText = NearestNameText(name, translate);
    const QString description = DescriptionText(DescribeColour(FSampledColor), translate);
    W.pbColor->setToolTip(nameText + u'\n' + description);
    W.pbColor->setAccessibleDescription(nameText + QStringLiteral("; ") + description);
}

void TSamplingLoop::RenameSwatch()
{
    FNamedColor = NoColor; // the swatch's name in the new language
    UpdateSwatchName();
}

void TSamplingLoop::UpdateAccessibleNames()
{
    // Names are only set when they change: each change is an event a screen reader may speak.
    const auto name = [](QWidget *widget, const QString &text) {
        if (widget->accessibleName() != text)
            widget->setAccessibleName(text);
    };
    name(W.pbColor, FSamplerHint.isEmpty()
                        ? Translate(QStringLiteral("Colour under the pointer: %1"))
                              .arg(SpokenColour(FHooks.Code(FSampledColor), FSampledColor))
                        : Translate(FSamplerHint));
    const int zoom = FHooks.ZoomFactor();
    name(W.pbZoom, zoom == 0 ? Translate(QStringLiteral("Magnifier off"))
                             : Translate(QStringLiteral("Magnifier, zoom %1x, point %2, %3"))
                                   .arg(zoom)
                                   .arg(FSamplePoint.x())
                                   .arg(FSamplePoint.y()));
}

void TSamplingLoop::Repaint()
{
    W.pbColor->update();
    W.pbZoom->update();
}

void TSamplingLoop::RepaintMagnifierNow()
{
    W.pbZoom->repaint();
}
