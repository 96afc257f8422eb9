// The Open and Save As commands: their dialogs answered on the offscreen platform, the steps
// after the dialogs for every file type, and the error boxes.

#include "gui/mainwindow/ListCommands.h"
#include "ListTestSupport.h"
#include "gui/mainwindow/ColourListView.h"
#include "support/ScratchDir.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Each test starts from a fixture list of four entries: red with a comment, sky blue whose comment
// holds a semicolon, a dark colour without one, and red again without one. It then drives the save
// and open functions either directly or inside AnswerModals. AnswerFileDialog and ReadMessage
// answer the dialogs those functions open, in order, and the count AnswerModals returns shows how
// many dialogs or error boxes appeared. The temporary folder is emptied per test, so a file
// existing or missing there is the outcome of that test alone.
class ListCommandsTest : public testing::Test
{
protected:
    ListCommandsTest()
    {
        // The application must exist before any dialog or model is made; the members are already
        // built by now, but none of them needs it yet.
        TestApplication();
        list.Append(PackColor(255, 0, 0), QStringLiteral("Red"));
        list.Append(PackColor(0, 128, 255), QStringLiteral("Sky; Sea"));
        list.Append(PackColor(1, 2, 3), QString());
        list.Append(PackColor(255, 0, 0), QString());
        // The model was built over the list while it was still empty, so it must reload to report
        // the four rows.
        model.Reload();
    }

    QString Path(const QString &name) const { return dir.filePath(name); }

    // The file type counts from 0 in the order of SaveColorListFilters: 0 is the colour list, 1
    // HTML, 2 ACO, 3 GPL and 5 CSS, as the writer test shows.
    bool Save(const QString &name, int fileType)
    {
        return SaveColorListFile(nullptr, Path(name), fileType, list, TCodeOptions(),
                                 QStringLiteral("HEX"));
    }

    QTemporaryDir dir;
    TColorList list;
    TColorListModel model{list};
};

// Answers a file dialog: checks it with inspect, then accepts name with the filter, or cancels.
std::function<void(QWidget *)> AnswerFileDialog(const std::function<void(QFileDialog *)> &inspect,
                                                const QString &name, const QString &filter)
{
    // The answer runs later from AnswerModals' timer, after this function has returned, so it
    // copies what it captures.
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected a file dialog";
            // Closing the wrong widget still ends its modal loop, so the action returns and the
            // test fails instead of hanging.
            modal->close();
            return;
        }
        inspect(dialog);
        // An empty name stands for pressing Cancel.
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        dialog->selectFile(name);
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog's override is protected
    };
}

// Answers an error box, keeping its text, icon and caption.
std::function<void(QWidget *)> ReadMessage(QString &text, QMessageBox::Icon &icon, QString &title)
{
    // Captures by reference: AnswerModals calls the answer before returning, while the caller's
    // variables are still alive.
    return [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            ADD_FAILURE() << "expected a message box";
            modal->close();
            return;
        }
        text = box->text();
        icon = box->icon();
        title = box->windowTitle();
        box->accept();
    };
}

TEST_F(ListCommandsTest, SavedListsOpenAgainWithTheirColoursAndComments)
{
    const struct
    {
        int fileType;
        const char *name;
    } cases[] = {{0, "list.txt"}, {2, "list.aco"}, {3, "list.gpl"}, {2, "UPPER.ACO"}};
    // The last case uses the same type as the second with an upper-case name, so opening must
    // match the extension without regard to case.
    for (const auto &c : cases) {
        ASSERT_TRUE(Save(c.name, c.fileType)) << c.name;
        TColorList opened;
        // An entry and comment already in the list before opening must not survive it: the checks
        // below expect exactly the saved entries and no old comment.
        opened.Append(PackColor(9, 9, 9), QStringLiteral("old"));
        TColorListModel openedModel(opened);
        // Zero answered dialogs means opening showed no error box.
        EXPECT_EQ(AnswerModals({}, [&] { OpenColorListFile(nullptr, openedModel, Path(c.name)); }),
                  0)
            << c.name;
        EXPECT_EQ(openedModel.rowCount(), 4) << c.name;
        // The entries come back in order, with the duplicate red still present.
        EXPECT_EQ(opened.Entries(), list.Entries()) << c.name;
        EXPECT_EQ(opened.Comments().GetComment(PackColor(255, 0, 0)), QStringLiteral("Red"));
        EXPECT_EQ(opened.Comments().GetComment(PackColor(0, 128, 255)), QStringLiteral("Sky; Sea"));
        EXPECT_EQ(opened.Comments().GetComment(PackColor(9, 9, 9)), QString()) << c.name;
    }
}

TEST_F(ListCommandsTest, TheFileTypeNotTheNameChoosesTheWriter)
{
    // Each file gets the extension of another type, so the header written proves the type argument
    // alone picked the writer.
    ASSERT_TRUE(Save("colours.txt", 1));
    EXPECT_TRUE(ReadWholeFile(Path("colours.txt")).startsWith("<!DOCTYPE html>"));
    ASSERT_TRUE(Save("colours.htm", 3));
    EXPECT_TRUE(ReadWholeFile(Path("colours.htm")).startsWith("GIMP Palette"));
    ASSERT_TRUE(Save("colours.gpl", 5));
    EXPECT_TRUE(ReadWholeFile(Path("colours.gpl")).startsWith(":root {\n"));
    // Any other file type writes nothing.
    ASSERT_TRUE(Save("other.txt", 9));
    EXPECT_FALSE(QFile::exists(Path("other.txt")));
}

TEST_F(ListCommandsTest, SaveAsDialogOffersEveryTypeAndAppendsTxt)
{
    QStringList filters;
    QString selected, suffix;
    bool confirms = false;
    const auto inspect = [&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        suffix = dialog->defaultSuffix();
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    };
    // The dialog is given the name palette with the GPL filter chosen; the check at the end shows
    // the default suffix stays txt whichever filter is chosen, so the GPL text lands in
    // palette.txt.
    const int dialogs =
        AnswerModals({AnswerFileDialog(inspect, Path("palette"), "GPL (*.gpl)")}, [&] {
            SaveColorListCommand(nullptr, list, TCodeOptions(), QStringLiteral("HEX"));
        });
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(filters, (QStringList{"Colour List (*.txt)", "HTML (*.htm)", "ACO (*.aco)",
                                    "GPL (*.gpl)", "ASE (*.ase)", "CSS (*.css)", "SCSS (*.scss)",
                                    "JSON (*.json)", "Tailwind theme (*.css)"}));
    EXPECT_EQ(filters, SaveColorListFilters());
    // The first filter, the plain colour list, is preselected.
    EXPECT_EQ(selected, filters.value(0));
    EXPECT_EQ(suffix, QStringLiteral("txt"));
    EXPECT_TRUE(confirms);
    EXPECT_TRUE(ReadWholeFile(Path("palette.txt")).startsWith("GIMP Palette"));
}

TEST_F(ListCommandsTest, OpenDialogReplacesTheList)
{
    ASSERT_TRUE(Save("saved.gpl", 3));
    TColorList other;
    other.Append(PackColor(7, 7, 7), QStringLiteral("Seven"));
    TColorListModel otherModel(other);
    QStringList filters;
    const auto inspect = [&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    };
    // An empty filter leaves the dialog's own choice, since AnswerFileDialog only selects a
    // non-empty one.
    EXPECT_EQ(AnswerModals({AnswerFileDialog(inspect, Path("saved.gpl"), QString())},
                           [&] { OpenColorListCommand(nullptr, otherModel); }),
              1);
    EXPECT_EQ(filters,
              (QStringList{"Colour List (*.txt *.aco *.gpl *.ase)",
                           "Colours in a text file (*.css *.scss *.less *.json *.txt *.svg "
                           "*.html)"}));
    EXPECT_EQ(filters, OpenColorListFilters());
    EXPECT_EQ(other.Entries(), list.Entries());
    // The old list's comments are dropped along with its entries.
    EXPECT_EQ(other.Comments().GetComment(PackColor(7, 7, 7)), QString());
}

TEST_F(ListCommandsTest, CancellingEitherDialogChangesNothing)
{
    const auto inspect = [](QFileDialog *) {};
    AnswerModals({AnswerFileDialog(inspect, QString(), QString())},
                 [&] { OpenColorListCommand(nullptr, model); });
    // A cancelled Open leaves the four fixture entries.
    EXPECT_EQ(list.Count(), 4);
    AnswerModals({AnswerFileDialog(inspect, QString(), QString())}, [&] {
        SaveColorListCommand(nullptr, list, TCodeOptions(), QStringLiteral("HEX"));
    });
    // A cancelled Save As leaves the folder without any file.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ListCommandsTest, SaveAsOfAnEmptyListShowsNoDialog)
{
    TColorList empty;
    // With nothing to save the command returns before any dialog, so zero are answered.
    EXPECT_EQ(AnswerModals({},
                           [&] {
                               SaveColorListCommand(nullptr, empty, TCodeOptions(),
                                                    QStringLiteral("HEX"));
                           }),
              0);
}

TEST_F(ListCommandsTest, UnsupportedAcoVersionEmptiesTheListAndShowsTheReadersMessage)
{
    QFile file(Path("version3.aco"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These bytes form a file the ACO reader rejects, with the message checked below.
    file.write(QByteArray::fromHex("00030001000000ff00ff00ff0000"));
    file.close();
    // The title starts non-empty so the check below proves the box really set an empty caption.
    QString text, title = QStringLiteral("unset");
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    EXPECT_EQ(AnswerModals({ReadMessage(text, icon, title)},
                           [&] { OpenColorListFile(nullptr, model, Path("version3.aco")); }),
              1);
    EXPECT_EQ(text,
              Path("version3.aco") +
                  QStringLiteral(" is not a correct colour list file: Unsupported version: 3"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(title, QString());
    // A failed read leaves the list empty rather than keeping the fixture entries or comments.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(list.Comments().GetComment(PackColor(255, 0, 0)), QString());
}

TEST_F(ListCommandsTest, OpeningAMissingFileKeepsTheListAndShowsNothing)
{
    const QList<TColor> before = list.Entries();
    // A missing file is ignored without a message, and the list keeps its entries and comments.
    EXPECT_EQ(AnswerModals({}, [&] { OpenColorListFile(nullptr, model, Path("missing.txt")); }), 0);
    EXPECT_EQ(list.Entries(), before);
    EXPECT_EQ(list.Comments().GetComment(PackColor(255, 0, 0)), QStringLiteral("Red"));
}

TEST_F(ListCommandsTest, FailedSaveShowsTheSystemsMessage)
{
    const QString target = Path("no such folder/list.txt");
    QString expected;
    // The expected text comes from the writer itself, so the test does not depend on the wording
    // the system gives for a missing folder.
    try {
        SaveTextColorList(target, list);
    } catch (const std::runtime_error &error) {
        expected = QString::fromUtf8(error.what());
    }
    ASSERT_FALSE(expected.isEmpty());
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool saved = true;
    EXPECT_EQ(AnswerModals({ReadMessage(text, icon, title)},
                           [&] {
                               saved = SaveColorListFile(nullptr, target, 0, list, TCodeOptions(),
                                                         QStringLiteral("HEX"));
                           }),
              1);
    // The save reports failure to its caller as well as showing the box.
    EXPECT_FALSE(saved);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(icon, QMessageBox::Critical);
}

} // namespace
