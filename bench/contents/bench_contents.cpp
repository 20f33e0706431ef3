// Book variant 1 over the large generated base (100,000 positions: 482
// collections, 8,331 tables of kind "G"): filling the book, and expanding
// every collection in turn (its tables read, then dropped by the collapse).
// The base is generated on the first run into $TMPDIR/kalmora-bench-contents/
// and reused. See docs/PERFORMANCE.md.

#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "core/base/StoredPath.h"
#include "mainwindow/kniga/WKniga.h"
#include "tools/BaseGenerator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

// The base folder of the large profile; made once.
QString largeBase()
{
    const QString root = QDir::tempPath() + QStringLiteral("/kalmora-bench-contents/large");
    const QString done = root + QStringLiteral("/complete");
    if (!QFileInfo::exists(done)) {
        QDir(root).removeRecursively();
        basegen::Options o;
        o.kind = 'G';
        o.size = basegen::Size::large();
        o.installRoot = root;
        ui::SilentFeedback feedback;
        basegen::generateBase(o, feedback);
        QFile(done).open(QIODevice::WriteOnly);
    }
    return root + QStringLiteral("/NB/DEMO_G");
}

// The support library of the build.
std::unique_ptr<TCommonDLL> bindLibrary()
{
    TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
    return std::make_unique<TCommonDLL>();
}

struct Setup {
    std::unique_ptr<TCommonDLL> dll = bindLibrary();
    QString base = largeBase();
    WKniga kniga;

    Setup()
    {
        installSchemaTagProvider();
        kniga.Init(*dll, QStringLiteral("G"), base, {false, true, true, false});
    }

    // Collections and the tables under them, walking the loaded tree.
    std::vector<QModelIndex> collections()
    {
        std::vector<QModelIndex> out;
        QAbstractItemModel& m = *kniga.Model();
        for (int g = 0; g < m.rowCount(); ++g)
            for (int r = 0; r < m.rowCount(m.index(g, 0)); ++r)
                out.push_back(m.index(r, 0, m.index(g, 0)));
        return out;
    }
};

void BM_Fill(benchmark::State& state)
{
    Setup s;
    for (auto _ : state) {
        if (!s.kniga.Fill()) {
            state.SkipWithError("n_knig.dbf did not open");
            return;
        }
    }
    state.counters["collections"] = double(s.collections().size());
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

void BM_ExpandEveryCollection(benchmark::State& state)
{
    Setup s;
    s.kniga.Fill();
    const std::vector<QModelIndex> all = s.collections();
    qint64 tables = 0;
    for (auto _ : state) {
        tables = 0;
        for (const QModelIndex& c : all) {
            s.kniga.Expand(c);
            tables += s.kniga.Model()->rowCount(c);
            s.kniga.OnCollapsed(c);
        }
    }
    state.counters["collections"] = double(all.size());
    state.counters["tables"] = double(tables);
}
BENCHMARK(BM_ExpandEveryCollection)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TCommonDLL::SetProgramDir(QString());
    return 0;
}
