// The page of prices in all regions over a working copy of the large generated
// base (80 regions): a machine's C1 and C2 read in every region, the unit rate
// with the most resource lines priced in every region (and, beside it, the
// same done region by region under a region scope with a full pricing each),
// and one committed cell with its undo step. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "calculation/InstallCalculation.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/PositionPricing.h"
#include "positions/ResursPartLayout.h"
#include "regions/TForm1CenaForAllRayons.h"
#include "regions/model/RayonScope.h"
#include "support/NoCalculationDialogs.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>

#include <memory>

namespace {

class Session {
public:
    Session() : m_root(bench_support::largeWorkingCopy("kalmora-bench-region-prices")), base(m_root)
    {
        TForm1& form = base.form;
        form.CommonDll = bench_support::bindLibrary(m_root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (!form.CommonDll || !base.Listed() || base.Open() != 1)
            return;
        InstallCalculation(base.world, dialogs);
        undo = bench_support::startUndo(base.world, base.view, m_root);
        // The unit rate with the most lines, and the first machine of a line.
        dbf::Table& parts = *form.R_POZ_C_Table;
        const ResursPartLayout l = ResursPartLayout::Of(parts, form.Install.TipNB);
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
        QByteArray best;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (WResurs::IsKodGroupE(CodePage::fromOem(it.key().left(1))) && it.value() > lines) {
                best = it.key();
                lines = it.value();
            }
        rate = {best.left(1), best.mid(1, 3), best.mid(4, 3), best.mid(7, 3)};
        kod = TForm1KodNormativa(form).MakeKodNormativa(rate);
        m_ready = !machine.tip.isEmpty() && !best.isEmpty() && form.RayonList.size() > 1;
    }
    ~Session()
    {
        bench_support::stopUndo(base.form);
        base.Close();
    }
    bool Ready() const { return m_ready; }

private:
    QString m_root;
    bool m_ready = false;

public:
    bench_support::OpenedBase base;
    testing_support::NoCalculationDialogs dialogs;
    TForm1UndoSnapshots* undo = nullptr;
    PositionKey machine, rate;
    QString kod;
    int lines = 0;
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
    state.counters["regions"] = double(s->base.form.RayonList.size());
}
BENCHMARK(BM_ResursPageAllRegions)->Unit(benchmark::kMicrosecond);

// Goal: under 40 ms for a rate of 150 lines.
void BM_NormaPageAllRegions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1CenaForAllRayons page(s->base.form);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.NormaCena(s->rate, 0));
    state.counters["lines"] = s->lines;
}
BENCHMARK(BM_NormaPageAllRegions)->Unit(benchmark::kMillisecond);

// The same region by region: a region switch, a full read and a pricing each.
void BM_NormaEachRegionUnderScope(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    PositionPricing* pricing = form.Ports.Find<PositionPricing>();
    PositionPricing::Row row;
    for (auto _ : state)
        for (const TForm1::sRayon& r : form.RayonList) {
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
