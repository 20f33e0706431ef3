// The enlarged-rate workbook reader: the row kinds by their first cell, the
// rate read from the cells of two sheets, the lines that show it, and a
// two-sheet .xlsx read through the workbook window's reader.
#include "whereused/TNormForDornelReader.h"

#include "platform/ui/Feedback.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFile.h"
#include "priceimport/TOleContainerReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = TNormForDornelReader::RowKind;
using Resource = TNormForDornelReader::CsNorm::CsResource;

TEST(TNormForDornelReader, RowKindsByTheirFirstCell)
{
    const struct {
        const char16_t* cell;
        Kind kind;
    } cases[] = {
        {u"Таблица 01-02-003", Kind::Table},
        {u"ТАБЛИЦА 01-02-003", Kind::Table}, // matched lower-cased
        {u"Таблица", Kind::Other},           // no blank after the word
        {u"Таблица01", Kind::Other},
        {u" Таблица 1", Kind::Other}, // the word must come first
        {u"Измеритель", Kind::Unit},
        {u"ИЗМЕРИТЕЛЬ: 100 м3", Kind::Unit},
        {u"Состав работ", Kind::Composition},
        {u"состав работ:", Kind::Composition},
        {u"Код ресурса", Kind::Resources},
        {u"КОД РЕСУРСА", Kind::Resources},
        {u"У01-02-003-01", Kind::Rate},
        {u"у01-02-003-01", Kind::Rate},
        {u"У1-1", Kind::Rate}, // four characters
        {u"У1-", Kind::Other}, // three: no rate
        {u"У", Kind::Other},
        {u"Y01-02-003", Kind::Other}, // a Latin Y
        {u"Ус", Kind::Other},
        {u"91-01-001", Kind::Other},
        {u"", Kind::Other},
        // The first rule that holds: "у..." is no table, but "таблица " is checked first.
        {u"Таблица у01", Kind::Table},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TNormForDornelReader::ClassifyRow(QString::fromUtf16(c.cell)), c.kind)
            << QString::fromUtf16(c.cell).toStdString();
}

CsExcelData sheetOf(const std::vector<std::pair<int, CellRow>>& rows)
{
    CsExcelData d;
    for (const auto& [n, row] : rows)
        d.Cells[n] = row;
    return d;
}

// Sheet 1: a table row, rows before "код ресурса" that are no resource lines,
// the composition (its own cell 2, a row with an empty cell 1, a row with an
// empty cell 2, a rate row met in it); sheet 2: another table row (it wins),
// its own composition and resource lines, one with cells missing.
std::map<int, CsExcelData> twoSheets()
{
    std::map<int, CsExcelData> sheets;
    sheets[1] = sheetOf({
        {1, {{1, QStringLiteral("ТАБЛИЦА 01-02-003")}, {2, QString()}, {3, QStringLiteral("Разработка грунта")}}},
        {2, {{1, QStringLiteral("91-01-001")}, {2, QStringLiteral("до ресурсов")}}},
        {3, {{1, QStringLiteral("Состав работ")}, {2, QStringLiteral("01. Разработка")}}},
        {4, {{1, QString()}, {2, QStringLiteral("02. Погрузка")}}},
        {5, {{1, QStringLiteral("x")}, {2, QString()}}},
        {6, {{1, QStringLiteral("У01-02-003-01")}, {2, QStringLiteral("Разработка грунта I группы")}}},
        {7, {{1, QStringLiteral("Измеритель")}, {2, QStringLiteral("100 м3")}}},
        {8, {{1, QStringLiteral("Код ресурса")}, {2, QStringLiteral("Наименование")}}},
        {9,
         {{1, QStringLiteral("1")},
          {2, QStringLiteral("Затраты труда")},
          {3, QStringLiteral("чел.-ч")},
          {4, QStringLiteral("12,5")}}},
    });
    sheets[2] = sheetOf({
        {1, {{1, QStringLiteral("Таблица 01-02-004")}, {3, QStringLiteral("Вторая таблица")}}},
        {2, {{1, QStringLiteral("91-01-002")}}}, // the resource mode starts off on each sheet
        {3, {{1, QStringLiteral("состав работ")}, {2, QString()}}},
        {4, {{2, QStringLiteral("03. Зачистка")}}},
        {5, {{1, QStringLiteral("код ресурса")}}},
        {6, {{1, QStringLiteral("91-01-001")}, {2, QStringLiteral("Экскаватор")}, {4, QStringLiteral("1.1")}}},
        {7, {{1, QStringLiteral("з1-10")}}},
    });
    return sheets;
}

TEST(TNormForDornelReader, TheRateOfTwoSheets)
{
    TNormForDornelReader reader;
    EXPECT_EQ(reader.GetNorm(), nullptr) << "nothing read yet";
    reader.ReadRate(twoSheets());
    const TNormForDornelReader::CsNorm* n = reader.GetNorm();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->tableCode, QStringLiteral("01-02-004"));
    EXPECT_EQ(n->tableName, QStringLiteral("Вторая таблица"));
    EXPECT_EQ(n->rateCode, QStringLiteral("У01-02-003-01"));
    EXPECT_EQ(n->rateName, QStringLiteral("Разработка грунта I группы"));
    EXPECT_EQ(n->unit, QStringLiteral("100 м3"));
    // Sheet 1 rows 3, 4, 6 ("x" has no cell 2), 7 (the unit row, still in the
    // composition); row 8 ends it; sheet 2 row 4.
    EXPECT_EQ(n->composition, (QStringList{QStringLiteral("01. Разработка"), QStringLiteral("02. Погрузка"),
                                           QStringLiteral("Разработка грунта I группы"), QStringLiteral("100 м3"),
                                           QStringLiteral("03. Зачистка")}));
    EXPECT_EQ(
        n->resources,
        (std::vector<Resource>{
            {QStringLiteral("1"), QStringLiteral("Затраты труда"), QStringLiteral("чел.-ч"), QStringLiteral("12,5")},
            {QStringLiteral("91-01-001"), QStringLiteral("Экскаватор"), QString(), QStringLiteral("1.1")},
            {QStringLiteral("з1-10"), QString(), QString(), QString()},
        }));
    EXPECT_EQ(reader.ShowNorm(),
              (QStringList{
                  QStringLiteral("Таблица: 01-02-004     Вторая таблица"),
                  QStringLiteral("Расценка: У01-02-003-01     Разработка грунта I группы     100 м3"),
                  QStringLiteral("Состав работ:"),
                  QStringLiteral("01. Разработка"),
                  QStringLiteral("02. Погрузка"),
                  QStringLiteral("Разработка грунта I группы"),
                  QStringLiteral("100 м3"),
                  QStringLiteral("03. Зачистка"),
                  QStringLiteral("Ресурсная часть:"),
                  QStringLiteral("1     Затраты труда     чел.-ч     12,5"),
                  QStringLiteral("91-01-001     Экскаватор") + QString(5 + 1 + 5, u' ') + QStringLiteral("1.1"),
                  QStringLiteral("з1-10") + QString(3 * (5 + 1), u' '),
              }));

    // A second reading replaces the first; no sheets read give an empty rate, read.
    reader.ReadRate({});
    ASSERT_NE(reader.GetNorm(), nullptr);
    EXPECT_TRUE(reader.GetNorm()->rateCode.isEmpty());
    EXPECT_TRUE(reader.GetNorm()->resources.empty());
    EXPECT_EQ(reader.ShowNorm(), (QStringList{QStringLiteral("Таблица:") + QString(1 + 1 + 5 + 1, u' '),
                                              QStringLiteral("Расценка:") + QString(1 + 3 * 1 + 2 * 5, u' '),
                                              QStringLiteral("Состав работ:"), QStringLiteral("Ресурсная часть:")}));
}

// The same rows in a two-sheet .xlsx, read through the workbook window's
// reader as the window reads them (each sheet's whole used range).
TEST(TNormForDornelReader, ATwoSheetWorkbookReadThroughTheWorkbookLayer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    workbook::Workbook book;
    int sheetNo = 0;
    for (const auto& [n, data] : twoSheets()) {
        workbook::Sheet& sheet = book.addSheet(QStringLiteral("Лист%1").arg(++sheetNo));
        for (const auto& [row, cells] : data.Cells)
            for (const auto& [col, text] : cells)
                if (!text.isEmpty())
                    sheet.setText(row, col, text);
    }
    const QString path = dir.filePath(QStringLiteral("rate.xlsx"));
    workbook::writeXlsx(book, path);

    TOleContainerReader cells;
    cells.OpenWorkbook(path);
    QStringList names;
    cells.GetSheetNames(names);
    ASSERT_EQ(names.size(), 2);
    std::map<int, CsExcelData> requests;
    for (int i = 1; i <= int(names.size()); ++i)
        requests[i] = CsExcelData();
    ui::SilentFeedback quiet;
    cells.ReadSheets(requests, quiet);

    TNormForDornelReader fromFile, fromCells;
    fromFile.ReadRate(requests);
    fromCells.ReadRate(twoSheets());
    ASSERT_NE(fromFile.GetNorm(), nullptr);
    EXPECT_EQ(fromFile.ShowNorm(), fromCells.ShowNorm());
    // "1.1" stays a text as the sheet shows it, not 1,1 or 1.1000.
    ASSERT_EQ(fromFile.GetNorm()->resources.size(), 3u);
    EXPECT_EQ(fromFile.GetNorm()->resources[1].col4, QStringLiteral("1.1"));
}

// The rate of tests/whereused/data/enlarged_rate.fods, saved by LibreOffice
// as .xlsx and as .xls (the table row in capitals, a composition with an
// empty row, resource lines of every kind of code, numbers among them),
// read through the workbook window's reader; the lines worked by hand from
// the .fods.
TEST(TNormForDornelReader, TheSameRateFromAnXlsxAndAnXlsSavedByLibreOffice)
{
    const QString sep(5, u' ');
    const QStringList expected = {
        QStringLiteral("Таблица: 01-01-001") + sep + QStringLiteral("Разработка грунта экскаваторами"),
        QStringLiteral("Расценка: У01-01-001-01") + sep + QStringLiteral("Разработка грунта I группы") + sep +
            QStringLiteral("1000 м3"),
        QStringLiteral("Состав работ:"),
        QStringLiteral("01. Разработка грунта"),
        QStringLiteral("02. Погрузка в транспорт"),
        QStringLiteral("Ресурсная часть:"),
        QStringLiteral("1") + sep + QStringLiteral("Затраты труда рабочих") + sep + QStringLiteral("чел.-ч") + sep +
            QStringLiteral("12.5"),
        QStringLiteral("1.1") + sep + QStringLiteral("Средний разряд работы") + sep + u' ' + sep +
            QStringLiteral("3.2"),
        QStringLiteral("91-01-001") + sep + QStringLiteral("Экскаватор") + sep + QStringLiteral("маш.-ч") + sep +
            QStringLiteral("20.1"),
        QStringLiteral("1-100-38") + sep + QStringLiteral("Затраты труда рабочих-строителей") + sep +
            QStringLiteral("чел.-ч") + sep + QStringLiteral("5"),
        QStringLiteral("101-0001") + sep + QStringLiteral("Материал") + sep + QStringLiteral("т") + sep +
            QStringLiteral("0.5"),
        QStringLiteral("12-34") + sep + QStringLiteral("Прочий ресурс") + sep + QStringLiteral("шт") + sep +
            QStringLiteral("2"),
        QStringLiteral("з1-10") + sep + QStringLiteral("Грейд") + sep + u' ' + sep + u' ',
        QStringLiteral("Н") + sep + QStringLiteral("Неучтенный ресурс") + sep + u' ' + sep + u' ',
    };
    for (const char* name : {"enlarged_rate.xlsx", "enlarged_rate.xls"}) {
        SCOPED_TRACE(name);
        TOleContainerReader cells;
        cells.OpenWorkbook(QStringLiteral(KALMORA_SOURCE_DIR "/tests/whereused/data/") + QLatin1String(name));
        QStringList names;
        cells.GetSheetNames(names);
        ASSERT_EQ(names, (QStringList{QStringLiteral("Таблица"), QStringLiteral("Расценка")}));
        std::map<int, CsExcelData> requests{{1, CsExcelData()}, {2, CsExcelData()}};
        ui::SilentFeedback quiet;
        cells.ReadSheets(requests, quiet);
        TNormForDornelReader reader;
        reader.ReadRate(requests);
        EXPECT_EQ(reader.ShowNorm(), expected);
    }
}

} // namespace
