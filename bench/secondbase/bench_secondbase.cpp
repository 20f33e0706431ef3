// The second-base worker over a large base of seed 2 beside the large base
// of seed 1 opened as the current one: opening and closing, a first opening
// with every tag built in memory, the prices of every position in one
// region and of one position in every region, resource parts, the search by
// name, a work composition and the copy of a norm. Goals in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/Scratch.h"

#include "core/TCommonDLL.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "regions/model/TForm1Rayon.h"
#include "secondbase/WNormBase.h"
#include "tools/BaseGenerator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

namespace {

const QString kSecondFolder = QStringLiteral("NB\\SECOND");
// Stored, as the installation table holds it.
const QString kSecond = QStringLiteral("K:\\NB\\SECOND");

QString installationRoot()
{
    const QString shared = bench_support::generatedFolder(QStringLiteral("secondbase"));
    return bench_support::stampedFolder(shared, [](const QString& root) {
        ui::SilentFeedback feedback;
        basegen::Options first;
        first.size = bench_support::scaled(basegen::Size::large());
        first.installRoot = root;
        basegen::generateBase(first, feedback);
        basegen::Options second = first;
        second.seed = 2;
        second.baseFolder = kSecondFolder;
        second.ownModes = true;
        basegen::generateBase(second, feedback);
        basegen::writeTemplates(root + QStringLiteral("/bin"));
    });
}

class Session {
public:
    Session() : m_root(installationRoot()), m_base(m_root)
    {
        TForm1& f = m_base.form;
        MainWindowState& state = PartOf<MainWindowState>(f);
        RegionState& regions = PartOf<RegionState>(f);
        m_ready = m_base.Listed() && m_base.Open() == 1;
        if (m_ready && !state.CommonDll) {
            TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
            state.CommonDll = TCommonDLL::BindMainWindow();
        }
        m_ready = m_ready && state.CommonDll;
        if (!m_ready)
            return;
        if (regions.RayonList.empty())
            TForm1Rayon(f).LoadRayonList();
        m_ready = !regions.RayonList.empty();
    }
    bool Ready() const { return m_ready; }
    TForm1& form() { return m_base.form; }
    QString Root() const { return m_root; }

    void Set(WNormBase& w, const QString& folder, const RegionState::sRayon& r)
    {
        w.SetPath(folder, QStringLiteral("G"), m_base.state.Install.PathDop);
        w.SetRayon(r.RAYON, r.RAYON_X, r.POYAS, QString());
    }
    const RegionState::sRayon& Region51() { return bench_support::regionOf(form(), QStringLiteral("51")); }

private:
    QString m_root;
    bench_support::OpenedBase m_base;
    bool m_ready = false;
};

std::unique_ptr<Session> g_session;

// Goal: under 1 s.
void BM_OpenClose(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    WNormBase w(s->form());
    s->Set(w, kSecond, s->Region51());
    if (!w.Open()) { // the session's first opening
        state.SkipWithError("no opening");
        return;
    }
    w.Close();
    for (auto _ : state) {
        if (!w.Open())
            state.SkipWithError("no opening");
        w.Close();
    }
}
BENCHMARK(BM_OpenClose)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 6 s.
void BM_OpenWithoutTags(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    const QString from = s->Root() + QStringLiteral("/NB/SECOND");
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A copy the session has never seen: no tag of it is known.
        const QString copy = s->Root() + QStringLiteral("/NB/FRESH%1").arg(++n);
        QDir(copy).removeRecursively();
        bench_support::copyFolder(from, copy);
        WNormBase w(s->form());
        s->Set(w, QStringLiteral("K:\\NB\\FRESH%1").arg(n), s->Region51());
        state.ResumeTiming();
        const bool opened = w.Open();
        state.PauseTiming();
        if (!opened) {
            state.SkipWithError("no opening");
            break;
        }
        w.Close();
        QDir(copy).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWithoutTags)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 5 s.
void BM_GetCenaPozAll(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    WNormBase w(s->form());
    s->Set(w, kSecond, s->Region51());
    if (!w.Open()) {
        state.SkipWithError("no opening");
        return;
    }
    std::vector<PositionKey> keys;
    dbf::Table* t = w.Table(schema::TableId::OPoz);
    for (t->First(); !t->Eof(); t->Next()) {
        const PositionKey key{t->FieldByName("TIP").AsString(), t->FieldByName("SBOR").AsString(),
                              t->FieldByName("TABL").AsString(), t->FieldByName("POZ").AsString()};
        // The rows of a key follow one another on TSTPR_IND.
        if (keys.empty() || keys.back().tip != key.tip || keys.back().sbor != key.sbor ||
            keys.back().tabl != key.tabl || keys.back().poz != key.poz)
            keys.push_back(key);
    }
    qint64 priced = 0;
    for (auto _ : state) {
        priced = 0;
        for (const PositionKey& key : keys) {
            if (!w.FindPoz(key))
                continue;
            WNormBase::CenaArray values;
            long double nr, sp;
            QString t1, t2, t3, t4;
            w.GetCenaPoz(values, nr, sp, t1, t2, t3, t4);
            priced += values[WNormBase::kCena1] > 0 || values[WNormBase::kC5] > 0;
        }
    }
    state.counters["positions"] = double(keys.size());
    state.counters["priced"] = double(priced);
    if (keys.size() < 100000)
        state.SkipWithError("fewer positions than the profile's");
}
BENCHMARK(BM_GetCenaPozAll)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 60 us.
void BM_OnePositionAllRegions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    WNormBase w(s->form());
    s->Set(w, kSecond, s->Region51());
    if (!w.Open()) {
        state.SkipWithError("no opening");
        return;
    }
    // The first material of the base.
    dbf::Table* c = w.Table(schema::TableId::ZPozC);
    c->First();
    const PositionKey key{c->FieldByName("TIP").AsString(), c->FieldByName("SBOR").AsString(),
                          c->FieldByName("TABL").AsString(), c->FieldByName("POZ").AsString()};
    if (!w.FindPoz(key)) {
        state.SkipWithError("no material");
        return;
    }
    std::vector<WNormBase::stRayon> regions;
    for (const RegionState::sRayon& r : PartOf<RegionState>(s->form()).RayonList)
        regions.push_back({r.RAYON, r.RAYON_X, r.POYAS});
    long double sum = 0;
    for (auto _ : state)
        w.GetCenaPozRayons(regions,
                           [&sum](size_t, const WNormBase::CenaArray& values) { sum += values[WNormBase::kCena1]; });
    benchmark::DoNotOptimize(sum);
    state.counters["regions"] = double(regions.size());
}
BENCHMARK(BM_OnePositionAllRegions)->Unit(benchmark::kMicrosecond);

// The worker opened on the second base in region 51; null (the benchmark
// skipped) when it does not open.
std::unique_ptr<WNormBase> openedWorker(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return nullptr;
    auto w = std::make_unique<WNormBase>(s->form());
    s->Set(*w, kSecond, s->Region51());
    if (!w->Open()) {
        state.SkipWithError("no opening");
        return nullptr;
    }
    return w;
}

// The norm with the most resource rows: its key and its row count.
PositionKey largestNorm(WNormBase& w, size_t& most)
{
    PositionKey best;
    most = 0;
    std::vector<WNormBase::stRV> rows;
    const quint32 n = w.FirstPoz();
    w.GoFirstPoz();
    for (quint32 i = 0; i < n; ++i) {
        if (i > 0 && !w.NextPoz())
            break;
        w.GetResursyPoz(rows, false, false);
        if (rows.size() > most) {
            most = rows.size();
            best = w.CurrentKey();
        }
    }
    return best;
}

// Goal: under 3 ms.
void BM_ResursPartOfLargestNorm(benchmark::State& state)
{
    const std::unique_ptr<WNormBase> w = openedWorker(state);
    if (!w)
        return;
    size_t most = 0;
    const PositionKey key = largestNorm(*w, most);
    if (!w->FindPoz(key)) {
        state.SkipWithError("no norm");
        return;
    }
    std::vector<WNormBase::stRV> rows;
    w->GetResursyPoz(rows, true, true); // the names and units of this open are read once
    for (auto _ : state) {
        w->GetResursyPoz(rows, true, true);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_ResursPartOfLargestNorm)->Unit(benchmark::kMillisecond);

// Goal: under 20 s.
void BM_ResursPartsOfEveryNorm(benchmark::State& state)
{
    const std::unique_ptr<WNormBase> w = openedWorker(state);
    if (!w)
        return;
    const bool prices = state.range(0) != 0;
    std::vector<WNormBase::stRV> rows;
    qint64 read = 0;
    for (auto _ : state) {
        read = 0;
        const quint32 n = w->FirstPoz();
        w->GoFirstPoz();
        for (quint32 i = 0; i < n; ++i) {
            if (i > 0 && !w->NextPoz())
                break;
            w->GetResursyPoz(rows, prices, true);
            read += qint64(rows.size());
        }
    }
    state.counters["rows"] = double(read);
}
BENCHMARK(BM_ResursPartsOfEveryNorm)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 2 s.
void BM_FindSameNameAll(benchmark::State& state)
{
    const std::unique_ptr<WNormBase> w = openedWorker(state);
    if (!w)
        return;
    // The name of a position in the middle of the base.
    const quint32 n = w->FirstPoz();
    w->GoFirstPoz();
    for (quint32 i = 1; i < n / 2; ++i)
        w->NextPoz();
    const QString name = w->GetNamePoz();
    std::vector<WNormBase::stFindName> hits;
    for (auto _ : state) {
        hits.clear();
        w->FindSameName(name, hits);
    }
    state.counters["positions"] = double(n);
    state.counters["hits"] = double(hits.size());
}
BENCHMARK(BM_FindSameNameAll)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 1 ms.
void BM_SostavOfOnePosition(benchmark::State& state)
{
    const std::unique_ptr<WNormBase> w = openedWorker(state);
    if (!w)
        return;
    size_t most = 0;
    const PositionKey key = largestNorm(*w, most);
    QString text;
    for (auto _ : state) {
        text = w->GetSostav(key);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["characters"] = double(text.size());
}
BENCHMARK(BM_SostavOfOnePosition)->Unit(benchmark::kMicrosecond);

// Goal: under 20 ms. The enlarged norm with the most optional rows (its
// Ukrup\ tables, history, extended book), else the largest norm.
void BM_GetCopyNorma(benchmark::State& state)
{
    const std::unique_ptr<WNormBase> w = openedWorker(state);
    if (!w)
        return;
    size_t most = 0;
    PositionKey key = largestNorm(*w, most);
    int bestOptional = -1;
    const quint32 n = w->FirstPoz();
    w->GoFirstPoz();
    // Of the first 20 enlarged norms.
    for (quint32 i = 0, candidates = 0; i < n && candidates < 20; ++i) {
        if (i > 0 && !w->NextPoz())
            break;
        if (!WResurs::IsKodU(w->GetKodPoz()))
            continue;
        ++candidates;
        const WNormBase::stCopyNorma c = w->GetCopyNorma();
        const int optional = c.Zamena.Count + c.Limit.Count + c.NcsCenaNb.Count + c.NcsNb.Count + c.Oborud.Count +
                             c.Prochie.Count + c.ResDeltK.Count + c.Resursy.Count;
        if (optional > bestOptional) {
            bestOptional = optional;
            key = w->CurrentKey();
        }
    }
    if (!w->FindPoz(key)) {
        state.SkipWithError("no norm");
        return;
    }
    WNormBase::stCopyNorma copy;
    for (auto _ : state)
        copy = w->GetCopyNorma();
    state.counters["resource_rows"] = double(copy.RPozC.Count);
    state.counters["optional_rows"] = double(std::max(bestOptional, 0));
}
BENCHMARK(BM_GetCopyNorma)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    g_session.reset();
    return code;
}
