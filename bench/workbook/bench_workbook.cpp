// Writing and reading a price list of many rows (code, name, unit, two prices).
#include "platform/workbook/WorkbookFile.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Rows and columns are counted from 1. The content depends on the row number alone, so runs with
// the same size work on identical data.
std::unique_ptr<workbook::Workbook> priceList(int rows)
{
    auto book = std::make_unique<workbook::Workbook>();
    workbook::Sheet& sheet = book->addSheet(QStringLiteral("Цены"));
    for (int r = 1; r <= rows; ++r) {
        // The group runs from 100 to 999 and repeats every 900 rows, while the padded row number
        // keeps codes unique: row 1 gives 101 and 0001, row 10000 gives 200 and 10000.
        sheet.setText(r, 1, QStringLiteral("С%1-%2").arg(100 + r % 900).arg(r, 4, 10, QChar(u'0')));
        sheet.setText(r, 2, QStringLiteral("Материал строительный номер %1, марка М%2").arg(r).arg(r % 500));
        sheet.setText(r, 3, r % 2 ? QStringLiteral("м3") : QStringLiteral("т"));
        sheet.setNumber(r, 4, r * 1.25);
        sheet.setNumber(r, 5, r * 0.5 + 0.01);
    }
    return book;
}

void BM_WriteXlsx(benchmark::State& state)
{
    QTemporaryDir dir;
    // The book is built outside the loop, so only the writing is timed.
    const auto book = priceList(int(state.range(0)));
    for (auto _ : state)
        workbook::writeXlsx(*book, dir.filePath(QStringLiteral("prices.xlsx")));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteXlsx)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The file is saved once before timing. Both captures use the same rows and differ only in the
// extension of the path.
void BM_Read(benchmark::State& state, const char* extension)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prices.") + QLatin1String(extension));
    workbook::save(*priceList(int(state.range(0))), path);
    for (auto _ : state) {
        const auto book = workbook::load(path);
        // Using the last row keeps the load from being optimized away. The loaded book is freed
        // inside the timed pass.
        benchmark::DoNotOptimize(book->sheet(0).lastRow());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_Read, xlsx, "xlsx")->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, csv, "csv")->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
