// Actions: enablement, menus, retranslation, the capture hotkey hint and the hotkey dialog's
// withdrawal and registration of the three grabbers.

#include "MainWindowFixture.h"

#include "gui/GUIHotkey.h"
#include "gui/Links.h"
#include "gui/Mnemonics.h"
#include "lang/GUILang.h"

#include <QAction>
#include <QDesktopServices>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using ActionsTest = MainWindowTest;

namespace {
QStringList Texts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (QAction *a : actions)
        texts << (a->isSeparator() ? QStringLiteral("-") : WithoutMnemonic(a->text()));
    return texts;
}
} // namespace

// Every row is checked twice: first on the empty list of a freshly opened window, then with one
// entry that is selected. Commands that do not depend on the list stay enabled in both states.
TEST_F(ActionsTest, EnablementForAnEmptyAndAOneEntryList)
{
    auto &w = Open();
    // Each row pairs an action with its expected enabled state, first for an empty list and then
    // for a list holding one selected entry.
    struct Expect
    {
        QAction *action;
        bool empty, oneSelected;
    };
    // acText is the only list command here that stays disabled with one selected entry.
    const Expect table[] = {
        {Child<QAction>(w, "acSave"), false, true},
        {Child<QAction>(w, "acClear"), false, true},
        {Child<QAction>(w, "acText"), false, false},
        {Child<QAction>(w, "acCopy"), false, true},
        {Child<QAction>(w, "acComment"), false, true},
        {Child<QAction>(w, "acDelete"), false, true},
        {Child<QAction>(w, "acOpen"), true, true},
        {Child<QAction>(w, "acAbout"), true, true},
        {Child<QAction>(w, "acHotkeys"), true, true},
        {Child<QAction>(w, "acRGBWheel"), true, true},
        {Child<QAction>(w, "acLanguage"), true, true},
        {Child<QAction>(w, "acMouseColorCapture"), true, true},
    };
    for (const Expect &e : table)
        EXPECT_EQ(e.action->isEnabled(), e.empty) << e.action->text().toStdString();

    // SetCurrentColor with true adds an entry to the list. The counts below show this: there are
    // two entries after the second call and one after the delete.
    w.SetCurrentColor(PackColor(1, 2, 3), true);
    // Selecting row 0 by itself with ClearAndSelect produces the "one selected" state the second
    // column describes.
    Child<TColorListView>(w, "lbDraw")
        ->selectionModel()
        ->select(w.ListModel()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    for (const Expect &e : table)
        EXPECT_EQ(e.action->isEnabled(), e.oneSelected) << e.action->text().toStdString();

    // acText turns on once a second entry is added, although it stayed off with one.
    w.SetCurrentColor(PackColor(4, 5, 6), true);
    EXPECT_TRUE(Child<QAction>(w, "acText")->isEnabled());

    // Delete of the current entry leaves nothing selected, so the list commands are off.
    Child<TColorListView>(w, "lbDraw")->setCurrentIndex(w.ListModel()->index(0, 0));
    // The current index was set on row 0 just before this, so the delete removes that entry and
    // leaves one of the two.
    Child<QAction>(w, "acDelete")->trigger();
    EXPECT_EQ(w.ColorList().Count(), 1);
    EXPECT_EQ(Child<TColorListView>(w, "lbDraw")->FirstSelectedIndex(), -1);
    for (QAction *a : {Child<QAction>(w, "acCopy"), Child<QAction>(w, "acComment"),
                       Child<QAction>(w, "acDelete")})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // Adds an entry again, so Clear All has more than one entry to remove.
    w.SetCurrentColor(PackColor(4, 5, 6), true);

    Child<QAction>(w, "acClear")->trigger();
    EXPECT_EQ(w.ColorList().Count(), 0);
    // Once the list is empty after Clear All, Save and Copy go off again, the same as in a freshly
    // opened window.
    EXPECT_FALSE(Child<QAction>(w, "acSave")->isEnabled());
    EXPECT_FALSE(Child<QAction>(w, "acCopy")->isEnabled());
}

// Each menu's full item list is compared in order, so any added, moved or renamed item fails the
// test. Separators are compared as "-".
TEST_F(ActionsTest, MenusInOrder)
{
    auto &w = Open();
    EXPECT_EQ(Texts(w.menuBar()->actions()),
              QStringList({"Options", "Tools", "Colour List", "Help"}));
    EXPECT_EQ(Texts(Child<QMenu>(w, "mmiOptions")->actions()),
              QStringList({"Zoom", "Colour Sample Area", "Hotkeys", "Mouse click colour capture",
                           "Freeze Screen", "-", "Auto Copy", "Lowercase Code", "Show CSS Code",
                           "Separator", "Code Template...", "Colour Vision", "-", "Stay on Top",
                           "Language"}));
    EXPECT_EQ(Texts(Child<QMenu>(w, "mmiZoom")->actions()),
              QStringList({"3x", "9x", "15x", "Disable"}));
    EXPECT_EQ(
        Texts(Child<QMenu>(w, "mmiColorPickingArea")->actions()),
        QStringList({"1 Pixel (Precise)", "3 by 3 Average", "5 by 5 Average", "7 by 7 Average"}));
    EXPECT_EQ(Texts(Child<QMenu>(w, "mmiSeparator")->actions()),
              QStringList({"Space", "Comma", "Semicolon"}));
    EXPECT_EQ(Texts(Child<QMenu>(w, "mmiColorWheels")->actions()),
              QStringList({"RGB", "RYB", "Number of Colours"}));
    EXPECT_EQ(Texts(Child<QMenu>(w, "mmiNumberOfColours")->actions()),
              QStringList({"6", "18", "36", "54"}));
    EXPECT_EQ(Texts(Child<QMenu>(w, "mmiColorList")->actions()),
              QStringList({"Open", "Save As...", "Clear All", "Auto Save"}));
    EXPECT_EQ(Texts(Child<QMenu>(w, "mmiHelp")->actions()), QStringList({"Online Help", "About"}));
    // This menu is not reached from the menu bar, but it is checked the same way.
    EXPECT_EQ(Texts(Child<QMenu>(w, "pmColorOperations")->actions()),
              QStringList({"Copy to Clipboard", "Comment Colour", "Delete Colour"}));
    EXPECT_EQ(w.windowTitle(), "Tintorel");
    // With no colour shown, the code field's hint shows the stored capture hotkey as text, here
    // the default Alt+X.
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->placeholderText(), "Alt+X");
}

TEST_F(ActionsTest, GermanRetranslatesEveryTextAtOnce)
{
    auto &w = Open();
    // Five texts are collected from different kinds of widgets before the switch: action texts, a
    // menu title, a tool tip and a label.
    const QString english[] = {WithoutMnemonic(Child<QAction>(w, "acOpen")->text()),
                               WithoutMnemonic(Child<QMenu>(w, "mmiOptions")->title()),
                               Child<QPushButton>(w, "bbCopy")->toolTip(),
                               Child<QLabel>(w, "lbOrvalen")->text(),
                               WithoutMnemonic(Child<QAction>(w, "acSave")->text())};
    // Changing the catalogue alone leaves the widgets as they are. TranslateUI is the call that
    // writes the new texts into them.
    Catalogue().SetLanguage("German");
    w.TranslateUI();
    const QString german[] = {WithoutMnemonic(Child<QAction>(w, "acOpen")->text()),
                              WithoutMnemonic(Child<QMenu>(w, "mmiOptions")->title()),
                              Child<QPushButton>(w, "bbCopy")->toolTip(),
                              Child<QLabel>(w, "lbOrvalen")->text(),
                              WithoutMnemonic(Child<QAction>(w, "acSave")->text())};
    // Each of the five texts must differ from its English counterpart. The index is printed to
    // show which one failed.
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(german[i], english[i]) << i;
    // Translate looks up the catalogue's current language, so after the switch these comparisons
    // are against the German texts.
    EXPECT_EQ(WithoutMnemonic(Child<QAction>(w, "acOpen")->text()), Translate("Open"));
    EXPECT_EQ(WithoutMnemonic(Child<QMenu>(w, "mmiHelp")->title()), Translate("Help"));
    EXPECT_EQ(WithoutMnemonic(Child<QAction>(w, "acDelete")->text()), Translate("Delete Colour"));
    // Never translated.
    EXPECT_EQ(WithoutMnemonic(Child<QAction>(w, "acLanguage")->text()), "Language");
    EXPECT_EQ(WithoutMnemonic(Child<QAction>(w, "acRGBWheel")->text()), "RGB");
    EXPECT_EQ(WithoutMnemonic(Child<QAction>(w, "acZoom3x")->text()), "3x");
    EXPECT_EQ(w.windowTitle(), "Tintorel");
    // Restores English, so later tests that expect English texts are not affected by this one.
    Catalogue().SetLanguage("English");
}

// The dialog withdraws the existing grab while it is open. On accept, it registers the chosen word
// in place of the stored one.
TEST_F(ActionsTest, HotKeyDialogWithdrawsAndRegistersAgain)
{
    auto &w = Open();
    // Right after Open, a grabber holds the stored capture word.
    ASSERT_NE(Fake->GrabberOf(0x8058), nullptr);
    bool sawWithdrawn = false;
    // WhenModal runs the lambda once the dialog is shown modally. It records whether the old grab
    // was already released at that moment.
    WhenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfmHotKey *>(modal);
        ASSERT_NE(dialog, nullptr);
        sawWithdrawn = Fake->GrabberOf(0x8058) == nullptr;
        // FormKeyDown feeds a key and its shift state to the dialog as if they had been pressed.
        dialog->FormKeyDown(0x77, 0); // F8 for colour capture
        dialog->accept();
    });
    Child<QAction>(w, "acHotkeys")->trigger();
    EXPECT_TRUE(sawWithdrawn);
    // After accept, the new word is stored and grabbed, while the old word has no grabber left.
    EXPECT_EQ(w.CaptureHotKey(), 0x77);
    EXPECT_NE(Fake->GrabberOf(0x77), nullptr);
    EXPECT_EQ(Fake->GrabberOf(0x8058), nullptr);
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->placeholderText(), "F8");

    // Cancel keeps the words; a combination held elsewhere shows the conflict once.
    Fake->HeldElsewhere.insert(0x77);
    QString conflict;
    // The inner WhenModal is installed before reject. It catches the message box that appears once
    // the dialog closes and the kept word cannot be grabbed again.
    WhenModal([&](QWidget *modal) {
        WhenModal([&](QWidget *box) {
            if (auto *message = qobject_cast<QMessageBox *>(box)) {
                conflict = message->text();
                message->accept();
            }
        });
        static_cast<QDialog *>(modal)->reject();
    });
    Child<QAction>(w, "acHotkeys")->trigger();
    EXPECT_EQ(w.CaptureHotKey(), 0x77);
    // The conflict message names the combination by its key text.
    EXPECT_TRUE(conflict.contains("F8")) << conflict.toStdString();
}

// A desktop service may assign another trigger than the one asked for: its text is what the
// code field's hint and the dialog show, for the word it was assigned to.
TEST_F(ActionsTest, WhatTheDesktopAssignedIsShown)
{
    // This test depends on the fake's grabber order: capture first, then freeze, then lock.
    auto &w = Open();
    TFakeGrabber *capture = Fake->GrabberOf(0x8058);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->Id, "capture");
    EXPECT_EQ(capture->Description, "Colour capture");
    EXPECT_EQ(Fake->Grabbers().at(1)->Id, "freeze");
    EXPECT_EQ(Fake->Grabbers().at(2)->Id, "lock");
    // Assign stands in for the desktop choosing its own trigger. The code field's hint follows the
    // assigned text rather than the requested combination.
    capture->Assign("Super+C");
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->placeholderText(), "Super+C");

    QStringList shown;
    bool noGlobalLine = true;
    WhenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfmHotKey *>(modal);
        ASSERT_NE(dialog, nullptr);
        // GlobalShortcuts is left at the fixture's setting here, and the test expects the
        // no-global-shortcuts line to be hidden.
        noGlobalLine = dialog->lbNoGlobalShortcuts->isVisible();
        shown << dialog->lbColorCaptureKeys->text();
        // F8 has no assignment, so the label shows the key's own text.
        dialog->FormKeyDown(0x77, 0); // F8: the desktop has assigned nothing for it yet
        shown << dialog->lbColorCaptureKeys->text();
        // Returning to the word that received the assignment shows the desktop's trigger again
        // instead of the combination's text.
        dialog->FormKeyDown('X', ssAlt); // back to the word it was assigned for
        shown << dialog->lbColorCaptureKeys->text();
        dialog->reject();
    });
    Child<QAction>(w, "acHotkeys")->trigger();
    EXPECT_EQ(shown, QStringList({"Super+C", "F8", "Super+C"}));
    EXPECT_FALSE(noGlobalLine);
}

// Where the desktop offers no global shortcuts the dialog says so in one line.
TEST_F(ActionsTest, HotKeyDialogSaysWhenShortcutsAreNotGlobal)
{
    // This is set before Open, so the window sees the missing global shortcuts when it creates its
    // grabbers.
    Fake->GlobalShortcuts = false;
    auto &w = Open();
    QString line;
    bool visible = false;
    WhenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfmHotKey *>(modal);
        ASSERT_NE(dialog, nullptr);
        visible = dialog->lbNoGlobalShortcuts->isVisible();
        line = dialog->lbNoGlobalShortcuts->text();
        dialog->reject();
    });
    Child<QAction>(w, "acHotkeys")->trigger();
    EXPECT_TRUE(visible);
    EXPECT_EQ(line, "This desktop offers no global shortcuts: they work while a Tintorel window "
                    "has the focus.");
}

TEST_F(ActionsTest, HotKeyHeldElsewhereAtStartIsRefusedSilently)
{
    // At start, the fake refuses to register the stored word.
    Fake->HeldElsewhere.insert(0x8058);
    auto &w = Open(); // a message box here would block the test
    // The refused word gets no grabber, yet the stored word stays as it was.
    EXPECT_EQ(Fake->GrabberOf(0x8058), nullptr);
    EXPECT_EQ(w.CaptureHotKey(), 0x8058);
}

TEST_F(ActionsTest, StoredHotKeyWithoutAKeyShowsTheConflictAtStart)
{
    // With this set, the fake reports the stored capture word as lacking a key. The handler is
    // installed before Open because the box appears while the window opens.
    Fake->MissingKeys.insert(0x8058);
    QString conflict;
    WhenModal([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            conflict = box->text();
            box->accept();
        }
    });
    auto &w = Open();
    EXPECT_TRUE(conflict.contains("Alt+X")) << conflict.toStdString();
    EXPECT_EQ(Fake->GrabberOf(0x8058), nullptr);
    EXPECT_EQ(w.CaptureHotKey(), 0x8058) << "the stored word is kept";
}

TEST_F(ActionsTest, AnErrorEscapingAHandlerReachesTheDefaultErrorBox)
{
    auto &w = Open();
    QString shown;
    WhenModal([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            shown = box->text();
            box->accept();
        }
    });
    // The timer's lambda throws inside the event loop. The message box must show the exception's
    // what() text unchanged.
    QTimer::singleShot(0, &w, [] { throw std::runtime_error("No space left on device"); });
    ProcessEvents();
    EXPECT_EQ(shown, "No space left on device");
    // The program goes on.
    w.SetCurrentColor(PackColor(1, 2, 3), true);
    EXPECT_EQ(w.ColorList().Count(), 1);
}

namespace {
// Stands in for the browser: records the addresses the program asks the desktop to open.
class TUrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Addresses appear in the order they were requested.
    QList<QUrl> Opened;
public slots:
    // setUrlHandler calls this by the name "Open", so it has to remain a slot with this signature.
    void Open(const QUrl &url) { Opened.append(url); }
};
} // namespace

TEST_F(ActionsTest, PartnerLinkOpensOnlyOnALeftClickOnIt)
{
    // The window is shown and events are processed, so the label has its laid-out size before
    // click positions are taken from it.
    auto &w = Open();
    w.show();
    ProcessEvents();
    TUrlCatcher browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "Open");
    QLabel *link = Child<QLabel>(w, "lbOrvalen");
    // The outside point lies right of and above the label.
    const QPoint inside = link->rect().center(), outside(link->width() + 20, -20);

    // Only a left press and a left release both inside the label count. A right click, a middle
    // click and a press that ends outside open nothing.
    QTest::mouseClick(link, Qt::RightButton, {}, inside);
    QTest::mouseClick(link, Qt::MiddleButton, {}, inside);
    QTest::mousePress(link, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(link, Qt::LeftButton, {}, outside); // pressed, then moved away
    EXPECT_TRUE(browser.Opened.isEmpty());

    QTest::mouseClick(link, Qt::LeftButton, {}, inside);
    EXPECT_EQ(browser.Opened, QList<QUrl>{QUrl(PartnerUrl)});
    // Removes the handler before browser goes out of scope at the end of the test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

#include "ActionsTest.moc"
