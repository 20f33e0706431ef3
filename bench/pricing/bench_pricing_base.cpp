// The engine over the large generated base of kind G: its rates (the norms of
// the plan, with as many resource lines as the generator gives each) priced
// for its 80 regions. The inputs are held in memory first, untimed: each
// resource's prices by region (price, wage or release price, machinists'
// hours) and each rate's lines. A rate is built once and priced again per
// region (its prices replaced, Calc with force, the first result set or all
// of them). Figures in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "platform/base/HugePages.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "pricing/RateFixture.h"

#include "tools/BasePlan.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <thread>

namespace {

using namespace LocalSmetaCalculation;
using namespace rate_fixture;
using Clock = std::chrono::steady_clock;

struct Resource {
    basegen::Role role;
    std::string kod;
    CcKodSplit split;
    long double price = 0;
    long double wage = 0;  // machines: the machinists' wage
    long double hours = 0; // machines: machinists' hours a unit
    bool release = false;  // materials: a release price of a tenth
};

struct RateLines {
    int first = 0;
    int count = 0;
    std::string kod;
    CcKodSplit split;
    long double c2 = 0, c3 = 0, c4 = 0, c5 = 0, labour = 0, machinists = 0; // at base prices
};

long double round2(long double x)
{
    return std::roundl(x * 100) / 100;
}

// A small generator of the bench's own draws (not the base generator's).
struct Lcg {
    std::uint64_t s;
    std::uint64_t next()
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return s >> 33;
    }
    long double range(long double lo, long double hi) { return lo + (hi - lo) * (next() % 1000000) / 1000000.0L; }
};

class Base {
public:
    Base()
    {
        basegen::Options options;
        options.kind = 'G';
        options.size = basegen::Size::large();
        const basegen::Plan plan = basegen::makePlan(options);
        std::vector<int> index(plan.positions.size(), -1);
        for (std::size_t i = 0; i < plan.positions.size(); ++i) {
            const basegen::Position& p = plan.positions[i];
            if (p.role == basegen::Role::Norm)
                continue;
            index[i] = static_cast<int>(resources.size());
            Resource r;
            r.role = p.role;
            const int n = static_cast<int>(resources.size());
            const char* letter = "Т";
            std::string sbor = std::to_string(1 + n / 1000);
            switch (p.role) {
            case basegen::Role::Worker:
            case basegen::Role::Rate:
                letter = "З";
                break;
            case basegen::Role::Machinist:
                letter = "З";
                sbor = std::to_string(1000 + n / 1000);
                break;
            case basegen::Role::Machine:
                letter = "Х";
                break;
            case basegen::Role::Material:
                letter = "С";
                break;
            default:
                break;
            }
            r.kod = std::string(letter) + sbor + "-" + std::to_string(n % 1000);
            r.split = pricing_test::split(letter, sbor.c_str(), "", std::to_string(n % 1000).c_str());
            r.price = p.price;
            r.wage = p.wage;
            r.hours = p.role == basegen::Role::Machine ? 0.5L + (n % 7) * 0.25L : 0;
            r.release = p.role == basegen::Role::Material && n % 5 == 0;
            resources.push_back(r);
        }
        Lcg rnd{7};
        const auto pick = [&](const std::vector<int>& pool) { return index[pool[rnd.next() % pool.size()]]; };
        for (std::size_t i = 0; i < plan.positions.size(); ++i) {
            const basegen::Position& p = plan.positions[i];
            if (p.role != basegen::Role::Norm)
                continue;
            RateLines rate;
            rate.first = static_cast<int>(lineResource.size());
            rate.kod = std::string("Е") + std::to_string(rates.size());
            rate.split = pricing_test::split("Е", std::to_string(1 + rates.size() / 5000).c_str(),
                                             std::to_string(rates.size() / 100 % 50 + 1).c_str(),
                                             std::to_string(rates.size() % 100 + 1).c_str());
            const int n = p.resources;
            const int machines = n >= 4 ? std::max(1, n * 15 / 100) : 0;
            addLine(rate, pick(plan.workers), rnd.range(0.5L, 400));
            if (machines > 0)
                addLine(rate, pick(plan.machinists), rnd.range(0.1L, 50));
            for (int m = 0; m < machines; ++m)
                addLine(rate, pick(plan.machines), rnd.range(0.01L, 20));
            while (rate.count < n)
                addLine(rate, pick(rate.count % 20 == 19 ? plan.others : plan.materials), rnd.range(0.001L, 10));
            rates.push_back(rate);
        }
        for (const basegen::Region& r : plan.regions) {
            kLab.push_back(r.kLab);
            kMach.push_back(r.kMach);
            kMat.push_back(r.kMat);
        }
        // Each resource's prices of each region, as the price files give them,
        // the regions of a resource side by side (a rate priced region after
        // region reads its resources' blocks again), on huge pages: a line
        // reads the block of a resource anywhere in the array.
        const std::size_t count = resources.size();
        ReserveOnHugePages(prices, kLab.size() * count * 3);
        prices.resize(kLab.size() * count * 3);
        for (std::size_t g = 0; g < kLab.size(); ++g) {
            for (std::size_t i = 0; i < count; ++i) {
                const Resource& r = resources[i];
                long double* p = price(i, g);
                switch (r.role) {
                case basegen::Role::Machine:
                    p[0] = round2(r.price * kMach[g]);
                    p[1] = round2(r.wage * kLab[g]);
                    p[2] = r.hours;
                    break;
                case basegen::Role::Material:
                case basegen::Role::Other:
                    p[0] = round2(r.price * kMat[g]);
                    p[1] = r.release ? round2(r.price * kMat[g] / 10) : 0;
                    break;
                default:
                    p[0] = round2(r.price * kLab[g]);
                }
            }
        }
    }

    int Regions() const { return static_cast<int>(kLab.size()); }

    RateShape Shape(const RateLines& rate) const
    {
        RateShape shape{'G', 1, rate.kod, rate.split, {}};
        shape.lines.reserve(rate.count);
        for (int i = 0; i < rate.count; ++i) {
            const Resource& r = resources[lineResource[rate.first + i]];
            shape.lines.push_back({r.kod, r.split, lineConsumption[rate.first + i]});
        }
        return shape;
    }

    // A built rate with its rates of overheads and profit; without
    // resourcePart, for its first set alone.
    std::unique_ptr<PricedRate> Build(const RateLines& rate, bool resourcePart = true) const
    {
        auto built = std::make_unique<PricedRate>(Shape(rate), tables, resourcePart);
        CcValues& values = built->Norma().EditLevelValues(1);
        values.SetValue(301, 95);
        values.SetValue(302, 50);
        return built;
    }

    // What the position pricing fills for the region: the lines' prices and
    // the norm's first price set. The copies in the resource-part list take
    // theirs when a set reads the list.
    void Apply(PricedRate& built, const RateLines& rate, int region) const
    {
        CcNorma& norma = built.Norma();
        norma.ForEachGivenLineDeferred([&](int n, CcResource& line, CcNorma::CopySets* copy) {
            // The rows of the lines ahead are asked of memory while this one is filled.
            if (n + kAhead < rate.count)
                __builtin_prefetch(price(lineResource[rate.first + n + kAhead], region));
            // The price, the second price and the hours, as the region's rows give them.
            static constexpr int kKeys[] = {1, 2, 10};
            const CcResource::SetEntries prices{kKeys, price(lineResource[rate.first + n], region), 3};
            line.AssignSourcePrices1(prices);
            if (copy)
                copy->AssignSourcePrices1(prices);
        });
        CcPrices& set = norma.EditSourcePrices(1);
        set.Clear();
        set.SetValue(2, round2(rate.c2 * kLab[region]));
        set.SetValue(3, round2(rate.c3 * kMach[region]));
        set.SetValue(4, round2(rate.c4 * kLab[region]));
        set.SetValue(5, round2(rate.c5 * kMat[region]));
        set.SetValue(8, rate.labour);
        set.SetValue(10, rate.machinists);
    }

    SharedTables tables;
    std::vector<Resource> resources;
    std::vector<int> lineResource;
    std::vector<long double> lineConsumption;
    std::vector<RateLines> rates;
    std::vector<long double> kLab, kMach, kMat;
    std::vector<long double> prices; // by resource, region: price, wage or release, hours

private:
    static constexpr int kAhead = 8;

    long double* price(std::size_t resource, std::size_t region)
    {
        return &prices[(resource * kLab.size() + region) * 3];
    }
    const long double* price(std::size_t resource, std::size_t region) const
    {
        return &prices[(resource * kLab.size() + region) * 3];
    }

    void addLine(RateLines& rate, int resource, long double consumption)
    {
        consumption = std::roundl(consumption * 1000) / 1000;
        lineResource.push_back(resource);
        lineConsumption.push_back(consumption);
        ++rate.count;
        const Resource& r = resources[resource];
        switch (r.role) {
        case basegen::Role::Machine:
            rate.c3 += consumption * r.price;
            rate.c4 += consumption * r.wage;
            rate.machinists += consumption * r.hours;
            break;
        case basegen::Role::Material:
        case basegen::Role::Other:
            rate.c5 += consumption * r.price;
            break;
        case basegen::Role::Worker:
        case basegen::Role::Rate:
            rate.c2 += consumption * r.price;
            rate.labour += consumption;
            break;
        default:
            break;
        }
    }
};

std::unique_ptr<Base>& held()
{
    static std::unique_ptr<Base> base;
    if (!base)
        base = std::make_unique<Base>();
    return base;
}

// A rate of the base with the line count, or (150) the lines of rates in turn.
RateLines rateOf(const Base& base, int lines)
{
    for (const RateLines& rate : base.rates) {
        if (rate.count == lines)
            return rate;
    }
    RateLines rate = base.rates.front();
    rate.count = std::min<int>(lines, static_cast<int>(base.lineResource.size()) - rate.first);
    return rate;
}

// One rate priced again region after region; all: the four sets.
void BM_RepriceRate(benchmark::State& state, bool all)
{
    const Base& base = *held();
    const RateLines rate = rateOf(base, static_cast<int>(state.range(0)));
    const auto built = base.Build(rate);
    int region = 0;
    for (auto _ : state) {
        base.Apply(*built, rate, region);
        built->Price(all);
        region = (region + 1) % base.Regions();
    }
    state.counters["lines"] = rate.count;
}
BENCHMARK_CAPTURE(BM_RepriceRate, FirstSet, false)->Arg(20)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RepriceRate, AllSets, true)->Arg(20)->Arg(150)->Unit(benchmark::kMicrosecond);

// Every rate on the workers (taken in turn from a shared counter): built
// once (timed only with build), then priced for the regions; the checksum
// combines each rate's hash in rate order.
struct Run {
    double seconds = 0;
    double cpuSeconds = 0; // the busiest worker's processor time
    std::uint64_t checksum = 0;
};

// The calling thread's processor time: what a worker spent when other
// programs share the processors.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Run runAll(const Base& base, int workers, int regions, bool timeBuild, bool resourcePart = true)
{
    std::vector<std::uint64_t> hashes(base.rates.size());
    std::atomic<std::size_t> next{0};
    std::vector<double> busy(workers);
    std::vector<double> cpu(workers);
    const auto work = [&](int w) {
        double timed = 0;
        double timedCpu = 0;
        for (std::size_t i = next++; i < base.rates.size(); i = next++) {
            const RateLines& rate = base.rates[i];
            const Clock::time_point start = Clock::now();
            const double startCpu = threadCpuSeconds();
            const auto built = base.Build(rate, resourcePart);
            const Clock::time_point built_ = Clock::now();
            const double builtCpu = threadCpuSeconds();
            std::uint64_t h = PricedRate::Hash("");
            for (int r = 0; r < regions; ++r) {
                base.Apply(*built, rate, r);
                built->Price(false);
                h = built->HashResults(h);
            }
            hashes[i] = h;
            timed += std::chrono::duration<double>(Clock::now() - (timeBuild ? start : built_)).count();
            timedCpu += threadCpuSeconds() - (timeBuild ? startCpu : builtCpu);
        }
        busy[w] = timed;
        cpu[w] = timedCpu;
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back(work, w);
    for (std::thread& t : threads)
        t.join();
    Run run;
    for (int w = 0; w < workers; ++w) {
        run.seconds = std::max(run.seconds, busy[w]);
        run.cpuSeconds = std::max(run.cpuSeconds, cpu[w]);
    }
    run.checksum = PricedRate::Hash("");
    for (const std::uint64_t h : hashes)
        run.checksum = PricedRate::Hash(std::string_view(reinterpret_cast<const char*>(&h), sizeof h), run.checksum);
    return run;
}

// args: workers, regions, build timed (1: every rate built from scratch).
void allRates(benchmark::State& state, bool resourcePart)
{
    const Base& base = *held();
    const int workers = static_cast<int>(state.range(0));
    const int regions = state.range(1) == 0 ? base.Regions() : static_cast<int>(state.range(1));
    Run run;
    for (auto _ : state) {
        run = runAll(base, workers, regions, state.range(2) != 0, resourcePart);
        state.SetIterationTime(run.seconds);
    }
    state.counters["rates"] = static_cast<double>(base.rates.size());
    state.counters["lines"] = static_cast<double>(base.lineResource.size());
    state.counters["cpu_s"] = run.cpuSeconds;
    std::printf("checksum workers %d regions %d build %d: %016llx\n", workers, regions,
                static_cast<int>(state.range(2)), static_cast<unsigned long long>(run.checksum));
}
void BM_AllRates(benchmark::State& state)
{
    allRates(state, true);
}
BENCHMARK(BM_AllRates)
    ->Args({1, 1, 0})
    ->Args({8, 1, 0})
    ->Args({1, 1, 1})
    ->Args({8, 1, 1})
    ->Args({8, 0, 0})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// The same with each rate built without its resource-part list, which the
// first set does not read.
void BM_AllRatesFirstSetOnly(benchmark::State& state)
{
    allRates(state, false);
}
BENCHMARK(BM_AllRatesFirstSetOnly)
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Args({8, 1, 1})
    ->Args({8, 0, 0})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The requirement of every rate of the base in one resource calculation, as
// the resource selection adds each norm just calculated: a rate built and
// priced for the first region (untimed), then its lines added (timed); arg 1
// in one batch (the sums kept in the calculation's index, the entries written
// at its close, timed too).
void BM_RequirementAllRates(benchmark::State& state)
{
    const Base& base = *held();
    const bool batch = state.range(0) != 0;
    double seconds = 0;
    int entries = 0;
    long double quantities = 0;
    for (auto _ : state) {
        CcResCalc target;
        seconds = 0;
        if (batch)
            target.OpenPotrebBatch();
        for (const RateLines& rate : base.rates) {
            const auto built = base.Build(rate);
            base.Apply(*built, rate, 0);
            built->Price(false);
            const Clock::time_point start = Clock::now();
            built->Norma().CalcPotreb(&target, false);
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
        const Clock::time_point start = Clock::now();
        target.ClosePotrebBatch();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        entries = target.Count();
        quantities = 0;
        for (const auto& [split, entry] : target.items())
            quantities += entry.GetValue(-1);
        state.SetIterationTime(seconds);
    }
    state.counters["lines"] = static_cast<double>(base.lineResource.size());
    std::printf("requirement: %d entries, quantities %.6Lf\n", entries, quantities);
}
BENCHMARK(BM_RequirementAllRates)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The requirement of every rate of the base's largest collection (the rates
// sharing part 2 of their split code) added by the estimate that holds them,
// as the requirement-list forms ask for it: each rate built and priced for the
// first region and copied into one estimate (untimed), then the estimate's
// CalcPotreb (timed), without and with separate entries (arg 1).
void BM_RequirementLargestCollection(benchmark::State& state)
{
    const Base& base = *held();
    std::map<std::string, std::vector<const RateLines*>> collections;
    for (const RateLines& rate : base.rates)
        collections[rate.split.GetPartText(2).toStdString()].push_back(&rate);
    const std::vector<const RateLines*>* largest = nullptr;
    for (const auto& [sbor, rates] : collections)
        if (!largest || rates.size() > largest->size())
            largest = &rates;
    const bool separate = state.range(0) != 0;
    std::unique_ptr<CcSmeta> smeta;
    for (const RateLines* rate : *largest) {
        const auto built = base.Build(*rate);
        base.Apply(*built, *rate, 0);
        built->Price(false);
        if (!smeta) {
            smeta = std::make_unique<CcSmeta>(built->Smeta());
            smeta->ClearElements();
        }
        smeta->InsertElement(built->Norma());
    }
    int entries = 0;
    for (auto _ : state) {
        CcResCalc target;
        const Clock::time_point start = Clock::now();
        smeta->CalcPotreb(target, separate);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        entries = target.Count();
    }
    state.counters["rates"] = static_cast<double>(largest->size());
    state.counters["entries"] = entries;
}
BENCHMARK(BM_RequirementLargestCollection)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int result = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return result;
}
