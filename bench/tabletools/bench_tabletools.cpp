// The rounding of consumption values over the large generated base of kind
// "G" (100,000 positions, 2,000,000 resource-part rows), on a private
// working copy of its base folder with every 10th row's first value made
// "1.50000", each run inside one change scope of the engine's journal as the
// command runs it: the format "uf" variant and the zero trimming. The
// physical re-sorting of every main table (their records first written back
// in reverse order) and its undo, the missing price rows with nothing to
// add, the duplicate check, and the transfer of resource identifiers from a
// copy of the base whose every identifier was changed, and its undo. Goals in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedInstallation.h"
#include "common/Scratch.h"

#include "core/TCommonDLL.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "regions/TAddRecordToZ.h"
#include "tabletools/TCheckDoubleRes.h"
#include "tabletools/TDbfSort.h"
#include "tabletools/TNbResource.h"
#include "tabletools/TResIdImport.h"
#include "tabletools/TRoundResValue.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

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

// Goal: a cancel answered within 0.5 s. The feedback is cancelled from
// another thread the given milliseconds after the start; `answer_s` is the
// time from the cancel to the job's stop, `put_back_s` the change scope
// putting back what it wrote.
void BM_DbfSortCancel(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = copyBase(QStringLiteral("sort-cancel"));
        for (const QString& name : QDir(folder + QStringLiteral("/ZEN")).entryList({"*.dbf"}, QDir::Files))
            reverseRecords(folder + QStringLiteral("/ZEN/") + name);
        state.ResumeTiming();

        ui::SilentFeedback feedback;
        QElapsedTimer timer;
        std::atomic<qint64> cancelledAt{-1};
        timer.start();
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
            cancelledAt = timer.nsecsElapsed();
            feedback.cancel();
        });
        bool interrupted = false;
        qint64 caught = 0;
        {
            dbf::ChangeScope scope(QStringLiteral("Сортировка записей в таблицах НБ"));
            TDbfSort job(*library(), feedback);
            job.Open(folder, QStringLiteral("G"));
            try {
                job.Run();
                scope.commit();
            } catch (const EAbortLocExcept&) {
                interrupted = true;
                caught = timer.nsecsElapsed();
            }
        }
        const qint64 end = timer.nsecsElapsed();
        canceller.join();
        state.counters["interrupted"] = interrupted ? 1 : 0;
        state.counters["answer_s"] = interrupted ? double(caught - cancelledAt) / 1e9 : 0.0;
        state.counters["put_back_s"] = interrupted ? double(end - caught) / 1e9 : 0.0;

        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DbfSortCancel)->Unit(benchmark::kSecond)->Iterations(1)->Arg(1000)->Arg(3000)->Arg(6000)->Arg(9000);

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

// Goal: under 5 s over the 2,000,000 resource rows (the installation's own
// base, only read).
void BM_CheckDoubleRes(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    const QString parts = largeRoot() + QStringLiteral("/NB/DEMO_G/ZEN/r_poz_c.dbf");
    const QString protocol = bench_support::scratchFolder(QStringLiteral("double")) + QStringLiteral("/protocol.txt");
    for (auto _ : state) {
        ui::SilentFeedback feedback;
        TCheckDoubleRes job(*library(), feedback, QStringLiteral("G"), parts);
        job.SetLogFile(true, protocol);
        job.Run();
        state.counters["lines"] = job.LogLines().size();
    }
}
BENCHMARK(BM_CheckDoubleRes)->Unit(benchmark::kSecond)->Iterations(1);

// Every byte of every ID_RES slice one further (0xFF to 0x11).
void alterIdentifiers(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return;
    QByteArray bytes = f.readAll();
    QString error;
    const std::optional<dbf::Header> h = dbf::parseHeader(bytes, bytes.size(), &error);
    if (!h || h->indexOf("ID_RES") < 0)
        return;
    const dbf::FieldDef& id = h->fields[h->indexOf("ID_RES")];
    for (quint32 i = 0; i < h->recordCount; ++i)
        for (int b = 0; b < id.width; ++b) {
            char& c = bytes[h->headerLength + qsizetype(i) * h->recordLength + id.offset + b];
            c = (unsigned char)c >= 0xFF ? '\x11' : char((unsigned char)c + 1);
        }
    f.seek(0);
    f.write(bytes);
}

// Goal: under 60 s; its undo under 20 s.
void BM_ResIdImport(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = copyBase(QStringLiteral("ids-target"));
        const QString source = copyBase(QStringLiteral("ids-source"));
        alterIdentifiers(source + QStringLiteral("/ZEN/r_poz_c.dbf"));
        QFile::remove(source + QStringLiteral("/ZEN/r_poz_c.mdx"));
        auto log = std::make_shared<dbf::ChangeLog>(bench_support::scratchFolder(QStringLiteral("undo")));
        dbf::startChangeLog(log, {target});
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        ui::SilentFeedback feedback;
        {
            dbf::ChangeScope scope(QStringLiteral("Замена ID ресурсов значениями из другой НБ"));
            TNbResource to(*library(), feedback);
            to.Open(target, QStringLiteral("G"), false);
            TNbResourceSrc from(*library(), feedback);
            from.Open(source, QStringLiteral("G"), true);
            TResIdImport job(*library(), feedback);
            job.Run(from, to);
            state.counters["changed"] = job.Changed();
            scope.commit();
        }
        state.counters["run_s"] = double(timer.nsecsElapsed()) / 1e9;
        dbf::stopChangeLog();
        timer.restart();
        dbf::revertChangeLog(*log);
        state.counters["undo_s"] = double(timer.nsecsElapsed()) / 1e9;

        state.PauseTiming();
        log.reset();
        QDir(target).removeRecursively();
        QDir(source).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResIdImport)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
