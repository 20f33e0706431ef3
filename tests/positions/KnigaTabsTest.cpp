// The book tabs over the demo base G: the contents tree bound at opening,
// variant 2 filled on its first showing, the place of variant 1 kept over a
// visit to variant 2 and used once, the tree cleared when the base closes;
// going to a position by its code (in the contents, among the unbound
// positions, in variant 1, the nearest position) and between the variants.

#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaPath.h"
#include "support/DemoBaseFixture.h"
#include "support/KnigaPortsOf.h"
#include "support/RecordingNavigator.h"

#include "contents/KnigaNodeColors.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "core/OpenBase.h"
#include "core/WIniFile.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/dbf/Table.h"

#include <algorithm>
#include <optional>

using namespace testing_support;

// Runs the two book tabs with no window: a headless tree serves as the contents view, and a
// recording navigator collects the codes handed to variant 1. A test opens a generated demo base,
// calls the commands through tabs(), then reads the outcome from the state parts, the recorded
// view and the tree. Expected node ids and codes come from the plan behind the base, not from the
// code under test. The tree and the ports must be in place before a base is opened, because
// opening binds the tree.
class KnigaTabs : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        // The inherited SetUp goes first, since the lines below use the world, form and view of
        // the base fixture.
        DemoBaseFixture::SetUp();
        // The port stays owned by the fixture; the state only gets its address, which is good
        // while the fixture lives.
        part<KnigaState>().BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        // The views above the contents: the codes the tree hands to variant 1.
        world->provide<Navigator>(views);
        // The ports are made from the form, so they are set here and not at construction, and
        // ahead of InstallKniga and tabs(), which both take them.
        knigaPorts.Set(KnigaPortsOf(*form));
        InstallKniga(*world, knigaPorts);
        // Tests start with the variants shown; with this item off the tabs are hidden, as the test
        // of its command checks.
        view.checked[QStringLiteral("ShowVariantKnigaItem1")] = true;
    }
    void TearDown() override
    {
        // The tree port is a member of this derived class and is destroyed before the members of
        // the base fixture. The contents tree bound to it is therefore dropped here, while the
        // port still exists.
        part<KnigaState>().KnigaID.reset();
        DemoBaseFixture::TearDown();
    }
    // Makes a new object for each call, so whatever must last from one command to the next has to
    // live in the state parts, the view or the tree.
    TForm1KnigaTabs tabs() { return TForm1KnigaTabs(*form, view, *knigaPorts); }
    HandedLater<KnigaPorts> knigaPorts;

    // The norm positions bound to a contents node, in key order.
    std::vector<basegen::Position> boundNorms() const
    {
        std::vector<basegen::Position> list;
        // A negative node number marks a position bound to no contents node. Leaving those out
        // also makes the result fit for nodeId(), which uses the number as an index.
        for (const basegen::Position& p : plan.positions)
            if (p.node >= 0 && p.role == basegen::Role::Norm)
                list.push_back(p);
        // The tests take the front, the back and neighbours of this list, which mean something
        // only once it is in key order.
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        return list;
    }
    // Indexes the plan with no range check, so the position must have a node number of zero or
    // more. The answer is the planned link, even after rewrite() has changed the rows.
    QByteArray nodeId(const basegen::Position& p) const { return plan.nodes[size_t(p.node)].id; }

    // Every row of the position through a handle of the test's own: DED
    // rewritten, or the rows deleted when `ded` is null.
    void rewrite(const basegen::Position& p, const std::optional<QByteArray>& ded)
    {
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        // The range below is given as four key parts, so the table has to be opened on the index
        // made of them.
        o.index = QStringLiteral("TSTPR_IND");
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(OpenBase::OpenFile(t, part<MainWindowState>().Base.File(schema::TableId::OPoz).str(), o));
        // The ten-byte key splits into 1 + 3 + 3 + 3 bytes. Equal lower and upper bounds keep just
        // the rows of this one position.
        t->SetRange({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)},
                    {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)});
        ASSERT_GT(t->RecordCount(), 0);
        t->First();
        while (!t->Eof()) {
            if (!ded) {
                // The loop counts on Delete to bring up the following row, so a Next here would
                // skip one; the edit branch below has to step by itself.
                t->Delete();
                continue;
            }
            t->Edit();
            t->FieldByName("DED").SetAsString(*ded);
            t->Post();
            t->Next();
        }
    }
    WKnigaID& shownTree()
    {
        // A base must be open by now, since opening binds the tree looked up below. Showing the
        // tab fills that tree if it is still empty.
        tabs().KnigaIDTabSheet1Show();
        WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(*form);
        EXPECT_NE(kniga, nullptr);
        return *kniga;
    }

    kniga::HeadlessTreeView tree;
    RecordingNavigator views;
};

TEST_F(KnigaTabs, TheOpeningBindsTheTreeAndVariantTwoFillsItOnItsFirstShowing)
{
    KnigaState& knigaState = part<KnigaState>();
    open('G');
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(*form);
    ASSERT_NE(kniga, nullptr);
    // Opening only binds the tree; with the first page active, reading the contents is put off
    // until the tab is shown.
    EXPECT_EQ(kniga->Model()->rowCount(), 0);

    tabs().KnigaIDTabSheet1Show();
    EXPECT_GT(kniga->Model()->rowCount(), 0);
    ASSERT_NE(kniga->Selected(), nullptr);
    EXPECT_EQ(kniga->Selected()->Row, 0);
    EXPECT_TRUE(view.text("PanelForName1").startsWith(QStringLiteral("Оглавление: ")));
    // Showing the tab also follows the selection: the positions list is keyed by the node that
    // became selected.
    EXPECT_EQ(knigaState.RaszenkiListKey, kniga->GetSelectedID());

    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    // The pointer is used after the close on purpose: closing empties the tree and the list key
    // but leaves the object in place.
    EXPECT_EQ(kniga->Model()->rowCount(), 0);
    EXPECT_TRUE(knigaState.RaszenkiListKey.isEmpty());
}

TEST_F(KnigaTabs, VariantOneComesBackToTheSameCollectionFilterAndRowOnce)
{
    SbornikState& sbornik = part<SbornikState>();
    KnigaState& kniga = part<KnigaState>();
    open('G', 1);
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    // The last row is chosen so that a return to it cannot be confused with a cursor resting on
    // the first row.
    t.Last();
    const quint32 row = t.RecNo();
    const QByteArray tip = sbornik.CurSbornik.TIP, sbor = sbornik.CurSbornik.SBOR;

    tabs().KnigaIDTabSheet1Show();
    ASSERT_TRUE(kniga.SavedView.Saved);
    // Both the cursor and the collection name are disturbed, so the checks after the return can
    // pass only if the saved place was really put back.
    t.First();
    sbornik.CurSbornik.Naim = QStringLiteral("другой");

    tabs().KnigaTabSheet1Show();
    // Clearing this flag is what limits the restoration to one time.
    EXPECT_FALSE(kniga.SavedView.Saved);
    EXPECT_EQ(sbornik.CurSbornik.TIP, tip);
    EXPECT_EQ(sbornik.CurSbornik.SBOR, sbor);
    EXPECT_NE(sbornik.CurSbornik.Naim, QStringLiteral("другой"));
    EXPECT_EQ(t.RecNo(), row);

    // Shown again without a visit to variant 2: nothing is restored a second time.
    t.First();
    // A second restoration would put the cursor back on the last row, where `row` was taken.
    const quint32 first = t.RecNo();
    tabs().KnigaTabSheet1Show();
    EXPECT_EQ(t.RecNo(), first);
}

namespace {

// Plays a colour dialog that the user cancels: false reports that nothing was chosen, and the
// counter shows that the dialog was asked for.
class NoColourChosen : public KnigaDialogPort {
public:
    bool runOglavlColorTable(KnigaNodeColors&) override
    {
        ++runs;
        return false;
    }
    int runs = 0;
};

} // namespace

TEST_F(KnigaTabs, TheBoundTreeTakesTheStoredColoursAndTheCommandRepaintsEvenOnCancel)
{
    MainWindowState& state = part<MainWindowState>();
    const QString section = QStringLiteral("SelectTable");
    // The settings are written before the base is opened, because the tree takes its colours and
    // styles when it is bound.
    WIniFile().WriteInteger(state.IniFileName, section, QStringLiteral("TABLE_Color"), 5);
    WIniFile().WriteBool(state.IniFileName, section, QStringLiteral("bFontBold"), false);
    open('G');
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(*form);
    ASSERT_NE(kniga, nullptr);
    EXPECT_EQ(kniga->GetKindColor('T'), 5u);
    // Only the colour of kind 'T' was stored above, so kind 'S' shows its default.
    EXPECT_EQ(kniga->GetKindColor('S'), 32768u);
    EXPECT_FALSE(kniga->GetLevelStyle(2).Bold);

    NoColourChosen dialogs;
    // Opening may already have refreshed the view, so the check compares with the count at this
    // point and not with zero.
    const int repaints = view.refreshed;
    tabs().NodesColorItem1Click(dialogs);
    EXPECT_EQ(dialogs.runs, 1);
    EXPECT_GT(view.refreshed, repaints);
    EXPECT_EQ(kniga->GetKindColor('T'), 5u);
}

TEST_F(KnigaTabs, ACodeInEitherLetterCaseSelectsItsPositionUnderTheNodeItsLinkNames)
{
    KnigaState& knigaState = part<KnigaState>();
    open('G');
    const std::vector<basegen::Position> norms = boundNorms();
    ASSERT_GT(norms.size(), 2u);
    // A position from the middle of the list is not one that a search stopping at either end would
    // hit.
    const basegen::Position& p = norms[norms.size() / 2];
    WKnigaID& kniga = shownTree();

    // Three spellings of one code: as printed, with the first letter in lower case, and with a
    // leading blank.
    const QString typed[] = {p.code, p.code.left(1).toLower() + p.code.mid(1), QStringLiteral(" ") + p.code};
    for (const QString& code : typed) {
        SCOPED_TRACE(code.toStdString());
        // The nodes are closed before each spelling, so that the search has to open the way down
        // to the position again.
        tabs().CloseAllNodesItem1Click();
        tabs().GotoPositionInKnigaID(code);
        ASSERT_TRUE(kniga.IsSelectedNorma());
        EXPECT_EQ(kniga.GetNodeKod(kniga.Selected()), p.code);
        EXPECT_EQ(kniga.GetSelectedParentID(), nodeId(p));
        // The selection was followed: the list key, the name panel, the position shown.
        EXPECT_EQ(knigaState.RaszenkiListKey, nodeId(p));
        EXPECT_EQ(view.text("PanelForName1"),
                  QStringLiteral("Оглавление: ") + kniga.GetSelectedParent()->Caption.trimmed());
        // The four parts joined give the full ten-byte key, so this compares collection, table and
        // position at once.
        EXPECT_EQ(knigaState.TSTP.TIP + knigaState.TSTP.SBOR + knigaState.TSTP.TABL + knigaState.TSTP.POZ, p.key);
        // The field text is padded to three characters because the slice of the key keeps its
        // trailing blanks.
        EXPECT_EQ(part<MainWindowState>().O_POZ_Table->FieldByName("POZ").AsString().leftJustified(3, ' '),
                  p.key.mid(7, 3));
    }
    EXPECT_TRUE(views.codes(QStringLiteral("GotoKodInKniga1")).isEmpty());
    EXPECT_EQ(view.pages.value("KnigaPageControl1"), 0) << "the page is left as it is";

    tabs().GotoPositionInKnigaID(QString());
    EXPECT_EQ(kniga.GetNodeKod(kniga.Selected()), p.code) << "an empty code does nothing";
}

TEST_F(KnigaTabs, AnUnboundPositionIsFoundAmongThePositionsNotInTheContents)
{
    make('G');
    openCollection(0);
    const basegen::Position p = boundNorms().front();
    // An empty link is written before the first showing, so the tree is filled from rows that
    // already lack it.
    rewrite(p, QByteArray());
    WKnigaID& kniga = shownTree();

    const WKnigaID::Node& last = *kniga.TreeModel().Root().Children.back();
    // The node for positions outside the contents comes last at the top level; the search below
    // has to end inside it.
    ASSERT_EQ(last.Rec.ID, WKnigaID::GetKeyNeVOglavlenii());
    tabs().GotoPositionInKnigaID(p.code);
    ASSERT_TRUE(kniga.IsSelectedNorma()) << kniga.GetSelectedText().toStdString();
    EXPECT_EQ(kniga.GetNodeKod(kniga.Selected()), p.code);
    EXPECT_TRUE(kniga.IsNodeNeVOglavlenii(kniga.GetSelectedParent()));
    EXPECT_TRUE(views.codes(QStringLiteral("GotoKodInKniga1")).isEmpty());
}

TEST_F(KnigaTabs, APositionOutsideTheTreeIsShownInVariantOneAndTheTreesPlaceKept)
{
    SbornikState& sbornik = part<SbornikState>();
    MainWindowState& state = part<MainWindowState>();
    make('G');
    openCollection(0);
    const basegen::Position p = boundNorms().back();
    // This link is not empty but leads to no node, so the position is neither in the contents nor
    // among the unbound ones, and only variant 1 can show it.
    rewrite(p, QByteArrayLiteral("ZZZZ9999"));
    WKnigaID& kniga = shownTree();
    // Emptied so that a value found here afterwards proves that the call itself read the
    // collection list.
    sbornik.CurSbornik.TIP.clear();

    // The place before the call: a contents node with a long caption.
    tabs().GotoPositionInKnigaID(boundNorms().front().code);
    ASSERT_TRUE(kniga.IsSelectedNorma());
    const QByteArray parent = kniga.GetSelectedParentID();
    // Moves the selection from the position up to its node, because the place to be kept must be a
    // node that is not a position.
    ASSERT_TRUE(kniga.GotoNodeID(parent));
    // With 81 characters the caption is one over the limit: the kept text is the first 80 and
    // three dots, 83 in all.
    const QString caption = QString(81, u'я');
    kniga.SetSelectedText(caption);
    // Starts on the page of variant 2, so the switch to page 0 can be seen.
    view.pages["KnigaPageControl1"] = 1;

    tabs().GotoPositionInKnigaID(p.code);
    EXPECT_EQ(views.codes(QStringLiteral("GotoKodInKniga1")), QStringList{p.code});
    EXPECT_EQ(view.pages.value("KnigaPageControl1"), 0);
    EXPECT_EQ(state.ZakladkaID.Text[0], QString()) << "a node that is not a position keeps no code";
    EXPECT_EQ(state.ZakladkaID.Text[1], caption.left(80) + QStringLiteral("..."));
    EXPECT_EQ(state.ZakladkaID.Text[2], QString::fromLatin1(parent));
    EXPECT_FALSE(sbornik.CurSbornik.TIP.isEmpty()) << "the collection list was read for variant 1";
    // The place saved for variant 1 must name the collection now on show, or the next showing
    // would bring back another one.
    EXPECT_EQ(part<KnigaState>().SavedView.Sbornik.TIP, sbornik.CurSbornik.TIP);
    ASSERT_NE(kniga.Selected(), nullptr);
    EXPECT_EQ(kniga.Selected()->Row, 0) << "the tree is closed on its first node";
}

TEST_F(KnigaTabs, ACodeNotInTheBaseShowsTheNodeOfTheNextPositionWithNoPositionSelected)
{
    make('G');
    openCollection(0);
    const std::vector<basegen::Position> norms = boundNorms();
    // A gone position whose successor in key order lies under another node.
    size_t i = 0;
    // Stops at the first index above zero whose successor has another node. With nodes 4, 4, 4, 7
    // it passes index 0 by rule and index 1 because 4 equals 4, then stops at 2, where 7 follows
    // 4.
    while (i + 1 < norms.size() && (norms[i + 1].node == norms[i].node || i == 0))
        ++i;
    // Fails when the loop ran to the end of the list without finding such a pair.
    ASSERT_LT(i + 1, norms.size());
    // Nothing lies between the two in key order.
    for (const basegen::Position& q : plan.positions)
        ASSERT_FALSE(q.key > norms[i].key && q.key < norms[i + 1].key) << q.code.toStdString();
    // No value means that the rows are deleted, so the code typed below has no position left in
    // the base.
    rewrite(norms[i], std::nullopt);
    WKnigaID& kniga = shownTree();

    tabs().GotoPositionInKnigaID(norms[i].code);
    EXPECT_FALSE(kniga.IsSelectedNorma());
    // Index i + 1 is the next key still present. Its node differs from that of the deleted
    // position, so selecting the old node would fail here.
    EXPECT_EQ(kniga.GetSelectedID(), nodeId(norms[i + 1]));
    EXPECT_EQ(part<KnigaState>().RaszenkiListKey, nodeId(norms[i + 1])) << "the node's positions are listed";
    EXPECT_TRUE(views.codes(QStringLiteral("GotoKodInKniga1")).isEmpty());
}

TEST_F(KnigaTabs, GoingToTheBookAndBackKeepsThePosition)
{
    open('G');
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    t.First();
    // Two steps from the first row give the third, so a command that falls back to the first
    // position is noticed.
    t.MoveBy(2);
    const QString code =
        TForm1KodNormativa(*form).MakeKodNormativa({t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                                                    t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString()});
    WKnigaID& kniga = shownTree();
    // The command picks its direction by the active page, so the page is set explicitly before the
    // first call.
    view.pages["KnigaPageControl1"] = 0;

    tabs().GotoKnigaVariantItem1Click();
    EXPECT_EQ(view.pages.value("KnigaPageControl1"), 1);
    ASSERT_TRUE(kniga.IsSelectedNorma());
    EXPECT_EQ(kniga.GetNodeKod(kniga.Selected()), code);

    // The same command now starts from page 1 and therefore goes the other way, handing the code
    // to variant 1.
    tabs().GotoKnigaVariantItem1Click();
    EXPECT_EQ(view.pages.value("KnigaPageControl1"), 0);
    EXPECT_EQ(views.codes(QStringLiteral("GotoKodInKniga1")), QStringList{code});
}

TEST_F(KnigaTabs, ThePathLineShowsTheLevelsInTheirColoursOrTheChainOfTheRowsLink)
{
    KnigaState& knigaState = part<KnigaState>();
    MainWindowState& state = part<MainWindowState>();
    open('G');
    std::vector<KnigaState::stPathLine> shown;
    // Stands in for the window that draws the lines; the last set drawn is kept in `shown` for the
    // checks.
    knigaState.ShowOglavlLines = [&shown](const std::vector<KnigaState::stPathLine>& lines) { shown = lines; };
    const basegen::Position p = boundNorms().front();
    WKnigaID& kniga = shownTree();
    // The active page decides which form of the path is made: the levels of the tree for page 1,
    // the chain of the row's link for page 0.
    view.pages["KnigaPageControl1"] = 1;
    tabs().GotoPositionInKnigaID(p.code);
    ASSERT_TRUE(kniga.IsSelectedNorma());

    // Variant 2: root first, down to the node that holds the position.
    TForm1KnigaPath(*form, view).ShowOglavlTab(*state.O_POZ_Table);
    ASSERT_GE(shown.size(), 2u);
    const WKnigaID::Node* holder = kniga.GetSelectedParent();
    EXPECT_EQ(shown.back().Text, QStringLiteral("> ") + holder->Caption);
    // A level is drawn in the colour of its node's own kind, so the expected colour is asked from
    // the tree and not written as a number.
    EXPECT_EQ(shown.back().Color, kniga.GetKindColor(holder->Rec.Vid));
    EXPECT_EQ(shown.front().Color, kniga.GetKindColor('U')) << "a built-in category on top";

    // Variant 1: one black line, the names from the top down to the row's node.
    view.pages["KnigaPageControl1"] = 0;
    TForm1KnigaPath(*form, view).ShowOglavlTab(*state.O_POZ_Table);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Color, 0u);
    EXPECT_TRUE(shown[0].Text.endsWith(QStringLiteral(" -> ") + kniga.GetNodeNaim(holder).trimmed()))
        << shown[0].Text.toStdString();
    // Without a window to draw in, plain text in the box.
    knigaState.ShowOglavlLines = nullptr;
    rewrite(p, QByteArray());
    // The link was changed through another table handle; the refresh makes this one read the row
    // again.
    state.O_POZ_Table->Refresh();
    TForm1KnigaPath(*form, view).ShowOglavlTab(*state.O_POZ_Table);
    EXPECT_EQ(view.text("OglavlRichEdit1"), QString()) << "an empty link gives an empty line";
    // A table without DED (the units) leaves the line as it was.
    ASSERT_TRUE(state.ED_IZM_Table.Active());
    // Makes sure that this table really lacks the field, otherwise the check below would prove
    // nothing.
    ASSERT_EQ(state.ED_IZM_Table->FindField("DED"), nullptr);
    // The box is empty after the previous step, so a known text is put in to tell a line left
    // alone from a line cleared.
    view.setText(QStringLiteral("OglavlRichEdit1"), QStringLiteral("путь"));
    TForm1KnigaPath(*form, view).ShowOglavlTab(*state.ED_IZM_Table);
    EXPECT_EQ(view.text("OglavlRichEdit1"), QStringLiteral("путь"));
}

TEST_F(KnigaTabs, EnterClosesAnOpenNodeAndOpensItAgainWithItsCountF2GoesToTheCodeBox)
{
    open('G');
    WKnigaID& kniga = shownTree();
    WKnigaID::Node* first = kniga.Selected();
    ASSERT_NE(first, nullptr);
    // Opened by hand so that the first Enter has something to close.
    kniga.Expand(*first);
    ASSERT_TRUE(first->Expanded);

    EXPECT_TRUE(tabs().KnigaIDTreeView1KeyDown(Qt::Key_Return));
    EXPECT_FALSE(first->Expanded);
    // A stale text is put in the status panel, so the count checked below must have been written
    // by the second key press.
    view.status[5] = QStringLiteral("old");
    EXPECT_TRUE(tabs().KnigaIDTreeView1KeyDown(Qt::Key_Enter));
    ASSERT_TRUE(first->Expanded);
    EXPECT_EQ(view.status.value(5), QStringLiteral("Позиций: %1").arg(kniga.TreeModel().VisibleRows(*first)));
    EXPECT_TRUE(tabs().KnigaIDTreeView1KeyDown(Qt::Key_F2));
    EXPECT_EQ(view.focused, QStringLiteral("FindKodComboBox1"));
    EXPECT_FALSE(tabs().KnigaIDTreeView1KeyDown(Qt::Key_F10)) << "binding a position waits for its command";
}

TEST_F(KnigaTabs, OpeningOnVariantTwoShowsTheTreeABaseWithoutContentsHidesBothTabs)
{
    // The page is set before the base is opened; this makes the opening fill the tree at once
    // instead of waiting for a showing.
    view.pages["KnigaPageControl1"] = 1;
    open('G');
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(*form);
    ASSERT_NE(kniga, nullptr);
    EXPECT_GT(kniga->Model()->rowCount(), 0) << "shown at once";
    EXPECT_TRUE(view.visible.value("KnigaIDTabSheet1"));
    EXPECT_TRUE(view.visible.value("KnigaTabSheet1"));
    EXPECT_EQ(view.pages.value("KnigaPageControl1"), 1);

    // An older base the contents check has not seen: no DED.
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    options.withOptional = false;
    make('M');
    openCollection(0);
    EXPECT_EQ(TForm1KnigaTabs::ActiveTree(*form), nullptr);
    // The default of true makes the check fail if nothing was recorded for the tab at all.
    EXPECT_FALSE(view.visible.value("KnigaIDTabSheet1", true));
    EXPECT_FALSE(view.visible.value("KnigaTabSheet1", true));
    EXPECT_EQ(view.pages.value("KnigaPageControl1"), 0);
}

TEST_F(KnigaTabs, TheShowVariantCommandHidesTheTabsAndBindsTheTreeAgain)
{
    MainWindowState& state = part<MainWindowState>();
    open('G');
    // The menu item turns itself over before its command runs.
    ASSERT_TRUE(view.checked.value("ShowVariantKnigaItem1"));
    // Set by hand, because the command reads the item's state and does not turn it over.
    view.checked["ShowVariantKnigaItem1"] = false;
    tabs().ShowVariantKnigaItem1Click();
    EXPECT_FALSE(view.checked.value("ShowVariantKnigaItem1"));
    // Begins as the opposite of the expected value, so a read that leaves it untouched cannot
    // pass.
    bool stored = true;
    WIniFile().ReadBool(state.IniFileName, QStringLiteral("Kniga"), QStringLiteral("ShowVariantKniga"), stored);
    EXPECT_FALSE(stored);
    EXPECT_FALSE(view.visible.value("KnigaIDTabSheet1", true));
    EXPECT_EQ(view.pages.value("KnigaPageControl1"), 0);

    view.checked["ShowVariantKnigaItem1"] = true;
    tabs().ShowVariantKnigaItem1Click();
    EXPECT_TRUE(view.visible.value("KnigaIDTabSheet1"));
    WIniFile().ReadBool(state.IniFileName, QStringLiteral("Kniga"), QStringLiteral("ShowVariantKniga"), stored);
    EXPECT_TRUE(stored);
    // The tree is looked up anew, since the command has bound it again.
    WKnigaID& kniga = shownTree();
    EXPECT_GT(kniga.Model()->rowCount(), 0);
}

TEST_F(KnigaTabs, TheRefillAfterTheCollectionChooserStartsAFilledTreeAfresh)
{
    KnigaState& knigaState = part<KnigaState>();
    open('G');
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(*form);
    ASSERT_NE(kniga, nullptr);
    TForm1KnigaTabs::RefillKnigaID(*form, view);
    EXPECT_EQ(kniga->Model()->rowCount(), 0) << "a tree not yet shown waits for its showing";

    const basegen::Position p = boundNorms().front();
    tabs().KnigaIDTabSheet1Show();
    tabs().GotoPositionInKnigaID(p.code);
    // The number of top rows before the refill; filling without clearing first would leave more
    // rows than this.
    const int top = kniga->Model()->rowCount();
    ASSERT_FALSE(knigaState.RaszenkiListKey.isEmpty());
    TForm1KnigaTabs::RefillKnigaID(*form, view);
    EXPECT_EQ(kniga->Model()->rowCount(), top);
    // The selected position is gone with the old nodes, so its list key must not outlive them.
    EXPECT_TRUE(knigaState.RaszenkiListKey.isEmpty());
    // Going to the position had opened the nodes above it; finding all top nodes closed shows that
    // they were built afresh.
    for (int r = 0; r < top; ++r)
        EXPECT_FALSE(kniga->NodeOf(kniga->Model()->index(r, 0))->Expanded) << r;
}
