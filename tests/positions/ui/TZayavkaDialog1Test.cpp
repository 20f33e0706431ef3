// The list window of request and basket positions: captions by letter, the
// counter and name of the selected row, find with and without "Мягкий поиск"
// (kept in the settings), the popup items and the move to a row.

#include "positions/ui/TZayavkaDialog1.h"

#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "support/RecordingNavigator.h"
#include "support/TestUi.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Holds a basket list of three rows over a form in a temporary folder. The dialog is declared last
// because it is built from form and views, and it is therefore destroyed before them.
class ZayavkaDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.SetParams("K:\\NB\\", "G", dir.file("kalmora.ini"), "К");
        dialog.SetRows(
            {{"С101-0001", "Цемент белый", "т"}, {"С101-0002", "Песок", "м3"}, {"С101-0003", "Цемент серый", "т"}});
    }
    TempDir dir;
    TForm1Ptr madeForm = MakeTForm1(dir.path() + "/bin");
    TForm1& form = *madeForm;
    testing_support::RecordingNavigator views;
    TZayavkaDialog1 dialog{form, views};
};

TEST_F(ZayavkaDialog, TheBasketListNamesItsStatus)
{
    EXPECT_EQ(dialog.windowTitle(), "Список корзиночных позиций");
    EXPECT_EQ(dialog.CancelStatusZayavkaItem1->text(), "Отменить статус \"Корзиночный\"");
    EXPECT_EQ(dialog.StringGrid1->item(0, 0)->background().color(), QColor(128, 0, 0)) << "maroon codes";
    // The last argument picks the kind of list. SetParams is called again without SetRows, so
    // captions and code colours must change on rows already in the grid.
    dialog.SetParams("K:\\NB\\", "G", dir.file("kalmora.ini"), "З");
    EXPECT_EQ(dialog.windowTitle(), "Список заявочных позиций");
    EXPECT_EQ(dialog.CancelStatusZayavkaItem1->text(), "Отменить статус \"Заявочный\"");
    EXPECT_EQ(dialog.StringGrid1->item(2, 0)->background().color(), QColor(0, 128, 64)) << "green codes";
    EXPECT_EQ(dialog.StringGrid1->item(2, 1)->background().style(), Qt::NoBrush) << "other columns as the grid draws";
    EXPECT_EQ(dialog.StringGrid1->rowCount(), 3);
    // The selected row, counted from 1, and the number of rows, after a leading space.
    EXPECT_EQ(dialog.NNPanel1->text(), " 1:3");
    EXPECT_EQ(dialog.Memo1->toPlainText(), "Цемент белый");
}

TEST_F(ZayavkaDialog, FindWithAndWithoutSoftSearch)
{
    dialog.show();
    dialog.StringGrid1->setCurrentCell(0, 1);
    // Small letters against names that start with a capital: case must not matter once the soft
    // search is on.
    dialog.FindEdit1->setText("цемент");
    dialog.FindEdit1KeyDown();
    EXPECT_EQ(dialog.CurrentRow(), 1) << "no name equals the text";
    dialog.CheckBox1->click();
    EXPECT_TRUE(readFile(dir.file("kalmora.ini")).contains("CheckBox1=1")) << "written on the click";
    // The search starts below the current row. Row 1 also holds the text but is passed over, so
    // row 3 is found.
    dialog.FindEdit1KeyDown();
    EXPECT_EQ(dialog.CurrentRow(), 3);
    EXPECT_EQ(dialog.NNPanel1->text(), " 3:3");
    EXPECT_EQ(dialog.Memo1->toPlainText(), "Цемент серый");
    // "Песок" is in row 2, above the current row 3, so a search that only goes down misses it.
    dialog.FindEdit1->setText("песок");
    dialog.FindEdit1KeyDown();
    EXPECT_EQ(dialog.CurrentRow(), 3) << "no wrap";
}

TEST_F(ZayavkaDialog, ASoftSearchSetLastRunIsReadAtTheFirstActivation)
{
    // A separate object writes the setting, and with the other letter, so the choice is shared by
    // both kinds of list. It has to be written before the first activation.
    TZayavkaList settings;
    settings.SetParams("K:\\NB\\", "G", dir.file("kalmora.ini"), "З");
    settings.WriteSoftFind(true);
    dialog.FormActivate();
    EXPECT_TRUE(dialog.CheckBox1->isChecked());
    // Cleared without the clicked signal that a real click sends. A second reading of the settings
    // would bring the tick back.
    dialog.CheckBox1->setChecked(false);
    dialog.FormActivate();
    EXPECT_FALSE(dialog.CheckBox1->isChecked()) << "read once per run";
}

TEST_F(ZayavkaDialog, PopupItemsAndTheMoveToARow)
{
    // The navigator the dialog was made with: the table provides none.
    dialog.StringGrid1->setCurrentCell(1, 0);
    // The handler sets what is enabled from the present rows, so it has to run again after the
    // rows change.
    dialog.PopupMenu1Popup();
    EXPECT_TRUE(dialog.GotoPositionItem1->isEnabled());
    EXPECT_TRUE(dialog.CancelStatusZayavkaItem1->isEnabled());
    // Return in the grid goes to the selected position: row index 1 sends the code of the second
    // entry to the navigator.
    QTest::keyClick(dialog.StringGrid1, Qt::Key_Return);
    EXPECT_EQ(views.codes(QStringLiteral("GotoKodInKniga")), QStringList{QStringLiteral("С101-0002")});

    // The grid keeps a blank row, so its row count cannot tell an empty list from a list of one;
    // the disabled menu items show that the dialog can.
    dialog.SetRows({});
    EXPECT_EQ(dialog.StringGrid1->rowCount(), 1) << "one row of empty cells";
    dialog.PopupMenu1Popup();
    EXPECT_FALSE(dialog.GotoPositionItem1->isEnabled());
    EXPECT_FALSE(dialog.CancelStatusZayavkaItem1->isEnabled());
}

} // namespace
