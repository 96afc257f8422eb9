// The mixer's sliders and labels in the three modes, the gradient strip and the harmonic strip.

#include "MainWindowFixture.h"

#include "colour/Harmonic.h"
#include "gui/mainwindow/PaintBox.h"
#include "gui/mainwindow/RadioGroup.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

class MixerTest : public MainWindowTest
{
protected:
    // Mode index 0 is RGB, 1 is HSV and 2 is HSL, as the R/G/B, H/S/V and H/S/L labels in the
    // tests below show.
    void ChooseMode(TfmColorPicker &w, int mode)
    {
        Child<TRadioGroup>(w, "rgMixingMode")->Item(mode)->click();
    }
    // The same three scroll bars and labels serve every mode and are found by object name, so a
    // rename in the form breaks these helpers.
    QList<int> Sliders(TfmColorPicker &w)
    {
        return {Child<QScrollBar>(w, "sbRValue")->value(),
                Child<QScrollBar>(w, "sbGValue")->value(),
                Child<QScrollBar>(w, "sbBValue")->value()};
    }
    QStringList Labels(TfmColorPicker &w)
    {
        return {Child<QLabel>(w, "lbRValue")->text(), Child<QLabel>(w, "lbGValue")->text(),
                Child<QLabel>(w, "lbBValue")->text()};
    }
};

TEST_F(MixerTest, RoundTripsThroughTheModes)
{
    struct Case
    {
        int mode;
        TColor colour;
        QList<int> sliders;
        // The colour the sliders give back. It can be off by one per channel from rounding, while
        // the selected colour stays exact.
        TColor mixed;
    };
    // For 100,150,200 in HSV the maximum 200 is blue, so H = 60 × (4 + (100 − 150) / 100) = 210, S
    // = (200 − 100) / 200 = 50% and V = 200 / 255 ≈ 78%. Turning 78% back gives 199 per unit,
    // hence 99,149,199. In HSL, L = 150 / 255 ≈ 59%.
    const Case cases[] = {
        {1, PackColor(100, 150, 200), {210, 50, 78}, PackColor(99, 149, 199)},
        {2, PackColor(100, 150, 200), {210, 48, 59}, PackColor(100, 150, 201)},
        {1, PackColor(255, 128, 0), {30, 100, 100}, PackColor(255, 128, 0)},
        {0, PackColor(100, 150, 200), {100, 150, 200}, PackColor(100, 150, 200)},
    };
    for (const Case &c : cases) {
        auto &w = Open();
        ChooseMode(w, c.mode);
        // Selecting a different colour first makes the next call really move the sliders. The same
        // colour twice leaves them, as the next test shows.
        w.SetCurrentColor(PackColor(7, 7, 9), false);
        w.SetCurrentColor(c.colour, false);
        EXPECT_EQ(Sliders(w), c.sliders) << c.mode;
        EXPECT_EQ(w.MixedColor(), c.mixed) << c.mode;
        // The selection itself is kept exactly, even where the mixed colour is off by one.
        EXPECT_EQ(w.CurrentColor(), c.colour);
    }
}

TEST_F(MixerTest, LabelsAndTheSameColourTwice)
{
    auto &w = Open();
    ChooseMode(w, 1);
    w.SetCurrentColor(PackColor(100, 150, 200), false);
    EXPECT_EQ(Labels(w), QStringList({"H: 210", "S: 50", "V: 78"}));
    // The second time no slider moves: the mixed colour is the selected colour exactly.
    w.SetCurrentColor(PackColor(100, 150, 200), false);
    EXPECT_EQ(w.MixedColor(), PackColor(100, 150, 200));
}

TEST_F(MixerTest, ArrowKeysStepTheSliders)
{
    auto &w = Open();
    w.SetCurrentColor(PackColor(100, 150, 200), false);
    ChooseMode(w, 0);
    // Each case starts from the previous value: Right and Up add 1, Left and Down take 1 away,
    // Ctrl+Right leaves 100, and End jumps to the RGB maximum 255.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int red;
    } cases[] = {{Qt::Key_Right, Qt::NoModifier, 101},      {Qt::Key_Up, Qt::NoModifier, 102},
                 {Qt::Key_Left, Qt::NoModifier, 101},       {Qt::Key_Down, Qt::NoModifier, 100},
                 {Qt::Key_Right, Qt::ControlModifier, 100}, {Qt::Key_End, Qt::NoModifier, 255}};
    for (const auto &c : cases) {
        QTest::keyClick(Child<QScrollBar>(w, "sbRValue"), c.key, c.modifiers);
        EXPECT_EQ(Child<QScrollBar>(w, "sbRValue")->value(), c.red) << c.key;
    }
    EXPECT_EQ(Child<QLabel>(w, "lbRValue")->text(), QStringLiteral("R: 255"));
}

TEST_F(MixerTest, SwitchingToHsvClampsTheSaturation)
{
    auto &w = Open();
    w.SetCurrentColor(PackColor(200, 200, 200), false);
    EXPECT_EQ(Sliders(w), QList<int>({200, 200, 200}));
    ChooseMode(w, 1);
    // A grey has no hue and no saturation, and V = 200 / 255 ≈ 78%. Back again, 78% of 255 =
    // 198.9, which rounds to the 199 grey expected below.
    EXPECT_EQ(Sliders(w), QList<int>({0, 0, 78}));
    EXPECT_EQ(Child<QScrollBar>(w, "sbRValue")->maximum(), 360);
    EXPECT_EQ(Child<QScrollBar>(w, "sbGValue")->maximum(), 100);
    EXPECT_EQ(w.MixedColor(), PackColor(199, 199, 199));
    EXPECT_EQ(Labels(w), QStringList({"H: 0", "S: 0", "V: 78"}));
}

TEST_F(MixerTest, Hue360IsHue0)
{
    auto &w = Open();
    ChooseMode(w, 1);
    w.SetCurrentColor(PackColor(255, 0, 0), false);
    // 360 is the top of the hue range, and 0 must give the same pure red.
    Child<QScrollBar>(w, "sbRValue")->setValue(360);
    const TColor at360 = w.MixedColor();
    Child<QScrollBar>(w, "sbRValue")->setValue(0);
    EXPECT_EQ(w.MixedColor(), at360);
    EXPECT_EQ(at360, PackColor(255, 0, 0));
}

TEST_F(MixerTest, StartUpLabelsFollowTheStoredMode)
{
    {
        auto &w = Open();
        EXPECT_EQ(Labels(w), QStringList({"R: 0", "G: 0", "B: 0"}));
    }
    // The first window goes before the file is rewritten, so the next Open reads MixMode=2 from
    // the new file.
    Window.reset();
    QFile file(Dir.filePath("tintorel.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Main]\r\nLanguage=English\r\nMixMode=2\r\n");
    file.close();
    auto &w = Open();
    EXPECT_EQ(Child<TRadioGroup>(w, "rgMixingMode")->ItemIndex(), 2);
    EXPECT_EQ(Labels(w), QStringList({"H: 0", "S: 0", "L: 0"}));
    EXPECT_EQ(Child<QScrollBar>(w, "sbRValue")->maximum(), 360);
}

TEST_F(MixerTest, GradientShiftsWithEverySelection)
{
    auto &w = Open();
    // Before any selection the strip runs from white to black. Each selection becomes the start,
    // and the previous start becomes the end.
    EXPECT_EQ(w.GradientStart(), 0xFFFFFFu);
    EXPECT_EQ(w.GradientEnd(), 0u);
    w.SetCurrentColor(PackColor(255, 0, 0), false);
    EXPECT_EQ(w.GradientStart(), PackColor(255, 0, 0));
    EXPECT_EQ(w.GradientEnd(), 0xFFFFFFu);
    w.SetCurrentColor(PackColor(0, 0, 255), false);
    const QImage image = Child<TColourCells>(w, "pbGradient")->grab().toImage();
    const int inner = image.width() - 2;
    EXPECT_EQ(image.pixel(0, 30) & 0xFFFFFF, 0u); // frame
    EXPECT_EQ(image.pixel(1, 30) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
    // Column i: start + i * (end - start) / w, truncated toward zero.
    const int i = inner - 1;
    // With integer division, if inner were 100 then i = 99 gives r = 25245 / 100 = 252 and b = 255
    // − 252 = 3.
    const int r = 0 + i * 255 / inner, b = 255 + i * (0 - 255) / inner;
    EXPECT_EQ(image.pixel(1 + i, 30) & 0xFFFFFF, qRgb(r, 0, b) & 0xFFFFFF);
}

TEST_F(MixerTest, HarmonicStripPixelsAtTheSwatchPositions)
{
    auto &w = Open();
    ASSERT_EQ(Child<TColourCells>(w, "pbHarmonicColors")->width(), 580);
    ASSERT_EQ(Child<TColourCells>(w, "pbHarmonicColors")->height(), 60);
    w.SetCurrentColor(PackColor(255, 128, 0), false);
    const QImage image = Child<TColourCells>(w, "pbHarmonicColors")->grab().toImage();
    // Swatch i starts at i × 580 / 12 rounded to the nearest pixel: swatch 2 at 96.67 → 97 and
    // swatch 4 at 193.33 → 193. Each start is a black border line.
    const int starts[12] = {0, 48, 97, 145, 193, 242, 290, 338, 387, 435, 483, 532};
    const QVector<TColor> colours = HarmonicColors(PackColor(255, 128, 0));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(image.pixel(starts[i], 10) & 0xFFFFFF, 0u) << "border " << i;
        const TColorRGB c = UnpackColor(colours[i]);
        EXPECT_EQ(image.pixel(starts[i] + 2, 10) & 0xFFFFFF, qRgb(c.R, c.G, c.B) & 0xFFFFFF)
            << "swatch " << i;
    }
    // Column 579 is the right border of the last swatch.
    EXPECT_EQ(image.pixel(579, 10) & 0xFFFFFF, 0u);
    // The mark inside swatch 2: black for this colour, 20 pixels high (rows 20 to 39).
    EXPECT_EQ(image.pixel(121, 30) & 0xFFFFFF, 0u);
    // Column 121 lies midway between 97 and 145. Just above and below the mark the swatch shows
    // the selected colour, so swatch 2 holds it here.
    EXPECT_EQ(image.pixel(121, 19) & 0xFFFFFF, qRgb(255, 128, 0) & 0xFFFFFF);
    EXPECT_EQ(image.pixel(121, 40) & 0xFFFFFF, qRgb(255, 128, 0) & 0xFFFFFF);
}
