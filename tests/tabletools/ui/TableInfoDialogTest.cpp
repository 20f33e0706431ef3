// "Информация о таблице": a row a field with its size, their number, filled
// at the first activation only.

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"
#include "tabletools/ui/TTableInfoDialog1.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>

namespace {

using testing_support::u8;

// Builds a real file in two steps, creating it from the definitions and then opening it through a
// second object, so the dialog meets a table read back from disk. It needs at least two fields,
// since definition 1 is replaced after the loop.
std::unique_ptr<dbf::Table> table(const QString& path, int fields)
{
    QList<dbf::FieldDef> defs;
    for (int i = 0; i < fields; ++i)
        defs << dbf::FieldDef{QStringLiteral("F%1").arg(i), 'C', 10};
    // Replaces F1 in place, so the count stays as asked: for 3 fields the file holds F0, SUM and
    // F2.
    defs[1] = dbf::FieldDef{QStringLiteral("SUM"), 'N', 12, 2};
    dbf::createTable(path, defs);
    auto t = std::make_unique<dbf::Table>();
    t->SetTableName(path);
    t->Open();
    return t;
}

} // namespace

TEST(TableInfoDialog, ARowAFieldWithItsSizeAndTheirNumber)
{
    // Declared before the table, so the table is destroyed first and the folder is removed after
    // it.
    testing_support::TempDir dir;
    auto t = table(dir.file(QStringLiteral("t.dbf")), 25);
    TTableInfoDialog1 d;
    EXPECT_EQ(d.windowTitle(), u8("Информация о таблице"));
    d.SetTable(t.get());
    d.FormActivate();
    // 25 fields and the header row, so field n stands in row n + 1 and F24 in row 25.
    EXPECT_EQ(d.StringGrid1->rowCount(), 26);
    EXPECT_EQ(d.ColumnsStatusPanel1->text(), u8(" Количество полей: 25"));
    EXPECT_EQ(d.StringGrid1->item(0, 0)->text(), u8("Имя поля"));
    EXPECT_EQ(d.StringGrid1->item(0, 1)->text(), u8("Размер"));
    EXPECT_EQ(d.StringGrid1->item(1, 0)->text(), "F0");
    EXPECT_EQ(d.StringGrid1->item(1, 1)->text(), "10") << "a character field of width 10";
    EXPECT_EQ(d.StringGrid1->item(2, 0)->text(), "SUM");
    EXPECT_EQ(d.StringGrid1->item(2, 1)->text(), "0") << "the table layer gives no size for a number";
    EXPECT_EQ(d.StringGrid1->item(25, 0)->text(), "F24");

    // A second activation does not fill the list again.
    auto other = table(dir.file(QStringLiteral("u.dbf")), 3);
    // A refill from this table of 3 fields would leave 4 rows, so an unchanged 26 tells the two
    // cases apart.
    d.SetTable(other.get());
    d.FormActivate();
    EXPECT_EQ(d.StringGrid1->rowCount(), 26);
}

TEST(TableInfoDialog, WithoutAnOpenTableOnlyTheHeader)
{
    testing_support::TempDir dir;
    auto t = table(dir.file(QStringLiteral("t.dbf")), 3);
    t->Close();
    for (dbf::Table* given : {static_cast<dbf::Table*>(nullptr), t.get()}) {
        // A new dialog for each case, because a second activation of the same one would not fill
        // anything.
        TTableInfoDialog1 d;
        d.SetTable(given);
        d.FormActivate();
        // One empty row stays under the header, and it has no item at all, hence the null pointer.
        EXPECT_EQ(d.StringGrid1->rowCount(), 2);
        EXPECT_EQ(d.StringGrid1->item(1, 0), nullptr);
        EXPECT_EQ(d.ColumnsStatusPanel1->text(), QString());
    }
}
