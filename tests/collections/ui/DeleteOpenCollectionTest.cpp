// Deleting the collection the window shows, from the collection chooser, on a
// demo base opened through the wizard: its rows go, the positions table is
// packed and open again, and the first collection becomes the current one.
// The contents chooser made over the window does the same through the window
// it was handed.
#include "support/DemoBaseFixture.h"

#include "collections/TForm1Sbornik.h"
#include "collections/ui/TSelectSbornikDialog1.h"
#include "collections/ui/TSelectSbornikDialogID.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/RecordingNavigator.h"
#include "support/ScriptedProtocols.h"

#include <QPushButton>

using namespace testing_support;

namespace {

// Deletes a collection through the delete button of two different choosers and checks the
// positions file on disk as well as the window state they share. Both tests generate a base, open
// a collection in the window, note the path of its positions table and queue the Yes answers
// before the click that asks for them. Afterwards the file is read through a separate cursor, and
// the recording navigator shows whether the window was told to list again.
class DeleteOpenCollection : public DemoBaseFixture {};

TEST_F(DeleteOpenCollection, TheCurrentCollectionGoesAndTheFirstTakesItsPlace)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    SbornikState& sbornik = PartOf<SbornikState>(*form);
    // The second collection of construction works is the one shown.
    make('G');
    int works = -1;
    // Finds the second collection whose TIP is Е: seen grows just on a match, so for the types Е,
    // Ц, Е the loop stops with works at 2. With fewer than two matches works stays -1 and the
    // assertion below ends the test.
    for (int i = 0, seen = 0; i < plan.collections.size() && works < 0; ++i)
        if (plan.collections[i].tip == CodePage::toOem(u"Е") && ++seen == 2)
            works = i;
    ASSERT_GE(works, 0);
    openCollection(works);
    const basegen::Collection c = plan.collections.at(works);
    // SBOR is brought to three places first, so that the joined key can be compared with the one
    // in the plan.
    ASSERT_EQ(sbornik.CurSbornik.TIP + TForm1Sbornik::Padded3(sbornik.CurSbornik.SBOR), c.tip + c.sbor);
    // Noted while the table is open, so the file can be read later without relying on the window's
    // cursor.
    const QString positions = state.O_POZ_Table->FilePath();

    TSelectSbornikDialog1 chooser(*form);
    RecordingNavigator views;
    chooser.Window.emplace(TSelectSbornikDialog1::Host{view, views});
    chooser.FormActivate();
    // The delete button acts on the selected collection, so the selection has to be the current
    // one before the click means anything here.
    ASSERT_EQ(chooser.Kniga.GetSelectedKod(), sbornik.CurSbornik.KodSbornika);
    ui.messages.onUnexpected = [](const QString&) {}; // tables of the list this base lacks
    ui.messages.expect("Удалить сборник", ui::MsgResult::Yes);
    ui.messages.expect("Вы уверены", ui::MsgResult::Yes);
    const int changes = state.ChangeCount;
    chooser.DeleteSbornikButton1->click();
    EXPECT_EQ(state.ChangeCount, changes + 1);

    ASSERT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active()) << "the positions table is open again";
    ASSERT_TRUE(state.O_POZ_Table2 && state.O_POZ_Table2->Active());
    const dbf::Header header = dbf::readHeader(positions);
    dbf::Table t;
    t.SetTableName(positions);
    t.Open();
    // The header counts the records physically in the file, those marked deleted included. With
    // 100 live and 20 marked records it would say 120 against 100.
    EXPECT_EQ(qint64(header.recordCount), t.RecordCount()) << "packed: no deleted record is left";
    for (t.First(); !t.Eof(); t.Next())
        ASSERT_FALSE(t.FieldByName("TIP").AsString() == c.tip &&
                     TForm1Sbornik::Padded3(t.FieldByName("SBOR").AsString()) == c.sbor);
    EXPECT_NE(sbornik.CurSbornik.TIP + TForm1Sbornik::Padded3(sbornik.CurSbornik.SBOR), c.tip + c.sbor);
    EXPECT_FALSE(sbornik.CurSbornik.TIP.isEmpty()) << "the first collection of the base is current";
    // The whole call list is compared, so a second listing or some other call would fail as well.
    EXPECT_EQ(views.calls, QStringList{QStringLiteral("ShowSbornikPositions ")}) << "the window lists it";
    chooser.reject();
}

TEST_F(DeleteOpenCollection, TheContentsChooserOverTheWindowListsItsCollectionAgain)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    make('G');
    openCollection(0);
    const basegen::Collection c = plan.collections.at(0);
    QByteArray node;
    // Takes the first contents node of kind S that carries the collection's key; the isEmpty test
    // keeps later matches from replacing it.
    for (const basegen::Node& n : plan.nodes)
        if (n.vid == 'S' && n.tip == c.tip && n.sbor == c.sbor && node.isEmpty())
            node = n.id;
    ASSERT_FALSE(node.isEmpty());
    const QString positions = state.O_POZ_Table->FilePath();

    // Both recorders are declared before the chooser, so they are destroyed after it.
    RecordingProtocols protocols;
    RecordingNavigator views;
    TSelectSbornikDialogID chooser(*form, {protocols, ChooserWindow{view, views}});
    chooser.FormActivate();
    ASSERT_TRUE(chooser.KnigaID.GotoNodeID(node));
    ui.messages.onUnexpected = [](const QString&) {}; // tables of the list this base lacks
    ui.messages.expect("Удалить сборник", ui::MsgResult::Yes);
    ui.messages.expect("Вы уверены", ui::MsgResult::Yes);
    chooser.DeleteSbornikButton1->click();

    ASSERT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active()) << "the positions table is open again";
    const dbf::Header header = dbf::readHeader(positions);
    dbf::Table t;
    t.SetTableName(positions);
    t.Open();
    EXPECT_EQ(qint64(header.recordCount), t.RecordCount()) << "packed through the window's cursors";
    EXPECT_EQ(views.calls, QStringList{QStringLiteral("ShowSbornikPositions ")}) << "the window lists it";
    EXPECT_TRUE(protocols.shown.isEmpty());
    chooser.reject();
}

} // namespace
