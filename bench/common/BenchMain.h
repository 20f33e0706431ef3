#pragma once
// The body of a benchmark program's main(), after its Qt application is made:
// unknown arguments are refused instead of being ignored.

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <memory>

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

// The session a benchmark program holds (made by the first benchmark that
// runs, kept until main() resets it); null, with the benchmark skipped, when
// it could not be made ready.
template <typename Session> Session* heldSession(std::unique_ptr<Session>& held, benchmark::State& state)
{
    if (!held)
        held = std::make_unique<Session>();
    if (!held->Ready()) {
        state.SkipWithError("the large base did not open");
        return nullptr;
    }
    return held.get();
}

// Widgets without a display.
inline void offscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace bench_support
