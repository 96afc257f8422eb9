#include "platform/x11/DamageWatchX11.h"

#include "platform/x11/X11Context.h"

#include <xcb/damage.h>

// The damage object reports in delta rectangles: one event for each part of the root that is
// drawn while it is not yet in the object's damaged region. Drawing elsewhere than in the watched
// area is left in the region, so a clock or a video elsewhere reports once and then no more; the
// region is emptied (repaired) whenever the watched area was drawn in, before the caller reads
// it again, so every later drawing there is reported anew.

bool TDamageWatch::Start(xcb_window_t root)
{
    TXConnection &x = FContext.X;
    xcb_connection_t *c = x.Conn();
    if (!FAsked) {
        FAsked = true;
        const xcb_query_extension_reply_t *extension = xcb_get_extension_data(c, &xcb_damage_id);
        if (extension && extension->present) {
            auto version = TXConnection::Own(xcb_damage_query_version_reply(
                c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
                nullptr));
            x.Drain();
            if (version)
                FFirstEvent = extension->first_event;
        }
    }
    if (!FFirstEvent)
        return false;
    FDamage = xcb_generate_id(c);
    xcb_damage_create(c, FDamage, root, XCB_DAMAGE_REPORT_LEVEL_DELTA_RECTANGLES);
    xcb_flush(c);
    FRoot = root;
    FObserver = x.AddObserver([this](const xcb_generic_event_t &event) { Note(event); });
    return true;
}

void TDamageWatch::Stop()
{
    if (!FDamage)
        return;
    FContext.X.RemoveObserver(FObserver);
    xcb_damage_destroy(FContext.X.Conn(), FDamage);
    xcb_flush(FContext.X.Conn());
    FDamage = 0;
    FRoot = XCB_WINDOW_NONE;
}

void TDamageWatch::Note(const xcb_generic_event_t &event)
{
    if ((event.response_type & 0x7F) != FFirstEvent + XCB_DAMAGE_NOTIFY)
        return;
    const auto &notify = reinterpret_cast<const xcb_damage_notify_event_t &>(event);
    // A report made before the last repair (the whole root, reported when the object is made,
    // among them) tells of drawing the caller has read since.
    if (notify.damage != FDamage || event.full_sequence < FRepaired)
        return;
    const QRect drawn(notify.area.x, notify.area.y, notify.area.width, notify.area.height);
    if (drawn.intersects(FArea))
        FDrawn = true;
}

void TDamageWatch::Repair()
{
    FRepaired = xcb_damage_subtract(FContext.X.Conn(), FDamage, XCB_NONE, XCB_NONE).sequence;
    xcb_flush(FContext.X.Conn());
    FDrawn = false;
}

bool TDamageWatch::Changed(xcb_window_t root, const QRect &area)
{
    if (FDamage && root != FRoot)
        Stop();
    if (!FDamage) {
        if (!Start(root))
            return true;
        FDrawn = true; // the first look: everything is new
    }
    FContext.X.ReadPending();
    const QSize size = FContext.X.RootSize(root);
    if (area != FArea || size != FRootSize || FContext.FreezeChanges != FFreezeChanges)
        FDrawn = true;
    FArea = area;
    FRootSize = size;
    FFreezeChanges = FContext.FreezeChanges;
    if (!FDrawn)
        return false;
    // Emptied before the caller reads: whatever is drawn after the read is reported.
    Repair();
    return true;
}
