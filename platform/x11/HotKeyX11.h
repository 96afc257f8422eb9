#pragma once
// Global hotkeys on X11: passive key grabs on the root window of the backend's own connection.

#include "platform/OSUtil.h"

#include <xcb/xcb.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class TKeyMap;
class TXConnection;
struct TX11Context;

class TPlatformHotKeyGrabber : public THotKeyGrabber
{
public:
    explicit TPlatformHotKeyGrabber(std::shared_ptr<TX11Context> context);
    ~TPlatformHotKeyGrabber() override;

    void Fire() { DoHotKey(); }

protected:
    void ApplyHotKey() override;

private:
    std::shared_ptr<TX11Context> FContext;
};

// The key grabs of all grabbers of one connection. A combination is grabbed for every keycode
// that has its key code on the active layout (KeyMapX11.h) and for every combination of the lock
// modifiers (Caps, Num, Scroll Lock, where the server's modifier mapping places them), so the
// hotkey works whatever locks are on. The grabs follow changes of the keymap and of the layout.
class THotKeyTable
{
public:
    enum class TResult { Grabbed, Held, NoKey };

    explicit THotKeyTable(TXConnection &x);
    ~THotKeyTable();

    // Grabs the key of key code code with modifiers (X masks) for owner. Held: another client,
    // or another grabber of ours, holds it; nothing stays grabbed. NoKey: no key of this
    // keyboard has the code. Any other X error: throws std::runtime_error.
    TResult Grab(TPlatformHotKeyGrabber *owner, int code, uint16_t modifiers);
    void Ungrab(TPlatformHotKeyGrabber *owner);

    // The X modifier mask of the modifier set (Meta is not translated).
    uint16_t Modifiers(TShiftState shift) const;

    // The key code of a press of keycode with the X state (modifiers and layout) of its event;
    // 0 for a key without one and for a press with a modifier that no shortcut word can hold
    // (AltGr, the logo key).
    int KeyPressCode(xcb_keycode_t keycode, uint16_t state) const;

private:
    using TKeyGrab = std::pair<xcb_keycode_t, uint16_t>;
    struct TEntry
    {
        int Code = 0;
        uint16_t Modifiers = 0;
        std::vector<TKeyGrab> Grabbed;
    };

    void ReadModifierMapping();
    TResult GrabEntry(TPlatformHotKeyGrabber *owner, TEntry &entry);
    void UngrabEntry(TEntry &entry);
    void OnEvent(const xcb_generic_event_t &event);

    TXConnection &FX;
    std::unique_ptr<TKeyMap> FKeyMap;
    uint16_t FAltMask = XCB_MOD_MASK_1;
    std::vector<uint16_t> FLockMasks;
    uint16_t FIgnoredMask = XCB_MOD_MASK_LOCK;
    std::map<TPlatformHotKeyGrabber *, TEntry> FEntries;
    int FListener = 0;
};
