// The sampling tick, the swatch and the magnifier, zoom steps, point lock, screen freeze and the
// Ctrl+arrow nudge.

#include "app/GUIMain.h"

#include "app/ActionChoice.h"
#include "app/PaintBox.h"
#include "colour/Magnifier.h"
#include "gui/VisionSimulation.h"
#include "lang/GUILang.h"
#include "platform/ImageSampler.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace {
// The tick, and the slower tick while it rests (see RestWhileStill).
constexpr int TickMs = 100;
constexpr int RestingTickMs = 1000;
// Ticks that find the pointer where it was before the tick rests.
constexpr int StillTicksBeforeRest = 10;
} // namespace

void TfmColorPicker::TimerTimer()
{
    // The freeze ends in the frozen screen's own window (Escape, a click) as well.
    acFreezeScreen->setChecked(FFreezer->Frozen());
    if (isMinimized()) {
        // Nothing is sampled while minimised; the tick starts again when the window is
        // restored (event()).
        StopResting();
        Timer->stop();
        return;
    }
    const QString hint = FSampler->Hint();
    if (FCaptureWaiting && !FSampler->Waiting()) {
        FCaptureWaiting = false;
        // A freeze begun meanwhile is the user's newer wish.
        if (!FFreezer->Frozen())
            CaptureColor();
    }
    if (hint != FSamplerHint) {
        FSamplerHint = hint;
        pbColor->update();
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
    const int size = SampleSize();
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
            pbColor->update();
        if (FZoomPixels != FZoomShown || FZoomSource.size() != FZoomShownSize ||
            size != FZoomShownSampleSize)
            pbZoom->update();
        else
            FZoomPixels = QImage(); // a repaint for another reason reads the screen anew
    }
    FSampledOnce = true;
    UpdateSwatchName();
    UpdateAccessibleNames();
    SetLabelText(lbPosition, QStringLiteral("[%1, %2]").arg(p.x()).arg(p.y()));
    SetLabelText(lbColor, FormatColorCode(FSampledColor, false));
}

void TfmColorPicker::SetLabelText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

void TfmColorPicker::RestWhileStill()
{
    if (FResting || ++FStillTicks < StillTicksBeforeRest)
        return;
    // The server reports the first move at once. Where it reports only a device's moves, a slow
    // look at the pointer still finds one that a program placed.
    TPlatformServices &platform = ThePlatform();
    using TReach = TPlatformServices::TPointerWatchReach;
    const TReach reach = platform.WatchPointer([this] {
        StopResting();
        TimerTimer();
    });
    if (reach == TReach::None)
        return;
    FResting = true;
    FRestLooks = reach != TReach::EveryMove;
    Timer->start(RestingTickMs);
    // A move between the tick's look and the start of the watch.
    if (platform.PointerPos() != FSamplePoint) {
        StopResting();
        TimerTimer();
    }
}

void TfmColorPicker::StopResting()
{
    FStillTicks = 0;
    if (!FResting)
        return;
    FResting = false;
    ThePlatform().StopWatchingPointer();
    Timer->start(TickMs);
}

TMagnifierGeometry TfmColorPicker::ZoomGeometry() const
{
    // The magnifier counts in the screen's own pixels: on a scaled display (device pixel ratio
    // above 1) every screen pixel is still a z x z block.
    const QSize size = (QSizeF(pbZoom->size()) * pbZoom->devicePixelRatio()).toSize();
    return MagnifierGeometry(FSamplePoint, size.width() - 2, size.height() - 2, ZoomFactor(),
                             SampleSize());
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

TColor TfmColorPicker::SampleColor()
{
    const int size = SampleSize();
    if (size == 0)
        return 0;
    return FSampler->GetColor(FSamplePoint.x(), FSamplePoint.y(), size);
}

void TfmColorPicker::pbColorPaint(QPainter &painter)
{
    const QRect client = pbColor->rect();
    painter.setPen(Qt::black);
    if (!FSamplerHint.isEmpty()) {
        // No colour is known: say why instead of showing a stale or black one.
        painter.setBrush(pbColor->palette().button());
        DrawRectangle(painter, client);
        painter.setPen(pbColor->palette().buttonText().color());
        painter.drawText(client.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap,
                         Translate(FSamplerHint));
        FShownColor = NoColor;
        return;
    }
    FShownColor = FSampledColor;
    FShownSize = SampleSize();
    painter.setBrush(ShownQColor(FSampledColor));
    DrawRectangle(painter, client);
    DrawSimulationMark(painter, client);
    if (acColorPickingArea1Px->isChecked())
        return;
    const int size = SampleSize();
    const QString caption = size > 1 ? Translate(QStringLiteral("%1x%1 Avg")).arg(size) : QString();
    painter.setPen(Qt::black);
    painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, caption);
}

void TfmColorPicker::pbZoomPaint(QPainter &painter)
{
    // The magnifier counts in the screen's own pixels: on a scaled display (device pixel ratio
    // above 1) every screen pixel is still a z x z block and the frame, box and cross-hair are
    // one screen pixel wide.
    const qreal ratio = pbZoom->devicePixelRatio();
    painter.scale(1 / ratio, 1 / ratio);
    QRect r(QPoint(0, 0), (QSizeF(pbZoom->size()) * ratio).toSize());
    painter.setPen(Qt::black);
    painter.setBrush(pbZoom->palette().button());
    DrawRectangle(painter, r);
    r.adjust(1, 1, -1, -1);
    const TMagnifierGeometry g =
        MagnifierGeometry(FSamplePoint, r.width(), r.height(), ZoomFactor(), SampleSize());
    FZoomShownSize = g.Source.size();
    FZoomShownSampleSize = SampleSize();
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
    StopResting();
    FFreezer->Toggle();
    acFreezeScreen->setChecked(FFreezer->Frozen());
}

void TfmColorPicker::pbColorClick()
{
    // The swatch that asks for a freeze starts one (a locked point is read without).
    if (!FFreezer->Frozen() && !FPointLocked && FSampler->PointerUnknown())
        ToggleScreenFreeze();
}

void TfmColorPicker::TogglePointLock()
{
    FPointLocked = !FPointLocked;
    // A locked point is read at every tick; an unlocked one only when the pointer moves.
    StopResting();
    if (!FPointLocked)
        FSampler->StopWatching();
    QFont font = lbPosition->font();
    font.setBold(FPointLocked);
    lbPosition->setFont(font);
    FLockedPoint = FPointLocked ? ThePlatform().PointerPos() : QPoint(0, 0);
}

void TfmColorPicker::NudgePointer(int key, Qt::KeyboardModifiers shift)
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
