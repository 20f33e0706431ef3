// Book variant 1 over the large generated base (100,000 positions: 482
// collections, 8,331 tables of kind "G"): filling the book, and expanding
// every collection in turn (its tables read, then dropped by the collapse).
// The base is generated on the first run into $TMPDIR/kalmora-bench-contents/
// and reused. See docs/PERFORMANCE.md.

#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "core/base/StoredPath.h"
#include "mainwindow/kniga/WKniga.h"
#include "mainwindow/kniga/WKnigaID.h"
#include "core/OpenBase.h"
#include "core/ContinuedName.h"
#include "platform/dbf/Table.h"
#include "tools/BaseGenerator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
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

// ---- the contents tree by identifiers ----

struct IdSetup {
    std::unique_ptr<TCommonDLL> dll = bindLibrary();
    QString base = largeBase();
    kniga::HeadlessTreeView view;
    WKnigaID kniga{*dll, QStringLiteral("G")};
    QByteArray lastTable;   // the table last in the contents table
    QByteArray busiestNode; // the node with the most positions
    int busiestCount = 0;

    IdSetup()
    {
        installSchemaTagProvider();
        WKnigaID::Options o;
        o.ShowNeVOglavlenii = true;
        kniga.Init(&view, QStringLiteral("G"), base, o);
        WDbfFile::TablePtr t;
        OpenBase::Options open;
        OpenBase::OpenFile(t, base + "/ZEN/n_tabl.dbf", open);
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("VID").AsString().startsWith('T'))
                lastTable = t->FieldByName("ID").AsString().trimmed();
        WDbfFile::TablePtr p;
        OpenBase::OpenFile(p, base + "/ZEN/o_poz.dbf", open);
        std::map<QByteArray, int> counts;
        for (p->First(); !p->Eof(); p->Next())
            if (p->FieldByName("ROST").AsString() == growth::Letter(0))
                ++counts[p->FieldByName("DED").AsString().trimmed()];
        for (const auto& [id, n] : counts)
            if (n > busiestCount) {
                busiestCount = n;
                busiestNode = id;
            }
    }
};

void BM_IdFill(benchmark::State& state)
{
    IdSetup s;
    for (auto _ : state)
        s.kniga.Fill();
    state.counters["categories"] = s.kniga.CategoryCount();
}
BENCHMARK(BM_IdFill)->Unit(benchmark::kMillisecond);

void BM_IdOpenNodeWithPositions(benchmark::State& state)
{
    IdSetup s;
    s.kniga.Fill();
    s.kniga.GotoNodeID(s.busiestNode);
    WKnigaID::Node* node = s.kniga.Selected();
    if (!node) {
        state.SkipWithError("no node");
        return;
    }
    for (auto _ : state) {
        s.kniga.Collapse(*node);
        s.kniga.Expand(*node);
    }
    state.counters["children"] = double(node->Children.size());
}
BENCHMARK(BM_IdOpenNodeWithPositions)->Unit(benchmark::kMillisecond);

void BM_IdGotoNodeID(benchmark::State& state)
{
    IdSetup s;
    s.kniga.Fill();
    bool ok = false;
    for (auto _ : state)
        ok = s.kniga.GotoNodeID(s.lastTable);
    if (!ok)
        state.SkipWithError("not found");
}
BENCHMARK(BM_IdGotoNodeID)->Unit(benchmark::kMillisecond);

void BM_IdFindNodeByName(benchmark::State& state)
{
    IdSetup s;
    s.kniga.Fill();
    for (auto _ : state) {
        s.kniga.FullCollapse();
        int start = -1;
        s.kniga.FindNodeByName(state.range(0) ? QStringLiteral("нет такого имени") : QStringLiteral("Раздел 4."),
                               state.range(0) ? ' ' : 'R', start);
    }
}
BENCHMARK(BM_IdFindNodeByName)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_IdSelectedNodesOfACategory(benchmark::State& state)
{
    IdSetup s;
    std::vector<WKnigaID::RV> list;
    for (auto _ : state) {
        state.PauseTiming();
        s.kniga.Fill();
        s.kniga.Select(s.kniga.TreeModel().Root().Children.front().get());
        state.ResumeTiming();
        s.kniga.GetSelectedNodes(list);
    }
    state.counters["nodes"] = double(list.size());
}
BENCHMARK(BM_IdSelectedNodesOfACategory)->Unit(benchmark::kMillisecond);

void BM_IdSubtreeFilterOfACategory(benchmark::State& state)
{
    IdSetup s;
    QByteArray filter;
    for (auto _ : state)
        filter = s.kniga.GetSubtreeFilter(s.base, WKnigaID::Categories()[0].Key);
    state.counters["bytes"] = double(filter.size());
}
BENCHMARK(BM_IdSubtreeFilterOfACategory)->Unit(benchmark::kMillisecond);

void BM_IdExpandAll(benchmark::State& state)
{
    IdSetup s;
    int nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.kniga.Fill();
        state.ResumeTiming();
        s.kniga.ExpandAll();
        nodes = 0;
        s.kniga.TreeModel().Walk([&nodes](const WKnigaID::Node&) { ++nodes; });
    }
    state.counters["nodes"] = double(nodes);
}
BENCHMARK(BM_IdExpandAll)->Unit(benchmark::kMillisecond)->Iterations(1);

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
