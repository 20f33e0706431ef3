// The removal of unused records over the large generated base of kind "G"
// with the planted faults (100,000 positions, 2,000,000 resource-part rows,
// 80 regions), on private working copies of its base folder: every option
// with nothing to delete, every option with 5 % of the positions planted
// unused (their first row no base row) and the undo of that run (the change
// log of whole files the command keeps), and the work compositions alone, as
// the deletion of positions runs it. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedInstallation.h"
#include "common/Scratch.h"

#include "checks/DeleteUnusedRecords.h"
#include "contentsjobs/DelUnusedRecordModule.h"
#include "contentsjobs/TViewIDPositionList.h"
#include "core/ClGetKod.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <map>
#include <memory>

namespace {

QString plantedRoot()
{
    return bench_support::installation("large-planted", basegen::Size::large(), 'G', true);
}

const TCommonDLL* library()
{
    static const std::unique_ptr<TCommonDLL> dll =
        bench_support::bindLibrary(plantedRoot(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
    return dll.get();
}

// A fresh copy of the base folder under the run's scratch folder `name`.
QString copyBase(const QString& name)
{
    const QString from = plantedRoot() + QStringLiteral("/NB/DEMO_G");
    const QString to = bench_support::scratchFolder(name);
    QDir(to).removeRecursively();
    bench_support::copyFolder(from, to);
    return to;
}

void runJob(const QString& folder, std::uint32_t options)
{
    ui::SilentFeedback feedback;
    DelUnusedRecordModule job(*library(), feedback);
    job.Open(folder, QStringLiteral("G"));
    job.SetOptions(options);
    job.Run();
}

// Every 20th position loses its base row: its first row's ROST becomes "Я".
void plantUnused(const QString& folder)
{
    dbf::Table t;
    t.SetTableName(folder + QStringLiteral("/ZEN/o_poz.dbf"));
    t.Open();
    int n = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName("ROST").AsString() != "\x80" || n++ % 20 != 0)
            continue;
        t.Edit();
        t.FieldByName("ROST").SetAsString("\x9F");
        t.Post();
    }
}

// The base with the planted faults removed once: nothing left to delete.
const QString& cleanBase()
{
    static const QString folder = [] {
        const QString f = copyBase(QStringLiteral("clean"));
        runJob(f, 0xFFFF);
        return f;
    }();
    return folder;
}

// Goal: under 20 s.
void BM_EveryOptionNothingToDelete(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    const QString& folder = cleanBase();
    for (auto _ : state)
        runJob(folder, 0xFFFF);
}
BENCHMARK(BM_EveryOptionNothingToDelete)->Unit(benchmark::kSecond)->Iterations(2);

// Goal: under 1.5 s.
void BM_WorkCompositionsOnly(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    const QString& folder = cleanBase();
    for (auto _ : state)
        runJob(folder, 0x0020);
}
BENCHMARK(BM_WorkCompositionsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goals: the run under 30 s, its undo under 30 s.
void BM_FivePercentUnusedAndUndo(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = copyBase(QStringLiteral("planted"));
        plantUnused(folder);
        auto log = std::make_shared<dbf::ChangeLog>(bench_support::scratchFolder(QStringLiteral("undo")));
        dbf::startChangeLog(log, {folder});
        const QStringList files = unused_records::JobFiles(folder);
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        {
            dbf::ChangeScope scope(QStringLiteral("Удалить неиспользуемые записи..."));
            for (const QString& file : files)
                dbf::noteFileChange(file);
            runJob(folder, 0xFFFF);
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
BENCHMARK(BM_FivePercentUnusedAndUndo)->Unit(benchmark::kSecond)->Iterations(1);

// The list of a contents node's positions on the shared base (read only):
// the node with most positions bound, and the subtree of the category above
// the most positions; a page of 40 rows of texts.
struct Nodes {
    QByteArray busiest, category;
};

const Nodes& nodes()
{
    static const Nodes n = [] {
        Nodes out;
        dbf::Table t;
        t.SetTableName(plantedRoot() + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf"));
        t.Open();
        std::map<QByteArray, int> counts;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("ROST").AsString() == "\x80")
                ++counts[t.FieldByName("DED").AsString()];
        int best = 0;
        for (const auto& [id, c] : counts)
            if (c > best && !id.isEmpty()) {
                best = c;
                out.busiest = id;
            }
        // Its category: the four characters of the root prefix.
        out.category = out.busiest.left(4);
        return out;
    }();
    return n;
}

std::unique_ptr<TViewIDPositionList> positionList()
{
    const QString base = plantedRoot() + QStringLiteral("/NB/DEMO_G");
    const TCommonDLL* dll = library();
    return std::make_unique<TViewIDPositionList>(
        base + QStringLiteral("/ZEN/o_poz.dbf"), base + QStringLiteral("/n_poz.dbf"),
        base + QStringLiteral("/ZEN/n_tabl.dbf"), base + QStringLiteral("/Ei1.dbf"), [dll](const PositionKey& key) {
            QString code;
            ClGetKod(*dll, QStringLiteral("G")).MakeKod({key.tip, key.sbor, key.tabl, key.poz}, 'G', code);
            return code;
        });
}

// Goal: under 0.3 s for a node of 5,000 positions.
void BM_NodePositions(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    const QByteArray id = nodes().busiest;
    for (auto _ : state) {
        auto list = positionList();
        list->ListNode(id, false);
        state.counters["positions"] = list->Count();
    }
}
BENCHMARK(BM_NodePositions)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 2 s for a category of 100,000 positions.
void BM_CategorySubtree(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    const QByteArray id = nodes().category;
    for (auto _ : state) {
        auto list = positionList();
        list->ListNode(id, true);
        state.counters["positions"] = list->Count();
    }
}
BENCHMARK(BM_CategorySubtree)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 10 ms for a page of 40 rows.
void BM_PageOfTexts(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    const QByteArray id = nodes().busiest;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = positionList();
        list->ListNode(id, false);
        state.ResumeTiming();
        for (int row = 0; row < std::min(40, list->Count()); ++row)
            benchmark::DoNotOptimize(list->TextsOf(row).name.size());
    }
}
BENCHMARK(BM_PageOfTexts)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
