// The contents commands of book variant 2 over the large generated base
// (100,000 positions): opening the node with the most positions while a
// filter group is on, each of its positions read in full through the
// window's position services (a read-only session on the shared large
// base); and sorting the whole contents by code with SRC_KOD filled on a
// working copy of the large installation (the run's scratch folder, made
// anew each run). See docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedInstallation.h"
#include "contents/ContentsKeys.h"
#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TSortNodeByCode.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/KnigaPositionServices.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <map>

namespace {

class Session {
public:
    explicit Session(const QString& root) : base(root)
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        KnigaState& knigaState = PartOf<KnigaState>(form);
        state.CommonDll = bench_support::bindLibrary(root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        knigaState.BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        InstallKniga(base.world, base.handedKniga);
        ready = state.CommonDll && base.Listed() && base.Open() == 1;
        if (ready) {
            TForm1KnigaTabs(form, base.view, base.kniga).InitKnigaID();
            ready = knigaState.KnigaID != nullptr;
        }
    }
    ~Session()
    {
        base.Close();
        PartOf<KnigaState>(base.form).KnigaID.reset();
    }

    kniga::HeadlessTreeView tree;
    bench_support::OpenedBase base;
    bool ready = false;
};

// The node with the most positions bound to it.
QByteArray busiestNode(dbf::Table& positions, int& count)
{
    std::map<QByteArray, int> counts;
    for (positions.First(); !positions.Eof(); positions.Next())
        if (positions.FieldByName("ROST").AsString() == growth::Letter(0))
            ++counts[kniga::chopBlanks(positions.FieldByName("DED").AsString())];
    QByteArray id;
    count = 0;
    for (const auto& [node, n] : counts)
        if (!node.isEmpty() && n > count) {
            count = n;
            id = node;
        }
    return id;
}

void BM_OpenFilteredNode(benchmark::State& state)
{
    Session s(bench_support::installation("large", basegen::Size::large()));
    if (!s.ready) {
        state.SkipWithError("no base");
        return;
    }
    WKnigaID& kniga = *PartOf<KnigaState>(s.base.form).KnigaID;
    kniga.SetPositionServices(MakeKnigaPositionServices(s.base.form));
    WKnigaID::PosFilter filter;
    filter.ClassOn = true;
    filter.ClassI = filter.ClassII = filter.ClassIII = filter.ClassIV = filter.ClassEmpty = true;
    kniga.SetPosFilter(filter);
    kniga.Fill();
    int count = 0;
    const QByteArray id = busiestNode(*s.base.state.O_POZ_Table2, count);
    if (!kniga.GotoNodeID(id) || !kniga.Selected()) {
        state.SkipWithError("no node");
        return;
    }
    WKnigaID::Node& node = *kniga.Selected();
    for (auto _ : state) {
        kniga.Collapse(node);
        kniga.Expand(node);
    }
    state.counters["positions"] = count;
    state.counters["listed"] = double(node.Children.size());
}
BENCHMARK(BM_OpenFilteredNode)->Unit(benchmark::kMillisecond);

// The contents of a working copy with a source code on every row, scattered
// so that the order changes everywhere.
QString codedCopy()
{
    const QString root = bench_support::largeWorkingCopy("kalmora-bench-oglavl");
    dbf::Table t;
    t.SetTableName(root + QStringLiteral("/NB/DEMO_G/ZEN/n_tabl.dbf"));
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray code = QByteArray::number(qulonglong(t.RecNo()) * 7919 % 100003);
        t.Edit();
        t.FieldByName("SRC_KOD").SetAsString(code);
        t.Post();
    }
    return root;
}

void BM_SortNodeByCodeRun(benchmark::State& state)
{
    const QString root = codedCopy();
    installSchemaTagProvider();
    int sorted = 0;
    for (auto _ : state) {
        WDbfFile::TablePtr contents;
        OpenBase::Options o;
        o.index = QStringLiteral("ID_IND");
        if (!OpenBase::OpenFile(contents, root + QStringLiteral("/NB/DEMO_G/ZEN/n_tabl.dbf"), o)) {
            state.SkipWithError("n_tabl.dbf did not open");
            return;
        }
        TSortNodeByCode worker(contents.get());
        worker.Run();
        sorted = worker.GetSortedCount();
    }
    state.counters["sorted"] = sorted;
}
BENCHMARK(BM_SortNodeByCodeRun)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    TCommonDLL::SetProgramDir(QString());
    return status;
}
