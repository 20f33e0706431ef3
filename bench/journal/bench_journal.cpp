// The cost of a command's hot journal (durability on, as the program runs):
// the machine's fsync latency; a one-record save in a write guard against the
// same write alone, with the syncs each makes; an edit of every record of a
// 2,000,000-record table in one guard against the same edits alone. Tables
// are kept in the temp folder and copied fresh for each benchmark.
#include "common/GeneratedTable.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Table.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString benchDir()
{
    return bench_support::tempFolder(QStringLiteral("kalmora-bench-journal"));
}

// A fresh copy of a resource-part table of `rows` records (60 bytes each).
QString freshTable(quint32 rows)
{
    const QString kept =
        bench_support::resourcePartsTable(benchDir() + QStringLiteral("/kept-%1.dbf").arg(rows), rows, false);
    const QString path = benchDir() + QStringLiteral("/work/t.dbf");
    QDir(benchDir() + QStringLiteral("/work")).removeRecursively();
    QDir().mkpath(benchDir() + QStringLiteral("/work"));
    QFile::copy(kept, path);
    return path;
}

// A 4 KB write and fdatasync of a file in the temp folder.
void BM_FsyncLatency(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(benchDir() + QStringLiteral("/fsync.bin"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    char block[4096] = {};
    int i = 0;
    for (auto _ : state) {
        block[0] = char(i);
        if (::pwrite(fd, block, sizeof block, (i++ % 64) * 4096) != sizeof block || ::fdatasync(fd) != 0)
            state.SkipWithError("fsync failed");
    }
    ::close(fd);
    ::unlink(path.constData());
}
BENCHMARK(BM_FsyncLatency)->Unit(benchmark::kMicrosecond);

// The syncs of a one-record command alone, by system calls: a new journal of
// a few hundred bytes made durable with its folder, 60 bytes of the table
// written and made durable, the journal deleted and its folder made durable.
void BM_CommitSyncsAlone(benchmark::State& state)
{
    const QString table = freshTable(100000);
    const QByteArray folder = QFile::encodeName(benchDir() + QStringLiteral("/work"));
    const QByteArray journal = folder + "/.journal";
    const int tableFd = ::open(QFile::encodeName(table).constData(), O_RDWR);
    char bytes[400] = {};
    int i = 0;
    auto syncFolder = [&] {
        const int d = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
        ::fsync(d);
        ::close(d);
    };
    for (auto _ : state) {
        const int j = ::open(journal.constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
        bool ok = ::pwrite(j, bytes, sizeof bytes, 0) == sizeof bytes && ::fdatasync(j) == 0;
        syncFolder();
        ok = ok && ::pwrite(tableFd, bytes, 60, 1000 + (i++ % 1000) * 60) == 60 && ::fdatasync(tableFd) == 0;
        ::close(j);
        ::unlink(journal.constData());
        syncFolder();
        if (!ok)
            state.SkipWithError("write failed");
    }
    ::close(tableFd);
}
BENCHMARK(BM_CommitSyncsAlone)->Unit(benchmark::kMillisecond);

// One record of a 100,000-record table edited: alone (0) or as a command in a
// write guard (1); "syncs" counts the fsyncs of files and folders per save.
void BM_OneRecordSave(benchmark::State& state)
{
    const bool guarded = state.range(0) != 0;
    dbf::setDurable(true);
    dbf::Table t;
    t.SetTableName(freshTable(100000));
    t.Open();
    dbf::KillPointFileSystem counting; // counts, never kills
    dbf::ScopedFileSystem scope(&counting);
    t.Close();
    t.Open();
    dbf::Field& sum = t.FieldByName("SUM");
    int r = 0;
    for (auto _ : state) {
        t.First();
        t.MoveBy(r++ % 1000 * 97);
        if (guarded) {
            dbf::ChangeScope command(QStringLiteral("Правка"));
            t.Edit();
            sum.SetAsFloat(sum.AsFloat() + 1);
            t.Post();
            command.commit();
        } else {
            t.Edit();
            sum.SetAsFloat(sum.AsFloat() + 1);
            t.Post();
        }
    }
    const QByteArray& kinds = counting.kinds();
    state.counters["syncs"] =
        benchmark::Counter(double(kinds.count('s') + kinds.count('f')) / double(state.iterations()));
}
BENCHMARK(BM_OneRecordSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every record of a 2,000,000-record table (120 MB) edited: alone, as the
// engine wrote before the journal (0), alone and flushed to the disk (2), or
// in one write guard (1), its before-images written to the journal in one run.
void BM_BulkEdit2M(benchmark::State& state)
{
    const bool guarded = state.range(0) == 1;
    const bool flushed = state.range(0) == 2;
    dbf::setDurable(true);
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshTable(2000000);
        dbf::Table t;
        t.SetTableName(path);
        t.SetExclusive(true);
        t.Open();
        dbf::Field& sum = t.FieldByName("SUM");
        state.ResumeTiming();
        auto edit = [&] {
            for (t.First(); !t.Eof(); t.Next()) {
                t.Edit();
                sum.SetAsFloat(sum.AsFloat() + 1);
                t.Post();
            }
        };
        if (guarded) {
            dbf::ChangeScope command(QStringLiteral("Массовая правка"));
            edit();
            command.commit();
        } else {
            edit();
            if (flushed)
                t.FlushBuffers();
        }
    }
    state.SetItemsProcessed(state.iterations() * 2000000);
}
BENCHMARK(BM_BulkEdit2M)->Arg(0)->Arg(2)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
