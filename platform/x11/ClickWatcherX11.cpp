/*
 * Watches left-button releases across the whole display. The constructor selects XInput raw
 * release events and adds a listener to the shared connection, which emits the server time of each
 * release. The destructor undoes both, but only when the selection was made.
 */
#include "platform/x11/ClickWatcherX11.h"

#include "platform/x11/X11Context.h"

#include <xcb/xinput.h>

TX11ClickWatcher::TX11ClickWatcher(std::shared_ptr<TX11Context> context)
    : FContext(std::move(context))
{
    // Without XInput 2.2 the watcher stays silent, as a hook that could not be installed.
    FOpcode = FContext->RawInput.Opcode();
    // A zero opcode means no XInput 2.2, and FSelected stays false so the destructor does nothing.
    if (!FOpcode)
        return;
    FSelected = true;
    FContext->RawInput.Select(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE, true);
    FListener = FContext->X.AddListener([this](const xcb_generic_event_t &event) {
        // The high bit, which marks events sent by another client, is masked off.
        if ((event.response_type & 0x7F) != XCB_GE_GENERIC)
            return;
        const auto &generic = reinterpret_cast<const xcb_ge_generic_event_t &>(event);
        if (generic.extension != FOpcode || generic.event_type != XCB_INPUT_RAW_BUTTON_RELEASE)
            return;
        const auto &raw = reinterpret_cast<const xcb_input_raw_button_release_event_t &>(event);
        // Button 1 is the left button.
        if (raw.detail == 1)
            emit LeftButtonReleased(raw.time);
    });
}

TX11ClickWatcher::~TX11ClickWatcher()
{
    if (!FSelected)
        return;
    FContext->X.RemoveListener(FListener);
    FContext->RawInput.Select(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE, false);
}
