#pragma once

#include <benchmark/benchmark.h>

// Google Benchmark's own main, for benches that set things up before it runs: parses the
// options (an unknown one fails the run), runs the selected benchmarks, shuts down.
inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
