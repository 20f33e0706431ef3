// Going to a position by its typed code, the word search handing its chosen
// code to the book shown, and the main window's key-up keys.

#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "navigation/NavigationFixture.h"

#include "navigation/TForm1FindWords.h"
#include "positions/PositionDialogPort.h"

#include <Qt>

using namespace testing_support;

namespace {

// Drives the word search, the go-to-code calls and the key-up table without a window. A scripted
// dialog records the parameters of each call and returns a preset code; the search hands that code
// to the navigator, and the checks then read the position card, the table row and the recorded
// view. The fixture tests call openOfKind first, because it makes the demo base the plan and
// tables refer to. The last test needs no base, since FormKeyUp is static and works from its
// arguments alone.
class ScriptedFindWords : public PositionDialogPort {
public:
    bool runSortResursDialog(PositionRecords::stResursOrder&, const QString&) override { return false; }
    QString runFindWordsDialog(const FindWordsParams& params) override
    {
        shown.push_back(params);
        // Sampled while the dialog runs, because the controls are on again once the click returns
        // and a later look would show nothing. With no table set the result is false.
        controlsDisabled = disabledTable && disabledTable->ControlsDisabled();
        return answer;
    }
    QString answer;
    std::vector<FindWordsParams> shown;
    // Not owned; a test that wants the sample points it at the positions' table before the click.
    dbf::Table* disabledTable = nullptr;
    bool controlsDisabled = false;
};

class FindWords : public NavigationFixture {
protected:
    TForm1FindWords findWords() { return TForm1FindWords(*form, view); }
    // The code of the n-th position of the collection listed.
    QString codeAt(int n)
    {
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
        // MoveBy is relative, so the count has to start from the first row. The code is read from
        // the card, which follows the table's row.
        t.First();
        t.MoveBy(n);
        return part<PositionState>().Normativ.Kod;
    }
};

TEST_F(FindWords, GotoKodInO_POZCases)
{
    openOfKind('e');
    const QString first = codeAt(0);
    const QString fourth = codeAt(3);
    // Cuts the first code after its last dash and appends 00, so one ending in -01 becomes one
    // ending in -00: no position has it, and it sorts just before the first.
    const QString between = first.left(first.lastIndexOf(u'-')) + "-00";
    struct Case {
        const char* name;
        QString typed;
        bool answer;
        QString shown; // the card's code afterwards
    };
    const Case cases[] = {
        {"empty code", QString(), false, first},
        {"lower-case first letter", fourth.at(0).toLower() + fourth.mid(1), true, fourth},
        {"a code between two keys goes to the next", between, true, first},
        {"a code that does not split moves nothing", QStringLiteral("???"), false, first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the row back to the first, since an earlier case may have left it on the fourth.
        // The refresh count is taken after this step, as the step itself moves the card.
        codeAt(0);
        const int before = refreshes;
        EXPECT_EQ(positionsView().GotoKodInO_POZ(c.typed), c.answer);
        EXPECT_EQ(part<PositionState>().Normativ.Kod, c.shown);
        if (!c.answer) {
            EXPECT_EQ(refreshes, before) << "the card is not refreshed";
        }
    }
    EXPECT_EQ(part<MainWindowState>().O_POZ_Table->IndexName(), QStringLiteral("TSTPR_IND")) << "the index is put back";
}

TEST_F(FindWords, GotoKodInKnigaOfABadCodeChangesNothing)
{
    openOfKind('e');
    const basegen::Collection current = plan.collections[collectionOfKind('e')];
    const QByteArray key = currentKey();
    positionsView().GotoKodInKniga(QStringLiteral("???"), *knigaPorts);
    positionsView().GotoKodInKniga(QString(), *knigaPorts);
    EXPECT_EQ(currentKey(), key);
    EXPECT_EQ(part<SbornikState>().CurSbornik.Naim, current.name);
}

TEST_F(FindWords, TheSearchPreselectsTheCollectionAndGoesToTheChosenCode)
{
    MainWindowState& state = part<MainWindowState>();
    openOfKind('e');
    // A position of another kind than the open collection, so going to it has to change the
    // collection and not just the row.
    const basegen::Position& machine = positionOfKind('x');
    ScriptedFindWords dialogs;
    dialogs.disabledTable = state.O_POZ_Table.get();
    dialogs.answer = machine.code;
    findWords().FindButton1Click(dialogs, false, knigaPorts->navigator);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    const PositionDialogPort::FindWordsParams& p = dialogs.shown[0];
    // The click has already made the machine's collection current, so the expected preselection
    // comes from the plan's entry for the collection that was open when the dialog ran.
    const basegen::Collection& listed = plan.collections[collectionOfKind('e')];
    EXPECT_EQ(p.kodSbornika, TForm1Sbornik(*form).MakeKodSbornikaByType(listed.tip, listed.sbor, {}, "G"));
    EXPECT_EQ(p.section, "FindWordsDialog");
    EXPECT_EQ(p.iniFile, state.IniFileName);
    EXPECT_FALSE(p.alt);
    EXPECT_EQ(p.mode, 0);
    EXPECT_EQ(p.units, state.ED_IZM_Table.get());
    EXPECT_TRUE(dialogs.controlsDisabled) << "the positions' controls are off while the dialog runs";
    EXPECT_FALSE(state.O_POZ_Table->ControlsDisabled());
    EXPECT_EQ(part<PositionState>().Normativ.Kod, machine.code) << "the chosen code is gone to";
    EXPECT_TRUE(view.texts["PanelForName1"].contains(part<SbornikState>().CurSbornik.Naim));

    // Alt held, nothing chosen: the flag goes to the dialog, nothing moves.
    dialogs.answer.clear();
    // The key is taken again after the first jump: the place to keep is now the machine's row.
    const QByteArray key = currentKey();
    findWords().FindButton1Click(dialogs, true, knigaPorts->navigator);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(dialogs.shown[1].alt);
    EXPECT_EQ(currentKey(), key);
}

TEST_F(FindWords, VariantTwoPreselectsTheSelectedNodesCollectionAndGoesInTheTree)
{
    openOfKind('e');
    showVariant2();
    ASSERT_NE(kniga(), nullptr);
    const basegen::Position& machine = positionOfKind('x');
    // Moves the tree off the collection opened at the start, so a preselection taken from there
    // instead of from the selected node would fail.
    navigation().GotoKod(machine.code, 0);
    ScriptedFindWords dialogs;
    const basegen::Position& material = positionOfKind('c');
    dialogs.answer = material.code;
    findWords().FindButton1Click(dialogs, false, knigaPorts->navigator);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // A key is one character of TIP followed by three each of SBOR, TABL and POZ, so left(1) and
    // mid(1, 3) name the collection.
    EXPECT_EQ(dialogs.shown[0].kodSbornika,
              TForm1Sbornik(*form).MakeKodSbornikaByType(machine.key.left(1), machine.key.mid(1, 3), {}, "G"));
    EXPECT_EQ(view.pages["KnigaPageControl1"], 1) << "the tree shows the chosen position";
    EXPECT_EQ(currentKey(), material.key);
}

TEST(FormKeyUp, EachKeyMatchesAtMostOneRow)
{
    using A = TForm1FindWords::KeyAction;
    struct Case {
        int key;
        bool alt, ctrl, usage;
        A action;
    };
    // F3 needs Alt, F2 works whatever is held, and F5 needs both Ctrl and the usage flag: with
    // either one missing the action is None.
    const Case cases[] = {
        {Qt::Key_F3, true, false, false, A::Find},        {Qt::Key_F3, false, false, false, A::None},
        {Qt::Key_F3, false, true, false, A::None},        {Qt::Key_F2, false, false, false, A::FocusFindKod},
        {Qt::Key_F2, true, true, false, A::FocusFindKod}, {Qt::Key_F5, false, true, true, A::RefreshNormRes},
        {Qt::Key_F5, false, true, false, A::None},        {Qt::Key_F5, false, false, true, A::None},
        {Qt::Key_F4, true, true, true, A::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TForm1FindWords::FormKeyUp(c.key, c.alt, c.ctrl, c.usage), c.action) << c.key;
}

} // namespace
