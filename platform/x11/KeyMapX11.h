#pragma once
// The keyboard as the hotkeys see it. A hotkey names a physical key by a key code of the
// shortcut word (ShortcutWord.h); this map gives every X keycode its key code on each layout
// (XKB group) of the server's keymap:
// - the digit row gives its digits, also where they need Shift (French);
// - the keypad its digits and decimal key, function and editing keys their own codes;
// - a key of a Latin layout the code of its character (A on the A key, also on AZERTY);
// - on a layout without Latin letters (Russian, Greek) the key reads as in the keymap's first
//   Latin layout, or by its place on the keyboard where the keymap has none (the key with "ф"
//   is A);
// - a key of a Latin layout whose character has no code (German umlauts) takes the code of its
//   place, and a key outside the main block of another layout the code of its character, each
//   only where no other key of that layout has that code;
// - a press with AltGr has no code (HotKeyX11.h): no shortcut word holds AltGr.
// The hotkey dialog records a press by this code, and the grab takes the keycodes that have
// the code on the active layout, so the combination pressed is the combination grabbed.

#include <xcb/xcb.h>

#include <QtGlobal>
#include <array>
#include <memory>
#include <vector>

struct xkb_context;
struct xkb_keymap;

class TXConnection;

// Key code (0: none) of every X keycode, for one layout.
using TKeyCodeTable = std::array<quint8, 256>;

// The tables of every layout of keymap, in layout order.
std::vector<TKeyCodeTable> KeyCodeTables(xkb_keymap *keymap);

class TKeyMap
{
public:
    // Reads the keymap of the core keyboard through the connection's XKB extension and asks
    // for the events that tell of its changes.
    explicit TKeyMap(TXConnection &x);
    ~TKeyMap();

    // False when the server has no usable XKB extension: then no key has a code.
    bool Valid() const { return !FTables.empty(); }
    int Group() const { return FGroup; }

    // The key code of keycode on layout group (0: none).
    int CodeOf(xcb_keycode_t keycode, int group) const;
    // Every keycode that has code on the active layout.
    std::vector<xcb_keycode_t> KeyCodesOf(int code) const;
    // The keysyms a keycode carries anywhere in the keymap (every layout and level).
    std::vector<quint32> KeySymsOf(xcb_keycode_t keycode) const;

    // Follows the server's keyboard: true when the event changed the keymap or the active
    // layout (the grabs must then be made again).
    bool HandleEvent(const xcb_generic_event_t &event);

private:
    void Load();

    TXConnection &FX;
    xkb_context *FContext = nullptr;
    xkb_keymap *FKeymap = nullptr;
    int32_t FDevice = -1;
    uint8_t FFirstEvent = 0;
    std::vector<TKeyCodeTable> FTables;
    int FGroup = 0;
};
