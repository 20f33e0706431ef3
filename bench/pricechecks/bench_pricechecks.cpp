// The price-file checks and the check of the resources of rates for a C1
// price over the large generated base of kind "G" with the faults
// --plant-faults plants (100,000 positions, 2,000,000 resource-part rows, 80
// regions): each kind over all eleven price files, the C1 check of the whole
// base in the current region and in all regions, a protocol of 100,000 lines.
// Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "checks/CheckProtocol.h"
#include "ground/ChecksState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "positions/ViewDialogPort.h"
#include "pricechecks/CenaFileCheck.h"
#include "pricechecks/ResCenaC1Check.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

QString plantedInstallation()
{
    return bench_support::installation("large-planted", basegen::Size::large(), 'G', true);
}

class Session : public bench_support::WorkingSession {
public:
    // The first region of the base current, as a person chooses one.
    Session() : WorkingSession(plantedInstallation(), Undo::Off)
    {
        if (Opened() && !base.regions.RayonList.empty())
            base.regions.CurRayon = base.regions.RayonList.front();
    }
    ~Session() { base.Close(); }
    bool Ready() const { return Opened() && !base.regions.CurRayon.RAYON.trimmed().isEmpty(); }
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// All eleven files ticked; the options as given.
class AllFiles final : public ViewDialogPort {
public:
    bool runCheckCenaDialog(std::array<bool, kPriceFilePlaces>& checked) override
    {
        checked.fill(true);
        return true;
    }
};

class DefaultOptions final : public CenaOptionsPort {
public:
    bool runCenaOptions(SravnitCenaOptions&) override { return true; }
};

// The default options but the whole base; every region of the base when
// several are asked for.
class C1Dialogs final : public ResCenaC1DialogPort {
public:
    explicit C1Dialogs(std::vector<RegionState::sRayon> regions) : m_regions(std::move(regions)) {}
    bool runResCenaC1Options(CheckResursOptions& options, bool) override
    {
        options = CheckResursOptions{};
        options.TekSbornik = false;
        return true;
    }
    std::vector<RegionState::sRayon> runSelectRayons() override { return m_regions; }

private:
    std::vector<RegionState::sRayon> m_regions;
};

// Goal: each under 5 s.
void BM_CenaFiles(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    AllFiles files;
    DefaultOptions options;
    CenaFileCheck::Outcome outcome = CenaFileCheck::Outcome::NotStarted;
    for (auto _ : state)
        outcome = CenaFileCheck(s->base.form).CheckCenaFiles(int(state.range(0)), files, options, nullptr);
    if (outcome != CenaFileCheck::Outcome::Text && outcome != CenaFileCheck::Outcome::Success)
        state.SkipWithError("the check did not run to its end");
}
BENCHMARK(BM_CenaFiles)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Goal: the current region under 5 s, all 80 regions under 20 s.
void BM_ResCenaC1(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const bool several = state.range(0) != 0;
    C1Dialogs dialogs(several ? s->base.regions.RayonList : std::vector<RegionState::sRayon>());
    ResCenaC1Check::Outcome outcome = ResCenaC1Check::Outcome::NotStarted;
    for (auto _ : state)
        outcome = ResCenaC1Check(s->base.form).CheckResCenaC1(several, dialogs, false, {}, nullptr);
    if (outcome != ResCenaC1Check::Outcome::Grid && outcome != ResCenaC1Check::Outcome::Text &&
        outcome != ResCenaC1Check::Outcome::Success)
        state.SkipWithError("the check did not run to its end");
    state.SetLabel(QStringLiteral("current region %1").arg(s->base.regions.CurRayon.RAYON.trimmed()).toStdString());
    state.counters["regions"] = double(several ? s->base.regions.RayonList.size() : 1);
    state.counters["entries"] = double(PartOf<ChecksState>(s->base.form).FindLists[1].Items.size());
}
BENCHMARK(BM_ResCenaC1)->ArgName("all_regions")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 1 s.
void BM_ProtocolLines(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        CheckProtocol protocol(dir.filePath(QStringLiteral("Kalmora/protocol.txt")));
        protocol.OpenBare(QStringLiteral("Протокол проверки наличия сметной цены."));
        for (int i = 0; i < 100000; ++i)
            protocol.Line(QStringLiteral("С101-0001 C1=0.0"));
        protocol.Close();
    }
}
BENCHMARK(BM_ProtocolLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
