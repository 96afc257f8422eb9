/*
 * Reads screen pixels for the colour sampler and freezes the screens on X11, both through the
 * shared TX11Context. The freezer stores one image per root window in the context's Frozen map and
 * bumps FreezeChanges on each freeze and unfreeze. The sampler consults Frozen on every read, so
 * the two classes cooperate only through that shared state. While frozen, the freezer listens for
 * windows mapping or restacking on the roots and raises its overlay windows back on top;
 * unfreezing removes the listener before destroying the windows.
 */
#include "platform/x11/OSX11.h"

#include "platform/x11/X11Context.h"

#include <QPainter>

#include <xcb/shape.h>

#include <algorithm>

TX11ColorSampler::TX11ColorSampler(std::shared_ptr<TX11Context> context)
    : FContext(std::move(context)), FDamage(*FContext)
{
}

xcb_window_t TX11ColorSampler::ReadRoot() const
{
    // Before any pointer root is known, the connection's default root is read.
    return FContext->PointerRoot != XCB_WINDOW_NONE ? FContext->PointerRoot : FContext->X.Root();
}

bool TX11ColorSampler::Changed(const QRect &area)
{
    return FDamage.Changed(ReadRoot(), area);
}

QImage TX11ColorSampler::Read(const QRect &rect)
{
    const xcb_window_t root = ReadRoot();
    auto frozen = FContext->Frozen.find(root);
    if (frozen == FContext->Frozen.end())
        return FContext->Reader.Read(rect, root);
    // The frozen picture where it covers the screen as it is now, live pixels elsewhere.
    const QRect picture = frozen->second.rect() & QRect(QPoint(0, 0), FContext->X.RootSize(root));
    // When the whole rect lies inside the frozen image, it is a crop with no GetImage request.
    if (picture.contains(rect))
        return CropImage(frozen->second, rect);
    QImage image = FContext->Reader.Read(rect, root);
    // Otherwise live pixels are read and the overlapping part is painted over them. Example:
    // frozen 1920×1080, root now 2560×1080, rect at (1900,0) sized 40×10 gives part (1900,0) sized
    // 20×10, drawn at (0,0) of the image; its right 20 columns stay live.
    const QRect part = picture & rect;
    if (!part.isEmpty()) {
        QPainter painter(&image);
        painter.drawImage(part.topLeft() - rect.topLeft(), frozen->second, part);
    }
    return image;
}

TX11ScreenFreezer::TX11ScreenFreezer(std::shared_ptr<TX11Context> context)
    : FContext(std::move(context))
{
}

TX11ScreenFreezer::~TX11ScreenFreezer()
{
    // A frozen screen must not outlive the program's freezer.
    Unfreeze();
}

void TX11ScreenFreezer::DoFreeze()
{
    TXConnection &x = FContext->X;
    xcb_connection_t *c = x.Conn();
    for (const xcb_screen_t *screen : x.Screens()) {
        const QSize size = x.RootSize(screen->root);
        const uint16_t width = uint16_t(size.width()), height = uint16_t(size.height());

        // The picture: one copy of the root window made by the server; what is shown and what
        // the sampler reads are both that copy.
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        // The pixmap has the root's depth so CopyArea can copy into it; IncludeInferiors makes the
        // copy take the contents of the windows on the root, not only the root's own background.
        xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, width, height);
        const xcb_gcontext_t gc = xcb_generate_id(c);
        const uint32_t gcValues[] = {XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS};
        xcb_create_gc(c, gc, pixmap, XCB_GC_SUBWINDOW_MODE, gcValues);
        xcb_copy_area(c, screen->root, pixmap, gc, 0, 0, 0, 0, width, height);
        xcb_free_gc(c, gc);
        // The client-side image is read from the pixmap, not the screen, so the picture the
        // sampler reads and the one shown match.
        FContext->Frozen[screen->root] = FContext->Reader.ReadWhole(pixmap, width, height);

        const xcb_window_t window = xcb_generate_id(c);
        // The values follow the order of the mask bits: background pixmap, override-redirect on,
        // no events.
        const uint32_t values[] = {pixmap, 1, XCB_EVENT_MASK_NO_EVENT};
        xcb_create_window(c, screen->root_depth, window, screen->root, 0, 0, width, height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                          values);
        // Freeing the pixmap only drops this client's ID; the window keeps it as its background.
        xcb_free_pixmap(c, pixmap);
        // Input-transparent: an empty input region lets every click through to the window
        // below.
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                             window, 0, 0, 0, nullptr);
        // Never focused: no input hint (override-redirect windows are not managed anyway).
        const uint32_t hints[] = {1 /* InputHint */, 0, 0, 0, 0, 0, 0, 0, 0};
        // Nine 32-bit fields: the flags with only InputHint set, then input false.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                            32, 9, hints);
        // Two NUL-terminated strings, instance then class; sizeof counts the final NUL.
        const char name[] = "tintorel-freeze\0Tintorel";
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            sizeof name, name);
        FWindows.push_back(window);
    }
    ++FContext->FreezeChanges;

    // The listener is added before the roots are watched and the windows mapped; root
    // SubstructureNotify delivers the MapNotify, ConfigureNotify and CirculateNotify of the roots'
    // children that OnEvent handles.
    FListener = x.AddListener([this](const xcb_generic_event_t &event) { OnEvent(event); });
    for (size_t i = 0; i < FWindows.size(); ++i) {
        const uint32_t rootMask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        // FWindows[i] belongs to x.Screens()[i], since the loop above filled it in screen order.
        xcb_change_window_attributes(c, x.Screens()[i]->root, XCB_CW_EVENT_MASK, rootMask);
        xcb_map_window(c, FWindows[i]);
    }
    // Wait until the server has them on screen.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    x.Drain();
}

void TX11ScreenFreezer::DoUnfreeze()
{
    TXConnection &x = FContext->X;
    xcb_connection_t *c = x.Conn();
    x.RemoveListener(FListener);
    FListener = 0;
    for (size_t i = 0; i < FWindows.size(); ++i) {
        const uint32_t rootMask[] = {XCB_EVENT_MASK_NO_EVENT};
        // Setting the root mask to none drops this client's selection, including the
        // SubstructureNotify set in DoFreeze.
        xcb_change_window_attributes(c, x.Screens()[i]->root, XCB_CW_EVENT_MASK, rootMask);
        xcb_destroy_window(c, FWindows[i]);
    }
    FWindows.clear();
    // Emptying Frozen makes the sampler read live pixels again.
    FContext->Frozen.clear();
    ++FContext->FreezeChanges;
    // As in DoFreeze, the round trip returns only after the server has handled the destruction.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    x.Drain();
}

void TX11ScreenFreezer::OnEvent(const xcb_generic_event_t &event)
{
    xcb_window_t other = XCB_WINDOW_NONE;
    switch (event.response_type & 0x7F) {
    case XCB_MAP_NOTIFY:
        other = reinterpret_cast<const xcb_map_notify_event_t &>(event).window;
        break;
    case XCB_CONFIGURE_NOTIFY:
        other = reinterpret_cast<const xcb_configure_notify_event_t &>(event).window;
        break;
    case XCB_CIRCULATE_NOTIFY:
        other = reinterpret_cast<const xcb_circulate_notify_event_t &>(event).window;
        break;
    default:
        return;
    }
    // Notices about the overlays themselves are ignored: raising one produces a ConfigureNotify,
    // so answering it would raise again without end. An empty list covers events arriving after
    // unfreezing.
    if (FWindows.empty() || std::find(FWindows.begin(), FWindows.end(), other) != FWindows.end())
        return;
    // Every overlay is raised, not only the one on the screen of the event.
    const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    for (xcb_window_t window : FWindows)
        xcb_configure_window(FContext->X.Conn(), window, XCB_CONFIG_WINDOW_STACK_MODE, above);
    xcb_flush(FContext->X.Conn());
}
