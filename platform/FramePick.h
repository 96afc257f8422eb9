#pragma once
// A pick over pictures of the monitors already taken: each shown full screen in a pick window,
// the point following the pointer and the arrow keys, the lens showing the colour under it.
// Used by the backends' screen picks once they hold the pictures.

#include "platform/ScreenPick.h"

#include <QImage>
#include <QRect>

#include <memory>
#include <vector>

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
    // grabInput: the first window takes the pointer and the keyboard (X11, where the windows
    // bypass the window manager); otherwise the desktop gives the focus to the shown window.
    TFramePick(std::vector<TPickMonitor> monitors, const TPickOptions &options, bool grabInput,
               QObject *parent = nullptr);
    ~TFramePick() override;

    // Shows the windows; the point starts at start (desktop coordinates).
    void Show(QPoint start);

    // The colour at a point of a monitor's picture, as the options' average asks.
    TColor ColourAt(size_t monitor, QPoint point) const;

signals:
    void Picked(TColor colour, QPoint desktop);
    void Cancelled();

private:
    void MoveTo(size_t monitor, QPoint point);
    void Nudge(int dx, int dy);
    void Finish(bool picked);
    void Grab();
    QPoint DesktopOf(size_t monitor, QPoint point) const;
    // The monitor whose rectangle holds a desktop point, and the point in its picture.
    bool Locate(QPoint desktop, size_t &monitor, QPoint &point) const;

    std::vector<TPickMonitor> FMonitors;
    std::vector<std::unique_ptr<TPickWindow>> FWindows;
    TPickOptions FOptions;
    bool FGrabInput = false;
    int FGrabTries = 0;
    size_t FMonitor = 0;
    QPoint FPoint;
    bool FDone = false;
};
