#pragma once
// Small helpers of the X11 backend's tests: waiting with the event loop running, and a
// frameless test window at a fixed place of the screen showing a known picture.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWidget>

#include <functional>
#include <map>

// Runs the event loop until done() is true or timeoutMs passed; answers done().
inline bool WaitUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return done();
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// Runs the event loop for ms milliseconds.
inline void Pump(int ms)
{
    WaitUntil([] { return false; }, ms);
}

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
