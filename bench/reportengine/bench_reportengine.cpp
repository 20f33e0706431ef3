// Writing a long RTF table (one write a row) and finding a free document
// name in a folder whose names of one stamp are nearly all taken.
#include "reportengine/CExcelToXml.h"
#include "reportengine/CRTFFile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

// A ledger page: 8 framed cells a row, a code, a name and six numbers.
void fillPage(CtPage& page, int rows)
{
    page.PageParams().SetSize(11906, 16838);
    page.PageParams().SetMargins(567, 567, 567, 567);
    page.DefaultBorders().SetAll(true, 1);
    // The eight widths add up to 10772, which is the page width 11906 less the two margins of 567,
    // so the table fills the text area exactly. Change one and another has to give way.
    const int widths[8] = {1500, 3772, 900, 900, 900, 900, 900, 1000};
    for (int c = 0; c < 8; ++c)
        page.SetColumnWidth(c, widths[c]);
    for (int r = 0; r < rows; ++r) {
        // Row 1234 gets the code "Е01-01-012-34": the hundreds are padded to three digits, the
        // remainder is not, and codes stay distinct over the 20,000 rows.
        page.Cell(r, 0).Text() = QStringLiteral("Е01-01-%1-%2").arg(r / 100, 3, 10, QChar(u'0')).arg(r % 100);
        page.Cell(r, 1).Text() = QStringLiteral("Разработка грунта в отвал экскаваторами, группа %1").arg(r % 7);
        for (int c = 2; c < 8; ++c)
            page.Cell(r, c).Text() = QString::number(r * 0.37 + c, 'f', 2);
    }
}

// The page is built once, outside the timed loop; each iteration writes it anew over the same path
// with a fresh CRTFFile.
void BM_WritePage(benchmark::State& state)
{
    QTemporaryDir dir;
    CtPage page;
    fillPage(page, int(state.range(0)));
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    qint64 bytes = 0;
    for (auto _ : state) {
        CRTFFile rtf;
        rtf.Open(page, path, false, false);
        rtf.WriteHeaderFooter(page);
        if (!rtf.WritePage(page) || !rtf.Close())
            state.SkipWithError("write failed");
        bytes = QFile(path).size();
    }
    state.counters["MB"] = double(bytes) / 1e6;
    // An item is one table row, so the reported rate is rows per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WritePage)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_UniqueNameIn999Taken(benchmark::State& state)
{
    QTemporaryDir dir;
    // The files take the stamps 5a000000 to 5a0003e6, in hexadecimal without padding, as the names
    // under test are spelled.
    constexpr std::uint32_t kStamp = 0x5a000000;
    for (std::uint32_t k = 0; k < 999; ++k) {
        QFile f(dir.filePath(QStringLiteral("ind_%1.rtf").arg(kStamp + k, 0, 16)));
        f.open(QIODevice::WriteOnly);
    }
    // A clock that stands still keeps every search on the stamp whose names are taken.
    const ReportClock clock = [] { return std::uint64_t(kStamp); };
    for (auto _ : state) {
        const QString made = MakeUniqueOutFileName(dir.path(), QStringLiteral("ind"), QStringLiteral(".rtf"), clock);
        if (made.isEmpty())
            state.SkipWithError("no name");
        // Whatever was made under the name goes away again, so each iteration meets the same 999
        // names.
        QFile::remove(made);
    }
}
BENCHMARK(BM_UniqueNameIn999Taken)->Unit(benchmark::kMillisecond);

// 50,000 rows of 20 cells; 60 styles: 3 fonts x 2 weights x 10 fills.
void fillWorkbook(nExcel::CExcel& excel)
{
    nExcel::CWorksheet sheet;
    sheet.SetName(QStringLiteral("Ресурсы"));
    excel.Workbook().Worksheets().SetValue(sheet.Name(), sheet);
    // The table is reached through the workbook's own collection, so the cells below land in the
    // sheet held there.
    nExcel::CTable& table = excel.Workbook().Worksheets().Get(sheet.Name()).Table();
    const char* faces[3] = {"Arial", "Times New Roman", "Verdana"};
    for (std::uint32_t r = 1; r <= 50'000; ++r) {
        nExcel::CRow& row = table.Rows().Get(r);
        for (std::uint32_t c = 1; c <= 20; ++c) {
            nExcel::CCell& cell = row.Get(c);
            // k runs through all 60 values every three rows: k % 6 settles font and weight, k / 6
            // the fill. Row 1, column 1 gives k = 21: Arial, odd weight, fill 3.
            const unsigned k = (r * 20 + c) % 60;
            cell.Font().Set(0, faces[k % 3], 10, k % 2 == 1, false, false, false, false, false);
            // Fill 0 leaves the interior untouched; fills 1 to 9 become #b2b2b1 to #b2b2b9, which
            // makes ten.
            if (k / 6 > 0) {
                cell.Style().Interior().colour = QStringLiteral("#%1").arg(0xB2B2B0 + k / 6, 6, 16);
                cell.Style().Interior().pattern = 1;
            }
            if (c % 2)
                cell.Data().SetString(QStringLiteral("Материал %1").arg(r));
            else {
                cell.Data().SetTypeNumber();
                cell.Value() = QString::number(r * 0.25 + c, 'f', 2);
            }
        }
    }
}

void BM_WriteWorkbook(benchmark::State& state)
{
    QTemporaryDir dir;
    nExcel::CExcel excel;
    fillWorkbook(excel);
    for (auto _ : state) {
        nExcel::CExcelToXml writer(Str::CStr(dir.filePath(QStringLiteral("form.rtf"))));
        if (!writer.Write(&excel))
            state.SkipWithError("write failed");
        // Measuring and removing the workbook stay out of the time; both go by the writer's own
        // FileName(), not by the path passed in.
        state.PauseTiming();
        state.counters["MB"] = double(QFile(writer.FileName()).size()) / 1e6;
        QFile::remove(writer.FileName());
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes and is the peak of the whole process, so building the
    // workbook counts too.
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
    state.counters["styles"] = excel.Workbook().Styles().Count() - 1;
    // An item is one cell: 50,000 rows of 20.
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_WriteWorkbook)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
