// The price commands of the region subsystem over a working copy of the large
// generated base (80 regions): the check of unit-rate components across every
// region, over every unit rate of the base. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "regions/TForm1PriceChecks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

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
    bool Ready() const { return Opened() && base.form.RayonList.size() > 1; }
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
    for (auto _ : state)
        benchmark::DoNotOptimize(TForm1PriceChecks(form).CheckZeroCena2_5Rayon(form.RayonList, {}, false));
    state.counters["regions"] = double(form.RayonList.size());
}
BENCHMARK(BM_CheckZeroCenaAllRegions)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
