// Cost of formatting colour codes: every list row painted and every tick formats one.
// BM_FormatColorCode/<type>: one notation over a spread of colours (ns per code).
// BM_SweepAllColours/<type>: all 2^24 colours through one notation; BM_SweepAllNotations: all
// 2^24 colours through all twelve notations. The "ns_per_code" counter is the figure to read.

#include "colour/ColourCode.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

TCodeOptions Options(int type)
{
    TCodeOptions options;
    options.DisplayType = type;
    options.Separator = SeparatorText(true, false, false);
    return options;
}

void SetNsPerCode(benchmark::State &state, int64_t codes)
{
    state.SetItemsProcessed(codes);
    state.counters["ns_per_code"] = benchmark::Counter(
        double(codes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FormatColorCode(benchmark::State &state)
{
    const TCodeOptions options = Options(int(state.range(0)));
    const bool css = state.range(1) != 0;
    std::vector<TColor> colours(4096);
    quint32 seed = 12345;
    for (TColor &c : colours) {
        seed = seed * 1664525u + 1013904223u;
        c = seed >> 8;
    }
    size_t i = 0;
    for (auto _ : state) {
        QString code = FormatColorCode(colours[i++ & 4095], css, options);
        benchmark::DoNotOptimize(code);
    }
    SetNsPerCode(state, int64_t(state.iterations()));
    state.SetLabel(DisplayTypeNames().value(int(state.range(0))).toStdString() +
                   (css ? " css" : ""));
}
BENCHMARK(BM_FormatColorCode)->ArgsProduct({benchmark::CreateDenseRange(0, 11, 1), {0, 1}});

void BM_SweepAllColours(benchmark::State &state)
{
    const TCodeOptions options = Options(int(state.range(0)));
    for (auto _ : state) {
        for (TColor c = 0; c < (1u << 24); ++c) {
            QString code = FormatColorCode(c, false, options);
            benchmark::DoNotOptimize(code);
        }
    }
    SetNsPerCode(state, int64_t(state.iterations()) << 24);
    state.SetLabel(DisplayTypeNames().value(int(state.range(0))).toStdString());
}
BENCHMARK(BM_SweepAllColours)->DenseRange(0, 11, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SweepAllNotations(benchmark::State &state)
{
    TCodeOptions options[DisplayTypeCount];
    for (int type = 0; type < DisplayTypeCount; ++type)
        options[type] = Options(type);
    for (auto _ : state) {
        for (TColor c = 0; c < (1u << 24); ++c) {
            for (const TCodeOptions &o : options) {
                QString code = FormatColorCode(c, false, o);
                benchmark::DoNotOptimize(code);
            }
        }
    }
    SetNsPerCode(state, int64_t(state.iterations()) * DisplayTypeCount << 24);
}
BENCHMARK(BM_SweepAllNotations)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
