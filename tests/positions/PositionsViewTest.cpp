// The collection positions view and the card on a demo base: the grid and
// O_POZ_Table following each other, the card's switches, the moves by code,
// and a base that browsing leaves as it was.

#include "positions/ViewFixture.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "navigation/TForm1Documents.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1Panels.h"

#include <QDirIterator>

using namespace testing_support;

namespace {

// Tests open a base with make() and then a collection with openCollection() before they use the
// helpers. currentKey() reads the live cursor of O_POZ_Table and baseFiles() the folder of the
// opened base.
class PositionsView : public ViewFixture {
protected:
    // The demo base 4 open on its collection whose table code has the part
    // letter "Б", listed with that prefix.
    void showPartCollection()
    {
        make('4');
        // Stays -1 when no collection has a table code, and the assertion after the loop then ends
        // the helper before it indexes the plan. With several such collections the last one wins,
        // as the loop does not break.
        int partCollection = -1;
        for (int i = 0; i < plan.collections.size(); ++i)
            if (!plan.collections[i].tabl.isEmpty())
                partCollection = i;
        ASSERT_GE(partCollection, 0);
        openCollection(partCollection);
        // The code is padded to three bytes with 0x11, so a one-byte code gets two of them. It has
        // to be in CurSbornik before ShowSbornikPositions runs, as the list is meant to be built
        // with this prefix.
        part<SbornikState>().CurSbornik.TABL = plan.collections[partCollection].tabl.leftJustified(3, '\x11');
        positionsView().ShowSbornikPositions(QString());
    }
    // Joins the four key fields of the row under the cursor. TABL and POZ are padded with spaces
    // to three bytes, so "1" and "2" give "1  2  " and a short value does not shift what follows
    // it.
    QByteArray currentKey() const
    {
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
        return t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString() +
               t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
               t.FieldByName("POZ").AsString().leftJustified(3, ' ');
    }
    // Every file of the base folder with its bytes.
    QMap<QString, QByteArray> baseFiles() const
    {
        // A map sorted by path compares equal whatever order the folder is walked in. A file
        // added, removed or changed by a single byte makes two snapshots differ.
        QMap<QString, QByteArray> files;
        QDirIterator it(StoredPath::resolve(part<MainWindowState>().Install.PathNB), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            files.insert(path, f.readAll());
        }
        return files;
    }
};

TEST_F(PositionsView, TheGridListsTheCollectionsMainRowsInKeyOrder)
{
    // The reference is taken before make() and used after it, so the tests rely on make() filling
    // this state in place. The table pointer inside it is read only after the collection is open.
    MainWindowState& state = part<MainWindowState>();
    make('G');
    const int collection = collectionOfKind('e');
    openCollection(collection);
    const basegen::Collection& c = plan.collections[collection];
    // The expected order comes from the map: it sorts the plan's keys by bytes, and values()
    // returns the codes in that order, whatever order the plan has them in.
    QMap<QByteArray, QString> byKey;
    for (const basegen::Position& p : plan.positions)
        if (p.key.left(4) == c.tip + c.sbor)
            byKey.insert(p.key, p.code);
    const QStringList expected = byKey.values();
    grid::TableModel& model = grid().Model();
    ASSERT_EQ(model.rowCount(), expected.size());
    EXPECT_EQ(state.O_POZ_Table->RecordCount(), expected.size()) << "the table shows the same rows";
    QStringList shown;
    for (int r = 0; r < model.rowCount(); ++r)
        shown << model.data(model.index(r, 1)).toString();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Код норматива");

    // A row of the grid and the table's record map both ways.
    ASSERT_TRUE(grid().GotoRow(*state.O_POZ_Table, 5));
    // Rows count from zero, so row 5 is the sixth position and expected[5] is its code.
    EXPECT_EQ(grid().RowOf(*state.O_POZ_Table), 5);
    EXPECT_EQ(part<PositionState>().Normativ.Kod, expected[5]) << "the move refreshed the card";
}

TEST_F(PositionsView, ResourceCollectionsShowNoResourcePart)
{
    PositionState& position = part<PositionState>();
    make('G');
    openCollection(collectionOfKind('c'));
    EXPECT_EQ(view.rowCount("StringGridResurs1"), 2);
    // The default of true makes a missing entry fail: the view must have been told to disable the
    // menu, and silence is not enough. The resource panel's check below works the same way.
    EXPECT_FALSE(view.enabled.value("PopupMenu1", true));
    EXPECT_TRUE(position.ResursRows.empty());
    EXPECT_EQ(view.grids["DBGrid1"].titles.value(1), "Код ресурса");
    EXPECT_FALSE(view.visible.value("ResursPanel1", true)) << "a resource collection hides the resource panel";
    EXPECT_TRUE(view.status[6].startsWith("№ ТК: "));
    EXPECT_TRUE(view.status[7].startsWith("Класс: "));
    // Moves off the first row, so the value checked next has to come from the refresh that follows
    // a move of the cursor.
    part<MainWindowState>().O_POZ_Table->Next();
    EXPECT_EQ(position.CurValues[6] > 0, true) << "the record holds the material under the cursor";
}

TEST_F(PositionsView, EnlargedNormsFollowTheResourceAndPriceSwitches)
{
    PositionState& position = part<PositionState>();
    make('G');
    openCollection(collectionOfKind('u'));
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    // The cell is remembered while the switches still stand as the opening left them. It must not
    // be empty, or an untouched grid could not be told from a cleared one.
    const QString shownGrid = view.cellText("StringGridResurs1", 0, 1);
    ASSERT_FALSE(shownGrid.isEmpty());
    view.checked["ResursPanelCheckBox1"] = false;
    view.checked["CenaPanelCheckBox1"] = false;
    // A marker no price would produce: any write to the panel during the next move replaces it and
    // shows up.
    view.texts["C2_Panel"] = "kept";
    t.Next();
    EXPECT_EQ(view.cellText("StringGridResurs1", 0, 1), shownGrid) << "the grid is not touched";
    EXPECT_EQ(view.texts["C2_Panel"], "kept") << "nor are the prices";
    // The switches hold back only the drawing. The record in PositionState still moves on and must
    // carry the key of the table's new row.
    EXPECT_EQ(position.Normativ.TIP + position.Normativ.SBOR + position.Normativ.TABL + position.Normativ.POZ,
              currentKey());
    EXPECT_GE(position.CurValues[1], 0) << "the record holds the norm under the cursor";

    // With controls disabled nothing changes at all.
    const QString status = view.status[1];
    // The status text saved above must outlive both the move and EnableControls(), so enabling the
    // controls does not make up for the refresh that was skipped.
    t.DisableControls();
    t.Next();
    t.EnableControls();
    EXPECT_EQ(view.status[1], status);
}

TEST_F(PositionsView, GoingToACodeMovesTheTableAndTheGrid)
{
    PositionState& position = part<PositionState>();
    make('G');
    const int collection = collectionOfKind('e');
    openCollection(collection);
    const QString code = position.Normativ.Kod;
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    // From the first row this lands on row 3, the fourth position. The table then goes back to the
    // start, so that the search by code has a real distance to cover.
    t.MoveBy(3);
    const QString fourth = position.Normativ.Kod;
    t.First();
    TForm1PositionsView pv = positionsView();
    // An empty code is refused with false and the cursor stays, which the unchanged Kod below
    // confirms.
    EXPECT_FALSE(pv.GotoKodInO_POZ(""));
    EXPECT_EQ(position.Normativ.Kod, code);
    EXPECT_TRUE(pv.GotoKodInO_POZ(fourth.at(0).toLower() + fourth.mid(1)));
    EXPECT_EQ(position.Normativ.Kod, fourth) << "the first letter in either case";
    EXPECT_EQ(grid().RowOf(t), 3);
    // A code between two keys ends on the following position.
    EXPECT_TRUE(pv.GotoKodInO_POZ(code.left(code.lastIndexOf(u'-')) + "-00"));
    // Only the part after the last hyphen was replaced: for a code like Е01-01-001-01 the search
    // is for Е01-01-001-00. The call answers true though it stops on the next key, here the first
    // position again.
    EXPECT_EQ(position.Normativ.Kod, code);

    // Another collection's code through the book: it becomes the current collection.
    const int other = collectionOfKind('x');
    QString machine;
    // The isEmpty() test keeps the first code the plan gives for the other collection; later ones
    // are passed over.
    for (const basegen::Position& p : plan.positions)
        if (p.key.left(4) == plan.collections[other].tip + plan.collections[other].sbor && machine.isEmpty())
            machine = p.code;
    // This code is not in the opened collection, so the search has to switch collections. The
    // record, CurSbornik and the name panel are checked in turn, as each has to follow the switch.
    pv.GotoKodInKniga(machine, *knigaPorts);
    EXPECT_EQ(position.Normativ.Kod, machine);
    EXPECT_EQ(part<SbornikState>().CurSbornik.Naim, plan.collections[other].name);
    EXPECT_TRUE(view.texts["PanelForName1"].contains(plan.collections[other].name));
}

TEST_F(PositionsView, SelectAllLeavesTheRecordsOfTheList)
{
    MainWindowState& state = part<MainWindowState>();
    make('G');
    openCollection(collectionOfKind('e'));
    positionsView().SelectAllItem1Click();
    // Comparing with RecordCount() catches a skipped row as well as one taken twice. The cast
    // keeps the comparison between signed numbers.
    EXPECT_EQ(qint64(state.SelectedRecNos.size()), state.O_POZ_Table->RecordCount());
    EXPECT_EQ(state.SelectedRecNos.back(), state.O_POZ_Table->RecNo()) << "ends on the last row";
}

TEST_F(PositionsView, KindFourShowsEveryTableOfTheChosenPrefix)
{
    // A fatal assertion inside the helper leaves only the helper. The wrapper ends the test too,
    // so it does not go on with a collection that was not opened.
    ASSERT_NO_FATAL_FAILURE(showPartCollection());
    const int rows = grid().Model().rowCount();
    // Without rows the loop below would check nothing and the test would pass.
    ASSERT_GT(rows, 0);
    for (int r = 0; r < rows; ++r)
        EXPECT_TRUE(grid().Model().data(grid().Model().index(r, 1)).toString().contains(u"-Б-"));
}

// Looking for the documents of a position leaves the current collection's
// key alone: the list keeps its table prefix when it is filtered again.
TEST_F(PositionsView, KindFourKeepsItsPrefixAfterTheDocumentsAreLookedFor)
{
    SbornikState& sbornik = part<SbornikState>();
    ASSERT_NO_FATAL_FAILURE(showPartCollection());
    // Saved with its padding, so that the comparison after the lookup is byte for byte.
    const QByteArray tabl = sbornik.CurSbornik.TABL;
    ASSERT_GT(grid().Model().rowCount(), 0);
    // Gives the lookup a setting to find in nb.ini. The non-empty answer below shows that the
    // lookup got as far as naming folders, so an unchanged key means something.
    WIniFile().WriteString(part<MainWindowState>().Base.BaseFile(u"nb.ini").str(), "Version", "SupportingDocuments",
                           "DOCS");
    QString error;
    EXPECT_FALSE(TForm1Documents(*form, view).SupportingDocumentsFolders(error).isEmpty());
    EXPECT_EQ(sbornik.CurSbornik.TABL, tabl);
    // Filters again from CurSbornik alone; a lost prefix would let rows of other tables into the
    // list.
    positionsView().FilterSbornikPositions();
    const int rows = grid().Model().rowCount();
    ASSERT_GT(rows, 0);
    for (int r = 0; r < rows; ++r)
        EXPECT_TRUE(grid().Model().data(grid().Model().index(r, 1)).toString().contains(u"-Б-")) << r;
}

TEST_F(PositionsView, AnApostropheInAKeyStaysInsideTheFilter)
{
    SbornikState& sbornik = part<SbornikState>();
    make('G');
    openCollection(collectionOfKind('e'));
    // One byte and three bytes, the lengths of a real TIP and SBOR. Put into a quoted filter as
    // they are, the quotes would end the text early and leave the star outside it.
    sbornik.CurSbornik.TIP = "'";
    sbornik.CurSbornik.SBOR = "'*'";
    EXPECT_TRUE(positionsView().FilterSbornikPositions());
    // The collection's rows were listed before, so a filter that was dropped or refused would
    // leave them here instead of none.
    EXPECT_EQ(grid().Model().rowCount(), 0) << "no collection has that key; the filter held";
    EXPECT_EQ(part<MainWindowState>().O_POZ_Table->RecordCount(), 0);
}

TEST_F(PositionsView, BrowsingChangesNoFile)
{
    make('M');
    openCollection(collectionOfKind('e'));
    // Taken after the base and the collection are open, so only what browsing writes can make a
    // difference.
    const auto before = baseFiles();
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    // At most 50 moves, fewer when the table ends first. Each one also asks the grid for a cell,
    // so the reading that drawing needs is covered along with the cursor's move.
    for (int i = 0; i < 50 && !t.Eof(); ++i) {
        t.Next();
        grid().Model().data(grid().Model().index(grid().RowOf(t), 2));
    }
    positionsView().GotoKodInO_POZ(part<PositionState>().Normativ.Kod);
    EXPECT_EQ(baseFiles(), before);
}

} // namespace
