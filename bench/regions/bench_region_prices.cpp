// The page of prices in all regions over a working copy of the large generated
// base (80 regions): a machine's C1 and C2 read in every region, a unit rate
// of about 150 resource lines and the one with the most priced in every region
// (and, beside it, the latter region by region under a region scope with a
// full pricing each), and one committed cell with its undo step. Goals in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "basefiles/ResursPartLayout.h"
#include "calculation/InstallCalculation.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/PositionPricing.h"
#include "regions/TForm1CenaForAllRayons.h"
#include "regions/model/RayonScope.h"
#include "regions/model/RayonsPricingPort.h"
#include "support/NoCalculationDialogs.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>

#include <cstdlib>
#include <memory>

namespace {

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-region-prices"), Undo::On)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        InstallCalculation(base.world, dialogs);
        // The unit rate with the most lines, and the first machine of a line.
        dbf::Table& parts = *state.R_POZ_C_Table;
        const ResursPartLayout l = ResursPartLayout::Of(parts, state.Install.TipNB);
        QHash<QByteArray, int> counts;
        for (parts.First(); !parts.Eof(); parts.Next()) {
            const QByteArray key = parts.FieldByName("TIP").AsString() + parts.FieldByName("SBOR").AsString() +
                                   parts.FieldByName("TABL").AsString() + parts.FieldByName("POZ").AsString();
            const QByteArray kod = l.Kod(parts.FieldByName("KOD").Bytes());
            for (int s = 0; s < l.N; ++s) {
                const QByteArray slot = l.Slot(kod, s).toByteArray();
                if (ResursPartLayout::IsFree(slot))
                    continue;
                ++counts[key];
                if (machine.tip.isEmpty() && WResurs::IsMashina(CodePage::fromOem(slot.left(1))))
                    machine = {slot.left(1), slot.mid(1, 3), slot.mid(4, 3), slot.mid(7, 3)};
            }
        }
        QByteArray best, near150;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (!WResurs::IsKodGroupE(CodePage::fromOem(it.key().left(1))))
                continue;
            if (it.value() > lines) {
                best = it.key();
                lines = it.value();
            }
            if (std::abs(it.value() - 150) < std::abs(lines150 - 150)) {
                near150 = it.key();
                lines150 = it.value();
            }
        }
        rate = {best.left(1), best.mid(1, 3), best.mid(4, 3), best.mid(7, 3)};
        rate150 = {near150.left(1), near150.mid(1, 3), near150.mid(4, 3), near150.mid(7, 3)};
        kod = TForm1KodNormativa(form).MakeKodNormativa(rate);
        m_ready = !machine.tip.isEmpty() && !best.isEmpty() && !near150.isEmpty() && regions.RayonList.size() > 1;
    }
    ~Session()
    {
        bench_support::stopUndo(base.form);
        base.Close();
    }
    bool Ready() const { return m_ready; }

private:
    bool m_ready = false;

public:
    testing_support::NoCalculationDialogs dialogs;
    PositionKey machine, rate, rate150; // the rate with the most lines, one with about 150
    QString kod;
    int lines = 0, lines150 = 0;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Goal: under 2 ms.
void BM_ResursPageAllRegions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1CenaForAllRayons page(s->base.form);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.ResursCena(s->machine));
    state.counters["regions"] = double(s->base.regions.RayonList.size());
}
BENCHMARK(BM_ResursPageAllRegions)->Unit(benchmark::kMicrosecond);

// Goal: under 40 ms for a rate of 150 lines. Argument 150: the rate nearest
// to 150 lines; 0: the one with the most.
void BM_NormaPageAllRegions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const bool most = state.range(0) == 0;
    TForm1CenaForAllRayons page(s->base.form);
    RayonsPricingPort& pricing = PartOf<PortTable>(s->base.form).Get<RayonsPricingPort>();
    for (auto _ : state)
        benchmark::DoNotOptimize(page.NormaCena(most ? s->rate : s->rate150, 0, pricing));
    state.counters["lines"] = most ? s->lines : s->lines150;
}
BENCHMARK(BM_NormaPageAllRegions)->Arg(150)->Arg(0)->Unit(benchmark::kMillisecond);

// The same region by region: a region switch, a full read and a pricing each.
void BM_NormaEachRegionUnderScope(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    RegionState& regions = PartOf<RegionState>(form);
    PortTable& ports = PartOf<PortTable>(form);
    PositionPricing* pricing = ports.Find<PositionPricing>();
    PositionPricing::Row row;
    for (auto _ : state)
        for (const RegionState::sRayon& r : regions.RayonList) {
            const prices::CurRayonScope scope(form, r);
            benchmark::DoNotOptimize(pricing->CalcCardRow(s->rate, s->kod, 0, row));
        }
    state.counters["lines"] = s->lines;
}
BENCHMARK(BM_NormaEachRegionUnderScope)->Unit(benchmark::kMillisecond);

// Goal: under 20 ms, its undo step included.
void BM_CommitCell(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1CenaForAllRayons page(s->base.form);
    int n = 0;
    for (auto _ : state)
        if (!page.WriteCenaForRayon(s->machine, 1, 1, QString::number(10 + (n++ % 50))))
            state.SkipWithError("the write failed");
}
BENCHMARK(BM_CommitCell)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
