// The reader over price lists written in every format: automatic and given
// blocks, one-cell blocks, selections of one or several areas, bounds below
// 1, several sheets with their step captions, and the queue of values
// written back.

#include "PriceListFiles.h"
#include "ScriptedPriceImportPort.h"

#include "priceimport/TOleContainerReader.h"

#include "platform/base/CodePage.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <zip.h>

using namespace priceimport_test;
using testing_support::TempDir;

namespace {

// The text written into sheet 1 at (r, c); empty for the hole at E10.
QString written(int r, int c)
{
    // E10 lies inside the used area, so an empty text here shows that a gap still comes back as a
    // cell.
    if (r == 10 && c == 5)
        return {};
    if (r == 1 && c == 1)
        return QStringLiteral("  С101-0001\t");
    if (r == 3 && c == 3)
        return QStringLiteral("1\u00A0234,50 ");
    return QStringLiteral("%1:%2").arg(r).arg(c);
}

// The text the reader should give for (r, c) of sheet 1. It differs from written() at A1 and C3,
// where outer blanks are trimmed, and at B2, where book() puts a number over the text; elsewhere
// the two agree, so (4, 2) gives "4:2" from both.
QString expected(int r, int c)
{
    if (r == 1 && c == 1)
        return QStringLiteral("С101-0001");
    if (r == 3 && c == 3)
        return QStringLiteral("1\u00A0234,50");
    if (r == 2 && c == 2)
        return QStringLiteral("12.5");
    return written(r, c);
}

// Sheet 1 up to F20 (a number at B2, a hole at E10); sheets 2 and 3 small.
std::unique_ptr<workbook::Workbook> book()
{
    auto b = std::make_unique<workbook::Workbook>();
    workbook::Sheet& s = b->addSheet(QStringLiteral("Материалы"));
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 6; ++c)
            s.setText(r, c, written(r, c));
    // This has to follow the loop, which has just put the text "2:2" into the same cell.
    s.setNumber(2, 2, 12.5);
    b->addSheet(QStringLiteral("Машины")).setText(2, 2, QStringLiteral("Х02-0129"));
    workbook::Sheet& third = b->addSheet(QStringLiteral("Оборудование"));
    third.setText(1, 1, QStringLiteral("П1"));
    third.setText(3, 2, QStringLiteral("П2"));
    return b;
}

// Feedback that keeps each caption it is given, in order, and passes it on to the base class.
class Captions : public ui::Feedback {
public:
    void setText(const QString& text) override
    {
        texts.append(text);
        Feedback::setText(text);
    }
    QStringList texts;
};

// Fixture run once per file format: the parameter is the extension under which book() is written
// and then opened, so one set of expectations holds for all formats.
class Reader : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        path = writePriceList(*book(), dir.path(), QStringLiteral("prices"), QString::fromLatin1(GetParam()));
        reader.OpenWorkbook(path);
    }
    bool csv() const { return QLatin1String(GetParam()) == QLatin1String("csv"); }

    // Members are destroyed in reverse order, so the reader goes before the directory that holds
    // its file.
    TempDir dir;
    QString path;
    TOleContainerReader reader;
    ui::SilentFeedback silent;
};

using Area = workbook::CellRange;

TEST_P(Reader, BlocksAndSelectionsGiveEveryCellOfWhatIsRead)
{
    // A request lists AutoRange, last column, last row, first column, first row and the cells, so
    // {false, 4, 7, 2, 5} is B5:D7. An area goes the other way, row before column: {2, 1, 4, 3} is
    // A2:C4. An empty cells map stands for the whole used area A1:F20.
    const struct {
        const char* what;
        CsExcelData request;
        std::vector<Area> selection;
        // row -> the columns it holds
        std::map<int, std::vector<int>> cells;
    } cases[] = {
        {"automatic with one cell selected", {}, {{2, 2, 2, 2}}, {}},
        {"a given block B5:D7", {false, 4, 7, 2, 5, {}}, {}, {{5, {2, 3, 4}}, {6, {2, 3, 4}}, {7, {2, 3, 4}}}},
        {"a last column before the first reads the used area", {false, 1, 7, 2, 5, {}}, {}, {}},
        {"a given block is read whatever is selected", {false, 3, 3, 3, 3, {}}, {{1, 1, 4, 4}}, {{3, {3}}}},
        {"a given block past the used cells", {false, 7, 21, 6, 20, {}}, {}, {{20, {6, 7}}, {21, {6, 7}}}},
        {"the area A2:C4", {}, {{2, 1, 4, 3}}, {{2, {1, 2, 3}}, {3, {1, 2, 3}}, {4, {1, 2, 3}}}},
        {"the areas A2:A3 and C10:D10", {}, {{2, 1, 3, 1}, {10, 3, 10, 4}}, {{2, {1}}, {3, {1}}, {10, {3, 4}}}},
        {"a one-cell area among others", {}, {{1, 1, 1, 1}, {3, 3, 3, 4}}, {{1, {1}}, {3, {3, 4}}}},
        {"overlapping areas", {}, {{1, 1, 2, 2}, {2, 2, 3, 3}}, {{1, {1, 2}}, {2, {1, 2, 3}}, {3, {2, 3}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reader.SetSelection(c.selection);
        CsExcelData data = c.request;
        // A cell from an earlier read must be gone afterwards; if it stayed, row 99 would show up
        // in got.
        data.Cells[99][99] = QStringLiteral("left over");
        std::map<int, std::vector<int>> want = c.cells;
        if (want.empty())
            for (int r = 1; r <= 20; ++r)
                want[r] = {1, 2, 3, 4, 5, 6};
        // The result counts rows, not cells: the overlapping A1:B2 and B2:C3 give 3, as row 2 is
        // merged into one row with columns 1 to 3.
        EXPECT_EQ(reader.ReadActiveSheet(data, silent), int(want.size()));
        std::map<int, std::vector<int>> got;
        for (const auto& [r, row] : data.Cells)
            for (const auto& [col, text] : row) {
                // The comparison with want needs the columns in ascending order and each just
                // once, also B2, which the two overlapping areas share.
                got[r].push_back(col);
                // Beyond row 20 or column 6 a given block still yields cells, with empty texts:
                // F20:G21 has "20:6" in one corner and three empty cells.
                EXPECT_EQ(text, r <= 20 && col <= 6 ? expected(r, col) : QString()) << r << ':' << col;
            }
        EXPECT_EQ(got, want);
        EXPECT_EQ(data.AutoRange, c.request.AutoRange) << "the bounds stay as they were";
        EXPECT_EQ(data.LastCol, c.request.LastCol);
        EXPECT_FALSE(reader.Reading());
    }
}

TEST_P(Reader, AGivenBlockWithABoundBelowOneIsRefusedNamingTheSheet)
{
    // A CSV sheet is called after its file, here prices.csv.
    const QString name = csv() ? QStringLiteral("prices") : QStringLiteral("Материалы");
    for (const CsExcelData& request : {CsExcelData{false, 3, 3, 0, 1, {}}, CsExcelData{false, 3, 3, 1, 0, {}}}) {
        CsExcelData data = request;
        data.Cells[1][1] = QStringLiteral("kept");
        try {
            reader.ReadActiveSheet(data, silent);
            ADD_FAILURE() << "read";
        } catch (const ELocException& e) {
            EXPECT_TRUE(e.Message().contains(u'"' + name + u'"')) << e.Message().toStdString();
        }
        EXPECT_EQ(data.Cells.at(1).at(1), QStringLiteral("kept")) << "nothing read";
        // The reading flag must be lowered on the way out through an exception as well.
        EXPECT_FALSE(reader.Reading());
    }
}

// A CSV file is one sheet: the formats of several sheets only.
class SheetsReader : public Reader {};

TEST_P(SheetsReader, SeveralSheetsAreReadByTheirOwnRequestsWithStepCaptions)
{
    QStringList names;
    reader.GetSheetNames(names);
    EXPECT_EQ(names, (QStringList{"Материалы", "Машины", "Оборудование"}));
    reader.SetSelection({{2, 1, 4, 3}});
    std::map<int, CsExcelData> requests;
    // Sheets are numbered from 1. Sheet 1 is asked for A1:B2, two rows; sheet 3 is automatic and
    // has three used rows, which makes the total 5. Sheet 2 has no request and is passed over.
    requests[1] = CsExcelData{false, 2, 2, 1, 1, {}};
    requests[3] = CsExcelData{};
    Captions captions;
    EXPECT_EQ(reader.ReadSheets(requests, captions), 2 + 3) << "the selection is not consulted";
    // The second caption belongs to sheet 3 but says step 2, so steps count the sheets being read
    // and not their numbers.
    EXPECT_EQ(captions.texts, (QStringList{"Чтение данных. Шаг 1 из 3.", "Чтение данных. Шаг 2 из 3."}));
    EXPECT_EQ(requests[3].Cells.at(3).at(2), QStringLiteral("П2"));
    // Row 2 of this sheet was never filled, yet both used columns come back.
    EXPECT_EQ(requests[3].Cells.at(2).size(), 2u);

    requests[5].Cells[1][1] = QStringLiteral("kept");
    // Sheets 1 and 3 are read again into requests that already hold cells, and the count is 5 as
    // before; sheet 5 adds nothing.
    EXPECT_EQ(reader.ReadSheets(requests, silent), 5);
    EXPECT_EQ(requests[5].Cells.size(), 1u) << "a sheet past the last is left untouched";
}

INSTANTIATE_TEST_SUITE_P(Formats, Reader, ::testing::Values("xlsx", "xls", "xml", "csv"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Formats, SheetsReader, ::testing::Values("xlsx", "xls", "xml"),
                         [](const auto& info) { return std::string(info.param); });

TEST(ReaderFile, WithoutAWorkbookEveryOperationGivesItsEmptyResult)
{
    TOleContainerReader reader;
    // The list starts with an entry to show that the call empties it rather than leaving it as it
    // was.
    QStringList names{QStringLiteral("old")};
    reader.GetSheetNames(names);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(reader.GetActiveSheetIndex(), 0);
    ui::SilentFeedback silent;
    CsExcelData data;
    EXPECT_EQ(reader.ReadActiveSheet(data, silent), 0);
    reader.AddCellValue(1, 1, 1, QStringLiteral("x"));
    EXPECT_FALSE(reader.HasCellValues());
}

TEST(ReaderFile, FilesThatAreNoWorkbookAreRefusedWithTheirReason)
{
    TempDir dir;
    // A case with no bytes writes no file, which gives FileNotFound. The last one begins like a
    // zip archive and goes on with filler, so it passes for an .xlsx by its start but cannot be
    // read.
    const struct {
        const char* name;
        QByteArray bytes;
        workbook::Error::Kind kind;
    } cases[] = {
        {"missing.xlsx", {}, workbook::Error::Kind::FileNotFound},
        {"text.xls", "just some text", workbook::Error::Kind::Unsupported},
        {"broken.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(40, 'x'), workbook::Error::Kind::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file(QString::fromLatin1(c.name));
        if (!c.bytes.isEmpty())
            testing_support::writeFile(path, c.bytes);
        TOleContainerReader reader;
        try {
            reader.OpenWorkbook(path);
            ADD_FAILURE() << "opened";
        } catch (const workbook::Error& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.Message().toStdString();
        }
        EXPECT_FALSE(reader.Opened());
        EXPECT_EQ(reader.GetActiveSheetIndex(), 0);
    }
}

TEST(ReaderFile, MergedCellsGiveTheirTextOnceAndCountForTheUsedArea)
{
    TempDir dir;
    workbook::Workbook b;
    workbook::Sheet& s = b.addSheet(QStringLiteral("Лист1"));
    s.setText(1, 1, QStringLiteral("Шифр"));
    s.setText(2, 2, QStringLiteral("Материалы"));
    // The merge covers B2:C4 while text stands in A1 and B2 alone, so rows 3 and 4 and column C
    // belong to the used area just because of it.
    ASSERT_TRUE(s.addMerge({2, 2, 4, 3}));
    TOleContainerReader reader;
    reader.OpenWorkbook(writePriceList(b, dir.path(), QStringLiteral("merged"), QStringLiteral("xlsx")));
    ui::SilentFeedback silent;
    CsExcelData data;
    EXPECT_EQ(reader.ReadActiveSheet(data, silent), 4) << "the merged block reaches row 4";
    EXPECT_EQ(data.Cells.at(2).at(2), QStringLiteral("Материалы"));
    EXPECT_EQ(data.Cells.at(2).at(3), QString());
    EXPECT_EQ(data.Cells.at(3).at(2), QString());
    EXPECT_EQ(data.Cells.at(4).size(), 3u);
}

TEST(ReaderFile, QueuedValuesAreWrittenInOrderAndSavedOnceOnClose)
{
    TempDir dir;
    const QString path = writePriceList(*book(), dir.path(), QStringLiteral("prices"), QStringLiteral("xlsx"));
    TOleContainerReader reader;
    reader.OpenWorkbook(path);
    // AddCellValue counts sheets from 1, Book().sheet() and a loaded book from 0: sheet 2 here is
    // sheet(1) below. The cell gets two values, and sheet 2 is queued before sheet 1, to check the
    // order.
    reader.AddCellValue(2, 5, 7, QStringLiteral("С101-0001"));
    reader.AddCellValue(2, 5, 7, QStringLiteral("С101-0002"));
    reader.AddCellValue(1, 1, 7, QStringLiteral("С999"));
    EXPECT_TRUE(reader.HasCellValues());
    const QByteArray before = testing_support::readFile(path);
    // With false the queue goes into the open book in memory and the saving is left to Close().
    reader.WriteCellValues(false);
    EXPECT_FALSE(reader.HasCellValues());
    EXPECT_TRUE(reader.SaveOnClose());
    EXPECT_EQ(testing_support::readFile(path), before) << "saved on closing only";
    EXPECT_EQ(reader.Book().sheet(1).text(5, 7), QStringLiteral("С101-0002")) << "the later value stands";
    reader.Close();
    const auto saved = workbook::load(path);
    EXPECT_EQ(saved->sheet(1).text(5, 7), QStringLiteral("С101-0002"));
    EXPECT_EQ(saved->sheet(0).text(1, 7), QStringLiteral("С999"));
    EXPECT_EQ(saved->sheet(0).text(20, 6), QStringLiteral("20:6"));

    // Saving at once; a format the layer only reads stays as it was.
    reader.OpenWorkbook(path);
    reader.AddCellValue(1, 2, 8, QStringLiteral("new"));
    reader.WriteCellValues(true);
    EXPECT_FALSE(reader.SaveOnClose());
    EXPECT_EQ(workbook::load(path)->sheet(0).text(2, 8), QStringLiteral("new"));
    const QString xls = writePriceList(*book(), dir.path(), QStringLiteral("old"), QStringLiteral("xls"));
    const QByteArray xlsBytes = testing_support::readFile(xls);
    reader.OpenWorkbook(xls);
    reader.AddCellValue(1, 2, 8, QStringLiteral("new"));
    reader.WriteCellValues(true);
    reader.Close();
    EXPECT_EQ(testing_support::readFile(xls), xlsBytes);
}

// The parts of an .xlsx (name, bytes), in the archive's order.
QList<std::pair<QString, QByteArray>> zipParts(const QString& path)
{
    QList<std::pair<QString, QByteArray>> parts;
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    // An archive that cannot be opened gives a null handle, which ends the loop at once and
    // returns an empty list.
    for (zip_int64_t i = 0; zip && i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, zip_uint64_t(i), 0, &st);
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        parts.append({QString::fromUtf8(st.name), bytes});
    }
    // zip_discard closes without writing, so listing the parts cannot alter the archive under
    // test.
    if (zip)
        zip_discard(zip);
    return parts;
}

TEST(ReaderWriteBack, AnXlsxChangesOnlyInTheSheetPartWritten)
{
    TempDir dir;
    const QString path = writePriceList(*book(), dir.path(), QStringLiteral("prices"), QStringLiteral("xlsx"));
    const auto before = zipParts(path);
    TOleContainerReader reader;
    reader.OpenWorkbook(path);
    // A4 lies in a row the sheet does not have yet and B2 replaces an existing text; they are
    // queued from the bottom up.
    reader.AddCellValue(2, 4, 1, QStringLiteral("Х02-0130"));
    reader.AddCellValue(2, 2, 2, QStringLiteral("Х02-0129А"));
    ASSERT_TRUE(reader.WriteCellValues(true));
    EXPECT_FALSE(reader.SaveOnClose());

    const auto after = zipParts(path);
    // The loop reads both lists by the same index, so a differing count has to stop the test here.
    ASSERT_EQ(after.size(), before.size());
    QStringList changed;
    for (int i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first);
        if (after[i].second != before[i].second)
            changed.append(before[i].first);
    }
    // New texts must stay within the sheet's own part: putting them in a part shared by the sheets
    // would add its name to this list.
    EXPECT_EQ(changed, QStringList({QStringLiteral("xl/worksheets/sheet2.xml")}));
    const auto saved = workbook::load(path);
    EXPECT_EQ(saved->sheet(1).text(4, 1), QStringLiteral("Х02-0130"));
    EXPECT_EQ(saved->sheet(1).text(2, 2), QStringLiteral("Х02-0129А"));
    EXPECT_EQ(saved->sheet(0).text(20, 6), QStringLiteral("20:6"));
}

TEST(ReaderWriteBack, ABookTheLayerOnlyReadsGoesToANewXlsxChosenOnce)
{
    for (const char* extension : {"xls", "xml"}) {
        SCOPED_TRACE(extension);
        TempDir dir;
        const QString source =
            writePriceList(*book(), dir.path(), QStringLiteral("old"), QString::fromLatin1(extension));
        const QByteArray sourceBytes = testing_support::readFile(source);
        ScriptedPriceImportPort port;
        TOleContainerReader reader;
        reader.SetDialogPort(&port);
        reader.OpenWorkbook(source);

        // Cancelled: nothing is written, the values wait.
        reader.AddCellValue(1, 2, 7, QStringLiteral("С101-0001"));
        EXPECT_FALSE(reader.WriteCellValues(true));
        EXPECT_TRUE(reader.SaveOnClose());
        // The name proposed is the source's own with .xlsx, in the same directory.
        EXPECT_EQ(port.asked, QStringList({QStringLiteral("copy ") + dir.file(QStringLiteral("old.xlsx"))}));

        // The answer has no extension, and .xlsx is added to it, as the expected copy name shows.
        port.copyAnswer = dir.file(QStringLiteral("коды"));
        reader.AddCellValue(1, 3, 7, QStringLiteral("С101-0002"));
        ASSERT_TRUE(reader.WriteCellValues(true));
        const QString copy = dir.file(QStringLiteral("коды.xlsx"));
        EXPECT_EQ(reader.SavedFileName(), copy);
        reader.AddCellValue(2, 5, 1, QStringLiteral("Х02-0130"));
        // This save is put off to Close(), which must go to the copy already chosen without
        // asking.
        reader.WriteCellValues(false);
        reader.Close();

        EXPECT_EQ(port.asked.size(), 2) << "asked once more, not at every save";
        EXPECT_EQ(testing_support::readFile(source), sourceBytes) << "the book itself is never written";
        const auto saved = workbook::load(copy);
        EXPECT_EQ(saved->sheet(0).text(2, 7), QStringLiteral("С101-0001"));
        EXPECT_EQ(saved->sheet(0).text(3, 7), QStringLiteral("С101-0002"));
        EXPECT_EQ(saved->sheet(1).text(5, 1), QStringLiteral("Х02-0130"));
        EXPECT_EQ(saved->sheet(0).text(20, 6), QStringLiteral("20:6"));
    }
}

TEST(ReaderWriteBack, ACsvIsRewrittenInItsOwnForm)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("prices.csv"));
    // A2 starts empty, so filling it keeps the comma count; the comparison is by bytes and also
    // covers the ANSI encoding and the CR LF line ends.
    ASSERT_TRUE(testing_support::writeFile(path, CodePage::toAnsi(u"Шифр,Цена\r\n,12\r\n")));
    TOleContainerReader reader;
    reader.OpenWorkbook(path);
    reader.AddCellValue(1, 2, 1, QStringLiteral("С101-0001"));
    ASSERT_TRUE(reader.WriteCellValues(true));
    EXPECT_EQ(testing_support::readFile(path), CodePage::toAnsi(u"Шифр,Цена\r\nС101-0001,12\r\n"));
}

TEST(ReaderWriteBack, AFailedSaveSaysWhyAndKeepsTheValues)
{
    TempDir dir;
    testing_support::ScopedScriptedUi ui;
    const QString path = writePriceList(*book(), dir.path(), QStringLiteral("prices"), QStringLiteral("xlsx"));
    const QString kept = dir.file(QStringLiteral("kept.xlsx"));
    ASSERT_TRUE(QFile::copy(path, kept));
    TOleContainerReader reader;
    reader.OpenWorkbook(path);
    ASSERT_TRUE(QFile::remove(path)); // taken away by another program

    // Two messages for two attempts: Retry saves again and fails again, Cancel gives up. Each
    // expectation is matched by the file name in the text.
    ui.messages.expect(QStringLiteral("prices.xlsx"), ui::MsgResult::Retry);
    ui.messages.expect(QStringLiteral("prices.xlsx"), ui::MsgResult::Cancel);
    reader.AddCellValue(1, 1, 7, QStringLiteral("С101-0001"));
    EXPECT_FALSE(reader.WriteCellValues(true));
    EXPECT_EQ(ui.messages.pending(), 0);
    ASSERT_EQ(ui.messages.shown().size(), 2) << "tried again after Retry";
    EXPECT_EQ(int(ui.messages.shown()[0].buttons), int(ui::MsgButtons::RetryCancel));
    EXPECT_TRUE(ui.messages.shown()[0].text.contains(QStringLiteral("не найден")))
        << ui.messages.shown()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(reader.SaveOnClose());

    // Restoring the file removes the cause, and Close() saves the value that was held back.
    ASSERT_TRUE(QFile::copy(kept, path)); // back again
    reader.Close();
    EXPECT_EQ(workbook::load(path)->sheet(0).text(1, 7), QStringLiteral("С101-0001")) << "saved on closing";
}

} // namespace
