/*
 * Shares one XInput 2.2 raw-event selection on the root window among several users. Opcode asks
 * the server once and caches the answer. Select keeps a use count for each mask bit and sends a
 * new selection only when the set of bits in use changes.
 */
#include "platform/x11/RawInputX11.h"

#include "platform/x11/XConnection.h"

#include <xcb/xinput.h>

uint8_t TRawInput::Opcode()
{
    if (FAsked)
        return FOpcode;
    FAsked = true;
    xcb_connection_t *c = FX.Conn();
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present)
        return 0;
    // A server below 2.2 leaves the opcode at 0, and later calls return that 0 without asking
    // again.
    auto version = TXConnection::Own(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr));
    FX.Drain();
    if (version && (version->major_version > 2 ||
                    (version->major_version == 2 && version->minor_version >= 2)))
        FOpcode = extension->major_opcode;
    return FOpcode;
}

void TRawInput::Select(uint32_t mask, bool on)
{
    uint32_t selected = FSelected;
    for (int bit = 0; bit < 32; ++bit) {
        if (!(mask & (1u << bit)))
            continue;
        int &uses = FUses[bit];
        // Extra removals stop at zero.
        uses = on ? uses + 1 : (uses > 0 ? uses - 1 : 0);
        if (uses > 0)
            selected |= 1u << bit;
        else
            selected &= ~(1u << bit);
    }
    if (selected == FSelected)
        return;
    FSelected = selected;
    struct
    {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } events{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, selected};
    xcb_input_xi_select_events(FX.Conn(), FX.Root(), 1, &events.head);
    xcb_flush(FX.Conn());
}
