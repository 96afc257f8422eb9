// The sampling tick, the swatch caption, the magnifier, zoom steps, point lock and the nudge.

#include "MainWindowFixture.h"

#include "gui/mainwindow/PaintBox.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using SamplingTest = MainWindowTest;

TEST_F(SamplingTest, TickSamplesThePointerAndFormatsTheCode)
{
    auto &w = Open();
    Fake->Screen.setPixel(50, 60, qRgb(255, 128, 0));
    // Before the first tick the labels show their captions, not a position or a code.
    EXPECT_EQ(Child<QLabel>(w, "lbPosition")->text(), "Position");
    EXPECT_EQ(Child<QLabel>(w, "lbColor")->text(), "Colour");
    Fake->Pointer = QPoint(50, 60);
    w.TimerTimer();
    EXPECT_EQ(Child<QLabel>(w, "lbPosition")->text(), "[50, 60]");
    // 255,128,0 is written as two upper-case hex digits per channel, with no prefix.
    EXPECT_EQ(Child<QLabel>(w, "lbColor")->text(), "FF8000");
    EXPECT_EQ(w.SampledColor(), PackColor(255, 128, 0));

    // At rest nothing is read again, even when the screen changes.
    Fake->Screen.setPixel(50, 60, qRgb(1, 2, 3));
    w.TimerTimer();
    EXPECT_EQ(Child<QLabel>(w, "lbColor")->text(), "FF8000");

    // Points outside the screen read as black; negative coordinates are shown as they are.
    Fake->Pointer = QPoint(-200, 5);
    w.TimerTimer();
    EXPECT_EQ(Child<QLabel>(w, "lbPosition")->text(), "[-200, 5]");
    // -200 lies left of the 200 by 200 fake screen.
    EXPECT_EQ(Child<QLabel>(w, "lbColor")->text(), "000000");
}

TEST_F(SamplingTest, AveragedSquareAndSwatchCaption)
{
    auto &w = Open();
    // The whole 3×3 square around 100,100 is cleared to black, so only the centre pixel adds to
    // the average.
    for (int x = 99; x <= 101; ++x)
        for (int y = 99; y <= 101; ++y)
            Fake->Screen.setPixel(x, y, qRgb(0, 0, 0));
    Fake->Screen.setPixel(100, 100, qRgb(90, 9, 0));
    // The 3 px area averages the 3×3 square centred on the pointer.
    Child<QAction>(w, "acColorPickingArea3Px")->setChecked(true);
    Fake->Pointer = QPoint(100, 100);
    w.TimerTimer();
    EXPECT_EQ(w.SampledColor(), PackColor(10, 1, 0)); // 90 / 9 and 9 / 9 = 1

    // No sample size: black without reading the screen.
    Child<QActionGroup>(w, "FAreaGroup")->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    Child<QAction>(w, "acColorPickingArea3Px")->setChecked(false);
    Fake->Pointer = QPoint(50, 50);
    w.TimerTimer();
    EXPECT_EQ(w.SampledColor(), 0u);
}

TEST_F(SamplingTest, PointLockHoldsThePointAndFollowsTheScreen)
{
    auto &w = Open();
    Fake->Pointer = QPoint(20, 30);
    w.TimerTimer();
    w.TogglePointLock();
    EXPECT_TRUE(w.PointLocked());
    EXPECT_TRUE(Child<QLabel>(w, "lbPosition")->font().bold());
    Fake->Pointer = QPoint(120, 130);
    Fake->Screen.setPixel(20, 30, qRgb(0, 255, 0));
    w.TimerTimer();
    EXPECT_EQ(w.SamplePoint(), QPoint(20, 30));
    // Unlike the resting pointer in the first test, the locked point is read again on every tick,
    // so the new green shows.
    EXPECT_EQ(Child<QLabel>(w, "lbColor")->text(), "00FF00");
    w.TogglePointLock();
    EXPECT_FALSE(Child<QLabel>(w, "lbPosition")->font().bold());
    w.TimerTimer();
    // Once unlocked, the next tick takes the pointer's point again.
    EXPECT_EQ(w.SamplePoint(), QPoint(120, 130));
}

TEST_F(SamplingTest, MagnifierCrossHairAndSampleBox)
{
    auto &w = Open();
    // An odd size of 151 puts the centre column and row at 75, inside a 1-pixel black frame.
    ASSERT_EQ(Child<QWidget>(w, "pbZoom")->size(), QSize(151, 151));
    Child<QAction>(w, "acZoom3x")->setChecked(true);
    Child<QAction>(w, "acColorPickingArea5Px")->setChecked(true);
    Fake->Pointer = QPoint(100, 100);
    w.TimerTimer();
    const QImage image = Child<QWidget>(w, "pbZoom")->grab().toImage();
    // 10,20,30 is the fixture's fill for the whole fake screen.
    const QRgb red = qRgb(255, 0, 0), silver = qRgb(192, 192, 192), screen = qRgb(10, 20, 30);
    // The cross-hair runs through column and row 75 over the whole inner area.
    for (int i : {1, 40, 110, 149}) {
        EXPECT_EQ(image.pixel(75, i) & 0xFFFFFF, red & 0xFFFFFF) << i;
        EXPECT_EQ(image.pixel(i, 75) & 0xFFFFFF, red & 0xFFFFFF) << i;
    }
    // The silver box runs from 67 to 84 (exclusive) on both axes.
    for (int i : {67, 70, 80, 83}) {
        // The box is 17 pixels across, which is 5 sampled pixels × zoom 3 plus one line on each
        // side.
        EXPECT_EQ(image.pixel(67, i) & 0xFFFFFF, silver & 0xFFFFFF) << i;
        EXPECT_EQ(image.pixel(83, i) & 0xFFFFFF, silver & 0xFFFFFF) << i;
        EXPECT_EQ(image.pixel(i, 67) & 0xFFFFFF, silver & 0xFFFFFF) << i;
        EXPECT_EQ(image.pixel(i, 83) & 0xFFFFFF, silver & 0xFFFFFF) << i;
    }
    // The columns just outside the box and a point inside it still show the screen, so only the
    // outline is drawn.
    EXPECT_EQ(image.pixel(66, 70) & 0xFFFFFF, screen & 0xFFFFFF);
    EXPECT_EQ(image.pixel(84, 70) & 0xFFFFFF, screen & 0xFFFFFF);
    EXPECT_EQ(image.pixel(70, 70) & 0xFFFFFF, screen & 0xFFFFFF);
    // The frame stays black.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0u);

    // One pixel: no box.
    Child<QAction>(w, "acColorPickingArea1Px")->setChecked(true);
    // There is no tick in between: grabbing repaints with the new 1-pixel area.
    const QImage plain = Child<QWidget>(w, "pbZoom")->grab().toImage();
    EXPECT_EQ(plain.pixel(67, 70) & 0xFFFFFF, screen & 0xFFFFFF);
}

TEST_F(SamplingTest, ZoomSteps)
{
    auto &w = Open();
    struct Step
    {
        QAction *from;
        bool up;
        QAction *to;
    };
    // Each step sets its own start. Up from 15x and down from 3x stay where they are, and a
    // disabled zoom stays disabled in both directions.
    const Step steps[] = {
        {Child<QAction>(w, "acZoom3x"), true, Child<QAction>(w, "acZoom9x")},
        {Child<QAction>(w, "acZoom9x"), true, Child<QAction>(w, "acZoom15x")},
        {Child<QAction>(w, "acZoom15x"), true, Child<QAction>(w, "acZoom15x")},
        {Child<QAction>(w, "acZoom15x"), false, Child<QAction>(w, "acZoom9x")},
        {Child<QAction>(w, "acZoom9x"), false, Child<QAction>(w, "acZoom3x")},
        {Child<QAction>(w, "acZoom3x"), false, Child<QAction>(w, "acZoom3x")},
        {Child<QAction>(w, "acZoomDisable"), true, Child<QAction>(w, "acZoomDisable")},
        {Child<QAction>(w, "acZoomDisable"), false, Child<QAction>(w, "acZoomDisable")},
    };
    for (const Step &s : steps) {
        s.from->setChecked(true);
        if (s.up)
            Child<QAction>(w, "acZoomUp")->trigger();
        else
            Child<QAction>(w, "acZoomDown")->trigger();
        EXPECT_TRUE(s.to->isChecked()) << s.from->text().toStdString() << " up " << s.up;
    }
    EXPECT_EQ(Child<QAction>(w, "acZoomUp")->shortcut(), QKeySequence(Qt::Key_PageUp));
    EXPECT_EQ(Child<QAction>(w, "acZoomDown")->shortcut(), QKeySequence(Qt::Key_PageDown));
}

TEST_F(SamplingTest, CtrlArrowNudgesThePointerWithoutConsumingTheKey)
{
    auto &w = Open();
    w.show();
    w.activateWindow();
    Child<QLineEdit>(w, "edCurrentColor")->setFocus();
    ProcessEvents();
    ASSERT_EQ(QApplication::focusWidget(), Child<QLineEdit>(w, "edCurrentColor"));
    // Text with the cursor at its end lets Ctrl+Left move the cursor and Ctrl+A select all, which
    // shows the keys still reached the field.
    Child<QLineEdit>(w, "edCurrentColor")->setText("abc");
    Child<QLineEdit>(w, "edCurrentColor")->setCursorPosition(3);
    Fake->Pointer = QPoint(40, 40);
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        QPoint expected;
    };
    // Each case moves from the previous expected point. Ctrl or Ctrl+Shift with an arrow moves one
    // pixel, while plain Up and Ctrl+A leave the pointer where it is.
    const Case cases[] = {
        {Qt::Key_Right, Qt::ControlModifier, {41, 40}},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, {41, 41}},
        {Qt::Key_Left, Qt::ControlModifier, {40, 41}},
        {Qt::Key_Up, Qt::ControlModifier, {40, 40}},
        {Qt::Key_Up, Qt::NoModifier, {40, 40}},
        {Qt::Key_A, Qt::ControlModifier, {40, 40}},
    };
    for (const Case &c : cases) {
        // The event goes straight to the focused field, where a typed key would arrive.
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods);
        QApplication::sendEvent(Child<QLineEdit>(w, "edCurrentColor"), &press);
        EXPECT_EQ(Fake->Pointer, c.expected) << c.key;
    }
    // The field still got the keys: Ctrl+Left moved its cursor, Ctrl+A selected all.
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->selectedText(), "abc");
}
