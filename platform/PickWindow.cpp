/*
 * Turns pointer, button and key input on a frozen monitor picture into callbacks in image pixels,
 * and draws the lens for the point the pick chooses. Window positions map to image pixels by the
 * ratio of image size to window size, so a scaled monitor gives more image pixels than window
 * pixels. The lens is painted by PaintPictureLens from this window's own copy of the pixels,
 * through the freeze window's ShowLens.
 */
#include "platform/PickWindow.h"

#include "platform/Lens.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

TPickWindow::TPickWindow(const QRect &windowPlace, const QImage &image)
    // The pick paints its own lens, in image pixels: the freeze window's lens stays off.
    : TFreezeWindow(windowPlace, image, TFreezeLens{}, {}), FPixels(image)
{
}

QPoint TPickWindow::ImagePoint(const QPointF &local) const
{
    // E.g. a 3840-pixel image in a 1920-wide window gives sx 2, so local x 100.7 maps to
    // floor(201.4) = 201; a zero-size window keeps the ratio at 1.
    const double sx = width() > 0 ? double(FPixels.width()) / width() : 1;
    const double sy = height() > 0 ? double(FPixels.height()) / height() : 1;
    return {int(std::floor(local.x() * sx)), int(std::floor(local.y() * sy))};
}

void TPickWindow::ShowLens(QPoint point, int sampleSize, TColor colour, const QString &code)
{
    FView.SampleSize = sampleSize;
    FView.Colour = colour;
    FView.Code = code;
    // The paint callback captures this copy, so later changes to FView do not alter a lens already
    // handed over.
    const TLensView view = FView;
    const QRect place = PictureLensPlace(size(), FPixels.size(), point,
                                         QFontMetrics(QGuiApplication::font()).height());
    TFreezeWindow::ShowLens(place, [this, point, view](QPainter &painter) {
        PaintPictureLens(painter, size(), FPixels, point, view);
    });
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
    // Any button's press follows the pointer; only a left release picks, and only a right release
    // cancels.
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
    // Shift makes each arrow step 10 pixels instead of 1.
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
