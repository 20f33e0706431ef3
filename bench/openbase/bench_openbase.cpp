// Opening a base as the open-base command does once a base, region and zone
// are chosen: the index files of its folders examined, the calculation set-up,
// units, accruals, every table and dictionary opened (the tags the main window
// uses built), the first collection made current. The large profile (100,000
// positions, 2,000,000 resource-part rows, 80 regions) is generated on the
// first run into $TMPDIR/kalmora-bench-openbase/ and reused; see docs/PERFORMANCE.md.

#include "common/GeneratedBase.h"

#include <benchmark/benchmark.h>

namespace {

using bench_support::installation;

void openBase(benchmark::State& state, const QString& root)
{
    bench_support::OpenedBase base(root);
    if (!base.Listed()) {
        state.SkipWithError("no base listed");
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        base.Close();
        state.ResumeTiming();

        if (base.Open() != 1) {
            state.SkipWithError("the base did not open");
            return;
        }
        rows = base.form.R_POZ_C_Table->RecordCount();
    }
    state.counters["resource_rows"] = double(rows);
}

void BM_OpenDemoBase(benchmark::State& state)
{
    openBase(state, installation("demo", basegen::Size::demo()));
}
BENCHMARK(BM_OpenDemoBase)->Unit(benchmark::kMillisecond);

// Goal: under 2 s.
void BM_OpenLargeBase(benchmark::State& state)
{
    openBase(state, installation("large", basegen::Size::large()));
}
BENCHMARK(BM_OpenLargeBase)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
