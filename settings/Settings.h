#pragma once
// The keys of section "Main" of the settings file (sixteen in their fixed order, then the keys
// added since), and the screen sharing token of section "Wayland", as plain data.

#include "colour/CodeTemplate.h"
#include "settings/IniFile.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <variant>

struct TSettingsValues
{
    int Separator = 44; // character code: 44 comma, 59 semicolon, 32 space, other: none
    bool AutoCopy = false;
    bool AutoSave = true;
    bool MouseColorCapture = false;
    int NumberOfColours = 18; // 6, 18, 36 or 54; anything else: none chosen
    int ColorChart = 0;       // notation index -1..17 (-1: nothing selected)
    quint16 Hotkey = 0x8058;  // Alt+X
    quint16 HotkeyFreeze = 0;
    quint16 HotkeyLock = 0;
    int ZoomState = 1; // 1 3x, 2 9x, 3 15x, anything else Disable
    bool EnableOnTop = false;
    int MixMode = 0; // -1..2
    bool ShowCssCode = false;
    bool LowercaseCode = false;
    int PickingArea = 0; // 0..3 for 1, 3, 5, 7 pixels; -1: none chosen
    QString Language;    // empty: absent or empty in the file
    // Newer keys, written after the sixteen.
    QString CodeTemplate = DefaultCodeTemplate(); // the Template notation's template
    QList<int> HiddenCodes;                       // the notations the Codes window does not show
    // The colour vision the colour surfaces simulate (TColourVision, 0 normal .. 7); a key of
    // its own after the sixteen, written only once a simulation has been chosen.
    int ColourVision = 0;
    // Section "Wayland": the desktop's token for the screen sharing granted before.
    QString ScreenCastToken;
};

// The default values are those of a TSettingsValues as it is made. Each key of the file is one
// row of the table in Settings.cpp: its section, name, the field it fills, the rules that
// normalise a value read and a value written, and when it is written.

// One field of TSettingsValues, which names its key: &TSettingsValues::ScreenCastToken.
using TSettingsField =
    std::variant<int TSettingsValues::*, bool TSettingsValues::*, quint16 TSettingsValues::*,
                 QString TSettingsValues::*, QList<int> TSettingsValues::*>;

// Reads section "Main" with the value rules of the settings file; out-of-range values are
// normalised as the groups would take them (Separator low byte, ColorChart outside -1..17 -> 0,
// MixMode outside -1..2 -> 0, PickingArea outside 0..3 -> -1, a CodeTemplate that is not valid
// -> the default).
TSettingsValues ReadSettings(const TIniFile &ini);
// Writes the keys in the file's write order; PickingArea -1 leaves that key as it was.
void WriteSettings(TIniFile &ini, const TSettingsValues &values);
// One key alone, by the same rules; the file's other keys stay as they are.
void ReadSettingsKey(const TIniFile &ini, TSettingsField field, TSettingsValues &values);
void WriteSettingsKey(TIniFile &ini, TSettingsField field, const TSettingsValues &values);
// The executable's path with its last extension replaced by ext (".ini", ".txt"), or ext added.
QString FileNameBesideExecutable(const QString &exePath, const QString &ext);
