// The auto-save file follows the colour list while the program runs: every kind of change
// reaches it within about a second, bursts of captures are written together, nothing is written
// where nothing may be, and a failing write is reported once and tried again.

#include "MainWindowFixture.h"

#include "colourlist/TextFormat.h"
#include "gui/mainwindow/ListAutoSaver.h"
#include "gui/mainwindow/ListCommands.h"
#include "support/ScratchDir.h"
#include "support/Wait.h"

#include <QAction>
#include <QDir>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QMessageBox>

namespace {

// Each visible QMessageBox among the top-level widgets adds one to the count, since the bool
// converts to 0 or 1.
int VisibleMessageBoxes()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<QMessageBox *>(w) && w->isVisible();
    return count;
}

// Name labels the scoped trace. Apply performs one kind of list change on the window and receives
// the scratch folder for any files it needs.
struct TChange
{
    const char *Name;
    std::function<void(TfmColorPicker &, const QString &dir)> Apply;
};

// ClearAndSelect leaves only the given row selected, which the delete and comment commands act on.
void Select(TfmColorPicker &w, int row)
{
    Child<TColorListView>(w, "lbDraw")
        ->selectionModel()
        ->select(w.ListModel()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

} // namespace

class AutoSaveTest : public MainWindowTest
{
protected:
    QString ListFile() const { return Dir.filePath("tintorel.txt"); }
    // The file holds the window's list as the text writer gives it.
    bool FileIsCurrent()
    {
        // The comparison is byte-for-byte, so the line endings and the order of entries must match
        // as well.
        return ReadWholeFile(ListFile()) == WriteTextColors(Window->ColorList());
    }

    // Sets two screen pixels and captures three points. The third point keeps whatever the fake
    // screen already held there.
    void CaptureThree()
    {
        Fake->Screen.setPixel(1, 1, qRgb(255, 0, 0));
        Fake->Screen.setPixel(2, 2, qRgb(0, 255, 0));
        CaptureAt({1, 1});
        CaptureAt({2, 2});
        CaptureAt({3, 3});
    }
};

TEST_F(AutoSaveTest, EveryChangeOfTheListReachesTheFileWithinASecond)
{
    const TChange changes[] = {
        {"capture",
         [this](TfmColorPicker &, const QString &) {
             CaptureAt({2, 2});
         }},
        {"delete",
         [](TfmColorPicker &w, const QString &) {
             Select(w, 1);
             Child<QAction>(w, "acDelete")->trigger();
         }},
        {"comment",
         [](TfmColorPicker &w, const QString &) {
             Select(w, 0);
             WhenModal([](QWidget *modal) {
                 auto *input = qobject_cast<QInputDialog *>(modal);
                 ASSERT_NE(input, nullptr);
                 input->setTextValue("Warm");
                 input->accept();
             });
             Child<QAction>(w, "acComment")->trigger();
         }},
        {"recolour",
         [](TfmColorPicker &w, const QString &) {
             Child<TColorListView>(w, "lbDraw")->RecolorEntry(0, 0x123456);
         }},
        {"drag", [](TfmColorPicker &w, const QString &) { w.ListModel()->MoveEntry(0, 2); }},
        {"clear",
         [](TfmColorPicker &w, const QString &) { Child<QAction>(w, "acClear")->trigger(); }},
        {"open",
         [](TfmColorPicker &w, const QString &dir) {
             // Writes a two-line colour file with CRLF endings. OpenColorListFile then loads it
             // into the window's model.
             const QString other = QDir(dir).filePath("other.txt");
             QFile file(other);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("ABCDEF From a file\r\n010203\r\n");
             file.close();
             OpenColorListFile(&w, *w.ListModel(), other);
         }},
    };
    // Each change starts from a new window and with no list file present, so one change does not
    // carry over into the next.
    for (const TChange &change : changes) {
        SCOPED_TRACE(change.Name);
        Window.reset();
        QFile::remove(ListFile());
        auto &w = Open();
        CaptureThree();
        // Waits until the file matches the three captures, so before holds what was written before
        // the change.
        ASSERT_TRUE(WaitUntil([&] { return FileIsCurrent(); }, 5000));
        const QByteArray before = ReadWholeFile(ListFile());

        change.Apply(w, Dir.path());
        ProcessEvents();
        // Without this check, an Apply that left the list unchanged would pass trivially.
        ASSERT_NE(WriteTextColors(w.ColorList()), before); // the change changed the list
        // Half a second after the change, with room for a loaded machine.
        EXPECT_TRUE(WaitUntil([&] { return FileIsCurrent(); }, 2000));
        EXPECT_EQ(VisibleMessageBoxes(), 0);
    }
}

TEST_F(AutoSaveTest, CapturesInABurstAreWrittenTogether)
{
    auto &w = Open();
    int writes = 0;
    // Counts only successful writes, since ok adds 1 on success and 0 on failure.
    QObject::connect(w.AutoSaver(), &TListAutoSaver::Saved, [&](bool ok) { writes += ok; });
    // Ten captures a second for one second.
    for (int i = 0; i < 10; ++i) {
        CaptureAt({i, i});
        QElapsedTimer clock;
        clock.start();
        WaitUntil([&] { return clock.elapsed() >= 100; }, 5000);
    }
    // Once the saver is idle, no more writes from the burst are pending.
    ASSERT_TRUE(WaitUntil([&] { return !w.AutoSaver()->Busy(); }, 5000));
    EXPECT_TRUE(FileIsCurrent());
    // About ten captures in a second must end up as one to three writes.
    EXPECT_GE(writes, 1);
    EXPECT_LE(writes, 3);
}

TEST_F(AutoSaveTest, NothingIsWrittenWhileRunningWithAutoSaveOffOrAReadOnlyFolder)
{
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only folder" : "Auto Save off");
        Window.reset();
        QFile::remove(ListFile());
        // Writes the fixture's Settings() into tintorel.ini before Open, so both runs start from
        // the same settings.
        QFile settings(Dir.filePath("tintorel.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(Settings());
        settings.close();
        // The folder is writable while the window opens and becomes read-only only afterwards, in
        // the read-only run.
        Fake->DirWritable = true;
        auto &w = Open();
        if (readOnly) {
            Fake->DirWritable = false;
        } else {
            Child<QAction>(w, "acAutoSave")->setChecked(false);
        }
        CaptureThree();
        ASSERT_TRUE(WaitUntil([&] { return !w.AutoSaver()->Busy(); }, 5000));
        EXPECT_FALSE(QFile::exists(ListFile()));
        // Destroying the window is the exit, which must not write the file either.
        Window.reset();
        EXPECT_FALSE(QFile::exists(ListFile()));
    }
}

TEST_F(AutoSaveTest, AFailedWriteIsReportedOnceAndTriedAgainAtTheNextChangeAndAtExit)
{
    auto &w = Open();
    int failures = 0;
    QObject::connect(w.AutoSaver(), &TListAutoSaver::Saved, [&](bool ok) { failures += !ok; });
    // A folder where the list file should be: the folder is writable, the write fails.
    ASSERT_TRUE(QDir(Dir.path()).mkdir("tintorel.txt"));
    for (int i = 1; i <= 3; ++i) {
        CaptureAt({i, i});
        // Each capture produces exactly one failed Saved, and this waits for that count to reach
        // i.
        ASSERT_TRUE(WaitUntil([&] { return failures == i; }, 5000)) << i;
    }
    // Three failures in a row still leave only one visible box.
    EXPECT_EQ(VisibleMessageBoxes(), 1);
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible()) {
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_TRUE(box->text().contains(ListFile())) << box->text().toStdString();
            box->close();
        }

    // The next change writes the whole list.
    ASSERT_TRUE(QDir(Dir.path()).rmdir("tintorel.txt"));
    CaptureAt({4, 4});
    EXPECT_TRUE(WaitUntil([&] { return FileIsCurrent(); }, 5000));

    // Failing again until the end: the save at exit writes it.
    const QByteArray written = ReadWholeFile(ListFile());
    ASSERT_TRUE(QFile::remove(ListFile()));
    ASSERT_TRUE(QDir(Dir.path()).mkdir("tintorel.txt"));
    CaptureAt({5, 5});
    ASSERT_TRUE(WaitUntil([&] { return failures == 4; }, 5000));
    // The earlier box was closed above, so this box is a new one after the successful write.
    EXPECT_EQ(VisibleMessageBoxes(), 1); // a new failure after a good write is said again
    const QByteArray expected = WriteTextColors(w.ColorList());
    ASSERT_TRUE(QDir(Dir.path()).rmdir("tintorel.txt"));
    // Destroying the window performs the save at exit, now that the directory blocking the file
    // has been removed.
    Window.reset();
    EXPECT_EQ(ReadWholeFile(ListFile()), expected);
    // Capture 5 changed the list after the last good write, so the file written at exit must
    // differ from that earlier content.
    EXPECT_NE(expected, written);
}
