#pragma once
// One monitor's kept frame, full screen on that monitor. The pointer over it is the sample
// point (Qt's own pointer events, so this works on every compositor); a left click captures,
// Escape ends the freeze.

#include <QImage>
#include <QRasterWindow>
#include <QRect>

#include <functional>

class TFreezeWindow : public QRasterWindow
{
public:
    // place: the monitor's rectangle on the desktop; image: its kept frame.
    TFreezeWindow(const QRect &place, const QImage &image);

    std::function<void(QPoint desktop)> OnPointer;
    std::function<void()> OnClick;
    std::function<void()> OnEscape;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPoint Desktop(const QPointF &local) const;

    QRect FPlace;
    QImage FImage;
};
