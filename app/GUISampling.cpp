// The sampling tick, the swatch and the magnifier, zoom steps, point lock, screen freeze and the
// Ctrl+arrow nudge.

#include "app/GUIMain.h"

#include "app/ActionChoice.h"
#include "app/PaintBox.h"
#include "colour/Magnifier.h"
#include "lang/GUILang.h"

#include <QAction>
#include <QLabel>

void TfmColorPicker::TimerTimer()
{
    // The freeze ends in the frozen screen's own window (Escape, a click) as well.
    acFreezeScreen->setChecked(FFreezer->Frozen());
    if (isMinimized())
        return;
    const QString hint = FSampler->Hint();
    if (hint != FSamplerHint) {
        FSamplerHint = hint;
        pbColor->update();
    }
    const QPoint p = FPointLocked ? FLockedPoint : ThePlatform().PointerPos();
    // With the pointer at rest nothing is read; a locked point is read at every tick, so it
    // follows changes of the screen under it.
    if (!FPointLocked && p == FSamplePoint)
        return;
    FSamplePoint = p;
    FSampledColor = SampleColor();
    pbColor->update();
    lbPosition->setText(QStringLiteral("[%1, %2]").arg(p.x()).arg(p.y()));
    lbColor->setText(FormatColorCode(FSampledColor, false));
    pbZoom->update();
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
        return;
    }
    painter.setBrush(ToQColor(FSampledColor));
    DrawRectangle(painter, client);
    if (acColorPickingArea1Px->isChecked())
        return;
    QString caption;
    if (acColorPickingArea3Px->isChecked())
        caption = QStringLiteral("3x3 Avg");
    else if (acColorPickingArea5Px->isChecked())
        caption = QStringLiteral("5x5 Avg");
    else if (acColorPickingArea7Px->isChecked())
        caption = QStringLiteral("7x7 Avg");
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
    if (g.Source.isNull())
        return;
    FSampler->DrawScreenArea(g.Source, r, painter);
    if (g.HasBox) {
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        painter.setBrush(Qt::NoBrush);
        DrawRectangle(painter, g.Box);
    }
    // The cross-hair runs across the whole inner area (right and bottom exclusive).
    painter.setPen(QColor(255, 0, 0));
    painter.drawLine(r.left(), g.Centre.y(), r.right(), g.Centre.y());
    painter.drawLine(g.Centre.x(), r.top(), g.Centre.x(), r.bottom());
}

void TfmColorPicker::acZoomUpExecute()
{
    if (acZoom3x->isChecked())
        acZoom9x->setChecked(true);
    else if (acZoom9x->isChecked())
        acZoom15x->setChecked(true);
    pbZoom->repaint();
}

void TfmColorPicker::acZoomDownExecute()
{
    if (acZoom15x->isChecked())
        acZoom9x->setChecked(true);
    else if (acZoom9x->isChecked())
        acZoom3x->setChecked(true);
    pbZoom->repaint();
}

void TfmColorPicker::ToggleScreenFreeze()
{
    FFreezer->Toggle();
    acFreezeScreen->setChecked(FFreezer->Frozen());
}

void TfmColorPicker::pbColorClick()
{
    // The swatch that asks for a freeze starts one.
    if (!FFreezer->Frozen() && FSampler->PointerUnknown())
        ToggleScreenFreeze();
}

void TfmColorPicker::TogglePointLock()
{
    FPointLocked = !FPointLocked;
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
    if (movePointer)
        ThePlatform().SetPointerPos(p);
    else
        FLockedPoint = p;
}
