// What the program does where the session forbids something (as Wayland does): no clicks
// outside the program, no pointer moves, no stay-on-top. Each feature says why or does the next
// best thing; nothing breaks.
#include "MainWindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

namespace {

const QString NoClicks = QStringLiteral("No clicks outside the program here.");
const QString NoOnTop = QStringLiteral("The desktop decides which window is on top.");

class SessionLimitsTest : public MainWindowTest
{
protected:
    void Limit()
    {
        Fake->NoGlobalClicks = NoClicks;
        Fake->NoStayOnTop = NoOnTop;
        Fake->PointerMovable = false;
    }

    void Press(TfmColorPicker &w, int key, Qt::KeyboardModifiers mods)
    {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(Child<QLineEdit>(w, "edCurrentColor"), &press);
    }
};

TEST_F(SessionLimitsTest, MouseCaptureStaysInTheMenuDisabledWithTheReason)
{
    Limit();
    auto &w = Open();
    EXPECT_TRUE(Child<QMenu>(w, "mmiOptions")
                    ->actions()
                    .contains(Child<QAction>(w, "acMouseColorCapture")));
    EXPECT_TRUE(Child<QAction>(w, "acMouseColorCapture")->isVisible());
    EXPECT_FALSE(Child<QAction>(w, "acMouseColorCapture")->isEnabled());
    EXPECT_EQ(Child<QAction>(w, "acMouseColorCapture")->toolTip(), NoClicks);
    EXPECT_EQ(Child<QAction>(w, "acMouseColorCapture")->statusTip(), NoClicks);
    EXPECT_TRUE(Child<QMenu>(w, "mmiOptions")->toolTipsVisible());
    // The list changing runs the enablement again: it stays disabled.
    CaptureAt({1, 1});
    EXPECT_FALSE(Child<QAction>(w, "acMouseColorCapture")->isEnabled());
    // A language change keeps the reason.
    w.TranslateUI();
    EXPECT_EQ(Child<QAction>(w, "acMouseColorCapture")->toolTip(), NoClicks);
}

TEST_F(SessionLimitsTest, WithoutLimitsNothingCarriesAReason)
{
    auto &w = Open();
    EXPECT_TRUE(Child<QAction>(w, "acMouseColorCapture")->isEnabled());
    for (QAction *action : Child<QMenu>(w, "mmiOptions")->actions()) {
        EXPECT_TRUE(action->statusTip().isEmpty()) << action->text().toStdString();
        // Qt's own tooltip is the text without "&" and without the "..." of a dialog's command.
        QString text = action->text().remove('&');
        if (text.endsWith(QStringLiteral("...")))
            text.chop(3);
        EXPECT_TRUE(action->toolTip() == text || action->toolTip().isEmpty())
            << action->text().toStdString();
    }
}

TEST_F(SessionLimitsTest, StayOnTopWhereIgnoredKeepsTheWindowAndTheOption)
{
    Limit();
    auto &w = Open();
    w.show();
    ProcessEvents();
    const WId id = w.winId();
    Child<QAction>(w, "acStayOnTop")->trigger();
    ProcessEvents();
    EXPECT_TRUE(Child<QAction>(w, "acStayOnTop")->isChecked());
    EXPECT_EQ(Child<QAction>(w, "acStayOnTop")->toolTip(), NoOnTop);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.winId(), id) << "the window was not re-created";
    Window.reset();
    QFile ini(Dir.filePath("tintorel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("EnableOnTop=1")) << "the choice is kept for later";
}

TEST_F(SessionLimitsTest, CtrlArrowsMoveTheLockedPointWhenThePointerCannotMove)
{
    Limit();
    auto &w = Open();
    w.show();
    w.activateWindow();
    Child<QLineEdit>(w, "edCurrentColor")->setFocus();
    ProcessEvents();
    Fake->Screen.setPixel(51, 50, qRgb(200, 100, 50));
    Fake->Pointer = {50, 50};

    // Without the lock nothing moves.
    w.TimerTimer();
    Press(w, Qt::Key_Right, Qt::ControlModifier);
    w.TimerTimer();
    EXPECT_EQ(Fake->Pointer, QPoint(50, 50));
    EXPECT_EQ(w.SamplePoint(), QPoint(50, 50));

    w.TogglePointLock();
    Fake->Pointer = {120, 130}; // the pointer wanders off; the locked point is what moves
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        QPoint expected;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::ControlModifier, {51, 50}},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, {51, 51}},
        {Qt::Key_Left, Qt::ControlModifier, {50, 51}},
        {Qt::Key_Up, Qt::ControlModifier, {50, 50}},
        {Qt::Key_Right, Qt::NoModifier, {50, 50}},
        {Qt::Key_A, Qt::ControlModifier, {50, 50}},
        {Qt::Key_Right, Qt::ControlModifier, {51, 50}},
    };
    for (const Case &c : cases) {
        Press(w, c.key, c.mods);
        w.TimerTimer();
        EXPECT_EQ(w.SamplePoint(), c.expected) << c.key;
        EXPECT_EQ(Fake->Pointer, QPoint(120, 130));
    }
    EXPECT_EQ(Child<QLabel>(w, "lbPosition")->text(), "[51, 50]");
    EXPECT_EQ(w.SampledColor(), PackColor(200, 100, 50));

    // Unlocked, the keys do nothing again.
    w.TogglePointLock();
    Press(w, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Fake->Pointer, QPoint(120, 130));
}

// A refusal of global shortcuts is told in one message that blocks nothing: the window keeps
// working while it is open.
TEST_F(SessionLimitsTest, RefusedGlobalShortcutsAreToldInOneMessageThatBlocksNothing)
{
    auto &w = Open();
    const QString text = QStringLiteral("The desktop did not allow global shortcuts.");
    for (TFakeGrabber *grabber : Fake->Grabbers())
        grabber->RefuseGlobal(text);
    QList<QMessageBox *> boxes;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible())
            boxes << box;
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first()->text(), text);
    EXPECT_FALSE(boxes.first()->isModal());
    w.SetCurrentColor(PackColor(1, 2, 3), true);
    EXPECT_EQ(w.ListModel()->rowCount(), 1);
}

// Where the desktop takes the clipboard only from the program with the focus, a capture made
// without it is copied once a window of the program gets the focus; Auto Copy says why.
TEST_F(SessionLimitsTest, AutoCopyWithoutTheFocusWaitsForIt)
{
    const QString reason = QStringLiteral("Only the focused program sets the clipboard.");
    Fake->NoBackgroundClipboard = reason;
    auto &w = Open();
    EXPECT_EQ(Child<QAction>(w, "acAutoCopy")->toolTip(), reason);
    Child<QAction>(w, "acAutoCopy")->setChecked(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    {
        // The focus goes elsewhere: to a window that then goes away.
        QWindow elsewhere;
        elsewhere.show();
        elsewhere.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    }
    ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
    w.SetCurrentColor(PackColor(255, 128, 0), true);
    w.SetCurrentColor(PackColor(0, 0, 255), true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "old");

    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0000FF") << "the newest capture";
    // With the focus, copies go straight to the clipboard.
    w.SetCurrentColor(PackColor(1, 2, 3), true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "010203");
}

} // namespace
