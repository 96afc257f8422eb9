// The checks a picked colour gets: the WCAG ratio and APCA Lc of a pair, the colour vision
// simulation of one colour, the nearest of the 148 named colours with the description, and the
// contrast fix of a failing text colour.

#include "colour/ColourNames.h"
#include "colour/ColourVision.h"
#include "colour/Contrast.h"
#include "colour/ContrastFix.h"

#include <benchmark/benchmark.h>

namespace {

// A walk through the colours that no cache can guess.
TColor Colour(quint32 i)
{
    return TColor(i * 2654435761u) & 0xFFFFFF;
}

void BM_Contrast(benchmark::State &state)
{
    quint32 i = 0;
    for (auto _ : state) {
        const TColor text = Colour(i++), background = Colour(i++);
        benchmark::DoNotOptimize(ContrastRatio(text, background));
        benchmark::DoNotOptimize(ApcaContrast(text, background));
    }
}
BENCHMARK(BM_Contrast);

void BM_SimulateColour(benchmark::State &state)
{
    const TColourVision vision = TColourVision(state.range(0));
    quint32 i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(SimulateColour(Colour(i++), vision));
}
BENCHMARK(BM_SimulateColour)->Arg(cvDeuteranopia)->Arg(cvTritanomaly)->Arg(cvAchromatopsia);

void BM_NearestName(benchmark::State &state)
{
    quint32 i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(NearestNamedColour(Colour(i++)));
}
BENCHMARK(BM_NearestName);

void BM_Description(benchmark::State &state)
{
    quint32 i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(DescribeColour(Colour(i++)));
}
BENCHMARK(BM_Description);

void BM_ContrastFix(benchmark::State &state)
{
    quint32 i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FixTextContrast(Colour(i++), 0xFFFFFF));
}
BENCHMARK(BM_ContrastFix)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
