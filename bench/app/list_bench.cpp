// The colour list view with 100 000 entries on Qt's offscreen platform: opening a saved list
// into the view (model reset, layout and first paint), painting one page, and scrolling through
// every page of the list.

#include "gui/mainwindow/ColourListView.h"
#include "gui/mainwindow/ListCommands.h"
#include "bench/BenchMain.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Number of rows in the saved list; each benchmark then works on a view of this many rows.
constexpr int EntryCount = 100000;

// The saved list and a view of the main window's size, shared by the benchmarks.
struct TListSetup
{
    QTemporaryDir dir;
    // Members are initialised in declaration order, so dir must stay above fileName: the path is
    // taken from the directory that was created just before it.
    QString fileName = dir.filePath(QStringLiteral("colours.txt"));
    TColorList list;
    // The model is built over list and the view over the model, so these three lines must keep
    // this order.
    TColorListModel model{list};
    TColorListView view{&model, [](TColor colour) { return FormatColorCode(colour, false, {}); }};
    QImage image;

    TListSetup()
    {
        TColorList saved;
        for (int i = 0; i < EntryCount; ++i) {
            // The unsigned product wraps, and the mask keeps the low 24 bits, so every entry is a
            // colour from 0 to 0xFFFFFF.
            const TColor colour = TColor(i * 2654435761u) & 0xFFFFFF;
            // Only rows 0, 10, 20 and so on get a comment, which gives 10 000 commented rows out
            // of 100 000.
            saved.Append(colour, i % 10 == 0 ? QStringLiteral("Comment %1").arg(i) : QString());
        }
        SaveTextColorList(fileName, saved);
        view.resize(264, 197);
        view.show();
        QCoreApplication::processEvents();
        // The image is sized only after show and processEvents, so it matches the laid-out
        // viewport; Paint always renders into this one image.
        image = QImage(view.viewport()->size(), QImage::Format_RGB32);
    }

    void Open()
    {
        OpenColorListFile(nullptr, model, fileName);
        // Forces the row layout now, so its cost falls inside the timed iteration.
        view.doItemsLayout();
        Paint();
    }

    void Paint() { view.viewport()->render(&image); }
};

TListSetup &Setup()
{
    // Built on first use and never destroyed, so every benchmark shares the same file, model and
    // view.
    static TListSetup *setup = new TListSetup;
    return *setup;
}

void BM_OpenIntoView(benchmark::State &state)
{
    TListSetup &setup = Setup();
    for (auto _ : state) {
        setup.Open();
        benchmark::DoNotOptimize(setup.image.constBits());
    }
    state.counters["entries"] = setup.model.rowCount();
}
BENCHMARK(BM_OpenIntoView)->Unit(benchmark::kMillisecond);

void BM_ModelResetAndLayout(benchmark::State &state)
{
    TListSetup &setup = Setup();
    // When a benchmark runs alone, nothing has opened the list yet.
    if (setup.model.rowCount() == 0)
        setup.Open();
    for (auto _ : state) {
        setup.model.Reload();
        setup.view.doItemsLayout();
    }
}
BENCHMARK(BM_ModelResetAndLayout)->Unit(benchmark::kMillisecond);

void BM_PaintOnePage(benchmark::State &state)
{
    TListSetup &setup = Setup();
    if (setup.model.rowCount() == 0)
        setup.Open();
    QScrollBar *bar = setup.view.verticalScrollBar();
    // Moves to mid-list, so the painted page is not made of the first rows.
    bar->setValue(bar->maximum() / 2);
    for (auto _ : state) {
        setup.Paint();
        benchmark::DoNotOptimize(setup.image.constBits());
    }
}
BENCHMARK(BM_PaintOnePage)->Unit(benchmark::kMicrosecond);

void BM_ScrollThroughAllPages(benchmark::State &state)
{
    TListSetup &setup = Setup();
    if (setup.model.rowCount() == 0)
        setup.Open();
    QScrollBar *bar = setup.view.verticalScrollBar();
    int pages = 0;
    for (auto _ : state) {
        pages = 0;
        // Stepping by at least one avoids an endless loop when pageStep is 0. With maximum 1000
        // and pageStep 200, the values are 0, 200, …, 1000, which is 6 pages.
        for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep())) {
            bar->setValue(value);
            setup.Paint();
            ++pages;
        }
        benchmark::DoNotOptimize(setup.image.constBits());
    }
    state.counters["pages"] = pages;
    // A rate counter divides by the elapsed time, so pages × iterations becomes pages per second.
    state.counters["pages_per_s"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScrollThroughAllPages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A platform the caller chose is kept; offscreen is only the default.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarks<QApplication>(argc, argv);
}
