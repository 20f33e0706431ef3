// The side tables of enlarged norms on a large generated base of kind G
// (a copy of its own, since some benchmarks write): the five readers of one
// norm with the tables held open, a rewriting of one norm's limits and of
// its indicators, and a new current value over every enlarged norm, each with
// the hot journal's syncs off (durable:0) and on. See docs/PERFORMANCE.md.

#include "attributes/TLimitZatrat.h"
#include "attributes/TProchieResurs.h"
#include "attributes/TTechPokazatel.h"
#include "basefiles/WResursDeltaK.h"
#include "common/BenchMain.h"
#include "common/GeneratedInstallation.h"
#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Scripted.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

struct Session {
    // A profile of its own: the benchmarks write to it, and a shared large base
    // made before the side tables were generated lacks them.
    QString root = bench_support::installation("attributes", basegen::Size::large());
    OpenBase base;
    ui::ScriptedMessages boxes;
    QList<PositionKey> norms;

    Session()
    {
        installSchemaTagProvider();
        StoredPath::setDefaultDriveRoot(root);
        TCommonDLL::SetProgramDir(root + QStringLiteral("/bin"));
        ui::installMessages(&boxes);
        base.SetFolders(root + QStringLiteral("/NB/DEMO_G"), root + QStringLiteral("/NB"));
        WResursDeltaK(base).Open();
        if (dbf::Table* t = TLimitZatrat(base).Table()) {
            QByteArray last;
            for (t->First(); !t->Eof(); t->Next()) {
                const QByteArray key = t->FieldByName("TIP").AsString() + t->FieldByName("SBOR").AsString() +
                                       t->FieldByName("TABL").AsString() + t->FieldByName("POZ").AsString();
                if (key != last)
                    norms.append(*PositionKey::FromStored(key.leftJustified(10, ' ')));
                last = key;
            }
        }
    }
    ~Session()
    {
        base.Forget();
        ui::installMessages(nullptr);
        StoredPath::clearDriveMap();
    }
    bool Ready() const { return !norms.isEmpty(); }
};

std::unique_ptr<Session> held;

// The five readers the calculation calls for one norm, the tables open.
void BM_ReadOneNorm(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held, state);
    if (!s)
        return;
    qsizetype i = 0;
    for (auto _ : state) {
        const PositionKey& key = s->norms[i++ % s->norms.size()];
        std::vector<TLimitZatrat::stLimitZatrat> limits;
        std::vector<TTechPokazatel::stPokazateli> indicators;
        std::vector<TTechPokazatel::stTX> elements;
        std::vector<TProchieResurs::stResurs> others;
        TLimitZatrat(s->base).LoadLimits(key, limits);
        TTechPokazatel(s->base).LoadPokazateli(key, indicators);
        TTechPokazatel(s->base).LoadTX(key, elements);
        TProchieResurs(s->base).LoadProchieResurs(key, others);
        QString delta, k, mat, zpm;
        const QByteArray stored = key.Stored();
        WResursDeltaK(s->base).ReadDelta({stored.left(1), stored.mid(1, 3), stored.mid(4, 3), stored.mid(7, 3)},
                                         {"\x91", "101", "001", "001"}, delta, k, mat, zpm);
        benchmark::DoNotOptimize(limits.size() + indicators.size() + elements.size() + others.size());
    }
    state.counters["norms"] = double(s->norms.size());
}
BENCHMARK(BM_ReadOneNorm)->Unit(benchmark::kMicrosecond);

void BM_StoreLimitsOfOneNorm(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held, state);
    if (!s)
        return;
    dbf::setDurable(state.range(0) != 0);
    qsizetype i = 0;
    for (auto _ : state) {
        const PositionKey& key = s->norms[i++ % s->norms.size()];
        std::vector<TLimitZatrat::stLimitZatrat> rows;
        TLimitZatrat(s->base).LoadLimits(key, rows);
        // One value turned each time: the rows as stored write nothing.
        if (!rows.empty())
            rows.front().LIMVAL_TEK = rows.front().LIMVAL_TEK == u"1" ? QStringLiteral("2") : QStringLiteral("1");
        benchmark::DoNotOptimize(TLimitZatrat(s->base).StoreLimits(key, rows));
    }
}
BENCHMARK(BM_StoreLimitsOfOneNorm)->ArgName("durable")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WriteIndicatorsOfOneNorm(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held, state);
    if (!s)
        return;
    dbf::setDurable(state.range(0) != 0);
    qsizetype i = 0;
    for (auto _ : state) {
        const PositionKey& key = s->norms[i++ % s->norms.size()];
        std::vector<TTechPokazatel::stPokazateli> rows;
        TTechPokazatel(s->base).LoadPokazateli(key, rows);
        benchmark::DoNotOptimize(TTechPokazatel(s->base).WritePokazateliValues(key, 1, rows));
    }
}
BENCHMARK(BM_WriteIndicatorsOfOneNorm)->ArgName("durable")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "Для всех позиций НБ...": a new current value of one expense in every
// enlarged norm of the base.
void BM_NewValueForAllPositions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held, state);
    if (!s)
        return;
    dbf::setDurable(state.range(0) != 0);
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(TLimitZatrat(s->base).SetCurrentValue(QStringLiteral("0019"), QString::number(++n),
                                                                       TLimitZatrat::ScopeAll, 0, s->norms[0], {}));
}
BENCHMARK(BM_NewValueForAllPositions)->ArgName("durable")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int result = bench_support::runBenchmarks(argc, argv);
    dbf::setDurable(true);
    held.reset();
    return result;
}
