// The cost of the notice of a commit: a one-record save in a change scope,
// and 2,000,000 records written in one scope, with nobody listening (nothing
// is collected then) against eight subscribers that look for their tables in
// each notice as the views do. Goals in docs/PERFORMANCE.md.

#include "common/GeneratedTable.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Notices.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr quint32 kBulkRows = 2000000;

// 2,000,000 records of 20 bytes: KOD C(10), SUM N(9,2).
QString table(const QString& name, quint32 rows)
{
    const QString folder = bench_support::tempFolder(QStringLiteral("kalmora-bench-notice"));
    return bench_support::generateTable(folder + u'/' + name,
                                        bench_support::fieldsOf({{"KOD", 'C', 10, 0}, {"SUM", 'N', 9, 2}}), rows,
                                        [](quint32 r, char* rec) {
                                            bench_support::put(rec, 1, QByteArray::number(r).rightJustified(10, '0'));
                                            bench_support::put(rec, 11, QByteArray("     1.00"));
                                        });
}

// Eight subscribers, each asking the notice for a table of its own (one of
// them the written one) and looking at its records as a view decides whether
// to read again.
std::vector<Subscription> listeners(int count, const QString& written, quint64& seen)
{
    std::vector<Subscription> out;
    const QString canonical = QFileInfo(written).canonicalFilePath();
    for (int i = 0; i < count; ++i) {
        const QString mine = i == 0 ? canonical : canonical + QString::number(i);
        out.push_back(dbf::subscribeChanges([mine, &seen](const dbf::ChangeNotice& n) {
            if (const dbf::FileChange* f = n.find(mine))
                seen += f->changed.many() ? 1 : f->changed.ranges().size();
        }));
    }
    return out;
}

// Without the hot journal's syncs (their latency would hide the notice).
void BM_OneRecordSave(benchmark::State& state)
{
    dbf::setDurable(false);
    const QString path = table(QStringLiteral("small.dbf"), 1000);
    quint64 seen = 0;
    const auto subscribers = listeners(int(state.range(0)), path, seen);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    dbf::Field& sum = t.FieldByName("SUM");
    quint32 r = 0;
    for (auto _ : state) {
        t.GotoBookmark(dbf::Bookmark{1 + r++ % 1000});
        dbf::ChangeScope scope(QStringLiteral("Сохранить"));
        t.Edit();
        sum.SetAsFloat(sum.AsFloat() + 1);
        t.Post();
        scope.commit();
    }
    dbf::setDurable(true);
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_OneRecordSave)->ArgName("subscribers")->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

// Every record (step 1) or every other one (step 2: a range each, past the
// notice's limit of ranges) of the 2,000,000 edited in one scope.
void BM_TwoMillionRecordsInOneScope(benchmark::State& state)
{
    const QString path = table(QStringLiteral("bulk.dbf"), kBulkRows);
    quint64 seen = 0;
    const auto subscribers = listeners(int(state.range(0)), path, seen);
    const quint32 step = quint32(state.range(1));
    dbf::Table t;
    t.SetTableName(path);
    t.SetExclusive(true);
    t.Open();
    dbf::Field& sum = t.FieldByName("SUM");
    for (auto _ : state) {
        dbf::ChangeScope scope(QStringLiteral("Внести процент"));
        for (quint32 r = 1; r <= kBulkRows; r += step) {
            t.GotoBookmark(dbf::Bookmark{r});
            t.Edit();
            sum.SetAsFloat(sum.AsFloat() + 1);
            t.Post();
        }
        scope.commit();
    }
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(state.iterations() * (kBulkRows / step));
}
BENCHMARK(BM_TwoMillionRecordsInOneScope)
    ->ArgNames({"subscribers", "step"})
    ->Args({0, 1})
    ->Args({8, 1})
    ->Args({0, 2})
    ->Args({8, 2})
    ->Unit(benchmark::kMillisecond);

// What the notice adds to 2,000,000 record writes, apart from the writes:
// the engine's store finds its file's change in the notice being collected
// and adds the record (step 1: one range; step 2: past the limit of ranges),
// then the notice goes to the eight subscribers.
void BM_NoticeOfTwoMillionRecords(benchmark::State& state)
{
    const QString path = table(QStringLiteral("small.dbf"), 1000);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    quint64 seen = 0;
    const auto subscribers = listeners(8, path, seen);
    const quint32 step = quint32(state.range(0));
    dbf::detail::Notices& notices = dbf::detail::Notices::instance();
    int slot = -1;
    quint64 epoch = 0;
    for (auto _ : state) {
        dbf::NoticeScope scope(QStringLiteral("Внести процент"));
        for (quint32 r = 1; r <= kBulkRows; r += step)
            if (notices.collecting())
                notices.file(canonical, slot, epoch).changed.add(r);
        scope.publish();
    }
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(state.iterations() * (kBulkRows / step));
}
BENCHMARK(BM_NoticeOfTwoMillionRecords)->ArgName("step")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
