// The sampling tick with the magnifier at 9x, without and with a colour vision simulation: the
// tick itself and the repaint of the swatch and the magnifier it asks for, on Qt's offscreen
// platform over the tests' stand-in screen (a screen of varied pixels, the pointer moving one
// pixel per tick). Arg 0: normal vision; 1: deuteranopia; 2: achromatopsia.

#include "app/Application.h"
#include "bench/BenchMain.h"
#include "fake/FakePlatform.h"
#include "gui/VisionSimulation.h"
#include "gui/app/WindowChild.h"
#include "gui/mainwindow/GUIMain.h"
#include "gui/mainwindow/PaintBox.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct TWindowSetup
{
    QTemporaryDir Dir;
    std::unique_ptr<TfmColorPicker> Window;

    TWindowSetup()
    {
        TFakePlatform &fake = InstallFakePlatform();
        fake.Screen = QImage(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < fake.Screen.height(); ++y)
            for (int x = 0; x < fake.Screen.width(); ++x)
                fake.Screen.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x * y) & 255));
        fake.DirWritable = true;
        QFile ini(Dir.filePath(QStringLiteral("tintorel.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Main]\r\nLanguage=English\r\nZoomState=2\r\nAutoSave=0\r\n");
        ini.close();
        Window = std::make_unique<TfmColorPicker>(Dir.filePath(QStringLiteral("tintorel")));
        Child<QTimer>(*Window, "Timer")->stop();
        Window->show();
        QCoreApplication::processEvents();
    }
};

TWindowSetup &Setup()
{
    static TWindowSetup *setup = new TWindowSetup;
    return *setup;
}

void BM_TickAt9x(benchmark::State &state)
{
    TWindowSetup &s = Setup();
    TfmColorPicker &w = *s.Window;
    const TColourVision visions[3] = {cvNormal, cvDeuteranopia, cvAchromatopsia};
    TVisionSimulation::Instance().SetVision(visions[state.range(0)]);
    TFakePlatform *fake = TFakePlatform::Instance();
    int step = 0;
    for (auto _ : state) {
        fake->Pointer = QPoint(100 + step % 200, 100 + (step / 200) % 100);
        ++step;
        w.TimerTimer();
        Child<QWidget>(w, "pbColor")->repaint();
        Child<QWidget>(w, "pbZoom")->repaint();
    }
    TVisionSimulation::Instance().SetVision(cvNormal);
}
BENCHMARK(BM_TickAt9x)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarks<TApplication>(argc, argv);
}
