// Speed of local SQL over a generated 2,000,000-row resource-part table (kept in
// the temp folder and reused between runs): one collection selected through
// the position tag (alone and as an OR chain), against the same kind of selection on a field no tag
// covers (a full scan), and an update of one position; and the parse of a
// condition of 25,000 to 200,000 OR terms (its growth with the term count).
#include "common/GeneratedTable.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Query.h"
#include "platform/sql/Quote.h"
#include "platform/sql/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr quint32 kRows = 2'000'000;
constexpr int kCollections = 400; // 5,000 rows each

QByteArray sbor(int collection)
{
    return QByteArray::number(collection).rightJustified(3, '0');
}

// TIP SBOR TABL POZ ROST KOD RASH: rows of a collection lie together, as the
// generator and the editor write them.
QString resourceParts()
{
    const quint32 perCollection = kRows / kCollections;
    return bench_support::generateTable(
        bench_support::tempFolder(QStringLiteral("kalmora-bench-sql")) + QStringLiteral("/r_poz_c.dbf"),
        bench_support::fieldsOf({{"TIP", 'C', 1, 0},
                                 {"SBOR", 'C', 3, 0},
                                 {"TABL", 'C', 3, 0},
                                 {"POZ", 'C', 3, 0},
                                 {"ROST", 'C', 1, 0},
                                 {"KOD", 'C', 10, 0},
                                 {"RASH", 'N', 12, 4}}),
        kRows, [perCollection](quint32 r, char* rec) {
            const int c = int(r / perCollection);
            const quint32 in = r % perCollection;
            char* p = rec + 1;
            p[0] = char(0x91);
            std::memcpy(p + 1, sbor(c).constData(), 3);
            std::memcpy(p + 4, QByteArray::number(in / 100).rightJustified(3, '0').constData(), 3);
            std::memcpy(p + 7, QByteArray::number(in % 100 / 10).rightJustified(3, '0').constData(), 3);
            p[10] = char(0x80 + in % 10);
            const QByteArray kod = "K" + QByteArray::number(r % 9973).rightJustified(9, '0');
            std::memcpy(p + 11, kod.constData(), 10);
            dbf::formatNumber(double(r % 1000) / 8, 12, 4, p + 21);
        });
}

// The program holds its base tables open, so their tags stay built between
// statements; the benchmark does the same.
struct Held {
    QString path;
    dbf::Table table;
    explicit Held(const QString& p) : path(p)
    {
        const QFileInfo fi(p);
        table.SetDatabaseName(fi.absolutePath());
        table.SetTableName(fi.fileName());
        table.Open();
        if (table.IndexDefs().isEmpty())
            table.AddIndex(QStringLiteral("TSTPR_IND"), QStringLiteral("TIP+SBOR+TABL+POZ+ROST"));
        table.SetIndexName(QStringLiteral("TSTPR_IND"));
    }
};

Held& held()
{
    static Held h(resourceParts());
    return h;
}

void BM_SelectOneCollectionByTag(benchmark::State& state)
{
    Held& h = held();
    sql::Query q;
    q.SetDatabaseName(QFileInfo(h.path).absolutePath());
    q.SetSQL("SELECT * FROM r_poz_c WHERE TIP = '\x91' AND SBOR = :SBOR ORDER BY TIP, SBOR, TABL, POZ");
    int c = 0;
    for (auto _ : state) {
        q.ParamByName("SBOR").SetAsString(sbor(c++ % kCollections));
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
        q.Close();
    }
    state.SetItemsProcessed(state.iterations() * (kRows / kCollections));
}
BENCHMARK(BM_SelectOneCollectionByTag)->Unit(benchmark::kMillisecond);

void BM_SelectTwentyCollectionsByOrChain(benchmark::State& state)
{
    Held& h = held();
    QByteArray chain;
    for (int i = 0; i < 20; ++i)
        chain += (i ? " OR SBOR = " : "SBOR = ") + sql::quoteLiteral(sbor(i * 17));
    sql::Query q;
    q.SetDatabaseName(QFileInfo(h.path).absolutePath());
    q.SetSQL("SELECT TIP, SBOR, TABL, POZ FROM r_poz_c WHERE TIP = '\x91' AND (" + chain + ") AND ROST = '\x80'");
    for (auto _ : state) {
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
        q.Close();
    }
    state.SetItemsProcessed(state.iterations() * 20 * (kRows / kCollections));
}
BENCHMARK(BM_SelectTwentyCollectionsByOrChain)->Unit(benchmark::kMillisecond);

void BM_SelectByUntaggedFieldScans(benchmark::State& state)
{
    Held& h = held();
    sql::Query q;
    q.SetDatabaseName(QFileInfo(h.path).absolutePath());
    q.SetSQL("SELECT TIP, SBOR, TABL, POZ FROM r_poz_c WHERE KOD = 'K000000017'");
    for (auto _ : state) {
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
        q.Close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SelectByUntaggedFieldScans)->Unit(benchmark::kMillisecond);

void BM_UpdateOnePosition(benchmark::State& state)
{
    Held& h = held();
    sql::Query q;
    q.SetDatabaseName(QFileInfo(h.path).absolutePath());
    q.SetSQL("UPDATE r_poz_c SET KOD = :KOD WHERE TIP = '\x91' AND SBOR = '200' AND TABL = '001' AND POZ = '002'");
    int i = 0;
    for (auto _ : state) {
        q.ParamByName("KOD").SetAsString("K" + QByteArray::number(i++ % 2));
        q.ExecSQL();
        benchmark::DoNotOptimize(q.RowsAffected());
    }
}
BENCHMARK(BM_UpdateOnePosition)->Unit(benchmark::kMillisecond);

} // namespace

// A contents query of `terms` codes, every tenth with its field in parentheses.
void BM_ParseOrChain(benchmark::State& state)
{
    const int terms = int(state.range(0));
    QByteArray text = "SELECT KOD FROM r_poz_c WHERE ";
    for (int i = 0; i < terms; ++i) {
        if (i > 0)
            text += " OR ";
        text += i % 10 == 0 ? "(KOD) = '" : "KOD = '";
        text += "K" + QByteArray::number(i).rightJustified(9, '0') + "'";
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(sql::parseStatement(text));
    state.SetComplexityN(terms);
    state.SetItemsProcessed(state.iterations() * terms);
}
BENCHMARK(BM_ParseOrChain)
    ->RangeMultiplier(2)
    ->Range(25'000, 200'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
