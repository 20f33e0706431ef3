// The keyword search over the large generated base of kind "G" (100,000
// positions, 2,000,000 resource-part rows, 80 regions): the dictionary built,
// a two-word name search, a search without conditions (a price read for
// every row), a work-composition search taking every composition, and
// 100,000 rows saved. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "viewer/TFindWordsSearch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

// Session kept for the searches: the base is opened with undo off and the dictionary loaded once,
// in the constructor, so the search benchmarks time the search alone. Its destructor closes the
// base.
class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::installation("large", basegen::Size::large()), Undo::Off)
    {
        // Loading is tried only on an opened base. Any result other than Ready leaves built false,
        // and Ready() then reports the session as unusable.
        if (Opened())
            built = search.LoadDict(base.form, {}, feedback) == TFindWordsSearch::DictResult::Ready;
    }
    ~Session() { base.Close(); }
    bool Ready() const { return Opened() && built; }

    ui::SilentFeedback feedback;
    TFindWordsSearch search;
    bool built = false;
};

// The slot is created at the first call and shared by the benchmarks that need the base. As a
// static it would outlive the application object, which is why main empties it by hand.
std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Goal: under 1.5 s.
void BM_LoadDict(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    // Each pass loads into a new object, so the dictionary already held by the session is not
    // reused. Building and destroying that object falls inside the measured time.
    for (auto _ : state) {
        TFindWordsSearch fresh;
        benchmark::DoNotOptimize(fresh.LoadDict(s->base.form, {}, s->feedback));
        state.counters["entries"] = double(fresh.Dict().size());
    }
}
BENCHMARK(BM_LoadDict)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 0.3 s.
void BM_NameSearchTwoWords(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TFindWordsSearch::Conditions c;
    c.words.must[0] = QStringLiteral("траншей");
    c.words.must[1] = QStringLiteral("бетон");
    size_t rows = 0;
    // The count is overwritten on each pass, so the counter shows the rows of one search and not
    // the sum of the three.
    for (auto _ : state)
        rows = s->search.SearchNames(s->base.form, c, 0, 0, 0).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_NameSearchTwoWords)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 1.5 s.
void BM_SearchWithoutConditions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    size_t rows = 0;
    for (auto _ : state)
        rows = s->search.SearchNames(s->base.form, {}, 0, 0, 0).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_SearchWithoutConditions)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 3 s.
void BM_SostavSearchEveryComposition(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TFindWordsSearch::Conditions c;
    c.words.allMust = true; // no words: every composition
    std::vector<TFindWordsSearch::Row> rows;
    for (auto _ : state)
        s->search.SearchSostav(s->base.form, c, 0, 0, rows);
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_SostavSearchEveryComposition)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 1 s.
void BM_SaveRows(benchmark::State& state)
{
    QTemporaryDir dir;
    QList<QPair<QString, QString>> rows;
    // The rows are made before the timed loop. The width of 2 is only a minimum: i = 5 gives 00
    // and 5, i = 12345 gives 123 and 45, so the codes stay distinct over all 100,000 rows.
    for (int i = 0; i < 100000; ++i)
        rows.append({QStringLiteral("Е%1-01-001-%2").arg(i / 100, 2, 10, QLatin1Char('0')).arg(i % 100),
                     QStringLiteral("Разработка грунта в отвал экскаваторами с ковшом вместимостью 0,65 м3")});
    const QString path = dir.filePath(QStringLiteral("found.txt"));
    // The path is the same on each pass, so the passes after the first save over a file that is
    // already there.
    for (auto _ : state)
        benchmark::DoNotOptimize(TFindWordsSearch::SaveResults(path, rows, nullptr));
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_SaveRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // The base must be closed while app still exists. Left to static destruction, the session
    // would go only after main had destroyed the application object.
    held().reset();
    return code;
}
