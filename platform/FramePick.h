#pragma once
// A pick over pictures of the monitors already taken: each shown full screen in a pick window,
// the point following the pointer and the arrow keys, the lens showing the colour under it.
// Used by the backends' screen picks once they hold the pictures.

#include "platform/ScreenPick.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QRect>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QWindow;
class TPickWindow;

// One monitor: its rectangle on the desktop, the window's place in Qt's coordinates, and its
// pixels (more than the rectangle's size on a scaled monitor).
struct TPickMonitor
{
    QRect Place;
    QRect WindowPlace;
    QImage Image;
};

class TFramePick : public QObject
{
    Q_OBJECT
public:
    // Takes the keyboard and the pointer for a shown window; false when another program holds
    // either (then this one holds neither).
    using TInputGrab = std::function<bool(QWindow &window)>;

    // grab: the first window takes the pointer and the keyboard with it (X11, where the windows
    // bypass the window manager); without it the desktop gives the focus to the shown window.
    TFramePick(std::vector<TPickMonitor> monitors, const TPickOptions &options, TInputGrab grab,
               QObject *parent = nullptr);
    ~TFramePick() override;

    // Shows the windows; the point starts at start (desktop coordinates).
    void Show(QPoint start);

    // The colour at a point of a monitor's picture, as the options' average asks.
    TColor ColourAt(size_t monitor, QPoint point) const;

signals:
    void Picked(TColor colour, QPoint desktop);
    void Cancelled();
    // Another program held the keyboard or the pointer for as long as the grab was tried; the
    // windows are gone.
    void InputHeld();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MoveTo(size_t monitor, QPoint point);
    void Nudge(int dx, int dy);
    void Finish(bool picked);
    void Close();
    void Grab();
    QPoint DesktopOf(size_t monitor, QPoint point) const;
    // The monitor whose rectangle holds a desktop point, and the point in its picture.
    bool Locate(QPoint desktop, size_t &monitor, QPoint &point) const;

    std::vector<TPickMonitor> FMonitors;
    std::vector<std::unique_ptr<TPickWindow>> FWindows;
    TPickOptions FOptions;
    TInputGrab FGrab;
    QTimer FGrabTimer;
    QDeadlineTimer FGrabDeadline{QDeadlineTimer::Forever}; // set once the window is exposed
    size_t FMonitor = 0;
    QPoint FPoint;
    bool FDone = false;
};
