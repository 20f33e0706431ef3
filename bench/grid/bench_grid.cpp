// Speed and memory of the grid kit's table model over a generated
// 2,000,000-row table (kept in the temp folder and reused between runs): the
// first screen, a page down, a jump to the last row, in record order and in
// the order of a tag whose keys are random (every row of a screen lies
// elsewhere in the file), against a plain scan of the same table; and the
// model's memory over tables of 200,000 and 2,000,000 rows; and what a
// QTableView over the model adds.
#include "common/BenchMain.h"
#include "common/GeneratedTable.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/grid/ui/GridView.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kScreenRows = 40;

// TIP SBOR TABL POZ (10), KOD (10, random digits), NAIM (30, 866), SUM N(9,2): 60 bytes a row.
QString table(quint32 rows)
{
    return bench_support::resourcePartsTable(bench_support::tempFolder(QStringLiteral("kalmora-bench-grid")) +
                                                 QStringLiteral("/rows%1.dbf").arg(rows),
                                             rows, true);
}

// The program holds its tables open with their tags built; so does the
// benchmark, to the end of the process (never destroyed: the engine's registry
// of open files may be gone by then).
dbf::Table& held(quint32 rows)
{
    static auto* tables = new std::map<quint32, std::unique_ptr<dbf::Table>>;
    auto& t = (*tables)[rows];
    if (!t) {
        t = std::make_unique<dbf::Table>();
        t->SetTableName(table(rows));
        t->Open();
        t->AddIndex(QStringLiteral("KOD_IND"), QStringLiteral("KOD"));
        t->SetIndexName(QStringLiteral("KOD_IND"));
        t->SetIndexName(QString());
        t->RecordCount();
    }
    return *t;
}

QList<grid::Column> columns()
{
    return {grid::Column::Field(QStringLiteral("KOD"), QStringLiteral("Код")),
            grid::Column::Field(QStringLiteral("NAIM"), QStringLiteral("Наименование")),
            grid::Column::Field(QStringLiteral("SUM"), QStringLiteral("Сумма"))};
}

// What a view asks of each cell it paints.
void paint(const grid::TableModel& model, int first)
{
    static const int roles[] = {Qt::DisplayRole,       Qt::DecorationRole, Qt::FontRole,
                                Qt::TextAlignmentRole, Qt::ForegroundRole, Qt::BackgroundRole};
    const int last = std::min(first + kScreenRows, model.rowCount());
    for (int r = std::max(first, 0); r < last; ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            for (int role : roles)
                benchmark::DoNotOptimize(model.data(model.index(r, c), role));
}

// 0: record order; 1: the tag of random keys.
void view(grid::TableModel& model, dbf::Table& source, int order)
{
    model.Open(source);
    if (order == 1)
        model.SetIndex(QStringLiteral("KOD_IND"));
}

void BM_PlainScan(benchmark::State& state)
{
    dbf::Table& source = held(2'000'000);
    for (auto _ : state) {
        dbf::Table t;
        t.SetTableName(source.FilePath());
        t.Open();
        const dbf::Field& kod = t.FieldByName(u"KOD");
        qint64 n = 0;
        for (t.First(); !t.Eof(); t.Next())
            n += kod.Bytes().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMillisecond);

void BM_FirstScreen(benchmark::State& state)
{
    dbf::Table& source = held(2'000'000);
    for (auto _ : state) {
        grid::TableModel model;
        model.SetColumns(columns());
        view(model, source, int(state.range(0)));
        paint(model, 0);
    }
}
BENCHMARK(BM_FirstScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Screens one after another from the top, as the Page Down key goes.
void BM_PageDown(benchmark::State& state)
{
    dbf::Table& source = held(2'000'000);
    grid::TableModel model;
    model.SetColumns(columns());
    view(model, source, int(state.range(0)));
    int first = 0;
    for (auto _ : state) {
        first += kScreenRows;
        if (first + kScreenRows > model.rowCount())
            first = 0;
        paint(model, first);
    }
}
BENCHMARK(BM_PageDown)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A page down that always lands where nothing is cached (two chunks to read).
void BM_PageDownCold(benchmark::State& state)
{
    dbf::Table& source = held(2'000'000);
    grid::TableModel model;
    model.SetColumns(columns());
    view(model, source, int(state.range(0)));
    int first = 0;
    for (auto _ : state) {
        first += grid::TableModel::kChunkRows * grid::TableModel::kCachedChunks + kScreenRows;
        if (first + kScreenRows > model.rowCount())
            first = 0;
        paint(model, first - grid::TableModel::kChunkRows / 2);
    }
}
BENCHMARK(BM_PageDownCold)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// From the first screen to the last row (Ctrl+End).
void BM_JumpToLastRow(benchmark::State& state)
{
    dbf::Table& source = held(2'000'000);
    for (auto _ : state) {
        state.PauseTiming();
        grid::TableModel model;
        model.SetColumns(columns());
        view(model, source, int(state.range(0)));
        paint(model, 0);
        state.ResumeTiming();
        paint(model, model.rowCount() - kScreenRows);
        benchmark::DoNotOptimize(model.RowOf(model.RecNo(model.rowCount() - 1)));
    }
}
BENCHMARK(BM_JumpToLastRow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A view no position can address (a filter in force): the first screen costs
// one walk over the table, and a jump uses the walk's checkpoints.
void BM_FilteredFirstScreen(benchmark::State& state)
{
    dbf::Table& source = held(2'000'000);
    for (auto _ : state) {
        grid::TableModel model;
        model.SetColumns(columns());
        model.Open(source);
        model.SetFilter("TIP = '1'");
        paint(model, 0);
    }
}
BENCHMARK(BM_FilteredFirstScreen)->Unit(benchmark::kMillisecond);

void BM_FilteredJumpToLastRow(benchmark::State& state)
{
    dbf::Table& source = held(2'000'000);
    grid::TableModel model;
    model.SetColumns(columns());
    model.Open(source);
    model.SetFilter("TIP = '1'");
    for (auto _ : state) {
        state.PauseTiming();
        model.Invalidate();
        paint(model, 0);
        state.ResumeTiming();
        paint(model, model.rowCount() - kScreenRows);
    }
}
// Each iteration walks the table again untimed: a fixed count keeps the run short.
BENCHMARK(BM_FilteredJumpToLastRow)->Iterations(30)->Unit(benchmark::kMicrosecond);

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// Memory the model holds (heap in use) and adds to the process (resident)
// while it is opened and scrolled through the whole table (4,000 screens from
// top to bottom, then jumps), the table's tag already built. The same on both
// sizes: it does not grow with the table.
void BM_ModelMemory(benchmark::State& state)
{
    dbf::Table& source = held(quint32(state.range(0)));
    long heap = 0;
    long grown = 0;
    int cached = 0;
    for (auto _ : state) {
        const size_t heapBefore = mallinfo2().uordblks;
        const long before = residentKb();
        grid::TableModel model;
        model.SetColumns(columns());
        view(model, source, int(state.range(1)));
        const int step = std::max(1, model.rowCount() / 4000);
        for (int first = 0; first < model.rowCount(); first += step)
            paint(model, first);
        paint(model, model.rowCount() - kScreenRows);
        paint(model, model.rowCount() / 2);
        heap = std::max(heap, long(mallinfo2().uordblks - heapBefore) / 1024);
        grown = std::max(grown, residentKb() - before);
        cached = model.CachedRows();
    }
    state.counters["heap_kb"] = double(heap);
    state.counters["resident_kb"] = double(grown);
    state.counters["cached_rows"] = cached;
}
BENCHMARK(BM_ModelMemory)
    ->Args({200'000, 0})
    ->Args({2'000'000, 0})
    ->Args({200'000, 1})
    ->Args({2'000'000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The widget's share: a QTableView over the model, shown on the offscreen
// platform. Its row header keeps a few bytes per row whatever the model does.
void BM_ViewSetUp(benchmark::State& state)
{
    dbf::Table& source = held(quint32(state.range(0)));
    long heap = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        grid::TableModel model;
        model.SetColumns(columns());
        view(model, source, 1);
        QTableView table;
        grid::SetUpView(table, model);
        table.resize(800, 600);
        table.show();
        QApplication::processEvents();
        heap = std::max(heap, long(mallinfo2().uordblks - before) / 1024);
    }
    state.counters["heap_kb"] = double(heap);
}
BENCHMARK(BM_ViewSetUp)->Arg(200'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
