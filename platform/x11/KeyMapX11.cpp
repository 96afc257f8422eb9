/*
 * Builds, for each XKB layout of the core keyboard, a table from X keycode to shortcut key code,
 * and keeps those tables current. KeyCodeTables first marks which layouts are Latin, then has
 * LayoutTable fill one table per layout. SymAt reads a key's keysyms, and CharacterCode and
 * PlaceCode turn a keysym or a key's XKB name into a code. TKeyMap owns the xkb context and keymap
 * and rebuilds the tables in Load, at construction and whenever HandleEvent sees a keymap change.
 * It also tracks the active group, which KeyCodesOf uses, while CodeOf takes the group from its
 * caller.
 */
#include "platform/x11/KeyMapX11.h"

#include "platform/ShortcutWord.h"
#include "platform/x11/XConnection.h"

// xkb.h names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <QHash>
#include <algorithm>
#include <cstring>

namespace {

// Keypad keysyms and the key codes they map to; a keypad digit d gets NumPad0 + d, so XK_KP_3
// gives 0x63.
constexpr quint32 XK_KP_0 = 0xffb0, XK_KP_9 = 0xffb9, XK_KP_Decimal = 0xffae,
                  XK_KP_Separator = 0xffac, NumPad0 = 0x60, NumDecimal = 0x6E;

// The key codes of the keys of the main block by their XKB names: a key's place on the
// keyboard, named as on a US keyboard.
quint8 PlaceCode(const char *name)
{
    // Built once on the first call; BKSL and AC12 map to one code, so either name of that key
    // reads the same.
    static const QHash<QByteArray, quint8> places = [] {
        QHash<QByteArray, quint8> p = {
            {"TLDE", 0xC0}, {"AE11", 0xBD}, {"AE12", 0xBB}, {"AD11", 0xDB},
            {"AD12", 0xDD}, {"AC10", 0xBA}, {"AC11", 0xDE}, {"AB08", 0xBC},
            {"AB09", 0xBE}, {"AB10", 0xBF}, {"BKSL", 0xDC}, {"AC12", 0xDC},
        };
        // A row prefix plus a two-digit column number counted from 1 names each key: AE01 gets
        // '1', AE10 gets '0', AD10 gets 'P'. The AC and AB rows stop at their last letter, so
        // AC10, AC11 and AB08 to AB10 come only from the fixed entries above.
        const char *rows[][2] = {
            {"AE", "1234567890"}, {"AD", "QWERTYUIOP"}, {"AC", "ASDFGHJKL"}, {"AB", "ZXCVBNM"}};
        for (const auto &row : rows)
            for (int i = 0; row[1][i]; ++i)
                p.insert(QByteArray(row[0]) + QByteArray::number(i + 1).rightJustified(2, '0'),
                         quint8(row[1][i]));
        return p;
    }();
    // An unknown or null name gives 0, meaning no place code.
    return name ? places.value(QByteArray(name), 0) : 0;
}

// The key code of a character keysym that the key table holds itself (letters in either
// case); 0 for others. Shifted symbols do not count: "+" is not the "=" key.
int CharacterCode(quint32 sym)
{
    // Reverse index of the key table, built once: every code from 1 to 255 whose entry has a
    // keysym below 0x80 is found by that keysym, and when two codes share a keysym the later one
    // wins, as insert replaces.
    static const QHash<quint32, quint8> codes = [] {
        QHash<quint32, quint8> c;
        for (int code = 1; code < 256; ++code)
            if (const TVirtualKey *key = FindVirtualKey(code); key && key->KeySym < 0x80)
                c.insert(key->KeySym, quint8(code));
        return c;
    }();
    // Upper-case letters are their own key code with no lookup: 'Q' gives 0x51.
    if (sym >= 'A' && sym <= 'Z')
        return int(sym);
    return codes.value(sym, 0);
}

// The first keysym at level of key on layout, or NoSymbol when the key has no layouts or nothing
// at that level; LayoutTable reads level 0 as the base symbol and level 1 as the shifted one.
quint32 SymAt(xkb_keymap *keymap, xkb_keycode_t key, xkb_layout_index_t layout, int level)
{
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, key);
    if (layouts == 0)
        return XKB_KEY_NoSymbol;
    const xkb_keysym_t *syms = nullptr;
    // A key with fewer layouts than the keymap wraps round, as the server does.
    const int count = xkb_keymap_key_get_syms_by_level(keymap, key, layout % layouts,
                                                       xkb_level_index_t(level), &syms);
    // A level with several keysyms yields only its first.
    return count > 0 ? syms[0] : XKB_KEY_NoSymbol;
}

// A layout counts as Latin when its keys carry at least half of the Latin letters.
bool IsLatinLayout(xkb_keymap *keymap, xkb_layout_index_t layout)
{
    // One flag per lowercase letter, so a letter found on several keys counts once; only
    // base-level keysyms are read, and keycodes above 255 are skipped because the tables hold 256
    // entries.
    std::array<bool, 26> seen{};
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap);
         key <= xkb_keymap_max_keycode(keymap) && key < 256; ++key) {
        const quint32 sym = SymAt(keymap, key, layout, 0);
        if (sym >= 'a' && sym <= 'z')
            seen[sym - 'a'] = true;
    }
    return std::count(seen.begin(), seen.end(), true) >= 13;
}

// latinLayout is the layout whose characters name the keys: the layout itself when it is Latin,
// the keymap's first Latin layout otherwise, or -1 when the keymap has none.
TKeyCodeTable LayoutTable(xkb_keymap *keymap, xkb_layout_index_t layout, int latinLayout)
{
    TKeyCodeTable table{};
    // Codes a key takes only where no other key of the layout has them.
    std::array<quint8, 256> fallback{};
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap);
         key <= xkb_keymap_max_keycode(keymap) && key < 256; ++key) {
        const quint32 base = SymAt(keymap, key, layout, 0);
        const quint32 shifted = SymAt(keymap, key, layout, 1);
        int code = 0;
        // Digits win over everything, and the base keysym is tried before the shifted one, so a
        // French digit-row key, whose digit sits on level 1, still gets its digit; the break keeps
        // the first match.
        for (quint32 sym : {base, shifted}) {
            if (sym >= '0' && sym <= '9')
                code = int(sym);
            else if (sym >= XK_KP_0 && sym <= XK_KP_9)
                code = NumPad0 + int(sym - XK_KP_0);
            else if (sym == XK_KP_Decimal || sym == XK_KP_Separator)
                code = NumDecimal;
            if (code)
                break;
        }
        // Digits and keypad keys never reach this branch because code is already nonzero for them.
        if (code == 0 && base >= 0xFE00 && base < 0x10000) {
            code = VirtualKeyFromKeySym(base); // function, editing and modifier keys
        } else if (code == 0 && base != XKB_KEY_NoSymbol) {
            const quint8 place = PlaceCode(xkb_keymap_key_get_name(keymap, key));
            // Without any Latin layout the key's place decides and its own character is only a
            // fallback; with one, the character on latinLayout decides and the place is the
            // fallback. Example: on a Russian layout with a US layout also loaded, the key with
            // "ф" reads 'a' from the US layout and gets A's code.
            if (latinLayout < 0) {
                code = place;
                if (!place)
                    fallback[key] = quint8(CharacterCode(base));
            } else {
                code = CharacterCode(SymAt(keymap, key, xkb_layout_index_t(latinLayout), 0));
                if (code == 0)
                    fallback[key] = place;
            }
        }
        table[key] = quint8(code);
    }
    // Fallbacks go in ascending keycode order, and each check sees the ones already placed, so
    // when two keys fall back to one code the lower keycode gets it; a key whose fallback is taken
    // keeps 0.
    for (int key = 0; key < 256; ++key)
        if (fallback[key] && std::find(table.begin(), table.end(), fallback[key]) == table.end())
            table[key] = fallback[key];
    return table;
}

} // namespace

std::vector<TKeyCodeTable> KeyCodeTables(xkb_keymap *keymap)
{
    std::vector<TKeyCodeTable> tables;
    // A null keymap gives no tables, which leaves TKeyMap invalid.
    if (!keymap)
        return tables;
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts(keymap);
    // Two passes, because every layout's table needs the first Latin layout, which may come after
    // it.
    int firstLatin = -1;
    std::vector<bool> latin;
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        latin.push_back(IsLatinLayout(keymap, layout));
        if (latin.back() && firstLatin < 0)
            firstLatin = int(layout);
    }
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout)
        tables.push_back(LayoutTable(keymap, layout, latin[layout] ? int(layout) : firstLatin));
    return tables;
}

// FDevice stays -1 unless the context exists and the XKB extension is set up, and Load then leaves
// the tables empty; FFirstEvent receives the extension's base event code, which HandleEvent
// compares against.
TKeyMap::TKeyMap(TXConnection &x) : FX(x), FContext(xkb_context_new(XKB_CONTEXT_NO_FLAGS))
{
    xcb_connection_t *c = x.Conn();
    uint16_t major = 0, minor = 0;
    uint8_t firstError = 0;
    const bool ok = FContext && xkb_x11_setup_xkb_extension(
                                    c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor,
                                    &FFirstEvent, &firstError) == 1;
    if (ok)
        FDevice = xkb_x11_get_core_keyboard_device_id(c);
    if (FDevice >= 0) {
        // Asks for new-keyboard notices when keycodes change, map notices for key types, keysyms
        // and the modifier map, and state notices only for group changes.
        const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY |
                                XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
        const uint16_t mapParts =
            XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP;
        xcb_xkb_select_events_details_t details{};
        details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
        details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
        details.affectState = XCB_XKB_STATE_PART_GROUP_STATE;
        details.stateDetails = XCB_XKB_STATE_PART_GROUP_STATE;
        xcb_xkb_select_events_aux(c, xcb_xkb_device_spec_t(FDevice), events, 0, 0, mapParts,
                                  mapParts, &details);
    }
    // Load runs even without a device, so the tables start empty and FGroup at 0.
    Load();
}

TKeyMap::~TKeyMap()
{
    xkb_keymap_unref(FKeymap);
    xkb_context_unref(FContext);
}

void TKeyMap::Load()
{
    // Everything is reset first, so a failed reload leaves no stale tables or group.
    xkb_keymap_unref(FKeymap);
    FKeymap = nullptr;
    FTables.clear();
    FGroup = 0;
    if (FDevice < 0)
        return;
    xcb_connection_t *c = FX.Conn();
    // A null keymap here gives KeyCodeTables nothing, so Valid becomes false.
    FKeymap = xkb_x11_keymap_new_from_device(FContext, c, FDevice, XKB_KEYMAP_COMPILE_NO_FLAGS);
    auto state = TXConnection::Own(
        xcb_xkb_get_state_reply(c, xcb_xkb_get_state(c, xcb_xkb_device_spec_t(FDevice)), nullptr));
    FX.Drain();
    FTables = KeyCodeTables(FKeymap);
    // Without a state reply the group stays 0.
    if (state)
        FGroup = state->group;
}

int TKeyMap::CodeOf(xcb_keycode_t keycode, int group) const
{
    if (FTables.empty())
        return 0;
    // The group wraps round the table count: group 3 with two layouts uses table 1. The keycode is
    // 8 bits, so it always indexes within the 256 entries.
    return FTables[size_t(group) % FTables.size()][keycode];
}

std::vector<xcb_keycode_t> TKeyMap::KeyCodesOf(int code) const
{
    std::vector<xcb_keycode_t> keycodes;
    if (code <= 0 || FTables.empty())
        return keycodes;
    // Uses the active group rather than a caller's, so the grabs follow the layout in use; several
    // keycodes can share one code.
    const TKeyCodeTable &table = FTables[size_t(FGroup) % FTables.size()];
    for (int key = 0; key < 256; ++key)
        if (table[key] == code)
            keycodes.push_back(xcb_keycode_t(key));
    return keycodes;
}

std::vector<quint32> TKeyMap::KeySymsOf(xcb_keycode_t keycode) const
{
    std::vector<quint32> syms;
    if (!FKeymap)
        return syms;
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(FKeymap, keycode);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(FKeymap, keycode, layout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t *list = nullptr;
            const int count =
                xkb_keymap_key_get_syms_by_level(FKeymap, keycode, layout, level, &list);
            // A negative count is read as none.
            syms.insert(syms.end(), list, list + std::max(count, 0));
        }
    }
    return syms;
}

bool TKeyMap::HandleEvent(const xcb_generic_event_t &event)
{
    // The top bit of response_type marks an event sent with SendEvent; masking it handles those
    // the same way.
    const uint8_t type = event.response_type & 0x7F;
    if (type == XCB_MAPPING_NOTIFY) {
        // A core MappingNotify about pointer buttons leaves the keyboard as it was; keyboard and
        // modifier mapping changes reload everything.
        if (reinterpret_cast<const xcb_mapping_notify_event_t &>(event).request ==
            XCB_MAPPING_POINTER)
            return false;
        Load();
        return true;
    }
    // Every XKB event arrives with the extension's single base event code, and its XKB type sits
    // in the next byte.
    if (FDevice < 0 || type != FFirstEvent)
        return false;
    // Every XKB event starts with its own type and, after the time, the device.
    const uint8_t xkbType = event.pad0;
    switch (xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
        Load();
        return true;
    case XCB_XKB_STATE_NOTIFY: {
        const auto &state = reinterpret_cast<const xcb_xkb_state_notify_event_t &>(event);
        // Only a change of group counts; other state notices return false so the grabs are not
        // made again.
        if (state.group == FGroup)
            return false;
        FGroup = state.group;
        return true;
    }
    default:
        return false;
    }
}
