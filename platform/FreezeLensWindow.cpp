/*
 * Shows a small frameless window whose picture comes from a callback, drawn in the parent window's
 * coordinates, and passes the pointer on to the parent. Show keeps the callback, moves the window
 * to its place, shows it if hidden and asks for a repaint; paintEvent then runs the callback.
 * Mouse and enter events are turned into the parent's coordinates by adding this window's position
 * and sent to the parent, which handles them as its own.
 */
#include "platform/FreezeLensWindow.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

TFreezeLensWindow::TFreezeLensWindow(QWindow *parent) : QRasterWindow(parent)
{
    setFlags(Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
             Qt::WindowDoesNotAcceptFocus);
}

void TFreezeLensWindow::Show(const QRect &place, std::function<void(QPainter &)> paint)
{
    FPaint = std::move(paint);
    setGeometry(place);
    if (!isVisible())
        show();
    update();
}

void TFreezeLensWindow::paintEvent(QPaintEvent *)
{
    if (!FPaint)
        return;
    QPainter painter(this);
    // Shifting by minus the window's place lets the callback draw in parent coordinates: with the
    // lens at (100, 50), the parent point (110, 60) lands at (10, 10) here.
    painter.translate(-position());
    FPaint(painter);
}

bool TFreezeLensWindow::event(QEvent *event)
{
    // The window below gets the pointer in its own coordinates; a pointer coming onto the lens
    // is a move there, which takes the lens away from under it.
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF local = mouse->position() + position();
        QMouseEvent handed(mouse->type(), local, local, mouse->globalPosition(), mouse->button(),
                           mouse->buttons(), mouse->modifiers());
        QCoreApplication::sendEvent(parent(), &handed);
        return true;
    }
    case QEvent::Enter: {
        const auto *enter = static_cast<QEnterEvent *>(event);
        const QPointF local = enter->position() + position();
        // An enter carries no button of its own, so it becomes a move with the buttons and
        // modifiers held right now.
        QMouseEvent handed(QEvent::MouseMove, local, local, enter->globalPosition(), Qt::NoButton,
                           QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
        QCoreApplication::sendEvent(parent(), &handed);
        return true;
    }
    default:
        return QRasterWindow::event(event);
    }
}
