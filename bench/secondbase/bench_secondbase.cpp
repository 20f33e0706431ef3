// The second-base worker over a large base of seed 2 beside the large base
// of seed 1 opened as the current one: opening and closing, a first opening
// with every tag built in memory, the prices of every position in one
// region and of one position in every region. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/Scratch.h"

#include "core/TCommonDLL.h"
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
#include <QDirIterator>

namespace {

const QString kSecondFolder = QStringLiteral("NB\\SECOND");
// Stored, as the installation table holds it.
const QString kSecond = QStringLiteral("K:\\NB\\SECOND");

QString installationRoot()
{
    const QString shared = QDir::tempPath() + QStringLiteral("/kalmora-bench-openbase/secondbase");
    return bench_support::stampedFolder(shared, [](const QString& root) {
        ui::SilentFeedback feedback;
        basegen::Options first;
        first.size = basegen::Size::large();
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
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = copy + file.mid(from.size());
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(file, target);
        }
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    g_session.reset();
    return code;
}
