#include "settings/Settings.h"

#include "colour/ColourCode.h"

#include <algorithm>

namespace {

using S = TSettingsValues;

// Rules for integers, read or written: the value as it is, some low bits, a range, or a few
// values; anything else becomes Other.
int AsIs(int value)
{
    return value;
}

template <int Mask> int LowBits(int value)
{
    return value & Mask;
}

template <int Low, int High, int Other> int InRange(int value)
{
    return value >= Low && value <= High ? value : Other;
}

template <int Other, int... Known> int OneOf(int value)
{
    return ((value == Known) || ...) ? value : Other;
}

// Rules for texts: read (with the default for a value that cannot be taken) and written.
QString TextAsRead(const QString &value, const QString &)
{
    return value;
}

QString TextAsIs(const QString &text)
{
    return text;
}

// The template is written between double quotes so that blanks at its ends survive the file
// (values are read trimmed); they are taken off again when read, and a template that is not
// valid gives the default.
QString QuotedTemplate(const QString &text)
{
    return u'"' + text + u'"';
}

QString TemplateAsRead(const QString &value, const QString &def)
{
    QString text = value;
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2);
    return TCodeTemplate(text).IsValid() ? text : def;
}

// Lists of notations, "3,9,11": the display types, each once, in increasing order; anything
// else is dropped.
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

enum class TWritten {
    Always,
    // Unless the value to write is -1, none chosen: the key then stays as it was.
    Chosen,
    // Once the value differs from the default, or the file has the key: a file with every
    // default holds the sixteen fixed keys alone.
    OnceChanged,
    // Once the value differs from the default, or the file has a value for the key.
    OnceSet,
};

constexpr int NoneChosen = -1;

struct TKey
{
    const char *Section;
    const char *Name;
    TSettingsField Field; // its type is the key's type, its initial value the default
    int (*ReadNumber)(int) = AsIs;
    int (*WriteNumber)(int) = AsIs;
    QString (*ReadText)(const QString &value, const QString &def) = TextAsRead;
    QString (*WriteText)(const QString &text) = TextAsIs;
    TWritten When = TWritten::Always;
};

const char *const Main = "Main";
const char *const Wayland = "Wayland";
constexpr int LastType = DisplayTypeCount - 1;

// Every key, in the order a new file has them: the sixteen fixed keys, the keys of section
// "Main" added since, then section "Wayland".
const TKey Keys[] = {
    // Separator: a character code, 44 comma, 59 semicolon, 32 space; other codes are written
    // as 63 (none).
    {.Section = Main,
     .Name = "Separator",
     .Field = &S::Separator,
     .ReadNumber = LowBits<0xFF>,
     .WriteNumber = OneOf<63, 44, 59, 32>},
    {.Section = Main, .Name = "AutoCopy", .Field = &S::AutoCopy},
    {.Section = Main, .Name = "AutoSave", .Field = &S::AutoSave},
    {.Section = Main, .Name = "MouseColorCapture", .Field = &S::MouseColorCapture},
    // A notation the program does not know is ignored and the code box keeps its first entry,
    // "HEX".
    {.Section = Main,
     .Name = "ColorChart",
     .Field = &S::ColorChart,
     .ReadNumber = InRange<-1, LastType, 0>},
    {.Section = Main, .Name = "Hotkey", .Field = &S::Hotkey, .ReadNumber = LowBits<0xFFFF>},
    {.Section = Main,
     .Name = "HotkeyFreeze",
     .Field = &S::HotkeyFreeze,
     .ReadNumber = LowBits<0xFFFF>},
    {.Section = Main, .Name = "HotkeyLock", .Field = &S::HotkeyLock, .ReadNumber = LowBits<0xFFFF>},
    {.Section = Main,
     .Name = "ZoomState",
     .Field = &S::ZoomState,
     .ReadNumber = InRange<1, 3, 0>,
     .WriteNumber = InRange<1, 3, 0>},
    {.Section = Main, .Name = "EnableOnTop", .Field = &S::EnableOnTop},
    {.Section = Main, .Name = "Language", .Field = &S::Language},
    // A mixing mode the radio group cannot take counts as "RGB".
    {.Section = Main, .Name = "MixMode", .Field = &S::MixMode, .ReadNumber = InRange<-1, 2, 0>},
    {.Section = Main, .Name = "ShowCssCode", .Field = &S::ShowCssCode},
    {.Section = Main, .Name = "LowercaseCode", .Field = &S::LowercaseCode},
    {.Section = Main,
     .Name = "NumberOfColours",
     .Field = &S::NumberOfColours,
     .ReadNumber = OneOf<0, 6, 18, 36, 54>,
     .WriteNumber = OneOf<0, 6, 18, 36, 54>},
    {.Section = Main,
     .Name = "PickingArea",
     .Field = &S::PickingArea,
     .ReadNumber = InRange<0, 3, NoneChosen>,
     .WriteNumber = InRange<0, 3, NoneChosen>,
     .When = TWritten::Chosen},
    {.Section = Main,
     .Name = "CodeTemplate",
     .Field = &S::CodeTemplate,
     .ReadText = TemplateAsRead,
     .WriteText = QuotedTemplate,
     .When = TWritten::OnceChanged},
    {.Section = Main,
     .Name = "HiddenCodes",
     .Field = &S::HiddenCodes,
     .When = TWritten::OnceChanged},
    // A file that never had a simulation chosen keeps its sixteen keys.
    {.Section = Main,
     .Name = "ColourVision",
     .Field = &S::ColourVision,
     .ReadNumber = InRange<0, 7, 0>,
     .WriteNumber = InRange<0, 7, 0>,
     .When = TWritten::OnceSet},
    // Only where screen sharing was granted: an X11 session never adds the section.
    {.Section = Wayland,
     .Name = "ScreenCastRestoreToken",
     .Field = &S::ScreenCastToken,
     .When = TWritten::OnceSet},
};

template <class... F> struct TOverloaded : F...
{
    using F::operator()...;
};

const TSettingsValues &Defaults()
{
    static const TSettingsValues defaults;
    return defaults;
}

const TKey &KeyOf(const TSettingsField &field)
{
    const auto found = std::find_if(std::begin(Keys), std::end(Keys),
                                    [&](const TKey &key) { return key.Field == field; });
    Q_ASSERT(found != std::end(Keys));
    return *found;
}

void ReadKey(const TIniFile &ini, const TKey &key, S &v)
{
    const S &d = Defaults();
    const QString section = QLatin1String(key.Section), name = QLatin1String(key.Name);
    std::visit(TOverloaded{
                   [&](int S::*f) { v.*f = key.ReadNumber(ini.ReadInteger(section, name, d.*f)); },
                   [&](quint16 S::*f) {
                       v.*f = quint16(key.ReadNumber(ini.ReadInteger(section, name, d.*f)));
                   },
                   [&](bool S::*f) { v.*f = ini.ReadBool(section, name, d.*f); },
                   [&](QString S::*f) {
                       v.*f = key.ReadText(ini.ReadString(section, name, QString()), d.*f);
                   },
                   [&](QList<int> S::*f) {
                       v.*f = ReadTypeList(ini.ReadString(section, name, QString()));
                   },
               },
               key.Field);
}

void WriteKey(TIniFile &ini, const TKey &key, const S &v)
{
    const QString section = QLatin1String(key.Section), name = QLatin1String(key.Name);
    const bool isDefault = std::visit([&](auto f) { return v.*f == Defaults().*f; }, key.Field);
    if (key.When == TWritten::OnceChanged && isDefault && !ini.HasKey(section, name))
        return;
    if (key.When == TWritten::OnceSet && isDefault &&
        ini.ReadString(section, name, QString()).isEmpty())
        return;
    std::visit(TOverloaded{
                   [&](int S::*f) {
                       const int number = key.WriteNumber(v.*f);
                       if (key.When != TWritten::Chosen || number != NoneChosen)
                           ini.WriteInteger(section, name, number);
                   },
                   [&](quint16 S::*f) { ini.WriteInteger(section, name, key.WriteNumber(v.*f)); },
                   [&](bool S::*f) { ini.WriteBool(section, name, v.*f); },
                   [&](QString S::*f) { ini.WriteString(section, name, key.WriteText(v.*f)); },
                   [&](QList<int> S::*f) { ini.WriteString(section, name, TypeListText(v.*f)); },
               },
               key.Field);
}

} // namespace

TSettingsValues ReadSettings(const TIniFile &ini)
{
    TSettingsValues v;
    for (const TKey &key : Keys)
        ReadKey(ini, key, v);
    return v;
}

void WriteSettings(TIniFile &ini, const TSettingsValues &v)
{
    for (const TKey &key : Keys)
        WriteKey(ini, key, v);
}

void ReadSettingsKey(const TIniFile &ini, TSettingsField field, TSettingsValues &values)
{
    ReadKey(ini, KeyOf(field), values);
}

void WriteSettingsKey(TIniFile &ini, TSettingsField field, const TSettingsValues &values)
{
    WriteKey(ini, KeyOf(field), values);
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
