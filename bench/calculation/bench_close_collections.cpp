// "Закрыть сборник..." and "Открыть сборники..." over a working copy of the
// large generated base, the undo journal on: every unit rate closed in
// base-price mode (40 base-price regions) and in current-price mode (every
// current-price region chosen) and opened, the largest collection closed and
// opened, every n-th rate of scope 1 closed, the rate with the most lines
// closed (scope 2), with the undo of each run; and the split of the largest collection's first rates into the
// reads (window thread), the pricing (one thread) and the whole run, on the
// worker threads and on one thread; the largest collection and the rates'
// classes also in current prices. Each run is undone (not timed), so every
// run starts from the generated state. Goals in docs/PERFORMANCE.md.

#include "common/BenchDigest.h"
#include "common/BenchMain.h"
#include "common/BenchPorts.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "basefiles/ResursPartLayout.h"
#include "calculation/InstallCalculation.h"
#include "calculation/PricingCore.h"
#include "calculation/PricingWorkers.h"
#include "calculation/TForm1OpenCloseSbornik.h"
#include "calculation/TForm1Pricing.h"
#include "calculation/TForm1ZakrNormaCena.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonScope.h"
#include "support/NoCalculationDialogs.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>

#include <sys/resource.h>
#include <time.h>

namespace {

bench_support::NoProtocols noProtocols; // the protocol file is enough

using Outcome = TForm1OpenCloseSbornik::Outcome;

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-close-collections"), Undo::On)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regionState = PartOf<RegionState>(form);
        InstallCalculation(base.world, dialogs);
        // A base-price region current: base-price mode.
        for (size_t i = 0; i < regionState.RayonList.size(); ++i)
            if (regionState.RayonList[i].RAYON_BASE.trimmed().isEmpty()) {
                regionState.CurRayon = regionState.RayonList[i];
                regionState.CurRayon.Row = int(i);
                break;
            }
        for (const RegionState::sRayon& r : regionState.RayonList)
            regions += r.RAYON_BASE.trimmed().isEmpty();
        // Every unit rate; the largest collection's.
        all = TForm1OpenCloseSbornik(form, base.view).ScopeKeys(1);
        QHash<QByteArray, std::vector<PositionKey>> collections;
        for (const PositionKey& key : all)
            collections[key.tip + key.sbor].push_back(key);
        // Of collections as large, the first in scope order: the hash's order changes from run to run.
        size_t most = 0;
        for (auto it = collections.cbegin(); it != collections.cend(); ++it)
            most = std::max(most, it.value().size());
        for (const PositionKey& key : all)
            if (const std::vector<PositionKey>& c = collections[key.tip + key.sbor]; c.size() == most) {
                largest = c;
                break;
            }
        // Its rate with the most resource lines.
        QHash<QByteArray, int> lines;
        dbf::Table& parts = *state.R_POZ_C_Table;
        const ResursPartLayout l = ResursPartLayout::Of(parts, state.Install.TipNB);
        for (parts.First(); !parts.Eof(); parts.Next()) {
            const QByteArray kod = l.Kod(parts.FieldByName("KOD").Bytes());
            int& n = lines[PositionKey(parts.FieldByName("TIP").AsString(), parts.FieldByName("SBOR").AsString(),
                                       parts.FieldByName("TABL").AsString(), parts.FieldByName("POZ").AsString())
                               .Stored()];
            for (int s = 0; s < l.N; ++s)
                n += !ResursPartLayout::IsFree(l.Slot(kod, s));
        }
        for (const PositionKey& key : largest)
            largestLines += lines.value(key.Stored());
        for (const PositionKey& key : largest)
            if (lines.value(key.Stored()) > rateLines) {
                rate = key;
                rateLines = lines.value(key.Stored());
            }
        m_ready = !largest.empty() && regions > 1 && rateLines > 0;
    }
    ~Session()
    {
        bench_support::stopUndo(base.form);
        base.Close();
    }
    bool Ready() const { return m_ready; }

    // The run over the keys, as the command runs it after its questions: in
    // a current-price region with every current-price region chosen when
    // `current` (else in the session's base-price region).
    Outcome Run(const std::vector<PositionKey>& keys, bool closing, int threads = -1, bool current = false)
    {
        TForm1& form = base.form;
        RegionState& regions = PartOf<RegionState>(form);
        TForm1OpenCloseSbornik::Params p;
        p.closing = closing;
        p.NumberSbornik = keys.size() == 1 ? 2 : keys.size() == all.size() ? 1 : 0;
        p.threads = threads;
        TForm1OpenCloseSbornik::Koefs ones;
        ones.fill(1.0L);
        std::vector<RegionState::sRayon> chosen;
        std::optional<prices::CurRayonScope> region;
        if (current) {
            for (const RegionState::sRayon& r : regions.RayonList)
                if (!r.RAYON_BASE.trimmed().isEmpty())
                    chosen.push_back(r);
            if (chosen.empty())
                return Outcome::NotRun;
            region.emplace(form, chosen.front());
        }
        return TForm1OpenCloseSbornik(form, base.view).CalcZakrNormaForRayons(keys, p, chosen, ones, noProtocols);
    }
    // The last run undone; its time in seconds.
    double Undo()
    {
        if (undo->ListUndoSnapshots().isEmpty())
            return 0;
        QElapsedTimer t;
        t.start();
        undo->UndoItem1Click();
        return double(t.nsecsElapsed()) / 1e9;
    }

private:
    bool m_ready = false;

public:
    testing_support::NoCalculationDialogs dialogs;
    std::vector<PositionKey> all, largest;
    PositionKey rate;
    int rateLines = 0;
    double largestLines = 0; // the largest collection's lines in all
    int regions = 0;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Goal: under 50 ms.
void BM_CloseCurrentRate(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    for (auto _ : state) {
        if (s->Run({s->rate}, true) != Outcome::Done)
            state.SkipWithError("the run did not end");
        state.PauseTiming();
        s->Undo();
        state.ResumeTiming();
    }
    state.counters["lines"] = s->rateLines;
    state.counters["regions"] = s->regions;
}
BENCHMARK(BM_CloseCurrentRate)->Unit(benchmark::kMillisecond)->Iterations(5);

// The CPU seconds of the process and of the calling thread.
double processCpu()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
double threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// With KALMORA_BENCH_DIGEST naming a file, the SHA-1 of every table of the
// base after the first run (before its undo) and after the undo is added to
// it, a line a table: two builds' runs compared byte for byte.
void addDigest(benchmark::State& state, Session& s, const char* when)
{
    const QString to = bench_support::digestFile();
    if (to.isEmpty())
        return;
    const QString folder = StoredPath::resolve(PartOf<MainWindowState>(s.base.form).Install.PathNB);
    QByteArray lines;
    for (const QString& path : bench_support::filesUnder(folder, {QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}))
        lines += QByteArray(when) + ' ' + QDir(folder).relativeFilePath(path).toUtf8() + ' ' +
                 bench_support::fileDigest(state, path, QCryptographicHash::Sha1) + '\n';
    bench_support::writeDigest(state, to, lines, true);
}

// A run over the keys and its undo (the counter undo_s, not timed); the
// workers' CPU (the process's but the window thread's) in microseconds a
// rate and region (workers_us), the window thread's a rate (window_ms) and
// of it the workers' tasks (pricing, freeing) it took while it waited
// (window_pricing_ms).
void runAndUndo(benchmark::State& state, Session& s, const std::vector<PositionKey>& keys, bool closing, int threads,
                bool current = false)
{
    double undone = 0, workers = 0, window = 0, windowPricing = 0;
    for (auto _ : state) {
        const double process0 = processCpu(), thread0 = threadCpu(), pricing0 = PricingWorkers::CallerTaskSeconds();
        if (s.Run(keys, closing, threads, current) != Outcome::Done)
            state.SkipWithError("the run did not end");
        const double thread = threadCpu() - thread0;
        workers += processCpu() - process0 - thread;
        window += thread;
        windowPricing += PricingWorkers::CallerTaskSeconds() - pricing0;
        state.PauseTiming();
        addDigest(state, s, "run");
        undone += s.Undo();
        addDigest(state, s, "undone");
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["rates"] = double(keys.size());
    state.counters["undo_s"] = benchmark::Counter(undone, benchmark::Counter::kAvgIterations);
    if (runs > 0 && !keys.empty()) {
        state.counters["workers_us"] = workers / runs / double(keys.size()) / std::max(1, s.regions) * 1e6;
        state.counters["window_ms"] = window / runs / double(keys.size()) * 1e3;
        // Of it, the workers' tasks (pricing, freeing) it took while it waited.
        state.counters["window_pricing_ms"] = windowPricing / runs / double(keys.size()) * 1e3;
    }
}

// Goals: every rate closed in either mode under 30 s, opened under 15 s; the
// undo of the closing under 30 s.
void BM_CloseAllCollections(benchmark::State& state, bool current)
{
    if (Session* s = bench_support::heldSession(held(), state))
        runAndUndo(state, *s, s->all, true, -1, current);
}
BENCHMARK_CAPTURE(BM_CloseAllCollections, BasePrices, false)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CloseAllCollections, CurrentPrices, true)->Unit(benchmark::kSecond)->Iterations(1);

void BM_OpenAllCollections(benchmark::State& state)
{
    if (Session* s = bench_support::heldSession(held(), state))
        runAndUndo(state, *s, s->all, false, -1);
}
BENCHMARK(BM_OpenAllCollections)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: under 2 s on the worker threads (the argument: -1 as many as the
// processors allow, 0 none; 1 to 8 give the workers' CPU a rate and region
// by their count).
void BM_CloseLargestCollection(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    runAndUndo(state, *s, s->largest, true, int(state.range(0)));
    state.counters["regions"] = s->regions;
    state.counters["lines"] = s->largestLines / double(std::max<size_t>(1, s->largest.size()));
    state.counters["all_rates"] = double(s->all.size());
}
BENCHMARK(BM_CloseLargestCollection)
    ->ArgName("threads")
    ->Arg(-1)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The same in current prices: in a current-price region, every
// current-price region chosen.
void BM_CloseLargestCollectionCurrentPrices(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    runAndUndo(state, *s, s->largest, true, int(state.range(0)), true);
    state.counters["regions"] = s->regions;
}
BENCHMARK(BM_CloseLargestCollectionCurrentPrices)
    ->ArgName("threads")
    ->Arg(-1)
    ->Arg(0)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Every n-th rate of scope 1 closed in one run (the argument: n): the mix
// of scope 1's rates (enlarged rates, freight rates and the rates that
// price them) at a fraction of its time, for the window thread's figures.
void BM_CloseEveryNth(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    std::vector<PositionKey> keys;
    for (size_t i = 0; i < s->all.size(); i += size_t(std::max<int64_t>(1, state.range(0))))
        keys.push_back(s->all[i]);
    runAndUndo(state, *s, keys, true, -1);
}
BENCHMARK(BM_CloseEveryNth)->Arg(8)->Arg(64)->Unit(benchmark::kSecond)->Iterations(1);

void BM_OpenLargestCollection(benchmark::State& state)
{
    if (Session* s = bench_support::heldSession(held(), state))
        runAndUndo(state, *s, s->largest, false, -1);
}
BENCHMARK(BM_OpenLargestCollection)->Unit(benchmark::kSecond)->Iterations(1);

// The split over the largest collection's first 100 rates in every
// base-price region: the window thread's reads (each rate read once for all
// regions, the lines' prices kept for the run), the pricing of what was read
// on one thread, and the whole run (the marks and the writes in one guard,
// the journal on) on the worker threads and on one thread.
enum class Part { Read, Price, Run, RunOneThread };

std::vector<RegionState::sRayon> basePriceRegions(const TForm1& form)
{
    const RegionState& regionState = PartOf<RegionState>(form);
    std::vector<RegionState::sRayon> regions;
    for (const RegionState::sRayon& r : regionState.RayonList)
        if (r.RAYON_BASE.trimmed().isEmpty())
            regions.push_back(r);
    return regions;
}

std::vector<RegionState::sRayon> currentPriceRegions(const TForm1& form)
{
    const RegionState& regionState = PartOf<RegionState>(form);
    std::vector<RegionState::sRayon> regions;
    for (const RegionState::sRayon& r : regionState.RayonList)
        if (!r.RAYON_BASE.trimmed().isEmpty())
            regions.push_back(r);
    return regions;
}

TForm1ZakrNormaCena::Koefs unitKoefs()
{
    TForm1ZakrNormaCena::Koefs ones;
    ones.fill(1.0L);
    return ones;
}

void BM_CloseSplit(benchmark::State& state, Part part)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    const std::vector<PositionKey> sample(s->largest.begin(),
                                          s->largest.begin() + std::min<ptrdiff_t>(100, ptrdiff_t(s->largest.size())));
    if (part == Part::Run || part == Part::RunOneThread) {
        runAndUndo(state, *s, sample, true, part == Part::Run ? -1 : 0);
        return;
    }
    const std::vector<RegionState::sRayon> regions = basePriceRegions(form);
    const TForm1ZakrNormaCena::Koefs ones = unitKoefs();
    for (auto _ : state) {
        TForm1ZakrNormaCena zakr(form);
        const TForm1ZakrNormaCena::Closing closing = zakr.ClosingFor(regions, ones);
        LinePriceCache lines(form, regions, {});
        const TForm1Pricing::KeepReads keep(form);
        std::vector<PricingRegions> read;
        if (part == Part::Price)
            state.PauseTiming();
        for (const PositionKey& key : sample)
            read.push_back(zakr.ReadForRayonList(key, true, true, false, regions, &lines));
        if (part == Part::Price) {
            state.ResumeTiming();
            std::vector<TForm1ZakrNormaCena::stZakrNormaCena> records;
            for (PricingRegions& inputs : read)
                TForm1ZakrNormaCena::PriceRayonList(inputs, closing, records);
        }
    }
    state.counters["rates"] = double(sample.size());
}
BENCHMARK_CAPTURE(BM_CloseSplit, Read, Part::Read)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CloseSplit, Price, Part::Price)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CloseSplit, Run, Part::Run)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CloseSplit, RunOneThread, Part::RunOneThread)->Unit(benchmark::kSecond)->Iterations(1);

// Scope 1's rates by why a further region does not take the first set
// without the norm's Calc, each class's rates priced in every base-price
// region on this thread as the closing prices them (TForm1ZakrNormaCena::
// PriceRayonList of the rate's reads, the reads not timed). Each rate counts
// in the first class it falls in, in this order. Counters: the rates of each
// class (n_<class>), their CPU microseconds a rate and region (us_<class>),
// their lines a rate (lines_<class>) and their share of the pricing
// (share_<class>); the table is printed too. Args: every n-th rate; the
// class priced (-1 every class; the others only read and classed).
enum Kind { kShort, kEnlarged, kKindT, kKindU, kMeasure, kLimits, kBaseNotG, kAlgorithm2, kOther, kKinds };
constexpr std::array<const char*, kKinds> kKindNames{"short",  "enlarged",   "kind_t",      "kind_u", "measure",
                                                     "limits", "base_not_g", "algorithm_2", "other"};

bool tipLetter(const PricingInput& in, char16_t lower)
{
    return !in.tip.isEmpty() &&
           QChar(CodePage::oemChar(static_cast<unsigned char>(in.tip.front()))).toLower() == QChar(lower);
}

Kind kindOf(const PricingInput& in)
{
    if (WResurs::IsKodU(in.kod))
        return kEnlarged;
    if (tipLetter(in, u'т'))
        return kKindT;
    if (tipLetter(in, u'у'))
        return kKindU;
    if (in.measureMode != 0)
        return kMeasure;
    if (!in.limits.empty())
        return kLimits;
    if (in.baseKind != 'G')
        return kBaseNotG;
    if (PricingCore::ClosingAlgorithm(in.roundingVariant, in.calc.VariantCalc_OkruglCenaResurs) == 2)
        return kAlgorithm2;
    // What is left takes the short way unless the norm is priced as a resource.
    PricingRate rate(in);
    rate.Price(in, true);
    return rate.PricedWithoutCalc() ? kShort : kOther;
}

// current: in the current-price regions instead, in the first of them, the
// lines' prices kept for them and their base regions as the run keeps them.
void closeKinds(benchmark::State& state, bool current)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    const std::vector<RegionState::sRayon> regions = current ? currentPriceRegions(form) : basePriceRegions(form);
    if (regions.empty()) {
        state.SkipWithError("no region to price");
        return;
    }
    std::optional<prices::CurRayonScope> scope;
    if (current)
        scope.emplace(form, regions.front());
    const std::vector<RegionState::sRayon> kept = TForm1OpenCloseSbornik::ReadRegions(form, regions, false);
    const TForm1ZakrNormaCena::Koefs ones = unitKoefs();
    const size_t step = size_t(std::max<int64_t>(1, state.range(0)));
    const int only = state.range(1) < 0 ? -1 : int(state.range(1));
    std::array<double, kKinds> cpu{}, rates{}, lines{};
    for (auto _ : state) {
        TForm1ZakrNormaCena zakr(form);
        const TForm1ZakrNormaCena::Closing closing = zakr.ClosingFor(regions, ones);
        LinePriceCache cache(form, kept, {});
        const TForm1Pricing::KeepReads keep(form);
        std::vector<TForm1ZakrNormaCena::stZakrNormaCena> records;
        for (size_t i = 0; i < s->all.size(); i += step) {
            state.PauseTiming();
            PricingRegions inputs = zakr.ReadForRayonList(s->all[i], true, true, current, regions, &cache);
            Kind kind = kOther;
            try {
                const PricingInput first = inputs.For(0);
                kind = kindOf(first);
                lines[kind] += double(first.rows.size());
            } catch (...) {
            }
            state.ResumeTiming();
            rates[kind] += 1;
            if (only >= 0 && kind != only)
                continue;
            const double t0 = threadCpu();
            try {
                TForm1ZakrNormaCena::PriceRayonList(inputs, closing, records);
            } catch (...) {
            }
            cpu[kind] += threadCpu() - t0;
        }
    }
    const double runs = double(std::max<int64_t>(1, state.iterations()));
    double all = 0;
    for (const double c : cpu)
        all += c;
    std::printf("%-12s %8s %10s %8s %8s\n", "class", "rates", "us_rate_reg", "lines", "share");
    for (int k = 0; k < kKinds; ++k) {
        const double n = rates[size_t(k)] / runs;
        const double us = rates[size_t(k)] > 0 ? cpu[size_t(k)] / rates[size_t(k)] / double(regions.size()) * 1e6 : 0;
        const double l = rates[size_t(k)] > 0 ? lines[size_t(k)] / rates[size_t(k)] : 0;
        const double share = all > 0 ? cpu[size_t(k)] / all : 0;
        std::printf("%-12s %8.0f %10.1f %8.1f %8.3f\n", kKindNames[size_t(k)], n, us, l, share);
        const std::string name = kKindNames[size_t(k)];
        state.counters["n_" + name] = n;
        state.counters["us_" + name] = us;
        state.counters["lines_" + name] = l;
        state.counters["share_" + name] = share;
    }
    state.counters["step"] = double(step);
    state.counters["regions"] = double(regions.size());
}
void BM_CloseKinds(benchmark::State& state)
{
    closeKinds(state, false);
}
BENCHMARK(BM_CloseKinds)
    ->Args({8, -1})
    ->Args({8, kEnlarged})
    ->Args({8, kShort})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The same in the 40 current-price regions, each with its base region.
void BM_CloseKindsCurrentPrices(benchmark::State& state)
{
    closeKinds(state, true);
}
BENCHMARK(BM_CloseKindsCurrentPrices)->Args({8, -1})->Args({8, kEnlarged})->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
