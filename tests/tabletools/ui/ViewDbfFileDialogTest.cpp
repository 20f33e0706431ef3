// "Просмотр файлов dBASE" on demo base G over planted files: the stored bytes
// shown as OEM or Windows text (F8 switches, the file never changes), the
// controls of a file without the key fields and of an empty one, the scroll
// bar and the record panel, the search through its box (a column, a code, a
// bad code, nothing found) and the fill of three chosen rows, one of them
// malformed.

#include "core/WMessage.h"
#include "platform/base/CodePage.h"
#include "platform/grid/TableModel.h"
#include "platform/grid/ui/GridView.h"
#include "support/DemoBaseFixture.h"
#include "tabletools/PlantedDbf.h"
#include "tabletools/ui/TViewDbfFileDialog1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

using namespace planted;
using testing_support::readFile;

class ViewDbfFileDialog : public testing_support::DemoBaseFixture {
protected:
    // Opens the demo base before a dialog can be made from its form. The path is only a name here:
    // each test plants its own file under it.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        path = files.file(QStringLiteral("planted.dbf"));
    }
    // The text the grid shows in a row of a field.
    static QString cell(const TViewDbfFileDialog1& d, int row, const char* field)
    {
        for (int c = 0; c < d.Model().columnCount(); ++c) {
            if (d.Model().headerData(c, Qt::Horizontal).toString() == QLatin1String(field))
                return grid::CellText(*d.DBGrid1, row, c).trimmed();
        }
        return QStringLiteral("<none>");
    }
    // Makes the named cell current, which the copy, search and fill commands start from. If no
    // column has that name, the current cell stays where it was.
    static void goToColumn(TViewDbfFileDialog1& d, int row, const char* field)
    {
        for (int c = 0; c < d.Model().columnCount(); ++c) {
            if (d.Model().headerData(c, Qt::Horizontal).toString() == QLatin1String(field))
                d.DBGrid1->setCurrentIndex(d.Model().index(row, c));
        }
    }
    testing_support::TempDir files;
    QString path;
};

} // namespace

TEST_F(ViewDbfFileDialog, TheBytesReadAsOemOrWindowsTextAndNeverChange)
{
    // One row in each code page, so whichever is shown, exactly one of the two names reads
    // properly. This is what makes both the equal and the unequal checks below meaningful.
    plant(path, {{kE01, "", CodePage::toOem(u8("Бетон"))}, {kZ1000, "", CodePage::toAnsi(u8("Щебень"))}});
    const QByteArray before = readFile(path);
    TViewDbfFileDialog1 d(*form);
    d.show();
    ASSERT_TRUE(d.OpenFile(path));
    EXPECT_EQ(d.windowTitle(), u8("Просмотр файла dBASE: ") + path);
    EXPECT_TRUE(d.OEM_DOSRadioButton1->isChecked());
    EXPECT_EQ(cell(d, 0, "NAME"), u8("Бетон"));
    EXPECT_NE(cell(d, 1, "NAME"), u8("Щебень"));
    QTest::keyClick(&d, Qt::Key_F8);
    EXPECT_TRUE(d.WinRadioButton1->isChecked());
    EXPECT_EQ(cell(d, 1, "NAME"), u8("Щебень"));
    EXPECT_NE(cell(d, 0, "NAME"), u8("Бетон"));
    QTest::keyClick(&d, Qt::Key_F8);
    EXPECT_TRUE(d.OEM_DOSRadioButton1->isChecked()) << "F8 twice: the first code page again";
    EXPECT_EQ(cell(d, 0, "NAME"), u8("Бетон"));
    EXPECT_EQ(d.KodPanel1->text(), u8(" Е01-01-001-01"));
    // Record number and record count, the number counted from 1, while SetCurrentRow counts from
    // 0: row 1 is record 2.
    EXPECT_EQ(d.NNPanel1->text(), " 1:2");
    d.SetCurrentRow(1);
    EXPECT_EQ(d.KodPanel1->text(), u8(" З1000-0001"));
    // The bytes are compared after the dialog is closed, so a write made on closing would show as
    // well.
    d.reject();
    EXPECT_EQ(readFile(path), before);
}

// "Копировать ячейку" puts the current field's text on the clipboard as the
// code page shown reads it; "Копировать" the code of the row.
TEST_F(ViewDbfFileDialog, TheCellAndTheCodeAreCopiedAsShown)
{
    plant(path, {{kE01, "", CodePage::toOem(u8("Бетон"))}, {kZ1000, "", CodePage::toAnsi(u8("Щебень"))}});
    QStringList clipboard;
    // The hook takes the place of the clipboard and collects the texts in order. It holds a
    // reference to a local list, so it is taken off again before the test ends.
    WMessage::SetWindowHooks({{}, [&clipboard](const QString& text) {
                                  clipboard << text;
                                  return true;
                              }});
    TViewDbfFileDialog1 d(*form);
    d.show();
    ASSERT_TRUE(d.OpenFile(path));
    goToColumn(d, 0, "NAME");
    d.CopyCellItem1->trigger();
    d.CopyItem1->trigger();
    // Row 1 was planted in Windows text, so the code page is switched before its cell is copied.
    QTest::keyClick(&d, Qt::Key_F8);
    goToColumn(d, 1, "NAME");
    d.CopyCellItem1->trigger();
    d.CopyItem1->trigger();
    WMessage::SetWindowHooks({});
    EXPECT_EQ(clipboard, (QStringList{u8("Бетон"), u8("Е01-01-001-01"), u8("Щебень"), u8("З1000-0001")}));
}

// A memo field shows dBASE's marks, not the number of its block, and the
// file stays as it was.
TEST_F(ViewDbfFileDialog, AMemoFieldShowsItsMarkNotItsBlockNumber)
{
    plant(path, {{kE01, "00000042", "a"}, {kE01, "", "b"}});
    QByteArray bytes = readFile(path);
    // A dBASE header has 32 bytes and then 32 for each field, so the fifth descriptor starts at 32
    // + 4 * 32 = 160. The name is checked first, so that the patch below lands in KOD.
    ASSERT_EQ(bytes.mid(32 + 4 * 32, 3), "KOD"); // the fifth descriptor
    // The type is byte 11 of a descriptor, here byte 171 of the file. The records keep their
    // planted text: a filled block number shows as "MEMO", a blank one as "memo".
    bytes[32 + 4 * 32 + 11] = 'M';
    ASSERT_TRUE(testing_support::writeFile(path, bytes));
    TViewDbfFileDialog1 d(*form);
    d.show();
    ASSERT_TRUE(d.OpenFile(path));
    EXPECT_EQ(cell(d, 0, "KOD"), QStringLiteral("MEMO"));
    EXPECT_EQ(cell(d, 1, "KOD"), QStringLiteral("memo"));
    EXPECT_EQ(cell(d, 0, "NAME"), QStringLiteral("a"));
    EXPECT_EQ(readFile(path), bytes);
}

TEST_F(ViewDbfFileDialog, AFileWithoutTheKeyFieldsAndAnEmptyFile)
{
    plant(path, {{kE01, "", "a"}}, false);
    TViewDbfFileDialog1 d(*form);
    d.show();
    EXPECT_TRUE(d.DBGrid1->isHidden()) << "no file yet";
    EXPECT_FALSE(d.FindEdit1->isEnabled());
    // Ticked before the file is opened, so the checks below show that opening a file without key
    // fields clears the box as well as disabling it.
    d.FindInTSTPCheckBox1->setChecked(true);
    ASSERT_TRUE(d.OpenFile(path));
    EXPECT_FALSE(d.DBGrid1->isHidden());
    EXPECT_TRUE(d.FindEdit1->isEnabled());
    EXPECT_EQ(d.KodPanel1->text(), QString());
    EXPECT_FALSE(d.FindInTSTPCheckBox1->isEnabled());
    EXPECT_FALSE(d.FindInTSTPCheckBox1->isChecked());
    EXPECT_FALSE(d.TSTPLabel1->isEnabled());
    d.PopupMenu2Popup();
    EXPECT_TRUE(d.CopyCellItem1->isEnabled());
    EXPECT_FALSE(d.FillFieldTSTPItem1->isEnabled());
    EXPECT_EQ(d.FillFieldTSTPItem1->text(), u8("Заполнить поля TIP, SBOR, TABL, POZ"));

    const QString empty = files.file(QStringLiteral("empty.dbf"));
    // This file has the key fields but no records. So the search by code is offered again, while
    // the commands that need a current record are not.
    plant(empty, {});
    ASSERT_TRUE(d.OpenFile(empty));
    EXPECT_TRUE(d.FindInTSTPCheckBox1->isEnabled());
    EXPECT_EQ(d.ScrollBar1->maximum(), 0);
    EXPECT_EQ(d.NNPanel1->text(), " 0:0");
    d.PopupMenu2Popup();
    EXPECT_FALSE(d.CopyCellItem1->isEnabled());
    EXPECT_FALSE(d.FillFieldTSTPItem1->isEnabled());

    ui.messages.expect(QString()); // the open's own box
    EXPECT_FALSE(d.OpenFile(files.file(QStringLiteral("missing.dbf"))));
    // A failed open hides the grid again, although the dialog was showing another file until then.
    EXPECT_TRUE(d.DBGrid1->isHidden());
}

TEST_F(ViewDbfFileDialog, TheScrollBarMovesByRecordNumber)
{
    QList<PlantedRow> rows;
    // Each name is the number of its row, so the text of a cell tells which record the scroll bar
    // reached.
    for (int i = 0; i < 30; ++i)
        rows << PlantedRow{kE01, "", QByteArray::number(i)};
    plant(path, rows);
    TViewDbfFileDialog1 d(*form);
    d.show();
    ASSERT_TRUE(d.OpenFile(path));
    EXPECT_EQ(d.ScrollBar1->maximum(), 29);
    // The bar counts from 0 and the panel from 1: position 29 is " 30:30" and position 4 is "
    // 5:30".
    d.ScrollBar1Scroll(29);
    EXPECT_EQ(d.CurrentRow(), 29);
    EXPECT_EQ(d.NNPanel1->text(), " 30:30");
    d.ScrollBar1Scroll(4);
    EXPECT_EQ(cell(d, d.CurrentRow(), "NAME"), "4");
    EXPECT_EQ(d.NNPanel1->text(), " 5:30");
}

TEST_F(ViewDbfFileDialog, TheSearchBoxFindsAColumnTextOrACode)
{
    // "two" stands in rows 1 and 2. Each search goes on after the current row, so from row 0 it
    // stops at 1, then at 2, and then reports the end.
    plant(path, {{kE01, "", "one"}, {kZ1000, "", "two"}, {kE01, "", "two"}});
    TViewDbfFileDialog1 d(*form);
    d.show();
    ASSERT_TRUE(d.OpenFile(path));
    goToColumn(d, 0, "NAME");
    d.FindEdit1->setText("two");
    d.FindEdit1Enter();
    EXPECT_EQ(d.CurrentRow(), 1);
    d.FindEdit1Enter();
    EXPECT_EQ(d.CurrentRow(), 2);
    ui.messages.expect(u8("Поиск закончен."));
    d.FindEdit1Enter();
    EXPECT_EQ(d.CurrentRow(), 2) << "nothing further: the row stays";

    d.FindInTSTPCheckBox1->setChecked(true);
    // Back to the first row, so that the row with this code lies ahead of the current one.
    d.SetCurrentRow(0);
    d.FindEdit1->setText(u8("З1000-0001"));
    d.FindEdit1Enter();
    EXPECT_EQ(d.CurrentRow(), 1);
    EXPECT_EQ(d.KodPanel1->text(), u8(" З1000-0001"));
    d.FindEdit1->setText(u8("Z-Z"));
    ui.messages.expect(u8("Неверный код"));
    d.FindEdit1Enter();
    EXPECT_EQ(d.CurrentRow(), 1);
    // The count covers the whole test: the end of the text search and the bad code, with no third
    // box for a search that found nothing.
    EXPECT_EQ(ui.messages.shown().size(), 2) << "no search after a bad code";
}

TEST_F(ViewDbfFileDialog, TheFillOfThreeChosenRowsWritesTheTwoGoodOnes)
{
    // The fourth row holds a good code but is not selected. Its key has to stay blank, which shows
    // that the fill keeps to the chosen rows.
    plant(path, {{kBlankKey, CodePage::toOem(u8("Е01-01-001-01")), "a"},
                 {kBlankKey, "bad code", "b"},
                 {kBlankKey, CodePage::toOem(u8("З1000-0001")), "c"},
                 {kBlankKey, CodePage::toOem(u8("З1000-0001")), "d"}});
    TViewDbfFileDialog1 d(*form);
    d.show();
    ASSERT_TRUE(d.OpenFile(path));
    // The current cell is set before the rows are selected, since setting it changes the selection
    // of the view. The loop then adds row after row, as its flags do not clear what is already
    // selected.
    goToColumn(d, 0, "KOD");
    for (int row : {0, 1, 2})
        d.DBGrid1->selectionModel()->select(d.Model().index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Called by hand because no menu is opened here; it brings the state and the text of the items
    // up to date.
    d.PopupMenu2Popup();
    EXPECT_TRUE(d.FillFieldTSTPItem1->isEnabled());
    EXPECT_EQ(d.FillFieldTSTPItem1->text(), u8("Заполнить поля TIP, SBOR, TABL, POZ из поля KOD"));
    ui.messages.expect(u8("Заполнить поля TIP, SBOR, TABL, POZ в файле"), ui::MsgResult::Yes);
    ui.messages.expect(u8("Некорректный код: \"bad code\""));
    d.FillFieldTSTPItem1->trigger();
    EXPECT_EQ(ui.messages.shown().size(), 2);
    // Row 1 keeps its blank key and row 2 is still filled, so a malformed code does not stop the
    // rows after it.
    EXPECT_EQ(keysOf(path), (QList<QByteArray>{kE01, kBlankKey, kZ1000, kBlankKey}));
    EXPECT_EQ(d.KodPanel1->text(), u8(" Е01-01-001-01")) << "the file shown again";
}
