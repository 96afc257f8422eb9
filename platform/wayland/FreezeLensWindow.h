#pragma once
// The lens over a frozen screen in a small window of its own above the frozen screen's window
// (on Wayland a subsurface): a pointer move repaints and moves only this window, so the
// full-screen picture below is painted once and its one buffer is never drawn again. Pointer
// and keyboard go through it to the window below.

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

private:
    std::function<void(QPainter &)> FPaint;
};
