// Emptying and copying prices of a region on a large generated base of kind
// "G" (100,000 positions, 80 regions; a fresh copy of the shared large
// installation), the undo mode and its journal on: the current-price fields
// of region 51 emptied in all eleven price files, then every file of region
// 01 filled from region 02 of a second copy of the base. Goals in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/TForm1ClearCena.h"
#include "regions/TForm1CopyRayonValues.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace {

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-price-fields"), Undo::On) {}
    bool Ready() const { return Opened() && !base.regions.RayonList.empty(); }

    const RegionState::sRayon* Region(const char* code) const
    {
        for (const RegionState::sRayon& r : base.regions.RayonList)
            if (r.RAYON.trimmed() == QLatin1String(code))
                return &r;
        return nullptr;
    }
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

void BM_ClearCurrentPriceRegion(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const RegionState::sRayon* region = s->Region("51");
    TForm1ClearCena::FilePlaces files{};
    files.fill(true);
    bool done = false;
    QStringList kept;
    for (auto _ : state)
        done = region && TForm1ClearCena(s->base.form).ClearTekCena(files, {*region}, kept);
    if (!done)
        state.SkipWithError("the clearing failed");
}

void BM_CopyRegionFromSecondCopy(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const QString otherRoot = bench_support::largeWorkingCopy("kalmora-bench-price-fields-other");
    MainWindowState::stInstall other = s->base.state.Install;
    other.PathNB = otherRoot + QStringLiteral("/NB/DEMO_G/");
    const RegionState::sRayon* from = s->Region("02");
    const RegionState::sRayon* to = s->Region("01");
    TForm1CopyRayonValues::FilePlaces files{};
    files.fill(true);
    bool done = false;
    for (auto _ : state) {
        if (!from || !to)
            break;
        s->base.regions.CurRayon = *to;
        done = TForm1CopyRayonValues(s->base.form).CopyRayonValues(other, *from, files, {});
    }
    QDir(otherRoot).removeRecursively();
    if (!done)
        state.SkipWithError("the copy failed");
}

} // namespace

BENCHMARK(BM_ClearCurrentPriceRegion)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CopyRegionFromSecondCopy)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
