#pragma once
// One monitor's kept frame, full screen on that monitor. The pointer over it is the sample
// point (Qt's own pointer events, so this works on every compositor; a cursor drawn into the
// frame is never taken for it); a lens shows the pixels there. A left click or Enter captures,
// Escape or a right click ends the freeze.

#include "platform/OS.h"

#include <QImage>
#include <QRasterWindow>
#include <QRect>

#include <functional>

class TFreezeWindow : public QRasterWindow
{
public:
    // place: the monitor's rectangle on the desktop; image: its kept frame; read: the kept
    // desktop's pixels in a rectangle, for the lens.
    TFreezeWindow(const QRect &place, const QImage &image, const TFreezeLens &lens,
                  std::function<QImage(const QRect &)> read);

    std::function<void(QPoint desktop)> OnPointer;
    std::function<void()> OnClick;
    std::function<void()> OnEscape;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    QPoint Desktop(const QPointF &local) const;
    void MovePointer(const QPointF &local);
    QRect LensRect() const;

    QRect FPlace;
    QImage FImage;
    TFreezeLens FLens;
    std::function<QImage(const QRect &)> FRead;
    bool FPointerIn = false;
    QPoint FLocal;
};
