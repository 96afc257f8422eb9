#pragma once
// The main() of a Google Benchmark program that needs a Qt application: the application (of type
// TApp: QCoreApplication, QApplication or the program's own) lives while the benchmarks run.

#include <benchmark/benchmark.h>

template <typename TApp> int RunBenchmarks(int argc, char **argv)
{
    TApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
