/*
 * Works the spreadsheet wrappers from the application down to single cells and checks the outcome
 * in the written files. Calls pass by name through Get, Set and Proc, and a failure comes back as
 * an EAbort whose text names the call and its arguments. Making the application visible writes the
 * workbook to a file and hands it to the desktop, where ShownDocuments catches it. Sheets, rows
 * and columns count from 1 in the wrappers, whereas sheets in a loaded file count from 0.
 */
#include "core/xExcel.h"

#include "platform/ui/Desktop.h"
#include "platform/workbook/WorkbookFile.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace xExcel;

namespace {

// Records the files shown with the desktop's program and removes them afterwards.
class ShownDocuments {
public:
    ShownDocuments() { ui::installDesktop(&desktop); }
    // The desktop is registered by address, so it is taken out before the member goes away. The
    // whole folder around each shown file is deleted, so nothing worth keeping may lie beside such
    // a file.
    ~ShownDocuments()
    {
        ui::installDesktop(nullptr);
        for (const QString& p : paths())
            QDir(QFileInfo(p).absolutePath()).removeRecursively();
    }
    QStringList paths() const
    {
        QStringList files;
        for (const QUrl& url : desktop.opened)
            files.append(url.toLocalFile());
        return files;
    }
    ui::ScriptedDesktop desktop;
};

// Runs f, expecting EAbort with exactly that text.
template <class F> void expectAbort(F&& f, const QString& text)
{
    // Another type of exception is not caught here and goes on to the test framework as a failure.
    try {
        f();
        ADD_FAILURE() << "no EAbort, expected " << text.toStdString();
    } catch (const EAbort& e) {
        EXPECT_EQ(e.Message(), text);
    }
}

QString cellText(CxWorksheet& sheet, int row, int column)
{
    return sheet.Cells(row, column).Get(QStringLiteral("Value")).toString();
}

const QString kDisconnected = QStringLiteral("Вызванный объект был отключен от клиентов.");

} // namespace

// The calls of the check that lists missing resources: a new invisible
// application, a workbook whose sheet 1 receives rows, the "Normal" font, column
// widths; the user then sees the workbook, and closing lets everything go.
TEST(xExcel, CheckSequenceBuildsTheWorkbookTheUserSees)
{
    // Declared before the application, so it is destroyed later and still receives whatever the
    // application opens.
    ShownDocuments shown;
    CxExcel excel;
    ASSERT_TRUE(excel.Create());
    excel.SetVisible(false);
    CxWorkbook book = excel.Workbooks().Add();
    CxWorksheets sheets = book.Worksheets();
    // Works with a new workbook that has no sheets as well as with one that already has some.
    CxWorksheet sheet = sheets.Count() == 0 ? sheets.Add() : sheets.Item(1);
    CxFont font = book.Styles(QStringLiteral("Normal")).Font();
    font.SetName(QStringLiteral("Verdana"));
    font.SetSize(8);
    EXPECT_EQ(excel.GetDecimalSeparator(), QStringLiteral("."));

    // The cells also test how text is read: "1234.5" and "0" are stored as numbers, while "007"
    // stays text because of its leading zeros. The name of 300 letters is longer than a cut cell
    // may hold.
    const QString rows[][5] = {
        {"Код", "Наименование", "Ед. изм.", "Оптовая", "Сметная"},
        {"С101-0001", "Бетон тяжелый", "м3", "1234.5", "987.25"},
        {"С101-0002", QString(300, u'щ'), "т", "0", "007"},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            sheet.Cells(r + 1, c + 1).SetFormulaR1C1(rows[r][c], true);
    sheet.Cells(1, 1).SetColumnWidth(15);
    sheet.Cells(1, 2).SetColumnWidth(60);

    excel.SetVisible(true);
    ASSERT_EQ(shown.paths().size(), 1);
    EXPECT_EQ(QFileInfo(shown.paths()[0]).fileName(), QStringLiteral("Книга1.xlsx"));
    const auto file = workbook::load(shown.paths()[0]);
    ASSERT_EQ(file->sheetCount(), 1);
    EXPECT_EQ(file->defaultFont(), (workbook::Font{QStringLiteral("Verdana"), 8}));
    const workbook::Sheet& s = file->sheet(0);
    EXPECT_EQ(s.name(), QStringLiteral("Лист1"));
    EXPECT_EQ(s.value(2, 1), workbook::Value::fromText(QStringLiteral("С101-0001")));
    EXPECT_EQ(s.value(2, 4), workbook::Value::fromNumber(1234.5));
    EXPECT_EQ(s.value(2, 5), workbook::Value::fromNumber(987.25));
    EXPECT_EQ(s.value(3, 4), workbook::Value::fromNumber(0));
    EXPECT_EQ(s.value(3, 5), workbook::Value::fromText(QStringLiteral("007")));
    // The loop passed true for cutting, so the 300 letters become 252 plus three dots, 255
    // characters in all.
    EXPECT_EQ(s.text(3, 2), QString(252, u'щ') + QStringLiteral("..."));
    EXPECT_NEAR(s.columnWidth(1).value_or(0), 15, 0.01);
    EXPECT_NEAR(s.columnWidth(2).value_or(0), 60, 0.01);
    EXPECT_FALSE(s.columnWidth(3).has_value());

    // Closing: workbook 1 marked saved, closed without saving, the application quit and released.
    CxWorkbook first = excel.Workbooks().Item(1);
    first.SetSaved(true);
    first.Close(false);
    EXPECT_EQ(excel.Workbooks().Count(), 0);
    excel.Quit();
    excel.Release();
    // After Release the wrapper holds a plain Boolean in place of the application object, and so
    // the next call on it fails.
    EXPECT_EQ(excel.Variant().type(), AutoValue::Type::Boolean);
    EXPECT_THROW(excel.Workbooks(), EAbort);
    EXPECT_EQ(shown.paths().size(), 1);
}

TEST(xExcel, LongTextsAreCutOnlyWhenAsked)
{
    CxExcel excel;
    excel.Create();
    CxWorksheet sheet = excel.Workbooks().Add().Worksheets().Item(1);
    struct Case {
        int length;
        bool cut;
        int stored;
    };
    // The limit is 255 characters including the dots. A text of 255 stays whole, while one of 256
    // keeps just 252 letters, because the dots need room too. Without the flag nothing is cut.
    const Case cases[] = {{300, false, 300}, {300, true, 255}, {255, true, 255}, {256, true, 255}, {10, true, 10}};
    int row = 0;
    for (const Case& c : cases) {
        const QString text = QString(c.length, u'ж');
        sheet.Cells(++row, 1).SetFormulaR1C1(text, c.cut);
        const QString stored = cellText(sheet, row, 1);
        EXPECT_EQ(stored.size(), c.stored) << c.length << ' ' << c.cut;
        if (c.stored < c.length) {
            EXPECT_EQ(stored, text.left(252) + QStringLiteral("..."));
        }
    }
}

TEST(xExcel, AddingASheetPutsItLastAndActivatesTheFirst)
{
    testing_support::TempDir dir;
    CxExcel excel;
    excel.Create();
    CxWorkbook book = excel.Workbooks().Add();
    CxWorksheets sheets = book.Worksheets();
    // These two calls put the sheets out of the order of their names, so that appending at the end
    // can be told from inserting before the active sheet.
    sheets.Proc(QStringLiteral("Add")); // before the active sheet: "Лист2", "Лист1"
    // The missing value holds the place of the first argument, so the sheet is passed as the
    // second one and the new sheet lands behind it.
    sheets.Proc(QStringLiteral("Add"), AutoValue::missing(), sheets.Item(2).Variant());
    ASSERT_EQ(sheets.Count(), 3);

    CxWorksheet added = sheets.Add();
    EXPECT_EQ(sheets.Count(), 4);
    EXPECT_EQ(added.Get(QStringLiteral("Index")).toInt(), 4);
    EXPECT_EQ(sheets.Item(4).Get(QStringLiteral("Name")).toString(), added.Get(QStringLiteral("Name")).toString());

    const QString path = dir.file(QStringLiteral("листы.xlsx"));
    book.Proc(QStringLiteral("SaveAs"), path);
    const auto file = workbook::load(path);
    ASSERT_EQ(file->sheetCount(), 4);
    EXPECT_EQ(file->sheet(0).name(), QStringLiteral("Лист2"));
    EXPECT_EQ(file->sheet(1).name(), QStringLiteral("Лист1"));
    EXPECT_EQ(file->sheet(2).name(), QStringLiteral("Лист3"));
    EXPECT_EQ(file->sheet(3).name(), QStringLiteral("Лист4"));
    // The new sheet is the last one, but the first is active afterwards.
    EXPECT_EQ(file->activeSheet(), 0);
}

TEST(xExcel, FailedCallsRaiseEAbortNamingTheCall)
{
    ShownDocuments shown;
    CxExcel excel;
    excel.Create();
    CxWorkbook book = excel.Workbooks().Add();
    CxWorksheet sheet = book.Worksheets().Item(1);
    CxRange cell = sheet.Cells(1, 1);
    const QString ole = QStringLiteral("Тип = EOleException");

    // The text consists of the exception type, the kind of call with its reason, the member name
    // and the arguments. Whole numbers appear as they are and floating point ones with six
    // decimals, so 3.5 reads 3.500000. One argument is labelled p, two are pA and pB.
    expectAbort([&] { sheet.Get(QStringLiteral("Cellz"), 2, 3.5); },
                ole + QStringLiteral("  Причина Excel Get = Неизвестное имя.  Cellz  pA=2  pB=3.500000"));
    expectAbort([&] { cell.SetColumnWidth(300); },
                ole + QStringLiteral("  Причина Excel Set = Не удается установить свойство ColumnWidth класса Range."
                                     "  ColumnWidth  p=300.000000"));
    // Gives the workbook an unsaved change, so that closing with true has something to save but no
    // file to save it to. The argument true appears as 65535 in the text.
    cell.SetFormulaR1C1(QStringLiteral("1"), false);
    expectAbort(
        [&] { book.Close(true); },
        ole + QStringLiteral("  Причина Excel Proc = Книга \"Книга1\" ещё не сохранялась в файл.  Close  p=65535"));
    expectAbort([&] { book.Worksheets().Item(2); },
                ole + QStringLiteral("  Причина Excel Get = Недопустимый индекс.  Item  p=2"));
    expectAbort([&] { book.Styles(QStringLiteral("Заголовок")); },
                ole + QStringLiteral("  Причина Excel Get = Недопустимый индекс.  Styles  p=Заголовок"));
    expectAbort([&] { CxVariant().Count(); },
                ole + QStringLiteral("  Причина Excel Get = Значение не ссылается на объект автоматизации.  Count"));

    // No program to show the workbook with.
    shown.desktop.accept = false;
    try {
        excel.SetVisible(true);
        ADD_FAILURE() << "shown";
    } catch (const EAbort& e) {
        // Only the start and the end of the text are compared; what stands between them is left
        // open.
        EXPECT_TRUE(e.Message().startsWith(ole + QStringLiteral("  Причина Excel Set = Не удалось открыть книгу")));
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("  Visible  p=65535"))) << e.Message().toStdString();
    }

    // Once the workbook is closed its cells are gone.
    book.Close(false);
    expectAbort([&] { cell.SetFormulaR1C1(QStringLiteral("abc"), false); },
                ole + QStringLiteral("  Причина Excel Set = ") + kDisconnected +
                    QStringLiteral("  FormulaR1C1  p=abc"));
    expectAbort([&] { sheet.Cells(1, 1); },
                ole + QStringLiteral("  Причина Excel Get = ") + kDisconnected + QStringLiteral("  Cells  pA=1  pB=1"));

    // The two-argument read passes failures unchanged.
    EXPECT_THROW(sheet.GetProperty2(QStringLiteral("Cells"), 1, 1), EOleException);
}

TEST(xExcel, WorkbookClosedWithSavingWritesItsFile)
{
    testing_support::TempDir dir;
    const QString path = dir.file(QStringLiteral("итог.xlsx"));
    CxExcel excel;
    excel.Create();
    CxWorkbook book = excel.Workbooks().Add();
    // SaveAs comes first because closing with true needs a file that already belongs to the
    // workbook.
    book.Proc(QStringLiteral("SaveAs"), path);
    book.Worksheets().Item(1).Cells(2, 3).SetFormulaR1C1(QStringLiteral("-0.5"), false);
    EXPECT_FALSE(book.Get(QStringLiteral("Saved")).toBool());
    book.Close(true);
    // The cell was filled after SaveAs, so finding -0.5 in the file proves that Close wrote it
    // again.
    EXPECT_EQ(workbook::load(path)->sheet(0).value(2, 3), workbook::Value::fromNumber(-0.5));
}
