// Picking where the frames come without the pointer (wlroots desktops): a capture opens a pick
// on the frozen screen, a click there captures, ending the freeze cancels; the Freeze Screen
// item and the swatch start one; point lock and the labels during and after it; the lens.
#include "MainWindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>

#include "gui/GUISelectLanguage.h"
#include "gui/mainwindow/PaintBox.h"

namespace {

class PickTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Fake->PointerUnknown = true;
        Fake->Screen.setPixel(3, 3, qRgb(1, 2, 3));
        Fake->Screen.setPixel(7, 8, qRgb(70, 80, 90));
    }
};

TEST_F(PickTest, ACaptureOpensAPickWhoseClickCapturesAndWhoseEndCancels)
{
    auto &w = Open();
    // Cancelled: the freeze ends without a click.
    w.RequestCapture();
    ProcessEvents();
    ASSERT_TRUE(Fake->Frozen());
    EXPECT_EQ(w.ListModel()->rowCount(), 0);
    Fake->LiveFreezer()->Unfreeze();
    EXPECT_EQ(w.ListModel()->rowCount(), 0);
    // Captured: the click takes the colour under the pointer and ends the pick.
    w.RequestCapture();
    ProcessEvents();
    ASSERT_TRUE(Fake->Frozen());
    Fake->Pointer = {3, 3};
    Fake->ClickFrozenScreen();
    ProcessEvents();
    EXPECT_FALSE(Fake->Frozen());
    EXPECT_EQ(w.CurrentColor(), PackColor(1, 2, 3));
    EXPECT_EQ(w.ListModel()->rowCount(), 1);
    // Where the pointer is known, a capture stays immediate.
    Fake->PointerUnknown = false;
    CaptureAt({7, 8});
    EXPECT_FALSE(Fake->Frozen());
    EXPECT_EQ(w.CurrentColor(), PackColor(70, 80, 90));
}

// A capture pressed before the first picture has come is kept: it becomes a pick once frames
// come without the pointer, or an immediate capture where the pointer is known.
TEST_F(PickTest, ACaptureBeforeTheFirstPictureWaitsForIt)
{
    auto &w = Open();
    for (const bool pointerKnown : {false, true}) {
        SCOPED_TRACE(pointerKnown ? "pointer known" : "pointer unknown");
        Fake->Waiting = true;
        Fake->PointerUnknown = !pointerKnown;
        Fake->Pointer = {7, 8};
        const int rows = w.ListModel()->rowCount();
        w.RequestCapture();
        ProcessEvents();
        w.TimerTimer();
        EXPECT_FALSE(Fake->Frozen());
        EXPECT_EQ(w.ListModel()->rowCount(), rows) << "nothing taken while waiting";
        Fake->Waiting = false;
        w.TimerTimer();
        if (pointerKnown) {
            EXPECT_EQ(w.ListModel()->rowCount(), rows + 1);
            EXPECT_EQ(w.CurrentColor(), PackColor(70, 80, 90));
        } else {
            EXPECT_TRUE(Fake->Frozen()) << "the waiting capture opened a pick";
            Fake->LiveFreezer()->Unfreeze();
        }
        w.TimerTimer();
        EXPECT_EQ(w.ListModel()->rowCount(), rows + (pointerKnown ? 1 : 0)) << "taken once";
    }
}

TEST_F(PickTest, FreezeScreenItemAndTheAskingSwatchStartAFreeze)
{
    auto &w = Open();
    Child<QAction>(w, "acFreezeScreen")->trigger();
    EXPECT_TRUE(Fake->Frozen());
    EXPECT_TRUE(Child<QAction>(w, "acFreezeScreen")->isChecked());
    Child<QAction>(w, "acFreezeScreen")->trigger();
    EXPECT_FALSE(Fake->Frozen());
    EXPECT_FALSE(Child<QAction>(w, "acFreezeScreen")->isChecked());

    auto click = [&] {
        const QPointF at(10, 10);
        QMouseEvent release(QEvent::MouseButtonRelease, at,
                            Child<QWidget>(w, "pbColor")->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Child<QWidget>(w, "pbColor"), &release);
    };
    w.TimerTimer();
    click();
    EXPECT_TRUE(Fake->Frozen()) << "the swatch asked for a freeze";
    Fake->LiveFreezer()->Unfreeze();
    // A swatch showing a colour is no button.
    Fake->PointerUnknown = false;
    w.TimerTimer();
    click();
    EXPECT_FALSE(Fake->Frozen());
}

TEST_F(PickTest, LockDuringAFreezeReadsTheLockedPointAndLabelsKeepTheLastPoint)
{
    auto &w = Open();
    w.ToggleScreenFreeze();
    Fake->Pointer = {3, 3};
    w.TimerTimer();
    w.TogglePointLock();
    Fake->Pointer = {7, 8};
    w.TimerTimer();
    EXPECT_EQ(Child<QLabel>(w, "lbPosition")->text(), "[3, 3]");
    EXPECT_EQ(Child<QLabel>(w, "lbColor")->text(), w.FormatColorCode(PackColor(1, 2, 3), false));
    w.RequestCapture();
    ProcessEvents();
    EXPECT_EQ(w.CurrentColor(), PackColor(1, 2, 3));
    EXPECT_FALSE(Fake->Frozen());
    w.TogglePointLock();
    w.TimerTimer();
    EXPECT_EQ(Child<QLabel>(w, "lbPosition")->text(), "[7, 8]");
}

// Between picks the locked point is read (the backend runs the screen cast while it is watched)
// and a capture takes it at once, without a pick.
TEST_F(PickTest, LockBetweenPicksReadsAndCapturesTheLockedPoint)
{
    auto &w = Open();
    w.ToggleScreenFreeze();
    Fake->Pointer = {7, 8};
    w.TimerTimer();
    w.ToggleScreenFreeze();
    ASSERT_FALSE(Fake->Frozen());
    w.TogglePointLock();
    for (int tick = 0; tick < 2; ++tick)
        w.TimerTimer();
    EXPECT_EQ(Child<QLabel>(w, "lbPosition")->text(), "[7, 8]");
    EXPECT_EQ(Child<QLabel>(w, "lbColor")->text(), w.FormatColorCode(PackColor(70, 80, 90), false));
    w.RequestCapture();
    ProcessEvents();
    EXPECT_FALSE(Fake->Frozen());
    EXPECT_EQ(w.CurrentColor(), PackColor(70, 80, 90));
    EXPECT_EQ(w.ListModel()->rowCount(), 1);
    // Unlocked, the swatch asks for a freeze again.
    w.TogglePointLock();
    w.TimerTimer();
    w.RequestCapture();
    ProcessEvents();
    EXPECT_TRUE(Fake->Frozen());
}

TEST_F(PickTest, TheLensFollowsTheMainWindowsZoomSampleSizeAndNotation)
{
    auto &w = Open();
    const TFreezeLens &lens = Fake->LiveFreezer()->Lens;
    ASSERT_TRUE(lens.Zoom && lens.SampleSize && lens.Color && lens.Code);
    Child<QAction>(w, "acZoom15x")->trigger();
    EXPECT_EQ(lens.Zoom(), 15);
    Child<QAction>(w, "acColorPickingArea1Px")->trigger();
    EXPECT_EQ(lens.SampleSize(), 1);
    w.ToggleScreenFreeze();
    EXPECT_EQ(lens.Color({7, 8}), PackColor(70, 80, 90));
    for (int type : {0, 5}) {
        Child<QComboBox>(w, "cmbDisplayType")->setCurrentIndex(type);
        EXPECT_EQ(lens.Code(PackColor(70, 80, 90)),
                  w.FormatColorCode(PackColor(70, 80, 90), false));
    }
}

class PickFirstStartTest : public PickTest
{
protected:
    QByteArray Settings() const override { return QByteArray(); } // no settings file
};

// A problem known at start is told over the language dialog of the first start as that
// dialog's own modal message, so both can be reached and closed.
TEST_F(PickFirstStartTest, AStartProblemBelongsToTheLanguageDialog)
{
    Fake->ScreenProblemText = QStringLiteral("The screen reads black here.");
    bool ownedByDialog = false;
    bool modal = false;
    QString text;
    WhenModal([&](QWidget *first) {
        // The dialog opens first; the message follows from inside its event loop.
        QWidget *dialog = first;
        if (auto *box = qobject_cast<QMessageBox *>(first))
            dialog = box->parentWidget();
        QMessageBox *box = nullptr;
        for (int i = 0; i < 100 && !box; ++i) {
            QCoreApplication::processEvents();
            for (QMessageBox *b : dialog->findChildren<QMessageBox *>())
                if (b->isVisible())
                    box = b;
        }
        if (box) {
            ownedByDialog = qobject_cast<TfmSelectLanguage *>(box->parentWidget()) != nullptr;
            modal = box->isModal();
            text = box->text();
            box->close();
        }
        QCoreApplication::processEvents();
        if (auto *d = qobject_cast<TfmSelectLanguage *>(dialog))
            d->reject();
    });
    Open();
    Window->show();
    ProcessEvents();
    EXPECT_TRUE(ownedByDialog);
    EXPECT_TRUE(modal);
    EXPECT_EQ(text, Fake->ScreenProblemText);
}

} // namespace
