// Book variant 1 over small contents tables, without a view: the tree of
// categories and collections, tables read on expansion and dropped on
// collapse, the failures, the selection and the searches by code.
#include "KnigaFixture.h"

#include "contents/WKniga.h"
#include "core/ContinuedName.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/BaseTable.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>

using kniga_test::ansi;
using kniga_test::contentsRow;
using kniga_test::oem;
using kniga_test::Row;

namespace {

// A base of kind "G" (or "4") with the contents tables in their declared layouts.
class Book : public kniga_test::WithCommonDll {
protected:
    // The path follows baseName, so a test that changes the name before writing gets a separate
    // base in the same folder.
    QString base() const { return dir.file(baseName); }
    QString knig() const { return testing_support::baseTable(base(), schema::TableId::NKnig); }
    QString tabl() const { return testing_support::baseTable(base(), schema::TableId::NTabl); }

    // Names go to NAIM (866) and, when the layout has it, NAIM_W (1251).
    void writeTable(const QString& path, schema::TableId id, QList<Row> rows, bool windowsText)
    {
        // The rows are a copy, so filling in the derived fields here does not touch the caller's
        // list.
        for (Row& r : rows) {
            // The Windows name is derived from the 866 name, so the two fields of a row cannot
            // disagree.
            if (windowsText)
                r["NAIM_W"] = CodePage::toAnsi(CodePage::fromOem(r["NAIM"]));
            // A row without a kind gets one from its table part: blank means the collection's own
            // row, "S"; anything else is a table, "T". A kind given by the caller is kept.
            if (id == schema::TableId::NTabl && windowsText && !r.contains("VID"))
                r["VID"] = r["TABL"].trimmed().isEmpty() ? "S" : "T";
        }
        core_test::makeDeclaredTable(path, id, rows, windowsText, QString(QLatin1Char(kind)));
    }

    Row row(QStringView letter, const QByteArray& sbor, const QByteArray& tabl, int rost, QStringView name)
    {
        return contentsRow(oem(letter), sbor, tabl, rost, name.toString());
    }
    // The TABL of a table of a norm or resource code.
    QByteArray tableOf(QStringView code) { return parts(code.toString(), kind).tabl; }

    // Collections Е1 (a name over two rows), Е140, З1, С101 (materials), Х5,
    // Т1; tables of Е1 and С101 and the row of collection Е1 itself.
    void makeBase(bool windowsText = true)
    {
        kind = 'G';
        // A hundred letters make the first row of the name full. Its continuation then has to be
        // joined without a blank between them.
        longName = QString(100, u'Щ');
        // The continuation row of Е1, with growth 1, stands after other collections on purpose:
        // the parts of a name have to be brought together by key and not by their place in the
        // file.
        writeTable(knig(), schema::TableId::NKnig,
                   {row(u"Е", sbor(1), "", 0, longName), row(u"Е", sbor(140), "", 0, u"Реставрация"),
                    row(u"З", sbor(1), "", 0, u"Затраты труда рабочих"), row(u"Е", sbor(1), "", 1, u"и ещё"),
                    row(u"С", sbor(101), "", 0, u"Материалы"), row(u"Х", sbor(5), "", 0, u"Машины"),
                    row(u"Т", sbor(1), "", 0, u"Перевозка")},
                   windowsText);
        // The tables are written out of order too: Е1-01-002 comes before Е1-01-001, and the
        // continuation "таблица" before its main row "Первая". Х5, З1 and Т1 have no tables at
        // all.
        writeTable(tabl(), schema::TableId::NTabl,
                   {row(u"Е", sbor(1), "", 0, u"Сборник Е1"), // the collection's own row
                    row(u"Е", sbor(1), tableOf(u"Е1-01-002-01"), 0, u"Вторая"),
                    row(u"Е", sbor(1), tableOf(u"Е1-01-001-01"), 1, u"таблица"),
                    row(u"Е", sbor(1), tableOf(u"Е1-01-001-01"), 0, u"Первая"),
                    row(u"Е", sbor(140), tableOf(u"Е140-01-001-01"), 0, u"Чужая"),
                    row(u"С", sbor(101), tableOf(u"С101-3-1"), 0, u"Кирпич"),
                    row(u"С", sbor(101), tableOf(u"С101-1-1"), 0, u"Песок")},
                   windowsText);
    }

    // Options: resource collections only, categories expanded, tables, material buttons.
    void init(WKniga::Options options = {false, true, true, false})
    {
        // The kind goes to Init together with the path, so it has to be the one the tables were
        // written for.
        ASSERT_TRUE(kniga.Init(*dll, QString(QLatin1Char(kind)), base(), options));
    }

    QStringList captions(const QModelIndex& parent = {}) const
    {
        QStringList out;
        // Model() is not a const method, hence the cast; the captions are just read here. An
        // invalid parent stands for the top level.
        const QAbstractItemModel& m = *const_cast<WKniga&>(kniga).Model();
        for (int r = 0; r < m.rowCount(parent); ++r)
            out << m.index(r, 0, parent).data().toString();
        return out;
    }
    // The node whose caption begins with the text, searched through the whole loaded tree.
    QModelIndex node(const QString& captionStart, const QModelIndex& parent = {}) const
    {
        // The search goes depth first and takes the first match. It sees loaded rows alone, so a
        // table can be found just after its collection has been expanded; otherwise the result is
        // an invalid index.
        const QAbstractItemModel& m = *const_cast<WKniga&>(kniga).Model();
        for (int r = 0; r < m.rowCount(parent); ++r) {
            const QModelIndex i = m.index(r, 0, parent);
            // The match is by beginning, so callers add the ":" where a shorter code is also the
            // start of a longer one: "Е1" would fit "Е140: Реставрация" as well, "Е1:" does not.
            if (i.data().toString().startsWith(captionStart))
                return i;
            if (const QModelIndex found = node(captionStart, i); found.isValid())
                return found;
        }
        return {};
    }
    QString selectedCaption() const { return kniga.Selected().data().toString(); }
    QString tableCode(QStringView code)
    {
        // A position's code is cut down to that of its table: Е1-01-001-01 is split into its parts
        // and comes back as Е1-01-001.
        const ClGetKod::Parts p = parts(code.toString(), kind);
        return kniga.MakeTableKod(p.tip, p.sbor, p.tabl);
    }

    char kind = 'G';
    QString baseName = QStringLiteral("base");
    QString longName;
    // Declared before the book, so the scripted messages are in place when the book is built and
    // stay until it is destroyed.
    testing_support::ScopedScriptedUi ui;
    WKniga kniga;
};

// Every loaded row knows its parent and its place.
void expectConsistent(const QAbstractItemModel& m, const QModelIndex& parent = {})
{
    // Each index is checked against its row and its parent, then its own children are checked in
    // the same way, so one call on the root covers the loaded tree.
    const int rows = m.rowCount(parent);
    if (rows > 0) {
        // This holds in one direction only. A node that reports children may have no rows yet,
        // because a placeholder gives it a button before anything is read.
        EXPECT_TRUE(m.hasChildren(parent));
    }
    for (int r = 0; r < rows; ++r) {
        const QModelIndex i = m.index(r, 0, parent);
        ASSERT_TRUE(i.isValid());
        EXPECT_EQ(i.row(), r);
        EXPECT_EQ(m.parent(i), parent);
        expectConsistent(m, i);
    }
}

TEST_F(Book, EachCollectionOnceUnderItsCategoryWithItsWholeName)
{
    // The same expectations are checked for both layouts, with the Windows name field and without
    // it. Each layout gets its own base name, so the second run does not meet the tables of the
    // first.
    for (bool windowsText : {true, false}) {
        SCOPED_TRACE(windowsText ? "NAIM_W" : "NAIM");
        baseName = windowsText ? "base_w" : "base_o";
        makeBase(windowsText);
        init();
        ASSERT_TRUE(kniga.Fill());
        EXPECT_EQ(captions(),
                  (QStringList{"Строительные работы", "Реставрационные работы", "Затраты труда",
                               "Материалы, изделия и конструкции", "Эксплуатация машин", "Перевозка грузов"}));
        EXPECT_EQ(kniga.GroupCount(), 6) << "the slots of the empty categories went with them";
        // The group numbers follow the rows shown: after the empty categories are gone, number 1
        // is the second category on screen.
        EXPECT_EQ(kniga.Group(1).Name, "Реставрационные работы");
        EXPECT_EQ(captions(node("Строительные")), QStringList{"Е1: " + longName + "и ещё"})
            << "a full first row goes on without a blank; the continuation row is no collection";
        EXPECT_EQ(captions(node("Реставрационные")), QStringList{"Е140: Реставрация"});
        WKniga::MyRec rec;
        ASSERT_TRUE(kniga.GetNodeData(node("Е1:"), rec));
        EXPECT_EQ(rec.Kind, WKniga::Sbornik);
        EXPECT_EQ(rec.Kod, "Е1");
        EXPECT_EQ(rec.SBOR, sbor(1));
        // The collection was written with an empty table part; it reads back as three blanks, the
        // full width of the field.
        EXPECT_EQ(rec.TABL, "   ");
        ASSERT_TRUE(kniga.GetNodeData(node("Строительные"), rec));
        EXPECT_EQ(rec.Kind, WKniga::GroupSbornik);
        // A category has no code of its own and carries "0", which is why a search for "0" has to
        // be refused elsewhere.
        EXPECT_EQ(rec.Kod, "0");
    }
}

TEST_F(Book, ResourceCollectionsOnly)
{
    makeBase();
    // The first option is the one under test. Of the six categories that this base fills, just
    // labour, materials and machines remain.
    init({true, true, true, false});
    ASSERT_TRUE(kniga.Fill());
    EXPECT_EQ(captions(), (QStringList{"Затраты труда", "Материалы, изделия и конструкции", "Эксплуатация машин"}));
}

TEST_F(Book, PlaceholdersAndTheMaterialException)
{
    makeBase();
    // An ordinary collection has a button whenever tables are shown. A material collection needs
    // the material option as well, and without tables neither has one.
    const struct {
        bool showTables, materialButtons;
        bool e1, c101; // an expand button after filling
    } cases[] = {{true, false, true, false}, {true, true, true, true}, {false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showTables << c.materialButtons);
        init({false, true, c.showTables, c.materialButtons});
        ASSERT_TRUE(kniga.Fill());
        QAbstractItemModel& m = *kniga.Model();
        const QModelIndex e1 = node("Е1:"), c101 = node("С101:");
        EXPECT_EQ(m.hasChildren(e1), c.e1);
        EXPECT_EQ(m.hasChildren(c101), c.c101);
        EXPECT_EQ(m.rowCount(e1), 0) << "a placeholder is no row";
        EXPECT_EQ(m.canFetchMore(e1), c.e1);
        // Collapsing the category gives the material collection its button too.
        kniga.OnCollapsed(node("Материалы"));
        // The node is looked up again after the collapse instead of reusing the old index, which
        // the change in the model could have made stale. Here the material option no longer
        // counts, just whether tables are shown.
        EXPECT_EQ(m.hasChildren(node("С101:")), c.showTables);
    }
}

TEST_F(Book, ExpansionReadsTheMainRowsOfTheTablesAndCollapseDropsThem)
{
    makeBase();
    init();
    ASSERT_TRUE(kniga.Fill());
    QAbstractItemModel& m = *kniga.Model();
    const QModelIndex e1 = node("Е1:");
    // This is the call a view makes when a node is expanded, so the test goes the same way without
    // a view.
    m.fetchMore(e1);
    const QString first = tableCode(u"Е1-01-001-01"), second = tableCode(u"Е1-01-002-01");
    EXPECT_EQ(first, "Е1-01-001");
    EXPECT_EQ(captions(e1), (QStringList{first + ": Первая таблица", second + ": Вторая"}))
        << "in TABL order, the collection's own row and the continuation row left out";
    // The tables are loaded now. If the model still offered more, a view would ask for the same
    // rows again.
    EXPECT_FALSE(m.canFetchMore(e1));
    WKniga::MyRec rec;
    ASSERT_TRUE(kniga.GetNodeData(m.index(0, 0, e1), rec));
    EXPECT_EQ(rec.Kind, WKniga::Table);
    EXPECT_EQ(rec.TABL, tableOf(u"Е1-01-001-01"));

    expectConsistent(m);

    // After the collapse the node is as it was before the first expansion: no rows, but a button
    // and the offer to fetch, so the next expansion reads the table anew.
    kniga.OnCollapsed(e1);
    EXPECT_EQ(m.rowCount(e1), 0);
    EXPECT_TRUE(m.hasChildren(e1));
    EXPECT_TRUE(m.canFetchMore(e1));
    expectConsistent(m);

    // Collapsing a category drops the tables of all its collections.
    kniga.Expand(e1);
    EXPECT_EQ(m.rowCount(e1), 2);
    kniga.OnCollapsed(node("Строительные"));
    EXPECT_EQ(m.rowCount(node("Е1:")), 0);
}

TEST_F(Book, TheModelStaysConsistentThroughFillingSearchingAndCollapsing)
{
    makeBase();
    // Without tables nothing is fetched: the tester reads (and would fetch)
    // every node inside the model's own signals.
    init({false, true, false, false});
    // The tester follows the signals of the model and ends the program at the first breach of the
    // model's rules. It is attached before Fill, so the first filling is watched as well.
    QAbstractItemModelTester tester(kniga.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(kniga.Fill());
    kniga.FullCollapse();
    kniga.OnCollapsed(node("Строительные"));
    // The search refills the tree and selects a node, and the change of text after it needs that
    // selected node. The last Fill then replaces a tree that has a selection.
    ASSERT_TRUE(kniga.FindSbornikByKod("Т1"));
    kniga.SetSelectedText("Т1: другое");
    ASSERT_TRUE(kniga.Fill());
}

TEST_F(Book, ACollectionWithoutTablesLosesItsButtonWhenExpanded)
{
    makeBase();
    init();
    ASSERT_TRUE(kniga.Fill());
    // Х5 has no rows in the contents table. That is not known until it is read, so the button is
    // there after Fill and goes away at the first expansion.
    const QModelIndex x5 = node("Х5:");
    EXPECT_TRUE(kniga.Model()->hasChildren(x5));
    kniga.Expand(x5);
    EXPECT_FALSE(kniga.Model()->hasChildren(x5));
    EXPECT_EQ(kniga.Model()->rowCount(x5), 0);
}

TEST_F(Book, TheOtherFormOfTheTableTagGivesTheSameRows)
{
    makeBase();
    // An older base: its production index holds the other form (the tags
    // this process gave the table while writing it are forgotten first).
    dbf::deleteProductionIndex(tabl());
    // In this form the growth letter comes before the table part, so within a collection the
    // continuation rows follow all the main rows. The name "Первая таблица" still has to be joined
    // and the order kept.
    dbf_test::writeMdx(tabl(), {{"TSTR_IND", "TIP+SBOR+ROST+TABL"}});
    init();
    ASSERT_TRUE(kniga.Fill());
    const QModelIndex e1 = node("Е1:");
    kniga.Expand(e1);
    EXPECT_EQ(captions(e1),
              (QStringList{tableCode(u"Е1-01-001-01") + ": Первая таблица", tableCode(u"Е1-01-002-01") + ": Вторая"}));
    // The index is read back through a separate table object, to see what is really stored after
    // the book has used it.
    dbf::Table t;
    t.SetTableName(tabl());
    t.Open();
    const auto tags = t.IndexDefs();
    const auto it = std::find_if(tags.begin(), tags.end(), [](const dbf::IndexDef& d) { return d.name == "TSTR_IND"; });
    // The iterator is used right after this, so a missing tag has to stop the test here.
    ASSERT_NE(it, tags.end());
    EXPECT_EQ(it->expression, "TIP+SBOR+ROST+TABL") << "an existing tag is never rewritten";
}

TEST_F(Book, AMissingCollectionsTableKeepsTheCategories)
{
    makeBase();
    // The table is removed before Init, so Fill is the call that meets the failure and has to
    // report it.
    QFile::remove(knig());
    init();
    ui.messages.expect("n_knig.dbf");
    EXPECT_FALSE(kniga.Fill());
    // All 18 categories stay. Without the collections table none of them can be called empty, and
    // none gets a button either.
    EXPECT_EQ(captions().size(), 18);
    EXPECT_FALSE(kniga.Model()->hasChildren(kniga.Model()->index(0, 0)));
}

TEST_F(Book, AMissingContentsTableLeavesTheCollectionAsItWas)
{
    makeBase();
    init();
    ASSERT_TRUE(kniga.Fill());
    // The file is renamed after Fill and not deleted, so that the same contents can be put back
    // for the second half of the test.
    QFile::rename(tabl(), tabl() + ".away");
    const QModelIndex e1 = node("Е1:");
    ui.messages.expect("n_tabl.dbf");
    kniga.Expand(e1);
    QAbstractItemModel& m = *kniga.Model();
    EXPECT_TRUE(m.hasChildren(e1));
    EXPECT_EQ(m.rowCount(e1), 0);
    // The failed read counts as done. If the node still offered more, a view that keeps asking
    // would bring up the message again and again.
    EXPECT_FALSE(m.canFetchMore(e1)) << "not again until the node is collapsed";
    // The collapse resets the node, so once the file is back the next expansion reads both tables
    // normally.
    kniga.OnCollapsed(e1);
    QFile::rename(tabl() + ".away", tabl());
    kniga.Expand(e1);
    EXPECT_EQ(m.rowCount(e1), 2);
}

TEST_F(Book, SelectionQueries)
{
    makeBase();
    init();
    ASSERT_TRUE(kniga.Fill());
    // Marker values, to tell outputs that were left untouched from outputs that were set to empty.
    QByteArray tip = "x", sborOut = "x", tablOut = "x";
    QString caption = "x";
    EXPECT_EQ(kniga.GetSelected(tip, sborOut, tablOut, caption), QString());
    EXPECT_EQ(tip, "x") << "nothing selected: outputs untouched";
    EXPECT_EQ(kniga.GetSelectedNaim(), QString());
    EXPECT_FALSE(kniga.IsSelectedGroupSbornik());

    kniga.SelectionModel()->setCurrentIndex(node("Затраты"), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(kniga.IsSelectedGroupSbornik());
    EXPECT_EQ(kniga.GetSelectedKod(), QString()) << "a category caption has no \":\"";
    EXPECT_EQ(kniga.GetSelectedNaim(), "Затраты труда");

    // The tables of Е1 are loaded first; before that node() could not find Е1-01-002.
    kniga.Expand(node("Е1:"));
    kniga.SelectionModel()->setCurrentIndex(node("Е1-01-002"), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(kniga.IsSelectedTable());
    EXPECT_EQ(kniga.GetSelected(tip, sborOut, tablOut, caption), "Е1-01-002");
    EXPECT_EQ(tip, oem(u"Е"));
    EXPECT_EQ(tablOut, tableOf(u"Е1-01-002-01"));
    // Code and name are the two halves of the caption around ":", so "Е1-01-002: Вторая" gives
    // "Е1-01-002" and "Вторая".
    EXPECT_EQ(kniga.GetSelectedKod(), "Е1-01-002");
    EXPECT_EQ(kniga.GetSelectedNaim(), "Вторая");
    EXPECT_EQ(kniga.GetGroupSbornikName(), "Строительные работы");
    // The new text replaces the caption, and the name read back comes from it.
    kniga.SetSelectedText("Е1-01-002: Новое имя");
    EXPECT_EQ(kniga.GetSelectedNaim(), "Новое имя");

    kniga.SelectionModel()->setCurrentIndex(node("Е1:"), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(kniga.IsSbornikNode(kniga.Selected()));
    // The search covers the children of the selected node. It succeeds from the collection and
    // moves the selection to the table; from there the next call has no children to look through
    // and fails.
    EXPECT_TRUE(kniga.SelectChildByKod("Е1-01-001"));
    EXPECT_EQ(kniga.GetSelectedKod(), "Е1-01-001");
    EXPECT_FALSE(kniga.SelectChildByKod("Е1-01")) << "children of a table";
}

TEST_F(Book, RefreshingTheParentReadsItsTablesAgain)
{
    makeBase();
    init();
    ASSERT_TRUE(kniga.Fill());
    kniga.Expand(node("Е1:"));
    kniga.SelectionModel()->setCurrentIndex(node("Е1-01-001"), QItemSelectionModel::ClearAndSelect);
    {
        // The new row is written past the book, while its tree already shows the old state of Е1.
        // Just a fresh read can bring it up.
        dbf::Table t;
        t.SetTableName(tabl());
        t.Open();
        t.Append();
        t.FieldByName("TIP").SetAsString(oem(u"Е"));
        t.FieldByName("SBOR").SetAsString(sbor(1));
        t.FieldByName("TABL").SetAsString(tableOf(u"Е1-01-003-01"));
        t.FieldByName("ROST").SetAsString(growth::Letter(0));
        t.FieldByName("NAIM").SetAsText(u"Третья");
        t.FieldByName("NAIM_W").SetAsString(ansi(u"Третья"));
        t.Post();
    }
    kniga.RefreshParentNode();
    // The new table is third in key order. value(2) gives an empty string when there is no third
    // row, so a missing one fails the comparison instead of ending the program.
    EXPECT_EQ(captions(node("Е1:")).value(2), tableCode(u"Е1-01-003-01") + ": Третья");
    EXPECT_EQ(kniga.GetSelectedKod(), "Е1") << "the parent is selected, its children read again";
    EXPECT_TRUE(kniga.SelectChildByKod("Е1-01-003"));
}

TEST_F(Book, CollapsingCollectionsAndEverything)
{
    makeBase();
    init();
    ASSERT_TRUE(kniga.Fill());
    QAbstractItemModel& m = *kniga.Model();
    // Both signals are recorded, because the book does not close anything on screen itself: it
    // drops its rows and asks the view to follow.
    QList<QModelIndex> asked;
    QObject::connect(&kniga, &WKniga::CollapseRequested, [&asked](const QModelIndex& i) { asked << i; });
    int all = 0;
    QObject::connect(&kniga, &WKniga::CollapseAllRequested, [&all] { ++all; });
    kniga.Expand(node("Е1:"));
    // With the default options a material collection has no button after Fill, and accordingly one
    // request is expected below and not two.
    kniga.Expand(node("С101:"));
    kniga.CollapseSborniki();
    EXPECT_EQ(m.rowCount(node("Е1:")), 0);
    EXPECT_TRUE(m.hasChildren(node("Е1:")));
    EXPECT_EQ(asked.size(), 1) << "the view is asked to collapse the expanded collections";
    kniga.Expand(node("Е1:"));
    kniga.FullCollapse();
    EXPECT_EQ(m.rowCount(node("Е1:")), 0);
    // Collapsing everything is passed on as a single signal for the whole tree, not one for each
    // node.
    EXPECT_EQ(all, 1);
}

TEST_F(Book, FindingACollectionByCodeRefillsAndSelectsTheBestMatch)
{
    makeBase();
    init();
    ASSERT_TRUE(kniga.Fill());
    // An empty text and "0", the code that categories carry, are refused before anything is
    // selected.
    EXPECT_FALSE(kniga.FindSbornikByKod(""));
    EXPECT_FALSE(kniga.FindSbornikByKod("0"));
    EXPECT_FALSE(kniga.Selected().isValid());

    // The best match is the code that shares the longest beginning with the text: "Е14" has three
    // characters in common with Е140 and two with Е1.
    EXPECT_TRUE(kniga.FindSbornikByKod("Е14"));
    EXPECT_EQ(kniga.GetSelectedKod(), "Е140");
    EXPECT_GT(kniga.Model()->rowCount(kniga.Selected()), 0) << "the collection is expanded";

    // Two or more "-": the collection, then its best table.
    EXPECT_TRUE(kniga.FindSbornikByKod("Е1-01-002-05"));
    EXPECT_EQ(kniga.GetSelectedKod(), "Е1-01-002");

    EXPECT_FALSE(kniga.FindSbornikByKod("Ж5")) << "no code shares a first character";
}

TEST_F(Book, GoingToATypedCode)
{
    makeBase();
    // The material option is on here, so that С101 has a button and its tables can be loaded by
    // expanding it.
    init({false, true, true, true});
    ASSERT_TRUE(kniga.Fill());
    // Nothing selected: the best collection.
    kniga.GotoKod("С101-3-5");
    EXPECT_EQ(kniga.GetSelectedKod(), "С101");

    // A material code within a collection: the table of that code, else the
    // last table whose key does not exceed the code's.
    kniga.Expand(kniga.Selected());
    const QString c1 = tableCode(u"С101-1-1"), c3 = tableCode(u"С101-3-1");
    // The tables of С101 are 1 and 3. For С101-2-5 there is no table 2, so the last one below it,
    // 1, is taken; С101-3-5 belongs to table 3. For С101-9 the selection is expected to stay on
    // the collection.
    const struct {
        const char16_t* typed;
        QString table;
    } cases[] = {{u"С101-2-5", c1}, {u"С101-3-5", c3}, {u"С101-1", c1}, {u"С101-9", "С101"}};
    for (const auto& c : cases) {
        // The search depends on what is selected, so each case starts from the collection and not
        // from the table the case before ended on.
        kniga.SelectionModel()->setCurrentIndex(node("С101:"), QItemSelectionModel::ClearAndSelect);
        kniga.GotoKod(QString::fromUtf16(c.typed));
        EXPECT_EQ(kniga.GetSelectedKod(), c.table) << QString::fromUtf16(c.typed).toStdString();
    }
    // Other codes: the table sharing the longest beginning, else the best collection.
    kniga.Expand(node("Е1:"));
    kniga.SelectionModel()->setCurrentIndex(node("Е1:"), QItemSelectionModel::ClearAndSelect);
    kniga.GotoKod("Е1-01-002");
    EXPECT_EQ(kniga.GetSelectedKod(), "Е1-01-002");
    // A selected table whose code is in the text stays.
    kniga.GotoKod("Е1-01-001Е1-01-002");
    EXPECT_EQ(kniga.GetSelectedKod(), "Е1-01-002");
    // No table of the selected collection suits this code, so the search goes on to the
    // collections and leaves Е1.
    kniga.GotoKod("Т1");
    EXPECT_EQ(kniga.GetSelectedKod(), "Т1");
    // A category is selected this time, so there is no collection to search within and the code is
    // looked up among the collections.
    kniga.SelectionModel()->setCurrentIndex(node("Затраты"), QItemSelectionModel::ClearAndSelect);
    kniga.GotoKod("З1");
    EXPECT_EQ(kniga.GetSelectedKod(), "З1");
}

// Kind "4": a collection's part letter picks its tables.
class Book4 : public Book {
protected:
    void makeBase4()
    {
        // The kind is set first, because both the layout of the tables written here and the later
        // Init take it from this member.
        kind = '4';
        const QByteArray r = oem(u"Р");
        // Collection 5 carries its part letter in the first character of the table part,
        // collection 6 has none, and collection 7 has no type letter at all.
        writeTable(knig(), schema::TableId::NKnig,
                   {row(u"Е", sbor(5), r + "  ", 0, u"Часть Р"), row(u"Е", sbor(6), "", 0, u"Без части"),
                    row(u" ", sbor(7), "", 0, u"Без буквы")},
                   true);
        // Collections 5 and 6 each get a table of the other sort: "Чужая" has no part letter under
        // 5, and "Не её" has the letter Р under 6. Both must stay out of the lists, and so must
        // the row "Сборник", whose table part is empty.
        writeTable(tabl(), schema::TableId::NTabl,
                   {row(u"Е", sbor(5), r + "\x11\x16", 0, u"Р первая"), row(u"Е", sbor(5), " \x11\x16", 0, u"Чужая"),
                    row(u"Е", sbor(6), " \x11\x17", 0, u"Вторая"), row(u"Е", sbor(6), " \x11\x16", 0, u"Первая"),
                    row(u"Е", sbor(6), r + "\x11\x16", 0, u"Не её"), row(u"Е", sbor(6), "", 0, u"Сборник"),
                    row(u" ", sbor(7), " \x11\x16", 0, u"Безымянная")},
                   true);
    }
};

TEST_F(Book4, TheTablesOfTheCollectionsPart)
{
    makeBase4();
    init();
    ASSERT_TRUE(kniga.Fill());
    // The part letter decides the category as well: Е6 goes to construction, Е5-Р to repair, and
    // the collection without a type letter to the remaining ones.
    EXPECT_EQ(captions(), (QStringList{"Строительные работы", "Ремонтно-строительные работы", "Прочие"}));
    EXPECT_EQ(captions(node("Строительные")), QStringList{"Е6: Без части"});
    EXPECT_EQ(captions(node("Ремонтно")), QStringList{"Е5-Р: Часть Р"}) << "Е5-Р lies strictly inside Е0…Е999999";
    EXPECT_EQ(captions(node("Прочие")), QStringList{" 7: Без буквы"});
    // Both indexes are taken before the expansions. They stay usable, because expanding one
    // collection adds rows beneath it and does not move the other.
    const QModelIndex e5 = node("Е5-Р:"), e6 = node("Е6:");
    kniga.Expand(e5);
    kniga.Expand(e6);
    EXPECT_EQ(captions(e5), QStringList{"Е5-Р-1: Р первая"});
    // The tables of Е6 were written in reverse order and have to be listed by key.
    EXPECT_EQ(captions(e6), (QStringList{"Е6-1: Первая", "Е6-2: Вторая"}));
    // The support library cannot print a key without a type letter: the table is still listed.
    const QModelIndex blank = node(" 7:");
    ASSERT_TRUE(blank.isValid());
    kniga.Expand(blank);
    // The code is empty, so the caption begins with the separator itself. The row is still shown,
    // because leaving it out would hide the table from the user.
    EXPECT_EQ(captions(blank), QStringList{": Безымянная"});
}

} // namespace
