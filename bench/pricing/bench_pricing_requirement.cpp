// The MTSN index coefficients and the resource requirement: loading 10,000
// ranges, one cached GetKoefs, one first look-up, and CalcPotreb of many
// calculated norms into one resource calculation.

#include "common/BenchMain.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "pricing/ClBaseNaklPribylForMTSN.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <random>
#include <vector>

namespace {

using namespace LocalSmetaCalculation;

QByteArray packedNumber(unsigned value, int digits)
{
    // Pads with blanks on the left before packing: 7 in 6 digits becomes five blanks and "7".
    // Ranges and keys both go through here, so equal numbers give equal bytes. A number longer
    // than `digits` is not cut.
    return commondll::upacksU(QByteArray::number(value).rightJustified(digits, ' '));
}

struct Key {
    QByteArray tip, sbor, tabl, poz;
};

// 10,000 ranges of resource codes: 5 letters, 200 collections of 10 tables
// each, a range a table of positions 1 to 500.
struct Koefs {
    QTemporaryDir dir;
    QString path;
    ClBaseNaklPribylForMTSN koefs;
    std::vector<Key> keys;

    // Makes the coefficient table, closes it, opens it through the class under test and only then
    // draws the keys. The path is kept because BM_LoadKoefRanges opens the same file again.
    Koefs()
    {
        path = dir.filePath("K98_9801.dbf");
        QList<dbf::FieldDef> fields;
        for (const char* f : {"TIP", "SBOR", "TABL", "POZ", "TIP_DO", "SBOR_DO", "TABL_DO", "POZ_DO"})
            fields.append({f, 'C', QByteArray(f).startsWith("TIP") ? 1 : 3});
        for (const char* f : {"K2", "K3", "K4", "K5"})
            fields.append({f, 'C', 3});
        dbf::createTable(path, fields);
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        const char* letters[] = {"С", "Х", "З", "П", "Т"};
        std::mt19937 random(10000);
        for (unsigned i = 0; i < 10000; ++i) {
            // The row number is split into letter, collection and table, each combination once.
            // Row 4321 gives letter 4321 / 2000 = 2 ("З"), collection 1 + 432 % 200 = 33 and table
            // 1 + 1 = 2.
            const QByteArray tip = CodePage::toOem(QString::fromUtf8(letters[i / 2000]));
            const QByteArray sbor = packedNumber(1 + i / 10 % 200, 6), tabl = packedNumber(1 + i % 10, 6);
            t.Append();
            t.FieldByName("TIP").SetAsString(tip);
            t.FieldByName("TIP_DO").SetAsString(tip);
            t.FieldByName("SBOR").SetAsString(sbor);
            t.FieldByName("SBOR_DO").SetAsString(sbor);
            t.FieldByName("TABL").SetAsString(tabl);
            t.FieldByName("TABL_DO").SetAsString(tabl);
            t.FieldByName("POZ").SetAsString(packedNumber(1, 6));
            t.FieldByName("POZ_DO").SetAsString(packedNumber(500, 6));
            // Coefficients run from 0.85 to 1.25 in steps of 0.01, written with two decimals and
            // filled with blanks on the right to 6 characters before packing, while the codes
            // above are filled on the left.
            for (const char* k : {"K2", "K3", "K4", "K5"})
                t.FieldByName(k).SetAsString(
                    commondll::upacksU(QByteArray::number(0.85 + (random() % 41) / 100.0, 'f', 2).leftJustified(6)));
            t.Post();
        }
        t.Close();
        koefs.OpenKoefFile(path);
        for (unsigned i = 0; i < 2000; ++i) {
            // The number r is taken apart by the same formulas as the rows above, so letter,
            // collection and table always exist in the file. Only the position can miss: it runs
            // to 600 while the ranges end at 500, so about one key in six finds no range.
            const unsigned r = random() % 10000;
            keys.push_back({CodePage::toOem(QString::fromUtf8(letters[r / 2000])), packedNumber(1 + r / 10 % 200, 6),
                            packedNumber(1 + r % 10, 6), packedNumber(1 + random() % 600, 6)});
        }
    }
};

Koefs& koefs()
{
    // One object serves the three benchmarks of the coefficients, so what GetKoefs keeps from one
    // of them is still there for the next.
    static Koefs held;
    return held;
}

void BM_LoadKoefRanges(benchmark::State& state)
{
    Koefs& k = koefs();
    for (auto _ : state) {
        ClBaseNaklPribylForMTSN loaded;
        benchmark::DoNotOptimize(loaded.OpenKoefFile(k.path));
    }
}
BENCHMARK(BM_LoadKoefRanges)->Unit(benchmark::kMillisecond);

void BM_GetKoefsCached(benchmark::State& state)
{
    Koefs& k = koefs();
    long double k2 = 0, k3 = 0, k4 = 0, k5 = 0;
    // Asks for each key once before timing, so the timed loop meets only keys that were asked for
    // already and measures the repeated call.
    for (const Key& key : k.keys)
        k.koefs.GetKoefs(key.tip, key.sbor, key.tabl, key.poz, k2, k3, k4, k5);
    std::size_t i = 0;
    for (auto _ : state) {
        const Key& key = k.keys[i];
        benchmark::DoNotOptimize(k.koefs.GetKoefs(key.tip, key.sbor, key.tabl, key.poz, k2, k3, k4, k5));
        i = (i + 1) % k.keys.size();
    }
}
BENCHMARK(BM_GetKoefsCached);

void BM_FindKoefs(benchmark::State& state)
{
    Koefs& k = koefs();
    ClBaseNaklPribylForMTSN::SIndex out;
    std::size_t i = 0;
    for (auto _ : state) {
        const Key& key = k.keys[i];
        // Calls Find directly over the same keys in the same order as BM_GetKoefsCached, so the
        // two times show what the repeated GetKoefs saves.
        benchmark::DoNotOptimize(k.koefs.Find(key.tip, key.sbor, key.tabl, key.poz, out));
        i = (i + 1) % k.keys.size();
    }
}
BENCHMARK(BM_FindKoefs);

// 1,000 calculated norms of 20 lines each, drawn from 400 resources of
// labour, machines and materials, added into one resource calculation.
struct Norms {
    // Declared before the norms, so it is destroyed after them: each norm and line was given a
    // pointer to this estimate.
    CcSmeta smeta;
    std::vector<std::unique_ptr<CcNorma>> norms;

    // Sets up the estimate completely before the first norm is made, because the lines are
    // calculated against it as they are added. The fixed seed keeps the norms the same from run to
    // run.
    Norms()
    {
        CcDefPriceTypes types;
        const unsigned char letters[] = {0xC3, 0xC6, 0xC8, 0xCC, 0xD2};
        for (int kind = 1; kind <= 5; ++kind)
            types.Set(kind, letters[kind - 1]);
        smeta.SetDefPriceTypes(types);
        CcResourcePriceTypes intervals;
        // Adds one interval that covers a whole letter, from blank bounds to the highest ones, so
        // the price type depends on the letter alone.
        const auto add = [&intervals](const char* tip, unsigned char type) {
            CcResourcePriceType t;
            t.SetLowerBound(tip, "      ", "     ");
            t.SetUpperBound(tip, "999999", "яяяяя");
            t.SetPriceType(type);
            intervals.Insert(t);
        };
        add("З", 0xC3);
        add("Х", 0xC8);
        add("С", 0xCC);
        // The widths match the bounds above, 6 characters for the collection and 5 for the last
        // part. They are set before the sort, and the estimate gets the table only once it is
        // sorted.
        intervals.SetWidths(6, 5);
        intervals.Sort();
        smeta.SetResourcePriceTypes(intervals);
        smeta.SetNBCalcOptions('G', false, false, false);
        CcRoundSets sets;
        for (const unsigned char level : {1, 2})
            for (const short code : {1002, 1003, 1004, 1012, 1014})
                sets.GetSet(level).SetValue(code, 2);
        for (const auto& [code, digits] : {std::pair<short, int>{1001, 8}, {1005, 4}, {1008, 0}, {1009, 0}})
            sets.GetSet(100).SetValue(code, digits);
        smeta.SetRoundSets(sets);
        smeta.SetPriceLevel(2);
        CcNachislenie all;
        all.SetValue(100);
        all.SetKind('%');
        smeta.GetNachisForChange().Set(46, all);
        std::mt19937 random(1000);
        const char* tips[] = {"З", "Х", "С"};
        for (int n = 0; n < 1000; ++n) {
            auto norma = std::make_unique<CcNorma>(&smeta);
            norma->Set("Е01-01-001-01", CcKodSplit("Е", "     1", "   1 ", "   1 "), "100 м3", 1 + random() % 5, "",
                       false);
            norma->ApplyAccruals(-2, -1);
            for (int l = 0; l < 20; ++l) {
                // One number stands for a resource: r = 123 gives letter "З" (123 % 3 = 0),
                // collection 4 and position 4. The same r gives the same code in any norm, so
                // lines of different norms meet in one resource of the calculation.
                const unsigned r = random() % 400;
                const QString sbor = QString::number(1 + r % 40).rightJustified(6, u' ');
                const QString poz = QString::number(1 + r / 40).rightJustified(4, u' ') + u' ';
                CcResource line(&smeta, norma.get());
                line.Set(QString::fromUtf8(tips[r % 3]) + QString::number(r),
                         CcKodSplit(tips[r % 3], sbor, "     ", poz), "", "", 0.5L + random() % 100 / 10.0L, false, 0);
                // The price, 10 to 16, comes from r and not from a new draw, so a resource costs
                // the same in each norm that has it, at both levels.
                for (const unsigned char level : {1, 2})
                    line.EditSourcePrices(level).SetValue(1, 10 + r % 7);
                // Calc is called on what AddResourceLine returns and not on the local line, which
                // is gone at the end of this round.
                norma->AddResourceLine(line).Calc(true);
            }
            // Norms are held by pointer, so they keep their address while the vector grows; their
            // lines were made with that address.
            norms.push_back(std::move(norma));
        }
    }
};

Norms& norms()
{
    static Norms held;
    return held;
}

void BM_CalcPotreb1000Norms(benchmark::State& state)
{
    Norms& held = norms();
    for (auto _ : state) {
        // A new calculation for each iteration; otherwise later iterations would add to resources
        // already there and measure something else. The benchmark's argument, 0 or 1, becomes the
        // flag of CalcPotreb.
        CcResCalc target;
        for (auto& n : held.norms)
            n->CalcPotreb(&target, state.range(0) != 0);
        benchmark::DoNotOptimize(target.Count());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(held.norms.size()));
}
BENCHMARK(BM_CalcPotreb1000Norms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// As the resource selection adds them: each norm just calculated, its lines
// in the cache (50 norms of 20 lines, 20 times over into one calculation).
void BM_CalcPotrebHotLines(benchmark::State& state)
{
    Norms& held = norms();
    for (auto _ : state) {
        CcResCalc target;
        // The norms go round in turn, so each one comes back after 49 others; a set this small is
        // meant to stay in the cache.
        for (int round = 0; round < 20; ++round)
            for (int n = 0; n < 50; ++n)
                held.norms[size_t(n)]->CalcPotreb(&target, false);
        benchmark::DoNotOptimize(target.Count());
    }
    // Items are lines here: 20 rounds of 50 norms make 1,000 calls of 20 lines each, 20,000 an
    // iteration. BM_CalcPotreb1000Norms counts norms, so the two item rates are in different
    // units.
    state.SetItemsProcessed(state.iterations() * 1000 * 20);
}
BENCHMARK(BM_CalcPotrebHotLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
