#include "platform/x11/ClickWatcherX11.h"

#include "platform/x11/X11Context.h"

#include <xcb/xinput.h>

namespace {
void SelectRawReleases(TXConnection &x, bool on)
{
    struct
    {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           on ? uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE) : 0u};
    xcb_input_xi_select_events(x.Conn(), x.Root(), 1, &mask.head);
    xcb_flush(x.Conn());
}
} // namespace

TX11ClickWatcher::TX11ClickWatcher(std::shared_ptr<TX11Context> context)
    : FContext(std::move(context))
{
    TXConnection &x = FContext->X;
    xcb_connection_t *c = x.Conn();
    // Without XInput 2.2 the watcher stays silent, as a hook that could not be installed.
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present)
        return;
    auto version = TXConnection::Own(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr));
    x.Drain();
    if (!version || version->major_version < 2 ||
        (version->major_version == 2 && version->minor_version < 2))
        return;
    FOpcode = extension->major_opcode;
    FSelected = true;
    if (FContext->XInputUsers++ == 0)
        SelectRawReleases(x, true);
    FListener = x.AddListener([this](const xcb_generic_event_t &event) {
        if ((event.response_type & 0x7F) != XCB_GE_GENERIC)
            return;
        const auto &generic = reinterpret_cast<const xcb_ge_generic_event_t &>(event);
        if (generic.extension != FOpcode || generic.event_type != XCB_INPUT_RAW_BUTTON_RELEASE)
            return;
        const auto &raw = reinterpret_cast<const xcb_input_raw_button_release_event_t &>(event);
        if (raw.detail == 1)
            emit LeftButtonReleased(raw.time);
    });
}

TX11ClickWatcher::~TX11ClickWatcher()
{
    if (!FSelected)
        return;
    FContext->X.RemoveListener(FListener);
    if (--FContext->XInputUsers == 0)
        SelectRawReleases(FContext->X, false);
}
