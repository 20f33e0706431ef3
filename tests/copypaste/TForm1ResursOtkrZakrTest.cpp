// The open/closed switch on a norm of a generated demo base: switched twice
// the resource part is as before and the same resource stays selected; the
// switch takes its snapshot first.

#include "copypaste/TForm1ResursOtkrZakr.h"

#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "positions/TForm1ResursGrid.h"
#include "support/DemoBaseFixture.h"
#include "support/NoticeRecorder.h"

using namespace testing_support;

TEST_F(DemoBaseFixture, TheOpenClosedSwitchTwiceGivesBackTheResourceAndKeepsItSelected)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    PositionState& position = PartOf<PositionState>(*form);
    open('G');
    NoticeRecorder notices(state.Base);
    const QStringList& snapshots = notices.captions;
    dbf::Table& o = *state.O_POZ_Table;
    // A norm with at least three resources.
    TForm1ResursWriter writer(*form, view);
    bool found = false;
    // The step o.Next() runs once more after found is set and before the condition ends the loop,
    // so the cursor then stands one row past the norm. The Prior() below takes it back.
    for (o.First(); !o.Eof() && !found; o.Next()) {
        const PositionKey k = writer.NormKey(o);
        TForm1ResursGrid(*form, view).ShowResursParty(k);
        found = position.ResursRows.size() >= 3;
    }
    ASSERT_TRUE(found);
    o.Prior();
    const PositionKey k = writer.NormKey(o);
    TForm1ResursGrid(*form, view).ShowResursParty(k);
    // The KOD fields of the resource table are joined in walking order, so a changed letter, a
    // lost or added code and a new row order would show as a difference from the same walk at the
    // end.
    const QByteArray before = [&] {
        QByteArray all;
        dbf::Table& r = *state.R_POZ_C_Table;
        for (r.First(); !r.Eof(); r.Next())
            all += r.FieldByName("KOD").AsString();
        return all;
    }();
    // ResursRows counts from 0 and the grid from 1, so index 1 is the resource shown in grid row
    // 2.
    const QString kod = position.ResursRows[1].Kod;
    view.setCurrentRow(QStringLiteral("StringGridResurs1"), 2);

    TForm1ResursOtkrZakr toggle(*form, view);
    toggle.MakeResursOtkrZakr1Click();
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("Сделать ресурс открытым/закрытым")});
    // The row is read from the view again, since the switch may show the resource elsewhere in the
    // grid. The check for at least 1 keeps row - 1 from going negative and turning into a huge
    // size_t.
    const int row = view.currentRow(QStringLiteral("StringGridResurs1"));
    ASSERT_GE(row, 1);
    const QString switched = position.ResursRows[size_t(row - 1)].Kod;
    EXPECT_NE(switched, kod) << "the letter's case swapped";
    EXPECT_EQ(switched.toLower(), kod.toLower()) << "the same resource selected";

    toggle.MakeResursOtkrZakr1Click();
    EXPECT_EQ(position.ResursRows[size_t(view.currentRow(QStringLiteral("StringGridResurs1")) - 1)].Kod, kod);
    QByteArray after;
    dbf::Table& r = *state.R_POZ_C_Table;
    for (r.First(); !r.Eof(); r.Next())
        after += r.FieldByName("KOD").AsString();
    EXPECT_EQ(after, before);
    EXPECT_EQ(snapshots.size(), 2);
}
