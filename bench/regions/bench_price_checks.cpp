// The price commands of the region subsystem over a working copy of the large
// generated base (80 regions): the check of unit-rate components across every
// region, over every unit rate of the base, and the prices of every resource
// of the base from the base-price region and an index, with its undo step.
// Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/TForm1CenaByIndex.h"
#include "regions/TForm1PriceChecks.h"
#include "regions/model/RayonScope.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace {

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-price-checks"), Undo::On) {}
    ~Session()
    {
        bench_support::stopUndo(base.form);
        base.Close();
    }
    bool Ready() const { return Opened() && base.regions.RayonList.size() > 1; }
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Goal: under 5 s, every unit rate read in all 80 regions.
void BM_CheckZeroCenaAllRegions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    RegionState& regions = PartOf<RegionState>(form);
    for (auto _ : state)
        benchmark::DoNotOptimize(TForm1PriceChecks(form).CheckZeroCena2_5Rayon(regions.RayonList, {}, false));
    state.counters["regions"] = double(regions.RayonList.size());
}
BENCHMARK(BM_CheckZeroCenaAllRegions)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 3 s, the walk, the reads in both regions and the writes of
// every material, machine and labour resource, in a current-price region.
void BM_CalcCenaByIndexWholeBase(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    RegionState& regions = PartOf<RegionState>(form);
    const auto current = std::find_if(regions.RayonList.begin(), regions.RayonList.end(),
                                      [](const RegionState::sRayon& r) { return !r.RAYON_BASE.trimmed().isEmpty(); });
    if (current == regions.RayonList.end()) {
        state.SkipWithError("no current-price region");
        return;
    }
    const prices::CurRayonScope scope(form, *current);
    TForm1CenaByIndex fill(form);
    const RegionState::sRayon base = fill.BaseRayon();
    int written = 0;
    long double index = 1.05L;
    for (auto _ : state) {
        const std::vector<PositionKey> keys = fill.Diapason(TForm1CenaByIndex::AllNB, {}, {});
        written = fill.CalcCenaByIndexDiapason(index, base, keys, false).value_or(-1);
        index += 0.01L;
    }
    state.counters["written"] = written;
}
BENCHMARK(BM_CalcCenaByIndexWholeBase)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
