// The price converter window as a person works it: the layout of each mode,
// boxes chosen with the keys, a price list opened and its sheets given kinds
// and ranges through the popup, the conversion into the result grid (red
// rows, Ctrl+A, the popup commands) and "Записать в НБ". Modal windows run
// through the runner, boxes through the message service.

#include "priceimport/ui/TPriceConverterForm.h"
#include "priceimport/PriceListFiles.h"
#include "priceimport/ScriptedPriceImportPort.h"
#include "priceimport/ui/PriceLinesModel.h"
#include "priceimport/ui/TLogForm.h"
#include "priceimport/ui/TMarginsForm.h"
#include "priceimport/ui/TOleContainerForm.h"

#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace testing_support;
using namespace priceimport_test;

namespace {

// Line ends are reduced to \n, so the tests can compare the whole file with one literal, whichever
// line ends the form's writer used.
QString iniText(const QString& path)
{
    return QString::fromUtf8(readFile(path)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

class ConverterForm : public ::testing::Test {
protected:
    // Builds the window in one mode and shows it. A second call replaces the first window but
    // keeps the same port and ini file, which lets a test see what one mode leaves for the other.
    // A failed ASSERT in here ends only this helper, and the test itself goes on.
    void make(bool replace, TPriceConverterState::CodeGenerator codes = {})
    {
        form = std::make_unique<TPriceConverterForm>(nullptr, port, std::move(codes));
        form->SetReplaceMode(replace);
        form->SetSalaryCodes({QStringLiteral("З0-2004")});
        form->SetIniFileName(ini);
        ASSERT_TRUE(showActive(*form));
    }
    void TearDown() override
    {
        // A test that fails before make() has no form to reject.
        if (form)
            form->reject();
    }

    // "Открыть файл" and the file chosen in its dialog.
    void open(const QString& path)
    {
        // The answer is queued before the click because the file dialog runs modally inside it:
        // clickOn returns only when the dialog is over. pending() == 0 afterwards proves that the
        // dialog was really asked for.
        widgets.dialogs.expect(QStringLiteral("OpenExcelDialog"), [path](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(path);
            return int(QDialog::Accepted);
        });
        clickOn(form->OpenButton);
        ASSERT_EQ(widgets.dialogs.pending(), 0);
        ASSERT_NE(form->ExcelForm(), nullptr);
        // Opening a price list shows a second window. The converter is made active again because
        // pressKey names no widget to receive its keys.
        showActive(*form);
    }
    // Sheets are numbered from 1 and grid rows from 0; column 0 holds the sheet's name and column
    // 1 its kind.
    QRect sheetCell(int sheet) const
    {
        return form->WorkSheetsStringGrid->visualItemRect(form->WorkSheetsStringGrid->item(sheet - 1, 1));
    }
    // The kind cell of a sheet clicked: the kind popup it opens.
    QMenu* kindPopup(int sheet)
    {
        // The popup opens through the event loop, so events are processed before it is looked up.
        // The result is null when the click opened none, which the tests use to check that a sheet
        // cannot be given a kind yet.
        clickOn(form->WorkSheetsStringGrid->viewport(), sheetCell(sheet).center());
        QApplication::processEvents();
        return shownPopup();
    }
    void chooseKind(int sheet, int kind)
    {
        QMenu* popup = kindPopup(sheet);
        ASSERT_EQ(popup, form->TypePopupMenu);
        for (QAction* a : popup->actions()) {
            // An action without data must be skipped explicitly: toInt() of an invalid QVariant
            // gives 0, and 0 is a real kind here, the one that clears a sheet.
            if (!a->isSeparator() && a->data().isValid() && a->data().toInt() == kind) {
                ASSERT_TRUE(clickMenuItem(popup, a));
            }
        }
        QApplication::processEvents();
    }
    // A box given another item with the keys, as a person picks one from
    // its list: opened by a click, moved, taken with Return.
    static void choose(QComboBox* box, int index)
    {
        clickOn(box);
        QApplication::processEvents();
        // The distance is taken once, before the first key, and its sign picks the direction: from
        // index 2 to index 0 it is -2, so Up is pressed twice. Return then commits the item
        // reached.
        const int steps = index - box->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            pressKey(steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        pressKey(Qt::Key_Return);
        QApplication::processEvents();
    }
    // Page 0 holds the boxes for materials and page 2 those for machines. A page has to be brought
    // to the front before its boxes can be clicked.
    void page(int index)
    {
        QTabBar* tabs = form->ColumnsPageControl->tabBar();
        clickOn(tabs, tabs->tabRect(index).center());
    }
    // The rectangle of the row's first cell, in viewport coordinates; clicks on it therefore go to
    // the grid's viewport.
    QRect resultRow(int row) const { return form->ResultStringGrid->visualRect(form->ResultModel->index(row, 0)); }
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex& i : form->ResultStringGrid->selectionModel()->selectedRows())
            rows.append(i.row());
        // The selection model promises no order for its rows, so they are sorted before being
        // compared with a list.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QStringList resultCodes() const
    {
        QStringList codes;
        for (int r = 0; r < form->ResultModel->rowCount(); ++r)
            codes.append(form->ResultModel->data(form->ResultModel->index(r, 0)).toString());
        return codes;
    }
    // The result popup over a row: its menu.
    QMenu* resultPopup(int row)
    {
        // Tests select their rows first and then right-click one of them, since the popup's
        // commands work on the selection.
        rightClickOn(form->ResultStringGrid->viewport(), resultRow(row).center());
        QApplication::processEvents();
        return shownPopup();
    }

    // A materials sheet: code A, C1 G, C2 F, unit C; a heading row of
    // column numbers; a line with no C1.
    QString materials()
    {
        workbook::Workbook b;
        workbook::Sheet& s = b.addSheet(QStringLiteral("Материалы"));
        // The last code lacks the leading letter and its G price has a decimal comma. The
        // conversion is expected to turn them into "С101-0003" and "33.50", so both spellings
        // matter to the tests below.
        const char16_t* rows[][7] = {
            {u"1", u"2", u"3", u"4", u"5", u"6", u"7"},
            {u"С101-0001", u"", u"т", u"", u"", u"10", u"12"},
            {u"С101-0002", u"", u"м3", u"", u"", u"20", u""},
            {u"101-0003", u"", u"т", u"", u"", u"30", u"33,5"},
        };
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 7; ++c)
                s.setText(r + 1, c + 1, QString::fromUtf16(rows[r][c]));
        b.addSheet(QStringLiteral("Машины")).setText(1, 1, QStringLiteral("Х02-0129"));
        return writePriceList(b, dir.path(), QStringLiteral("prices"), QStringLiteral("xlsx"));
    }

    // dir has to stay above ini, whose initialiser asks it for a path. form comes last so that it
    // is destroyed first, while the port and the scripted widgets it works with still exist.
    TempDir dir;
    ScopedScriptedWidgets widgets;
    ScriptedPriceImportPort port;
    QString ini = dir.file(QStringLiteral("kalmora.ini"));
    std::unique_ptr<TPriceConverterForm> form;
};

TEST_F(ConverterForm, EachModeShowsItsControlsAndTheBoxesWriteTheirKeys)
{
    // An empty file to begin with, so the exact comparisons below show which keys were written and
    // in which order.
    ASSERT_TRUE(writeFile(ini, QByteArray()));
    make(true);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Импорт цен ресурсов из Excel. Версия от 22.11.2017"));
    EXPECT_TRUE(form->ReplaceMatPanel->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{form->AddMatPanel, form->UpdateExcelGroupBox,
                                                      form->MashNameComboBox, form->MashUnitDefCheckBox})
        EXPECT_FALSE(w->isVisibleTo(form.get())) << w->objectName().toStdString();
    EXPECT_FALSE(form->SetCodeItem->isVisible());
    EXPECT_FALSE(form->ConvertButton->isEnabled());
    // With no price list open the grid keeps one placeholder row.
    EXPECT_EQ(form->WorkSheetsStringGrid->item(0, 0)->text(), QStringLiteral("Лист1:"));

    page(2);
    EXPECT_TRUE(form->MashDelPanel->isVisible()) << "ЭМ and ЗПМ in one column";
    // The panel is shown while both boxes name the same column. Moving C2 to item 5 parts them and
    // hides it; moving C1 to item 5 as well brings them together and shows it again. The file
    // lists MashC2 before MashC1 because the keys are added in the order of the choices.
    choose(form->MashC2ComboBox, 5);
    EXPECT_FALSE(form->MashDelPanel->isVisible());
    EXPECT_EQ(iniText(ini), QStringLiteral("[TRplPriceConverterForm]\nMashC2=5\n"));
    choose(form->MashC1ComboBox, 5);
    EXPECT_TRUE(form->MashDelPanel->isVisible());
    EXPECT_EQ(iniText(ini), QStringLiteral("[TRplPriceConverterForm]\nMashC2=5\nMashC1=5\n"));

    form->reject();
    // The other mode on the same ini file: it writes into a section of its own, and the two keys
    // of the first mode must stay as they were.
    make(false);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Импорт новых ресурсов из Excel. Версия от 22.11.2017"));
    EXPECT_TRUE(form->AddMatPanel->isVisibleTo(form.get()));
    EXPECT_TRUE(form->UpdateExcelGroupBox->isVisible());
    EXPECT_FALSE(form->ReplaceMatPanel->isVisibleTo(form.get()));
    EXPECT_EQ(form->MatColumnsStringGrid->item(4, 0)->text(), QStringLiteral("Определитель"));
    EXPECT_EQ(form->MatColumnsStringGrid->item(4, 1)->text(), QStringLiteral("M (13)"));
    page(2);
    EXPECT_TRUE(form->MashUnitDefCheckBox->isChecked());
    EXPECT_FALSE(form->MashUnitComboBox->isEnabled());
    // Ticked by default, the check box keeps the unit box disabled. Clearing it enables the box
    // and stores 0 at once, without waiting for the window to close.
    clickOn(form->MashUnitDefCheckBox);
    EXPECT_TRUE(form->MashUnitComboBox->isEnabled());
    EXPECT_EQ(iniText(ini), QStringLiteral("[TRplPriceConverterForm]\nMashC2=5\nMashC1=5\n"
                                           "[TAddPriceConverterForm]\nMashUnitDef=0\n"));

    // An extra column: the in-place box over the cell, the key written, the cell showing the column.
    page(0);
    QTableWidget* grid = form->MatColumnsStringGrid;
    doubleClickOn(grid->viewport(), grid->visualItemRect(grid->item(1, 1)).center());
    QApplication::processEvents();
    ASSERT_TRUE(form->AddMatColComboBox->isVisible());
    // The box opens on the column the cell has now, not on its first item. Item 0 stands for no
    // column and is stored as AddMatName=0.
    EXPECT_EQ(form->AddMatColComboBox->currentIndex(), 2);
    choose(form->AddMatColComboBox, 0);
    EXPECT_FALSE(form->AddMatColComboBox->isVisible());
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("Нет"));
    EXPECT_TRUE(iniText(ini).endsWith(QStringLiteral("MashUnitDef=0\nAddMatName=0\n")));
}

TEST_F(ConverterForm, APriceListThatUnpacksPastTheLimitIsRefusedBeforeItIsRead)
{
    // 30,000 rows: a sheet part of about 1.4 MB, the file a tenth of it.
    workbook::Workbook b;
    workbook::Sheet& s = b.addSheet(QStringLiteral("Материалы"));
    for (int r = 1; r <= 30000; ++r)
        s.setNumber(r, 1, r);
    const QString path = writePriceList(b, dir.path(), QStringLiteral("big"), QStringLiteral("xlsx"));
    ASSERT_TRUE(writeFile(ini, "[Excel]\r\nMaxUnpackedPartMB=1\r\n"));
    make(true);
    // The setting is in megabytes and the limit in bytes: 1 becomes 1,048,576, which the sheet
    // part of about 1.4 MB exceeds even though the packed file is far smaller.
    EXPECT_EQ(form->State.ReadLimits.maxPartSize, qint64(1) << 20);
    // The dialog is scripted by hand because open() asserts that a workbook window appears, and
    // here none may.
    widgets.dialogs.expect(QStringLiteral("OpenExcelDialog"), [path](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(path);
        return int(QDialog::Accepted);
    });
    widgets.messages.expect(QStringLiteral("Файл \"%1\" слишком велик для чтения: часть xl/worksheets/sheet1.xml "
                                           "в распакованном виде больше 1 МБ.")
                                .arg(path));
    clickOn(form->OpenButton);
    EXPECT_EQ(widgets.messages.pending(), 0);
    EXPECT_EQ(form->ExcelForm(), nullptr) << "no workbook window";

    ASSERT_TRUE(writeFile(ini, "[Excel]\r\n"));
    // The limit is read when the ini name is set, so the same name is set again to pick up the
    // changed file. Without the key the limit is 512 MB, and the very file refused above now
    // opens.
    form->SetIniFileName(ini);
    EXPECT_EQ(form->State.ReadLimits.maxPartSize, qint64(512) << 20) << "512 MB unless set";
    open(path);
}

TEST_F(ConverterForm, SheetsGetKindsAndRangesThroughThePopup)
{
    make(true);
    EXPECT_EQ(kindPopup(1), nullptr) << "nothing to set before a price list is open";
    open(materials());
    EXPECT_EQ(form->WorkSheetsStringGrid->rowCount(), 2);
    EXPECT_EQ(form->WorkSheetsStringGrid->item(1, 0)->text(), QStringLiteral("Машины"));
    EXPECT_TRUE(form->ExcelForm()->isVisible()) << "the price list shows beside the converter";

    QMenu* popup = kindPopup(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(form->MarginsItem->text(), QStringLiteral("Автоматически определять обрабатываемые ячейки"));
    // Column items count from 1 for A, so items 2 and 6 are B and F; with the rows 3 and 120 that
    // gives the range "B3 - F120" shown in the popup afterwards. The check box is clicked first to
    // switch off the automatic detection.
    widgets.dialogs.expect(QStringLiteral("TMarginsForm"), [](QDialog& d) {
        auto& m = static_cast<TMarginsForm&>(d);
        showActive(d);
        clickOn(m.MarginsCheckBox);
        m.FirstColComboBox->setCurrentIndex(2);
        m.FirstRowSpinEdit->setValue(3);
        m.LastColComboBox->setCurrentIndex(6);
        m.LastRowSpinEdit->setValue(120);
        clickOn(m.OKButton);
        // OK has already ended the dialog, so its own result is passed on rather than a fixed one.
        return d.result();
    });
    ASSERT_TRUE(clickMenuItem(popup, form->MarginsItem));
    QApplication::processEvents();
    EXPECT_EQ(widgets.dialogs.pending(), 0);
    // The popup closed with the click on its item, so it is opened again to read the item's new
    // text.
    popup = kindPopup(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(form->MarginsItem->text(), QStringLiteral("Обрабатывать ячейки: B3 - F120"));
    // chooseKind opens the popup by its own click, so the one still showing is closed first.
    popup->close();

    chooseKind(2, 3);
    EXPECT_EQ(form->WorkSheetsStringGrid->item(1, 1)->text(), QStringLiteral("Машины"));
    EXPECT_TRUE(form->ConvertButton->isEnabled());
    chooseKind(2, 0);
    EXPECT_EQ(form->WorkSheetsStringGrid->item(1, 1)->text(), QString());
    EXPECT_FALSE(form->ConvertButton->isEnabled()) << "no sheet has a kind left";

    // The price list closed by the person: the sheets go, the converter stays.
    form->ExcelForm()->close();
    // Back to the single placeholder row the window starts with.
    EXPECT_EQ(form->WorkSheetsStringGrid->rowCount(), 1);
    EXPECT_EQ(form->WorkSheetsStringGrid->item(0, 0)->text(), QStringLiteral("Лист1:"));
    EXPECT_FALSE(form->ConvertButton->isEnabled());
}

TEST_F(ConverterForm, TheLinesShowRedMismatchesAndAreEditedFromThePopup)
{
    make(true);
    // Stands in for the base's units. С101-0001 is in т in the price list and м3 here, С101-0002
    // is in м3 and т here, and С101-0003 is in т on both sides. So the first two lines mismatch
    // and the third does not.
    form->State.Converter.EdIzmByKod = [](const QString& kod) {
        return kod == u"С101-0001" ? QStringLiteral("м3") : QStringLiteral("т");
    };
    page(0);
    // The unit box is set to item 3 for column C, where materials() keeps its units; without units
    // from the sheet there would be nothing to compare.
    choose(form->MatUnitComboBox, 3);
    open(materials());
    chooseKind(1, 1);
    // The log is modal and appears inside the click on Convert, so its lines are checked in the
    // handler while the window still exists.
    widgets.dialogs.expect(QStringLiteral("TLogForm"), [](QDialog& d) {
        EXPECT_EQ(static_cast<TLogForm&>(d).Lines(),
                  QStringList({QStringLiteral("Несоответствие единиц измерения"),
                               QStringLiteral("С101-0001\tисходная: т; базовая: м3"),
                               QStringLiteral("С101-0002\tисходная: м3; базовая: т")}));
        return int(QDialog::Accepted);
    });
    clickOn(form->ConvertButton);
    ASSERT_EQ(widgets.dialogs.pending(), 0);
    EXPECT_TRUE(form->ResultStringGrid->isVisible());
    // Four sheet rows give three lines: the heading row of column numbers is not taken for a
    // resource.
    EXPECT_EQ(resultCodes(), QStringList({"С101-0001", "С101-0002", "С101-0003"}));
    EXPECT_EQ(selectedRows(), QList<int>({0, 1, 2})) << "the lines added are selected";
    EXPECT_EQ(form->ResultModel->data(form->ResultModel->index(0, 3), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::red));
    EXPECT_FALSE(form->ResultModel->data(form->ResultModel->index(2, 3), Qt::BackgroundRole).isValid());
    EXPECT_TRUE(form->OKButton->isEnabled());

    // "A" alone selects nothing; Ctrl+A every line.
    clickOn(form->ResultStringGrid->viewport(), resultRow(1).center());
    EXPECT_EQ(selectedRows(), QList<int>({1}));
    pressKey(Qt::Key_A);
    EXPECT_EQ(selectedRows(), QList<int>({1}));
    pressKey(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), QList<int>({0, 1, 2}));

    QMenu* popup = resultPopup(1);
    ASSERT_EQ(popup, form->ResultPopupMenu);
    EXPECT_FALSE(form->SetCodeItem->isVisible());
    EXPECT_TRUE(form->DelSelecedItem->isEnabled());
    EXPECT_TRUE(form->DelZeroC1Item->isEnabled()) << "С101-0002 has no C1";
    // Each line has a C2 (10, 20 and 30), so this command has nothing to delete and stays
    // disabled.
    EXPECT_FALSE(form->DelZeroC2Item->isEnabled());
    ASSERT_TRUE(clickMenuItem(popup, form->DelZeroC1Item));
    EXPECT_EQ(resultCodes(), QStringList({"С101-0001", "С101-0003"}));

    // A mismatch asks before the lines go; No keeps the window as it is.
    widgets.messages.expect(QStringLiteral("Обнаружено несоответствие единиц измерения!"), ui::MsgResult::No);
    // Deleting С101-0002 removed only one of the two mismatches. С101-0001 still differs from the
    // base, so OK has to ask, and it asks again on the second press because No changed nothing.
    clickOn(form->OKButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(resultCodes().size(), 2);
    widgets.messages.expect(QStringLiteral("Всё равно записать цены в текущую базу?"), ui::MsgResult::Yes);
    clickOn(form->OKButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->ExcelForm()) << "the price list window went with it";
    std::vector<CsPrice> lines;
    form->GetPrices(lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].C1, QStringLiteral("33.50"));
    EXPECT_EQ(lines[1].C2, QStringLiteral("30.00"));
    EXPECT_EQ(widgets.messages.pending(), 0);
}

TEST_F(ConverterForm, ThreeCodesAskedAndTwoGivenLeaveTheLinesAsTheyWere)
{
    int asked = 0;
    // The generator notes how many codes it was asked for, then supplies two and returns 2, which
    // is fewer than the three lines need.
    make(false,
         [&asked](QString&, int n, const std::vector<TGetEmkosti::stTSTP>&, std::vector<TGetEmkosti::stTSTP>& result) {
             asked = n;
             result.push_back({{}, {}, {}, {}, QStringLiteral("С101-0100")});
             result.push_back({{}, {}, {}, {}, QStringLiteral("С101-0101")});
             return 2;
         });
    clickOn(form->UseCodesDictCheckBox); // no dictionary
    open(materials());
    chooseKind(1, 1);
    clickOn(form->ConvertButton);
    ASSERT_EQ(form->ResultModel->rowCount(), 3);
    EXPECT_EQ(resultCodes(), QStringList({"", "", ""}))
        << "new resources: price-list codes go to the dictionary column";
    // Selects all three lines, which is why the generator is asked for three codes.
    pressKey(Qt::Key_A, Qt::ControlModifier);
    QMenu* popup = resultPopup(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(form->SetCodeItem->isVisible());
    ASSERT_TRUE(form->SetCodeItem->isEnabled());
    ASSERT_TRUE(clickMenuItem(popup, form->SetCodeItem));
    EXPECT_EQ(asked, 3);
    // All or nothing: with two codes for three lines, not even the first two lines receive theirs.
    EXPECT_EQ(resultCodes(), QStringList({"", "", ""}));
    EXPECT_FALSE(form->ExcelForm()->Reader.HasCellValues());

    // "Отменить" closes the price list window and hands nothing back.
    clickOn(form->CancelButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    std::vector<CsPrice> lines;
    form->GetPrices(lines);
    // The grid still held three lines when the window was cancelled; GetPrices hands over none of
    // them.
    EXPECT_TRUE(lines.empty());
}

} // namespace

// Covers three states of a line: clean, refused, and accepted but with a price left out. The last
// has only Reason set, so a reason alone is enough for the pink background and the tooltip.
TEST(PriceLines, ARefusedLineAndALineWithAPriceNotTakenArePinkWithTheirReason)
{
    std::vector<CsPrice> lines(3);
    lines[0].Code = QStringLiteral("С101-0001");
    lines[1].Code = QStringLiteral("Песок");
    lines[1].Refused = lines[1].Reason = QStringLiteral("\"Песок\" не является шифром ресурса");
    lines[2].Code = QStringLiteral("С101-0002");
    lines[2].Reason = QStringLiteral("C1: \"abc\" не число");
    PriceLinesModel model(lines);
    // Each column is given as title, width and the CsPrice member it shows, so column 1 displays
    // Reason.
    model.refill({{QStringLiteral("Шифр"), 120, &CsPrice::Code}, {QStringLiteral("Причина"), 250, &CsPrice::Reason}});
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(model.data(model.index(row, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 204, 204));
        EXPECT_EQ(model.data(model.index(row, 0), Qt::ToolTipRole).toString(), lines[size_t(row)].Reason);
        EXPECT_EQ(model.data(model.index(row, 1)).toString(), lines[size_t(row)].Reason);
    }
}
