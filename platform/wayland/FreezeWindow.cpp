/*
 * Shows one monitor's kept frame in a frameless window on that monitor. The frame is scaled to
 * fill the window. Pointer events and Enter events store the pointer's window position in FLocal
 * and mark the pointer as inside, and Leave clears that mark. While the pointer is inside,
 * paintEvent draws the lens at LensRect with the colour under the pointer's desktop point. Clicks
 * and keys call the OnClick and OnEscape callbacks, and each pointer move reports the desktop
 * point through OnPointer.
 */
#include "platform/wayland/FreezeWindow.h"

#include "platform/Lens.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

TFreezeWindow::TFreezeWindow(const QRect &place, const QImage &image, const TFreezeLens &lens,
                             std::function<QImage(const QRect &)> read)
    : FPlace(place), FImage(image), FLens(lens), FRead(std::move(read))
{
    setTitle(QStringLiteral("Tintorel"));
    setFlag(Qt::FramelessWindowHint);
    setCursor(Qt::CrossCursor);
    // The monitor at the frame's place; its Qt coordinates are the desktop's.
    const auto screens = QGuiApplication::screens();
    // The screen whose top-left corner matches the frame's; if several match, the last one is
    // kept.
    for (QScreen *screen : screens)
        if (screen->geometry().topLeft() == place.topLeft())
            setScreen(screen);
    setGeometry(QRect(place.topLeft(), place.size()));
}

QPoint TFreezeWindow::Desktop(const QPointF &local) const
{
    // The window covers the monitor: window coordinates scale to the monitor's desktop size.
    const double sx = width() > 0 ? double(FPlace.width()) / width() : 1;
    // A zero-sized window maps one to one instead of dividing by zero.
    const double sy = height() > 0 ? double(FPlace.height()) / height() : 1;
    // Rounded down, so a window point of (100.5, 40.2) with a scale of 2 on a monitor at (1920, 0)
    // becomes (2121, 80).
    return FPlace.topLeft() +
           QPoint(int(std::floor(local.x() * sx)), int(std::floor(local.y() * sy)));
}

QRect TFreezeWindow::LensRect() const
{
    // The lens is placed in window coordinates, using FLocal rather than the desktop point, and is
    // kept inside the window.
    return LensPlace(FLocal, LensSize(QFontMetrics(QGuiApplication::font()).height()),
                     QRect(0, 0, width(), height()));
}

void TFreezeWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, width(), height()), FImage);
    // The bare frame is shown while the pointer is elsewhere or no pixel reader was given.
    if (!FPointerIn || !FRead)
        return;
    const QPoint desktop = Desktop(FLocal);
    TLensView view;
    view.Zoom = FLens.Zoom ? FLens.Zoom() : 0;
    view.SampleSize = FLens.SampleSize ? FLens.SampleSize() : 1;
    view.Colour = FLens.Color ? FLens.Color(desktop) : 0;
    view.Code = FLens.Code ? FLens.Code(view.Colour) : QString();
    PaintLens(painter, LensRect(), desktop, view, FRead);
}

void TFreezeWindow::MovePointer(const QPointF &local)
{
    // Only the lens's old and new places are repainted.
    if (FPointerIn)
        update(LensRect());
    FPointerIn = true;
    FLocal = QPoint(int(std::floor(local.x())), int(std::floor(local.y())));
    update(LensRect());
    if (OnPointer)
        OnPointer(Desktop(local));
}

void TFreezeWindow::mouseMoveEvent(QMouseEvent *event)
{
    MovePointer(event->position());
}

void TFreezeWindow::mousePressEvent(QMouseEvent *event)
{
    MovePointer(event->position());
}

void TFreezeWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // The release position is recorded first, so a click captures at the exact point where the
    // button came up.
    MovePointer(event->position());
    if (event->button() == Qt::LeftButton && OnClick)
        OnClick();
    else if (event->button() == Qt::RightButton && OnEscape)
        OnEscape();
}

void TFreezeWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && OnEscape)
        OnEscape();
    else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OnClick)
        OnClick();
}

bool TFreezeWindow::event(QEvent *event)
{
    // The pointer's place as the window appears under it, before it moves.
    if (event->type() == QEvent::Enter)
        MovePointer(static_cast<QEnterEvent *>(event)->position());
    // The lens stays on the monitor the pointer is over.
    if (event->type() == QEvent::Leave && FPointerIn) {
        // The lens's area is repainted while FPointerIn is still set; once it is cleared,
        // paintEvent draws only the frame there.
        update(LensRect());
        FPointerIn = false;
    }
    return QRasterWindow::event(event);
}
