// Opening a base as the open-base command does once a base, region and zone
// are chosen: the index files of its folders examined, the calculation set-up,
// units, accruals, every table and dictionary opened (the tags the main window
// uses built), the first collection made current. The large profile (100,000
// positions, 2,000,000 resource-part rows, 80 regions) is generated on the
// first run into $TMPDIR/kalmora-bench-openbase/ and reused; see docs/PERFORMANCE.md.

#include "common/GeneratedBase.h"
#include "copypaste/TForm1CalcParamFields.h"
#include "ground/StateParts.h"
#include "platform/ui/Scripted.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDirIterator>
#include <QMap>

#include <functional>

namespace {

using bench_support::installation;

// `prepare` runs once before the timed openings (hooks of the window).
void openBase(benchmark::State& state, const QString& root,
              const std::function<void(bench_support::OpenedBase&)>& prepare = {})
{
    bench_support::OpenedBase base(root);
    if (!base.Listed()) {
        state.SkipWithError("no base listed");
        return;
    }
    if (prepare)
        prepare(base);
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        base.Close();
        state.ResumeTiming();

        if (base.Open() != 1) {
            state.SkipWithError("the base did not open");
            return;
        }
        rows = base.state.R_POZ_C_Table->RecordCount();
    }
    state.counters["resource_rows"] = double(rows);
}

void BM_OpenDemoBase(benchmark::State& state)
{
    openBase(state, installation("demo", basegen::Size::demo()));
}
BENCHMARK(BM_OpenDemoBase)->Unit(benchmark::kMillisecond);

// Goal: under 2 s.
void BM_OpenLargeBase(benchmark::State& state)
{
    openBase(state, installation("large", basegen::Size::large()));
}
BENCHMARK(BM_OpenLargeBase)->Unit(benchmark::kMillisecond)->Iterations(3);

// Size and modification time of every file under a folder.
QMap<QString, std::pair<qint64, QDateTime>> filesUnder(const QString& folder)
{
    QMap<QString, std::pair<qint64, QDateTime>> files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo info = it.nextFileInfo();
        files.insert(info.filePath(), {info.size(), info.lastModified()});
    }
    return files;
}

// Goal: under 2 s, no file of the base written. The opening as the window
// runs it for a base of kind G: the regional calculation-parameter fields of
// z_poz_u.dbf made sure of once the base is open (the large base has room
// for no further region, so the step only warns).
void BM_OpenLargeBaseWithCalcParamFields(benchmark::State& state)
{
    const QString root = installation("large", basegen::Size::large());
    ui::ScriptedMessages boxes;
    boxes.onUnexpected = [](const QString&) {};
    ui::installMessages(&boxes);
    const QString folder = root + QStringLiteral("/NB");
    const auto before = filesUnder(folder);
    openBase(state, root, [](bench_support::OpenedBase& base) {
        base.world.keep(base.state.Base.Subscribe([&base](const BaseNotice& n) {
            if (n.kind == BaseNotice::Kind::Opened)
                TForm1CalcParamFields(base.form).AddCalcParamFields();
        }));
    });
    if (filesUnder(folder) != before)
        state.SkipWithError("the opening wrote a file of the base");
    state.counters["warnings"] = double(boxes.shown().size()) / double(std::max<qint64>(state.iterations(), 1));
    ui::installMessages(nullptr);
}
BENCHMARK(BM_OpenLargeBaseWithCalcParamFields)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
