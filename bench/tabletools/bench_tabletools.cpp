// The rounding of consumption values over the large generated base of kind
// "G" (100,000 positions, 2,000,000 resource-part rows), on a private
// working copy of its base folder with every 10th row's first value made
// "1.50000", each run inside one change scope of the engine's journal as the
// command runs it: the format "uf" variant and the zero trimming. The
// physical re-sorting of every main table (their records first written back
// in reverse order) and its undo, and the missing price rows with nothing to
// add. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedInstallation.h"
#include "common/Scratch.h"

#include "core/TCommonDLL.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "regions/TAddRecordToZ.h"
#include "tabletools/TDbfSort.h"
#include "tabletools/TRoundResValue.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <memory>

namespace {

QString largeRoot()
{
    return bench_support::installation("large", basegen::Size::large());
}

const TCommonDLL* library()
{
    static const std::unique_ptr<TCommonDLL> dll =
        bench_support::bindLibrary(largeRoot(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
    return dll.get();
}

QString copyBase(const QString& name)
{
    const QString from = largeRoot() + QStringLiteral("/NB/DEMO_G");
    const QString to = bench_support::scratchFolder(name);
    QDir(to).removeRecursively();
    bench_support::copyFolder(from, to);
    return to;
}

// Every 10th resource row's first value becomes "1.50000": a write for
// every such row of a machine or labour resource (rounding) or of any
// (zero trimming).
void plantLongValues(const QString& folder)
{
    dbf::Table t;
    t.SetTableName(folder + QStringLiteral("/ZEN/r_poz_c.dbf"));
    t.Open();
    const QByteArray value = library()->Upacks_u(QByteArray("1.50000").leftJustified(12, ' '));
    int n = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        if (n++ % 10 != 0)
            continue;
        QByteArray rash = t.FieldByName("RASH_6").AsString().leftJustified(36, ' ');
        rash.replace(0, 6, value);
        t.Edit();
        t.FieldByName("RASH_6").SetAsString(rash);
        t.Post();
    }
}

template <class Run> void roundOnce(benchmark::State& state, const QString& caption, Run run)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = copyBase(QStringLiteral("round"));
        plantLongValues(folder);
        auto log = std::make_shared<dbf::ChangeLog>(bench_support::scratchFolder(QStringLiteral("undo")));
        dbf::startChangeLog(log, {folder});
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        ui::SilentFeedback feedback;
        {
            dbf::ChangeScope scope(caption);
            TRoundResValue job(*library(), feedback);
            job.Open(folder, QStringLiteral("G"));
            run(job);
            state.counters["changed"] = job.ChangedValues();
            scope.commit();
        }
        state.counters["run_s"] = double(timer.nsecsElapsed()) / 1e9;
        dbf::stopChangeLog();

        state.PauseTiming();
        log.reset();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}

// Goal: under 20 s over 2,000,000 resource rows and the history.
void BM_RoundForUF(benchmark::State& state)
{
    roundOnce(state, QStringLiteral("В соответствии с требованиями формата uf..."),
              [](TRoundResValue& job) { job.RunForUF(); });
}
BENCHMARK(BM_RoundForUF)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: under 20 s.
void BM_TrimZeros(benchmark::State& state)
{
    roundOnce(state, QStringLiteral("Исключение незначимых нулей в дробной части..."),
              [](TRoundResValue& job) { job.RunExcludingZero(); });
}
BENCHMARK(BM_TrimZeros)->Unit(benchmark::kSecond)->Iterations(1);

// The live records of a table written back in reverse order.
void reverseRecords(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return;
    QByteArray bytes = f.readAll();
    QString error;
    const std::optional<dbf::Header> h = dbf::parseHeader(bytes, bytes.size(), &error);
    if (!h)
        return;
    const qsizetype n = h->recordCount, size = h->recordLength, at = h->headerLength;
    for (qsizetype i = 0, j = n - 1; i < j; ++i, --j) {
        const QByteArray first = bytes.mid(at + i * size, size);
        bytes.replace(at + i * size, size, bytes.mid(at + j * size, size));
        bytes.replace(at + j * size, size, first);
    }
    f.seek(0);
    f.write(bytes);
}

// Goal: under 90 s over every main table; its undo under 30 s.
void BM_DbfSort(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = copyBase(QStringLiteral("sort"));
        for (const QString& name : QDir(folder + QStringLiteral("/ZEN")).entryList({"*.dbf"}, QDir::Files))
            reverseRecords(folder + QStringLiteral("/ZEN/") + name);
        reverseRecords(folder + QStringLiteral("/n_poz.dbf"));
        auto log = std::make_shared<dbf::ChangeLog>(bench_support::scratchFolder(QStringLiteral("undo")));
        dbf::startChangeLog(log, {folder});
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        ui::SilentFeedback feedback;
        {
            dbf::ChangeScope scope(QStringLiteral("Сортировка записей в таблицах НБ"));
            TDbfSort job(*library(), feedback);
            job.Open(folder, QStringLiteral("G"));
            job.Run();
            state.counters["tables"] = job.ReplacedTables();
            scope.commit();
        }
        state.counters["run_s"] = double(timer.nsecsElapsed()) / 1e9;
        dbf::stopChangeLog();
        timer.restart();
        dbf::revertChangeLog(*log);
        state.counters["undo_s"] = double(timer.nsecsElapsed()) / 1e9;

        state.PauseTiming();
        log.reset();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DbfSort)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: under 3 s with nothing to add (every position has its price row), on
// the installation's own base (the run writes nothing).
void BM_AddRecordToZNothingToAdd(benchmark::State& state)
{
    bench_support::OpenedBase base(largeRoot());
    if (!base.Listed() || base.Open() != 1) {
        state.SkipWithError("the large base does not open");
        return;
    }
    const QString folder = StoredPath::withoutSlash(StoredPath::resolve(base.state.Install.PathNB));
    const auto parked = base.state.Base.CloseBaseTables();
    for (auto _ : state) {
        TAddRecordToZ job(base.form);
        job.Open(folder, QStringLiteral("G"));
        job.Run();
        state.counters["added"] = job.Added();
    }
    base.state.Base.ReopenBaseTables(parked);
}
BENCHMARK(BM_AddRecordToZNothingToAdd)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
