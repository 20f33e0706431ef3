// Writing generated bases: the demo base of each kind, and bases of a given
// number of positions (twenty resource-part rows a position). The large
// profile (100,000 positions) is timed with the tool; see docs/PERFORMANCE.md.

#include "tools/BaseGenerator.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

void generate(benchmark::State& state, basegen::Options options)
{
    qint64 rows = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        options.installRoot = dir.path();
        ui::SilentFeedback feedback;
        rows += basegen::generateBase(options, feedback).resourceRows;
    }
    state.counters["resource_rows"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

void BM_DemoBase(benchmark::State& state)
{
    basegen::Options options;
    options.kind = char(state.range(0));
    generate(state, options);
}
BENCHMARK(BM_DemoBase)->Arg('G')->Arg('M')->Arg('4')->Unit(benchmark::kMillisecond);

void BM_PositionsBase(benchmark::State& state)
{
    basegen::Options options;
    options.size = basegen::Size::positionsOnly(int(state.range(0)));
    generate(state, options);
}
BENCHMARK(BM_PositionsBase)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
