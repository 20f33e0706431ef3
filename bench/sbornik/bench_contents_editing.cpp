// Contents editing on a copy of the large generated base (100,000 positions,
// kind "G"): the branch of the collection with the most positions numbered
// again with its positions, after its children were numbered 10, 20, ... in
// reverse (before each iteration, out of the timing); the statistic of the
// category with the most positions; the copy of ZEN\n_tabl.dbf in tree
// order. The copy of the base is
// made in the run's scratch folder at every run from the
// shared large base. See docs/PERFORMANCE.md.

#include "collections/TSelectSbornikIDOps.h"
#include "common/BenchMain.h"
#include "common/GeneratedInstallation.h"
#include "contents/ContentsKeys.h"
#include "contents/WKnigaID.h"
#include "core/ContinuedName.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Scripted.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

struct Setup {
    QString root = bench_support::largeWorkingCopy("kalmora-bench-contents-editing");
    TForm1Ptr held = MakeTForm1(root + QStringLiteral("/bin"));
    TForm1& form = *held;
    MainWindowState& state = PartOf<MainWindowState>(form);
    ui::ScriptedMessages boxes;
    QString contents;
    QByteArray category; // the category with the most positions, set by largestCollection()

    Setup()
    {
        installSchemaTagProvider();
        StoredPath::setDefaultDriveRoot(root);
        TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        ui::installMessages(&boxes);
        boxes.onUnexpected = [](const QString&) {};
        state.CommonDll = std::make_unique<TCommonDLL>();
        state.Install.PathNB = root + QStringLiteral("/NB/DEMO_G/");
        state.Install.TipNB = QStringLiteral("G");
        contents = state.Install.PathNB + QStringLiteral("ZEN/n_tabl.dbf");
    }
    ~Setup()
    {
        ui::installMessages(nullptr);
        TCommonDLL::SetProgramDir(QString());
    }

    // The collection node whose branch holds the most positions, and that count.
    std::pair<QByteArray, int> largestCollection()
    {
        std::map<QByteArray, QByteArray> parentOf;
        std::map<QByteArray, QByteArray> collections; // ID -> itself for S nodes
        {
            dbf::Table t;
            t.SetTableName(contents);
            t.Open();
            for (t.First(); !t.Eof(); t.Next()) {
                const QByteArray id = kniga::chopBlanks(t.FieldByName("ID").AsString());
                parentOf[id] = kniga::chopBlanks(t.FieldByName("DED").AsString());
                if (t.FieldByName("VID").AsString() == "S")
                    collections[id] = id;
            }
        }
        std::map<QByteArray, int> count;
        std::map<QByteArray, int> perCategory;
        dbf::Table p;
        p.SetTableName(state.Install.PathNB + QStringLiteral("ZEN/o_poz.dbf"));
        p.Open();
        for (p.First(); !p.Eof(); p.Next()) {
            if (p.FieldByName("ROST").AsString() != growth::Letter(0))
                continue;
            QByteArray node = kniga::chopBlanks(p.FieldByName("DED").AsString());
            QByteArray top = node;
            for (int depth = 0; depth < 32 && parentOf.count(top) && !parentOf[top].isEmpty(); ++depth)
                top = parentOf[top];
            ++perCategory[top];
            for (int depth = 0; depth < 32 && !node.isEmpty() && !collections.count(node); ++depth)
                node = parentOf[node];
            if (collections.count(node))
                ++count[node];
        }
        std::pair<QByteArray, int> best;
        for (const auto& [id, n] : count)
            if (n > best.second)
                best = {id, n};
        int most = 0;
        for (const auto& [top, n] : perCategory)
            if (n > most && !top.isEmpty()) {
                most = n;
                category = top;
            }
        return best;
    }

    // The children of a node numbered 10, 20, ... in reverse of their order.
    void turnRound(const QByteArray& id)
    {
        dbf::Table t;
        t.SetTableName(contents);
        t.Open();
        std::vector<quint32> rows;
        for (t.First(); !t.Eof(); t.Next())
            if (kniga::chopBlanks(t.FieldByName("DED").AsString()) == id)
                rows.push_back(t.RecNo());
        for (size_t k = 0; k < rows.size(); ++k) {
            t.GotoBookmark(dbf::Bookmark{rows[k]});
            t.Edit();
            t.FieldByName("PORYADOK")
                .SetAsString(QByteArray::number(qlonglong(10 * (rows.size() - k))).rightJustified(6, '0'));
            t.Post();
        }
    }
};

void BM_RenumberLargestBranch(benchmark::State& state)
{
    Setup s;
    const auto [id, positions] = s.largestCollection();
    if (id.isEmpty()) {
        state.SkipWithError("no collection with positions");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        s.turnRound(id);
        state.ResumeTiming();
        if (!TSelectSbornikIDOps(s.form).RefreshPoryadokID(id, true)) {
            state.SkipWithError("nothing renumbered");
            return;
        }
    }
    state.counters["positions"] = positions;
}
BENCHMARK(BM_RenumberLargestBranch)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StatisticOfLargestCategory(benchmark::State& state)
{
    Setup s;
    s.largestCollection();
    TSelectSbornikIDOps::Statistic statistic;
    for (auto _ : state) {
        if (!TSelectSbornikIDOps(s.form).GetStatistic(s.state.Install.PathNB, s.category, statistic)) {
            state.SkipWithError("no statistic");
            return;
        }
    }
    state.counters["nodes"] = statistic.Nodes;
    state.counters["positions"] = statistic.Positions;
}
BENCHMARK(BM_StatisticOfLargestCategory)->Unit(benchmark::kMillisecond);

void BM_SaveNTablCopy(benchmark::State& state)
{
    Setup s;
    kniga::HeadlessTreeView view;
    WKnigaID tree(*s.state.CommonDll, QStringLiteral("G"));
    WKnigaID::Options o;
    o.ShowPositions = false;
    tree.Init(&view, QStringLiteral("G"), s.state.Install.PathNB, o);
    tree.Fill();
    const QString copy = s.root + QStringLiteral("/n_tabl_copy.dbf");
    for (auto _ : state) {
        if (!TSelectSbornikIDOps(s.form).SaveNTablToFile(tree, copy, QString())) {
            state.SkipWithError("not written");
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(copy).size());
}
BENCHMARK(BM_SaveNTablCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
