// The collection release program's run over the large generated base of
// kind "G": 5,165 rates (whole tables of its largest collections of rates,
// as many as its largest collection holds of materials) in the contents
// list, one region; the base opened read-only, every rate
// priced as the position card prices it, and the workbook and the region
// file written (b8::Run over b8::BasePricer, as SM_R/B8 runs it).
#include "RateCollections.h"
#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "collections/TForm1Sbornik.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "reports/issue/B8Exchange.h"
#include "reports/issue/TForm1IssueFiles.h"
#include "reports/issue/b8/BasePricer.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <memory>

namespace {

// The exchange folder of those tables, written by the editor's
// writers while the base is open; the base closed afterwards.
class Exchange {
public:
    Exchange() : m_root(bench_support::installation("large", basegen::Size::large()))
    {
        bench_support::WorkingSession session(m_root, bench_support::WorkingSession::Undo::Off);
        if (!session.Opened() || session.base.regions.RayonList.empty())
            return;
        TForm1& form = session.base.form;
        MainWindowState& state = session.base.state;
        session.base.regions.CurRayon = session.base.regions.RayonList.front();
        WDbfFile files;
        WDbfFile::TablePtr positions;
        if (!files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 0))
            return;
        // As many rates as the largest collection of the base holds of
        // materials, whole tables of the largest collections of rates.
        const bench_support::RateTables t = bench_support::largestRateTables(*positions, state.RowLetterFirst, 5165);
        std::vector<TForm1IssueFiles::RV> nodes;
        for (const QByteArray& ded : t.nodes)
            nodes.push_back({1, ded, QByteArray(), 0});
        m_rates = t.nodeRates;
        const QByteArray largest = t.collections.isEmpty() ? QByteArray() : *t.collections.cbegin();
        files.Close(positions);
        m_smr = m_root + QStringLiteral("/SM_R/");
        state.SmrDir = m_smr;
        const QString exchange = m_smr + QStringLiteral("RAB/SBOR_PRN/");
        QDir(exchange).removeRecursively();
        QDir().mkpath(exchange);
        TForm1IssueFiles writers(form);
        TForm1IssueFiles::InfoParams info;
        info.kod = TForm1Sbornik(form).MakeKodSbornikaByType(largest.left(1), largest.mid(1), QByteArray(),
                                                             state.Install.TipNB);
        info.name = QStringLiteral("Сборник");
        m_ready = writers.WriteOglavl(nodes, exchange + QStringLiteral("oglavl.txt"), false) &&
                  writers.WriteInfoForB8(exchange, info);
        QFile::copy(state.Install.InstalDbf, m_smr + QStringLiteral("instal1.dbf"));
        session.base.Close();
    }
    bool Ready() const { return m_ready; }
    const QString& Smr() const { return m_smr; }
    int Rates() const { return m_rates; }

private:
    QString m_root, m_smr;
    int m_rates = 0;
    bool m_ready = false;
};

std::unique_ptr<Exchange>& held()
{
    static std::unique_ptr<Exchange> exchange;
    return exchange;
}

// Goal: under 15 s for the pricing and both files.
void BM_B8LargestCollection(benchmark::State& state)
{
    Exchange* e = bench_support::heldSession(held(), state);
    if (!e)
        return;
    for (auto _ : state) {
        b8::BasePricer pricer(e->Smr());
        if (b8::Run(e->Smr(), pricer) != b8::Done)
            state.SkipWithError("the run failed");
    }
    state.counters["rates"] = double(e->Rates());
}
BENCHMARK(BM_B8LargestCollection)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
