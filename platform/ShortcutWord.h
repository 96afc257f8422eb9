#pragma once
// Hotkeys as 16-bit shortcut words: key code (a Windows virtual-key number) in bits 0-7,
// Meta 0x1000, Shift 0x2000, Ctrl 0x4000, Alt 0x8000; 0 = none. The settings file stores them.

#include "platform/OSUtil.h"

#include <QString>
#include <QtGlobal>

inline constexpr quint16 swMeta = 0x1000, swShift = 0x2000, swCtrl = 0x4000, swAlt = 0x8000;

// Key code plus the masks of the modifiers present; a key code above 255 gives 0.
quint16 ShortcutWord(int keyCode, TShiftState shift);
TShiftState ShortcutShift(quint16 word);

// "Shift+", "Ctrl+", "Meta+", "Alt+" in that order, then the key's name ("X", "F5", ...);
// "Unknown" for key code 0; empty when the key code has no name.
QString ShortcutText(quint16 word);

// One row per supported virtual-key code: letters, digits, F1-F24, navigation and editing keys,
// keypad, punctuation.
struct TVirtualKey
{
    quint8 Code;        // Windows virtual-key code
    const char *Name;   // shortcut text name
    int QtKey;          // Qt::Key
    quint32 KeySym;     // X keysym
};

const TVirtualKey *FindVirtualKey(int code);           // nullptr when unsupported
int VirtualKeyFromQtKey(int qtKey);                     // 0 when unsupported

// The hotkey dialog's key rule: the word a key press assigns, or nothing (returns false) for a
// press that is ignored (Meta held, or a modifier key alone).
bool HotKeyFromKeyPress(int keyCode, TShiftState shift, quint16 &word);
