#pragma once
// Small helpers of the X11 backend's tests: a frameless test window at a fixed place of the
// screen showing a known picture, and the waits of support/Wait.h.

#include "support/Wait.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <map>

class TPictureWindow : public QWidget
{
public:
    TPictureWindow(const QImage &picture, QPoint topLeft)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                               Qt::WindowStaysOnTopHint),
          Picture(picture)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(QRect(topLeft, picture.size()));
        show();
    }

    void SetPicture(const QImage &picture)
    {
        Picture = picture;
        update();
    }

    QImage Picture;
    int Paints = 0;
    std::map<Qt::MouseButton, int> Releases;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, Picture);
        ++Paints;
    }
    void mouseReleaseEvent(QMouseEvent *event) override { ++Releases[event->button()]; }
};

// A picture of one colour.
inline QImage Filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
