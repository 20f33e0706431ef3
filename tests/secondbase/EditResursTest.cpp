// One resource of the current norm edited: its consumption alone, another
// code, nothing; the history, the Delta and K rows and one undo step.

#include "edits/PositionEditorServices.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1ResursGrid.h"
#include "secondbase/TForm1EditResurs.h"
#include "support/DemoBaseFixture.h"
#include "support/TypedResursEditor.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>

#include <optional>

using namespace testing_support;

namespace {

// Edits the resource in grid row 1 of one norm and checks what the command leaves in the grid, the
// replacement history, the Delta and K table and the base files. The fixture prepares the state
// the command works from: the positions table stands on the norm, the grid shows its resources,
// row 1 is current and one Delta and K row is planted for that resource. Each test then gives a
// scripted editor the code and consumption to return, or nothing for a cancel, and runs the
// command. The history status tells a changed consumption from a replaced resource.
class EditResurs : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        // A norm of the first collection with two resources or more.
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && p.resources > 1) {
                // Two resources are needed: the first is edited and the code of the second serves
                // as the replacement.
                normPlan = &p;
                break;
            }
        ASSERT_NE(normPlan, nullptr);
        int index = 0;
        // The first four bytes of a key are the type and the three-byte collection number, which
        // together pick the collection to open.
        while (plan.collections[index].tip + plan.collections[index].sbor != normPlan->key.left(4))
            ++index;
        openCollection(index);
        MainWindowState& state = part<MainWindowState>();
        dbf::Table& t = *state.O_POZ_Table;
        bool found = false;
        // The match also asks for the first growth letter, as several rows can share one key and
        // differ only in that letter. The padding to three bytes brings the fields to the layout
        // of the planned key.
        for (t.First(); !t.Eof() && !found; t.Next())
            found = t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString().leftJustified(3) +
                            t.FieldByName("TABL").AsString().leftJustified(3) +
                            t.FieldByName("POZ").AsString().leftJustified(3) ==
                        normPlan->key &&
                    t.FieldByName("ROST").AsString() == state.RowLetterFirst;
        ASSERT_TRUE(found);
        // The loop steps on once more after the match before it sees the flag, so the cursor has
        // to go back one row to stand on the norm.
        t.Prior();
        // The ten-byte key is cut at 1, 4 and 7: type, collection, table and position. The parts
        // keep their padding blanks.
        norm = PositionKey(normPlan->key.left(1), normPlan->key.mid(1, 3), normPlan->key.mid(4, 3),
                           normPlan->key.mid(7, 3));
        TForm1ResursGrid(*form, view).ShowResursParty(norm);
        // Row 0 holds no resource, so two resources need at least three rows. Cells are addressed
        // by column, then row: column 0 has the code and column 2 the consumption.
        ASSERT_GE(view.rowCount(grid), 3);
        view.setCurrentRow(grid, 1);
        first = view.cellText(grid, 0, 1).trimmed();
        second = view.cellText(grid, 0, 2).trimmed();
        // Compared without regard to case, as codes differing only in case would make no real
        // replacement.
        ASSERT_NE(first.toLower(), second.toLower());
        // Comes last, because it takes the resource from the rows that showing the grid has
        // loaded.
        plantDeltaK();
    }

    // A Delta and K row for the resource of grid row 1.
    void plantDeltaK()
    {
        // The front element belongs to grid row 1, the row the tests edit.
        const PositionRecords::RV& rv = part<PositionState>().ResursRows.front();
        dbf::Table t;
        t.SetTableName(base("UKRUP/ResDeltK.dbf"));
        t.Open();
        t.Append();
        t.FieldByName("TIP").SetAsString(norm.tip);
        t.FieldByName("SBOR").SetAsString(norm.sbor);
        t.FieldByName("TABL").SetAsString(norm.tabl);
        t.FieldByName("POZ").SetAsString(norm.poz);
        // The type goes through Unicode to be put in upper case, because upper-casing the raw
        // bytes would leave Cyrillic letters as they are.
        t.FieldByName("TIP_R").SetAsString(CodePage::toOem(CodePage::fromOem(rv.TIP).toUpper()));
        t.FieldByName("SBOR_R").SetAsString(rv.SBOR);
        t.FieldByName("TABL_R").SetAsString(rv.TABL);
        t.FieldByName("POZ_R").SetAsString(rv.POZ);
        t.FieldByName("DELTA").SetAsString("1.5");
        t.FieldByName("K").SetAsString("2.0");
        t.Post();
        // The row was written through a separate table object; the refresh lets the base's own
        // open table see it.
        part<MainWindowState>().Base.Table({schema::TableId::ResDeltK, 0})->Refresh();
    }
    QString base(const QString& file) const { return root + QStringLiteral("/NB/DEMO_G/") + file; }
    // Counts the rows through a newly opened table, so the result shows what has reached the file.
    int records(const QString& file) const
    {
        dbf::Table t;
        t.SetTableName(base(file));
        t.Open();
        int n = 0;
        for (t.First(); !t.Eof(); t.Next())
            ++n;
        return n;
    }
    // Gives the status letters in file order, one for each history row, so a comparison with a
    // one-element list also proves that just one row was written.
    QStringList history() const
    {
        QStringList out;
        dbf::Table t;
        t.SetTableName(base("ZEN/r_zamena.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            out << CodePage::fromOem(t.FieldByName("STATUS").AsString());
        return out;
    }
    // Covers the .dbf files of the base folder only; the undo folder lies outside it and does not
    // disturb a comparison.
    FileBytes files() const
    {
        FileBytes out;
        QDirIterator it(root + QStringLiteral("/NB/DEMO_G"), {QStringLiteral("*.dbf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out[path] = readFile(path);
        }
        return out;
    }
    // Makes a new command object for each call, so nothing kept in one carries over to the next
    // run.
    TForm1EditResurs command() { return TForm1EditResurs(*form, view); }

    const QString grid = QString::fromLatin1(TForm1ResursGrid::kGrid);
    const basegen::Position* normPlan = nullptr;
    PositionKey norm;
    QString first, second;
};

TEST_F(EditResurs, AConsumptionAloneIsRecordedAsAChangeAndKeepsDeltaAndK)
{
    CopyPasteState& copyPaste = part<CopyPasteState>();
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    // Taken with the Delta and K row already planted, so the undo has to preserve that row as
    // well.
    const FileBytes before = files();
    TypedResursEditor editor;
    // The code is typed back unchanged, which leaves the consumption as the only difference.
    editor.typed = {first, QStringLiteral("7.25")};
    ASSERT_TRUE(command().ChangeResursItem1Click(editor));
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_EQ(editor.shown[0].Caption, u8("Редактирование ресурса"));
    EXPECT_EQ(editor.shown[0].OkCaption, u8("Принять"));
    EXPECT_EQ(editor.shown[0].Kod.trimmed(), first);
    EXPECT_EQ(history(), QStringList{u8("И")});
    EXPECT_EQ(records("UKRUP/ResDeltK.dbf"), 1) << "the resource did not change";
    EXPECT_EQ(view.cellText(grid, 2, 1).trimmed(), "7.25");
    EXPECT_EQ(view.cellText(grid, 0, 1).trimmed(), first);

    ui.messages.onUnexpected = [](const QString&) {};
    undo.UndoItem1Click();
    EXPECT_EQ(files(), before) << "r_poz_c, r_zamena and ResDeltK back in one step";
    // Ends the recording and drops the logs, so that nothing is still being logged when the next
    // test starts.
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

TEST_F(EditResurs, AnotherCodeIsAReplacementAndDropsDeltaAndK)
{
    // The consumption is taken over from the grid, so that only the code differs.
    const QString rash = view.cellText(grid, 2, 1).trimmed();
    TypedResursEditor editor;
    editor.typed = {second, rash};
    ASSERT_TRUE(command().ChangeResursItem1Click(editor));
    EXPECT_EQ(history(), QStringList{u8("З")});
    // The planted row belonged to the former resource, so the count goes from 1 to 0.
    EXPECT_EQ(records("UKRUP/ResDeltK.dbf"), 0);
    // The new code appears in row 1 itself and is not added at the end, even though row 2 already
    // held the same code.
    EXPECT_EQ(view.cellText(grid, 0, 1).trimmed().toLower(), second.toLower()) << "the slot of that row";
}

TEST_F(EditResurs, NothingChangedRecordsNothingAndACancelWritesNothing)
{
    const FileBytes before = files();
    // With nothing typed the editor acts as cancelled.
    TypedResursEditor editor;
    EXPECT_FALSE(command().ChangeResursItem1Click(editor)) << "cancelled";
    EXPECT_EQ(files(), before);
    editor.typed = {first, view.cellText(grid, 2, 1).trimmed()};
    // The return value is left unchecked: confirming the same values is judged only by the empty
    // history and the kept Delta and K row.
    command().ChangeResursItem1Click(editor);
    EXPECT_TRUE(history().isEmpty());
    EXPECT_EQ(records("UKRUP/ResDeltK.dbf"), 1);
}

TEST_F(EditResurs, AGridRowThatNoLongerMatchesWritesNothingAndSaysSo)
{
    // The grid row names a resource the part does not hold at that place.
    view.setCellText(grid, 0, 1, second);
    const FileBytes before = files();
    TypedResursEditor editor;
    // A new consumption is typed on purpose: if the command wrote in spite of the mismatch, the
    // file comparison would show it.
    editor.typed = {first, QStringLiteral("3")};
    ui.messages.expect(u8("не найден"));
    EXPECT_FALSE(command().ChangeResursItem1Click(editor));
    EXPECT_EQ(files(), before) << "not even the consumption";
}

} // namespace
