// The where-used tools over the large generated base of kind "G" (100,000
// positions, 2,000,000 resource-part rows): the deletion of the resources no
// rate uses on a private working copy of its base folder, inside one change
// scope of the engine's journal as the command runs it, then the rollback of
// that scope (the work of its undo); and the collection type of a display
// code; the index built with the collection types this subsystem provides,
// and the norms of its most used resource. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedInstallation.h"
#include "common/Scratch.h"

#include "core/TCommonDLL.h"
#include "ground/PositionState.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "positions/TNormRes.h"
#include "whereused/InstallWhereUsed.h"
#include "whereused/TDelUnrelatedRes.h"
#include "whereused/TNormResBase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

namespace {

QString largeRoot()
{
    return bench_support::installation("large", basegen::Size::large());
}

const TCommonDLL* library()
{
    static const std::unique_ptr<TCommonDLL> dll =
        bench_support::bindLibrary(largeRoot(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
    return dll.get();
}

// Goal: the job under 20 s, the rollback of its writes under 20 s.
void BM_DelUnrelatedRes(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = bench_support::scratchFolder(QStringLiteral("unrelated"));
        QDir(folder).removeRecursively();
        bench_support::copyFolder(largeRoot() + QStringLiteral("/NB/DEMO_G"), folder);
        auto log = std::make_shared<dbf::ChangeLog>(bench_support::scratchFolder(QStringLiteral("undo")));
        dbf::startChangeLog(log, {folder});
        state.ResumeTiming();

        ui::SilentFeedback feedback;
        {
            dbf::ChangeScope scope(QStringLiteral("Удалить ресурсы неиспользуемые в ресурсной части..."));
            QElapsedTimer timer;
            timer.start();
            {
                TDelUnrelatedRes job(*library(), feedback);
                job.Open(folder, QStringLiteral("G"));
                job.Run();
                state.counters["deleted"] = job.DeletedRows();
            }
            state.counters["run_s"] = double(timer.nsecsElapsed()) / 1e9;
            timer.restart();
            scope.rollback();
            state.counters["rollback_s"] = double(timer.nsecsElapsed()) / 1e9;
        }
        dbf::stopChangeLog();

        state.PauseTiming();
        log.reset();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DelUnrelatedRes)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: under 1 µs a code.
void BM_GetSbornicType(benchmark::State& state)
{
    const TNormResBase types('G');
    const QString codes[] = {QStringLiteral("Е01-01-001-01"), QStringLiteral("Е60-02-003-04"),
                             QStringLiteral("Ц41-01-001-01"), QStringLiteral("З1000-0001"),
                             QStringLiteral("Х310-05001-2"),  QStringLiteral("Ы9-1")};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(types.GetSbornicType(codes[i]));
        i = (i + 1) % std::size(codes);
    }
}
BENCHMARK(BM_GetSbornicType);

// The large base opened as the window opens it, the where-used subsystem
// installed.
class Session {
public:
    Session() : root(largeRoot()), base(root)
    {
        MainWindowState& state = PartOf<MainWindowState>(base.form);
        state.CommonDll = bench_support::bindLibrary(root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        InstallWhereUsed(base.world);
        ready = state.CommonDll && base.Listed() && base.Open() == 1;
    }
    ~Session() { base.Close(); }
    bool Ready() const { return ready; }
    QString root;
    bench_support::OpenedBase base;
    bool ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

Session* session(benchmark::State& state)
{
    return bench_support::heldSession(held(), state);
}

// Goal: under the figure of positions/bench_raszenki BM_NormResBuild (0.8 s).
void BM_NormResBuildByRanges(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    for (auto _ : state)
        RebuildNormRes(s->base.form, true);
    const TNormRes* index = CurrentNormRes(s->base.form);
    state.counters["rows"] = double(PartOf<MainWindowState>(s->base.form).R_POZ_C_Table->RecordCount());
    state.counters["resources"] = index ? index->Resources() : 0;
}
BENCHMARK(BM_NormResBuildByRanges)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list (with TNormInfo) of the resource of the most norms; goal under
// 20 ms for 20,000 norms. `norms` gives the list's length.
void BM_NormsOfMostUsedResource(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    if (!CurrentNormRes(form))
        RebuildNormRes(form, true);
    const TNormRes* index = CurrentNormRes(form);
    if (!index) {
        state.SkipWithError("no index");
        return;
    }
    dbf::Table& t = *PartOf<MainWindowState>(form).O_POZ_Table2;
    PositionKey best;
    int most = -1;
    for (t.First(); !t.Eof(); t.Next()) {
        const PositionKey key(t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                              t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString());
        const int n = index->GetNormCount(key);
        if (n > most) {
            most = n;
            best = key;
        }
    }
    std::vector<TNormRes::TNormInfo> norms;
    for (auto _ : state)
        benchmark::DoNotOptimize(index->GetNorms(best, norms));
    state.counters["norms"] = double(norms.size());
}
BENCHMARK(BM_NormsOfMostUsedResource)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
