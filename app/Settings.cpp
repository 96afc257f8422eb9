#include "app/Settings.h"

#include "colour/ColourCode.h"

#include <algorithm>

namespace {

const QString Main = QStringLiteral("Main");
const QString Wayland = QStringLiteral("Wayland");

int InRangeOr(int value, int low, int high, int other)
{
    return value >= low && value <= high ? value : other;
}

bool IsNumberOfColours(int n)
{
    return n == 6 || n == 18 || n == 36 || n == 54;
}

// The template is written between double quotes so that blanks at its ends survive the file
// (values are read trimmed); they are taken off again when read.
QString QuotedTemplate(const QString &text)
{
    return u'"' + text + u'"';
}

QString UnquotedTemplate(const QString &value)
{
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

// "3,9,11": the display types, each once, in increasing order; anything else is dropped.
QList<int> ReadTypeList(const QString &value)
{
    QList<int> types;
    for (const QStringView piece : QStringView(value).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int type = piece.trimmed().toInt(&ok);
        if (ok && type >= 0 && type < DisplayTypeCount && !types.contains(type))
            types.append(type);
    }
    std::sort(types.begin(), types.end());
    return types;
}

QString TypeListText(const QList<int> &types)
{
    QStringList pieces;
    for (int type : types)
        pieces.append(QString::number(type));
    return pieces.join(u',');
}

} // namespace

TSettingsValues ReadSettings(const TIniFile &ini)
{
    const TSettingsValues d;
    TSettingsValues v;
    v.Separator = ini.ReadInteger(Main, "Separator", d.Separator) & 0xFF;
    v.AutoCopy = ini.ReadBool(Main, "AutoCopy", d.AutoCopy);
    v.AutoSave = ini.ReadBool(Main, "AutoSave", d.AutoSave);
    v.MouseColorCapture = ini.ReadBool(Main, "MouseColorCapture", d.MouseColorCapture);
    const int colours = ini.ReadInteger(Main, "NumberOfColours", d.NumberOfColours);
    v.NumberOfColours = IsNumberOfColours(colours) ? colours : 0;
    // A notation the program does not know is ignored and the code box keeps its first entry,
    // "HEX".
    v.ColorChart = InRangeOr(ini.ReadInteger(Main, "ColorChart", d.ColorChart), -1,
                             DisplayTypeCount - 1, 0);
    v.Hotkey = quint16(ini.ReadInteger(Main, "Hotkey", d.Hotkey) & 0xFFFF);
    v.HotkeyFreeze = quint16(ini.ReadInteger(Main, "HotkeyFreeze", d.HotkeyFreeze) & 0xFFFF);
    v.HotkeyLock = quint16(ini.ReadInteger(Main, "HotkeyLock", d.HotkeyLock) & 0xFFFF);
    v.ZoomState = InRangeOr(ini.ReadInteger(Main, "ZoomState", d.ZoomState), 1, 3, 0);
    v.EnableOnTop = ini.ReadBool(Main, "EnableOnTop", d.EnableOnTop);
    // A mixing mode the radio group cannot take counts as "RGB".
    v.MixMode = InRangeOr(ini.ReadInteger(Main, "MixMode", d.MixMode), -1, 2, 0);
    v.ShowCssCode = ini.ReadBool(Main, "ShowCssCode", d.ShowCssCode);
    v.LowercaseCode = ini.ReadBool(Main, "LowercaseCode", d.LowercaseCode);
    v.PickingArea = InRangeOr(ini.ReadInteger(Main, "PickingArea", d.PickingArea), 0, 3, -1);
    v.Language = ini.ReadString(Main, "Language", QString());
    const QString codeTemplate = UnquotedTemplate(ini.ReadString(Main, "CodeTemplate", QString()));
    v.CodeTemplate = TCodeTemplate(codeTemplate).IsValid() ? codeTemplate : d.CodeTemplate;
    v.HiddenCodes = ReadTypeList(ini.ReadString(Main, "HiddenCodes", QString()));
    v.ColourVision = InRangeOr(ini.ReadInteger(Main, "ColourVision", d.ColourVision), 0, 7, 0);
    v.ScreenCastToken = ini.ReadString(Wayland, "ScreenCastRestoreToken", QString());
    return v;
}

void WriteSettings(TIniFile &ini, const TSettingsValues &v)
{
    const bool knownSeparator = v.Separator == 44 || v.Separator == 59 || v.Separator == 32;
    ini.WriteInteger(Main, "Separator", knownSeparator ? v.Separator : 63);
    ini.WriteBool(Main, "AutoCopy", v.AutoCopy);
    ini.WriteBool(Main, "AutoSave", v.AutoSave);
    ini.WriteBool(Main, "MouseColorCapture", v.MouseColorCapture);
    ini.WriteInteger(Main, "ColorChart", v.ColorChart);
    ini.WriteInteger(Main, "Hotkey", v.Hotkey);
    ini.WriteInteger(Main, "HotkeyFreeze", v.HotkeyFreeze);
    ini.WriteInteger(Main, "HotkeyLock", v.HotkeyLock);
    ini.WriteInteger(Main, "ZoomState", InRangeOr(v.ZoomState, 1, 3, 0));
    ini.WriteBool(Main, "EnableOnTop", v.EnableOnTop);
    ini.WriteString(Main, "Language", v.Language);
    ini.WriteInteger(Main, "MixMode", v.MixMode);
    ini.WriteBool(Main, "ShowCssCode", v.ShowCssCode);
    ini.WriteBool(Main, "LowercaseCode", v.LowercaseCode);
    ini.WriteInteger(Main, "NumberOfColours",
                     IsNumberOfColours(v.NumberOfColours) ? v.NumberOfColours : 0);
    if (v.PickingArea >= 0 && v.PickingArea <= 3)
        ini.WriteInteger(Main, "PickingArea", v.PickingArea);
    // The newer keys only once they differ from their defaults: a file with every default
    // holds the first version's keys alone.
    if (v.CodeTemplate != DefaultCodeTemplate() || ini.HasKey(Main, "CodeTemplate"))
        ini.WriteString(Main, "CodeTemplate", QuotedTemplate(v.CodeTemplate));
    if (!v.HiddenCodes.isEmpty() || ini.HasKey(Main, "HiddenCodes"))
        ini.WriteString(Main, "HiddenCodes", TypeListText(v.HiddenCodes));
    // A file that never had a simulation chosen keeps its sixteen keys.
    if (v.ColourVision != 0 || ini.ReadString(Main, "ColourVision", QString()) != QString())
        ini.WriteInteger(Main, "ColourVision", InRangeOr(v.ColourVision, 0, 7, 0));
    // Only where screen sharing was granted: an X11 session never adds the section.
    if (!v.ScreenCastToken.isEmpty() ||
        !ini.ReadString(Wayland, "ScreenCastRestoreToken", QString()).isEmpty())
        ini.WriteString(Wayland, "ScreenCastRestoreToken", v.ScreenCastToken);
}

QString FileNameBesideExecutable(const QString &exePath, const QString &ext)
{
    // Only a dot inside the file name starts an extension, and not one that begins the name.
    const qsizetype nameStart = exePath.lastIndexOf(u'/') + 1;
    const qsizetype dot = exePath.lastIndexOf(u'.');
    if (dot > nameStart)
        return exePath.left(dot) + ext;
    return exePath + ext;
}
