#pragma once
// The lens over a frozen screen in a small window of its own above the frozen screen's window
// (on Wayland a subsurface): a pointer move repaints and moves only this window, so the
// full-screen picture below is painted once and its one buffer is never drawn again. The
// pointer goes through it to the window below; where the window system still gives it to the
// lens (not every compositor honours a window that takes no input), the lens hands it on.

#include <QRasterWindow>

#include <functional>

class TFreezeLensWindow : public QRasterWindow
{
public:
    explicit TFreezeLensWindow(QWindow *parent);

    // Shows the lens at place (the parent window's coordinates); paint draws it with the
    // painter in the parent window's coordinates.
    void Show(const QRect &place, std::function<void(QPainter &)> paint);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    std::function<void(QPainter &)> FPaint;
};
