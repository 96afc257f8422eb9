#include "platform/PickWindow.h"

#include "colour/Magnifier.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
// The lens: 15 x 15 pixels of the picture, each 9 x 9 (the main window's 9x view), a frame,
// and the code below it; it keeps this distance from the point.
constexpr int Zoom = 9;
constexpr int LensPixels = 15;
constexpr int LensInner = Zoom * LensPixels;
constexpr int LensOffset = 24;
constexpr int LabelPadding = 4;
} // namespace

TPickWindow::TPickWindow(const QRect &windowPlace, const QImage &image)
    // The pick paints its own lens, in image pixels: the freeze window's lens stays off.
    : TFreezeWindow(windowPlace, image, TFreezeLens{}, {}), FPixels(image)
{
}

QPoint TPickWindow::ImagePoint(const QPointF &local) const
{
    const double sx = width() > 0 ? double(FPixels.width()) / width() : 1;
    const double sy = height() > 0 ? double(FPixels.height()) / height() : 1;
    return {int(std::floor(local.x() * sx)), int(std::floor(local.y() * sy))};
}

QPointF TPickWindow::LocalOf(QPoint point) const
{
    const double sx = FPixels.width() > 0 ? double(width()) / FPixels.width() : 1;
    const double sy = FPixels.height() > 0 ? double(height()) / FPixels.height() : 1;
    return {(point.x() + 0.5) * sx, (point.y() + 0.5) * sy};
}

void TPickWindow::ShowLens(QPoint point, int sampleSize, const QString &code)
{
    FLens = true;
    FPoint = point;
    FSampleSize = sampleSize;
    FCode = code;
    requestUpdate();
    update();
}

void TPickWindow::HideLens()
{
    if (!FLens)
        return;
    FLens = false;
    update();
}

void TPickWindow::paintEvent(QPaintEvent *event)
{
    TFreezeWindow::paintEvent(event);
    if (!FLens)
        return;
    QPainter painter(this);
    PaintLens(painter);
}

void TPickWindow::PaintLens(QPainter &painter)
{
    const QFontMetrics metrics(painter.font());
    const int labelHeight = metrics.height() + 2 * LabelPadding;
    const QSize lens(LensInner + 2, LensInner + 2 + labelHeight);
    // Below right of the point, or on the other side where the monitor ends.
    const QPointF at = LocalOf(FPoint);
    int left = int(at.x()) + LensOffset, top = int(at.y()) + LensOffset;
    if (left + lens.width() > width())
        left = int(at.x()) - LensOffset - lens.width();
    if (top + lens.height() > height())
        top = int(at.y()) - LensOffset - lens.height();
    painter.translate(left, top);

    const QRect inner(1, 1, LensInner, LensInner);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawRect(QRect(0, 0, lens.width() - 1, lens.height() - 1));
    const TMagnifierGeometry g =
        MagnifierGeometry(FPoint, LensInner, LensInner, Zoom, FSampleSize > 1 ? FSampleSize : 0);
    // Every picture pixel a 9 x 9 block, what lies outside the monitor black.
    QImage area(g.Source.size(), QImage::Format_RGB32);
    area.fill(Qt::black);
    {
        QPainter copy(&area);
        copy.drawImage(QPoint(0, 0), FPixels, g.Source);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(inner, area);
    // The box and the cross-hair count in the lens's coordinates, its frame included.
    if (g.HasBox) {
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(g.Box.adjusted(0, 0, -1, -1));
    }
    painter.setPen(QColor(255, 0, 0));
    painter.drawLine(inner.left(), g.Centre.y(), inner.right(), g.Centre.y());
    painter.drawLine(g.Centre.x(), inner.top(), g.Centre.x(), inner.bottom());

    const QRect label(1, LensInner + 2, LensInner, labelHeight - 1);
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignCenter, FCode);
}

void TPickWindow::mouseMoveEvent(QMouseEvent *event)
{
    FPointer = ImagePoint(event->position());
    if (OnPointer)
        OnPointer(*FPointer);
}

void TPickWindow::FollowButton(QMouseEvent *event)
{
    // A click where the pointer last moved keeps the point the arrow keys may have moved since.
    const QPoint point = ImagePoint(event->position());
    if (FPointer && *FPointer == point)
        return;
    FPointer = point;
    if (OnPointer)
        OnPointer(point);
}

void TPickWindow::mousePressEvent(QMouseEvent *event)
{
    FollowButton(event);
}

void TPickWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        FollowButton(event);
        if (OnPick)
            OnPick();
    } else if (event->button() == Qt::RightButton && OnCancel) {
        OnCancel();
    }
}

void TPickWindow::keyPressEvent(QKeyEvent *event)
{
    const int step = event->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        if (OnNudge)
            OnNudge(-step, 0);
        return;
    case Qt::Key_Right:
        if (OnNudge)
            OnNudge(step, 0);
        return;
    case Qt::Key_Up:
        if (OnNudge)
            OnNudge(0, -step);
        return;
    case Qt::Key_Down:
        if (OnNudge)
            OnNudge(0, step);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (OnPick)
            OnPick();
        return;
    case Qt::Key_Escape:
        if (OnCancel)
            OnCancel();
        return;
    default:
        return;
    }
}
