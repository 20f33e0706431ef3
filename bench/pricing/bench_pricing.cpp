// Micro-benchmarks of the engine's small types: RoundValue, CcRoundBase::Round,
// a 30-key CcPrices and the accrual in effect. Inputs are made before timing.

#include "common/BenchMain.h"
#include "core/Rounding.h"
#include "pricing/CcNachislenie.h"
#include "pricing/CcRoundBase.h"
#include "pricing/CcValues.h"
#include "pricing/NumericTypes.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace LocalSmetaCalculation;
using rounding::RoundValue;
using rounding::RoundValueLiteral;

// Prices and amounts with 3 to 6 decimals, 0.001 to 100,000.
std::vector<long double> amounts()
{
    // The fixed seed repeats the same values from run to run, which keeps timings comparable.
    std::mt19937_64 random(42);
    // The count must stay a power of two, because the loops that use these values wrap their index
    // with a bit mask.
    std::vector<long double> values(4096);
    // The numerator has at most eight digits and the divisor's index runs from 3 to 6: 12345678
    // becomes 12345.678 with index 3 and 12.345678 with index 6.
    for (long double& v : values)
        v = static_cast<long double>(random() % 100000000) / static_cast<long double>(kPow10[3 + random() % 4]);
    return values;
}

// The function is a template argument, not a run-time pointer, so the compiler sees which one is
// called and may inline it. Both variants share this loop and its inputs.
template <long double (*Round)(long double, int, bool, bool)> void roundValue(benchmark::State& state)
{
    const std::vector<long double> values = amounts();
    const int n = static_cast<int>(state.range(0));
    const bool significant = state.range(1) != 0;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Round(values[i], n, significant, false));
        // With 4096 values the mask is 4095: after index 4095, 4096 & 4095 gives 0. This avoids a
        // division inside the timed loop.
        i = (i + 1) & (values.size() - 1);
    }
}
void BM_RoundValue(benchmark::State& state)
{
    roundValue<RoundValue>(state);
}
void BM_RoundValueLiteral(benchmark::State& state)
{
    roundValue<RoundValueLiteral>(state);
}
// The first number is passed as n, the second turns the significant flag on when it is not 0. Keep
// this list equal to the next one so that the two functions can be compared case by case.
BENCHMARK(BM_RoundValue)->Args({2, 0})->Args({4, 0})->Args({6, 1});
BENCHMARK(BM_RoundValueLiteral)->Args({2, 0})->Args({4, 0})->Args({6, 1});

// Every step rounds (1009 = 0): a price of level 2 by code 1004.
void BM_RoundBaseRound(benchmark::State& state)
{
    CcRoundSets sets;
    for (const unsigned char level : {1, 2}) {
        // Codes 1002 and 1012 get 6, the other three get 2, so the call timed below, level 2 with
        // code 1004, has a setting of 2.
        for (const int code : {1002, 1003, 1004, 1012, 1014})
            sets.GetSet(level).SetValue(code, code == 1002 || code == 1012 ? 6 : 2);
    }
    sets.GetSet(100).SetValue(1001, 8);
    sets.GetSet(100).SetValue(1005, 2);
    sets.GetSet(100).SetValue(1009, 0);
    CcRoundBase rounding;
    // The sets are handed over once, after they are filled and before timing, so the loop measures
    // Round and not the setup.
    rounding.SetRoundSets(sets);
    const std::vector<long double> values = amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rounding.Round(values[i], 1004, 2, false));
        i = (i + 1) & (values.size() - 1);
    }
}
BENCHMARK(BM_RoundBaseRound);

// 30 keys as a norm's price sets hold them.
std::vector<int> priceKeys()
{
    // 15 consecutive keys, 0 to 14, and 15 scattered ones up to 9001, all distinct and in
    // ascending order.
    std::vector<int> keys;
    for (int k = 0; k <= 14; ++k)
        keys.push_back(k);
    for (const int k : {20, 21, 30, 31, 40, 301, 302, 303, 401, 402, 501, 511, 8005, 8006, 9001})
        keys.push_back(k);
    return keys;
}

// One iteration reads (writes) all 30 keys; items_per_second counts single gets (sets).
void BM_PricesGet(benchmark::State& state)
{
    const std::vector<int> keys = priceKeys();
    CcPrices prices;
    for (const int key : keys)
        prices.Set(key, key * 1.5L);
    for (auto _ : state) {
        // The sum makes every read count towards a result that is kept; otherwise the compiler
        // could drop the reads.
        long double sum = 0;
        for (const int key : keys)
            sum += prices.GetValue(key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_PricesGet);

void BM_PricesSet(benchmark::State& state)
{
    const std::vector<int> keys = priceKeys();
    CcPrices prices;
    // Each key is set once before timing, so the loop sets keys that have been set before and the
    // first insertions are not measured.
    for (const int key : keys)
        prices.Set(key, 0);
    long double value = 0;
    for (auto _ : state) {
        for (const int key : keys)
            prices.Set(key, value);
        // A new value for each pass, so that no pass repeats the stores of the one before.
        value += 1;
        // Makes the compiler treat memory as read here, so it cannot merge or drop the stores of
        // successive passes.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(prices.GetValue(1));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_PricesSet);

// An estimate with 20 named accruals and a norm with 5 of its own; without
// texts, copies share no text and count no references.
struct Accruals {
    // The estimate gets the even numbers 0 to 38, the norm 0, 8, 16, 24 and 32. Each number of the
    // norm is therefore in the estimate too, and odd numbers are in neither.
    explicit Accruals(bool texts = true)
    {
        for (int number = 0; number < 40; number += 2) {
            CcNachislenie a;
            a.SetValue(1 + number / 100.0L);
            if (texts) {
                a.SetValueText(Str::FloatToStr(1 + number / 100.0L));
                a.SetName("Н" + Str::IntToStr(number));
            }
            // Multiples of 4 get 'K' and the other even numbers '%', ten of each.
            a.SetKind(number % 4 ? '%' : 'K');
            smeta.Set(number, a);
        }
        for (int number = 0; number < 40; number += 8) {
            CcNachislenie a;
            a.SetValue(1.2L);
            if (texts)
                a.SetValueText("1.2");
            norma.Set(number, a);
        }
    }
    CcNachis smeta;
    CcNachis norma;
};

// Numbers 0 to 39 in turn: 5 of them are the norm's own, 20 the estimate's.
template <typename Read> void readAccruals(benchmark::State& state, Read read, bool texts = true)
{
    // Built before timing and kept through the loop, since the readers take it by reference.
    const Accruals accruals(texts);
    int number = 0;
    for (auto _ : state) {
        // In a full round of 40 reads, 5 numbers are in both sets, 15 in the estimate alone and 20
        // in neither, so half of the reads look for an accrual that is not there.
        benchmark::DoNotOptimize(read(accruals, number));
        // 40 is not a power of two, so the index wraps by comparison instead of a mask.
        number = number == 39 ? 0 : number + 1;
    }
}

void BM_GetNachislenie(benchmark::State& state)
{
    // The lambda returns by value, so the time includes producing a whole accrual object for each
    // read.
    readAccruals(state, [](const Accruals& a, int number) { return GetNachislenie(a.norma, a.smeta, number); });
}
BENCHMARK(BM_GetNachislenie);

void BM_GetNachislenieWithoutTexts(benchmark::State& state)
{
    // The final false leaves out the texts and names; the gap to BM_GetNachislenie shows what they
    // cost.
    readAccruals(
        state, [](const Accruals& a, int number) { return GetNachislenie(a.norma, a.smeta, number); }, false);
}
BENCHMARK(BM_GetNachislenieWithoutTexts);

// The same values read in place, as hot paths read them.
void BM_NachislenieView(benchmark::State& state)
{
    readAccruals(state, [](const Accruals& a, int number) {
        // The view lives only inside this call, while the accruals it is built from outlast the
        // loop. Adding the three values up keeps each getter's result in use.
        const CcNachislenieView view(a.norma, a.smeta, number);
        return view.GetValue() + view.GetBaseValue() + view.GetKind();
    });
}
BENCHMARK(BM_NachislenieView);

void BM_IsNachislenieActive(benchmark::State& state)
{
    readAccruals(state, [](const Accruals& a, int number) { return IsNachislenieActive(a.norma, a.smeta, number); });
}
BENCHMARK(BM_IsNachislenieActive);

} // namespace

int main(int argc, char** argv)
{
    return bench_support::runBenchmarks(argc, argv);
}
