// Opening and saving a large colour list in each readable format. ACO sections count at most
// 65535 colours, so that format is measured at its largest list.

#include "colourlist/ACOImpExp.h"
#include "colourlist/ColourList.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using Saver = std::function<void(const QString &, const TColorList &)>;

// Distinct colours, every third one with a comment.
TColorList LargeList(int count)
{
    TColorList list;
    for (int i = 0; i < count; ++i)
        list.Append(TColor(i * 167u & 0xFFFFFF),
                    i % 3 == 0 ? QStringLiteral("swatch number %1").arg(i) : QString());
    return list;
}

void Save(benchmark::State &state, const char *extension, const Saver &save)
{
    const TColorList list = LargeList(int(state.range(0)));
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.") + extension);
    for (auto _ : state)
        save(fileName, list);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Open(benchmark::State &state, const char *extension, const Saver &save)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.") + extension);
    save(fileName, LargeList(int(state.range(0))));
    for (auto _ : state) {
        TColorList list;
        const QString message = OpenColorList(fileName, list);
        if (!message.isEmpty() || list.Count() != state.range(0))
            state.SkipWithError("the list did not open");
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(Save, Text, "txt", SaveTextColorList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Open, Text, "txt", SaveTextColorList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, Gpl, "gpl", SaveGplColorList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Open, Gpl, "gpl", SaveGplColorList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, Aco, "aco", SaveAcoColorList)
    ->Arg(TACOReadWrite::MaxColors)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Open, Aco, "aco", SaveAcoColorList)
    ->Arg(TACOReadWrite::MaxColors)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
