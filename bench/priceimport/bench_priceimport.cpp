// A price list of 50,000 rows of 8 columns: loaded and read as .xlsx and
// .xls, converted as materials, the viewer's first screen (the model over
// the sheet and its first rows fetched, nothing painted), and 5,000 codes
// written back into the .xlsx in place.
#include "priceimport/PriceListFiles.h"

#include "priceimport/TOleContainerReader.h"
#include "priceimport/TPriceConverter.h"
#include "priceimport/ui/WorkbookSheetModel.h"

#include "platform/ui/Feedback.h"
#include "platform/workbook/WorkbookFile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Both the size of the list and the factor in the item counts, so items per second of the load and
// conversion runs reads as rows per second.
constexpr int kRows = 50'000;

// Every cell follows from its 1-based row number, so each run sees the same sheet. Row 901 gets
// the code С101-0901: 100 + 901 % 900 is 101, and the second part is padded to four digits. The
// two remainders repeat together only after 90,000 rows, so the 50,000 codes are distinct.
std::unique_ptr<workbook::Workbook> priceList(int rows)
{
    auto book = std::make_unique<workbook::Workbook>();
    workbook::Sheet& sheet = book->addSheet(QStringLiteral("Материалы"));
    for (int r = 1; r <= rows; ++r) {
        sheet.setText(r, 1, QStringLiteral("С%1-%2").arg(100 + r % 900).arg(r % 10000, 4, 10, QChar(u'0')));
        sheet.setText(r, 2, QStringLiteral("Материал строительный номер %1, марка М%2").arg(r).arg(r % 500));
        sheet.setText(r, 3, r % 2 ? QStringLiteral("м3") : QStringLiteral("т"));
        sheet.setNumber(r, 4, r * 1.25);
        sheet.setNumber(r, 5, r * 0.5 + 0.01);
        sheet.setText(r, 6, QStringLiteral("ГОСТ %1-%2").arg(r % 30000).arg(80 + r % 20));
        sheet.setNumber(r, 7, r % 1000 * 0.001);
        sheet.setText(r, 8, QStringLiteral("Поставщик %1").arg(r % 50));
    }
    return book;
}

void BM_LoadAndRead(benchmark::State& state, const char* extension)
{
    QTemporaryDir dir;
    // Written once, before timing. The directory object must outlive the loop because its
    // destructor deletes the file.
    const QString path = priceimport_test::writePriceList(*priceList(kRows), dir.path(), QStringLiteral("prices"),
                                                          QLatin1String(extension));
    ui::SilentFeedback silent;
    for (auto _ : state) {
        // A new reader and new data in each iteration make every pass open the file again instead
        // of adding to an earlier result.
        TOleContainerReader reader;
        reader.OpenWorkbook(path);
        CsExcelData data;
        benchmark::DoNotOptimize(reader.ReadActiveSheet(data, silent));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK_CAPTURE(BM_LoadAndRead, xlsx, "xlsx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAndRead, xls, "xls")->Unit(benchmark::kMillisecond);

void BM_ConvertMaterials(benchmark::State& state)
{
    TOleContainerReader reader;
    QTemporaryDir dir;
    reader.OpenWorkbook(
        priceimport_test::writePriceList(*priceList(kRows), dir.path(), QStringLiteral("p"), QStringLiteral("xlsx")));
    ui::SilentFeedback silent;
    CsExcelData data;
    // The sheet is read once here, so the loop below times the conversion alone.
    reader.ReadActiveSheet(data, silent);
    for (auto _ : state) {
        TPriceConverter converter;
        // A constant answer keeps the cost of a real unit lookup out of the figure.
        converter.EdIzmByKod = [](const QString&) { return QStringLiteral("м3"); };
        // These numbers must match the columns priceList fills: 1 the code, 3 the unit, 4 and 5
        // the two numbers.
        converter.Columns.MatCode = 1;
        converter.Columns.MatUnit = 3;
        converter.Columns.MatC1 = 4;
        converter.Columns.MatC2 = 5;
        converter.ConvertSheet(1, 1, data.Cells, silent);
        benchmark::DoNotOptimize(converter.Prices.size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ConvertMaterials)->Unit(benchmark::kMillisecond);

void BM_ViewerFirstScreen(benchmark::State& state)
{
    // Built outside the loop and alive until its end, since each model is given the address of
    // this book's sheet.
    const auto book = priceList(kRows);
    for (auto _ : state) {
        WorkbookSheetModel model;
        model.setSheet(&book->sheet(0));
        // The bounds come from the model, not from kRows, so the loop fetches just the rows the
        // model reports right after setSheet.
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
    }
}
BENCHMARK(BM_ViewerFirstScreen)->Unit(benchmark::kMicrosecond);

// 5,000 codes, one every tenth row, into column A (cells replaced) or into
// column I (cells added at the end of their rows). Goal: under 3 s.
void BM_PatchCodes(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString source = priceimport_test::writePriceList(*priceList(kRows), dir.path(), QStringLiteral("prices"),
                                                            QStringLiteral("xlsx"));
    const QString path = dir.filePath(QStringLiteral("patched.xlsx"));
    std::vector<workbook::CellText> codes;
    // Row 10 gets С101-0001 and row 50,000 gets С101-5000. The benchmark argument is the column: 1
    // is already filled by priceList, 9 is the first one past its eight.
    for (int r = 10; r <= kRows; r += 10)
        codes.push_back({0, r, int(state.range(0)), QStringLiteral("С101-%1").arg(r / 10, 4, 10, QChar(u'0'))});
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite an existing file, so the old copy goes first. Without a
        // new copy, later iterations with column 9 would replace cells instead of adding them.
        QFile::remove(path);
        QFile::copy(source, path);
        state.ResumeTiming();
        workbook::patchXlsx(path, codes);
    }
    state.SetItemsProcessed(state.iterations() * qint64(codes.size()));
    // Size of the unpatched source, in millions of bytes.
    state.counters["MB"] = double(QFileInfo(source).size()) / 1e6;
}
BENCHMARK(BM_PatchCodes)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
