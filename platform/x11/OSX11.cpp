#include "platform/x11/OSX11.h"

#include "platform/x11/X11Context.h"

#include <xcb/shape.h>

TX11ColorSampler::TX11ColorSampler(std::shared_ptr<TX11Context> context)
    : FContext(std::move(context))
{
}

QImage TX11ColorSampler::Read(const QRect &rect)
{
    if (!FContext->Frozen.isNull())
        return CropImage(FContext->Frozen, rect);
    return FContext->Reader.Read(rect);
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
    const xcb_screen_t *screen = x.Screen();
    const uint16_t width = uint16_t(x.RootWidth()), height = uint16_t(x.RootHeight());

    // The picture: one copy of the root window made by the server; what is shown and what the
    // sampler reads are both that copy.
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, x.Root(), width, height);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const uint32_t gcValues[] = {XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS};
    xcb_create_gc(c, gc, pixmap, XCB_GC_SUBWINDOW_MODE, gcValues);
    xcb_copy_area(c, x.Root(), pixmap, gc, 0, 0, 0, 0, width, height);
    xcb_free_gc(c, gc);
    FContext->Frozen = FContext->Reader.ReadWhole(pixmap, width, height);

    FWindow = xcb_generate_id(c);
    const uint32_t values[] = {pixmap, 1, XCB_EVENT_MASK_NO_EVENT};
    xcb_create_window(c, screen->root_depth, FWindow, x.Root(), 0, 0, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_free_pixmap(c, pixmap);
    // Input-transparent: an empty input region lets every click through to the window below.
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         FWindow, 0, 0, 0, nullptr);
    // Never focused: no input hint (override-redirect windows are not managed anyway).
    const uint32_t hints[] = {1 /* InputHint */, 0, 0, 0, 0, 0, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, FWindow, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        9, hints);
    const char name[] = "tintorel-freeze\0Tintorel";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, FWindow, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof name, name);

    FListener = x.AddListener([this](const xcb_generic_event_t &event) { OnEvent(event); });
    const uint32_t rootMask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(c, x.Root(), XCB_CW_EVENT_MASK, rootMask);
    xcb_map_window(c, FWindow);
    // Wait until the server has it on screen.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    x.Drain();
}

void TX11ScreenFreezer::DoUnfreeze()
{
    TXConnection &x = FContext->X;
    xcb_connection_t *c = x.Conn();
    x.RemoveListener(FListener);
    FListener = 0;
    const uint32_t rootMask[] = {XCB_EVENT_MASK_NO_EVENT};
    xcb_change_window_attributes(c, x.Root(), XCB_CW_EVENT_MASK, rootMask);
    xcb_destroy_window(c, FWindow);
    FWindow = XCB_WINDOW_NONE;
    FContext->Frozen = QImage();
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
    if (other == FWindow || FWindow == XCB_WINDOW_NONE)
        return;
    const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(FContext->X.Conn(), FWindow, XCB_CONFIG_WINDOW_STACK_MODE, above);
    xcb_flush(FContext->X.Conn());
}
