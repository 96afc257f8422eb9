#pragma once
// One monitor's kept frame, full screen on that monitor. The pointer over it is the sample
// point (Qt's own pointer events, so this works on every compositor; a cursor drawn into the
// frame is never taken for it); a lens shows the pixels there. A left click or Enter captures,
// Escape or a right click ends the freeze.
//
// The frame is painted once into the window's one buffer (again only for a new window size);
// the lens is a small window of its own above it, so a pointer move never draws the frame
// again and the compositor is never handed a second full-screen buffer. That buffer can be
// the one copy of the picture (OnPictureMoved). Without a reader
// (read) the window shows no lens of its own.

#include "platform/OS.h"

#include <QBackingStore>
#include <QImage>
#include <QRect>
#include <QWindow>

#include <functional>

class QPainter;
class TFreezeLensWindow;

class TFreezeWindow : public QWindow
{
public:
    // place: the monitor's rectangle on the desktop; image: its kept frame; read: the kept
    // desktop's pixels in a rectangle, for the lens.
    TFreezeWindow(const QRect &place, const QImage &image, const TFreezeLens &lens,
                  std::function<QImage(const QRect &)> read);

    // The lens goes from this window (the pointer is over another monitor's).
    void HideLens();

    std::function<void(QPoint desktop)> OnPointer;
    std::function<void()> OnClick;
    std::function<void()> OnEscape;
    // Where the picture's pixels are now: once painted into the window's buffer pixel for pixel
    // (the window's size in device pixels is the picture's), the window holds no copy of its
    // own and shows and lends that buffer, which lives as long as the window; before a new
    // size needs a new buffer, a copy again. Without this the window keeps its picture.
    std::function<void(const QImage &picture)> OnPictureMoved;

protected:
    // The lens at place (window coordinates), drawn by paint with the painter in window
    // coordinates.
    void ShowLens(const QRect &place, std::function<void(QPainter &)> paint);

    void exposeEvent(QExposeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Shows region of the picture, painting the whole picture first where the window's buffer
    // does not hold it yet.
    void ShowPicture(const QRegion &region);
    QPoint Desktop(const QPointF &local) const;
    void MovePointer(const QPointF &local);

    QRect FPlace;
    QImage FImage;
    TFreezeLens FLens;
    std::function<QImage(const QRect &)> FRead;
    QBackingStore FStore;
    bool FPainted = false;
    bool FInBuffer = false; // FImage is the buffer's memory
    TFreezeLensWindow *FLensWindow;
};
