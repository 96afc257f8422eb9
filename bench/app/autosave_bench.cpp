// The background save of the auto-save list with 100 000 entries (one in ten commented):
// - BM_BackgroundSave: one write through the saver, change to written, with the CPU time the
//   GUI thread spends on it (the copy of the list, starting and joining the worker).
// - BM_SaveOnGuiThread: the same write done on the GUI thread, as at exit; a tick would wait
//   this long if the list were written there.
// - BM_TicksWhileCapturing: a 100 ms tick that captures a colour each time (ten captures a
//   second) while the saver writes the list twice a second; the longest interval between two
//   ticks and the number of writes. For comparison, /1 writes the list on the GUI thread instead
//   and /2 does not write it at all (what the machine's load alone does to the tick).

#include "gui/mainwindow/ColourListView.h"
#include "gui/mainwindow/ListAutoSaver.h"
#include "bench/BenchMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr int EntryCount = 100000;

TColorList MakeList()
{
    TColorList list;
    for (int i = 0; i < EntryCount; ++i) {
        const TColor colour = TColor(i * 2654435761u) & 0xFFFFFF;
        list.Append(colour, i % 10 == 0 ? QStringLiteral("Comment %1").arg(i) : QString());
    }
    return list;
}

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BM_BackgroundSave(benchmark::State &state)
{
    QTemporaryDir dir;
    TColorList list = MakeList();
    TListAutoSaver saver(
        list, [] { return true; }, dir.filePath("tintorel.txt"), nullptr, 0);
    QEventLoop loop;
    QObject::connect(&saver, &TListAutoSaver::Saved, &loop, &QEventLoop::quit);
    double guiCpu = 0;
    for (auto _ : state) {
        const double cpu0 = ThreadCpuMs();
        saver.ListChanged();
        loop.exec();
        guiCpu += ThreadCpuMs() - cpu0;
    }
    state.counters["gui_thread_cpu_ms"] = guiCpu / double(state.iterations());
}
BENCHMARK(BM_BackgroundSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveOnGuiThread(benchmark::State &state)
{
    QTemporaryDir dir;
    const TColorList list = MakeList();
    for (auto _ : state)
        SaveTextColorList(dir.filePath("tintorel.txt"), list);
}
BENCHMARK(BM_SaveOnGuiThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TicksWhileCapturing(benchmark::State &state)
{
    const bool onGuiThread = state.range(0) == 1, noWrites = state.range(0) == 2;
    QTemporaryDir dir;
    const QString fileName = dir.filePath("tintorel.txt");
    TColorList list = MakeList();
    TColorListModel model(list);
    TListAutoSaver saver(
        list, [] { return true; }, fileName);
    QTimer guiSave; // the comparison: the same batching, the write on this thread
    guiSave.setSingleShot(true);
    guiSave.setInterval(TListAutoSaver::DelayMs);
    QObject::connect(&guiSave, &QTimer::timeout, [&] { SaveTextColorList(fileName, list); });
    int writes = 0;
    QObject::connect(&saver, &TListAutoSaver::Saved, [&] { ++writes; });
    QObject::connect(&guiSave, &QTimer::timeout, [&] { ++writes; });

    qint64 longest = 0;
    for (auto _ : state) {
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(100);
        QElapsedTimer clock, since;
        int ticks = 0;
        QEventLoop loop;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (ticks > 0)
                longest = std::max(longest, since.elapsed());
            since.start();
            model.AddColorToList(TColor(ticks) & 0xFFFFFF); // a capture
            if (onGuiThread && !guiSave.isActive())
                guiSave.start();
            else if (!onGuiThread && !noWrites)
                saver.ListChanged();
            if (++ticks == 50) // five seconds
                loop.quit();
        });
        clock.start();
        tick.start();
        loop.exec();
        tick.stop();
        saver.Wait();
    }
    state.counters["longest_tick_ms"] = double(longest);
    state.counters["writes"] = writes;
}
BENCHMARK(BM_TicksWhileCapturing)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
