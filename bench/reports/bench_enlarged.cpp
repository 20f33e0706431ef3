// The printing of enlarged-rate collections over the large generated base of
// kind "G": the enlarged-rate print model of 1,000 enlarged norms (their table
// nodes in key order) in the first region, and that model printed as the RTF
// collection "SbornikEnlarge".
#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "reports/enlarged/CtOutFrmSborEnlarge.h"
#include "reports/enlarged/PrintSborEnlarged.h"
#include "reports/enlarged/commands/TForm1PrintUkrupnenka.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

namespace {

// An open base with the first region made current and the table nodes of the enlarged norms chosen
// once. Both benchmarks draw on it through fill(), so the choice of nodes is not part of their
// time.
class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::installation("large", basegen::Size::large()), Undo::Off)
    {
        // Each early return leaves nodes empty, which Ready() reports as false.
        if (!Opened() || base.regions.RayonList.empty())
            return;
        base.regions.CurRayon = base.regions.RayonList.front();
        // The table nodes of enlarged norms in key order, whole, until they
        // hold the norms wanted.
        WDbfFile files;
        WDbfFile::TablePtr positions;
        MainWindowState& state = base.state;
        if (!files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 0))
            return;
        // The tag has to be set before First(): the walk must follow the key order, both for the
        // order of the nodes and for the rows of one node to come together.
        positions->SetIndexName(QStringLiteral("TSTPR_IND"));
        QSet<QByteArray> seen;
        for (positions->First(); !positions->Eof(); positions->Next()) {
            // Only rows with the base row letter count. TIP is stored in the OEM code page, so it
            // is converted before the comparison, and upper-casing accepts either case of the
            // letter.
            if (positions->FieldByName("ROST").Bytes() != QByteArrayView(state.RowLetterFirst) ||
                CodePage::fromOem(positions->FieldByName("TIP").AsString()).toUpper() != u"У")
                continue;
            const QByteArray ded = positions->FieldByName("DED").AsString();
            if (ded.trimmed().isEmpty())
                continue;
            // The limit is tested only when a new node begins, so a node once started is counted
            // to its end. If 996 norms are held and the next node has 10, it is taken and the
            // total is 1,006; the node after it ends the walk.
            if (!seen.contains(ded)) {
                if (norms >= kNorms)
                    break;
                seen.insert(ded);
                nodes.push_back({1, ded, QByteArray(), 0});
            }
            ++norms;
        }
        files.Close(positions);
    }
    // The base is a member of the parent class, so it is still alive here and is closed before the
    // parent's destructor runs.
    ~Session() { base.Close(); }
    bool Ready() const { return Opened() && !nodes.empty(); }
    std::vector<RegionState::sRayon> region() const { return {base.regions.CurRayon}; }
    void fill(PrintSbor::CSbornikE& model)
    {
        // The filling gets its own copy of the entries, so the chosen nodes stay as they are for
        // the next call.
        std::vector<TForm1PrintSbornik::RV> entries = nodes;
        if (!TForm1FillPrintSbornikEnlarge(base.form).FillPrintSbornikEnlarge(entries, region(), false, model))
            std::fprintf(stderr, "the model was not filled\n");
    }

    // A threshold, not an exact count: norms ends above it when the last node overshoots.
    static constexpr int kNorms = 1000;
    int norms = 0;
    std::vector<TForm1PrintSbornik::RV> nodes;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Counts the table elements of type 3 as norms. Elements of the model that are not tables fail the
// cast and are passed over.
size_t normsOf(const PrintSbor::CSbornikE& model)
{
    size_t n = 0;
    for (const PrintSbor::CBaseElement* e : model.GetElementsCopy())
        if (const auto* table = dynamic_cast<const PrintSbor::CTable*>(e))
            for (const PrintSbor::CBaseTableElement* t : table->GetElements())
                n += t->GetType() == 3 ? 1 : 0;
    return n;
}

// Goal: under 5 s.
void BM_EnlargedModel(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    size_t norms = 0;
    for (auto _ : state) {
        PrintSbor::CSbornikE model;
        s->fill(model);
        // Counted within the loop because the model lives for one iteration only.
        norms = normsOf(model);
    }
    state.counters["norms"] = double(norms);
}
BENCHMARK(BM_EnlargedModel)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 10 s.
void BM_EnlargedCollectionRtf(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    PrintSbor::CSbornikE model;
    // Filled before the loop, so only the form's run is timed.
    s->fill(model);
    QTemporaryDir dir;
    ui::SilentFeedback feedback;
    for (auto _ : state) {
        CtOutFrmSborEnlarge form(feedback, dir.filePath(QStringLiteral("enlarged.rtf")), model);
        if (!form.Run())
            state.SkipWithError("the form failed");
    }
    state.counters["norms"] = double(normsOf(model));
}
BENCHMARK(BM_EnlargedCollectionRtf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // The session must go while the application object still exists; left to the static's
    // destructor, it would be closed after main has returned.
    held().reset();
    return code;
}
