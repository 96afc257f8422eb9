// Screen reads of the X11 backend on a private Xvfb: the time of one GetColor (size 1 and 7)
// and one DrawScreenArea (50 x 50 source), and the X requests each sends (goal: one).
#include "platform/x11/OSX11.h"
#include "platform/x11/X11Context.h"
#include "x11/XServer.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// Created in main after the Qt application and released before main returns.
std::shared_ptr<TX11Context> Context;

// Requests sent by f on the backend's connection.
template <class F> double RequestsOf(F f)
{
    xcb_connection_t *c = Context->X.Conn();
    // A no-op request uses up one sequence number. Taking one before and one after f, and
    // subtracting 1 for the second no-op, gives the requests f sent: for example, 10, then one
    // request, then 12 gives 12 − 10 − 1 = 1.
    const unsigned before = xcb_no_operation(c).sequence;
    f();
    const unsigned after = xcb_no_operation(c).sequence;
    return double(after - before - 1);
}

void BM_GetColor(benchmark::State &state)
{
    TX11ColorSampler sampler(Context);
    const int size = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(sampler.GetColor(640, 512, size));
    // Counted once, outside the timed loop.
    state.counters["requests"] = RequestsOf([&] { sampler.GetColor(640, 512, size); });
}
BENCHMARK(BM_GetColor)->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

void BM_GetColorAtEdge(benchmark::State &state)
{
    TX11ColorSampler sampler(Context);
    for (auto _ : state)
        benchmark::DoNotOptimize(sampler.GetColor(0, 0, 7));
    state.counters["requests"] = RequestsOf([&] { sampler.GetColor(0, 0, 7); });
}
BENCHMARK(BM_GetColorAtEdge)->Unit(benchmark::kMicrosecond);

void BM_DrawScreenArea(benchmark::State &state)
{
    TX11ColorSampler sampler(Context);
    // A 50 × 50 source drawn into a 150 × 150 canvas, three times its size.
    QImage canvas(150, 150, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const QRect source(615, 487, 50, 50);
    for (auto _ : state)
        sampler.DrawScreenArea(source, canvas.rect(), painter);
    state.counters["requests"] =
        RequestsOf([&] { sampler.DrawScreenArea(source, canvas.rect(), painter); });
}
BENCHMARK(BM_DrawScreenArea)->Unit(benchmark::kMicrosecond);

void BM_FreezeUnfreeze(benchmark::State &state)
{
    TX11ScreenFreezer freezer(Context);
    for (auto _ : state) {
        freezer.Freeze();
        freezer.Unfreeze();
    }
}
BENCHMARK(BM_FreezeUnfreeze)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // Declared first, so it is destroyed last, after the application and the backend.
    TXServer server;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Context = std::make_shared<TX11Context>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Releases the context before the locals are destroyed; the global would otherwise outlive the
    // application and the server.
    Context.reset();
    return 0;
}
