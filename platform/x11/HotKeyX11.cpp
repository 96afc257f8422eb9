#include "platform/x11/HotKeyX11.h"

#include "platform/PlatformText.h"
#include "platform/ShortcutWord.h"
#include "platform/x11/KeyMapX11.h"
#include "platform/x11/X11Context.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {
constexpr quint32 XK_Shift_Lock = 0xffe6, XK_Caps_Lock = 0xffe5, XK_Num_Lock = 0xff7f,
                  XK_Scroll_Lock = 0xff14, XK_Alt_L = 0xffe9, XK_Alt_R = 0xffea;
constexpr uint8_t BadAccess = 10;
constexpr uint16_t AllModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL |
                                  XCB_MOD_MASK_1 | XCB_MOD_MASK_2 | XCB_MOD_MASK_3 |
                                  XCB_MOD_MASK_4 | XCB_MOD_MASK_5;
} // namespace

TPlatformHotKeyGrabber::TPlatformHotKeyGrabber(std::shared_ptr<TX11Context> context)
    : FContext(std::move(context))
{
}

TPlatformHotKeyGrabber::~TPlatformHotKeyGrabber()
{
    FContext->HotKeys->Ungrab(this);
}

void TPlatformHotKeyGrabber::ApplyHotKey()
{
    THotKeyTable &table = *FContext->HotKeys;
    table.Ungrab(this);
    if (Key == 0)
        return;
    // A key code the program has no key for, or whose key this keyboard lacks, cannot be
    // grabbed: the user hears of it as of a combination another program holds.
    if (!FindVirtualKey(Key)) {
        DoKeyMissing();
        return;
    }
    switch (table.Grab(this, Key, table.Modifiers(Shift))) {
    case THotKeyTable::TResult::Grabbed:
        break;
    case THotKeyTable::TResult::Held:
        DoRegisterFailed();
        break;
    case THotKeyTable::TResult::NoKey:
        DoKeyMissing();
        break;
    }
}

THotKeyTable::THotKeyTable(TXConnection &x) : FX(x), FKeyMap(std::make_unique<TKeyMap>(x))
{
    ReadModifierMapping();
    FListener = x.AddListener([this](const xcb_generic_event_t &event) { OnEvent(event); });
}

THotKeyTable::~THotKeyTable()
{
    FX.RemoveListener(FListener);
    for (auto &entry : FEntries)
        UngrabEntry(entry.second);
    xcb_flush(FX.Conn());
}

uint16_t THotKeyTable::Modifiers(TShiftState shift) const
{
    uint16_t mask = 0;
    if (shift & ssShift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (shift & ssCtrl)
        mask |= XCB_MOD_MASK_CONTROL;
    if (shift & ssAlt)
        mask |= FAltMask;
    return mask;
}

int THotKeyTable::KeyPressCode(xcb_keycode_t keycode, uint16_t state) const
{
    // A modifier that a shortcut word cannot hold (AltGr, which moves the key to its third
    // level; the logo key) makes no hotkey.
    if (state & 0xFF & ~(XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | FAltMask | FIgnoredMask))
        return 0;
    // Bits 13 and 14 of an event's state hold its layout (XKB group).
    return FKeyMap->CodeOf(keycode, (state >> 13) & 3);
}

void THotKeyTable::ReadModifierMapping()
{
    xcb_connection_t *c = FX.Conn();
    auto reply =
        TXConnection::Own(xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    FX.Drain();
    FAltMask = XCB_MOD_MASK_1;
    FLockMasks = {XCB_MOD_MASK_LOCK};
    if (!reply)
        return;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    bool altFound = false;
    for (int modifier = 0; modifier < 8; ++modifier) {
        const uint16_t mask = uint16_t(1 << modifier);
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            if (code == 0)
                continue;
            for (const quint32 sym : FKeyMap->KeySymsOf(code)) {
                if (sym == XK_Caps_Lock || sym == XK_Shift_Lock || sym == XK_Num_Lock ||
                    sym == XK_Scroll_Lock) {
                    if (std::find(FLockMasks.begin(), FLockMasks.end(), mask) == FLockMasks.end())
                        FLockMasks.push_back(mask);
                }
                if ((sym == XK_Alt_L || sym == XK_Alt_R) && !altFound &&
                    mask > XCB_MOD_MASK_CONTROL) {
                    FAltMask = mask;
                    altFound = true;
                }
            }
        }
    }
    FIgnoredMask = 0;
    for (uint16_t mask : FLockMasks)
        FIgnoredMask |= mask;
}

THotKeyTable::TResult THotKeyTable::Grab(TPlatformHotKeyGrabber *owner, int code,
                                         uint16_t modifiers)
{
    Ungrab(owner);
    TEntry entry{code, modifiers, {}};
    const TResult result = GrabEntry(owner, entry);
    if (result == TResult::Grabbed)
        FEntries[owner] = std::move(entry);
    return result;
}

THotKeyTable::TResult THotKeyTable::GrabEntry(TPlatformHotKeyGrabber *owner, TEntry &entry)
{
    xcb_connection_t *c = FX.Conn();
    const std::vector<xcb_keycode_t> keycodes = FKeyMap->KeyCodesOf(entry.Code);
    if (keycodes.empty())
        return TResult::NoKey;

    // Every combination of the lock modifiers that are not part of the combination itself.
    std::vector<uint16_t> locks;
    for (uint16_t mask : FLockMasks)
        if (!(mask & entry.Modifiers))
            locks.push_back(mask);
    std::vector<TKeyGrab> wanted;
    for (xcb_keycode_t code : keycodes)
        for (unsigned subset = 0; subset < (1u << locks.size()); ++subset) {
            uint16_t mods = entry.Modifiers;
            for (size_t i = 0; i < locks.size(); ++i)
                if (subset & (1u << i))
                    mods |= locks[i];
            wanted.emplace_back(code, mods);
        }

    // Our own grabs on this connection would silently replace each other: another grabber of
    // ours holding any variant counts as held elsewhere.
    for (const auto &[other, otherEntry] : FEntries) {
        if (other == owner)
            continue;
        for (const auto &grab : otherEntry.Grabbed)
            if (std::find(wanted.begin(), wanted.end(), grab) != wanted.end())
                return TResult::Held;
    }

    // On every screen's root: the keys go to the screen the pointer is on.
    std::vector<xcb_void_cookie_t> cookies;
    for (const xcb_screen_t *screen : FX.Screens())
        for (const auto &[code, mods] : wanted)
            cookies.push_back(xcb_grab_key_checked(c, 1, screen->root, mods, code,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    entry.Grabbed = wanted; // all of them are withdrawn again below if one failed
    int failure = 0;
    for (const xcb_void_cookie_t cookie : cookies) {
        auto error = TXConnection::Own(xcb_request_check(c, cookie));
        if (error && error->error_code != BadAccess && failure != BadAccess)
            failure = error->error_code;
        else if (error)
            failure = BadAccess;
    }
    if (failure == 0) {
        FX.Drain();
        return TResult::Grabbed;
    }
    UngrabEntry(entry);
    // A round trip: the refused combination is free again for other programs on return.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    FX.Drain();
    if (failure == BadAccess)
        return TResult::Held;
    throw std::runtime_error(
        PlatformText(QStringLiteral("The X server refused to grab the hotkey (X error %1)."))
            .arg(failure)
            .toStdString());
}

void THotKeyTable::UngrabEntry(TEntry &entry)
{
    for (const xcb_screen_t *screen : FX.Screens())
        for (const auto &[code, mods] : entry.Grabbed)
            xcb_ungrab_key(FX.Conn(), code, screen->root, mods);
    entry.Grabbed.clear();
}

void THotKeyTable::Ungrab(TPlatformHotKeyGrabber *owner)
{
    auto found = FEntries.find(owner);
    if (found == FEntries.end())
        return;
    UngrabEntry(found->second);
    FEntries.erase(found);
    xcb_flush(FX.Conn());
}

void THotKeyTable::OnEvent(const xcb_generic_event_t &event)
{
    const uint8_t type = event.response_type & 0x7F;
    if (type == XCB_KEY_PRESS) {
        const auto &press = reinterpret_cast<const xcb_key_press_event_t &>(event);
        const uint16_t mods = press.state & AllModifiers;
        for (const auto &[owner, entry] : FEntries) {
            if (entry.Modifiers != (mods & ~(FIgnoredMask & ~entry.Modifiers)))
                continue;
            for (const auto &grab : entry.Grabbed) {
                if (grab.first == press.detail) {
                    owner->Fire();
                    return;
                }
            }
        }
    } else if (FKeyMap->HandleEvent(event)) {
        ReadModifierMapping();
        // Grab again with the keycodes of the new keymap or layout and the new lock modifiers.
        // A combination that is now held elsewhere, or refused, stays without a grab until it
        // is set again.
        std::vector<TPlatformHotKeyGrabber *> owners;
        for (auto &[owner, entry] : FEntries) {
            UngrabEntry(entry);
            owners.push_back(owner);
        }
        for (auto *owner : owners) {
            TEntry &entry = FEntries[owner];
            try {
                if (GrabEntry(owner, entry) != TResult::Grabbed)
                    entry.Grabbed.clear();
            } catch (const std::runtime_error &) {
                entry.Grabbed.clear();
            }
        }
        xcb_flush(FX.Conn());
    }
}
