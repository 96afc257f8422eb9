// Where the settings file and the auto-saved list live: beside the executable when its folder is
// writable or already holds the settings file, else in the user's XDG folders.
#include "settings/FileLocations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FileLocationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir().mkpath(Path("opt/tintorel")));
        ASSERT_TRUE(QDir().mkpath(Path("home")));
        Env.insert("HOME", Path("home"));
    }

    QString Path(const QString &relative) const { return Root.filePath(relative); }
    QString Exe() const { return Path("opt/tintorel/tintorel"); }

    // The writable-folder test over real folders, with some of them taken as read-only (the
    // tests may run as root, for whom no folder is read-only).
    TDirWritableTest Test()
    {
        return [this](const QString &dir) {
            Asked.append(dir);
            return QFileInfo(dir).isDir() && !ReadOnly.contains(QDir::cleanPath(dir));
        };
    }

    void Touch(const QString &file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir Root;
    QProcessEnvironment Env;
    QSet<QString> ReadOnly;
    QStringList Asked;
};

TEST_F(FileLocationsTest, PortableWhenTheExecutablesFolderIsWritableOrHoldsTheSettings)
{
    for (bool holdsSettings : {false, true}) {
        SCOPED_TRACE(holdsSettings);
        if (holdsSettings) {
            Touch(Path("opt/tintorel/tintorel.ini"));
            ReadOnly.insert(Path("opt/tintorel"));
        }
        const TFileLocations l = ChooseFileLocations(Exe(), Test(), Env);
        EXPECT_TRUE(l.Portable);
        EXPECT_EQ(l.SettingsFile, Path("opt/tintorel/tintorel.ini"));
        EXPECT_EQ(l.AutoSaveFile, Path("opt/tintorel/tintorel.txt"));
        // A read-only folder that holds the settings is portable as before, with the warning.
        EXPECT_EQ(l.Writable(Test()), !holdsSettings);
        EXPECT_EQ(l.PrepareFolderOf(l.SettingsFile, Test()), !holdsSettings);
    }
}

TEST_F(FileLocationsTest, ReadOnlyFolderWithoutSettingsUsesTheXdgFolders)
{
    ReadOnly.insert(Path("opt/tintorel"));
    const struct
    {
        const char *ConfigHome, *DataHome; // nullptr: unset
        const char *Settings, *List;       // below the test's root
    } cases[] = {
        {nullptr, nullptr, "home/.config/tintorel/tintorel.ini",
         "home/.local/share/tintorel/tintorel.txt"},
        {"", "", "home/.config/tintorel/tintorel.ini", "home/.local/share/tintorel/tintorel.txt"},
        {"@/cfg", "@/data/", "cfg/tintorel/tintorel.ini", "data/tintorel/tintorel.txt"},
        // Relative values are not valid base directories and are ignored.
        {"cfg", "data", "home/.config/tintorel/tintorel.ini",
         "home/.local/share/tintorel/tintorel.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Settings);
        QProcessEnvironment env = Env;
        auto set = [&](const char *name, const char *value) {
            if (value)
                env.insert(name, QString::fromUtf8(value).replace("@", Root.path()));
        };
        set("XDG_CONFIG_HOME", c.ConfigHome);
        set("XDG_DATA_HOME", c.DataHome);
        const TFileLocations l = ChooseFileLocations(Exe(), Test(), env);
        EXPECT_FALSE(l.Portable);
        EXPECT_EQ(l.SettingsFile, Path(c.Settings));
        EXPECT_EQ(l.AutoSaveFile, Path(c.List));
    }
}

TEST_F(FileLocationsTest, XdgFoldersAreMadeOnlyWhenSomethingIsSaved)
{
    ReadOnly.insert(Path("opt/tintorel"));
    const TFileLocations l = ChooseFileLocations(Exe(), Test(), Env);
    ASSERT_FALSE(l.Portable);
    // Nothing exists yet, but home is writable: no warning, and nothing is made by asking.
    EXPECT_TRUE(l.Writable(Test()));
    EXPECT_FALSE(QFileInfo::exists(Path("home/.config")));
    EXPECT_FALSE(QFileInfo::exists(Path("home/.local")));

    ASSERT_TRUE(l.PrepareFolderOf(l.SettingsFile, Test()));
    const QFileInfo config(Path("home/.config/tintorel"));
    EXPECT_TRUE(config.isDir());
    EXPECT_EQ(config.permissions() & 0x0077, 0) << "readable by others";
    EXPECT_FALSE(QFileInfo::exists(Path("home/.local")));
    ASSERT_TRUE(l.PrepareFolderOf(l.AutoSaveFile, Test()));
    EXPECT_TRUE(QFileInfo(Path("home/.local/share/tintorel")).isDir());
}

TEST_F(FileLocationsTest, UnwritableXdgFoldersWarnAndSaveNothing)
{
    ReadOnly.insert(Path("opt/tintorel"));
    const TFileLocations l = ChooseFileLocations(Exe(), Test(), Env);
    ASSERT_FALSE(l.Portable);

    // A read-only home: the nearest existing folder decides.
    ReadOnly.insert(Path("home"));
    EXPECT_FALSE(l.Writable(Test()));
    EXPECT_FALSE(QFileInfo::exists(Path("home/.config")));
    ReadOnly.remove(Path("home"));

    // An existing but read-only data folder: the settings could be saved, the list not.
    ASSERT_TRUE(QDir().mkpath(Path("home/.local/share/tintorel")));
    ReadOnly.insert(Path("home/.local/share/tintorel"));
    EXPECT_FALSE(l.Writable(Test()));
    EXPECT_TRUE(l.PrepareFolderOf(l.SettingsFile, Test()));
    EXPECT_FALSE(l.PrepareFolderOf(l.AutoSaveFile, Test()));

    // A file where a folder should be: neither a warning-free start nor a save.
    QDir(Path("home/.config")).removeRecursively();
    Touch(Path("home/.config"));
    EXPECT_FALSE(l.Writable(Test()));
    EXPECT_FALSE(l.PrepareFolderOf(l.SettingsFile, Test()));
}

} // namespace
