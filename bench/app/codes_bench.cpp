// The sampling tick of the main window on Qt's offscreen platform over the stand-in backend,
// with the Codes window closed and open showing every notation:
// - BM_Tick: the pointer moves every tick (a new sampled colour, swatch, magnifier and labels
//   repainted); the current colour stays, so an open Codes window has nothing to redo.
// - BM_TickWithCapture: every tick also captures, so the current colour changes each time and an
//   open Codes window writes and repaints all its rows.
// Each iteration is one tick and the event processing that paints it.

#include "bench/BenchMain.h"
#include "fake/FakePlatform.h"
#include "gui/GUICodes.h"
#include "gui/app/WindowChild.h"
#include "gui/mainwindow/GUIMain.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct TWindowSetup
{
    QTemporaryDir dir;
    std::unique_ptr<TfmColorPicker> window;
    TFakePlatform *fake = nullptr;

    TWindowSetup()
    {
        fake = &InstallFakePlatform();
        fake->DirWritable = true;
        fake->Screen = QImage(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                fake->Screen.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
        QFile ini(dir.filePath("tintorel.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Main]\r\nLanguage=English\r\nAutoSave=0\r\n");
        ini.close();
        window = std::make_unique<TfmColorPicker>(dir.filePath("tintorel"));
        window->show();
        QCoreApplication::processEvents();
    }

    void SetCodesWindow(bool open)
    {
        if (open) {
            Child<QAction>(*window, "acCodes")->trigger();
            window->CodesWindow()->SetHiddenTypes({});
        } else if (window->CodesWindow()) {
            window->CodesWindow()->close();
        }
        QCoreApplication::processEvents();
    }

    void Tick(int i, bool capture)
    {
        fake->Pointer = QPoint(i & 0xFF, (i >> 8) & 0xFF);
        window->TimerTimer();
        if (capture)
            window->TakeCapturedColor(window->SampledColor());
        QCoreApplication::processEvents();
    }
};

TWindowSetup &Setup()
{
    static TWindowSetup *setup = new TWindowSetup;
    return *setup;
}

void Run(benchmark::State &state, bool capture)
{
    TWindowSetup &setup = Setup();
    setup.SetCodesWindow(state.range(0) == 1);
    int i = 0;
    for (auto _ : state)
        setup.Tick(i++, capture);
    setup.SetCodesWindow(false);
    setup.window->ListModel()->Clear();
}

void BM_Tick(benchmark::State &state)
{
    Run(state, false);
}
BENCHMARK(BM_Tick)->ArgName("codes_open")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TickWithCapture(benchmark::State &state)
{
    Run(state, true);
}
BENCHMARK(BM_TickWithCapture)->ArgName("codes_open")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarks<QApplication>(argc, argv);
}
