// "Закрыть сборник..." and "Открыть сборники..." over a working copy of the
// large generated base in a base-price region (40 base-price regions), the
// undo journal on: the largest collection closed and its undo, the largest
// collection opened, the rate with the most lines closed (scope 2), and the
// split of a closing of the collection's first rates into the reads, the
// pricing and the writes. Each run is undone (not timed), so every run starts
// from the generated state. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "calculation/InstallCalculation.h"
#include "calculation/TForm1OpenCloseSbornik.h"
#include "calculation/TForm1ZakrNormaCena.h"
#include "platform/dbf/Table.h"
#include "positions/ResursPartLayout.h"
#include "regions/model/RayonScope.h"
#include "support/NoCalculationDialogs.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <memory>

namespace {

using Outcome = TForm1OpenCloseSbornik::Outcome;

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-close-collections"), Undo::On)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        InstallCalculation(base.world, dialogs);
        // A base-price region current: base-price mode.
        for (size_t i = 0; i < form.RayonList.size(); ++i)
            if (form.RayonList[i].RAYON_BASE.trimmed().isEmpty()) {
                form.CurRayon = form.RayonList[i];
                form.CurRayon.Row = int(i);
                break;
            }
        for (const TForm1::sRayon& r : form.RayonList)
            regions += r.RAYON_BASE.trimmed().isEmpty();
        // Every unit rate; the largest collection's.
        all = TForm1OpenCloseSbornik(form, base.view).ScopeKeys(1);
        QHash<QByteArray, std::vector<PositionKey>> collections;
        for (const PositionKey& key : all)
            collections[key.tip + key.sbor].push_back(key);
        for (auto it = collections.cbegin(); it != collections.cend(); ++it)
            if (it.value().size() > largest.size())
                largest = it.value();
        // Its rate with the most resource lines.
        QHash<QByteArray, int> lines;
        dbf::Table& parts = *form.R_POZ_C_Table;
        const ResursPartLayout l = ResursPartLayout::Of(parts, form.Install.TipNB);
        for (parts.First(); !parts.Eof(); parts.Next()) {
            const QByteArray kod = l.Kod(parts.FieldByName("KOD").Bytes());
            int& n = lines[PositionKey(parts.FieldByName("TIP").AsString(), parts.FieldByName("SBOR").AsString(),
                                       parts.FieldByName("TABL").AsString(), parts.FieldByName("POZ").AsString())
                               .Stored()];
            for (int s = 0; s < l.N; ++s)
                n += !ResursPartLayout::IsFree(l.Slot(kod, s));
        }
        for (const PositionKey& key : largest)
            if (lines.value(key.Stored()) > rateLines) {
                rate = key;
                rateLines = lines.value(key.Stored());
            }
        m_ready = !largest.empty() && regions > 1 && rateLines > 0;
    }
    ~Session()
    {
        bench_support::stopUndo(base.form);
        base.Close();
    }
    bool Ready() const { return m_ready; }

    // The run over the keys, as the command runs it after its questions.
    Outcome Run(const std::vector<PositionKey>& keys, bool closing)
    {
        TForm1OpenCloseSbornik::Params p;
        p.closing = closing;
        p.NumberSbornik = keys.size() == 1 ? 2 : 0;
        TForm1OpenCloseSbornik::Koefs ones;
        ones.fill(1.0L);
        return TForm1OpenCloseSbornik(base.form, base.view).CalcZakrNormaForRayons(keys, p, {}, ones);
    }
    // The last run undone; its time in seconds.
    double Undo()
    {
        if (undo->ListUndoSnapshots().isEmpty())
            return 0;
        QElapsedTimer t;
        t.start();
        undo->UndoItem1Click();
        return double(t.nsecsElapsed()) / 1e9;
    }

private:
    bool m_ready = false;

public:
    testing_support::NoCalculationDialogs dialogs;
    std::vector<PositionKey> all, largest;
    PositionKey rate;
    int rateLines = 0;
    int regions = 0;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Goal: under 50 ms.
void BM_CloseCurrentRate(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    for (auto _ : state) {
        if (s->Run({s->rate}, true) != Outcome::Done)
            state.SkipWithError("the run did not end");
        state.PauseTiming();
        s->Undo();
        state.ResumeTiming();
    }
    state.counters["lines"] = s->rateLines;
    state.counters["regions"] = s->regions;
}
BENCHMARK(BM_CloseCurrentRate)->Unit(benchmark::kMillisecond)->Iterations(5);

// Goals: the closing under 2 s, its undo (the counter undo_s) as the whole
// base's under 30 s.
void BM_CloseLargestCollection(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    double undone = 0;
    for (auto _ : state) {
        if (s->Run(s->largest, true) != Outcome::Done)
            state.SkipWithError("the run did not end");
        state.PauseTiming();
        undone += s->Undo();
        state.ResumeTiming();
    }
    state.counters["rates"] = double(s->largest.size());
    state.counters["regions"] = s->regions;
    state.counters["all_rates"] = double(s->all.size());
    state.counters["undo_s"] = benchmark::Counter(undone, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CloseLargestCollection)->Unit(benchmark::kSecond)->Iterations(1);

void BM_OpenLargestCollection(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    for (auto _ : state) {
        if (s->Run(s->largest, false) != Outcome::Done)
            state.SkipWithError("the run did not end");
        state.PauseTiming();
        s->Undo();
        state.ResumeTiming();
    }
    state.counters["rates"] = double(s->largest.size());
}
BENCHMARK(BM_OpenLargestCollection)->Unit(benchmark::kSecond)->Iterations(1);

// The split over the largest collection's first 100 rates in every
// base-price region: the reads (the gathering alone), the reads and the
// pricing, and the whole run (the marks and the writes in one guard added).
enum class Part { Read, ReadPrice, Run };

void BM_CloseSplit(benchmark::State& state, Part part)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    const std::vector<PositionKey> sample(s->largest.begin(),
                                          s->largest.begin() + std::min<ptrdiff_t>(100, ptrdiff_t(s->largest.size())));
    TForm1ZakrNormaCena zakr(form);
    TForm1ZakrNormaCena::Koefs ones;
    ones.fill(1.0L);
    const std::vector<TForm1::sRayon> regions = form.RayonList;
    for (auto _ : state) {
        if (part == Part::Run) {
            s->Run(sample, true);
            state.PauseTiming();
            s->Undo();
            state.ResumeTiming();
            continue;
        }
        for (const PositionKey& key : sample)
            for (const TForm1::sRayon& r : regions) {
                if (!r.RAYON_BASE.trimmed().isEmpty())
                    continue;
                const prices::CurRayonScope region(form, r);
                if (part == Part::Read) {
                    benchmark::DoNotOptimize(zakr.GatherZakrNorma(key, true, true, false, ones));
                } else {
                    TForm1ZakrNormaCena::stZakrNormaCena record;
                    benchmark::DoNotOptimize(zakr.CalcZakrNormaForRayon(key, true, true, false, record, ones));
                }
            }
    }
    state.counters["rates"] = double(sample.size());
}
BENCHMARK_CAPTURE(BM_CloseSplit, Read, Part::Read)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CloseSplit, ReadPrice, Part::ReadPrice)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CloseSplit, Run, Part::Run)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
