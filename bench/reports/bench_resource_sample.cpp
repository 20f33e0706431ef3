// The resource samples over the large generated base of kind "G" (100,000
// positions, 2,000,000 resource rows): the sample of every collection in 3
// regions without and with the unit-weight filter, and the additions of
// every collection against the large base's generated previous edition
// (tools/EditionFiles.h: about 5 % of its positions deleted, renamed, given
// another unit, repriced or given a status).
#include "common/BenchMain.h"
#include "common/BenchPorts.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "common/GeneratedInstallation.h"
#include "comparison/ZamenaRange.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "platform/base/StoredPath.h"
#include "reports/issue/sample/ResourceSample.h"
#include "reports/issue/sample/TForm1VypuskDopVyborkaResurs.h"
#include "tools/EditionFiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace {

bench_support::NoReportLibrary noLibrary; // the tree only

// The previous edition, made once beside the large base (shared with
// bench_compare_run).
QString edition()
{
    const QString later = bench_support::installation("large", basegen::Size::large()) + QStringLiteral("/NB/DEMO_G");
    const QString shared = bench_support::generatedFolder(QStringLiteral("large-edition"));
    return bench_support::stampedFolder(shared, [&later](const QString& root) {
        basegen::writeEdition(root + QStringLiteral("/NB/DEMO_G"), later, 8);
    });
}

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::installation("large", basegen::Size::large()), Undo::Off)
    {
        if (Opened() && !base.regions.RayonList.empty())
            base.regions.CurRayon = base.regions.RayonList.front();
    }
    ~Session() { base.Close(); }
    bool Ready() const { return Opened() && base.regions.RayonList.size() >= 3; }
    std::vector<RegionState::sRayon> regions(size_t n) const
    {
        const auto& list = base.regions.RayonList;
        return {list.begin(), list.begin() + qsizetype(std::min(n, list.size()))};
    }
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

void Sample(benchmark::State& state, bool udelVes)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    resource_sample::Params p;
    p.settings.VidDiapason = 1;
    p.settings.UseUdelVes = udelVes;
    p.settings.UdelVes = QStringLiteral("50");
    const auto regions = s->regions(size_t(state.range(0)));
    size_t lines = 0;
    for (auto _ : state) {
        const std::optional<resource_sample::Sample> sample = resource_sample::Gather(s->base.form, p, regions);
        if (!sample) {
            state.SkipWithError("no sample");
            return;
        }
        lines = sample->lines.size();
        benchmark::DoNotOptimize(resource_sample::Tree(*sample));
    }
    state.counters["lines"] = double(lines);
}

// Goal: under 20 s.
void BM_ResourceSample(benchmark::State& state)
{
    Sample(state, false);
}
BENCHMARK(BM_ResourceSample)->ArgName("regions")->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 60 s.
void BM_ResourceSampleUnitWeight(benchmark::State& state)
{
    Sample(state, true);
}
BENCHMARK(BM_ResourceSampleUnitWeight)->ArgName("regions")->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// Against the previous edition, in the first region. Goal: under 60 s.
void BM_ResourceAdditions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    SecondBase previous;
    previous.base = s->base.state.Install;
    previous.base.PathNB = StoredPath::withSlash(edition() + QStringLiteral("/NB/DEMO_G"));
    previous.rayon = s->base.regions.CurRayon;
    zamena::Choice choice;
    choice.range = zamena::All;
    int elements = 0;
    for (auto _ : state) {
        const std::unique_ptr<CcReportElement> tree =
            TForm1VypuskDopVyborkaResurs(s->base.form, noLibrary).BuildVypuskDopVyborkaResurs(choice, previous);
        if (!tree) {
            state.SkipWithError("no tree");
            return;
        }
        elements = tree->ChildCount();
    }
    state.counters["elements"] = double(elements);
}
BENCHMARK(BM_ResourceAdditions)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
