// Fuzzes the INI reader: parse, read every settings key, write a few, and require that a
// written and reread file gives the same values (saving must not change the settings).
#include "FuzzUtil.h"
#include "settings/IniFile.h"

#include <array>

namespace {

const std::array<const char *, 16> Keys = {
    "Separator",       "AutoCopy",      "AutoSave",    "MouseColorCapture",
    "NumberOfColours", "ColorChart",    "Hotkey",      "HotkeyFreeze",
    "HotkeyLock",      "ZoomState",     "EnableOnTop", "MixMode",
    "ShowCssCode",     "LowercaseCode", "PickingArea", "Language"};

struct TValues
{
    std::array<int, Keys.size()> Integers{};
    std::array<bool, Keys.size()> Bools{};
    std::array<QString, Keys.size()> Strings;
    bool operator==(const TValues &) const = default;
};

TValues ReadAll(const TIniFile &ini)
{
    const QString main = QStringLiteral("Main");
    TValues v;
    for (size_t i = 0; i < Keys.size(); ++i) {
        const QString key = QLatin1String(Keys[i]);
        v.Integers[i] = ini.ReadInteger(main, key, -12345);
        v.Bools[i] = ini.ReadBool(main, key, i % 2 == 0);
        v.Strings[i] = ini.ReadString(main, key, QStringLiteral("NoSuchLanguage"));
        (void)ini.HasKey(main, key);
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TIniFile ini;
    ini.FromText(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    ReadAll(ini);

    // What SaveSettings does: overwrite some keys of "Main", keep the rest.
    const QString main = QStringLiteral("Main");
    ini.WriteInteger(main, QStringLiteral("Separator"), 44);
    ini.WriteBool(main, QStringLiteral("AutoSave"), true);
    ini.WriteString(main, QStringLiteral("Language"), QStringLiteral("English"));
    const TValues written = ReadAll(ini);

    TIniFile again;
    again.FromText(ini.ToText());
    if (ReadAll(again) != written)
        fuzz::Fail("a written and reread settings file gives other values");
    return 0;
}
