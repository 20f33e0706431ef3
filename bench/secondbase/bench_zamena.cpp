// The replacement history over the large base of seed 1 with a history of
// about 500,000 records (kalmora-mkbase --zamena-history 500000), beside the
// large base of seed 2 with one of its own: the records of one norm, the
// ways along a chain, one record added inside a guard, the comparison of the
// histories of every position of the two bases, the pack of the history.
// Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/Scratch.h"

#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/WZamenaResurs.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "regions/model/TForm1Rayon.h"
#include "secondbase/WNormBase.h"
#include "secondbase/ZamenaCompare.h"
#include "tools/BaseGenerator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Record count asked of the generator for both bases. It does not pass through scaled(), so a run
// scaled down shrinks the base but still asks for the same history.
constexpr qint64 kHistory = 500000;

QString installationRoot()
{
    const QString shared = bench_support::generatedFolder(QStringLiteral("zamena"));
    return bench_support::stampedFolder(shared, [](const QString& root) {
        ui::SilentFeedback feedback;
        basegen::Options first;
        first.size = bench_support::scaled(basegen::Size::large());
        first.installRoot = root;
        first.zamenaHistory = kHistory;
        basegen::generateBase(first, feedback);
        // A copy of the first options, so the size and the history count match; only the seed and
        // the folder differ.
        basegen::Options second = first;
        second.seed = 2;
        second.baseFolder = QStringLiteral("NB\\SECOND");
        basegen::generateBase(second, feedback);
        basegen::writeTemplates(root + QStringLiteral("/bin"));
    });
}

// The opened first base that the benchmarks share through g_session. The constructor does the
// opening, the library binding and the region list once, and Ready() tells whether all that the
// benchmarks need is there.
class Session {
public:
    Session() : m_root(installationRoot()), m_base(m_root)
    {
        MainWindowState& state = PartOf<MainWindowState>(m_base.form);
        // Listed() is tested first; Open() is not called when the base is not listed, and only a
        // result of 1 counts as opened.
        m_ready = m_base.Listed() && m_base.Open() == 1;
        if (m_ready && !state.CommonDll) {
            // The program folder is set before the library is bound, and both are skipped when the
            // state already holds a library.
            TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
            state.CommonDll = TCommonDLL::BindMainWindow();
        }
        m_ready = m_ready && state.CommonDll && state.ZamenaTable.Active();
        // Set() looks up region "51", so the list must be filled before any benchmark calls it.
        if (m_ready && PartOf<RegionState>(m_base.form).RayonList.empty())
            TForm1Rayon(m_base.form).LoadRayonList();
    }
    bool Ready() const { return m_ready; }
    TForm1& form() { return m_base.form; }
    MainWindowState& state() { return m_base.state; }
    QString Root() const { return m_root; }
    // The returned object gets a raw pointer from CommonDll, which keeps the ownership, so it must
    // not be used after the session is reset.
    WZamenaResurs History() { return WZamenaResurs(state().Base, state().CommonDll.get()); }

    // A norm near the middle of the history and its records.
    WZamenaResurs::Key Norm()
    {
        dbf::Table& t = *state().ZamenaTable;
        t.First();
        t.MoveBy(int(t.RecordCount() / 2));
        return {t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(), t.FieldByName("TABL").AsString(),
                t.FieldByName("POZ").AsString()};
    }

    // Points a norm base at a folder and gives it the region data; the caller still has to open
    // it.
    void Set(WNormBase& w, const QString& folder)
    {
        const RegionState::sRayon& r = bench_support::regionOf(form(), QStringLiteral("51"));
        w.SetPath(folder, QStringLiteral("G"), state().Install.PathDop);
        w.SetRayon(r.RAYON, r.RAYON_X, r.POYAS, QString());
    }

private:
    // The order of these members matters: m_base is constructed from m_root, so m_root must be
    // declared first.
    QString m_root;
    bench_support::OpenedBase m_base;
    bool m_ready = false;
};

std::unique_ptr<Session> g_session;

// Goal: under 2 ms.
void BM_GetZamenaPoz(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    WZamenaResurs w = s->History();
    // The norm is picked outside the loop, so the time covers only the look-up.
    const WZamenaResurs::Key norm = s->Norm();
    std::vector<WZamenaResurs::stZamenaResurs> records;
    for (auto _ : state)
        benchmark::DoNotOptimize(w.GetZamenaPoz(norm, records));
    state.counters["records"] = double(records.size());
    state.counters["history"] = double(s->state().ZamenaTable->RecordCount());
}
BENCHMARK(BM_GetZamenaPoz)->Unit(benchmark::kMicrosecond);

// Goal: under 0.5 ms each.
void BM_FindLastAndNewZamena(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    WZamenaResurs w = s->History();
    const WZamenaResurs::Key norm = s->Norm();
    std::vector<WZamenaResurs::stZamenaResurs> records;
    w.GetZamenaPoz(norm, records);
    if (records.empty()) {
        state.SkipWithError("no history");
        return;
    }
    // The last record of the first chain: what the norm holds now; where it started.
    const WZamenaResurs::stZamenaResurs* last = &records.front();
    // Keeps the last record that has the first record's ID. With IDs 7, 7, 9 it ends on the second
    // record; a chain of one record leaves the first.
    for (const auto& r : records)
        if (r.ID == records.front().ID)
            last = &r;
    // Argument 0 starts from what the chain's last record added, argument 1 from what its first
    // record replaced.
    const bool back = state.range(0) == 0;
    bool found = false;
    for (auto _ : state) {
        WZamenaResurs::End end;
        found = back ? w.FindLastZamena(norm, last->added.resurs, last->added.rash, end)
                     : w.FindNewZamena(norm, records.front().old.resurs, records.front().old.rash, end);
        benchmark::DoNotOptimize(end);
    }
    state.SetLabel(back ? "FindLastZamena" : "FindNewZamena");
    if (!found)
        state.SkipWithError("the chain was not followed");
}
BENCHMARK(BM_FindLastAndNewZamena)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The history table copied to the run's scratch folder, opened with its tags
// in a base of its own.
struct ScratchHistory {
    OpenBase base;
    QString path;

    explicit ScratchHistory(Session& s, const QString& name)
    {
        const QString from = s.state().Base.File(schema::TableId::RZamena).str();
        path = bench_support::scratchFolder(name) + QStringLiteral("/r_zamena.dbf");
        // QFile::copy does not overwrite an existing file, so a copy left by an earlier run has to
        // go first.
        QFile::remove(path);
        QFile::copy(from, path);
        Open();
    }
    void Open()
    {
        WDbfFile::TablePtr t;
        WDbfFile().OpenEx(t, path, 0, true,
                          {{"TSTP_IND", "TIP+SBOR+TABL+POZ", ""}, {"TSTPIP_IND", "TIP+SBOR+TABL+POZ+ID+PORYADOK", ""}},
                          "TSTP_IND");
        // The base takes over the table under the same key, RZamena with 0, by which
        // BM_PackHistory asks for it; t is empty afterwards.
        base.Adopt({schema::TableId::RZamena, 0}, std::move(t));
    }
};

// Goal: under 2 ms.
void BM_AddRecordInGuard(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    // The records go into a copy, so the shared history that the other benchmarks read does not
    // grow.
    ScratchHistory h(*s, QStringLiteral("add"));
    WZamenaResurs w(h.base, s->state().CommonDll.get());
    w.SetUser(QStringLiteral("bench"), QString());
    const WZamenaResurs::Key norm = s->Norm();
    std::vector<WZamenaResurs::stZamenaResurs> records;
    w.GetZamenaPoz(norm, records);
    if (records.empty()) {
        state.SkipWithError("no history");
        return;
    }
    const WZamenaResurs::Key r = records.front().added.resurs;
    int n = 0;
    for (auto _ : state) {
        // Cycles through 1 to 9: the first pass gives 2, the eighth 9, the ninth 1. Consecutive
        // records therefore differ in consumption, though the resource stays the same.
        const QString rash = QString::number(++n % 9 + 1);
        if (!TWriteGuard::Run(QStringLiteral("bench"), [&] { w.AddZamenaResursEx(norm, r, rash, r, rash); }))
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_AddRecordInGuard)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Goal: under 15 s.
void BM_CompareAllPositions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    WNormBase current(s->form()), other(s->form());
    s->Set(current, s->state().Install.PathNB);
    s->Set(other, QStringLiteral("K:\\NB\\SECOND"));
    // OpenHistory() is tested here because its result is dereferenced below.
    if (!current.Open() || !other.Open() || !other.OpenHistory()) {
        state.SkipWithError("no opening");
        return;
    }
    WZamenaResurs mine = s->History();
    WZamenaResurs theirs(*other.OpenHistory(), s->state().CommonDll.get());
    const zamena::ResursLookup here = zamena::LookupIn(current), there = zamena::LookupIn(other);
    qint64 positions = 0, different = 0;
    for (auto _ : state) {
        // Reset on every pass, so the counters describe one walk and not a sum of several.
        positions = different = 0;
        bool more = current.FirstPoz() > 0;
        if (more)
            current.GoFirstPoz();
        while (more) {
            // Read before the comparison: its look-ups make other positions current.
            const PositionKey key = current.CurrentKey();
            ++positions;
            // The comparison yields 0 or 1, so any outcome other than Same counts as one
            // difference.
            different += zamena::CompareZamenaPoz(mine, here, theirs, there, key) != zamena::Comparison::Same;
            more = current.NextPoz();
        }
    }
    state.counters["positions"] = double(positions);
    state.counters["different"] = double(different);
}
BENCHMARK(BM_CompareAllPositions)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 2 s.
void BM_PackHistory(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // Packing changes the file, so each pass starts from a fresh copy, made while the timer is
        // paused.
        ScratchHistory h(*s, QStringLiteral("pack"));
        {
            // One record in a hundred deleted, as clearing leaves them.
            dbf::Table& t = *h.base.Table({schema::TableId::RZamena, 0});
            t.SetIndexName(QString());
            int i = 0;
            // There is no Next() after Delete(): the loop relies on the deletion itself to move
            // the cursor on, and a further step would leave a record uncounted. Of 500,000
            // records, 5,000 are deleted.
            for (t.First(); !t.Eof();)
                if (++i % 100 == 0)
                    t.Delete();
                else
                    t.Next();
        }
        // The pack works on the file by its path, so the table is closed before it.
        h.base.CloseAll();
        state.ResumeTiming();
        dbf::packTable(h.path);
    }
}
BENCHMARK(BM_PackHistory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // The session is released while the application object still exists; left to static
    // destruction it would outlive app.
    g_session.reset();
    return code;
}
