// Shortcut words: building, splitting, their text, key codes of key events, the dialog's rule.
#include "platform/ShortcutWord.h"

#include <gtest/gtest.h>
#include <qnamespace.h>
#include <set>

namespace {

TEST(ShortcutWord, BuildAndSplit)
{
    // A word keeps the key code in the low byte and the modifiers in the top four bits: Shift
    // 0x2000, Ctrl 0x4000, Meta 0x1000, Alt 0x8000. So 0x74 with Ctrl and Shift is 0x6074. Codes
    // outside 0..255 give 0, and ShortcutShift recovers the state for each listed value.
    EXPECT_EQ(ShortcutWord(0x74, ssCtrl | ssShift), 0x6074);
    EXPECT_EQ(ShortcutWord('X', ssAlt), 0x8058);
    EXPECT_EQ(ShortcutWord('A', ssShift | ssAlt | ssCtrl | ssMeta), 0xF041);
    EXPECT_EQ(ShortcutWord(0x77, 0), 0x0077);
    EXPECT_EQ(ShortcutWord(256, ssAlt), 0);
    EXPECT_EQ(ShortcutWord(-1, ssAlt), 0);
    EXPECT_EQ(ShortcutShift(0x6074), ssCtrl | ssShift);
    EXPECT_EQ(ShortcutShift(0x8058), ssAlt);
    EXPECT_EQ(ShortcutShift(0x1041), ssMeta);
    for (TShiftState s : {0, 1, 2, 3, 4, 5, 6, 7, 0x80, 0x81, 0x86, 0x87})
        EXPECT_EQ(ShortcutShift(ShortcutWord(0x41, s)), s) << int(s);
}

// The text lists modifiers in the order Shift, Ctrl, Meta, Alt, then the key name. Code 0 reads as
// "Unknown", while a code with no name, such as 0x10 or 0xFF, yields an empty string even with
// modifiers.
TEST(ShortcutWord, Text)
{
    const struct
    {
        quint16 Word;
        const char *Text;
    } cases[] = {
        {0x6074, "Shift+Ctrl+F5"},
        {0x8058, "Alt+X"},
        {0xF041, "Shift+Ctrl+Meta+Alt+A"},
        {0x1030, "Meta+0"},
        {0x0077, "F8"},
        {0x0087, "F24"},
        {0x0000, "Unknown"},
        {0x2000, "Shift+Unknown"},
        {0x0024, "Home"},
        {0x0060, "Num 0"},
        {0x406B, "Ctrl+Num +"},
        {0x00BD, "-"},
        {0x00DC, "\\"},
        {0x0010, ""}, // Shift has no name of its own
        {0x80FF, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShortcutText(c.Word), c.Text) << std::hex << c.Word;
}

TEST(ShortcutWord, TableCoversTheKeysOnceEach)
{
    std::set<std::string> names;
    std::set<quint32> keySyms;
    int count = 0;
    for (int code = 0; code <= 255; ++code) {
        const TVirtualKey *key = FindVirtualKey(code);
        if (!key)
            continue;
        ++count;
        EXPECT_EQ(key->Code, code);
        EXPECT_TRUE(names.insert(key->Name).second) << key->Name;
        EXPECT_TRUE(keySyms.insert(key->KeySym).second) << key->Name;
        EXPECT_EQ(VirtualKeyFromKeySym(key->KeySym), code) << key->Name;
        EXPECT_EQ(VirtualKeyFromQtKey(key->QtKey, code >= 0x60 && code <= 0x6F), code) << key->Name;
    }
    EXPECT_EQ(count, 106);
    for (int code : {0x41, 0x5A, 0x30, 0x39, 0x70, 0x87, 0x21, 0x2E, 0x60, 0x6F, 0xBA, 0xDE})
        EXPECT_NE(FindVirtualKey(code), nullptr) << code;
    for (int code : {0, 16, 17, 18, 91, 92, 0x88, 256, -1})
        EXPECT_EQ(FindVirtualKey(code), nullptr) << code;
    EXPECT_EQ(FindVirtualKey('X')->KeySym, 0x78u);
    EXPECT_EQ(FindVirtualKey(0x74)->QtKey, Qt::Key_F5);
}

// The keypad flag picks the number-pad code for digits and operators, so 5 gives 0x65 and minus
// gives 0x6D. Without the flag, the asterisk gives '8' and the colon 0xBA, and Backtab gives 0x09.
// Modifiers give 16, 17, 18, 91 and 92, and keys with no code give 0.
TEST(ShortcutWord, KeyCodesOfKeyEvents)
{
    const struct
    {
        int QtKey;
        bool Keypad;
        int Code;
    } cases[] = {
        {Qt::Key_X, false, 'X'},        {Qt::Key_F5, false, 0x74},
        {Qt::Key_5, false, '5'},        {Qt::Key_5, true, 0x65},
        {Qt::Key_Minus, false, 0xBD},   {Qt::Key_Minus, true, 0x6D},
        {Qt::Key_Asterisk, true, 0x6A}, {Qt::Key_Asterisk, false, '8'},
        {Qt::Key_Comma, true, 0x6E},    {Qt::Key_Home, true, 0x24},
        {Qt::Key_Enter, true, 0x0D},    {Qt::Key_Backtab, false, 0x09},
        {Qt::Key_Colon, false, 0xBA},   {Qt::Key_Shift, false, 16},
        {Qt::Key_Control, false, 17},   {Qt::Key_Alt, false, 18},
        {Qt::Key_Super_L, false, 91},   {Qt::Key_Super_R, false, 92},
        {Qt::Key_CapsLock, false, 0},   {Qt::Key_VolumeUp, false, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VirtualKeyFromQtKey(c.QtKey, c.Keypad), c.Code) << std::hex << c.QtKey;
    // Called without the keypad flag, plus gives 0xBB.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Plus), 0xBB);

    const struct
    {
        quint32 KeySym;
        int Code;
    } syms[] = {
        {0x78, 'X'},  {0x58, 'X'},  {0x2A, '8'},    {0xFFAA, 0x6A}, {0xFF95, 0x24},
        {0xFFE1, 16}, {0xFFEB, 91}, {0xFE20, 0x09}, {0xFFE5, 0},    {0x1008FF13, 0},
    };
    // Key symbols follow the same mapping: 0x78 and 0x58 both give 'X', 0xFFAA gives 0x6A, 0xFF95
    // gives 0x24, and unmapped symbols give 0.
    for (const auto &s : syms)
        EXPECT_EQ(VirtualKeyFromKeySym(s.KeySym), s.Code) << std::hex << s.KeySym;
}

// HotKeyFromKeyPress returns whether the dialog takes the press and writes the word only when it
// does. The prefilled 0x1234 checks that a refused press leaves it untouched. Bare modifier keys,
// code 0, and 'X' or F5 with Meta held are refused, while code 300 is taken but stores 0.
TEST(ShortcutWord, HotkeyDialogKeyRule)
{
    const struct
    {
        int Code;
        TShiftState Shift;
        bool Taken;
        quint16 Word;
    } cases[] = {
        {0x74, ssCtrl | ssShift, true, 0x6074},
        {0x77, 0, true, 0x0077},
        {'X', ssAlt, true, 0x8058},
        {16, ssShift, false, 0},
        {17, ssCtrl, false, 0},
        {18, ssAlt, false, 0},
        {91, ssMeta, false, 0},
        {92, 0, false, 0},
        {'X', ssMeta, false, 0},
        {0x74, ssMeta | ssCtrl, false, 0},
        {0, ssShift, false, 0},
        {300, ssAlt, true, 0},
    };
    for (const auto &c : cases) {
        quint16 word = 0x1234;
        EXPECT_EQ(HotKeyFromKeyPress(c.Code, c.Shift, word), c.Taken) << c.Code;
        EXPECT_EQ(word, c.Taken ? c.Word : 0x1234) << c.Code;
    }
}

} // namespace
