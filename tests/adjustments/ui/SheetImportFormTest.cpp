// "Загрузить из Excel" on demo base G through the window: the workbook chosen,
// the columns mapped in "Импорт поправок" (remembered in the settings file),
// the rectangle, the selection or the whole sheet read, the adjustments
// written and the protocol shown. The workbooks: an .xlsx written here
// through the workbook layer, and fixtures/adjustments.xml (SpreadsheetML by
// hand) with the .xls LibreOffice made of it (fixtures/README.md); all three
// hold the cells of kSheet.

#include "support/DemoBaseFixture.h"

#include "adjustments/AdjustEditorPort.h"
#include "adjustments/TForm1BasAdjust.h"
#include "adjustments/TMainAdjust.h"
#include "adjustments/ui/TAdjImportCfgForm.h"
#include "adjustments/ui/TMainAdjustWindow.h"
#include "platform/ui/DialogRunner.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFile.h"
#include "priceimport/CsExcelData.h"
#include "priceimport/ui/TLogForm.h"
#include "priceimport/ui/TOleContainerForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>

#include <functional>

using namespace testing_support;
using BasAdjust::TMainAdjust;

namespace {

// Columns A to J; ЗЧР (kind 14) is in J, which the mapping must be told.
const QStringList kSheet[] = {
    {"Код", "Наименование", "", "", "", "", "", "", "Начисления", "ЗЧР"},
    {"Т01", "Первая", "", "", "", "", "", "", "Н5 = 1,5", "С3 = 12,40"},
    {"", "", "", "", "", "", "", "", "", "С4 = x"},
    {"Т02", "Вторая", "", "", "", "", "", "", "", "С1 = 5"},
    {"Т01", "Первая снова", "", "", "", "", "", "", "", "С5 = 7"},
    {"Т03", "Третья", "", "", "", "", "", "", "", "С2 = abc"},
};

// The build defines the macro as a string literal, which the compiler joins with the "/" after it.
QString fixture(const QString& name)
{
    return QStringLiteral(KALMORA_ADJUSTMENT_FIXTURES "/") + name;
}

// Holds the steps to run on the editor; load() fills it and passes it to the menu command.
struct SheetScript final : AdjustEditorPort {
    std::function<void(TMainAdjust&)> run;
    void runMainAdjust(TMainAdjust& editor) override { run(editor); }
};

class SheetImportForm : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.adjustments = 10;
        open('G');
        // The settings go to the temporary directory, so a mapping stored by one import is found
        // by the next in the same test and not by other tests.
        part<MainWindowState>().IniFileName = dir.file(QStringLiteral("kalmora.ini"));
        // A dialog that no expect() announced fails the test. The cancelled imports below lean on
        // this.
        dialogs.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected dialog " << d.toStdString(); };
        // Registers a pointer to a member of the fixture, so TearDown has to take it out again.
        ui::installDialogs(&dialogs);
        // The .xlsx of the same cells, written through the workbook layer.
        workbook::Workbook book;
        workbook::Sheet& sheet = book.addSheet(QStringLiteral("Поправки"));
        // kSheet counts from 0 and the sheet from 1: kSheet[1][8] goes to row 2, column 9, which
        // is I2. Blank cells are left unwritten.
        for (int r = 0; r < int(std::size(kSheet)); ++r)
            for (int c = 0; c < kSheet[r].size(); ++c)
                if (!kSheet[r][c].isEmpty())
                    sheet.setText(r + 1, c + 1, kSheet[r][c]);
        xlsx = dir.file(QStringLiteral("adjustments.xlsx"));
        workbook::writeXlsx(book, xlsx);
    }
    void TearDown() override
    {
        EXPECT_EQ(dialogs.pending(), 0) << "expected dialogs were not shown";
        // Removed before the base fixture is torn down and before the dialogs member dies.
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }

    // Runs "Загрузить из Excel" on `file` with `fill` working the form (null:
    // the form is cancelled by its close box); `log` gets the protocol
    // window's caption and lines. The adjustments afterwards as "code|name|
    // prices", their order numbers from 1.
    QStringList load(const QString& file, const std::function<void(TAdjImportCfgForm&)>& fill,
                     QStringList* log = nullptr)
    {
        QStringList rows;
        SheetScript script;
        script.run = [&](TMainAdjust& e) {
            TMainAdjustWindow window(e, *part<MainWindowState>().CommonDll, {}, nullptr);
            // The handlers are queued in the order in which the import opens its dialogs: the
            // file, the mapping, the protocol. All must be in place before the trigger below.
            dialogs.expect(QStringLiteral("OpenExcelDialog"), [&](QDialog& d) {
                // The cast is unchecked and relies on the dialog of this name being a QFileDialog.
                static_cast<QFileDialog&>(d).selectFile(file);
                return int(QDialog::Accepted);
            });
            dialogs.expect(QStringLiteral("TAdjImportCfgForm"), [&](QDialog& d) {
                auto& form = static_cast<TAdjImportCfgForm&>(d);
                // Showing the form also brings up the window with the workbook, which the next
                // check needs.
                form.show();
                EXPECT_TRUE(form.Sheet() && form.Sheet()->isVisible()) << "the workbook beside the form";
                if (fill)
                    fill(form);
                else
                    form.close();
                // Read after fill has pressed OK or closed the form, so the import sees what the
                // form itself decided.
                return form.result();
            });
            // Without a log no protocol window is announced, so one that appeared would be
            // reported as unexpected.
            if (log)
                dialogs.expect(QStringLiteral("TLogForm"), [&](QDialog& d) {
                    // The caption is put first, which is why callers take the protocol lines with
                    // mid(1).
                    auto& l = static_cast<TLogForm&>(d);
                    *log = QStringList{l.windowTitle()} + l.Lines();
                    return int(QDialog::Accepted);
                });
            window.TBExcelImport->trigger();
            for (int row = 0; row < e.RowCount(); ++row) {
                EXPECT_EQ(e.OrderOf(row), row + 1);
                // EditCurrent loads the current row into e.Current, so the row is chosen first and
                // the prices are read after it.
                e.SetCurrentRow(row);
                EXPECT_TRUE(e.EditCurrent());
                QStringList prices;
                // Writes number=text pairs: prices 3 and 5 come out as "3=12.40,5=7".
                for (const auto& [number, value] : e.Current.mBody.mGeneral.mPrice)
                    prices << QString::number(number) + u'=' + QString(value);
                rows << e.Code(row) + u'|' + e.Name(row) + u'|' + prices.join(u',');
            }
        };
        // The script runs inside this call, so rows is filled when it returns and the references
        // captured above are still valid.
        TForm1BasAdjust(*form, view).BasePopravkiItem1Click(script);
        return rows;
    }
    // ЗЧР in column J, chosen as a person does: a double click, then the list.
    static void chooseZchrInJ(TAdjImportCfgForm& f)
    {
        // The grid has a row for each column kind; its column 1 shows which sheet column is mapped
        // to that kind.
        f.ColumnsStringGrid->setCurrentCell(BasAdjust::ctPrice, 1);
        // The signal stands for the mouse; the form answers it by putting the list over the cell.
        emit f.ColumnsStringGrid->cellDoubleClicked(BasAdjust::ctPrice, 1);
        // A fatal failure here leaves just this helper, and the caller goes on.
        ASSERT_TRUE(f.ColumnsComboBox->isVisible());
        // Entry 0 is "Нет", so entry 10 is the tenth column, J. Qt does not emit activated for an
        // index set from code, so the next line does it.
        f.ColumnsComboBox->setCurrentIndex(10);
        emit f.ColumnsComboBox->activated(10);
        EXPECT_FALSE(f.ColumnsComboBox->isVisible());
        EXPECT_EQ(f.ColumnsStringGrid->item(BasAdjust::ctPrice, 1)->text(), QStringLiteral("J (10)"));
    }
    QStringList base() // the ten generated adjustments, by code
    {
        // By number, so П-10 comes last, where sorting as text would put it after П-1.
        QStringList out;
        for (int i = 1; i <= 10; ++i)
            out << QStringLiteral("П-%1").arg(i);
        return out;
    }
    // Cuts each row at its first "|", leaving the code.
    static QStringList codes(const QStringList& rows)
    {
        QStringList out;
        for (const QString& r : rows)
            out << r.section(u'|', 0, 0);
        return out;
    }

    TempDir dir;
    ui::ScriptedDialogs dialogs;
    QString xlsx;
};

TEST_F(SheetImportForm, TheMappingComesBackAndEachWorkbookGivesItsBlocks)
{
    // First opening: the defaults, ЗЧР chosen, the whole default rectangle.
    QStringList log;
    const QStringList first = load(
        xlsx,
        [&](TAdjImportCfgForm& f) {
            // One entry for each of the 19 kinds, indexed by kind. Entry 14 is "Нет", so the
            // prices in J would not be read without the choice made below.
            const QStringList defaults = {"A (1)", "B (2)", "Нет",   "C (3)", "D (4)", "E (5)", "F (6)",
                                          "G (7)", "Нет",   "H (8)", "Нет",   "Нет",   "I (9)", "Нет",
                                          "Нет",   "Нет",   "Нет",   "Нет",   "Нет"};
            for (int k = 0; k < BasAdjust::ctColumnKinds; ++k)
                EXPECT_EQ(f.ColumnsStringGrid->item(k, 1)->text(), defaults[k]) << k;
            EXPECT_TRUE(f.MarginsCheckBox->isChecked());
            EXPECT_EQ(f.FirstColComboBox->currentIndex(), 0);
            // Entries count from 0 at A, so 18 is column S. The default rectangle reaches far past
            // the six rows and ten columns of the sheet, and the blank rest must add nothing.
            EXPECT_EQ(f.LastColComboBox->currentIndex(), 18);
            EXPECT_EQ(f.LastRowSpinEdit->value(), 8192);
            chooseZchrInJ(f);
            f.OKButton->click();
        },
        &log);
    // Т01 twice: one adjustment, the second block's name and cells added.
    QStringList expected = base();
    // Four coded blocks give three codes, appended after the generated ones. The heading row "Код"
    // gives none.
    EXPECT_EQ(codes(first), expected << "Т01"
                                     << "Т02"
                                     << "Т03");
    // The later block's name wins, while the prices of both are joined: 3 from the first, 5 from
    // the second. The refused С4 leaves no entry. "12,40" becomes "12.40" with its zero kept,
    // since prices are held as text.
    EXPECT_TRUE(first.contains(QStringLiteral("Т01|Первая снова|3=12.40,5=7"))) << first.join(u' ').toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Т02|Вторая|1=5")));
    // The one price of Т03 was refused, yet the adjustment itself is added, without prices.
    EXPECT_TRUE(first.contains(QStringLiteral("Т03|Третья|")));
    // The caption counts adjustments, not blocks: the second Т01 is neither a fourth added one nor
    // an overwritten one.
    EXPECT_EQ(log, (QStringList{"Протокол ошибок. Добавлено 3 поправок. Перезаписано 0 поправок.",
                                "Некорректная ЗЧР: Т01 С4 = x", "Некорректная ЗЧР: Т03 С2 = abc"}));
    // Opened after the import, so it reads what the form left. The key ends in the kind, 14, and
    // the value is the list entry, 10 for J.
    QSettings ini(dir.file(QStringLiteral("kalmora.ini")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("TAdjImportCfgForm/Col_14")).toInt(), 10);

    // The .xls and the SpreadsheetML book: the mapping read back, the same result.
    for (const QString& file :
         {fixture(QStringLiteral("adjustments.xls")), fixture(QStringLiteral("adjustments.xml"))}) {
        SCOPED_TRACE(file.toStdString());
        QStringList again;
        // This handler just presses OK, so the columns can come from nowhere but the settings
        // file.
        EXPECT_EQ(load(
                      file,
                      [](TAdjImportCfgForm& f) {
                          EXPECT_EQ(f.ColumnsStringGrid->item(BasAdjust::ctPrice, 1)->text(), QStringLiteral("J (10)"));
                          f.OKButton->click();
                      },
                      &again),
                  first);
        // The same caption, 3 added and 0 overwritten, also shows that each opening starts from
        // the ten generated adjustments: the previous import was never saved.
        EXPECT_EQ(again, log);
    }
}

TEST_F(SheetImportForm, ARectangleOrASelectionIsReadAndTheCloseBoxReadsNothing)
{
    // The temporary QSettings writes its file when destroyed at the end of the statement, before
    // the form reads it.
    QSettings(dir.file(QStringLiteral("kalmora.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("TAdjImportCfgForm/Col_14"), 10);
    struct Case {
        const char* what;
        std::function<void(TAdjImportCfgForm&)> fill;
        QStringList added;
        QStringList log; // after the caption
    };
    const Case cases[] = {
        {"rows 4 to 6 given by hand",
         [](TAdjImportCfgForm& f) {
             // The spin boxes hold sheet rows counted from 1, so 4 to 6 are Т02, the second Т01
             // and Т03. Т01 therefore gets just its later name and price.
             f.FirstRowSpinEdit->setValue(4);
             f.LastRowSpinEdit->setValue(6);
             // Entry 9 is J, the last column in use; columns here count from 0.
             f.LastColComboBox->setCurrentIndex(9);
             f.OKButton->click();
         },
         {"Т02|Вторая|1=5", "Т01|Первая снова|5=7", "Т03|Третья|"},
         {"Некорректная ЗЧР: Т03 С2 = abc"}},
        {"the selection A2:J4, the box unticked",
         [](TAdjImportCfgForm& f) {
             // Unticking the box turns the rectangle off, and the selection in the workbook window
             // decides instead.
             f.MarginsCheckBox->click();
             EXPECT_FALSE(f.FirstRowSpinEdit->isEnabled());
             QTableView* cells = f.Sheet()->SheetView;
             // Model indexes count from 0, so rows 1 to 3 and columns 0 to 9 are A2:J4: the first
             // Т01 with its continuation row, and Т02.
             cells->selectionModel()->select(QItemSelection(cells->model()->index(1, 0), cells->model()->index(3, 9)),
                                             QItemSelectionModel::ClearAndSelect);
             f.OKButton->click();
         },
         {"Т01|Первая|3=12.40", "Т02|Вторая|1=5"},
         {"Некорректная ЗЧР: Т01 С4 = x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList log;
        const QStringList rows = load(fixture(QStringLiteral("adjustments.xml")), c.fill, &log);
        // Skips the ten generated adjustments.
        EXPECT_EQ(rows.mid(10), c.added);
        // Needed because mid(1) of an empty list is empty as well and could pass for a protocol
        // without lines.
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.mid(1), c.log);
    }
    QSettings ini(dir.file(QStringLiteral("kalmora.ini")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("TAdjImportCfgForm/AutoRange")).toInt(), 0) << "the box's last state";
    // Row 4 and column 9 were set in the first case; they survive the second, which read the
    // selection.
    EXPECT_EQ(ini.value(QStringLiteral("TAdjImportCfgForm/FirstRow")).toInt(), 4);
    EXPECT_EQ(ini.value(QStringLiteral("TAdjImportCfgForm/LastCol")).toInt(), 9);

    // The close box and Escape: nothing read, nothing written, no box.
    EXPECT_EQ(codes(load(xlsx, nullptr)), base());
    EXPECT_EQ(codes(load(xlsx,
                         [](TAdjImportCfgForm& f) {
                             // Sent straight to the form, so the result does not depend on which
                             // control has the focus.
                             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                             QApplication::sendEvent(&f, &escape);
                         })),
              base());
}

TEST(SheetImportFormAlone, TheRectangleKeepsItsOrderAndNoColumnDisablesWriting)
{
    // Declared before the form that is given it, so it is destroyed after it.
    CsExcelData data;
    TAdjImportCfgForm f(nullptr, QString(), QString(), data);
    f.show(); // no workbook: the workbook window stays hidden
    EXPECT_FALSE(f.Sheet()->isVisible());
    f.FirstColComboBox->setCurrentIndex(3); // D
    f.LastColComboBox->setCurrentIndex(1);  // B
    EXPECT_EQ(f.LastColComboBox->currentIndex(), 3) << "the last column moves back to the first";
    // The first row becomes the minimum of the last one, so the 5 set next is raised to 10.
    f.FirstRowSpinEdit->setValue(10);
    f.LastRowSpinEdit->setValue(5);
    EXPECT_EQ(f.LastRowSpinEdit->value(), 10);
    EXPECT_EQ(f.LastRowSpinEdit->minimum(), 10);
    // The default mapping still has columns at this point, which is enough to allow writing.
    EXPECT_TRUE(f.OKButton->isEnabled());
    // Goes through each kind and sets list entry 0, "Нет". The index change alone has to be taken,
    // as activated is not emitted here.
    for (int k = 0; k < BasAdjust::ctColumnKinds; ++k) {
        f.ColumnsStringGrid->setCurrentCell(k, 1);
        emit f.ColumnsStringGrid->cellDoubleClicked(k, 1);
        f.ColumnsComboBox->setCurrentIndex(0);
    }
    EXPECT_FALSE(f.OKButton->isEnabled()) << "\"Нет\" for every kind";
    // The entry put in beforehand would show it if a cancelled form cleared or filled the map.
    BasAdjust::ColumnMap columns{{0, 7}};
    f.reject();
    EXPECT_FALSE(f.GetColumns(columns));
    EXPECT_EQ(columns, (BasAdjust::ColumnMap{{0, 7}})) << "the caller's map untouched";

    // A new form, because the first has already been rejected and could not show what closing
    // does.
    CsExcelData closedData;
    TAdjImportCfgForm closed(nullptr, QString(), QString(), closedData);
    closed.show();
    closed.close();
    EXPECT_FALSE(closed.GetColumns(columns)) << "the close box cancels";
}

} // namespace
