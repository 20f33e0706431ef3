// The adjustments covering a position: the reader over Popravki\Dbp.dbf and
// Obp.dbf, and the card's tab that lists them.

#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"
#include "support/KnigaPortsOf.h"

#include "adjustments/TForm1BazPop.h"
#include "adjustments/WBazPop.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "core/DeclaredTable.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/dbf/Table.h"

using namespace testing_support;
using core_test::oem;
using core_test::Row;

namespace {

// A range row: ID, then the lower and upper key as TIP, SBOR, TABL, POZ.
Row range(const QByteArray& id, const QList<QByteArray>& from, const QList<QByteArray>& to)
{
    // Both lists must hold four parts, as they are indexed 0 to 3 without a check. An open part is
    // passed as an empty text and is then stored as blanks.
    return {{"ID", id},        {"TIP_OT", from[0]}, {"SBOR_OT", from[1]}, {"TABL_OT", from[2]}, {"POS_OT", from[3]},
            {"TIP_DO", to[0]}, {"SBOR_DO", to[1]},  {"TABL_DO", to[2]},   {"POS_DO", to[3]}};
}

Row adjustment(const QByteArray& id, const QString& kod, const QString& naim)
{
    return {{"ID", id}, {"KOD", oem(kod)}, {"NAIM", oem(naim)}};
}

// Opens demo base G and holds the type letter as the tables store it, in the OEM code page. Keys
// are compared as stored bytes, so a letter in another encoding would match no range.
class BazPop : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        E = oem(QStringLiteral("Е"));
    }

    // Writes both tables into the base and opens them as the opening does.
    void makeTables(const QList<Row>& ranges, const QList<Row>& adjustments)
    {
        // The files are written before the tables are opened, and the folder is made first because
        // the demo base is opened without it. Both tables are opened on their ID index; the lists
        // below come out in ID order although the rows are given in another one.
        MainWindowState& state = part<MainWindowState>();
        const QString folder = StoredPath::resolve(state.Install.PathNB);
        QDir(folder).mkpath(QStringLiteral("Popravki"));
        core_test::makeDeclaredTable(folder + "/Popravki/Dbp.dbf", schema::TableId::Dbp, ranges);
        core_test::makeDeclaredTable(folder + "/Popravki/Obp.dbf", schema::TableId::Obp, adjustments);
        OpenBase::Options o;
        o.index = QStringLiteral("ID_IND");
        ASSERT_TRUE(state.DbpTable.Open(o));
        ASSERT_TRUE(state.ObpTable.Open(o));
    }

    QStringList codesFor(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, const QByteArray& poz)
    {
        std::vector<WBazPop::stDiapason> list;
        // The list starts empty here, so the returned count must equal its size. With a list that
        // already has entries the count includes them, and with closed tables it is 0.
        const int n = WBazPop(part<MainWindowState>().Base).ReadList({tip, sbor, tabl, poz}, list);
        EXPECT_EQ(n, int(list.size()));
        QStringList codes;
        for (const auto& d : list)
            codes << d.KOD;
        return codes;
    }

    QByteArray E;
};

TEST_F(BazPop, TheKeyPadsEachPartToThreeBytes)
{
    // The type is one byte and is not padded; the three parts after it are filled up with blanks
    // to three bytes. An empty part becomes three blanks. A part of four bytes such as "1000" is
    // not cut, so it shifts the parts behind it.
    EXPECT_EQ(WBazPop::MakeKey({E, "1", "2", "15"}), E + "1  2  15 ");
    EXPECT_EQ(WBazPop::MakeKey({E, "1000", "", "1"}), E + "1000   1  ") << "a longer part is kept whole";
}

TEST_F(BazPop, RangesCoverTheirEndsInTheOrderOfTheirIdentifiers)
{
    // For the key 1, 2, 15 both ends count as inside: range 1 starts at it and range 2 ends at it.
    // Range 4 starts one position higher. Range 5 covers the key but has no adjustment to name, so
    // it adds nothing, and ranges 3 and 6 give "П-3" twice because each range makes an entry.
    makeTables({range("3", {E, "1", "1", "1"}, {E, "1", "9", "99"}),
                range("1", {E, "1", "2", "15"}, {E, "1", "2", "20"}), // starts at the key
                range("2", {E, "1", "1", "1"}, {E, "1", "2", "15"}),  // ends at the key
                range("4", {E, "1", "2", "16"}, {E, "1", "3", "1"}),  // above it
                range("5", {E, "1", "1", "1"}, {E, "1", "9", "99"}),  // no adjustment row
                range("6", {E, "1", "1", "1"}, {E, "1", "9", "99"})}, // a second range of adjustment 3
               {adjustment("1", "П-1", "Первая"), adjustment("2", "П-2", "Вторая"), adjustment("3", "П-3", "Третья"),
                adjustment("4", "П-4", "Четвертая"), adjustment("6", "П-3", "Третья")});
    EXPECT_EQ(codesFor(E, "1", "2", "15"), (QStringList{"П-1", "П-2", "П-3", "П-3"}));
    // Table 5 lies above the upper ends of ranges 1, 2 and 4, which leaves the two wide ranges 3
    // and 6. Another type letter puts the key outside all of them.
    EXPECT_EQ(codesFor(E, "1", "5", "1"), (QStringList{"П-3", "П-3"}));
    EXPECT_TRUE(codesFor(oem(QStringLiteral("С")), "1", "2", "15").isEmpty());

    // An earlier list is appended to.
    std::vector<WBazPop::stDiapason> list = {{"x", "y"}};
    // The result is the size of the whole list, one earlier entry and two new ones, and not the
    // number added. A caller that wants the number found has to pass an empty list.
    EXPECT_EQ(WBazPop(part<MainWindowState>().Base).ReadList({E, "1", "5", "1"}, list), 3);
}

TEST_F(BazPop, StoredBytesOrderTheCollections)
{
    // Keys compare as the bytes of their padded parts: with digit texts
    // collection "10" lies between "1" and "2".
    makeTables({range("1", {E, "1", "", ""}, {E, "2", "", ""})}, {adjustment("1", "П-1", "Диапазон")});
    // The first byte of "10 " equals that of "1  " and the second is "0", which is above a blank,
    // while "1" is below "2". The key thus falls between the bounds although 10 is not between 1
    // and 2 as a number.
    EXPECT_EQ(codesFor(E, "10", "1", "1"), QStringList{"П-1"}) << "\"10 \" lies between \"1  \" and \"2  \"";
    // The upper bound is "2" followed by blanks, and a key with a real table part is larger than
    // blanks. A range with blank parts at its upper end therefore stops before the positions of
    // that collection.
    EXPECT_TRUE(codesFor(E, "2", "1", "1").isEmpty()) << "above \"2        \"";
    EXPECT_TRUE(codesFor(E, "3", "", "").isEmpty());
}

TEST_F(BazPop, ClosedTablesListNothing)
{
    std::vector<WBazPop::stDiapason> list = {{"x", "y"}};
    // With the tables not open the result is 0 and the caller's list is left as it was, although
    // it holds an entry. Here the count and the size of the list differ.
    EXPECT_EQ(WBazPop(part<MainWindowState>().Base).ReadList({E, "1", "2", "15"}, list), 0);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(BazPop, TheTabListsTheAdjustmentsOfTheCurrentPosition)
{
    KnigaState& contents = part<KnigaState>();
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    // The key is taken from the record the positions table stands on, so the ranges below are
    // built around whatever position the demo base opens at. Range 2 leaves its lower position
    // blank, which sorts below the real one.
    const QByteArray tip = t.FieldByName("TIP").AsString(), sbor = t.FieldByName("SBOR").AsString();
    const QByteArray tabl = t.FieldByName("TABL").AsString(), poz = t.FieldByName("POZ").AsString();
    makeTables({range("1", {tip, sbor, tabl, poz}, {tip, sbor, tabl, poz}),
                range("2", {tip, sbor, tabl, ""}, {tip, sbor, tabl, poz}),
                range("3", {tip, sbor, tabl, poz}, {tip, sbor, tabl, poz})},
               {adjustment("1", "П-1", "Первая поправка"), adjustment("2", "П-2", "Вторая"),
                adjustment("3", "П-3", "Третья")});
    TForm1BazPop tab(*form, view);
    // A cell left by an earlier fill is placed beyond the rows to come. The grid must end with 4
    // rows, the heading and three adjustments, whatever it held before.
    view.cells["BazPopStringGrid1"][{0, 5}] = "stale";
    tab.ShowBazPop(t);
    EXPECT_EQ(view.rowCount("BazPopStringGrid1"), 4);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(view.cellText("BazPopStringGrid1", 0, row), QStringLiteral("П-%1").arg(row));
    EXPECT_EQ(view.cellText("BazPopStringGrid1", 1, 1), "Первая поправка");
    EXPECT_EQ(view.texts["BazPopMemo1"], "Первая поправка");
    tab.BazPopPopupMenu1Popup();
    EXPECT_TRUE(view.enabled["EditPopravkaItem1"]);
    EXPECT_TRUE(view.enabled["ListAllPopravkiItem1"]);
    // The memo shows the full name of the selected row. After ShowBazPop() that is the first
    // adjustment, and it changes with the selection and without another reading of the tables.
    tab.BazPopStringGrid1SelectCell(3);
    EXPECT_EQ(view.texts["BazPopMemo1"], "Третья");

    // Variant 2 with a loaded tree on a node other than a position: empty.
    const QString kod = TForm1KodNormativa(*form).MakeKodNormativa({tip, sbor, tabl, poz});
    kniga::HeadlessTreeView tree;
    // The tree view has to be bound before the base-opened call. ShowBazPop() reads the key from
    // the positions table but consults the tree of the second variant to see whether a position is
    // selected at all.
    contents.BindKnigaIDView = [&tree](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
    view.checked["ShowVariantKnigaItem1"] = true;
    TForm1KnigaTabs books(*form, view, testing_support::KnigaPortsOf(*form));
    books.KnigaIDOnBaseOpened();
    view.pages["KnigaPageControl1"] = 1;
    books.KnigaIDTabSheet1Show();
    ASSERT_NE(TForm1KnigaTabs::ActiveTree(*form), nullptr);
    ASSERT_FALSE(TForm1KnigaTabs::SelectedNorma(*form)) << "the first node is a category";
    // The positions table still stands on a covered position, yet the selected node is a category.
    // The tab must then show one empty row: 2 rows, counting the heading.
    tab.ShowBazPop(t);
    EXPECT_EQ(view.rowCount("BazPopStringGrid1"), 2);
    EXPECT_EQ(view.cellText("BazPopStringGrid1", 0, 1), "");
    books.GotoPositionInKnigaID(kod);
    ASSERT_TRUE(TForm1KnigaTabs::SelectedNorma(*form));
    tab.ShowBazPop(t);
    EXPECT_EQ(view.rowCount("BazPopStringGrid1"), 4) << "a position node lists them";
    // Leaving the tree page makes the tab follow the positions table again for the next case. The
    // book is released here because its view points to the tree, a local object that ends with
    // this body.
    view.pages["KnigaPageControl1"] = 0;
    contents.KnigaID.reset();

    // A position no range covers: one empty row, the edit item off.
    t.Last();
    // Each of the ranges ends at the first position's key, so the last position of the base lies
    // outside them. The grid keeps one empty row below its heading and the memo is emptied.
    tab.ShowBazPop(t);
    EXPECT_EQ(view.rowCount("BazPopStringGrid1"), 2);
    EXPECT_EQ(view.cellText("BazPopStringGrid1", 0, 1), "");
    EXPECT_EQ(view.texts["BazPopMemo1"], "");
    tab.BazPopPopupMenu1Popup();
    EXPECT_FALSE(view.enabled["EditPopravkaItem1"]);
    EXPECT_TRUE(view.enabled["ListAllPopravkiItem1"]);
}

TEST_F(BazPop, ABaseWithoutTheTablesShowsOneEmptyRow)
{
    TForm1BazPop tab(*form, view);
    // No tables are made in this case. The tab shows the same picture as for a position without
    // adjustments, with the current row on the empty one, so the popup turns editing off instead
    // of acting on a row that does not exist.
    tab.ShowBazPop(*part<MainWindowState>().O_POZ_Table);
    EXPECT_EQ(view.rowCount("BazPopStringGrid1"), 2);
    EXPECT_EQ(view.currentRow("BazPopStringGrid1"), 1);
    tab.BazPopPopupMenu1Popup();
    EXPECT_FALSE(view.enabled["EditPopravkaItem1"]);
}

} // namespace
