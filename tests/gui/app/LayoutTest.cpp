// The controls at their places in the 600 x 660 client area, the anchoring when the window
// grows, the minimum size and the stay-on-top option.

#include "MainWindowFixture.h"

#include "gui/mainwindow/PaintBox.h"
#include "gui/mainwindow/RadioGroup.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using LayoutTest = MainWindowTest;

TEST_F(LayoutTest, PlacesAndAnchoring)
{
    auto &w = Open();
    ASSERT_EQ(w.centralWidget()->size(), QSize(600, 660));
    EXPECT_EQ(Child<QWidget>(w, "pbColor")->geometry(), QRect(10, 7, 144, 76));
    EXPECT_EQ(Child<QWidget>(w, "pbZoom")->geometry(), QRect(163, 7, 151, 151));
    EXPECT_EQ(Child<TColorListView>(w, "lbDraw")->geometry(), QRect(326, 7, 264, 197));
    EXPECT_EQ(Child<QComboBox>(w, "cmbDisplayType")->geometry(), QRect(10, 223, 144, 33));
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->geometry(), QRect(163, 223, 151, 33));
    EXPECT_EQ(Child<QPushButton>(w, "bbCopy")->geometry(), QRect(326, 222, 264, 35));
    EXPECT_EQ(Child<TRadioGroup>(w, "rgMixingMode")->geometry(), QRect(163, 278, 427, 80));
    EXPECT_EQ(Child<QScrollBar>(w, "sbBValue")->geometry(), QRect(163, 448, 427, 24));
    // Longer than the classic codes need (and room for a template): "color(display-p3 0.9175,
    // 0.2003, 0.1386)" has 40 characters, and a text box cuts what it is given at its maximum
    // length.
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->maxLength(), 256);
    EXPECT_EQ(Child<QLabel>(w, "lbMapped")->geometry(), QRect(163, 257, 427, 20));
    const int linkTop = Child<QLabel>(w, "lbOrvalen")->geometry().top();
    EXPECT_EQ(Child<QLabel>(w, "lbOrvalen")->geometry().bottom(), 660 - 10 - 1);
    EXPECT_EQ(Child<TColourCells>(w, "pbHarmonicColors")->geometry(),
              QRect(10, linkTop - 10 - 60, 580, 60));
    EXPECT_EQ(Child<TColourCells>(w, "pbGradient")->geometry(),
              QRect(10, linkTop - 10 - 60 - 10 - 60, 580, 60));
    EXPECT_GT(Child<TColourCells>(w, "pbGradient")->geometry().top(),
              Child<QScrollBar>(w, "sbBValue")->geometry().bottom());

    w.show();
    ProcessEvents();
    EXPECT_EQ(w.minimumSize(), w.size());
    w.resize(w.width() + 100, w.height() + 50);
    ProcessEvents();
    ASSERT_EQ(w.centralWidget()->size(), QSize(700, 710));
    EXPECT_EQ(Child<TColorListView>(w, "lbDraw")->geometry(),
              QRect(326, 7, 364, 247)); // all four sides
    EXPECT_EQ(Child<QComboBox>(w, "cmbDisplayType")->geometry(),
              QRect(10, 273, 144, 33)); // left, bottom
    EXPECT_EQ(Child<TRadioGroup>(w, "rgMixingMode")->geometry(),
              QRect(163, 328, 527, 80)); // left, right, bottom
    EXPECT_EQ(Child<QWidget>(w, "pbZoom")->geometry(), QRect(163, 7, 151, 151)); // top left
    EXPECT_EQ(Child<TColourCells>(w, "pbHarmonicColors")->width(), 680);
    EXPECT_EQ(Child<QLabel>(w, "lbOrvalen")->geometry().bottom(), 710 - 10 - 1);
}

TEST_F(LayoutTest, StayOnTop)
{
    auto &w = Open();
    w.show();
    ProcessEvents();
    const QSize first = w.size();
    w.resize(first + QSize(100, 50));
    ProcessEvents();
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    Child<QAction>(w, "acStayOnTop")->trigger();
    ProcessEvents();
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.isVisible());
    Child<QAction>(w, "acStayOnTop")->trigger();
    ProcessEvents();
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // Shown again twice, the enlarged window can still go back to its first size.
    EXPECT_EQ(w.minimumSize(), first);
    w.resize(first);
    ProcessEvents();
    EXPECT_EQ(w.size(), first);
}
