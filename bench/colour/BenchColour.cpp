// Cost of formatting and reading colour codes: every list row painted and every tick formats one.
// BM_FormatColorCode/<type>: one notation over a spread of colours (ns per code).
// BM_ReadColorCode/<type>: the codes of the CSS colour spaces' notations read back (ns per code).
// BM_ReadCssColor/<n>: one CSS text of each kind; BM_GamutMap/<n>: a wide colour into sRGB.
// BM_SweepAllColours/<type>: all 2^24 colours through one notation; BM_SweepAllNotations: all
// 2^24 colours through the twelve notations of before. The "ns_per_code" counter is the figure to
// read.

#include "colour/ColourCode.h"
#include "colour/ColourParser.h"
#include "colour/GamutMap.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

TCodeOptions Options(int type)
{
    // Only the notation and the separator are set; every other option keeps its default.
    TCodeOptions options;
    options.DisplayType = type;
    options.Separator = SeparatorText(true, false, false);
    return options;
}

void SetNsPerCode(benchmark::State &state, int64_t codes)
{
    state.SetItemsProcessed(codes);
    // kIsRate gives codes per second, and kInvert turns that into seconds per code, which the
    // library prints with a prefix such as n.
    state.counters["ns_per_code"] = benchmark::Counter(
        double(codes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FormatColorCode(benchmark::State &state)
{
    const TCodeOptions options = Options(int(state.range(0)));
    const bool css = state.range(1) != 0;
    // 4096 is a power of two, so i & 4095 wraps the index without a division.
    std::vector<TColor> colours(4096);
    quint32 seed = 12345;
    for (TColor &c : colours) {
        // A linear congruential step. seed >> 8 keeps the top 24 of 32 bits, so c always lies in
        // 0..0xFFFFFF.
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
BENCHMARK(BM_FormatColorCode)
    ->ArgsProduct({benchmark::CreateDenseRange(0, dtDisplayP3, 1), {0, 1}});

void BM_ReadColorCode(benchmark::State &state)
{
    const int type = int(state.range(0));
    const bool css = state.range(1) != 0;
    const TCodeOptions options = Options(type);
    std::vector<QString> codes(4096);
    quint32 seed = 12345;
    for (QString &code : codes) {
        seed = seed * 1664525u + 1013904223u;
        // Uses the same seed sequence as BM_FormatColorCode, so the texts read back are exactly
        // the codes that benchmark writes.
        code = FormatColorCode(seed >> 8, css, options);
    }
    size_t i = 0;
    for (auto _ : state) {
        // The reader is given only the type; the CSS flag changes only the text it has to read.
        std::optional<TColorResult> colour = ReadColorCode(codes[i++ & 4095], type);
        benchmark::DoNotOptimize(colour);
    }
    SetNsPerCode(state, int64_t(state.iterations()));
    state.SetLabel(DisplayTypeNames().value(type).toStdString() + (css ? " css" : ""));
}
BENCHMARK(BM_ReadColorCode)
    ->ArgsProduct({benchmark::CreateDenseRange(dtLab, dtDisplayP3, 1), {0, 1}});

const char *const CssTexts[] = {
    "#FF8000",
    "rebeccapurple",
    "rgb(255 128 0 / 50%)",
    "hsl(30deg 100% 50%)",
    "lab(54.29 80.8 69.89)",
    "oklch(62.8% 0.25768 29.23)",
    "color(display-p3 0.9175 0.2003 0.1386)",
    "color(display-p3 1 0 0)", // wide: gamut-mapped
    "oklch(70% 0.4 150)",      // wide: gamut-mapped
};

void BM_ReadCssColor(benchmark::State &state)
{
    const QString text = QString::fromLatin1(CssTexts[state.range(0)]);
    for (auto _ : state) {
        std::optional<TColorResult> colour = ParseCssColor(text);
        benchmark::DoNotOptimize(colour);
    }
    SetNsPerCode(state, int64_t(state.iterations()));
    state.SetLabel(CssTexts[state.range(0)]);
}
// One run for each entry of CssTexts, by index.
BENCHMARK(BM_ReadCssColor)->DenseRange(0, int(std::size(CssTexts)) - 1, 1);

void BM_GamutMap(benchmark::State &state)
{
    // MapIntoSRGB takes OKLCH, so the other spaces are converted first; the middle entry is
    // already OKLCH: L 0.7, C 0.4, hue 150.
    const TVec3 wide[] = {ConvertColor(csDisplayP3, csOKLCH, {1, 0, 0}),
                          {0.7, 0.4, 150},
                          ConvertColor(csRec2020, csOKLCH, {0, 1, 1})};
    const char *const labels[] = {"display-p3 red", "oklch(70% 0.4 150)", "rec2020 cyan"};
    const TVec3 oklch = wide[state.range(0)];
    for (auto _ : state) {
        TGamutResult mapped = MapIntoSRGB(oklch);
        benchmark::DoNotOptimize(mapped);
    }
    SetNsPerCode(state, int64_t(state.iterations()));
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_GamutMap)->DenseRange(0, 2, 1);

void BM_SweepAllColours(benchmark::State &state)
{
    const TCodeOptions options = Options(int(state.range(0)));
    for (auto _ : state) {
        for (TColor c = 0; c < (1u << 24); ++c) {
            QString code = FormatColorCode(c, false, options);
            benchmark::DoNotOptimize(code);
        }
    }
    // One iteration formats 2^24 = 16 777 216 codes, hence the shift.
    SetNsPerCode(state, int64_t(state.iterations()) << 24);
    state.SetLabel(DisplayTypeNames().value(int(state.range(0))).toStdString());
}
BENCHMARK(BM_SweepAllColours)
    ->DenseRange(0, dtDisplayP3, 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_SweepAllNotations(benchmark::State &state)
{
    // One options entry for each notation from 0 through dtTColor.
    TCodeOptions options[dtTColor + 1];
    for (int type = 0; type <= dtTColor; ++type)
        options[type] = Options(type);
    for (auto _ : state) {
        for (TColor c = 0; c < (1u << 24); ++c) {
            for (const TCodeOptions &o : options) {
                QString code = FormatColorCode(c, false, o);
                benchmark::DoNotOptimize(code);
            }
        }
    }
    // Multiplication binds tighter than the shift, so the count is iterations × (dtTColor + 1) ×
    // 2^24.
    SetNsPerCode(state, int64_t(state.iterations()) * (dtTColor + 1) << 24);
}
BENCHMARK(BM_SweepAllNotations)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
