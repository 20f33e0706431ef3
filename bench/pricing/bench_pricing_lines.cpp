// Benchmarks of the engine's lines: CcResource::Set (split code, price type,
// index factors), a norm of 150 lines built from scratch, the calculation of
// its lines and the norm's walks over them, the norm's Calc, the estimate that
// takes the window's tables, and the allocations of small price sets. Every
// allocation of the program is counted (counter allocs, per iteration).

#include "common/BenchMain.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace {
std::atomic<long long> g_allocations{0};
} // namespace

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::aligned_alloc(static_cast<std::size_t>(align),
                                     (size + std::size_t(align) - 1) & ~(std::size_t(align) - 1)))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

namespace {

using namespace LocalSmetaCalculation;

// The allocations made while the benchmark ran, per iteration.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : m_state(state), m_start(g_allocations.load()) {}
    ~AllocationCounter()
    {
        m_state.counters["allocs"] =
            benchmark::Counter(double(g_allocations.load() - m_start), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_state;
    long long m_start;
};

CcResourcePriceType interval(const char* tip, const char* sbor, const char* sborDo, unsigned char type)
{
    CcResourcePriceType t;
    t.SetLowerBound(tip, sbor, "     ");
    t.SetUpperBound(tip, sborDo, "яяяяя");
    t.SetPriceType(type);
    return t;
}

// The price types, intervals and indexes of a base of kind "G" with `extra`
// further intervals of material collections.
void prepare(CcSmeta& smeta, int extra)
{
    CcDefPriceTypes types;
    const unsigned char letters[] = {0xC3, 0xC6, 0xC8, 0xCC, 0xD2};
    for (int kind = 1; kind <= 5; ++kind)
        types.Set(kind, letters[kind - 1]);
    CcResourcePriceTypes intervals;
    intervals.Insert(interval("З", "      ", "   999", 0xC3));
    intervals.Insert(interval("З", "  1000", "  9999", 0xC6));
    intervals.Insert(interval("Х", "      ", "999999", 0xC8));
    intervals.Insert(interval("П", "      ", "999999", 0xCC));
    intervals.Insert(interval("Т", "      ", "999999", 0xD2));
    if (extra == 0)
        intervals.Insert(interval("С", "      ", "999999", 0xCC));
    for (int i = 0; i < extra; ++i) {
        const QByteArray low = QByteArray::number(i * 10).rightJustified(6, ' ');
        const QByteArray high = QByteArray::number(i * 10 + 9).rightJustified(6, ' ');
        intervals.Insert(interval("С", low.constData(), high.constData(), 0xCC));
    }
    intervals.Sort();
    smeta.SetNBCalcOptions('G', false, false, false);
    smeta.SetDefPriceTypes(types);
    smeta.SetResourcePriceTypes(intervals);
}

struct Code {
    Str::CStr kod;
    CcKodSplit split;
};

// 150 resources as a resource part holds them: labour, machines, materials.
std::vector<Code> codes()
{
    std::vector<Code> list;
    for (int i = 0; i < 150; ++i) {
        const char* letter = i == 0 ? "З" : i < 20 ? "Х" : "С";
        const int collection = i == 0 ? 1 : i < 20 ? 91 : 101 + i % 300;
        const QString number = QString::number(i + 1).rightJustified(4, u'0');
        Code c;
        c.kod = Str::CStr(letter) + QString::number(collection) + "-" + number;
        c.split = CcKodSplit(letter, QString::number(collection).rightJustified(6, u' '), "     ", number + u' ');
        list.push_back(c);
    }
    return list;
}

// Set of one line of a norm; items are lines.
void BM_ResourceSet(benchmark::State& state)
{
    CcSmeta smeta;
    prepare(smeta, static_cast<int>(state.range(0)));
    CcNorma norma(&smeta);
    CcResource line(&smeta, &norma);
    const std::vector<Code> list = codes();
    const Str::CStr unit("т"), unitCode("\x11\x12");
    std::size_t i = 0;
    AllocationCounter counter(state);
    for (auto _ : state) {
        line.Set(list[i].kod, list[i].split, unit, unitCode, 1.5L, false, 0);
        benchmark::DoNotOptimize(line.GetPriceType());
        i = i + 1 == list.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_ResourceSet)->Arg(0)->Arg(200);

// A line of the build rows: set and given its three level-1 prices.
void setBuiltLine(CcResource& line, const Code& c)
{
    static const Str::CStr unit("т"), unitCode("\x11\x12");
    line.Set(c.kod, c.split, unit, unitCode, 1.5L, false, 0);
    CcPrices& prices = line.EditSourcePrices(1);
    prices.SetValue(1, 120.5L);
    prices.SetValue(2, 15.25L);
    prices.SetValue(10, 0.5L);
}

// The estimate, the lines' codes and the norm of the build rows.
struct BuildRows {
    CcSmeta smeta;
    const std::vector<Code> list = codes();
    const CcKodSplit normSplit{"Е", "     1", "  101", "   1 "};

    BuildRows() { prepare(smeta, 0); }
    void SetNorma(CcNorma& norma) const { norma.Set("Е01-01-001-01", normSplit, "100 м3", 1, "", false); }
};

// A norm of 150 lines from scratch: the norm, each line made, set, given its
// three level-1 prices and added to both maps of the norm.
void BM_NormaBuild150(benchmark::State& state)
{
    BuildRows rows;
    AllocationCounter counter(state);
    for (auto _ : state) {
        CcNorma norma(&rows.smeta);
        rows.SetNorma(norma);
        for (const Code& c : rows.list) {
            CcResource line(&rows.smeta, &norma);
            setBuiltLine(line, c);
            norma.AddResourceLine(std::move(line));
        }
        benchmark::DoNotOptimize(norma.GetResources().Count());
    }
}
BENCHMARK(BM_NormaBuild150)->Unit(benchmark::kMicrosecond);

// The same norm with room for its lines and each made in place in the
// norm's list (AddResourceLineMade), as the position pricing builds a rate.
void BM_NormaBuild150InPlace(benchmark::State& state)
{
    BuildRows rows;
    AllocationCounter counter(state);
    for (auto _ : state) {
        CcNorma norma(&rows.smeta);
        rows.SetNorma(norma);
        norma.ReserveResourceLines(int(rows.list.size()));
        for (const Code& c : rows.list) {
            norma.AddResourceLineMade([&](CcResource& line) { setBuiltLine(line, c); });
        }
        benchmark::DoNotOptimize(norma.GetResources().Count());
    }
}
BENCHMARK(BM_NormaBuild150InPlace)->Unit(benchmark::kMicrosecond);

// A norm of 150 priced lines in an estimate that rounds every step (1009 = 0),
// accrual 46 = 100, one price level.
struct PricedNorma {
    CcSmeta smeta;
    CcNorma norma{&smeta};

    PricedNorma()
    {
        prepare(smeta, 0);
        CcRoundSets sets;
        for (const unsigned char level : {1, 2}) {
            for (const int code : {1002, 1012})
                sets.GetSet(level).SetValue(code, 6);
            for (const int code : {1003, 1004, 1014})
                sets.GetSet(level).SetValue(code, 2);
        }
        sets.GetSet(100).SetValue(1001, 8);
        sets.GetSet(100).SetValue(1009, 0);
        smeta.SetRoundSets(sets);
        CcNachislenie share;
        share.SetValue(100);
        smeta.GetNachisForChange().Set(46, share);
        norma.Set("Е01-01-001-01", CcKodSplit("Е", "     1", "  101", "   1 "), "100 м3", 2.5L, "", false);
        norma.ApplyAccruals(-2, -1);
        for (const Code& c : codes()) {
            CcResource line(&smeta, &norma);
            line.Set(c.kod, c.split, "т", "", 1.37L, false, 0);
            CcPrices& prices = line.EditSourcePrices(1);
            prices.SetValue(1, 120.53L);
            prices.SetValue(2, 15.27L);
            prices.SetValue(10, 0.57L);
            norma.AddResourceLine(line);
        }
    }
};

// Every line's CalcAllLevels at the estimate's level; items are lines.
void BM_NormaLinesCalc150(benchmark::State& state)
{
    PricedNorma p;
    CcResources& lines = p.norma.GetResources();
    AllocationCounter counter(state);
    for (auto _ : state) {
        for (int i = 0; i < lines.Count(); ++i)
            lines.Get(i).CalcAllLevels(true, false, false, false);
        benchmark::DoNotOptimize(lines.Get(0).GetTotalPrices(1).GetValue(1));
    }
    state.SetItemsProcessed(state.iterations() * lines.Count());
}
BENCHMARK(BM_NormaLinesCalc150)->Unit(benchmark::kMicrosecond);

// The machinists' labour over the 150 lines.
void BM_NormaCalcZTM150(benchmark::State& state)
{
    PricedNorma p;
    p.norma.ApplyAllAccruals();
    AllocationCounter counter(state);
    for (auto _ : state) {
        int labourLine = 0;
        benchmark::DoNotOptimize(p.norma.CalcZTM(&labourLine));
    }
}
BENCHMARK(BM_NormaCalcZTM150)->Unit(benchmark::kMicrosecond);

// Each of the 150 lines taken off one price set.
void BM_NormaSubtractLines150(benchmark::State& state)
{
    PricedNorma p;
    const CcResources& lines = p.norma.GetResources();
    AllocationCounter counter(state);
    for (auto _ : state) {
        CcPrices set;
        for (int i = 0; i < lines.Count(); ++i)
            lines.Get(i).SubtractFromPrices(set);
        benchmark::DoNotOptimize(set.GetValue(1));
    }
}
BENCHMARK(BM_NormaSubtractLines150)->Unit(benchmark::kMicrosecond);

// A norm of n lines (a share of the 150 codes in their order) calculated by
// Calc, forced, as the position pricing calculates it: the norm built and its
// lines priced before timing. Kind 'G' one level; 'M' the two runs of a base
// "M"; '2' two levels at level 2 with every line in a resource calculation.
struct CalcNorma {
    CcSmeta smeta;
    CcResCalc resCalc;
    CcNorma norma{&smeta};

    CalcNorma(int n, char kind)
    {
        prepare(smeta, 0);
        if (kind == 'M')
            smeta.SetNBCalcOptions('M', false, false, false);
        CcRoundSets sets;
        for (const unsigned char level : {1, 2}) {
            for (const int code : {1002, 1012})
                sets.GetSet(level).SetValue(code, 6);
            for (const int code : {1003, 1004, 1014})
                sets.GetSet(level).SetValue(code, 2);
        }
        sets.GetSet(100).SetValue(1001, 8);
        sets.GetSet(100).SetValue(1005, 4);
        sets.GetSet(100).SetValue(1009, 0);
        smeta.SetRoundSets(sets);
        if (kind == '2') {
            smeta.SetCalcOptions(2, 2, 2, 1, false, false, false, 0);
            smeta.CopyParamsToResCalc(resCalc);
            resCalc.GetDefPriceTypes() = smeta.GetDefPriceTypes();
            resCalc.SetResourcePriceTypes(smeta.GetResourcePriceTypes());
            smeta.SetResCalc(&resCalc, 0);
        }
        norma.Set("Е01-01-001-01", CcKodSplit("Е", "     1", "  101", "   1 "), "100 м3", 2.5L, "", false);
        norma.SetAccrualBases(255, 255);
        norma.EditLevelValues(1).SetValue(301, 112);
        norma.EditLevelValues(1).SetValue(302, 65);
        CcPrices& own = norma.EditSourcePrices(1);
        own.SetValue(2, 1520.35L);
        own.SetValue(3, 820.17L);
        own.SetValue(4, 110.5L);
        own.SetValue(5, 12040.9L);
        norma.EditSourcePrices(2) = own;
        const std::vector<Code> list = codes();
        for (int i = 0; i < n; ++i) {
            const Code& c = list[static_cast<std::size_t>(i * 150 / n)];
            CcResource line(&smeta, &norma);
            // Every other line of lower case: summed into the norm's prices.
            Str::CStr kod = c.kod;
            if (i % 2 == 1)
                kod = kod.toLower();
            line.Set(kod, c.split, "т", "", 1.37L, false, 0);
            for (const unsigned char level : {1, 2}) {
                CcPrices& prices = line.EditSourcePrices(level);
                prices.SetValue(1, 120.53L * level);
                prices.SetValue(2, 15.27L * level);
                prices.SetValue(10, 0.57L);
            }
            if (kind == '2') {
                CcResource& entry = resCalc.SetResource(c.split, line);
                for (const unsigned char level : {1, 2}) {
                    CcPrices& prices = entry.EditCalcPrices(level);
                    prices.SetValue(1, 121.53L * level);
                    prices.SetValue(2, 16.27L * level);
                    prices.SetValue(10, 0.58L);
                }
            }
            norma.AddResourceLine(line);
        }
    }
};

// Calc of the norm; items are lines.
void BM_NormaCalc(benchmark::State& state, char kind)
{
    CalcNorma p(static_cast<int>(state.range(0)), kind);
    AllocationCounter counter(state);
    for (auto _ : state) {
        p.norma.Calc(true);
        benchmark::DoNotOptimize(p.norma.GetUnitPrices(0).GetValue(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_NormaCalc, G, 'G')->Arg(20)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NormaCalc, M, 'M')->Arg(20)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NormaCalc, TwoLevelsResCalc, '2')->Arg(20)->Arg(150)->Unit(benchmark::kMicrosecond);

// The position card's sets of a calculated norm: the editor's column 3
// (CalcForEditNB, closing algorithm 2), and with `all` the resource-part sets
// of variants 3 and 2 at algorithm 3; items are lines.
void BM_CardSets(benchmark::State& state, bool all)
{
    CalcNorma p(static_cast<int>(state.range(0)), 'G');
    p.norma.Calc(true);
    CcPrices withoutMoney;
    AllocationCounter counter(state);
    for (auto _ : state) {
        const CcPrices first = CcPrices::CalcForEditNB(p.norma, 3, 2, 3, false, false);
        benchmark::DoNotOptimize(first.GetValue(1));
        if (all) {
            withoutMoney.Clear();
            for (const unsigned char variant : {3, 2}) {
                const CcPrices set = CcPrices::CalcForNorma(p.norma, 3, variant, false, withoutMoney, 1, false);
                benchmark::DoNotOptimize(set.GetValue(1));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_CardSets, Editor, false)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CardSets, AllThree, true)->Arg(20)->Arg(150)->Unit(benchmark::kMicrosecond);

// The variant set of an enlarged norm of 20 lines with its cost composition
// (limited expenses 0001, 0002, 0003, 0011, 0014 and 0008).
void BM_VariantWithComposition(benchmark::State& state)
{
    CalcNorma p(20, 'G');
    p.norma.SetNCS(true);
    const char* ids[] = {"0001", "0002", "0003", "0011", "0014", "0008"};
    for (const char* id : ids) {
        CcOtherExpensesNCS e;
        e.SetId(id);
        e.SetUnit(kUnitPercent, 1);
        e.SetValue(2.5L, 1);
        p.norma.GetOtherExpensesNCS().Add(e);
    }
    AllocationCounter counter(state);
    for (auto _ : state) {
        const CcPrices set = CcPrices::CalcVariantForNorma(p.norma, 1, 3, true);
        benchmark::DoNotOptimize(set.GetValue(1));
    }
}
BENCHMARK(BM_VariantWithComposition)->Unit(benchmark::kMicrosecond);

// An estimate made and given the window's tables, as every pricing of a position makes one.
void BM_SmetaWithTheWindowTables(benchmark::State& state)
{
    CcSmeta window;
    prepare(window, 200);
    const CcDefPriceTypes& types = window.GetDefPriceTypes();
    const CcResourcePriceTypes& intervals = window.GetResourcePriceTypes();
    AllocationCounter counter(state);
    for (auto _ : state) {
        CcSmeta smeta;
        smeta.SetDefPriceTypes(types);
        smeta.SetResourcePriceTypes(intervals);
        smeta.SetNBCalcOptions('G', false, false, false);
        benchmark::DoNotOptimize(smeta.GetResourcePriceTypes().Count());
    }
}
BENCHMARK(BM_SmetaWithTheWindowTables);

// A price set filled with up to 8 keys, copied and emptied again.
void BM_PriceSetUpTo8Keys(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    AllocationCounter counter(state);
    for (auto _ : state) {
        CcPrices prices;
        for (int k = 0; k < keys; ++k)
            prices.SetValue(k * 3 + 1, k * 1.5L);
        CcPrices copy = prices;
        copy.Clear();
        benchmark::DoNotOptimize(prices.GetValue(1));
        benchmark::DoNotOptimize(copy.Count());
    }
}
BENCHMARK(BM_PriceSetUpTo8Keys)->Arg(8)->Arg(9);

} // namespace

int main(int argc, char** argv)
{
    return bench_support::runBenchmarks(argc, argv);
}
