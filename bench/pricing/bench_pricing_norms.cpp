// The overhead and profit norms' look-up: 2,000 ranges loaded from a table,
// one look-up of a random position, and 100,000 look-ups as the index
// calculation of a large base makes them.

#include "common/BenchMain.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "pricing/ClBaseNaklPribyl.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <random>
#include <vector>

namespace {

struct Key {
    QByteArray tip, sbor, tabl, poz;
};

QByteArray number(unsigned value)
{
    return QByteArray::number(value);
}

// 2,000 ranges of positions in 40 collections of 50 tables; a third are
// group "0", the rest of group 2 and letter "A". Keys mostly fall inside.
struct Norms {
    QTemporaryDir dir;
    ClBaseNaklPribyl norms;
    std::vector<Key> keys;

    // Writes the norms' table through the dbf layer, closes it and loads it back, then draws the
    // keys. The generator's fixed seed gives the same ranges and keys in each run, so times of
    // different runs can be compared.
    Norms()
    {
        const QString path = dir.filePath("nrsp_00a.dbf");
        QList<dbf::FieldDef> fields;
        for (const char* f : {"NUM", "VAR", "TIP", "SBOR", "TABL", "POZ", "TIP_DO", "SBOR_DO", "TABL_DO", "POZ_DO"})
            fields.append({f, 'C', 3});
        for (const char* f : {"NR_S", "SP_S", "NR_R", "SP_R"})
            fields.append({f, 'C', 8});
        dbf::createTable(path, fields);
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        std::mt19937 random(2000);
        for (unsigned i = 0; i < 2000; ++i) {
            // Collection and table together are unique: i = 137 gives collection 3, table 38. Two
            // ranges never share a table, so a key has at most one range that can hold it.
            const unsigned sbor = 1 + i / 50, tabl = 1 + i % 50, from = 1 + random() % 50;
            t.Append();
            t.FieldByName("NUM").SetAsString(i % 3 == 0 ? "0" : "2");
            t.FieldByName("VAR").SetAsString("A");
            t.FieldByName("TIP").SetAsString("E");
            t.FieldByName("TIP_DO").SetAsString("E");
            t.FieldByName("SBOR").SetAsString(number(sbor));
            t.FieldByName("SBOR_DO").SetAsString(number(sbor));
            t.FieldByName("TABL").SetAsString(number(tabl));
            t.FieldByName("TABL_DO").SetAsString(number(tabl));
            t.FieldByName("POZ").SetAsString(number(from));
            // The range ends 0 to 49 positions after its start, so it is never reversed, and the
            // highest end is 50 + 49 = 99, which fits the three characters of POZ_DO.
            t.FieldByName("POZ_DO").SetAsString(number(from + random() % 50));
            t.FieldByName("NR_S").SetAsString(number(i % 100));
            t.FieldByName("SP_S").SetAsString(number(i % 70));
            t.Post();
        }
        t.Close();
        norms.Load(dir.path(), "AA", QString());
        // Collections 41 and 42 have no range and positions go up to 120, past the highest end of
        // 99, so the look-ups include misses as well as hits. The braces evaluate the three draws
        // from left to right, which keeps the keys repeatable.
        for (unsigned i = 0; i < 100000; ++i)
            keys.push_back({"E", number(1 + random() % 42), number(1 + random() % 50), number(1 + random() % 120)});
    }
};

Norms& norms()
{
    // Built on the first call, which each benchmark makes before its timed loop. The temporary
    // folder lives as long as this object, and BM_LoadNorms needs it because it reads the table
    // again in each iteration.
    static Norms held;
    return held;
}

void BM_FindNorms(benchmark::State& state)
{
    Norms& n = norms();
    ClBaseNaklPribyl::Norms out;
    std::size_t i = 0;
    for (auto _ : state) {
        const Key& k = n.keys[i];
        benchmark::DoNotOptimize(n.norms.FindNorms(k.tip, k.sbor, k.tabl, k.poz, out));
        i = (i + 1) % n.keys.size();
    }
}
BENCHMARK(BM_FindNorms);

void BM_FindNormsLargeBase(benchmark::State& state)
{
    Norms& n = norms();
    ClBaseNaklPribyl::Norms out;
    for (auto _ : state) {
        // The sum uses each look-up's result, so the calls can't be dropped as dead code. One
        // iteration passes over the 100,000 keys and counts them as items.
        int found = 0;
        for (const Key& k : n.keys)
            found += n.norms.FindNorms(k.tip, k.sbor, k.tabl, k.poz, out);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(n.keys.size()));
}
BENCHMARK(BM_FindNormsLargeBase)->Unit(benchmark::kMillisecond);

void BM_LoadNorms(benchmark::State& state)
{
    Norms& n = norms();
    for (auto _ : state) {
        // A new object for each iteration, so the load always starts from an empty one; making and
        // destroying it are part of the time.
        ClBaseNaklPribyl loaded;
        benchmark::DoNotOptimize(loaded.Load(n.dir.path(), "AA", QString()));
    }
}
BENCHMARK(BM_LoadNorms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
