#include "platform/wayland/FreezeWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

TFreezeWindow::TFreezeWindow(const QRect &place, const QImage &image) : FPlace(place), FImage(image)
{
    setTitle(QStringLiteral("Tintorel"));
    setFlag(Qt::FramelessWindowHint);
    setCursor(Qt::CrossCursor);
    // The monitor at the frame's place; its Qt coordinates are the desktop's.
    const auto screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        if (screen->geometry().topLeft() == place.topLeft())
            setScreen(screen);
    setGeometry(QRect(place.topLeft(), place.size()));
}

QPoint TFreezeWindow::Desktop(const QPointF &local) const
{
    // The window covers the monitor: window coordinates scale to the monitor's desktop size.
    const double sx = width() > 0 ? double(FPlace.width()) / width() : 1;
    const double sy = height() > 0 ? double(FPlace.height()) / height() : 1;
    return FPlace.topLeft() +
           QPoint(int(std::floor(local.x() * sx)), int(std::floor(local.y() * sy)));
}

void TFreezeWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, width(), height()), FImage);
}

void TFreezeWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (OnPointer)
        OnPointer(Desktop(event->position()));
}

void TFreezeWindow::mousePressEvent(QMouseEvent *event)
{
    if (OnPointer)
        OnPointer(Desktop(event->position()));
}

void TFreezeWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (OnPointer)
        OnPointer(Desktop(event->position()));
    if (event->button() == Qt::LeftButton && OnClick)
        OnClick();
}

void TFreezeWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && OnEscape)
        OnEscape();
}
