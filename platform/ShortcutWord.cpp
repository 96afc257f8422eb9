/*
 * Converts between key events, 16-bit shortcut words and their display text, using one table that
 * ties each Windows virtual-key code to a name, a Qt key and an X keysym. Qt keys and keysyms are
 * matched against the table's rows first and then against alias maps for keys the table reaches
 * another way. The resulting code is packed with modifier bits into a word, and a word is turned
 * back into a name through an array built from the table on first use. The table and both alias
 * maps are built once and only read afterwards.
 */
#include "platform/ShortcutWord.h"

#include <QHash>
#include <array>
#include <qnamespace.h>

namespace {

// Windows virtual-key code, shortcut text name, Qt key, X keysym; in code order.
const TVirtualKey VirtualKeys[] = {
    {0x08, "Backspace", Qt::Key_Backspace, 0xFF08},
    {0x09, "Tab", Qt::Key_Tab, 0xFF09},
    {0x0D, "Enter", Qt::Key_Return, 0xFF0D},
    {0x13, "Pause", Qt::Key_Pause, 0xFF13},
    {0x1B, "Esc", Qt::Key_Escape, 0xFF1B},
    {0x20, "Space", Qt::Key_Space, 0x0020},
    {0x21, "PgUp", Qt::Key_PageUp, 0xFF55},
    {0x22, "PgDown", Qt::Key_PageDown, 0xFF56},
    {0x23, "End", Qt::Key_End, 0xFF57},
    {0x24, "Home", Qt::Key_Home, 0xFF50},
    {0x25, "Left", Qt::Key_Left, 0xFF51},
    {0x26, "Up", Qt::Key_Up, 0xFF52},
    {0x27, "Right", Qt::Key_Right, 0xFF53},
    {0x28, "Down", Qt::Key_Down, 0xFF54},
    {0x2C, "Print", Qt::Key_Print, 0xFF61},
    {0x2D, "Ins", Qt::Key_Insert, 0xFF63},
    {0x2E, "Del", Qt::Key_Delete, 0xFFFF},
    {0x30, "0", Qt::Key_0, 0x0030},
    {0x31, "1", Qt::Key_1, 0x0031},
    {0x32, "2", Qt::Key_2, 0x0032},
    {0x33, "3", Qt::Key_3, 0x0033},
    {0x34, "4", Qt::Key_4, 0x0034},
    {0x35, "5", Qt::Key_5, 0x0035},
    {0x36, "6", Qt::Key_6, 0x0036},
    {0x37, "7", Qt::Key_7, 0x0037},
    {0x38, "8", Qt::Key_8, 0x0038},
    {0x39, "9", Qt::Key_9, 0x0039},
    {0x41, "A", Qt::Key_A, 0x0061},
    {0x42, "B", Qt::Key_B, 0x0062},
    {0x43, "C", Qt::Key_C, 0x0063},
    {0x44, "D", Qt::Key_D, 0x0064},
    {0x45, "E", Qt::Key_E, 0x0065},
    {0x46, "F", Qt::Key_F, 0x0066},
    {0x47, "G", Qt::Key_G, 0x0067},
    {0x48, "H", Qt::Key_H, 0x0068},
    {0x49, "I", Qt::Key_I, 0x0069},
    {0x4A, "J", Qt::Key_J, 0x006A},
    {0x4B, "K", Qt::Key_K, 0x006B},
    {0x4C, "L", Qt::Key_L, 0x006C},
    {0x4D, "M", Qt::Key_M, 0x006D},
    {0x4E, "N", Qt::Key_N, 0x006E},
    {0x4F, "O", Qt::Key_O, 0x006F},
    {0x50, "P", Qt::Key_P, 0x0070},
    {0x51, "Q", Qt::Key_Q, 0x0071},
    {0x52, "R", Qt::Key_R, 0x0072},
    {0x53, "S", Qt::Key_S, 0x0073},
    {0x54, "T", Qt::Key_T, 0x0074},
    {0x55, "U", Qt::Key_U, 0x0075},
    {0x56, "V", Qt::Key_V, 0x0076},
    {0x57, "W", Qt::Key_W, 0x0077},
    {0x58, "X", Qt::Key_X, 0x0078},
    {0x59, "Y", Qt::Key_Y, 0x0079},
    {0x5A, "Z", Qt::Key_Z, 0x007A},
    {0x5D, "Menu", Qt::Key_Menu, 0xFF67},
    {0x60, "Num 0", Qt::Key_0, 0xFFB0},
    {0x61, "Num 1", Qt::Key_1, 0xFFB1},
    {0x62, "Num 2", Qt::Key_2, 0xFFB2},
    {0x63, "Num 3", Qt::Key_3, 0xFFB3},
    {0x64, "Num 4", Qt::Key_4, 0xFFB4},
    {0x65, "Num 5", Qt::Key_5, 0xFFB5},
    {0x66, "Num 6", Qt::Key_6, 0xFFB6},
    {0x67, "Num 7", Qt::Key_7, 0xFFB7},
    {0x68, "Num 8", Qt::Key_8, 0xFFB8},
    {0x69, "Num 9", Qt::Key_9, 0xFFB9},
    {0x6A, "Num *", Qt::Key_Asterisk, 0xFFAA},
    {0x6B, "Num +", Qt::Key_Plus, 0xFFAB},
    {0x6D, "Num -", Qt::Key_Minus, 0xFFAD},
    {0x6E, "Num .", Qt::Key_Period, 0xFFAE},
    {0x6F, "Num /", Qt::Key_Slash, 0xFFAF},
    {0x70, "F1", Qt::Key_F1, 0xFFBE},
    {0x71, "F2", Qt::Key_F2, 0xFFBF},
    {0x72, "F3", Qt::Key_F3, 0xFFC0},
    {0x73, "F4", Qt::Key_F4, 0xFFC1},
    {0x74, "F5", Qt::Key_F5, 0xFFC2},
    {0x75, "F6", Qt::Key_F6, 0xFFC3},
    {0x76, "F7", Qt::Key_F7, 0xFFC4},
    {0x77, "F8", Qt::Key_F8, 0xFFC5},
    {0x78, "F9", Qt::Key_F9, 0xFFC6},
    {0x79, "F10", Qt::Key_F10, 0xFFC7},
    {0x7A, "F11", Qt::Key_F11, 0xFFC8},
    {0x7B, "F12", Qt::Key_F12, 0xFFC9},
    {0x7C, "F13", Qt::Key_F13, 0xFFCA},
    {0x7D, "F14", Qt::Key_F14, 0xFFCB},
    {0x7E, "F15", Qt::Key_F15, 0xFFCC},
    {0x7F, "F16", Qt::Key_F16, 0xFFCD},
    {0x80, "F17", Qt::Key_F17, 0xFFCE},
    {0x81, "F18", Qt::Key_F18, 0xFFCF},
    {0x82, "F19", Qt::Key_F19, 0xFFD0},
    {0x83, "F20", Qt::Key_F20, 0xFFD1},
    {0x84, "F21", Qt::Key_F21, 0xFFD2},
    {0x85, "F22", Qt::Key_F22, 0xFFD3},
    {0x86, "F23", Qt::Key_F23, 0xFFD4},
    {0x87, "F24", Qt::Key_F24, 0xFFD5},
    {0x90, "NumLock", Qt::Key_NumLock, 0xFF7F},
    {0x91, "ScrollLock", Qt::Key_ScrollLock, 0xFF14},
    {0xBA, ";", Qt::Key_Semicolon, 0x003B},
    {0xBB, "=", Qt::Key_Equal, 0x003D},
    {0xBC, ",", Qt::Key_Comma, 0x002C},
    {0xBD, "-", Qt::Key_Minus, 0x002D},
    {0xBE, ".", Qt::Key_Period, 0x002E},
    {0xBF, "/", Qt::Key_Slash, 0x002F},
    {0xC0, "`", Qt::Key_QuoteLeft, 0x0060},
    {0xDB, "[", Qt::Key_BracketLeft, 0x005B},
    {0xDC, "\\", Qt::Key_Backslash, 0x005C},
    {0xDD, "]", Qt::Key_BracketRight, 0x005D},
    {0xDE, "'", Qt::Key_Apostrophe, 0x0027},
};

// The range of the Num rows, tried only for events from the keypad.
bool IsKeypad(quint8 code)
{
    return code >= 0x60 && code <= 0x6F;
}

// Built on the first call: 256 slots value-initialised to null, so codes without a row find
// nothing, then each slot with a row points at it; a quint8 code always fits.
const std::array<const TVirtualKey *, 256> &ByCode()
{
    static const std::array<const TVirtualKey *, 256> table = [] {
        std::array<const TVirtualKey *, 256> t{};
        for (const TVirtualKey &key : VirtualKeys)
            t[key.Code] = &key;
        return t;
    }();
    return table;
}

// Keys outside the table, or that reach the table another way.
const QHash<int, int> &QtKeyAliases()
{
    // Tried only after both table searches fail, so Key_Asterisk and Key_Plus, whose only rows are
    // on the keypad, reach the 8 and = keys here when the event is not from the keypad.
    static const QHash<int, int> aliases = {
        {Qt::Key_Enter, 0x0D},      {Qt::Key_Backtab, 0x09},     {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},      {Qt::Key_Alt, 18},           {Qt::Key_Meta, 91},
        {Qt::Key_Super_L, 91},      {Qt::Key_Super_R, 92},       {Qt::Key_Exclam, 0x31},
        {Qt::Key_At, 0x32},         {Qt::Key_NumberSign, 0x33},  {Qt::Key_Dollar, 0x34},
        {Qt::Key_Percent, 0x35},    {Qt::Key_AsciiCircum, 0x36}, {Qt::Key_Ampersand, 0x37},
        {Qt::Key_Asterisk, 0x38},   {Qt::Key_ParenLeft, 0x39},   {Qt::Key_ParenRight, 0x30},
        {Qt::Key_Colon, 0xBA},      {Qt::Key_Plus, 0xBB},        {Qt::Key_Less, 0xBC},
        {Qt::Key_Underscore, 0xBD}, {Qt::Key_Greater, 0xBE},     {Qt::Key_Question, 0xBF},
        {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BraceLeft, 0xDB},   {Qt::Key_Bar, 0xDC},
        {Qt::Key_BraceRight, 0xDD}, {Qt::Key_QuoteDbl, 0xDE},
    };
    return aliases;
}

const QHash<quint32, int> &KeySymAliases()
{
    static const QHash<quint32, int> aliases = [] {
        // Consulted only when no table row has the keysym.
        QHash<quint32, int> a = {
            {0xFE20, 0x09},                                                 // ISO_Left_Tab
            {0xFF8D, 0x0D},                                                 // KP_Enter
            {0xFF95, 0x24}, {0xFF96, 0x25}, {0xFF97, 0x26}, {0xFF98, 0x27}, // KP_Home .. KP_Right
            {0xFF99, 0x28}, {0xFF9A, 0x21}, {0xFF9B, 0x22}, {0xFF9C, 0x23}, // KP_Down .. KP_End
            {0xFF9E, 0x2D}, {0xFF9F, 0x2E}, {0xFFAC, 0x6E}, // KP_Insert, KP_Delete, KP_Separator
            {0xFFE1, 16},   {0xFFE2, 16},   {0xFFE3, 17},   {0xFFE4, 17}, // Shift, Control
            {0xFFE9, 18},   {0xFFEA, 18},   {0xFFE7, 91},   {0xFFE8, 92}, // Alt, Meta
            {0xFFEB, 91},   {0xFFEC, 92},                                 // Super
            {0x21, 0x31},   {0x40, 0x32},   {0x23, 0x33},   {0x24, 0x34}, // ! @ # $
            {0x25, 0x35},   {0x5E, 0x36},   {0x26, 0x37},   {0x2A, 0x38}, // % ^ & *
            {0x28, 0x39},   {0x29, 0x30},   {0x3A, 0xBA},   {0x2B, 0xBB}, // ( ) : +
            {0x3C, 0xBC},   {0x5F, 0xBD},   {0x3E, 0xBE},   {0x3F, 0xBF}, // < _ > ?
            {0x7E, 0xC0},   {0x7B, 0xDB},   {0x7C, 0xDC},   {0x7D, 0xDD}, // ~ { | }
            {0x22, 0xDE},                                                 // "
        };
        // A capital letter's keysym is its ASCII code, which equals the letter's key code, so 0x41
        // gives 0x41, the same code as the row whose keysym is 0x61.
        for (int letter = 'A'; letter <= 'Z'; ++letter)
            a.insert(quint32(letter), letter);
        return a;
    }();
    return aliases;
}

} // namespace

// Codes outside 0 to 255 give 0 rather than a truncated code, because the bits above the low byte
// carry the modifiers. Example: 0x43 with Shift and Ctrl gives 0x43 | 0x2000 | 0x4000 = 0x6043.
quint16 ShortcutWord(int keyCode, TShiftState shift)
{
    if (keyCode < 0 || keyCode > 255)
        return 0;
    quint16 word = quint16(keyCode);
    if (shift & ssShift)
        word |= swShift;
    if (shift & ssCtrl)
        word |= swCtrl;
    if (shift & ssAlt)
        word |= swAlt;
    if (shift & ssMeta)
        word |= swMeta;
    return word;
}

// Reads only the modifier bits and ignores the key code, so 0x6043 gives Shift and Ctrl.
TShiftState ShortcutShift(quint16 word)
{
    TShiftState shift = 0;
    if (word & swShift)
        shift |= ssShift;
    if (word & swAlt)
        shift |= ssAlt;
    if (word & swCtrl)
        shift |= ssCtrl;
    if (word & swMeta)
        shift |= ssMeta;
    return shift;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (modifiers & Qt::MetaModifier)
        shift |= ssMeta;
    return shift;
}

// Only the low byte counts, so modifier bits never change the name. Code 0 is tested before the
// lookup because no row has it.
QString ShortcutKeyName(quint16 word)
{
    const int code = word & 0xFF;
    if (code == 0)
        return QStringLiteral("Unknown");
    if (const TVirtualKey *key = FindVirtualKey(code))
        return QString::fromLatin1(key->Name);
    return QString();
}

// An empty name empties the whole text even when modifiers are set. Example: 0x6043 gives
// "Shift+Ctrl+C", while 0x6000 gives "Shift+Ctrl+Unknown".
QString ShortcutText(quint16 word)
{
    const QString name = ShortcutKeyName(word);
    if (name.isEmpty())
        return QString();
    QString text;
    if (word & swShift)
        text += QLatin1String("Shift+");
    if (word & swCtrl)
        text += QLatin1String("Ctrl+");
    if (word & swMeta)
        text += QLatin1String("Meta+");
    if (word & swAlt)
        text += QLatin1String("Alt+");
    return text + name;
}

// The bounds are checked before indexing the 256-slot array, so any int is accepted.
const TVirtualKey *FindVirtualKey(int code)
{
    return code >= 0 && code <= 255 ? ByCode()[code] : nullptr;
}

int VirtualKeyFromQtKey(int qtKey)
{
    return VirtualKeyFromQtKey(qtKey, false);
}

// Keypad events try the Num rows first, so Key_5 from the keypad gives 0x65 and not 0x35. A keypad
// key with no Num row, such as Key_Home, falls through to the main block and gives 0x24.
// Main-block events never match a Num row, so a shared Qt key resolves to the main block's code.
int VirtualKeyFromQtKey(int qtKey, bool keypad)
{
    if (keypad) {
        if (qtKey == Qt::Key_Comma) // the decimal key of layouts with a decimal comma
            return 0x6E;
        for (const TVirtualKey &key : VirtualKeys)
            if (IsKeypad(key.Code) && key.QtKey == qtKey)
                return key.Code;
    }
    for (const TVirtualKey &key : VirtualKeys)
        if (!IsKeypad(key.Code) && key.QtKey == qtKey)
            return key.Code;
    return QtKeyAliases().value(qtKey, 0);
}

// A linear search in table order, so the first row holding the keysym wins; the alias map is tried
// only after that, and gives 0 when it has no entry either.
int VirtualKeyFromKeySym(quint32 keySym)
{
    for (const TVirtualKey &key : VirtualKeys)
        if (key.KeySym == keySym)
            return key.Code;
    return KeySymAliases().value(keySym, 0);
}

// Meta held in any form rejects the press, so no word assigned here carries swMeta. A code above
// 255 still returns true, and ShortcutWord makes that word 0.
bool HotKeyFromKeyPress(int keyCode, TShiftState shift, quint16 &word)
{
    if (shift & ssMeta)
        return false;
    switch (keyCode) {
    case 0:
    case 16:
    case 17:
    case 18:
    case 91:
    case 92:
        return false;
    default:
        word = ShortcutWord(keyCode, shift);
        return true;
    }
}
