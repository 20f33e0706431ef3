// Adding and deleting regions on a large generated base of kind "G" (100,000
// positions, 80 regions; the shared large installation of
// $TMPDIR/kalmora-bench-openbase/large), on a fresh copy, the
// undo mode on: regions 40 and 90 deleted, then a region cloned from 30 with
// its values, and the field-count check of the price files. Goals in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/TForm1AddRayons.h"
#include "regions/TForm1CloneRayons.h"
#include "regions/TForm1DeleteRayons.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

// Times structural changes to the set of regions, then some of their parts in isolation: the
// field-count check, the copying of the price files and the closing and reopening of the tables.
// All benchmarks work on one session kept in held(), which is ready once the base is open and has
// regions. The deletion and the addition really change that base, so whatever runs later sees
// their result. Each benchmark returns early when it gets no session.
class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-regions-G"), Undo::On)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        RegionState& regions = PartOf<RegionState>(form);
        m_ready = !regions.RayonList.empty();
    }
    bool Ready() const { return m_ready; }

    // Returns copies in the order of RayonList, not of the codes asked for, so the result stays
    // usable while a command changes that list. A code that is not found is left out without an
    // error.
    QList<RegionState::sRayon> Regions(const QStringList& codes) const
    {
        QList<RegionState::sRayon> out;
        for (const RegionState::sRayon& r : base.regions.RayonList)
            if (codes.contains(r.RAYON.trimmed()))
                out << r;
        return out;
    }

private:
    bool m_ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

void BM_DeleteRegions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const QList<RegionState::sRayon> chosen = s->Regions({QStringLiteral("40"), QStringLiteral("90")});
    bool done = false;
    for (auto _ : state)
        done = TForm1DeleteRayons(s->base.form).DeleteRayons(chosen);
    // Shows how many of the two regions were found, as the check below fails only when neither
    // was.
    state.counters["regions"] = double(chosen.size());
    if (!done || chosen.isEmpty())
        state.SkipWithError("the deletion failed");
}

void BM_AddRegionClonedFrom30(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    // The last value names region 30 as the source whose values the new region takes over.
    const QList<TForm1AddRayons::stRayon> rows = {{"Z1", "Z1", "Новый", "", "30"}};
    bool done = false;
    double writes = 0;
    for (auto _ : state) {
        // The question on the transport calculations is answered before.
        const TForm1AddRayons add(s->base.form);
        const QList<RayonPair> pairs = add.Pairs(rows, CloneMode::Copy);
        const TForm1CloneRayons clone(s->base.form);
        const QString rayon = s->base.state.Base.File(schema::TableId::Rayon).str();
        const QString ktr = clone.TrCalcFile();
        // The loop time covers the whole change, including what RunRayonChange does around the
        // lambda; the timer inside covers the writes alone. The difference between the two is the
        // cost of the surrounding work.
        done = clone.RunRayonChange(QStringLiteral("Добавление района"), [&] {
            QElapsedTimer timer;
            timer.start();
            // The region's row is appended first, because CloneTrCalcForRayons below is handed the
            // same region file and then finds the new row in it.
            TForm1AddRayons::AppendRayonRows(rayon, rows, pairs);
            clone.AddRayonFields(pairs, CloneMode::Copy);
            TForm1CloneRayons::CloneTrCalcForRayons(ktr, rayon, pairs);
            // Nanoseconds to seconds: 2,500,000,000 gives 2.5. It stays 0 if the lambda is not
            // run.
            writes = double(timer.nsecsElapsed()) / 1e9;
        });
    }
    // The restructuring with the journal's copies of the files it replaces.
    state.counters["writes_s"] = writes;
    if (!done)
        state.SkipWithError("the addition failed");
}

void BM_FieldCountCheck(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const TForm1AddRayons add(s->base.form);
    // Uses Z2 because the addition may already have put Z1 into this base. The pairs are built
    // before the loop, so only the check itself is timed.
    const QList<RayonPair> pairs = add.Pairs({{"Z2", "Z2", "Новый", "", "30"}}, CloneMode::Copy);
    bool fits = false;
    for (auto _ : state)
        fits = TForm1CloneRayons(s->base.form).CheckRayonFieldCount(pairs);
    // Shown as 1 or 0; a negative answer is a result here, not a failure of the benchmark.
    state.counters["fits"] = fits;
}

} // namespace

// The journal's share: a copy of each price file, as a restructure notes one.
void BM_CopyPriceFiles(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const QStringList files = TForm1CloneRayons(s->base.form).PriceFiles();
    const QString to = bench_support::scratchFolder(QStringLiteral("regions-copies"));
    qint64 bytes = 0;
    for (auto _ : state) {
        // QFile::copy does not overwrite an existing file, so copies left by an earlier iteration
        // or run have to go first. The removal counts in the measured time.
        QDir(to).removeRecursively();
        QDir().mkpath(to);
        // Reset on each iteration, so that MB describes one set of files and not the sum over
        // iterations; 250,000,000 bytes show as 250.
        bytes = 0;
        for (const QString& f : files) {
            QFile::copy(f, to + u'/' + QFileInfo(f).fileName());
            bytes += QFileInfo(f).size();
        }
    }
    QDir(to).removeRecursively();
    state.counters["MB"] = double(bytes) / 1e6;
}

// The reopening's share: the tables parked and opened again.
void BM_ReopenBaseTables(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    for (auto _ : state) {
        // What the closing returns is exactly what the reopening needs, so the two calls belong
        // together. Each iteration ends with the tables reopened, ready for the next one.
        const auto parked = s->base.state.Base.CloseBaseTables();
        s->base.state.Base.ReopenBaseTables(parked);
    }
}

// Deletion and addition run once each because they alter the base: a repeated deletion would be
// given regions that are already gone, and a repeated addition would add Z1 again.
BENCHMARK(BM_DeleteRegions)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_AddRegionClonedFrom30)->Iterations(1)->Unit(benchmark::kSecond);
// No iteration count is fixed here, so the library repeats the check until the timing is steady.
BENCHMARK(BM_FieldCountCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPriceFiles)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ReopenBaseTables)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // Ends the session while app still exists, before statics are destroyed.
    held().reset();
    return code;
}
