#pragma once
// Whether anything was drawn in an area of a root window, from the DAMAGE extension's reports:
// no request while nothing is drawn there, however often it is asked.

#include <QRect>
#include <QSize>

#include <xcb/xcb.h>

struct TX11Context;

class TDamageWatch
{
public:
    explicit TDamageWatch(TX11Context &context) : FContext(context) {}
    ~TDamageWatch() { Stop(); }
    TDamageWatch(const TDamageWatch &) = delete;
    TDamageWatch &operator=(const TDamageWatch &) = delete;

    // False only when nothing has been drawn in area of root since the previous call with the
    // same root and area, and the screen was neither frozen, thawed nor resized meanwhile.
    // Always true without the extension.
    bool Changed(xcb_window_t root, const QRect &area);
    // Drops the damage object: no more reports until the next Changed.
    void Stop();

private:
    bool Start(xcb_window_t root);
    void Note(const xcb_generic_event_t &event);
    void Repair();

    TX11Context &FContext;
    bool FAsked = false;
    uint8_t FFirstEvent = 0; // 0: no DAMAGE extension
    uint32_t FDamage = 0;    // the damage object, 0 while none
    xcb_window_t FRoot = XCB_WINDOW_NONE;
    QRect FArea;
    QSize FRootSize;
    int FFreezeChanges = 0;
    bool FDrawn = false; // something was drawn in FArea since the last repair
    // The sequence number of the last repair: reports of the server from before it are old.
    unsigned FRepaired = 0;
    int FObserver = 0;
};
