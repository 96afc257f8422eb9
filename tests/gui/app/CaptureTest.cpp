// Capturing: the list, the code field, Auto Copy, the distance readout, the triggers, the freeze,
// typed codes and "Copy Value".

#include "MainWindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

using CaptureTest = MainWindowTest;

// Worked readout: the second capture at (20, 10) follows one at (10, 10), and the label reads
// "|11, 1|", which is |20 - 10| + 1 and |10 - 10| + 1. The repeat at (20, 10) reads "|1, 1|" for
// the same reason. The first capture has no earlier point, so it keeps the "|0, 0|" shown before
// any capture.
TEST_F(CaptureTest, CapturePutsTheColourAtTheTopTheCodeInTheFieldAndOnTheClipboard)
{
    auto &w = Open();
    // Auto Copy is switched on before the clipboard is seeded with "old", so a later "FF8000" on
    // the clipboard can only have come from the capture.
    Child<QAction>(w, "acAutoCopy")->setChecked(true);
    QGuiApplication::clipboard()->setText("old");
    Fake->Screen.setPixel(10, 10, qRgb(255, 128, 0));
    Fake->Screen.setPixel(20, 10, qRgb(0, 0, 255));
    EXPECT_EQ(Child<QLabel>(w, "lbDist")->text(), "|0, 0|");

    CaptureAt({10, 10});
    ASSERT_EQ(w.ColorList().Count(), 1);
    EXPECT_EQ(w.ColorList().At(0), PackColor(255, 128, 0));
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "FF8000");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "FF8000");
    EXPECT_EQ(Child<QLabel>(w, "lbDist")->text(), "|0, 0|");

    // With the CSS option on, the same HEX notation gains the leading "#" in the field and on the
    // clipboard.
    Child<QAction>(w, "acShowCss")->setChecked(true);
    CaptureAt({20, 10});
    ASSERT_EQ(w.ColorList().Count(), 2);
    // The newest capture goes to index 0 and the earlier one moves down to index 1.
    EXPECT_EQ(w.ColorList().At(0), PackColor(0, 0, 255));
    EXPECT_EQ(w.ColorList().At(1), PackColor(255, 128, 0));
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "#0000FF");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "#0000FF");
    EXPECT_EQ(Child<QLabel>(w, "lbDist")->text(), "|11, 1|");

    // The same colour twice gives two entries.
    CaptureAt({20, 10});
    // The list does not merge repeats.
    EXPECT_EQ(w.ColorList().Count(), 3);
    EXPECT_EQ(Child<QLabel>(w, "lbDist")->text(), "|1, 1|");
}

// Auto Copy is left at the fixture's setting here. The capture still writes the code into the
// field, so only the clipboard copy depends on the option.
TEST_F(CaptureTest, WithoutAutoCopyTheClipboardStays)
{
    auto &w = Open();
    QGuiApplication::clipboard()->setText("old");
    CaptureAt({5, 5});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "old");
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "0A141E");
}

// Neither trigger captures synchronously. Each only posts a request, and the list grows when the
// event queue is processed.
TEST_F(CaptureTest, HotKeyAndMouseReleaseCaptureThroughThePostedMessage)
{
    auto &w = Open();
    // The grabber for the default key must already be registered by the time the window is open.
    ASSERT_NE(Fake->GrabberOf(0x8058), nullptr); // Alt+X, the default
    Fake->Pointer = {1, 1};
    // Takes a live sample at the pointer before the key press, so the posted capture has a colour
    // at (1, 1) to add.
    w.TimerTimer();
    ASSERT_TRUE(Fake->PressHotKey(0x8058));
    EXPECT_EQ(w.ColorList().Count(), 0); // only posted
    ProcessEvents();
    EXPECT_EQ(w.ColorList().Count(), 1);

    // With acMouseColorCapture unchecked, a left-button release is ignored even after the events
    // are processed.
    Fake->ReleaseLeftButton(); // option off
    ProcessEvents();
    EXPECT_EQ(w.ColorList().Count(), 1);
    Child<QAction>(w, "acMouseColorCapture")->setChecked(true);
    Fake->ReleaseLeftButton();
    ProcessEvents();
    EXPECT_EQ(w.ColorList().Count(), 2);
}

// Worked sequence: the option is on, and the click at 5000 turns it off but still captures,
// because the option was on when the click began. The click at 6000 turns it back on and does not
// capture. The desktop release at 7000 then sees the option on and brings the count to 2.
TEST_F(CaptureTest, ReleaseThatSwitchesMouseCaptureCountsWithTheOptionAsItWas)
{
    auto &w = Open();
    w.show();
    // A control of the window that switches the option on the release of a click, as its menu
    // item does.
    QToolButton toggle(w.centralWidget());
    toggle.setDefaultAction(Child<QAction>(w, "acMouseColorCapture"));
    toggle.setGeometry(0, 0, 40, 20);
    toggle.show();
    ProcessEvents();
    // The window gets the release first and the option changes; the click watcher reports the
    // same release (same server time) afterwards.
    auto click = [&](ulong time) {
        const QPointF at(10, 10), global = toggle.mapToGlobal(QPoint(10, 10));
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        press.setTimestamp(time - 80);
        QApplication::sendEvent(&toggle, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        release.setTimestamp(time);
        QApplication::sendEvent(&toggle, &release);
        // The quint32 cast matches the watcher's timestamp type; the value must equal the widget
        // release's timestamp for the two to be paired.
        Fake->ReleaseLeftButton(quint32(time));
        ProcessEvents();
    };

    Child<QAction>(w, "acMouseColorCapture")->setChecked(true);
    click(5000);
    EXPECT_FALSE(Child<QAction>(w, "acMouseColorCapture")->isChecked());
    EXPECT_EQ(w.ColorList().Count(), 1) << "the click that switches the option off captures";
    click(6000);
    EXPECT_TRUE(Child<QAction>(w, "acMouseColorCapture")->isChecked());
    EXPECT_EQ(w.ColorList().Count(), 1) << "the click that switches the option on does not";
    // A release elsewhere on the desktop counts with the option as it is.
    Fake->ReleaseLeftButton(7000);
    ProcessEvents();
    EXPECT_EQ(w.ColorList().Count(), 2);
}

// The screen pixel is changed after the freeze. The capture still returns (1, 2, 3), which proves
// it reads the frozen image, and the same capture ends the freeze.
TEST_F(CaptureTest, CaptureTakesTheFrozenColourAndEndsTheFreeze)
{
    auto &w = Open();
    Fake->Screen.setPixel(3, 3, qRgb(1, 2, 3));
    Fake->Pointer = {3, 3};
    w.TimerTimer();
    w.ToggleScreenFreeze();
    ASSERT_TRUE(Fake->Frozen());
    Fake->Screen.setPixel(3, 3, qRgb(200, 200, 200));
    // RequestCapture posts like the triggers, so the freeze ends only after the events are
    // processed.
    w.RequestCapture();
    ProcessEvents();
    EXPECT_FALSE(Fake->Frozen());
    EXPECT_EQ(w.CurrentColor(), PackColor(1, 2, 3));
}

// Each row types a code into the field and presses Return while the default HEX notation is
// chosen. An accepted code becomes current, is added to the list and is rewritten in HEX. A
// refused code leaves both the list and the typed text as they were. Worked short form: "#F80"
// doubles each digit to FF, 88, 00, giving (255, 136, 0). "255080" has six hex digits, so it is
// read as hex and not as decimal.
TEST_F(CaptureTest, TypedCodes)
{
    auto &w = Open();
    struct Case
    {
        const char *typed;
        bool accepted;
        TColor colour;
        // Only the display-p3 row sets this, since that is the one colour here outside sRGB.
        bool mapped = false;
    };
    const Case cases[] = {
        {"FF8000", true, PackColor(255, 128, 0)},
        {"ff8000", true, PackColor(255, 128, 0)},
        {"#FF8000", true, PackColor(255, 128, 0)},
        {"0xff8000", true, PackColor(255, 128, 0)},
        {"#0XFF8000", true, PackColor(255, 128, 0)},
        {"255,128,0", true, PackColor(255, 128, 0)},
        {"255; 128; 0", true, PackColor(255, 128, 0)},
        {"  255 ,, 128 0  ", true, PackColor(255, 128, 0)},
        {"255080", true, PackColor(0x25, 0x50, 0x80)},
        {"rgb(255, 128, 0)", true, PackColor(255, 128, 0)},
        {"oklch(62.8% 0.25768 29.23)", true, PackColor(255, 0, 0)},
        {"color(display-p3 1 0 0 / 50%)", true, PackColor(255, 11, 12), true},
        {"RebeccaPurple", true, PackColor(0x66, 0x33, 0x99)},
        {"#F80", true, PackColor(255, 136, 0)},
        {"54.29, 80.8, 69.89", false, 0}, // a plain Lab code, but HEX is chosen
        {"#255,128,0", false, 0},
        {"FF80", false, 0},
        {"256 0 0", false, 0},
        {"1 2", false, 0},
        {"0x#FF8000", false, 0},
        {"", false, 0},
    };
    for (const Case &c : cases) {
        // Taken per case because each accepted row adds to the list.
        const int before = w.ColorList().Count();
        Child<QLineEdit>(w, "edCurrentColor")->setText(QString::fromUtf8(c.typed));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(Child<QLineEdit>(w, "edCurrentColor"), &enter);
        if (c.accepted) {
            EXPECT_EQ(w.CurrentColor(), c.colour) << c.typed;
            EXPECT_EQ(w.ColorList().Count(), before + 1) << c.typed;
            // The accepted text is replaced by the window's non-CSS formatting, so "0xff8000"
            // comes back as "FF8000".
            EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(),
                      w.FormatColorCode(c.colour, false))
                << c.typed;
            // isVisibleTo is used because the window is never shown, so isVisible would be false
            // for every child.
            EXPECT_EQ(Child<QLabel>(w, "lbMapped")->isVisibleTo(&w), c.mapped) << c.typed;
        } else {
            EXPECT_EQ(w.ColorList().Count(), before) << c.typed;
            EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), QString::fromUtf8(c.typed))
                << c.typed;
        }
    }
}

// A plain code is read in the chosen notation; a wide colour is mapped into sRGB and the line
// under the field says so until another colour becomes current.
TEST_F(CaptureTest, TypedCodesFollowTheNotationAndSayWhenMapped)
{
    auto &w = Open();
    auto type = [&](const char *text) {
        Child<QLineEdit>(w, "edCurrentColor")->setText(QString::fromUtf8(text));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(Child<QLineEdit>(w, "edCurrentColor"), &enter);
    };
    // In the Lab notation, a plain triple is read as Lab. These values give sRGB red, which needs
    // no mapping, and the field keeps the same digits.
    Child<QComboBox>(w, "cmbDisplayType")->setCurrentIndex(dtLab);
    type("54.29, 80.8, 69.89");
    EXPECT_EQ(w.CurrentColor(), PackColor(255, 0, 0));
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "54.29, 80.8, 69.89");
    EXPECT_FALSE(Child<QLabel>(w, "lbMapped")->isVisibleTo(&w));

    Child<QComboBox>(w, "cmbDisplayType")->setCurrentIndex(dtDisplayP3);
    // Display P3 red lies outside sRGB and lands on (255, 11, 12). The label stays up through the
    // notation change below, because the current colour does not change.
    type("1, 0, 0");
    EXPECT_EQ(w.CurrentColor(), PackColor(255, 11, 12));
    EXPECT_TRUE(Child<QLabel>(w, "lbMapped")->isVisibleTo(&w));
    EXPECT_EQ(Child<QLabel>(w, "lbMapped")->text(), "Mapped into sRGB");
    Child<QComboBox>(w, "cmbDisplayType")
        ->setCurrentIndex(dtOKLCH); // the same colour in another notation
    EXPECT_TRUE(Child<QLabel>(w, "lbMapped")->isVisibleTo(&w));
    Child<QAction>(w, "acShowCss")->trigger();
    // The OKLCH code describes the stored sRGB colour (255, 11, 12), so it differs from the oklch
    // code that gives pure red in TypedCodes.
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "oklch(63.02% 0.25542 28.9)");

    type("not a colour"); // refused: nothing changes
    EXPECT_TRUE(Child<QLabel>(w, "lbMapped")->isVisibleTo(&w));
    EXPECT_EQ(w.CurrentColor(), PackColor(255, 11, 12));
    // Only a colour that becomes current clears the label; the refused text above left it showing.
    type("#FF8000");
    EXPECT_FALSE(Child<QLabel>(w, "lbMapped")->isVisibleTo(&w));
}

TEST_F(CaptureTest, RefreshFollowsNotationAndOptionsAndStartsFromNoColor)
{
    auto &w = Open();
    // The window is shown and activated so that the focus and selection checks further down can
    // hold.
    w.show();
    w.activateWindow();
    ProcessEvents();
    // Before any colour is current the field shows NoColor, which reads as white.
    Child<QComboBox>(w, "cmbDisplayType")->setCurrentIndex(dtRGB);
    // NoColor gives white in the RGB notation, but the TColor notation shows a different code, so
    // the field holds NoColor itself and not white.
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "255, 255, 255");
    Child<QComboBox>(w, "cmbDisplayType")->setCurrentIndex(dtTColor);
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "$1FFFFFFF");

    w.SetCurrentColor(PackColor(255, 128, 0), false);
    Child<QComboBox>(w, "cmbDisplayType")->setCurrentIndex(dtRGB);
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "255, 128, 0");
    Child<QAction>(w, "acSeparatorSemicolon")->trigger();
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "255; 128; 0");
    Child<QAction>(w, "acShowCss")->trigger();
    // The CSS rgb() form is written with spaces alone, whatever separator is chosen.
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "rgb(255 128 0)");
    // The new code stands selected in the focused field.
    EXPECT_TRUE(Child<QLineEdit>(w, "edCurrentColor")->hasFocus());
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->selectedText(), "rgb(255 128 0)");
    // Lowercase only repaints; the field changes at the next refresh.
    Child<QComboBox>(w, "cmbDisplayType")->setCurrentIndex(dtHEX);
    // The CSS HEX code keeps its capitals here; only the separator trigger that follows refreshes
    // the field into lowercase.
    Child<QAction>(w, "acLowercaseCode")->trigger();
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "#FF8000");
    Child<QAction>(w, "acSeparatorSpace")->trigger();
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "#ff8000");
    // The live label never uses the CSS form.
    Fake->Screen.setPixel(7, 7, qRgb(255, 128, 0));
    Fake->Pointer = {7, 7};
    w.TimerTimer();
    // The CSS option is still on, yet the live label shows the bare lowercase code without "#".
    EXPECT_EQ(Child<QLabel>(w, "lbColor")->text(), "ff8000");
}

TEST_F(CaptureTest, CopyValueCopiesTheSelectionOrTheWholeField)
{
    auto &w = Open();
    w.show();
    w.activateWindow();
    ProcessEvents();
    Child<QAction>(w, "acShowCss")->setChecked(true);
    w.SetCurrentColor(PackColor(255, 128, 0), false);
    QGuiApplication::clipboard()->setText("old");
    // With nothing selected, the whole field is copied, and the click gives focus back to the
    // field.
    Child<QPushButton>(w, "bbCopy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "#FF8000");
    EXPECT_TRUE(Child<QLineEdit>(w, "edCurrentColor")->hasFocus());

    // Selection from index 1 with length 6 in "#FF8000" covers "FF8000". That selection survives
    // the focus moving to the button, and only it is copied.
    Child<QLineEdit>(w, "edCurrentColor")->setSelection(1, 6);
    Child<QPushButton>(w, "bbCopy")->setFocus(); // as a click on the button would
    Child<QPushButton>(w, "bbCopy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "FF8000");
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->selectedText(), "FF8000");
}

TEST_F(CaptureTest, ClickOnAListEntryMakesItCurrentWithoutAddingIt)
{
    auto &w = Open();
    Child<QAction>(w, "acAutoCopy")->setChecked(true);
    CaptureAt({1, 1});
    QGuiApplication::clipboard()->setText("old");
    // The signal is emitted directly rather than by clicking a row. The colour becomes current and
    // is auto-copied, but the list count stays 1 and the gradient's start takes the colour.
    emit Child<TColorListView>(w, "lbDraw")->ColorClicked(PackColor(255, 128, 0));
    EXPECT_EQ(w.ColorList().Count(), 1);
    EXPECT_EQ(w.CurrentColor(), PackColor(255, 128, 0));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "FF8000");
    EXPECT_EQ(Child<QLabel>(w, "lbDist")->text(),
              "|0, 0|"); // only captures move the distance readout
    EXPECT_EQ(w.GradientStart(), PackColor(255, 128, 0));
}
