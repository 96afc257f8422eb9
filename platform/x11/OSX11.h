#pragma once
// Screen sampler and screen freezer on X11.

#include "platform/ImageSampler.h"

#include <QImage>

#include <xcb/xcb.h>

#include <memory>

struct TX11Context;

// Reads the root window (one GetImage request per rectangle), or the frozen image while frozen.
class TX11ColorSampler : public TImageSampler
{
public:
    explicit TX11ColorSampler(std::shared_ptr<TX11Context> context);

protected:
    QImage Read(const QRect &rect) override;

private:
    std::shared_ptr<TX11Context> FContext;
};

// Freezing takes one image of the whole root window and shows it in an override-redirect,
// input-transparent window above everything (raised again whenever another window maps or
// restacks). While frozen the sampler reads that image.
class TX11ScreenFreezer : public TScreenFreezer
{
public:
    explicit TX11ScreenFreezer(std::shared_ptr<TX11Context> context);
    ~TX11ScreenFreezer() override;

    xcb_window_t OverlayWindow() const { return FWindow; }

protected:
    void DoFreeze() override;
    void DoUnfreeze() override;

private:
    void OnEvent(const xcb_generic_event_t &event);

    std::shared_ptr<TX11Context> FContext;
    xcb_window_t FWindow = XCB_WINDOW_NONE;
    int FListener = 0;
};
