#pragma once
// Hotkeys as 16-bit shortcut words: key code (a Windows virtual-key number) in bits 0-7,
// Meta 0x1000, Shift 0x2000, Ctrl 0x4000, Alt 0x8000; 0 = none. The settings file stores them.
// A key code names a physical key: letters and digits as their characters, the other keys of
// the main block by their place on a US keyboard (the X11 backend reads the keyboard's layouts
// that way, platform/x11/KeyMapX11.h).

#include "platform/OSUtil.h"

#include <QString>
#include <QtGlobal>
#include <qnamespace.h>

inline constexpr quint16 swMeta = 0x1000, swShift = 0x2000, swCtrl = 0x4000, swAlt = 0x8000;

// Key code plus the masks of the modifiers present; a key code above 255 gives 0.
quint16 ShortcutWord(int keyCode, TShiftState shift);
TShiftState ShortcutShift(quint16 word);
// The modifiers of a Qt key event as a shift state (Shift, Alt, Ctrl, Meta; the others are left
// out).
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);

// "Shift+", "Ctrl+", "Meta+", "Alt+" in that order, then the key's name ("X", "F5", ...);
// "Unknown" for key code 0; empty when the key code has no name.
QString ShortcutText(quint16 word);
// The name of the word's key alone ("X", "F5", "1", ";"); "Unknown" for key code 0, empty when
// the key code has no name.
QString ShortcutKeyName(quint16 word);

// One row per supported virtual-key code: letters, digits, F1-F24, navigation and editing keys,
// keypad, punctuation.
struct TVirtualKey
{
    quint8 Code;      // Windows virtual-key code
    const char *Name; // shortcut text name
    int QtKey;        // Qt::Key
    quint32 KeySym;   // X keysym
};

const TVirtualKey *FindVirtualKey(int code); // nullptr when unsupported
int VirtualKeyFromQtKey(int qtKey);          // 0 when unsupported

// The key code of a key event. Besides the table's keys this knows the modifier keys alone
// (16 Shift, 17 Ctrl, 18 Alt, 91 and 92 the logo keys, so that the dialog's rule can ignore
// them) and, as on a US keyboard, the shifted symbols by their unshifted key ("*" is the 8 key,
// ":" the ";" key). keypad: the event came from the numeric keypad (Qt::KeypadModifier), whose
// digits and operators have codes of their own. 0 when unsupported.
int VirtualKeyFromQtKey(int qtKey, bool keypad);
// The same from an X keysym (what QKeyEvent::nativeVirtualKey gives on X11); 0 when unsupported.
int VirtualKeyFromKeySym(quint32 keySym);

// The hotkey dialog's key rule: the word a key press assigns, or nothing (returns false) for a
// press that is ignored (Meta held, a modifier key alone, or key code 0: a key the program has
// no code for). A key code above 255 assigns the word 0.
bool HotKeyFromKeyPress(int keyCode, TShiftState shift, quint16 &word);
