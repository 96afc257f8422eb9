/*
 * A frameless child window that holds the lens. Show stores a paint callback and moves the window,
 * and paintEvent runs that callback with the painter moved into the parent window's coordinates.
 */
#include "platform/wayland/FreezeLensWindow.h"

#include <QPainter>

TFreezeLensWindow::TFreezeLensWindow(QWindow *parent) : QRasterWindow(parent)
{
    // The window takes no input and no focus, so clicks and keys go to the frozen window below.
    setFlags(Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
             Qt::WindowDoesNotAcceptFocus);
}

void TFreezeLensWindow::Show(const QRect &place, std::function<void(QPainter &)> paint)
{
    FPaint = std::move(paint);
    setGeometry(place);
    // Shown only on the first call; later calls just move the window and schedule a repaint.
    if (!isVisible())
        show();
    update();
}

void TFreezeLensWindow::paintEvent(QPaintEvent *)
{
    if (!FPaint)
        return;
    QPainter painter(this);
    // position() is the offset inside the parent window, so after this shift the callback can draw
    // at parent coordinates such as LensPlace's result.
    painter.translate(-position());
    FPaint(painter);
}
