// The issue of unit-rate collections over the large generated base of kind
// "G": the print model of its largest collections of rates (their table
// nodes in key order up to 5,165 rates, as many as its largest collection
// holds of materials) in 3 regions, that model printed as the RTF
// collection, and the C1 check of the collections' rates across 5 regions.
#include "RateCollections.h"
#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "pricechecks/ResCenaC1Check.h"
#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"
#include "reports/collections/PrintSborModel.h"
#include "reports/issue/TForm1PrintSbornik.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::installation("large", basegen::Size::large()), Undo::Off)
    {
        if (!Opened() || base.regions.RayonList.empty()) {
            std::fprintf(stderr, "opened %d, regions %d\n", int(Opened()), int(base.regions.RayonList.size()));
            return;
        }
        base.regions.CurRayon = base.regions.RayonList.front();
        // The collections of unit rates of the most base rows, the largest
        // first, until they hold as many rates as the largest collection of
        // the base (5,165 materials); and their table nodes in key order.
        WDbfFile files;
        WDbfFile::TablePtr positions;
        MainWindowState& state = base.state;
        if (!files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 0))
            return;
        bench_support::RateTables t = bench_support::largestRateTables(*positions, state.RowLetterFirst, kRates);
        collections = t.collections;
        rates = t.rates;
        nodeRates = t.nodeRates;
        for (const QByteArray& ded : t.nodes)
            nodes.push_back({1, ded, QByteArray(), 0});
        files.Close(positions);
    }
    ~Session() { base.Close(); }
    bool Ready() const { return Opened() && !nodes.empty(); }
    std::vector<RegionState::sRayon> regions(size_t n) const
    {
        const auto& list = base.regions.RayonList;
        return {list.begin(), list.begin() + qsizetype(std::min(n, list.size()))};
    }

    static constexpr int kRates = 5165;
    QSet<QByteArray> collections; // TIP + SBOR as stored
    int rates = 0;
    int nodeRates = 0; // the base rows of the nodes taken
    std::vector<TForm1PrintSbornik::RV> nodes;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Goal: under 5 s for 3 regions.
void BM_UnitRateModel(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const auto regions = s->regions(size_t(state.range(0)));
    size_t norms = 0;
    for (auto _ : state) {
        std::vector<TForm1PrintSbornik::RV> entries = s->nodes;
        PrintSbor::CSbornik model;
        if (!TForm1PrintSbornik(s->base.form).FillPrintSbornik(entries, regions, {}, model))
            state.SkipWithError("the model was not filled");
        norms = 0;
        for (PrintSbor::CBaseElement* e : model.GetElements())
            if (auto* table = dynamic_cast<PrintSbor::CTable*>(e))
                for (PrintSbor::CBaseTableElement* t : table->GetElements())
                    norms += t->GetType() == 3 ? 1 : 0;
    }
    state.counters["norms"] = double(norms);
    state.counters["collections"] = double(s->collections.size());
}
BENCHMARK(BM_UnitRateModel)->ArgName("regions")->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 10 s.
void BM_UnitRateCollectionRtf(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    std::vector<TForm1PrintSbornik::RV> entries = s->nodes;
    PrintSbor::CSbornik model;
    TForm1PrintSbornik(s->base.form).FillPrintSbornik(entries, s->regions(3), {}, model);
    QTemporaryDir dir;
    ui::SilentFeedback feedback;
    for (auto _ : state) {
        CtOutFrmSborWithRazdWithoutB8 form(feedback, dir.filePath(QStringLiteral("sbornik.rtf")), model);
        if (!form.Run())
            state.SkipWithError("the form failed");
    }
}
BENCHMARK(BM_UnitRateCollectionRtf)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 10 s for 5 regions.
void BM_C1AcrossRegions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    MainWindowState& st = s->base.state;
    st.ProgramFolder = QDir::tempPath() + QStringLiteral("/kalmora-bench-issue/");
    QDir().mkpath(st.ProgramFolder + QStringLiteral("Kalmora"));
    CheckResursOptions options;
    options.ZatTruda = true;
    options.NoUseOtkrRes = false;
    const auto regions = s->regions(size_t(state.range(0)));
    for (auto _ : state) {
        ResCenaC1Check check(s->base.form);
        std::vector<ResCenaC1Check::Rate> rates;
        for (const QByteArray& key : s->collections) {
            PartOf<SbornikState>(s->base.form).CurSbornik.TIP = key.left(1);
            PartOf<SbornikState>(s->base.form).CurSbornik.SBOR = key.mid(1);
            if (!check.TableRates(true, rates))
                state.SkipWithError("no rates");
        }
        check.ProtocolC1ForRayons(rates, options, regions);
        state.counters["rates"] = double(rates.size());
    }
}
BENCHMARK(BM_C1AcrossRegions)->ArgName("regions")->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
