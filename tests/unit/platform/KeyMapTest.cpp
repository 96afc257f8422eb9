// The key codes of the keyboard's keys on the layouts of many languages, from the system's
// keyboard data (the keymaps the X server would load).
#include "platform/ShortcutWord.h"
#include "platform/x11/KeyMapX11.h"

#include <xkbcommon/xkbcommon.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

struct TKeymap
{
    explicit TKeymap(const char *layouts)
    {
        xkb_rule_names names{"evdev", "pc105", layouts, nullptr, nullptr};
        Keymap = xkb_keymap_new_from_names(Context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    }
    ~TKeymap()
    {
        xkb_keymap_unref(Keymap);
        xkb_context_unref(Context);
    }
    xkb_context *Context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap *Keymap = nullptr;
};

// Codes that belong to one key of the keyboard: letters, digits, the punctuation keys.
bool IsOneKeyCode(int code)
{
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
           (code >= 0xBA && code <= 0xDE);
}

} // namespace

// On every layout each letter and digit is on exactly one key, and no two keys share a
// punctuation code, so a hotkey is grabbed on the one key that the dialog recorded. (The
// Japanese layout has "\" on two keys: both are that key.)
TEST(KeyMap, EveryLayoutHasEachLetterAndDigitOnOneKey)
{
    for (const char *layouts : {"us", "fr", "de", "ru", "gr", "ua", "il", "cz", "ch", "be",
                                "us(dvorak)", "jp", "ara", "us,ru", "ru,fr"}) {
        const bool backslashTwice = strcmp(layouts, "jp") == 0;
        TKeymap keymap(layouts);
        ASSERT_NE(keymap.Keymap, nullptr) << layouts;
        const std::vector<TKeyCodeTable> tables = KeyCodeTables(keymap.Keymap);
        ASSERT_EQ(tables.size(), size_t(xkb_keymap_num_layouts(keymap.Keymap))) << layouts;
        for (size_t group = 0; group < tables.size(); ++group) {
            std::map<int, int> keys; // code -> number of keys
            for (int code : tables[group])
                if (IsOneKeyCode(code))
                    ++keys[code];
            for (int code = 'A'; code <= 'Z'; ++code)
                EXPECT_EQ(keys[code], 1) << layouts << " group " << group << " " << char(code);
            for (int code = '0'; code <= '9'; ++code)
                EXPECT_EQ(keys[code], 1) << layouts << " group " << group << " " << char(code);
            for (const auto &[code, count] : keys)
                EXPECT_EQ(count, code == 0xDC && backslashTwice ? 2 : 1)
                    << layouts << " group " << group << " code " << std::hex << code;
        }
    }
}

// The keys by keycode (evdev) on the layouts whose faults were measured.
TEST(KeyMap, KeysReadAsTheirLatinCharacterOrPlace)
{
    const struct
    {
        const char *Layouts;
        size_t Group;
        int Keycode;
        int Code;
    } cases[] = {
        {"us", 0, 38, 'A'},    {"us", 0, 61, 0xBF},   {"us", 0, 71, 0x74},   {"us", 0, 87, 0x61},
        {"fr", 0, 10, '1'},    {"fr", 0, 24, 'A'},    {"fr", 0, 47, 'M'},    {"fr", 0, 59, 0xBA},
        {"de", 0, 16, '7'},    {"de", 0, 52, 'Y'},    {"de", 0, 47, 0xBA},   {"de", 0, 61, 0xBD},
        {"de", 0, 20, 0}, // ß: its place, "-", is the key with "-"
        {"ru", 0, 38, 'A'},    {"ru", 0, 61, 0xBF},   {"ru", 0, 94, 0}, // "/" of <LSGT>
        {"gr", 0, 24, 'Q'},    {"gr", 0, 38, 'A'},    {"us,fr", 1, 24, 'A'}, {"us,ru", 1, 38, 'A'},
        {"ru,fr", 0, 24, 'A'}, {"ru,fr", 0, 52, 'W'}, {"us", 0, 37, 17},     {"us", 0, 50, 16},
        {"us", 0, 64, 18},     {"de", 0, 108, 0},
    };
    for (const auto &c : cases) {
        TKeymap keymap(c.Layouts);
        ASSERT_NE(keymap.Keymap, nullptr) << c.Layouts;
        const std::vector<TKeyCodeTable> tables = KeyCodeTables(keymap.Keymap);
        ASSERT_GT(tables.size(), c.Group);
        EXPECT_EQ(tables[c.Group][c.Keycode], c.Code)
            << c.Layouts << " group " << c.Group << " keycode " << c.Keycode;
    }
}
