#pragma once
// XInput 2.2 raw events on the root window, for all master devices. Raw events reach a client
// whatever window is under the pointer and during other clients' grabs, and selecting them takes
// nothing away from anyone. One client has one selection per window, so the services that want
// raw events share it here: each asks for its event types, and the selection is the union.

#include <xcb/xcb.h>

#include <map>

class TXConnection;

class TRawInput
{
public:
    explicit TRawInput(TXConnection &x) : FX(x) {}

    // The extension's major opcode (the GenericEvent extension field of its events); 0 when
    // the server has no XInput 2.2. Asked once.
    uint8_t Opcode();
    // Adds (on) or removes one use of the event types in mask (XCB_INPUT_XI_EVENT_MASK_*); the
    // selection changes only when a type gains its first use or loses its last.
    void Select(uint32_t mask, bool on);

private:
    TXConnection &FX;
    bool FAsked = false;
    uint8_t FOpcode = 0;
    std::map<int, int> FUses; // bit -> number of uses
    uint32_t FSelected = 0;
};
