#pragma once
// One monitor of a pick: its frozen picture full screen (the freeze window), with the
// magnifier lens drawn where the pick point is on this monitor. The window only tells what the
// user does; the pick (FramePick.h) keeps the point and decides.

#include "platform/FreezeWindow.h"
#include "platform/Lens.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class TPickWindow : public TFreezeWindow
{
public:
    // windowPlace: where the window goes (Qt's coordinates of the monitor); image: the
    // monitor's pixels, which may be more than the window's size (a scaled monitor).
    TPickWindow(const QRect &windowPlace, const QImage &image);

    // The point in image pixels under a pointer position of the window.
    QPoint ImagePoint(const QPointF &local) const;

    // The lens at point (image pixels) showing colour and its code, or no lens (HideLens).
    void ShowLens(QPoint point, int sampleSize, TColor colour, const QString &code);
    // Where the pointer is when the window appears (image pixels), before any move is seen.
    void SetPointer(QPoint point) { FPointer = point; }

    std::function<void(QPoint point)> OnPointer; // image pixels
    std::function<void(int dx, int dy)> OnNudge; // arrow keys: pixels to move
    std::function<void()> OnPick;                // left click, Enter
    std::function<void()> OnCancel;              // Escape, right click

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FollowButton(QMouseEvent *event);

    QImage FPixels;
    TLensView FView;                // at the main window's 9x
    std::optional<QPoint> FPointer; // where the pointer last moved, in image pixels
};
