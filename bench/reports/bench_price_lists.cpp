// The resource price lists over the large generated base of kind "G": the
// tree of every material (range 3, "С") in 10 regions, that tree written as
// "Forma1_Gorizont", and the machine collection of every machines node by
// contents in 10 regions, model and document.
#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "reportengine/RayonsFromFile.h"
#include "reports/enlarged/machines/CtOutFrmSbornikMech.h"
#include "reports/issue/TForm1PrintSbornikResurs.h"
#include "reports/pricelists/CcSbornik.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayonHoriz.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

// One opened base serves the three benchmarks below. The constructor picks the current region and
// gathers the machine nodes, and since the benchmarks fetch the session ahead of their loops, none
// of that work is timed. An early return from the constructor leaves machineNodes empty, which
// Ready() turns into false.
class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::installation("large", basegen::Size::large()), Undo::Off)
    {
        // front() below needs a list with at least one region.
        if (!Opened() || base.regions.RayonList.empty())
            return;
        base.regions.CurRayon = base.regions.RayonList.front();
        // Every machines node of the contents, in the table's order.
        WDbfFile files;
        WDbfFile::TablePtr contents;
        MainWindowState& state = base.state;
        if (!files.Open(contents, state.Base.File(schema::TableId::NTabl).str(), 0))
            return;
        // A row is taken when three tests pass: ROST holds exactly the bytes of
        // state.RowLetterFirst, the ID begins with Х, and VID has more than blanks in it. ROST is
        // compared as raw bytes, while the ID is decoded from the OEM code page first, because the
        // letter in the code is a Unicode character.
        for (contents->First(); !contents->Eof(); contents->Next())
            if (contents->FieldByName("ROST").Bytes() == QByteArrayView(state.RowLetterFirst) &&
                CodePage::fromOem(contents->FieldByName("ID").Bytes()).startsWith(u'Х') &&
                !contents->FieldByName("VID").AsString().trimmed().isEmpty())
                machineNodes.push_back({1, contents->FieldByName("ID").AsString(), QByteArray(), 1});
        files.Close(contents);
    }
    // Runs from held().reset() in main, while the application object still exists.
    ~Session() { base.Close(); }
    bool Ready() const { return Opened() && !machineNodes.empty(); }
    // Copies the first n regions, in list order. A shorter list gives what it has without an
    // error: n = 10 over 4 regions returns 4, so a time is for ten regions only if the base holds
    // that many.
    std::vector<RegionState::sRayon> regions(size_t n) const
    {
        const auto& list = base.regions.RayonList;
        return {list.begin(), list.begin() + qsizetype(std::min(n, list.size()))};
    }
    // The tree and the document benchmarks both take their settings from here, so their times are
    // for the same selection of resources and can be compared.
    static PrintSbornikSettings materials()
    {
        PrintSbornikSettings s;
        s.VidPrint = 3;
        s.Resurs_X = s.Resurs_Z = false;
        return s;
    }

    // IDs stay in the table's own encoding, as read by AsString(); the decoded form serves the
    // first-letter test alone.
    std::vector<WKnigaIDSelection::RV> machineNodes;
};

// Hands out the owning pointer itself by reference, so that it can be filled on first use and
// emptied by main. The static starts out null.
std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Each comparison adds 0 or 1, so elements of another kind, such as headings, are passed over.
int resources(const LocalSmetaCalculation::CcSbornik& tree)
{
    int n = 0;
    for (unsigned i = 0; i < tree.GetElements().Count(); ++i)
        n += tree.GetElements().At(i)->GetKind() == LocalSmetaCalculation::kSbornikResource;
    return n;
}

// Goal: under 10 s for 10 regions.
void BM_MaterialsTree(benchmark::State& state)
{
    // A null session ends the benchmark before the loop, so nothing below has to check for it
    // again.
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const auto regions = s->regions(size_t(state.range(0)));
    int count = 0;
    for (auto _ : state) {
        // The tree is new in each pass, so no pass adds to the elements of the one before. It is
        // also destroyed inside the loop, which puts the freeing of its elements into the measured
        // time.
        LocalSmetaCalculation::CcSbornik tree;
        ui::SilentFeedback feedback;
        if (TForm1PrintSbornikResurs(s->base.form).FillByRange(Session::materials(), regions, tree, feedback) !=
            TForm1PrintSbornikResurs::Fill::Filled)
            state.SkipWithError("the tree was not filled");
        // Assigned rather than added: the counter describes one tree, however many passes are run.
        count = resources(tree);
    }
    state.counters["resources"] = double(count);
}
BENCHMARK(BM_MaterialsTree)->ArgName("regions")->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 15 s for 10 regions, the tree and its document.
void BM_MaterialsDocument(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const auto regions = s->regions(size_t(state.range(0)));
    QTemporaryDir dir;
    RayonsFromFile rayons;
    // Loaded ahead of the loop to keep the reading of the region table out of the time. The form
    // gets a pointer to this object, which therefore has to outlive the loop.
    rayons.Load(s->base.state.Base.File(schema::TableId::Rayon).str());
    for (auto _ : state) {
        LocalSmetaCalculation::CcSbornik tree;
        ui::SilentFeedback feedback;
        TForm1PrintSbornikResurs(s->base.form).FillByRange(Session::materials(), regions, tree, feedback);
        CtOutFrmVypuskWithRayonHoriz form(feedback, dir.filePath(QStringLiteral("forma.rtf")), tree, &rayons);
        if (!form.Run())
            state.SkipWithError("the form failed");
    }
}
BENCHMARK(BM_MaterialsDocument)->ArgName("regions")->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 10 s for 10 regions, the model and its document.
void BM_MachineCollection(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const auto regions = s->regions(size_t(state.range(0)));
    QTemporaryDir dir;
    size_t machines = 0;
    for (auto _ : state) {
        PrintSbor::CSbornikMech model;
        ui::SilentFeedback feedback;
        if (TForm1PrintSbornikResurs(s->base.form).FillMech({}, s->machineNodes, regions, model, feedback) !=
            TForm1PrintSbornikResurs::Fill::Filled)
            state.SkipWithError("the model was not filled");
        CtOutFrmSbornikMech form(feedback, dir.filePath(QStringLiteral("mech.rtf")), model);
        if (!form.Run())
            state.SkipWithError("the form failed");
        // Set back to zero in each pass, so that the counter tells the machines of the last model
        // and not a sum over passes.
        machines = 0;
        for (const PrintSbor::CBaseElement* e : model.GetElementsCopy())
            machines += e->GetType() == 5;
    }
    state.counters["machines"] = double(machines);
    // The number of nodes asked for, to be read beside the machines they yielded.
    state.counters["nodes"] = double(s->machineNodes.size());
}
BENCHMARK(BM_MachineCollection)->ArgName("regions")->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // The session is let go here, before app is destroyed. Left to the static in held(), it would
    // close the base after main had returned and the application object was gone.
    held().reset();
    return code;
}
