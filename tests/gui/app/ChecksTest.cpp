// The Colour Vision option (menu, settings key, the surfaces it paints, the true colour kept
// everywhere else), the swatch's name, and the contrast of two selected list entries.

#include "MainWindowFixture.h"

#include "gui/Mnemonics.h"

#include "colour/ColourVision.h"
#include "gui/VisionSimulation.h"
#include "gui/mainwindow/PaintBox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

using ChecksTest = MainWindowTest;

namespace {

QRgb Pixel(QWidget *widget, QPoint at)
{
    // The mask drops the alpha byte of the QRgb, so a pixel compares equal to Rgb() whatever alpha
    // the grab holds.
    return widget->grab().toImage().pixel(at) & 0xFFFFFF;
}

QRgb Rgb(TColor colour)
{
    // Converts a TColor into the same alpha-free QRgb form as Pixel(), so the two can be compared
    // directly.
    const TColorRGB c = UnpackColor(colour);
    return qRgb(c.R, c.G, c.B) & 0xFFFFFF;
}

} // namespace

TEST_F(ChecksTest, ColourVisionIsARadioGroupKeptInItsOwnKey)
{
    auto &w = Open();
    const QStringList expected = {"Normal Vision", "Protanopia",   "Deuteranopia",
                                  "Tritanopia",    "Protanomaly",  "Deuteranomaly",
                                  "Tritanomaly",   "Achromatopsia"};
    ASSERT_NE(Child<QMenu>(w, "mmiColourVision"), nullptr);
    EXPECT_EQ(WithoutMnemonic(Child<QMenu>(w, "mmiColourVision")->title()), "Colour Vision");
    EXPECT_TRUE(Child<QMenu>(w, "mmiOptions")
                    ->actions()
                    .contains(Child<QMenu>(w, "mmiColourVision")->menuAction()));
    // The menu's actions follow the cv indices, so expected[v] gives the title for each index and
    // all of them must be checkable.
    for (int v = 0; v < cvCount; ++v) {
        EXPECT_EQ(WithoutMnemonic(VisionAction(w, v)->text()), expected[v]);
        EXPECT_TRUE(VisionAction(w, v)->isCheckable());
    }
    // Normal vision is the starting choice.
    EXPECT_TRUE(VisionAction(w, cvNormal)->isChecked());

    // A file that never had a simulation keeps its sixteen keys.
    w.SaveSettings();
    QFile file(w.SettingsFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("ColourVision"));
    file.close();

    // cvDeuteranomaly is expected[5], which matches the "ColourVision=5" written on close.
    VisionAction(w, cvDeuteranomaly)->trigger();
    EXPECT_EQ(TVisionSimulation::Instance().Vision(), cvDeuteranomaly);
    EXPECT_FALSE(VisionAction(w, cvNormal)->isChecked());
    // Destroying the window writes the settings file.
    Window.reset(); // saves
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.contains("ColourVision=5")) << saved.constData();
    file.close();
    // The simulation is a process-wide instance, so it is reset to normal here. A reopened window
    // that shows Deuteranomaly must then have read it from the file.
    TVisionSimulation::Instance().SetVision(cvNormal);

    auto &again = Open();
    EXPECT_TRUE(VisionAction(again, cvDeuteranomaly)->isChecked());
    EXPECT_EQ(TVisionSimulation::Instance().Vision(), cvDeuteranomaly);
    VisionAction(again, cvNormal)->trigger();
    EXPECT_EQ(TVisionSimulation::Instance().Vision(), cvNormal);
}

TEST_F(ChecksTest, SurfacesShowTheSimulationWhileCodesKeepTheTrueColour)
{
    auto &w = Open();
    const TColor red = PackColor(255, 0, 0);
    Fake->Screen.fill(QColor(255, 0, 0));
    Fake->Pointer = QPoint(100, 100);
    w.TimerTimer();
    w.SetCurrentColor(red, true);
    ProcessEvents();
    EXPECT_EQ(Pixel(Child<QWidget>(w, "pbColor"), QPoint(5, 5)), Rgb(red));
    EXPECT_EQ(Pixel(Child<QWidget>(w, "pbZoom"), QPoint(20, 20)), Rgb(red));

    VisionAction(w, cvAchromatopsia)->trigger();
    // The grey is taken from the same simulation function the surfaces use, and pinned to 127 so a
    // change in that function shows up here.
    const TColor grey = SimulateColour(red, cvAchromatopsia);
    ASSERT_EQ(grey, PackColor(127, 127, 127));
    // The swatch, the magnifier and the mixer's preview show the grey...
    EXPECT_EQ(Pixel(Child<QWidget>(w, "pbColor"), QPoint(5, 5)), Rgb(grey));
    EXPECT_EQ(Pixel(Child<QWidget>(w, "pbZoom"), QPoint(20, 20)), Rgb(grey));
    EXPECT_EQ(Pixel(Child<QWidget>(w, "pbPickedColor"), QPoint(20, 10)), Rgb(grey));
    // ...with the mark that says so in the swatch's corner...
    const QImage swatch = Child<QWidget>(w, "pbColor")->grab().toImage();
    const int right = Child<QWidget>(w, "pbColor")->width() - 1,
              bottom = Child<QWidget>(w, "pbColor")->height() - 1;
    // The tag in the swatch's corner has a white frame at (right - 2, bottom - 4) and a black
    // inside at (right - 3, bottom - 3).
    EXPECT_EQ(swatch.pixel(right - 2, bottom - 4) & 0xFFFFFF, 0xFFFFFFu); // the tag's frame
    EXPECT_EQ(swatch.pixel(right - 3, bottom - 3) & 0xFFFFFF, 0u);        // inside it
    // ...and the code, the list and the state hold red.
    EXPECT_EQ(Child<QLabel>(w, "lbColor")->text(), "FF0000");
    EXPECT_EQ(Child<QLineEdit>(w, "edCurrentColor")->text(), "FF0000");
    EXPECT_EQ(w.ColorList().At(0), red);
    // Only the painted surfaces change. The label, the field, the list and the sampled colour all
    // keep the true red.
    EXPECT_EQ(w.SampledColor(), red);
    VisionAction(w, cvNormal)->trigger();
    EXPECT_EQ(Pixel(Child<QWidget>(w, "pbColor"), QPoint(5, 5)), Rgb(red));
}

TEST_F(ChecksTest, SwatchNamesTheSampledColour)
{
    auto &w = Open();
    // An exact table colour is named with "(exact match)", followed by a plain description. The
    // tooltip joins the two parts with a newline and the accessible description with "; ".
    Fake->Screen.fill(QColor(70, 130, 180)); // steelblue
    Fake->Pointer = QPoint(10, 10);
    w.TimerTimer();
    EXPECT_EQ(Child<QWidget>(w, "pbColor")->toolTip(), "steelblue (exact match)\nmuted blue");
    EXPECT_EQ(Child<QWidget>(w, "pbColor")->accessibleDescription(),
              "steelblue (exact match); muted blue");
    Fake->Screen.fill(QColor(72, 128, 182));
    Fake->Pointer = QPoint(11, 10);
    w.TimerTimer();
    // A near colour is named with "≈" and the ΔE distance to the nearest name.
    EXPECT_TRUE(
        Child<QWidget>(w, "pbColor")->toolTip().startsWith(QString::fromUtf8("≈ steelblue, ΔE ")))
        << qPrintable(Child<QWidget>(w, "pbColor")->toolTip());
}

TEST_F(ChecksTest, TwoSelectedEntriesShowTheirContrast)
{
    auto &w = Open();
    w.show();
    // Each new current colour goes to the top, so after white, grey and black the rows run black,
    // grey, white.
    for (TColor c : {TColor(0xFFFFFF), TColor(0x777777), TColor(0x000000)})
        w.SetCurrentColor(c, true);
    ProcessEvents();
    // The list, top first: black, grey, white.
    TColorListView *list = Child<TColorListView>(w, "lbDraw");
    const auto rowCentre = [&](int row) {
        return list->visualRect(list->model()->index(row, 0)).center();
    };
    // A plain click selects one entry and makes it current; a single selection shows no contrast.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    EXPECT_EQ(list->FirstSelectedIndex(), 1);
    EXPECT_EQ(w.CurrentColor(), TColor(0x777777));
    EXPECT_EQ(list->toolTip(), "");

    // Ctrl+click adds white as the second: grey text on white.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
    EXPECT_EQ(list->SelectedPair(), qMakePair(1, 2));
    EXPECT_EQ(w.CurrentColor(), TColor(0x777777)) << "the pair leaves the current colour alone";
    // The first pick is the text colour and the second the background, so the tooltip reads
    // "777777 on FFFFFF".
    EXPECT_EQ(list->toolTip(), "777777 on FFFFFF: contrast ratio 4.47:1, APCA Lc 71.1");
    EXPECT_EQ(list->accessibleDescription(), list->toolTip());

    // Ctrl+click on a third entry takes the second's place.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(0));
    // The first entry stays fixed, and the newest Ctrl+click replaces the second.
    EXPECT_EQ(list->SelectedPair(), qMakePair(1, 0));
    EXPECT_TRUE(list->toolTip().startsWith("777777 on 000000: contrast ratio 4.68:1"))
        << qPrintable(list->toolTip());

    // Ctrl+click on one of the two lets it go; a plain click is a single selection again.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(0));
    // Releasing the second leaves the first as a single selection, and the contrast tooltip is
    // cleared.
    EXPECT_EQ(list->SelectedPair(), qMakePair(-1, -1));
    EXPECT_EQ(list->FirstSelectedIndex(), 1);
    EXPECT_EQ(list->toolTip(), "");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
    EXPECT_EQ(list->SelectedPair(), qMakePair(1, 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    EXPECT_EQ(list->SelectedPair(), qMakePair(-1, -1));
    EXPECT_EQ(list->FirstSelectedIndex(), 0);
    // The plain click on row 0 makes black current.
    EXPECT_EQ(w.CurrentColor(), TColor(0));
}
