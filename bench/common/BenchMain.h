#pragma once
// The body of a benchmark program's main(), after its Qt application is made:
// unknown arguments are refused instead of being ignored.

#include <benchmark/benchmark.h>

#include <QtGlobal>

namespace bench_support {

inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Widgets without a display.
inline void offscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace bench_support
