// Book variant 1 over the large generated base (100,000 positions: 482
// collections, 8,331 tables of kind "G"): filling the book, and expanding
// every collection in turn (its tables read, then dropped by the collapse).
// The contents tree by identifiers over the same base, and over a copy of its
// contents tables where 10,000 positions lost their node and the last node of
// the contents has a name of its own. The large base is the shared one of the
// benchmarks; the copy is made in the run's scratch folder. Both are
// made on the first run and reused. See docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedInstallation.h"
#include "contents/WKniga.h"
#include "contents/WKnigaID.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "core/WString.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "tools/BaseGenerator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>
#include <set>

namespace {

// The base folder of the large profile; made once.
QString largeBase()
{
    return bench_support::installation("large", basegen::Size::large()) + QStringLiteral("/NB/DEMO_G");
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
    QString base;
    kniga::HeadlessTreeView view;
    WKnigaID kniga{*dll, QStringLiteral("G")};
    QByteArray lastTable;   // the table last in the contents table
    QByteArray busiestNode; // the node with the most positions
    int busiestCount = 0;

    explicit IdSetup(const QString& folder = largeBase()) : base(folder)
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

constexpr int kUnbound = 10000;
const QString kLastName = QStringLiteral("Последний узел оглавления");

// The last node of the fully opened contents (positions off), as the tree
// lists it; null for none.
const WKnigaID::Node* lastNode(WKnigaID& kniga)
{
    kniga.Fill();
    kniga.ExpandAll();
    const WKnigaID::Node* last = nullptr;
    kniga.TreeModel().Walk([&last](const WKnigaID::Node& n) {
        if (n.Rec.Vid != 'U' && !n.Rec.ID.isEmpty())
            last = &n;
    });
    return last;
}

// A copy of the contents tables of the large base: the first 10,000
// positions in file order without node (DED emptied on all their rows), and
// the last node of the contents named kLastName, found nowhere else.
QString unboundBase()
{
    const QString from = largeBase();
    const QString root = bench_support::scratchFolder(QStringLiteral("contents-unbound"));
    const QString done = root + QStringLiteral("/complete");
    const QString base = root + QStringLiteral("/DEMO_G");
    if (QFileInfo::exists(done))
        return base;
    QDir(root).removeRecursively();
    QDir().mkpath(base + QStringLiteral("/ZEN"));
    for (const char* file : {"ZEN/n_knig.dbf", "ZEN/n_tabl.dbf", "ZEN/o_poz.dbf", "n_poz.dbf", "nb.ini"})
        QFile::copy(from + u'/' + QLatin1String(file), base + u'/' + QLatin1String(file));
    {
        dbf::Table t;
        t.SetTableName(base + QStringLiteral("/ZEN/o_poz.dbf"));
        t.Open();
        std::set<QByteArray> keys;
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray key = t.FieldByName("TIP").AsString() +
                                   WString::PadRight(t.FieldByName("SBOR").AsString(), 3) +
                                   WString::PadRight(t.FieldByName("TABL").AsString(), 3) +
                                   WString::PadRight(t.FieldByName("POZ").AsString(), 3);
            if (!keys.count(key)) {
                if (int(keys.size()) == kUnbound)
                    continue;
                keys.insert(key);
            }
            t.Edit();
            t.FieldByName("DED").SetAsString(QByteArray());
            t.Post();
        }
    }
    QByteArray lastId;
    {
        const std::unique_ptr<TCommonDLL> dll = bindLibrary();
        kniga::HeadlessTreeView view;
        WKnigaID kniga{*dll, QStringLiteral("G")};
        WKnigaID::Options o;
        o.ShowPositions = false;
        kniga.Init(&view, QStringLiteral("G"), base, o);
        if (const WKnigaID::Node* last = lastNode(kniga))
            lastId = last->Rec.ID;
        kniga.Close();
    }
    WDbfFile::TablePtr contents;
    OpenBase::Options o;
    o.index = QStringLiteral("IDR_IND");
    if (lastId.isEmpty() || !OpenBase::OpenFile(contents, base + "/ZEN/n_tabl.dbf", o) ||
        !contents->FindKey({WString::PadRight(lastId, 8), growth::Letter(0)}))
        return {};
    contents->Edit();
    contents->FieldByName("NAIM_W").SetAsText(kLastName, dbf::TextCodec::Ansi);
    contents->FieldByName("NAIM").SetAsText(kLastName);
    contents->Post();
    contents.reset();
    QFile(done).open(QIODevice::WriteOnly);
    return base;
}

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

// The hit is the last node of the fully opened contents.
void BM_IdFindNodeByNameLast(benchmark::State& state)
{
    IdSetup s(unboundBase());
    s.kniga.Fill();
    int start = -1;
    bool found = false;
    for (auto _ : state) {
        s.kniga.FullCollapse();
        start = -1;
        found = s.kniga.FindNodeByName(kLastName, ' ', start);
    }
    const WKnigaID::Node* hit = s.kniga.Selected();
    if (!found || !hit || !hit->Rec.Naim.contains(kLastName)) {
        state.SkipWithError("the last node was not found");
        return;
    }
    state.counters["index"] = start;
}
BENCHMARK(BM_IdFindNodeByNameLast)->Unit(benchmark::kMillisecond);

// Closing and opening the category of unbound positions (10,000, with codes and names).
void BM_IdOpenUnboundCategory(benchmark::State& state)
{
    IdSetup s(unboundBase());
    s.kniga.Fill();
    WKnigaID::Node* unbound = s.kniga.TreeModel().Root().Children.back().get();
    if (!s.kniga.IsNodeNeVOglavlenii(unbound)) {
        state.SkipWithError("no category of unbound positions");
        return;
    }
    for (auto _ : state) {
        s.kniga.Collapse(*unbound);
        s.kniga.Expand(*unbound);
    }
    state.counters["positions"] = double(unbound->Children.size());
}
BENCHMARK(BM_IdOpenUnboundCategory)->Unit(benchmark::kMillisecond);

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
    const int status = bench_support::runBenchmarks(argc, argv);
    TCommonDLL::SetProgramDir(QString());
    return status;
}
