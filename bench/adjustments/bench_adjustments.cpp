// The adjustments editor over 5,000 adjustments of three ranges each over
// the norms of the large generated base: the editor opening (the session
// made from the base and the rows listed), its Save, and the card's look-up
// of the adjustments of one position. See bench/adjustments/README.md.

#include "adjustments/AdjustReport.h"
#include "adjustments/CtOutFrmAdjust.h"
#include "adjustments/TAdjustGlobalParametrs.h"
#include "adjustments/TDataDriverAdjust.h"
#include "adjustments/TMainAdjust.h"
#include "adjustments/TSheetImport.h"
#include "adjustments/WBazPop.h"
#include "common/BenchMain.h"
#include "common/Scratch.h"
#include "core/CcReportElement.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/Scripted.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFile.h"
#include "priceimport/TOleContainerReader.h"
#include "tools/Adjustments.h"
#include "tools/BaseGenerator.h"
#include "tools/BasePlan.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Times opening, saving, pasting, exporting, importing, reporting and look-ups of adjustments
// against one base folder that adjusted() builds on first use and keeps for the whole run. Nearly
// every benchmark makes its own driver over that base, binds it and then puts an editor on top;
// only the look-up of one position goes through a reader of its own. Because the folder is shared,
// whatever one benchmark stores is met by those registered after it. Loops that add or replace
// adjustments undo the previous pass with the timer paused, so each pass starts from the stored
// 5,000.
constexpr int kAdjustments = 5000;

// A base folder holding only the adjustments tables, over the norms of the
// large base's plan, and the keys of those norms.
struct AdjustedBase {
    // Plans the base, writes its adjustments tables, then sets up the form, the editor's
    // parameters and the common library over the same root. The folders and the type G are given
    // twice, to the form's state and to the parameters, and the two must agree.
    AdjustedBase()
    {
        installSchemaTagProvider();
        root = bench_support::scratchFolder(QStringLiteral("adjustments"));
        basegen::Options o;
        o.size = basegen::Size::large();
        const basegen::Plan plan = basegen::makePlan(o);
        // Cuts each norm's ten-character key into its four parts of 1, 3, 3 and 3 characters:
        // "abcdefghij" gives "a", "bcd", "efg" and "hij".
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm)
                keys.push_back({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)});
        folder = root + QStringLiteral("/NB/BASE");
        // Takes the plan the keys were collected from, and its seed, so that the look-ups ask for
        // norms of the very plan the adjustments were written over.
        basegen::writeAdjustments(folder, plan, kAdjustments, 3, o.seed, true);
        QDir().mkpath(root + QStringLiteral("/bin"));
        form = MakeTForm1(root + QStringLiteral("/bin"));
        // The state is a part held by the form, so the reference changes the form itself, and
        // baseOf() later finds these folders there.
        MainWindowState& state = PartOf<MainWindowState>(*form);
        state.Base.SetFolders(folder, root + QStringLiteral("/NB"));
        state.Install.TipNB = QStringLiteral("G");
        // This path ends in a slash, unlike the folders handed to SetFolders above.
        params.SetPathToSMD(root + QStringLiteral("/NB/"));
        params.SetTypeNB('G');
        QDir().mkpath(root + QStringLiteral("/bin/DLL"));
        // The library file is put in place and the program folder named before the TCommonDLL
        // object is made.
        QFile::copy(QStringLiteral(KALMORA_COMMON_DLL), root + QStringLiteral("/bin/DLL/common.so"));
        TCommonDLL::SetProgramDir(root + QStringLiteral("/bin"));
        dll = std::make_unique<TCommonDLL>();
        // Stops collecting at three codes, the first three norms in plan order; the worksheet
        // benchmarks cycle through them.
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && codes.size() < 3)
                codes << p.code;
    }

    // Also the place of the exported file, see exported().
    QString root;
    QString folder;
    // Every norm of the plan, not only those that an adjustment covers.
    std::vector<PositionKey> keys;
    TForm1Ptr form;
    // Handed to each driver made over this base, together with the form's OpenBase.
    BasAdjust::TAdjustGlobalParametrs params;
    // Needed wherever codes are printed or read back from a worksheet.
    std::unique_ptr<TCommonDLL> dll;
    QStringList codes; // printable codes of norms
};

// Answers the paste's questions without a dialog. Each answer gives a new code, К-1, К-2 and so
// on, with placement 0, and agrees to go on. The count belongs to the object, so a fresh one
// starts again at К-1.
struct NumberedCodes final : BasAdjust::PasteQuestion {
    int n = 0;
    bool Ask(const QString&, QString& code, int& placement, bool) override
    {
        // Counts up before use, so no two answers of one object give the same code; the code
        // offered by the caller is overwritten unread.
        code = QStringLiteral("К-%1").arg(++n);
        placement = 0;
        return true;
    }
};

// Builds the base at the first call. The benchmarks call it ahead of their loops, so the building
// is never part of a measured time.
AdjustedBase& adjusted()
{
    static AdjustedBase base;
    return base;
}

OpenBase& baseOf(AdjustedBase& a)
{
    return PartOf<MainWindowState>(*a.form).Base;
}

// Measures a whole session on every pass: driver, binding, editor, the first 40 rows and the
// destruction of both objects at the end of the loop body.
void BM_EditorOpens(benchmark::State& state)
{
    AdjustedBase& a = adjusted();
    for (auto _ : state) {
        BasAdjust::TDataDriverAdjust driver(baseOf(a), a.params);
        driver.Bind();
        BasAdjust::TMainAdjust editor(*a.form, driver);
        // The rows of the first screen.
        for (int row = 0; row < 40; ++row)
            benchmark::DoNotOptimize(editor.Code(row).size() + editor.Name(row).size());
        // Expects exactly the generated count, so benchmarks that run earlier have to leave 5,000
        // adjustments stored.
        if (editor.RowCount() != kAdjustments)
            state.SkipWithError("rows missing");
    }
}

// Opens one session outside the loop and times only the change of a name followed by Save(). The
// new names stay in the shared base.
void BM_Save(benchmark::State& state)
{
    AdjustedBase& a = adjusted();
    ui::ScriptedMessages messages;
    // Accepts an unplanned message silently, so that no box holds up the run.
    messages.onUnexpected = [](const QString&) {};
    ui::installMessages(&messages);
    BasAdjust::TDataDriverAdjust driver(baseOf(a), a.params);
    driver.Bind();
    BasAdjust::TMainAdjust editor(*a.form, driver);
    int n = 0;
    for (auto _ : state) {
        // The row wraps at 5,000 but the number in the name does not, so a row visited again gets
        // a different text: pass 0 writes "Имя 0" to row 0 and pass 5,000 would write "Имя 5000"
        // there.
        editor.PostName(n % kAdjustments, QStringLiteral("Имя %1").arg(n));
        ++n;
        if (!editor.Save())
            state.SkipWithError("not saved");
    }
    // The installed pointer refers to a local object, so it is taken out before that object ends.
    ui::installMessages(nullptr);
}

// Keeps the reader open over the whole loop and asks for another norm on each pass, returning to
// the first key after the last. Only the look-up and its result list are timed, not the opening of
// the tables.
void BM_ReadListOfOnePosition(benchmark::State& state)
{
    AdjustedBase& a = adjusted();
    WBazPop reader(baseOf(a));
    if (!reader.Open()) {
        state.SkipWithError("no tables");
        return;
    }
    size_t i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        std::vector<WBazPop::stDiapason> list;
        found += reader.ReadList(a.keys[i++ % a.keys.size()], list);
    }
    // kAvgIterations divides the total by the number of passes: 300 found in 100 passes is shown
    // as 3.
    state.counters["found"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
    reader.Close();
}

// 500 adjustments copied and pasted after the middle row of 5,000.
void BM_PasteOf500(benchmark::State& state)
{
    AdjustedBase& a = adjusted();
    BasAdjust::TDataDriverAdjust driver(baseOf(a), a.params);
    driver.Bind();
    BasAdjust::TMainAdjust editor(*a.form, driver);
    std::vector<int> rows;
    // Picks rows 0, 10, 20 up to 4,990, so the copied selection is spread over the whole list and
    // is not one block.
    for (int row = 0; row < 500; ++row)
        rows.push_back(row * 10);
    for (auto _ : state) {
        // Undo, selection, copying and the new question object stay outside the measured time;
        // only Paste and the check of the count are inside.
        state.PauseTiming();
        // Takes back the paste of the previous pass. Without it the second pass would end with
        // 6,000 rows and fail the check for 5,500.
        editor.Undo();
        editor.SetCurrentRow(kAdjustments / 2);
        editor.CopySelection(rows);
        NumberedCodes question;
        state.ResumeTiming();
        // The count is looked at only after Paste has reported success.
        if (!editor.Paste(question) || editor.RowCount() != kAdjustments + 500)
            state.SkipWithError("not pasted");
    }
}

// One path shared by the export, which writes the file, and the import, which reads it.
QString exported()
{
    return adjusted().root + QStringLiteral("/all.bpf");
}

// Writes over the same path on each pass and leaves the file there for BM_ImportFile.
void BM_ExportFile(benchmark::State& state)
{
    AdjustedBase& a = adjusted();
    BasAdjust::TDataDriverAdjust driver(baseOf(a), a.params);
    driver.Bind();
    for (auto _ : state)
        driver.ExportFile(exported(), BasAdjust::PrintableCodes(*a.dll, 'G'));
}

// The file of 5,000 in place of every adjustment (mode 2).
void BM_ImportFile(benchmark::State& state)
{
    AdjustedBase& a = adjusted();
    BasAdjust::TDataDriverAdjust driver(baseOf(a), a.params);
    driver.Bind();
    // A benchmark filter may leave out the export, so the file is made here if it is missing,
    // before the timing starts.
    if (!QFile::exists(exported()))
        driver.ExportFile(exported());
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the stored adjustments back, so each import replaces the same list and not the
        // result of the previous import.
        driver.Undo();
        state.ResumeTiming();
        QString reason;
        // The text filled in by a failed import becomes the benchmark's error; the temporary
        // string lives until the call has returned.
        if (!driver.ImportFile(exported(), 2, reason))
            state.SkipWithError(reason.toStdString().c_str());
    }
}

// A worksheet of 5,000 blocks of three rows (code, name and range; an
// accrual; a price cell) read and written beside the 5,000 stored.
void BM_WorksheetOf5000Blocks(benchmark::State& state)
{
    // Builds the cells in memory once, so the loop measures the import without any workbook file.
    AdjustedBase& a = adjusted();
    ui::ScriptedMessages messages;
    messages.onUnexpected = [](const QString&) {};
    ui::installMessages(&messages);
    BasAdjust::SheetCells cells;
    int key = 0;
    for (int block = 0; block < 5000; ++block) {
        // Both ends of the range are the same norm, and the blocks take the three codes in turn:
        // block 4 uses codes[1].
        const QString range = a.codes[block % a.codes.size()] + QStringLiteral(" - ") + a.codes[block % a.codes.size()];
        // Sheet rows count from 1 because the key is raised before use: block 0 fills rows 1 to 3
        // and block 4,999 ends at row 15,000. The block number is padded to four digits, so block
        // 7 is Ш0007 and every block has its own code.
        cells[++key] = {{1, QStringLiteral("Ш%1").arg(block, 4, 10, QLatin1Char('0'))},
                        {2, QStringLiteral("Поправка %1").arg(block)},
                        {3, range}};
        cells[++key] = {{4, QStringLiteral("Н5 = 1,5")}};
        cells[++key] = {{5, QStringLiteral("С3 = 12.40")}};
    }
    // These numbers must match the columns the cells were put in above.
    const BasAdjust::ColumnMap columns = {{BasAdjust::ctCode, 1},
                                          {BasAdjust::ctName, 2},
                                          {BasAdjust::ctRange, 3},
                                          {BasAdjust::ctNach, 4},
                                          {BasAdjust::ctPrice, 5}};
    BasAdjust::TDataDriverAdjust driver(baseOf(a), a.params);
    driver.Bind();
    BasAdjust::TMainAdjust editor(*a.form, driver);
    for (auto _ : state) {
        state.PauseTiming();
        // Removes the 5,000 blocks added by the previous pass, so that they do not meet themselves
        // as existing adjustments.
        editor.Undo();
        state.ResumeTiming();
        const BasAdjust::SheetImportResult result = editor.ImportSheet(cells, columns, *a.dll, {});
        // A full import adds every block and leaves the protocol empty; a single line in it counts
        // as a failure.
        if (result.added != 5000 || !result.protocol.isEmpty())
            state.SkipWithError("not all added");
    }
    ui::installMessages(nullptr);
}

// The same 5,000 blocks as an .xlsx: opened, its used range read through the
// workbook window's reader, then written.
void BM_WorkbookOf5000BlocksReadAndWritten(benchmark::State& state)
{
    AdjustedBase& a = adjusted();
    ui::ScriptedMessages messages;
    messages.onUnexpected = [](const QString&) {};
    ui::installMessages(&messages);
    workbook::Workbook book;
    workbook::Sheet& sheet = book.addSheet(QStringLiteral("Поправки"));
    int row = 0;
    for (int block = 0; block < 5000; ++block) {
        const QString code = a.codes[block % a.codes.size()];
        // Only the first cell of each sheet row raises the counter; the name and the range that
        // follow go into the same row as the code.
        sheet.setText(++row, 1, QStringLiteral("Ш%1").arg(block, 4, 10, QLatin1Char('0')));
        sheet.setText(row, 2, QStringLiteral("Поправка %1").arg(block));
        sheet.setText(row, 3, code + QStringLiteral(" - ") + code);
        sheet.setText(++row, 4, QStringLiteral("Н5 = 1,5"));
        sheet.setText(++row, 5, QStringLiteral("С3 = 12.40"));
    }
    // The folder is deleted when this object ends, so it has to outlive the loop that opens the
    // file on every pass.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("adjustments.xlsx"));
    workbook::writeXlsx(book, path);
    const BasAdjust::ColumnMap columns = {{BasAdjust::ctCode, 1},
                                          {BasAdjust::ctName, 2},
                                          {BasAdjust::ctRange, 3},
                                          {BasAdjust::ctNach, 4},
                                          {BasAdjust::ctPrice, 5}};
    BasAdjust::TDataDriverAdjust driver(baseOf(a), a.params);
    driver.Bind();
    BasAdjust::TMainAdjust editor(*a.form, driver);
    for (auto _ : state) {
        state.PauseTiming();
        editor.Undo();
        state.ResumeTiming();
        // A new reader on each pass makes the opening and parsing of the file part of the time,
        // along with the import.
        TOleContainerReader reader;
        reader.OpenWorkbook(path);
        CsExcelData data; // the used range
        ui::SilentFeedback progress;
        reader.ReadActiveSheet(data, progress);
        const BasAdjust::SheetImportResult result = editor.ImportSheet(data.Cells, columns, *a.dll, {});
        if (result.added != 5000 || !result.protocol.isEmpty())
            state.SkipWithError("not all added");
    }
    ui::installMessages(nullptr);
}

// "Экспорт в Word" of the 5,000: every adjustment read, then the RTF table
// of all 19 columns written (the parameter dialog answers OK).
void BM_RtfOf5000(benchmark::State& state)
{
    AdjustedBase& a = adjusted();
    BasAdjust::TDataDriverAdjust driver(baseOf(a), a.params);
    driver.Bind();
    BasAdjust::TMainAdjust editor(*a.form, driver);
    QTemporaryDir dir;
    // Made once before the loop; the type comes from the parameters and is the G set with the
    // base.
    const BasAdjust::ReportCodePrinter print = BasAdjust::PrintableCodes(*a.dll, a.params.GetTypeNB());
    for (auto _ : state) {
        // Reading all adjustments is part of the measured work. The list is declared before the
        // form that is given it, and so outlives it.
        const std::vector<BasAdjust::TAdjustment> all = editor.CollectAll();
        ui::SilentFeedback progress;
        BasAdjust::CtOutFrmAdjust form(progress, dir.filePath(QStringLiteral("out.rtf")), all, print);
        if (!form.Run())
            state.SkipWithError("not written");
    }
}

// "Сформировать отчет" of the 5,000: every adjustment read, then the tree.
void BM_TreeOf5000(benchmark::State& state)
{
    // Same reading as for the RTF, but the result is a tree in memory, built anew and destroyed on
    // every pass.
    AdjustedBase& a = adjusted();
    BasAdjust::TDataDriverAdjust driver(baseOf(a), a.params);
    driver.Bind();
    BasAdjust::TMainAdjust editor(*a.form, driver);
    const BasAdjust::ReportCodePrinter print = BasAdjust::PrintableCodes(*a.dll, a.params.GetTypeNB());
    for (auto _ : state) {
        const std::vector<BasAdjust::TAdjustment> all = editor.CollectAll();
        CcReportElement root;
        for (size_t i = 0; i < all.size(); ++i) {
            CcReportElement& e = root.AddChild(QString());
            // Numbers the children from 0, so the last of 5,000 gets "4999".
            e.SetAttribute(QStringLiteral("NPP"), QString::number(i));
            BasAdjust::FillReportElement(all[i], e, print);
        }
        benchmark::DoNotOptimize(root.ChildCount());
    }
}

} // namespace

// The library runs the benchmarks in the order registered here unless told otherwise: the export
// comes ahead of the import that reads its file, and BM_Save, which changes stored names, comes
// near the end. The fixed counts keep the slow ones to a few passes.
BENCHMARK(BM_PasteOf500)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExportFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportFile)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WorksheetOf5000Blocks)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WorkbookOf5000BlocksReadAndWritten)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RtfOf5000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_TreeOf5000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EditorOpens)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);
// Has no fixed count, so the library repeats this short call until the time is steady enough to
// report.
BENCHMARK(BM_ReadListOfOnePosition)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
