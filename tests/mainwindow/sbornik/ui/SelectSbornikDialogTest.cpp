// The collection chooser over ZEN\n_knig.dbf of the base in Install.
#include "ground/TForm1.h"
#include "mainwindow/sbornik/ui/TSelectSbornikDialog1.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using testing_support::TempDir;

namespace {

class SelectSbornik : public ::testing::Test {
protected:
    SelectSbornik()
    {
        form.Install.PathNB = dir.file("base") + u'/';
        QDir().mkpath(dir.file("base/ZEN"));
        // TABL is declared but no row fills it, so a chosen collection comes back with three
        // blanks there, the full width of the field.
        dbf::createTable(knig(), {{"TIP", 'C', 1}, {"SBOR", 'C', 3}, {"TABL", 'C', 3}, {"NAIM", 'C', 40}});
        dbf::Table t;
        t.SetTableName(knig());
        t.Open();
        // Record order differs from TIP+SBOR order; collection 1-001 has two rows.
        const char* rows[][3] = {
            {"2", "001", "Второй"}, {"1", "002", "Первый-2"}, {"1", "001", "Первый-1"}, {"1", "001", "его таблица"}};
        for (const auto& r : rows) {
            t.Append();
            t.FieldByName(u"TIP").SetAsText(QString::fromUtf8(r[0]));
            t.FieldByName(u"SBOR").SetAsText(QString::fromUtf8(r[1]));
            t.FieldByName(u"NAIM").SetAsText(QString::fromUtf8(r[2]));
            t.Post();
        }
    }

    QString knig() const { return dir.file("base/ZEN/n_knig.dbf"); }

    QStringList rows(const TSelectSbornikDialog1& d) const
    {
        QStringList out;
        for (int r = 0; r < d.RowCount(); ++r)
            out << d.CellText(r, 0) + " | " + d.CellText(r, 1);
        return out;
    }

    // Members are built in this order: the form takes its path from dir and the dialog is
    // constructed from the form, so neither may move above what it uses.
    TempDir dir;
    testing_support::ScopedScriptedWidgets ui;
    TForm1 form{dir.path() + "/bin"};
    TSelectSbornikDialog1 dialog{form};
};

TEST_F(SelectSbornik, ListsTheFirstNameRowOfEachCollectionInCodeOrder)
{
    dialog.FormActivate();
    // Four rows give three lines: the second 1-001 row, "его таблица", is dropped. Column 0 shows
    // TIP alone, so 1-001 and 1-002 both read "1".
    EXPECT_EQ(rows(dialog), (QStringList{"1 | Первый-1", "1 | Первый-2", "2 | Второй"}));
    EXPECT_EQ(dialog.StringGrid1->model()->headerData(1, Qt::Horizontal).toString(), "Наименование сборника");
    EXPECT_EQ(dialog.StringGrid1->currentIndex().row(), 0);
}

TEST_F(SelectSbornik, NextChoosesTheCollectionAndLetsTheTableGo)
{
    dialog.FormActivate();
    dialog.StringGrid1->setCurrentIndex(dialog.StringGrid1->model()->index(1, 0));
    dialog.NextButton1->click();
    EXPECT_EQ(dialog.ChoiceResult, 1);
    EXPECT_EQ(form.CurSbornik.TIP, "1");
    EXPECT_EQ(form.CurSbornik.SBOR, "002");
    EXPECT_EQ(form.CurSbornik.TABL, "   ");
    EXPECT_EQ(form.CurSbornik.Naim, "Первый-2");
    // The prefix here is TIP and a dash; SBOR "002" is not part of it.
    EXPECT_EQ(form.CurSbornik.KodPrefix, "1-");
    EXPECT_NO_THROW(dbf::packTable(knig())) << "no handle of the chooser is left open";
}

TEST_F(SelectSbornik, BackEscapeAndCancelChooseNothing)
{
    const struct {
        const char* how;
        int result;
    } cases[] = {{"back", 0}, {"escape", 0}, {"cancel", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // No row has TIP "9", so a write to the current collection on one of these ways out would
        // show.
        form.CurSbornik.TIP = "9";
        dialog.FormActivate();
        // Set after FormActivate, and to a value no case expects, so the result checked below must
        // come from the button or key itself.
        dialog.ChoiceResult = 5;
        const QByteArray how(c.how);
        if (how == "back")
            dialog.PrevButton1->click();
        else if (how == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.CancelButton1->click();
        EXPECT_EQ(dialog.ChoiceResult, c.result);
        EXPECT_EQ(form.CurSbornik.TIP, "9");
        EXPECT_NO_THROW(dbf::packTable(knig()));
    }
}

TEST_F(SelectSbornik, WithoutTheTableThereIsNothingToChoose)
{
    // The constructor has already made the table, so it has to go before the dialog is activated.
    QFile::remove(knig());
    ui.messages.expect("n_knig");
    dialog.FormActivate();
    EXPECT_EQ(dialog.RowCount(), 0);
    dialog.NextButton1->click();
    EXPECT_EQ(dialog.ChoiceResult, 0) << "the run goes on";
}

} // namespace
