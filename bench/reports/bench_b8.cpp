// The collection release program's run over the large generated base of
// kind "G": its largest collection of rates (5,165), every table node of it
// in the contents list, one region; the base opened read-only, every rate
// priced as the position card prices it, and the workbook and the region
// file written (b8::Run over b8::BasePricer, as SM_R/B8 runs it).
#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "collections/TForm1Sbornik.h"
#include "core/WDbfFile.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "reports/issue/B8Exchange.h"
#include "reports/issue/TForm1IssueFiles.h"
#include "reports/issue/b8/BasePricer.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

// The exchange folder of the largest collection, written by the editor's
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
        // The collection of rates of the most base rows.
        QHash<QByteArray, int> counts;
        for (positions->First(); !positions->Eof(); positions->Next())
            if (positions->FieldByName("ROST").Bytes() == QByteArrayView(state.RowLetterFirst) &&
                WResurs::IsKodGroupE(CodePage::fromOem(positions->FieldByName("TIP").AsString())))
                ++counts[positions->FieldByName("TIP").AsString() + positions->FieldByName("SBOR").AsString()];
        QByteArray largest;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(largest))
                largest = it.key();
        // Its table nodes in key order.
        std::vector<TForm1IssueFiles::RV> nodes;
        QSet<QByteArray> seen;
        positions->SetIndexName(QStringLiteral("TSTPR_IND"));
        for (positions->First(); !positions->Eof(); positions->Next()) {
            if (positions->FieldByName("ROST").Bytes() != QByteArrayView(state.RowLetterFirst) ||
                positions->FieldByName("TIP").AsString() + positions->FieldByName("SBOR").AsString() != largest)
                continue;
            ++m_rates;
            const QByteArray ded = positions->FieldByName("DED").AsString();
            if (!ded.trimmed().isEmpty() && !seen.contains(ded)) {
                seen.insert(ded);
                nodes.push_back({1, ded, QByteArray(), 0});
            }
        }
        files.Close(positions);
        m_smr = state.SmrDir;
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
