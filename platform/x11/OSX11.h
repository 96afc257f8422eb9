#pragma once
// Screen sampler and screen freezer on X11.

#include "platform/ImageSampler.h"
#include "platform/x11/DamageWatchX11.h"

#include <QImage>

#include <xcb/xcb.h>

#include <memory>
#include <vector>

struct TX11Context;

// Reads the root window of the screen the pointer was last seen on (one GetImage request per
// rectangle), or the frozen image while frozen. Changes of a watched area are learnt from the
// DAMAGE extension.
class TX11ColorSampler : public TImageSampler
{
public:
    explicit TX11ColorSampler(std::shared_ptr<TX11Context> context);

    bool Changed(const QRect &area) override;
    void StopWatching() override { FDamage.Stop(); }

protected:
    QImage Read(const QRect &rect) override;

private:
    xcb_window_t ReadRoot() const;

    std::shared_ptr<TX11Context> FContext;
    TDamageWatch FDamage;
};

// Freezing takes one image of every screen's root window and shows it in an override-redirect,
// input-transparent window above everything on that screen (raised again whenever another
// window maps or restacks). While frozen the sampler reads those images; a part of the screen
// that was added after the freeze (a larger resolution, a monitor plugged in) stays live.
class TX11ScreenFreezer : public TScreenFreezer
{
public:
    explicit TX11ScreenFreezer(std::shared_ptr<TX11Context> context);
    ~TX11ScreenFreezer() override;

    // The window that shows the frozen picture on the first screen (none while live).
    xcb_window_t OverlayWindow() const
    {
        return FWindows.empty() ? xcb_window_t(XCB_WINDOW_NONE) : FWindows.front();
    }

protected:
    void DoFreeze() override;
    void DoUnfreeze() override;

private:
    void OnEvent(const xcb_generic_event_t &event);

    std::shared_ptr<TX11Context> FContext;
    std::vector<xcb_window_t> FWindows; // one per screen, in the server's order of screens
    int FListener = 0;
};
