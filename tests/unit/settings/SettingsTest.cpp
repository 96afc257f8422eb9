// The keys of section "Main": defaults, value rules and write order.
#include "settings/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a TIniFile from literal text in one call, for the cases below.
TIniFile Ini(const char *text)
{
    TIniFile ini;
    ini.FromText(text);
    return ini;
}

// WriteSettings on an empty file writes section Main with every first-version key in a fixed
// order. The text survives a save and a reload byte for byte, and ReadSettings gets back the
// values, where Hotkey 32856 is 0x8058.
TEST(Settings, NewFileWithDefaultsReadsExactly)
{
    TSettingsValues values;
    values.Language = "English";
    TIniFile ini;
    WriteSettings(ini, values);
    const QByteArray expected = "[Main]\n"
                                "Separator=44\n"
                                "AutoCopy=0\n"
                                "AutoSave=1\n"
                                "MouseColorCapture=0\n"
                                "ColorChart=0\n"
                                "Hotkey=32856\n"
                                "HotkeyFreeze=0\n"
                                "HotkeyLock=0\n"
                                "ZoomState=1\n"
                                "EnableOnTop=0\n"
                                "Language=English\n"
                                "MixMode=0\n"
                                "ShowCssCode=0\n"
                                "LowercaseCode=0\n"
                                "NumberOfColours=18\n"
                                "PickingArea=0\n";
    EXPECT_EQ(ini.ToText(), expected);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ini.Save(dir.filePath("tintorel.ini"));
    TIniFile reread(dir.filePath("tintorel.ini"));
    EXPECT_EQ(reread.ToText(), expected);
    const TSettingsValues back = ReadSettings(reread);
    EXPECT_EQ(back.Language, "English");
    EXPECT_EQ(back.Hotkey, 0x8058);
    EXPECT_TRUE(back.AutoSave);
}

TEST(Settings, MissingFileGivesDefaults)
{
    // An empty file gives every field its default. Language has no default value and stays empty.
    const TSettingsValues v = ReadSettings(TIniFile());
    const TSettingsValues d;
    EXPECT_EQ(v.Separator, d.Separator);
    EXPECT_EQ(v.AutoSave, true);
    EXPECT_EQ(v.NumberOfColours, 18);
    EXPECT_EQ(v.Hotkey, 0x8058);
    EXPECT_EQ(v.HotkeyFreeze, 0);
    EXPECT_EQ(v.ZoomState, 1);
    EXPECT_EQ(v.PickingArea, 0);
    EXPECT_TRUE(v.Language.isEmpty());
}

// Each case reads one key from a one-line Main section and checks the field it lands in through a
// pointer to member.
TEST(Settings, ValueRules)
{
    struct Case
    {
        const char *Text;
        int TSettingsValues::*Field;
        int Expected;
    };
    // Separator falls back to 44 for 300 or for text, yet -224 reads as 32. NumberOfColours 7
    // gives 0. ColorChart keeps -1 to 17 and turns 18 or -2 into 0. ZoomState keeps 0 to 3; 4
    // gives 0, but an empty value gives the default 1. MixMode keeps -1 to 2. PickingArea keeps 3,
    // but 7 becomes -1.
    const Case cases[] = {
        {"Separator=300", &TSettingsValues::Separator, 44},
        {"Separator=63", &TSettingsValues::Separator, 63},
        {"Separator=59", &TSettingsValues::Separator, 59},
        {"Separator=-224", &TSettingsValues::Separator, 32},
        {"Separator=comma", &TSettingsValues::Separator, 44},
        {"NumberOfColours=54", &TSettingsValues::NumberOfColours, 54},
        {"NumberOfColours=7", &TSettingsValues::NumberOfColours, 0},
        {"ColorChart=11", &TSettingsValues::ColorChart, 11},
        {"ColorChart=-1", &TSettingsValues::ColorChart, -1},
        {"ColorChart=12", &TSettingsValues::ColorChart, 12},
        {"ColorChart=17", &TSettingsValues::ColorChart, 17},
        {"ColorChart=18", &TSettingsValues::ColorChart, 0},
        {"ColorChart=-2", &TSettingsValues::ColorChart, 0},
        {"ZoomState=0", &TSettingsValues::ZoomState, 0},
        {"ZoomState=3", &TSettingsValues::ZoomState, 3},
        {"ZoomState=4", &TSettingsValues::ZoomState, 0},
        {"ZoomState=", &TSettingsValues::ZoomState, 1},
        {"MixMode=-1", &TSettingsValues::MixMode, -1},
        {"MixMode=2", &TSettingsValues::MixMode, 2},
        {"MixMode=5", &TSettingsValues::MixMode, 0},
        {"MixMode=-2", &TSettingsValues::MixMode, 0},
        {"PickingArea=3", &TSettingsValues::PickingArea, 3},
        {"PickingArea=7", &TSettingsValues::PickingArea, -1},
        {"PickingArea=-1", &TSettingsValues::PickingArea, -1},
    };
    for (const Case &c : cases) {
        const TSettingsValues v = ReadSettings(Ini((QByteArray("[Main]\n") + c.Text).constData()));
        EXPECT_EQ(v.*c.Field, c.Expected) << c.Text;
    }
}

// Booleans follow ReadBool: 'true' and 'yes' read as false, 10 reads as true, and an empty
// AutoSave keeps its default true. Hotkey 0 stays 0, HotkeyFreeze 98392 reads as 0x8058, and
// HotkeyLock -1 reads as 0xFFFF.
TEST(Settings, BooleansAndHotkeys)
{
    const TSettingsValues v = ReadSettings(Ini("[Main]\n"
                                               "AutoCopy=true\n"
                                               "AutoSave=\n"
                                               "MouseColorCapture=1\n"
                                               "EnableOnTop=10\n"
                                               "ShowCssCode=yes\n"
                                               "Hotkey=0\n"
                                               "HotkeyFreeze=98392\n"
                                               "HotkeyLock=-1\n"));
    EXPECT_FALSE(v.AutoCopy);
    EXPECT_TRUE(v.AutoSave);
    EXPECT_TRUE(v.MouseColorCapture);
    EXPECT_TRUE(v.EnableOnTop);
    EXPECT_FALSE(v.ShowCssCode);
    EXPECT_EQ(v.Hotkey, 0);
    EXPECT_EQ(v.HotkeyFreeze, 0x8058);
    EXPECT_EQ(v.HotkeyLock, 0xFFFF);

    TIniFile ini;
    // The hotkeys are written back in decimal, as the values read above.
    WriteSettings(ini, v);
    EXPECT_EQ(ini.ReadString("Main", "Hotkey", ""), "0");
    EXPECT_EQ(ini.ReadString("Main", "HotkeyFreeze", ""), "32856");
    EXPECT_EQ(ini.ReadString("Main", "HotkeyLock", ""), "65535");
}

// A rejected MixMode does not stop ReadSettings; every key after it is still read.
TEST(Settings, OutOfRangeMixModeStillReadsTheKeysAfterIt)
{
    const TSettingsValues v = ReadSettings(Ini("[Main]\n"
                                               "MixMode=5\n"
                                               "ShowCssCode=1\n"
                                               "LowercaseCode=1\n"
                                               "NumberOfColours=36\n"
                                               "PickingArea=2\n"
                                               "Language=Swedish\n"));
    EXPECT_EQ(v.MixMode, 0);
    EXPECT_TRUE(v.ShowCssCode);
    EXPECT_TRUE(v.LowercaseCode);
    EXPECT_EQ(v.NumberOfColours, 36);
    EXPECT_EQ(v.PickingArea, 2);
    EXPECT_EQ(v.Language, "Swedish");
}

// Keys already in Main are updated where they stand, and missing ones are appended in
// WriteSettings' order. Where the value means nothing chosen, Separator 0 and PickingArea -1, the
// file's line is left as it is (63 and 7). ZoomState and NumberOfColours are still written as 0.
// The unknown key Window and section Other stay.
TEST(Settings, SaveKeepsTheFileWhereNothingIsChosen)
{
    TIniFile ini = Ini("[Main]\n"
                       "PickingArea=7\n"
                       "Separator=63\n"
                       "Language=Latin\n"
                       "Window=1\n"
                       "[Other]\n"
                       "Key=kept\n");
    TSettingsValues v = ReadSettings(ini);
    EXPECT_EQ(v.PickingArea, -1);
    EXPECT_EQ(v.Separator, 63);
    v.Separator = 0;
    v.ZoomState = 0;
    v.NumberOfColours = 0;
    v.Language = "German";
    WriteSettings(ini, v);
    EXPECT_EQ(ini.ToText(), QByteArray("[Main]\n"
                                       "PickingArea=7\n"
                                       "Separator=63\n"
                                       "Language=German\n"
                                       "Window=1\n"
                                       "AutoCopy=0\n"
                                       "AutoSave=1\n"
                                       "MouseColorCapture=0\n"
                                       "ColorChart=0\n"
                                       "Hotkey=32856\n"
                                       "HotkeyFreeze=0\n"
                                       "HotkeyLock=0\n"
                                       "ZoomState=0\n"
                                       "EnableOnTop=0\n"
                                       "MixMode=0\n"
                                       "ShowCssCode=0\n"
                                       "LowercaseCode=0\n"
                                       "NumberOfColours=0\n"
                                       "[Other]\n"
                                       "Key=kept\n"));
    // A new file without a sample size has no PickingArea line at all.
    TIniFile fresh;
    // PickingArea -1 with no existing line to keep writes no line at all.
    WriteSettings(fresh, v);
    EXPECT_FALSE(fresh.HasKey("Main", "PickingArea"));
}

TEST(Settings, FileNameBesideExecutable)
{
    // Only the last suffix of the file name is replaced; dots in folder names are untouched. A
    // leading dot is not a suffix, a trailing dot is dropped, and a bare name gives a bare result.
    const struct
    {
        const char *Exe, *Ext, *Expected;
    } cases[] = {
        {"/opt/tintorel/tintorel", ".ini", "/opt/tintorel/tintorel.ini"},
        {"/opt/tintorel/tintorel.bin", ".ini", "/opt/tintorel/tintorel.ini"},
        {"/opt/tintorel/tintorel.app.bin", ".txt", "/opt/tintorel/tintorel.app.txt"},
        {"/opt/tintorel-1.0/tintorel", ".ini", "/opt/tintorel-1.0/tintorel.ini"},
        {"/home/a.b/.tintorel", ".ini", "/home/a.b/.tintorel.ini"},
        {"/home/a/tintorel.", ".ini", "/home/a/tintorel.ini"},
        {"tintorel", ".txt", "tintorel.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileNameBesideExecutable(c.Exe, c.Ext), c.Expected) << c.Exe;
}

} // namespace

namespace {

TEST(Settings, CodeTemplateAndHiddenCodesComeBackAndStayOutOfADefaultFile)
{
    // A default read gives DefaultCodeTemplate() and no hidden codes.
    const TSettingsValues fresh = ReadSettings(TIniFile());
    EXPECT_EQ(fresh.CodeTemplate, DefaultCodeTemplate());
    EXPECT_TRUE(fresh.HiddenCodes.isEmpty());

    TSettingsValues values;
    values.Language = "English";
    // The outer spaces survive because CodeTemplate is written inside double quotes. HiddenCodes
    // is written as a comma list, and both keys follow PickingArea.
    values.CodeTemplate = " {r}; {g} ";
    values.HiddenCodes = {3, 11, 17};
    TIniFile ini;
    WriteSettings(ini, values);
    const QByteArray text = ini.ToText();
    EXPECT_TRUE(text.endsWith("PickingArea=0\nCodeTemplate=\" {r}; {g} \"\nHiddenCodes=3,11,17\n"))
        << text.constData();
    const TSettingsValues back = ReadSettings(ini);
    EXPECT_EQ(back.CodeTemplate, " {r}; {g} ");
    EXPECT_EQ(back.HiddenCodes, QList<int>({3, 11, 17}));

    // Back to the defaults: the keys once written stay, with the default values.
    WriteSettings(ini, TSettingsValues());
    EXPECT_EQ(ReadSettings(ini).CodeTemplate, DefaultCodeTemplate());
    EXPECT_TRUE(ReadSettings(ini).HiddenCodes.isEmpty());
    EXPECT_TRUE(ini.HasKey("Main", "HiddenCodes"));
}

TEST(Settings, CodeTemplateAndHiddenCodesValueRules)
{
    // Invalid or empty templates fall back to the default. One pair of outer quotes is removed, so
    // "{r}"" gives {r}". HiddenCodes drops text, repeats, 18 and -1, accepts ' 5', and sorts the
    // result.
    const struct
    {
        const char *Text;
        const char *Template;
        QList<int> Hidden;
    } cases[] = {
        {"CodeTemplate=#{r:x}{g:x}{b:x}", "#{r:x}{g:x}{b:x}", {}},
        {"CodeTemplate=\"\"", "rgb({r}, {g}, {b})", {}},     // empty: not valid
        {"CodeTemplate={oops}", "rgb({r}, {g}, {b})", {}},   // not valid
        {"CodeTemplate=\"{r}\"\"", "{r}\"", {}},             // one pair of quotes taken off
        {"HiddenCodes=17,3,x,3,18,-1, 5", "rgb({r}, {g}, {b})", {3, 5, 17}},
        {"HiddenCodes=", "rgb({r}, {g}, {b})", {}},
    };
    for (const auto &c : cases) {
        TIniFile ini;
        ini.FromText(QByteArray("[Main]\n") + c.Text);
        const TSettingsValues v = ReadSettings(ini);
        EXPECT_EQ(v.CodeTemplate, QString::fromUtf8(c.Template)) << c.Text;
        EXPECT_EQ(v.HiddenCodes, c.Hidden) << c.Text;
    }
}

// The newer keys stay out of a file until they are chosen; one that is there is written again,
// except an empty ColourVision or token with nothing chosen, which stays as it is.
TEST(Settings, NewerKeysAreWrittenOnceChosenOrPresent)
{
    // Each case loads Main with Before, applies Change, writes, and compares what remains once the
    // first-version keys are cut out. An empty CodeTemplate line is rewritten with the quoted
    // default, while empty HiddenCodes and ColourVision lines stay empty. ColourVision 9 is
    // written as 0, and a token goes to its own Wayland section.
    const struct
    {
        const char *Before;
        void (*Change)(TSettingsValues &);
        const char *After; // the file without the first version's keys
    } cases[] = {
        {"", [](TSettingsValues &) {}, "[Main]\n"},
        {"CodeTemplate=\n", [](TSettingsValues &) {},
         "[Main]\nCodeTemplate=\"rgb({r}, {g}, {b})\"\n"},
        {"HiddenCodes=\n", [](TSettingsValues &) {}, "[Main]\nHiddenCodes=\n"},
        {"ColourVision=\n", [](TSettingsValues &) {}, "[Main]\nColourVision=\n"},
        {"ColourVision=4\n", [](TSettingsValues &v) { v.ColourVision = 0; },
         "[Main]\nColourVision=0\n"},
        {"", [](TSettingsValues &v) { v.ColourVision = 9; }, "[Main]\nColourVision=0\n"},
        {"",
         [](TSettingsValues &v) {
             // A chosen list adds the key even to a file that never had it.
             v.HiddenCodes = {2, 7};
         },
         "[Main]\nHiddenCodes=2,7\n"},
        {"", [](TSettingsValues &v) { v.ScreenCastToken = "t"; },
         "[Main]\n[Wayland]\nScreenCastRestoreToken=t\n"},
    };
    TIniFile fresh;
    WriteSettings(fresh, TSettingsValues());
    // The first-version keys, cut from a fresh default write, form the block that every case must
    // contain unchanged.
    const QByteArray firstKeys = fresh.ToText().mid(qsizetype(qstrlen("[Main]\n")));
    // Checking both ends of the block makes a change in WriteSettings' order fail here instead of
    // in every case.
    ASSERT_TRUE(firstKeys.startsWith("Separator=44\n")) << firstKeys.constData();
    ASSERT_TRUE(firstKeys.endsWith("PickingArea=0\n")) << firstKeys.constData();
    for (const auto &c : cases) {
        TIniFile ini = Ini((QByteArray("[Main]\n") + c.Before).constData());
        TSettingsValues v = ReadSettings(ini);
        c.Change(v);
        WriteSettings(ini, v);
        QByteArray text = ini.ToText();
        ASSERT_TRUE(text.contains(firstKeys)) << text.constData();
        // Removing the block leaves only the newer keys and sections, which are compared whole.
        EXPECT_EQ(text.replace(firstKeys, ""), QByteArray(c.After)) << c.Before;
    }
}

// The command-line pick reads and writes the screen sharing token alone.
TEST(Settings, OneKeyAloneLeavesTheOthers)
{
    TIniFile ini = Ini("[Main]\n"
                       "Separator=59\n"
                       "Unknown=kept\n"
                       "[Wayland]\n"
                       "ScreenCastRestoreToken=old\n");
    TSettingsValues v;
    // Only the field named by the pointer to member is filled; Separator keeps its default.
    ReadSettingsKey(ini, &TSettingsValues::ScreenCastToken, v);
    EXPECT_EQ(v.ScreenCastToken, "old");
    EXPECT_EQ(v.Separator, 44); // not read
    v.ScreenCastToken = "new";
    v.Separator = 32;
    // Only ScreenCastRestoreToken is rewritten. The changed Separator and the unknown key stay as
    // they were in the file.
    WriteSettingsKey(ini, &TSettingsValues::ScreenCastToken, v);
    EXPECT_EQ(ini.ToText(), QByteArray("[Main]\n"
                                       "Separator=59\n"
                                       "Unknown=kept\n"
                                       "[Wayland]\n"
                                       "ScreenCastRestoreToken=new\n"));

    // An empty token adds nothing to a file without one.
    TIniFile none = Ini("[Main]\nSeparator=59\n");
    // An empty token writes no line where none exists. PickingArea, in contrast, is added even at
    // its default value.
    WriteSettingsKey(none, &TSettingsValues::ScreenCastToken, TSettingsValues());
    EXPECT_EQ(none.ToText(), QByteArray("[Main]\nSeparator=59\n"));
    WriteSettingsKey(none, &TSettingsValues::PickingArea, TSettingsValues());
    EXPECT_EQ(none.ToText(), QByteArray("[Main]\nSeparator=59\nPickingArea=0\n"));
}

} // namespace
