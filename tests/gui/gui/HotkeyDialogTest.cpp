// The hotkey dialog: real key events assign the word of the checked hotkey.
#include "gui/GUIHotkey.h"

#include "ModalCloser.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Sends the press and then the release straight to the widget with sendEvent, so the dialog has
// handled both before Press returns and no event loop has to run.
void Press(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

// Each test gets a freshly shown dialog with these three starting words, and the tests compare
// against them to see that only the chosen hotkey changed.
struct HotkeyDialogTest : testing::Test
{
    HotkeyDialogTest()
    {
        // In a hotkey word the low byte is the key and the high bits are the modifiers: 0x4000 is
        // Ctrl and 0x8000 is Alt, and 0x2000 is Shift, as 0x6074 for Shift+Ctrl+F5 shows below.
        Dialog.CaptureKey = 0x8058; // Alt+X
        // A zero word is no hotkey, and its label shows "-".
        Dialog.FreezeKey = 0;
        Dialog.LockKey = 0x4000 | 0x4C; // Ctrl+L
        Dialog.show();
    }
    TfmHotKey Dialog{nullptr};
};

} // namespace

TEST_F(HotkeyDialogTest, TextsAndLabels)
{
    EXPECT_EQ(Dialog.windowTitle(), "Hotkeys");
    EXPECT_EQ(Dialog.lbHotKeys->text(), "Select a new hotkey combination by pressing the keys.");
    EXPECT_EQ(Dialog.rbColorCapture->text(), "Colour capture:");
    EXPECT_EQ(Dialog.rbScreenFreeze->text(), "Screen freeze:");
    EXPECT_EQ(Dialog.rbTargetLock->text(), "Point lock:");
    EXPECT_TRUE(Dialog.rbColorCapture->isChecked());
    EXPECT_EQ(Dialog.lbColorCaptureKeys->text(), "Alt+X");
    EXPECT_EQ(Dialog.lbScreenFreezeKeys->text(), "-");
    EXPECT_EQ(Dialog.lbTargetLockKeys->text(), "Ctrl+L");
    EXPECT_EQ(Dialog.btnOK->text(), "OK");
    EXPECT_EQ(Dialog.btnCancel->text(), "Cancel");
    // The exact pixel size, so any layout change shows up here.
    EXPECT_EQ(Dialog.size(), QSize(408, 412));
}

// Ctrl+Shift+F5 with screen freeze chosen, pressed on the dialog or on one of its controls.
TEST_F(HotkeyDialogTest, CtrlShiftF5SetsScreenFreeze)
{
    // The same combination is sent to the dialog, to the radio button and to OK, which shows that
    // the key is taken whichever of them receives it.
    for (QWidget *target :
         {static_cast<QWidget *>(&Dialog), static_cast<QWidget *>(Dialog.rbScreenFreeze),
          static_cast<QWidget *>(Dialog.btnOK)}) {
        // Cleared on each pass so that every pass proves the word is written again rather than
        // left over.
        Dialog.FreezeKey = 0;
        Dialog.rbScreenFreeze->click(); // choosing the hotkey again records again
        Press(target, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
        // 0x6074 is 0x4000 (Ctrl) | 0x2000 (Shift) | 0x74 (F5), and the label puts Shift before
        // Ctrl.
        EXPECT_EQ(Dialog.FreezeKey, 0x6074);
        EXPECT_EQ(Dialog.lbScreenFreezeKeys->text(), "Shift+Ctrl+F5");
        // The two words that were not chosen keep their starting values.
        EXPECT_EQ(Dialog.CaptureKey, 0x8058);
        EXPECT_EQ(Dialog.LockKey, 0x404C);
    }
    Dialog.rbTargetLock->setChecked(true);
    Press(Dialog.rbTargetLock, Qt::Key_F8); // a plain key is a hotkey too
    // F8 alone gives a word with no modifier bits, just the key byte 0x77.
    EXPECT_EQ(Dialog.LockKey, 0x77);
    EXPECT_EQ(Dialog.lbTargetLockKeys->text(), "F8");
}

TEST_F(HotkeyDialogTest, ModifiersAloneAndMetaAreIgnored)
{
    // A modifier key, even with a second modifier held, counts as modifiers alone, and any
    // combination holding Meta is refused even with a real key such as A or F5.
    const struct
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } ignored[] = {
        {Qt::Key_Shift, Qt::ShiftModifier},
        {Qt::Key_Control, Qt::ControlModifier},
        {Qt::Key_Alt, Qt::AltModifier},
        {Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier},
        {Qt::Key_Meta, Qt::MetaModifier},
        {Qt::Key_Super_L, Qt::NoModifier},
        {Qt::Key_A, Qt::MetaModifier},
        {Qt::Key_F5, Qt::MetaModifier | Qt::ControlModifier},
    };
    for (const auto &press : ignored) {
        Press(&Dialog, press.Key, press.Modifiers);
        // Streaming the key makes a failure name the row of the table.
        EXPECT_EQ(Dialog.CaptureKey, 0x8058) << press.Key;
        EXPECT_EQ(Dialog.lbColorCaptureKeys->text(), "Alt+X");
    }
}

// Keys are taken while recording: from the start and after a hotkey is chosen. A taken
// combination ends the recording, so Tab, the arrow keys and Enter then work as in any dialog.
TEST_F(HotkeyDialogTest, KeyboardAloneRecordsAndConfirms)
{
    // The dialog is made active so that focusWidget reports the focused control, and PressFocused
    // sends keys there as a real keyboard would.
    QApplication::setActiveWindow(&Dialog);
    Dialog.rbColorCapture->setFocus();
    auto PressFocused = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *focus = QApplication::focusWidget();
        // An ASSERT inside the lambda returns only from the lambda, so a missing focus skips that
        // press and records a failure while the test goes on.
        ASSERT_NE(focus, nullptr);
        Press(focus, key, modifiers);
    };
    // Recording is already on before any hotkey is clicked, and lbRecorded stays hidden until a
    // combination has been taken.
    EXPECT_TRUE(Dialog.Recording());
    EXPECT_FALSE(Dialog.lbRecorded->isVisibleTo(&Dialog));
    // Keys that move or confirm elsewhere are combinations like any other while recording.
    const struct
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        quint16 Word;
    } recorded[] = {{Qt::Key_Tab, Qt::NoModifier, 0x09},
                    {Qt::Key_Return, Qt::NoModifier, 0x0D},
                    {Qt::Key_Space, Qt::NoModifier, 0x20},
                    {Qt::Key_Down, Qt::NoModifier, 0x28},
                    {Qt::Key_Tab, Qt::ControlModifier, 0x4009},
                    {Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier, 0x6074}};
    // Clicking the capture button arms recording on each pass. Then a key that would normally move
    // focus or press a button becomes the hotkey, leaves the dialog open and keeps focus on the
    // radio button.
    for (const auto &r : recorded) {
        Dialog.rbColorCapture->click();
        ASSERT_TRUE(Dialog.Recording());
        PressFocused(Qt::Key_Shift, Qt::ShiftModifier); // a modifier alone goes on recording
        EXPECT_TRUE(Dialog.Recording());
        PressFocused(r.Key, r.Modifiers);
        EXPECT_EQ(Dialog.CaptureKey, r.Word) << r.Key;
        EXPECT_FALSE(Dialog.Recording()) << r.Key;
        EXPECT_TRUE(Dialog.isVisible()) << r.Key;
        EXPECT_EQ(QApplication::focusWidget(), Dialog.rbColorCapture) << r.Key;
    }
    // Once a combination has been taken, lbRecorded is shown.
    EXPECT_TRUE(Dialog.lbRecorded->isVisibleTo(&Dialog));
    // Down now chooses the next hotkey, which records its combination.
    PressFocused(Qt::Key_Down);
    // With recording ended, Down moves the radio selection to screen freeze, and choosing it
    // starts recording again.
    EXPECT_TRUE(Dialog.rbScreenFreeze->isChecked());
    EXPECT_TRUE(Dialog.Recording());
    PressFocused(Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(Dialog.FreezeKey, 0x8078);
    // Capture keeps the last word recorded in the loop, Shift+Ctrl+F5.
    EXPECT_EQ(Dialog.CaptureKey, 0x6074);
    // Tab leaves the hotkeys for OK; Enter there confirms.
    PressFocused(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Dialog.btnOK);
    EXPECT_EQ(Dialog.FreezeKey, 0x8078);
    PressFocused(Qt::Key_Return);
    // Return on the focused OK button accepts the dialog and hides it.
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(Dialog.isVisible());
}

// OK hands back the new words; Cancel and Escape leave the caller's words as they were.
TEST(HotkeyDialogRun, OkKeepsCancelRestores)
{
    const struct
    {
        const char *Close;
        bool Accepted;
    } cases[] = {{"ok", true}, {"cancel", false}, {"escape", false}};
    for (const auto &c : cases) {
        // These are the caller's words before each run, reset for every case.
        quint16 lock = 0x404C, capture = 0x8058, freeze = 0;
        TModalCloser closer([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfmHotKey *>(modal);
            ASSERT_NE(dialog, nullptr);
            // Colour capture is checked when the dialog opens, so this press writes the capture
            // word, 0x6074.
            Press(dialog, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
            dialog->rbTargetLock->setChecked(true);
            Press(dialog, Qt::Key_F8);
            // The strings are compared through QByteArray, so contents are compared, not pointers.
            if (QByteArray(c.Close) == "ok")
                dialog->btnOK->click();
            else if (QByteArray(c.Close) == "cancel")
                dialog->btnCancel->click();
            else
                Press(dialog, Qt::Key_Escape);
        });
        // EditHotKeys runs the dialog modally, and the closer acts on it from its timer inside
        // that modal loop. The call returns true only for OK.
        EXPECT_EQ(EditHotKeys(nullptr, lock, capture, freeze), c.Accepted) << c.Close;
        // Seen confirms that the dialog really opened and that the closer acted on it.
        EXPECT_TRUE(closer.Seen());
        if (c.Accepted) {
            EXPECT_EQ(capture, 0x6074);
            EXPECT_EQ(lock, 0x77);
        } else {
            EXPECT_EQ(capture, 0x8058) << c.Close;
            EXPECT_EQ(lock, 0x404C) << c.Close;
        }
        // No case touches screen freeze, so it stays zero whatever the outcome.
        EXPECT_EQ(freeze, 0);
    }
}

// HotKeyConflictText puts the shortcut's name into a fixed sentence, and ShowHotKeyConflict shows
// that sentence in an untitled warning box, which the default closer rejects.
TEST(HotkeyConflict, MessageNamesTheShortcut)
{
    EXPECT_EQ(HotKeyConflictText(0x6074),
              "The hotkey Shift+Ctrl+F5 is already assigned to another application. Please "
              "specify a different hotkey using the Options menu.");
    TModalCloser closer;
    ShowHotKeyConflict(nullptr, 0x8058);
    EXPECT_TRUE(closer.Seen());
    EXPECT_EQ(closer.Text(), "The hotkey Alt+X is already assigned to another application. "
                             "Please specify a different hotkey using the Options menu.");
    EXPECT_EQ(closer.Icon(), QMessageBox::Warning);
    EXPECT_TRUE(closer.Title().isEmpty());
}
