// Settings applied to the window and written back, the language guard, the auto-saved list and
// the read-only folder.

#include "MainWindowFixture.h"

#include "gui/GUISelectLanguage.h"
#include "gui/mainwindow/RadioGroup.h"
#include "lang/GUILang.h"
#include "support/ScratchDir.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

namespace {
// Splits UTF-8 text on CRLF or LF and drops the one empty entry a final line break leaves, so
// "[Main]\r\nA=1\r\n" gives {"[Main]", "A=1"} and files compare line by line whatever their line
// endings.
QStringList Lines(const QByteArray &text)
{
    QStringList lines = QString::fromUtf8(text).split(QRegularExpression("\r\n|\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

// Fixture variant for a start with nothing stored, the case in which the window asks for a
// language before it writes its files.
class FirstStartTest : public MainWindowTest
{
protected:
    QByteArray Settings() const override { return QByteArray(); } // no settings file
};

TEST_F(FirstStartTest, WritesExactlyTheDefaultFileWithTheLanguageChosen)
{
    // Setting German first means English at the end can only come from the choice made in the
    // dialog.
    Catalogue().SetLanguage("German"); // whatever was current before
    bool dialogShown = false;
    bool windowVisible = false;
    // An ASSERT failure leaves only this handler, so dialogShown stays false and the later check
    // on it reports the failure.
    WhenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfmSelectLanguage *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialogShown = true;
        // Window is tested before use because the handler may run before it holds the window; the
        // value shows the dialog came only after the window was shown.
        windowVisible = Window && Window->isVisible();
        dialog->cmbLanguage->setCurrentText("English");
        dialog->accept();
    });
    Open();
    EXPECT_FALSE(dialogShown); // posted: it opens only once the event loop runs
    ProcessEvents();
    EXPECT_FALSE(dialogShown) << "the dialog waits for the main window to be on screen";
    Window->show();
    ProcessEvents();
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(windowVisible);
    EXPECT_EQ(Catalogue().CurrentLanguage(), "English");
    EXPECT_EQ(Child<QAction>(*Window, "acOpen")->text(), "&Open");
    // The files are read only after the window is destroyed; the settings file must match the
    // defaults line for line, in this order, with only Language taken from the dialog.
    Window.reset();
    EXPECT_EQ(
        Lines(ReadWholeFile(Dir.filePath("tintorel.ini"))),
        QStringList({"[Main]", "Separator=44", "AutoCopy=0", "AutoSave=1", "MouseColorCapture=0",
                     "ColorChart=0", "Hotkey=32856", "HotkeyFreeze=0", "HotkeyLock=0",
                     "ZoomState=1", "EnableOnTop=0", "Language=English", "MixMode=0",
                     "ShowCssCode=0", "LowercaseCode=0", "NumberOfColours=18", "PickingArea=0"}));
    // The auto-saved list is written too (empty).
    EXPECT_TRUE(QFile::exists(Dir.filePath("tintorel.txt")));
}

using SettingsTest = MainWindowTest;

TEST_F(SettingsTest, ReadOnlyFolderWarnsInEnglishAndWritesNothing)
{
    // Only the fake reports the folder as read-only; the real scratch folder stays writable, so
    // the test can still put a settings file there and later prove it untouched.
    Fake->DirWritable = false;
    QFile file(Dir.filePath("tintorel.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The stored language is German, yet the warning is expected in English.
    file.write("[Main]\r\nLanguage=German\r\nAutoCopy=true\r\n");
    file.close();
    const QByteArray before = ReadWholeFile(Dir.filePath("tintorel.ini"));
    QString title, text;
    WhenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->accept();
    });
    auto &w = Open();
    EXPECT_EQ(title, "Write Permission Denied");
    EXPECT_EQ(text, "The portable version of this program must be run from a writable location. "
                    "The program will be unable to save settings or any other data in the current "
                    "directory.");
    EXPECT_FALSE(Child<QAction>(w, "acAutoCopy")->isChecked()); // "true" reads as false
    // Changing an option and capturing a colour give the window something to save, so the
    // unchanged file and the missing list show that nothing was written.
    Child<QAction>(w, "acAutoCopy")->setChecked(true);
    CaptureAt({1, 1});
    Window.reset();
    EXPECT_EQ(ReadWholeFile(Dir.filePath("tintorel.ini")), before);
    EXPECT_FALSE(QFile::exists(Dir.filePath("tintorel.txt")));
    EXPECT_TRUE(Fake->AskedDirs.contains(QFileInfo(ExePath).absolutePath()));
    // Puts the shared catalogue back to English in case the stored German was applied, so later
    // tests do not inherit it.
    Catalogue().SetLanguage("English");
}

TEST_F(SettingsTest, StoredValuesReachTheActionsAndComeBack)
{
    QFile file(Dir.filePath("tintorel.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Every value differs from the defaults, so each check below shows the stored value took
    // effect; the [Other] section must survive the rewrite.
    file.write("[Other]\r\nKeep=me\r\n[Main]\r\nSeparator=300\r\nZoomState=0\r\nPickingArea=7\r\n"
               "Hotkey=0\r\nColorChart=4\r\nNumberOfColours=54\r\nLanguage=English\r\n"
               "LowercaseCode=1\r\nAutoSave=0\r\n");
    file.close();
    auto &w = Open();
    // Separator=300 shows as the comma action and is written back as 44, so the saved value
    // follows the checked action rather than the stored number.
    EXPECT_TRUE(Child<QAction>(w, "acSeparatorComma")->isChecked());
    EXPECT_TRUE(Child<QAction>(w, "acZoomDisable")->isChecked());
    EXPECT_EQ(w.SampleSize(), 0);
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->placeholderText(), "Unknown");
    EXPECT_EQ(Child<QComboBox>(w, "cmbDisplayType")->currentIndex(), 4);
    EXPECT_EQ(w.NumberOfColors(), 54);
    EXPECT_TRUE(Child<QAction>(w, "acLowercaseCode")->isChecked());
    EXPECT_FALSE(Child<QAction>(w, "acAutoSave")->isChecked());
    // Moving from 54 to 6 colours shows the file gets the current value, not the one read at
    // start.
    Child<QAction>(w, "acNumberOfColors6")->trigger();
    Window.reset();
    const QStringList lines = Lines(ReadWholeFile(Dir.filePath("tintorel.ini")));
    EXPECT_TRUE(lines.contains("Keep=me"));
    EXPECT_TRUE(lines.contains("Separator=44"));
    EXPECT_TRUE(lines.contains("ZoomState=0"));
    EXPECT_TRUE(lines.contains("PickingArea=7")); // none checked: the line stays as it was
    EXPECT_TRUE(lines.contains("Hotkey=0"));
    EXPECT_TRUE(lines.contains("NumberOfColours=6"));
    EXPECT_FALSE(QFile::exists(Dir.filePath("tintorel.txt"))); // Auto Save off
}

TEST_F(SettingsTest, ClickWhileTheStartUpErrorBoxIsOpenCapturesNothing)
{
    // Mouse capture on, and an auto-save "file" that cannot be read: the error box opens while
    // the window is being created, and the click on its button is a left-button release.
    QFile ini(Dir.filePath("tintorel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Main]\r\nLanguage=English\r\nAutoSave=1\r\nMouseColorCapture=1\r\n");
    ini.close();
    // A folder under the list file's name makes the auto-saved list unreadable, which is what
    // opens the error box during start-up.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("tintorel.txt")));
    bool boxShown = false;
    WhenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        boxShown = true;
        // Processing events while the box is still open lets any capture the release would trigger
        // run before the box closes.
        Fake->ReleaseLeftButton();
        ProcessEvents();
        box->accept();
    });
    auto &w = Open();
    EXPECT_TRUE(boxShown);
    ProcessEvents();
    EXPECT_EQ(w.ColorList().Count(), 0);

    // Once the window exists, clicks capture.
    Fake->ReleaseLeftButton();
    ProcessEvents();
    EXPECT_EQ(w.ColorList().Count(), 1);
    ASSERT_TRUE(QDir(Dir.path()).rmdir(QStringLiteral("tintorel.txt")));
}

TEST_F(SettingsTest, AutoSavedListComesBackAtTheNextStart)
{
    {
        Open();
        Fake->Screen.setPixel(4, 4, qRgb(12, 34, 56));
        CaptureAt({4, 4});
        CaptureAt({5, 5});
    }
    // Destroying the first window saves the list, which the second Open reads back.
    Window.reset();
    auto &w = Open();
    // The list comes back newest first: the later capture at (5,5), whose pixel this test leaves
    // as the fake screen holds it, is at index 0, and the colour set at (4,4) at index 1.
    ASSERT_EQ(w.ColorList().Count(), 2);
    EXPECT_EQ(w.ColorList().At(0), PackColor(10, 20, 30));
    EXPECT_EQ(w.ColorList().At(1), PackColor(12, 34, 56));
    EXPECT_TRUE(Child<QAction>(w, "acSave")->isEnabled());
}

// A copy installed in a folder the user cannot write (the way a package installs it): the files
// live in the user's XDG folders, which are made at the first save.
class InstalledCopyTest : public MainWindowTest
{
protected:
    QByteArray Settings() const override { return QByteArray(); } // nothing beside the program

    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Home.isValid());
        // Only the program's own folder is read-only, so the files have to go to the XDG folders
        // set below.
        Fake->ReadOnlyDirs = {QDir::cleanPath(Dir.path())};
        // The old values are kept for TearDown, and the XDG variables point into the temporary
        // Home, so the test never writes to the user's real folders.
        OldConfig = qgetenv("XDG_CONFIG_HOME");
        OldData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_CONFIG_HOME", Home.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", Home.filePath("data").toUtf8());
        // A settings file already in the config folder, holding a language, is what the program
        // finds there at start.
        ASSERT_TRUE(QDir().mkpath(Home.filePath("config/tintorel")));
        QFile ini(Home.filePath("config/tintorel/tintorel.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Main]\r\nLanguage=English\r\n");
    }

    void TearDown() override
    {
        // The base TearDown runs first, while the variables still point into Home, so anything
        // written during it also lands there.
        MainWindowTest::TearDown();
        qputenv("XDG_CONFIG_HOME", OldConfig);
        qputenv("XDG_DATA_HOME", OldData);
    }

    // Opens the window and answers the title of the message box that appeared meanwhile, if any
    // (the watch ends with the call, so it cannot catch a later test's box).
    QString OpenWatchingForBoxes()
    {
        QString title;
        QTimer watch;
        // A 10 ms timer polls for a modal message box, since a box opened during Open blocks in
        // its own event loop, where timers still fire; accepting it lets Open go on.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                box->accept();
            }
        });
        watch.start(10);
        Open();
        ProcessEvents();
        return title;
    }

    QTemporaryDir Home;
    QByteArray OldConfig, OldData;
};

TEST_F(InstalledCopyTest, KeepsSettingsAndListInTheXdgFoldersWithoutWarning)
{
    EXPECT_EQ(OpenWatchingForBoxes(), QString());
    EXPECT_EQ(Window->SettingsFileName(), Home.filePath("config/tintorel/tintorel.ini"));
    Child<QAction>(*Window, "acAutoCopy")->setChecked(true);
    Fake->Screen.setPixel(4, 4, qRgb(12, 34, 56));
    CaptureAt({4, 4});
    Window.reset();

    const QStringList settings =
        Lines(ReadWholeFile(Home.filePath("config/tintorel/tintorel.ini")));
    EXPECT_TRUE(settings.contains("AutoCopy=1"));
    // 12, 34, 56 are 0C, 22, 38 in hex; the list goes to the XDG data folder as the code followed
    // by CRLF.
    EXPECT_EQ(ReadWholeFile(Home.filePath("data/tintorel/tintorel.txt")), "0C2238\r\n");
    EXPECT_FALSE(QFile::exists(Dir.filePath("tintorel.ini")));
    EXPECT_FALSE(QFile::exists(Dir.filePath("tintorel.txt")));

    auto &w = Open();
    EXPECT_TRUE(Child<QAction>(w, "acAutoCopy")->isChecked());
    ASSERT_EQ(w.ColorList().Count(), 1);
    EXPECT_EQ(w.ColorList().At(0), PackColor(12, 34, 56));
}

TEST_F(InstalledCopyTest, WarnsOnlyWhenTheXdgFoldersAreNotWritableEither)
{
    // Making the config folder and Home itself read-only leaves no writable place, which is the
    // case expected to warn.
    Fake->ReadOnlyDirs << QDir::cleanPath(Home.filePath("config/tintorel"))
                       << QDir::cleanPath(Home.path());
    const QByteArray before = ReadWholeFile(Home.filePath("config/tintorel/tintorel.ini"));
    EXPECT_EQ(OpenWatchingForBoxes(), "Write Permission Denied");
    Child<QAction>(*Window, "acAutoCopy")->setChecked(true);
    CaptureAt({1, 1});
    Window.reset();
    EXPECT_EQ(ReadWholeFile(Home.filePath("config/tintorel/tintorel.ini")), before);
    EXPECT_FALSE(QFile::exists(Home.filePath("data")));
    EXPECT_FALSE(QFile::exists(Dir.filePath("tintorel.ini")));
}
