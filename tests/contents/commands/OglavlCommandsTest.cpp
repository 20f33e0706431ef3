// The contents commands of book variant 2 over the demo base G with their
// dialogs scripted: find (new, continued, nothing found, the bookmark kept,
// settings only when not cancelled), the book filter (its keys in order, the
// listing filtered and back), binding positions to another node and
// unbinding them, deleting, cutting and pasting nodes from the tab,
// entering a unit, sorting nodes by code, the table record's caption and
// the contents modification's order with a fake job.

#include "contents/InstallKniga.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "protocols/InstallProtocols.h"
#include "support/DemoBaseFixture.h"
#include "support/NoticeRecorder.h"
#include "support/ScriptedProtocols.h"

#include "contents/ContentsKeys.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TViewIDPositionOps.h"
#include "contents/TreeViewPort.h"
#include "contents/UpgradeContentsJob.h"
#include "contents/WKnigaID.h"
#include "contents/commands/OglavlDialogPort.h"
#include "contents/commands/TForm1OglavlCommands.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CopyPasteState.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "support/KnigaPortsOf.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSet>

#include <algorithm>
#include <map>
#include <set>

using namespace testing_support;

namespace {

// Each method first logs its call and then answers from the script of the same dialog. With no
// script set, the answer is the refusing one (false, 2 or -1), so a command that opens a dialog
// the test did not script backs out instead of throwing from an empty std::function.
struct ScriptedOglavlDialogs : OglavlDialogPort {
    std::function<bool(bool&, KnigaFilterSettings&)> filter;
    // The result steers the command: in these tests 1 starts a new search with the returned text
    // and kind, 6 continues the previous search, and 2 cancels.
    std::function<int(QString&, char&, bool)> find;
    std::function<bool(ModifOglavSettings&, const QString&)> modif;
    std::function<bool(bool&, bool&)> sort;
    // The result 1 stands for a node accepted, 0 for nothing applied and -1 for a closed dialog.
    // The chosen node does not come back through the arguments: the script writes it to
    // CurSbornik.ID, which is also where the command leaves the node to open at. The bool
    // reference reports that the contents were edited inside the dialog.
    std::function<int(bool, bool&)> chooser;
    std::function<bool(const QString&, QByteArray&, QString&)> edIzm;
    // A test that expects no dialog at all checks that this list is empty. Calls are logged even
    // when no script is set, so an empty list proves that none was opened.
    QStringList calls;

    bool runFilterSettings(const QString&, const QString&, bool& mode, KnigaFilterSettings& s) override
    {
        calls << "filter";
        return filter && filter(mode, s);
    }
    int runFindInOglavlenie(QString& text, char& vid, bool continueAllowed) override
    {
        calls << QStringLiteral("find %1").arg(continueAllowed);
        return find ? find(text, vid, continueAllowed) : 2;
    }
    bool runModifOglav(ModifOglavSettings& s, const QString& subType) override
    {
        calls << "modif";
        return modif && modif(s, subType);
    }
    bool runSortNodeByCode(const QString&, bool& all, bool& children) override
    {
        calls << "sort";
        return sort && sort(all, children);
    }
    int runSelectOglavlenie(bool acceptAny, bool& changed) override
    {
        calls << QStringLiteral("chooser %1").arg(acceptAny);
        return chooser ? chooser(acceptAny, changed) : -1;
    }
    bool runSelectEdIzm(const QString& name, QByteArray& kei, QString& chosen) override
    {
        calls << "edizm";
        return edIzm && edIzm(name, kei, chosen);
    }
    bool editOglavlParameters(WKnigaID&) override { return false; }
    bool editTable(const QByteArray&, const QByteArray&, const QByteArray&, QString&, QString&) override
    {
        return false;
    }
};

// The commands run against a real generated base on disk, with a headless tree, scripted dialogs
// and scripted messages around them. Expected values come from the plan the base was generated
// from. Results are read back from the dbf files through separate handles, so a change that stayed
// in memory only would fail the checks.
class OglavlCommands : public DemoBaseFixture {
protected:
    // The order matters. The view binding, the ports and the checked menu item are in place before
    // the base is opened, and showing the contents tab comes last because that is what gives the
    // form its active tree. The closing assertion protects kniga(), which dereferences that tree
    // without a check.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        // Every tree the form makes is given the same headless view, so a test that closes and
        // reopens the base goes on with this one member.
        part<KnigaState>().BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        knigaPorts.Set(testing_support::KnigaPortsOf(*form));
        InstallKniga(*world, knigaPorts);
        InstallProtocols(*world, *navigator, protocols);
        view.checked[QStringLiteral("ShowVariantKnigaItem1")] = true;
        open('G');
        view.pages[QStringLiteral("KnigaPageControl1")] = 1;
        tabs().KnigaIDTabSheet1Show();
        ASSERT_NE(TForm1KnigaTabs::ActiveTree(*form), nullptr);
    }
    void TearDown() override
    {
        // The members of this class, the view among them, are destroyed before those of the base
        // fixture. The contents tree bound to that view is therefore released here, while the view
        // still exists.
        part<KnigaState>().KnigaID.reset();
        DemoBaseFixture::TearDown();
    }
    TForm1KnigaTabs tabs() { return TForm1KnigaTabs(*form, view, *knigaPorts); }
    // Each call builds a fresh command object, so nothing survives from one command to the next
    // inside it. What a later command needs, such as the nodes of a cut or the search counter, has
    // to live in the form's parts, the settings file or the shared clipboard.
    TForm1OglavlCommands commands()
    {
        return TForm1OglavlCommands(*form, view, *controls, port, clipboard, *knigaPorts);
    }
    // Must be Set before it is dereferenced. SetUp does so ahead of InstallKniga, and both tabs()
    // and commands() rely on it.
    HandedLater<KnigaPorts> knigaPorts;
    // The tree is looked up on each call instead of being kept, so after the base is closed and
    // opened again this yields the tree that is active then.
    WKnigaID& kniga() { return *TForm1KnigaTabs::ActiveTree(*form); }
    QString zen(const QString& file) const
    {
        // The contents table n_tabl.dbf lies in the same folder as the positions table, so the
        // path is built from the location of the latter.
        return QFileInfo(part<MainWindowState>().Base.File(schema::TableId::OPoz).str()).absolutePath() + u'/' + file;
    }

    // A node of the plan by kind, with at least `children` child nodes and
    // `positions` bound norms.
    const basegen::Node* planNode(char vid, int children = 0, int positions = 0) const
    {
        // The first match in plan order wins, and null means that the plan has none. Two kinds of
        // link are followed: children name their parent by id in ded, while positions name their
        // node by its index in plan.nodes, which is why the index is passed on to positionsOf.
        for (size_t i = 0; i < plan.nodes.size(); ++i) {
            const basegen::Node& n = plan.nodes[i];
            if (n.vid != vid)
                continue;
            if (int(childrenOf(n.id).size()) >= children && int(positionsOf(int(i)).size()) >= positions)
                return &n;
        }
        return nullptr;
    }
    std::vector<const basegen::Node*> childrenOf(const QByteArray& id) const
    {
        // Direct children only, in plan order. The pointers lead into plan.nodes and stay good
        // only while that vector is left alone.
        std::vector<const basegen::Node*> out;
        for (const basegen::Node& n : plan.nodes)
            if (n.ded == id)
                out.push_back(&n);
        return out;
    }
    std::vector<basegen::Position> positionsOf(int node) const
    {
        std::vector<basegen::Position> out;
        for (const basegen::Position& p : plan.positions)
            if (p.node == node)
                out.push_back(p);
        return out;
    }
    // Two tables with positions, the first with at least two, and the first
    // position of the first; false when the plan has none.
    bool bindingCase(const basegen::Node*& from, const basegen::Node*& to, basegen::Position& moved) const
    {
        // Two positions are asked of the first table so that one remains bound there after the
        // other is moved away.
        from = planNode('T', 0, 2);
        to = nullptr;
        // The loop runs to the end, so the last suitable table is taken. The address of n minus
        // the start of the vector gives the index that positionsOf expects.
        for (const basegen::Node& n : plan.nodes)
            if (from && n.vid == 'T' && n.id != from->id && !positionsOf(int(&n - plan.nodes.data())).empty())
                to = &n;
        if (!from || !to)
            return false;
        moved = positionsOf(int(from - plan.nodes.data())).front();
        return true;
    }
    // The ten-byte key of a row: TIP and the three parts padded to 3.
    static QByteArray keyOf(dbf::Table& t)
    {
        // With a one-letter TIP the parts start at fixed offsets 1, 4 and 7. For example TIP "E",
        // SBOR "1", TABL "2" and POZ "15" give "E1  2  15 ", ten bytes. The padding has to match
        // the plan's keys exactly, since keys are compared byte for byte.
        QByteArray key = kniga::chopBlanks(t.FieldByName("TIP").AsString());
        for (const char* f : {"SBOR", "TABL", "POZ"})
            key += kniga::chopBlanks(t.FieldByName(f).AsString()).leftJustified(3, ' ');
        return key;
    }
    // DED of every row of a position.
    QList<QByteArray> dedsOf(const QByteArray& key)
    {
        // A position may take several rows, and a command has to treat them alike, so one value is
        // returned for each row found. The table is opened anew on every call and shows what is
        // stored, not the state of the form's own handle.
        dbf::Table t;
        t.SetTableName(part<MainWindowState>().Base.File(schema::TableId::OPoz).str());
        t.Open();
        QList<QByteArray> deds;
        for (t.First(); !t.Eof(); t.Next())
            if (keyOf(t) == key)
                deds << kniga::chopBlanks(t.FieldByName("DED").AsString());
        EXPECT_FALSE(deds.isEmpty()) << key.toStdString();
        // The missing position has already been reported as a failure above. The filler keeps
        // callers that take front() from reading an empty list.
        if (deds.isEmpty())
            deds << "none";
        return deds;
    }
    // PORYADOK and DED of the main row of a contents node.
    std::pair<QByteArray, QByteArray> nodeRow(const QByteArray& id)
    {
        // Only the row with the first ROST letter counts as the main one; further rows with the
        // same ID are passed over. Blanks are cut from both values, so a PORYADOK of blanks
        // compares equal to an empty one.
        dbf::Table t;
        t.SetTableName(zen("n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (kniga::chopBlanks(t.FieldByName("ID").AsString()) == id &&
                t.FieldByName("ROST").AsString() == growth::Letter(0))
                return {kniga::chopBlanks(t.FieldByName("PORYADOK").AsString()),
                        kniga::chopBlanks(t.FieldByName("DED").AsString())};
        // Two empty values mean that no main row with this id exists. The deletion test takes this
        // as proof that the node is gone, and checks both values because an empty DED alone could
        // also belong to a node without a parent.
        return {};
    }
    QStringList iniKeys(const QString& section)
    {
        // The file is read as plain text because the order of the keys is part of what is checked.
        // A missing file and a missing section both give an empty list, which the tests read as
        // "nothing was written".
        QFile f(part<MainWindowState>().IniFileName);
        QStringList keys;
        if (!f.open(QIODevice::ReadOnly))
            return keys;
        bool in = false;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QByteArray l = line.trimmed();
            // Each header line switches collecting on or off, so keys are taken from the line
            // after "[section]" up to the next header of another name.
            if (l.startsWith('['))
                in = l == "[" + section.toLatin1() + "]";
            else if (in && l.contains('='))
                keys << QString::fromLatin1(l.left(l.indexOf('=')));
        }
        return keys;
    }

    kniga::HeadlessTreeView tree;
    ScriptedOglavlDialogs port;
    ScriptedProtocolDialogs protocols;
    // Shared by every object that commands() returns; this is how a cut reaches the paste that
    // follows it.
    TSelectSbornikIDOps::stCopyItem clipboard;
};

TEST_F(OglavlCommands, FindNewContinuedAndNothingFoundWithTheSelectionAndBookmarkBack)
{
    MainWindowState& state = part<MainWindowState>();
    KnigaState& contentsBook = part<KnigaState>();
    // A table whose name no other table's name holds: one hit.
    const basegen::Node* table = nullptr;
    // The search must have exactly one possible hit, otherwise continuing it would find another
    // node instead of ending. The count includes the node itself, so 1 means that no other table
    // name contains this one. Case is ignored, and empty names are skipped because every name
    // contains them.
    for (const basegen::Node& n : plan.nodes) {
        if (n.vid != 'T' || n.name.isEmpty())
            continue;
        int holders = 0;
        for (const basegen::Node& m : plan.nodes)
            holders += m.vid == 'T' && m.name.toLower().contains(n.name.toLower());
        if (holders == 1) {
            table = &n;
            break;
        }
    }
    ASSERT_NE(table, nullptr);
    // A marker in the first bookmark slot: if a search used that slot for its own return point and
    // did not put it back, the later comparisons would show it.
    state.ZakladkaID.Text = {QStringLiteral("mine"), QString(), QString(), QString()};
    const QByteArray before = kniga().GetSelectedID();

    // Cancelled: nothing written, the counter kept.
    port.find = [](QString&, char&, bool) { return 2; };
    commands().FindInOglavlenieItem1Click();
    EXPECT_TRUE(iniKeys("FindInOglavlenieDialog").isEmpty());
    // The counter is -1 while there is no search to continue. It becomes zero or more after a hit
    // and returns to -1 once a search runs out. The dialog is offered continuing only in the
    // second state, as the checks on continueAllowed in the scripts show.
    EXPECT_EQ(contentsBook.FindInOglavlenieCounter, -1);

    // A new search among the tables.
    port.find = [&](QString& text, char& vid, bool continueAllowed) {
        EXPECT_FALSE(continueAllowed);
        text = table->name;
        vid = 'T';
        return 1;
    };
    commands().FindInOglavlenieItem1Click();
    EXPECT_EQ(kniga().GetSelectedID(), table->id);
    EXPECT_GE(contentsBook.FindInOglavlenieCounter, 0);
    EXPECT_EQ(iniKeys("FindInOglavlenieDialog"), (QStringList{"VidNode", "Context"}));
    QString vid;
    WIniFile().ReadString(state.IniFileName, QStringLiteral("FindInOglavlenieDialog"), QStringLiteral("VidNode"), vid);
    EXPECT_EQ(vid, QStringLiteral("T"));
    EXPECT_EQ(state.ZakladkaID.Text[0], QStringLiteral("mine"));

    // Continued past the only hit: the message, the selection where it went on from.
    port.find = [](QString&, char&, bool continueAllowed) {
        EXPECT_TRUE(continueAllowed);
        return 6;
    };
    // Expected messages are queued before the command because the message is shown, and answered,
    // while the command is still running.
    ui.messages.expect(QStringLiteral("Поиск закончен. Указанный текст не найден."));
    commands().FindInOglavlenieItem1Click();
    EXPECT_EQ(kniga().GetSelectedID(), table->id);
    EXPECT_EQ(contentsBook.FindInOglavlenieCounter, -1);
    EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Поиск"));
    EXPECT_EQ(ui.messages.shown().back().icon, ui::MsgIcon::Information);
    EXPECT_EQ(state.ZakladkaID.Text[0], QStringLiteral("mine")) << "the user's bookmark survives";

    // A text nowhere in the contents, from the first node.
    kniga().GotoNodeID(before);
    port.find = [](QString& text, char& vid, bool) {
        text = QStringLiteral("нет такого текста нигде");
        vid = ' ';
        return 1;
    };
    ui.messages.expect(QStringLiteral("Поиск закончен. Указанный текст не найден."));
    commands().FindInOglavlenieItem1Click();
    EXPECT_EQ(kniga().GetSelectedID(), before);
    EXPECT_EQ(contentsBook.FindInOglavlenieCounter, -1);
}

TEST_F(OglavlCommands, TheFilterWritesItsKeysInOrderListsPassingPositionsAndModeOffListsAll)
{
    MainWindowState& state = part<MainWindowState>();
    KnigaState& contentsBook = part<KnigaState>();
    // A table whose norms come in more than one edition.
    const basegen::Node* table = nullptr;
    std::vector<basegen::Position> list;
    // At least two editions are needed, or a filter on one of them would pass every position and
    // prove nothing. The loop stops as soon as a table is found, so list still holds that table's
    // positions afterwards.
    for (size_t i = 0; i < plan.nodes.size() && !table; ++i) {
        list = positionsOf(int(i));
        std::set<int> editions;
        for (const auto& p : list)
            editions.insert(p.edition);
        if (plan.nodes[i].vid == 'T' && editions.size() >= 2)
            table = &plan.nodes[i];
    }
    ASSERT_NE(table, nullptr);
    const int first = list.front().edition;
    // Asks the live tree for the positions under the table, so the count reflects the filter in
    // force at that moment. It is compared with counts worked out from the plan alone.
    const auto codesListed = [&] {
        std::vector<WKnigaID::stChild> children;
        EXPECT_TRUE(kniga().GetNodePositions(table->id, children, false));
        return int(children.size());
    };
    const auto withEdition = [&](std::set<int> editions) {
        return int(
            std::count_if(list.begin(), list.end(), [&](const auto& p) { return editions.count(p.edition) > 0; }));
    };

    port.filter = [&](bool& mode, KnigaFilterSettings& s) {
        mode = true;
        s.VersionEnabled = true;
        // The plan counts editions from 0 and the dialog from 1, so edition 0 is typed as "1".
        s.Version = QString::number(first + 1);
        return true;
    };
    commands().FilterSettingsItem1Click();
    EXPECT_TRUE(contentsBook.KnigaFilterMode);
    // All fourteen keys are written, including those of groups the script did not touch, and in
    // this order.
    EXPECT_EQ(iniKeys("KnigaFilterSettings"),
              (QStringList{"bFilterClassGruzaEnabled", "bFilterClassGruza1", "bFilterClassGruza2", "bFilterClassGruza3",
                           "bFilterClassGruza4", "bFilterClassGruzaPusto", "bFilterTransportCalcEnabled", "aKTR",
                           "bMassaBruttoEnabled", "MaskaMassaBrutto", "bVersionEnabled", "aVersion", "bResPredstavitel",
                           "aKodResPredstavitel"}));
    EXPECT_EQ(codesListed(), withEdition({first}));
    EXPECT_LT(codesListed(), int(list.size()));

    // Two editions chosen: a position of either passes.
    const int other = first == 0 ? 1 : 0;
    // VersionEnabled is not set here. It has to arrive already true from the settings stored by
    // the previous run, or the filter would not narrow the list.
    port.filter = [&](bool& mode, KnigaFilterSettings& s) {
        mode = true;
        s.Version = QStringLiteral("%1 %2").arg(other + 1).arg(first + 1);
        return true;
    };
    commands().FilterSettingsItem1Click();
    EXPECT_EQ(codesListed(), withEdition({first, other}));
    QString stored;
    WIniFile().ReadString(state.IniFileName, QStringLiteral("KnigaFilterSettings"), QStringLiteral("aVersion"), stored);
    EXPECT_EQ(stored, QStringLiteral("%1 %2").arg(other + 1).arg(first + 1)) << "the stored text as typed";

    // Cancelled: nothing changes.
    port.filter = [](bool& mode, KnigaFilterSettings&) {
        mode = false;
        return false;
    };
    commands().FilterSettingsItem1Click();
    EXPECT_TRUE(contentsBook.KnigaFilterMode);
    EXPECT_EQ(codesListed(), withEdition({first, other}));

    // Mode off: every position again, the groups kept in the settings.
    port.filter = [](bool& mode, KnigaFilterSettings&) {
        mode = false;
        return true;
    };
    commands().FilterSettingsItem1Click();
    EXPECT_EQ(codesListed(), int(list.size()));
    bool versionOn = false;
    // Switching the mode off leaves the edition group enabled in the settings, so the same filter
    // is there when the mode is switched on again.
    WIniFile().ReadBool(state.IniFileName, QStringLiteral("KnigaFilterSettings"), QStringLiteral("bVersionEnabled"),
                        versionOn);
    EXPECT_TRUE(versionOn);
}

TEST_F(OglavlCommands, BindingToAnotherNodeWritesEveryRowAndRenumbersUnbindingEmptiesAll)
{
    MainWindowState& state = part<MainWindowState>();
    SbornikState& sbornik = part<SbornikState>();
    const basegen::Node* from = nullptr;
    const basegen::Node* to = nullptr;
    basegen::Position moved;
    ASSERT_TRUE(bindingCase(from, to, moved));
    // The commands act on the selected node of the tree, so the position has to be selected first;
    // the assertion after this rules out having landed on a contents node.
    tabs().GotoPositionInKnigaID(moved.code);
    ASSERT_TRUE(kniga().IsSelectedNorma());

    // Closed without a choice: nothing.
    port.chooser = [](bool, bool&) { return -1; };
    commands().PrivOtherItem1Click();
    EXPECT_EQ(dedsOf(moved.key).front(), from->id);

    // The change counter rises by one for a whole command, however many rows it writes. Hence plus
    // 1 after the binding and plus 2 after the unbinding further down.
    const int32_t changes = state.ChangeCount;
    const QString current = sbornik.CurSbornik.ID;
    // CurSbornik.ID carries the node both ways: the command sets it to the position's present
    // node, the dialog replaces it with the choice, and the command must then restore the value it
    // had before. Ids are OEM bytes in the tables and Unicode here, hence the conversions.
    port.chooser = [&](bool acceptAny, bool&) {
        EXPECT_TRUE(acceptAny);
        EXPECT_EQ(sbornik.CurSbornik.ID, CodePage::fromOem(from->id)) << "opened at the position's node";
        sbornik.CurSbornik.ID = CodePage::fromOem(to->id);
        return 1;
    };
    commands().PrivOtherItem1Click();
    for (const QByteArray& ded : dedsOf(moved.key))
        EXPECT_EQ(ded, to->id);
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(sbornik.CurSbornik.ID, current) << "the current collection put back";
    // The positions under the new node numbered 1, 2, ... in key order.
    std::vector<basegen::Position> under = positionsOf(int(to - plan.nodes.data()));
    // With two positions already under the node, the moved one makes three and the expected set is
    // {1, 2, 3}. A gap or a number used twice would make the sets differ.
    under.push_back(moved);
    std::sort(under.begin(), under.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    {
        dbf::Table t;
        t.SetTableName(state.Base.File(schema::TableId::OPoz).str());
        t.Open();
        std::map<QByteArray, QByteArray> numbers;
        // Only main rows are read. A continuation row has the same key and would overwrite the
        // number of its main row in the map.
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("ROST").AsString() == growth::Letter(0))
                numbers[keyOf(t)] = t.FieldByName("PORYADOK").AsString();
        std::set<int> got, expected;
        for (size_t i = 0; i < under.size(); ++i) {
            got.insert(numbers[under[i].key].toInt());
            expected.insert(int(i + 1));
        }
        EXPECT_EQ(got, expected);
    }

    // Unbinding: every row emptied. The command went to the position under its new node.
    ASSERT_TRUE(kniga().IsSelectedNorma());
    EXPECT_EQ(kniga().GetSelectedParentID(), to->id);
    // Works on the selection that the binding command left behind, without navigating again.
    commands().CancelPrivItem1Click();
    for (const QByteArray& ded : dedsOf(moved.key))
        EXPECT_TRUE(ded.isEmpty());
    EXPECT_EQ(state.ChangeCount, changes + 2);
}

TEST_F(OglavlCommands, UnbindingTakesAnApostropheInAValueAsAValue)
{
    MainWindowState& state = part<MainWindowState>();
    // The key is cut back into its four parts at offsets 0, 1, 4 and 7, the reverse of keyOf.
    const basegen::Position p = positionsOf(int(planNode('T', 0, 1) - plan.nodes.data())).front();
    const QByteArray tip = p.key.left(1);
    // The result is the number to look at: 0 when no row matched, above 0 when rows were emptied.
    // Taken as a plain value, the text with apostrophes equals no TIP, so nothing may match
    // although the other three parts are right.
    EXPECT_EQ(TViewIDPositionOps::UnbindPosition(
                  state.Install.PathNB, {tip + "' OR TIP <> '", p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}),
              0);
    EXPECT_FALSE(dedsOf(p.key).front().isEmpty());
    EXPECT_GT(TViewIDPositionOps::UnbindPosition(state.Install.PathNB,
                                                 {tip, p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}),
              0);
    EXPECT_TRUE(dedsOf(p.key).front().isEmpty());
}

TEST_F(OglavlCommands, DeletingANodeLiftsItsChildrenAndPositionsAndRenumbersTheParent)
{
    const basegen::Node* node = nullptr;
    // The node needs a parent to which its children can go and at least two children to be
    // renumbered there. Tables and collections are left out by kind, and the last match is taken.
    for (const basegen::Node& n : plan.nodes)
        if (n.vid != 'T' && n.vid != 'S' && !n.ded.isEmpty() && childrenOf(n.id).size() >= 2)
            node = &n;
    ASSERT_NE(node, nullptr);
    const auto children = childrenOf(node->id);
    // Two positions bound to the node itself, every row of each.
    const basegen::Position bound[] = {plan.positions[0], plan.positions[1]};
    {
        dbf::Table t;
        t.SetTableName(part<MainWindowState>().Base.File(schema::TableId::OPoz).str());
        t.Open();
        // The positions are rebound straight in the file, past the commands, so that the deletion
        // has positions of its own to hand over. All rows of both keys are changed, as a real
        // binding would leave them.
        for (t.First(); !t.Eof(); t.Next())
            if (keyOf(t) == bound[0].key || keyOf(t) == bound[1].key) {
                t.Edit();
                t.FieldByName("DED").SetAsString(node->id);
                t.Post();
            }
    }
    ASSERT_TRUE(kniga().GotoNodeID(node->id));

    // Answering No must leave the row in place, which is checked by its unchanged parent.
    ui.messages.expect(QStringLiteral("Удалить позицию оглавления"), ui::MsgResult::No);
    commands().DeletePosInOglavlItem1Click();
    EXPECT_EQ(nodeRow(node->id).second, node->ded);

    ui.messages.expect(QStringLiteral("Удалить позицию оглавления"), ui::MsgResult::Yes);
    commands().DeletePosInOglavlItem1Click();
    EXPECT_TRUE(nodeRow(node->id).first.isEmpty() && nodeRow(node->id).second.isEmpty()) << "its rows are gone";
    std::set<int> numbers;
    // The plan still lists the deleted node among the parent's children. Its row comes back empty
    // and is skipped, leaving the siblings. With three children before, one of them deleted and
    // holding two of its own, 2 + 2 nodes are numbered 1 to 4.
    for (const basegen::Node* c : childrenOf(node->ded)) {
        const auto row = nodeRow(c->id);
        if (row.second.isEmpty())
            continue;
        numbers.insert(row.first.toInt());
    }
    for (const basegen::Node* c : children) {
        EXPECT_EQ(nodeRow(c->id).second, node->ded) << "a child goes to the parent";
        numbers.insert(nodeRow(c->id).first.toInt());
    }
    std::set<int> expected;
    for (int i = 1; i <= int(numbers.size()); ++i)
        expected.insert(i);
    EXPECT_EQ(numbers, expected) << "the parent's children numbered 1, 2, ...";
    for (const basegen::Position& p : bound)
        for (const QByteArray& ded : dedsOf(p.key))
            EXPECT_EQ(ded, node->ded) << "a bound position goes to the parent";
}

TEST_F(OglavlCommands, CuttingACategoryWarnsAndPastingIntoTheOwnBranchIsRefused)
{
    // The first top-level node of the tree is one that must not be cut: the command warns and
    // leaves the clipboard empty.
    kniga().Select(kniga().NodeOf(kniga().Model()->index(0, 0)));
    ui.messages.expect(QStringLiteral("Нельзя копировать сборник или группу сборников!"));
    commands().CutOglavlItem1Click();
    EXPECT_TRUE(clipboard.Items.empty());

    const basegen::Node* node = nullptr;
    for (const basegen::Node& n : plan.nodes)
        if (n.vid != 'T' && n.vid != 'S' && !childrenOf(n.id).empty())
            node = &n;
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(kniga().GotoNodeID(node->id));
    commands().CutOglavlItem1Click();
    ASSERT_EQ(clipboard.Items.size(), 1u);
    // The whole file is compared byte for byte, so a refused paste may not even rewrite a row with
    // the values it had.
    const QByteArray contents = readFile(zen("n_tabl.dbf"));
    // The cut node itself as the destination.
    ASSERT_TRUE(kniga().GotoNodeID(node->id));
    ui.messages.expect(QStringLiteral("Нельзя вставить позицию оглавления внутрь самой себя."));
    commands().PasteOglavlItem1Click();
    EXPECT_EQ(readFile(zen("n_tabl.dbf")), contents);
    // A refused paste keeps the cut nodes, so they can still be pasted somewhere else. Only a
    // paste that succeeds empties the clipboard.
    EXPECT_EQ(clipboard.Items.size(), 1u) << "the clipboard kept";
}

TEST_F(OglavlCommands, AUnitForTheCurrentRowAloneOrForTheSelectedRowsAfterTheQuestion)
{
    // This is the form's own positions table, and its cursor is the current row the command works
    // on. Every move made by the test has to be undone before a command is called.
    dbf::Table& positions = *part<MainWindowState>().O_POZ_Table;
    positions.First();
    const quint32 current = positions.RecNo();
    positions.Next();
    const quint32 second = positions.RecNo();
    positions.Next();
    const quint32 third = positions.RecNo();
    positions.GotoBookmark(dbf::Bookmark{current});
    const QByteArray kei = "98";
    port.edIzm = [&](const QString&, QByteArray& code, QString& name) {
        code = kei;
        name = QStringLiteral("ед");
        return true;
    };
    // Reads another row through the shared cursor and then returns to the current row. Without the
    // return, the next command would take the row last looked at as the current one.
    const auto keiOf = [&](quint32 r) {
        positions.GotoBookmark(dbf::Bookmark{r});
        const QByteArray v = kniga::chopBlanks(positions.FieldByName("KEI").AsString());
        positions.GotoBookmark(dbf::Bookmark{current});
        return v;
    };
    const QByteArray before = keiOf(second);
    // An empty list means no selection. No message is queued for this call, because the command
    // should write the current row without asking.
    commands().InputEdIzmItem1Click({});
    EXPECT_EQ(keiOf(current), kei);
    EXPECT_EQ(keiOf(second), before) << "no selection: the current row only, no question";

    // The question names the unit, so it comes after the unit has been chosen, and cancelling it
    // must discard that choice.
    ui.messages.expect(QStringLiteral("Внести единицу измерения ед для выделенных позиций?"), ui::MsgResult::Cancel);
    commands().InputEdIzmItem1Click({second, third});
    EXPECT_EQ(keiOf(second), before);

    ui.messages.expect(QStringLiteral("Внести единицу измерения ед для выделенных позиций?"), ui::MsgResult::Yes);
    commands().InputEdIzmItem1Click({second, third});
    EXPECT_EQ(keiOf(second), kei);
    EXPECT_EQ(keiOf(third), kei);
    EXPECT_EQ(positions.RecNo(), current) << "the current row stays";
}

TEST_F(OglavlCommands, SortingTheSelectedNodeRanksCodedChildrenAndCountsTheUncoded)
{
    const basegen::Node* node = planNode('S', 4);
    ASSERT_NE(node, nullptr);
    const auto children = childrenOf(node->id);
    // Codes are compared part by part as numbers: 1.1 comes before 2 and 2 before 10, whereas
    // plain text order would put "10" before "2". The first four children therefore get ranks 3,
    // 2, 1 and none.
    const QList<QString> codes{QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("1.1"), QString()};
    {
        dbf::Table t;
        t.SetTableName(zen("n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            for (int i = 0; i < 4; ++i)
                if (kniga::chopBlanks(t.FieldByName("ID").AsString()) == children[size_t(i)]->id) {
                    t.Edit();
                    t.FieldByName("SRC_KOD").SetAsString(CodePage::toOem(codes[i]));
                    t.Post();
                }
    }
    ASSERT_TRUE(kniga().GotoNodeID(node->id));
    port.sort = [](bool& all, bool& children) {
        all = false;
        children = false;
        return true;
    };
    // Every child past the first three has no code, so a node with six children reports 3 of them
    // as not sorted. The same message also gives the number that were sorted.
    ui.messages.expect(
        QStringLiteral("Количество не отсортированных из-за отсутствия кода узлов: %1.").arg(children.size() - 3));
    commands().SortNodeByCodeItem1Click();
    EXPECT_EQ(ui.messages.shown().back().icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(ui.messages.shown().back().text.contains(QStringLiteral("Количество отсортированных узлов: 3.")));
    EXPECT_EQ(nodeRow(children[0]->id).first, "000003");
    EXPECT_EQ(nodeRow(children[1]->id).first, "000002");
    EXPECT_EQ(nodeRow(children[2]->id).first, "000001");
    // A child without a code loses its number instead of keeping an old one that could clash with
    // the new ranks.
    EXPECT_EQ(nodeRow(children[3]->id).first, "");
}

TEST_F(OglavlCommands, SortingWithoutASelectionAsksFirstCancelChangesNothing)
{
    // Without a selection the command turns to the whole contents and asks first. Cancelling at
    // that point must end it before the settings dialog, which the empty call list confirms.
    kniga().SelectionModel()->clearSelection();
    const QByteArray contents = readFile(zen("n_tabl.dbf"));
    ui.messages.expect(QStringLiteral("Отсортировать оглавление по коду узлов?"), ui::MsgResult::Cancel);
    commands().SortNodeByCodeItem1Click();
    EXPECT_EQ(readFile(zen("n_tabl.dbf")), contents);
    EXPECT_TRUE(port.calls.isEmpty());
}

// Every writing command with each of its writes failed in turn: the base's
// contents and positions byte for byte as before, then a run that succeeds.
TEST_F(OglavlCommands, EachWriteOfTheWritingCommandsFailedLeavesTheTablesAsBefore)
{
    MainWindowState& state = part<MainWindowState>();
    const basegen::Node* from = nullptr;
    const basegen::Node* to = nullptr;
    basegen::Position moved;
    ASSERT_TRUE(bindingCase(from, to, moved));
    const basegen::Node* sorted = planNode('S', 2);
    ASSERT_NE(sorted, nullptr);
    {
        dbf::Table t;
        t.SetTableName(zen("n_tabl.dbf"));
        t.Open();
        // The codes count down (50, 49, 48 and so on) in the order of the rows, so that sorting
        // has an order to reverse and therefore something to write.
        int code = 50;
        for (t.First(); !t.Eof(); t.Next())
            if (kniga::chopBlanks(t.FieldByName("DED").AsString()) == sorted->id) {
                t.Edit();
                t.FieldByName("SRC_KOD").SetAsString(QByteArray::number(code--));
                t.Post();
            }
    }
    port.chooser = [&](bool, bool&) {
        part<SbornikState>().CurSbornik.ID = CodePage::fromOem(to->id);
        return 1;
    };
    port.edIzm = [](const QString&, QByteArray& kei, QString& name) {
        kei = "98";
        name = QStringLiteral("ед");
        return true;
    };
    port.sort = [](bool& all, bool& children) {
        all = false;
        children = true;
        return true;
    };
    // A failed write may bring up a message that depends on which write it was. These messages are
    // not the subject here and are let through.
    ui.messages.onUnexpected = [](const QString&) {};
    const auto snapshot = [this] {
        return FileBytes{
            {QStringLiteral("o_poz"), readFile(part<MainWindowState>().Base.File(schema::TableId::OPoz).str())},
            {QStringLiteral("n_tabl"), readFile(zen("n_tabl.dbf"))}};
    };
    // The base opened again inside the failing file system, so that every
    // handle of the command writes through it.
    const auto changed = [this](const std::function<void()>& run) {
        // Tells failEachWrite whether the command took effect. The base itself may fail to open
        // when the failing write falls into the opening, and that counts as no change.
        MainWindowState& state = part<MainWindowState>();
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        if (opening().OpenNormBase(0) != 1)
            return false;
        tabs().KnigaIDTabSheet1Show();
        // Taken after the opening, so that only a change made by the command is counted.
        const int32_t before = state.ChangeCount;
        run();
        return state.ChangeCount > before;
    };
    // Every case finds its node or rows again, because the base is closed and reopened before each
    // run and no selection or cursor position can be carried over.
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"binding to another node",
         [&] {
             tabs().GotoPositionInKnigaID(moved.code);
             commands().PrivOtherItem1Click();
         }},
        {"unbinding",
         [&] {
             tabs().GotoPositionInKnigaID(moved.code);
             commands().CancelPrivItem1Click();
         }},
        {"a unit for the selected rows",
         [&] {
             state.O_POZ_Table->First();
             const quint32 first = state.O_POZ_Table->RecNo();
             state.O_POZ_Table->Next();
             const quint32 second = state.O_POZ_Table->RecNo();
             // Queued inside the case, since the question comes up on each run. Part of the text
             // is enough to match it.
             ui.messages.expect(QStringLiteral("для выделенных позиций?"), ui::MsgResult::Yes);
             commands().InputEdIzmItem1Click({first, second});
         }},
        {"sorting by code",
         [&] {
             kniga().GotoNodeID(sorted->id);
             commands().SortNodeByCodeItem1Click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        failEachWrite(snapshot, [&] { return changed(c.run); });
    }
}

// F10 on a position: the chooser opened at its node with the accept button
// off; a node accepted binds the position after the snapshot; on a node that
// is not a position nothing is bound and the tree comes back to the node.
TEST_F(OglavlCommands, ChoosingANodeForThePositionBindsItAfterTheSnapshot)
{
    MainWindowState& state = part<MainWindowState>();
    SbornikState& sbornik = part<SbornikState>();
    // Collects the captions under which the commands announce a change, one for each undo step.
    NoticeRecorder notices(state.Base);
    QStringList& undo = notices.captions;
    const basegen::Node* from = nullptr;
    const basegen::Node* to = nullptr;
    basegen::Position moved;
    ASSERT_TRUE(bindingCase(from, to, moved));
    tabs().GotoPositionInKnigaID(moved.code);
    ASSERT_TRUE(kniga().IsSelectedNorma());

    port.chooser = [&](bool acceptAny, bool&) {
        // Here the dialog is opened with acceptAny false, while PrivOtherItem1Click opens the same
        // dialog with true.
        EXPECT_FALSE(acceptAny);
        EXPECT_EQ(sbornik.CurSbornik.ID, CodePage::fromOem(from->id));
        sbornik.CurSbornik.ID = CodePage::fromOem(to->id);
        return 1;
    };
    EXPECT_EQ(commands().SelectOglavlenieForPosition(), 1);
    for (const QByteArray& ded : dedsOf(moved.key))
        EXPECT_EQ(ded, to->id);
    EXPECT_EQ(undo, QStringList{QStringLiteral("Привязать норматив к позиции оглавления")});

    // On a table node: nothing bound, the tree back at the node.
    ASSERT_TRUE(kniga().GotoNodeID(from->id));
    const QByteArray positions = readFile(state.Base.File(schema::TableId::OPoz).str());
    // The script reports edited contents but no accepted node. The tree is then read again, which
    // would lose the selection if the command did not return to the node.
    port.chooser = [&](bool, bool& changed) {
        EXPECT_EQ(sbornik.CurSbornik.ID, CodePage::fromOem(from->id)) << "opened at the selected node";
        changed = true;
        return 0;
    };
    commands().SelectOglavlenieForPosition();
    EXPECT_EQ(readFile(state.Base.File(schema::TableId::OPoz).str()), positions);
    EXPECT_EQ(kniga().GetSelectedID(), from->id);
    EXPECT_EQ(undo.size(), 1);
}

TEST_F(OglavlCommands, F10InThePositionsGridBindsTheSelectedRowsWithTheirContinuationRowsInOneUndoStep)
{
    MainWindowState& state = part<MainWindowState>();
    SbornikState& sbornik = part<SbornikState>();
    // Undo is given its folder and switched on before InstallUndo, so that the binding below is
    // recorded and can be taken back at the end.
    part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    // A destructor does the switching off, because a failed ASSERT leaves the test body early and
    // the change log would otherwise stay active into the teardown.
    struct UndoOff {
        CopyPasteState& copyPaste;
        ~UndoOff()
        {
            dbf::stopChangeLog();
            copyPaste.UndoState.Logs.clear();
            copyPaste.UndoState.WalkLog.reset();
        }
    } off{part<CopyPasteState>()};
    NoticeRecorder notices(state.Base);

    dbf::Table& positions = *state.O_POZ_Table;
    ASSERT_GE(positions.RecordCount(), 5);
    // Five rows of the grid: the 1st, 3rd and 4th selected, the 2nd current.
    std::vector<quint32> recNos;
    QList<QByteArray> keys;
    positions.First();
    for (int i = 0; i < 5; ++i, positions.Next()) {
        recNos.push_back(positions.RecNo());
        keys << keyOf(positions);
    }
    // A table node none of the five is bound to.
    QSet<QByteArray> deds;
    // Collects every node to which any of the five positions is bound. A target outside this set
    // guarantees that each row written really changes its DED.
    for (const QByteArray& key : keys)
        for (const QByteArray& ded : dedsOf(key))
            deds.insert(ded);
    const basegen::Node* to = nullptr;
    for (const basegen::Node& n : plan.nodes)
        if (n.vid == 'T' && !deds.contains(n.id)) {
            to = &n;
            break;
        }
    ASSERT_NE(to, nullptr);
    // The current row is deliberately one that is not selected, so binding the current row instead
    // of the selection would be noticed.
    positions.GotoBookmark(dbf::Bookmark{recNos[1]});
    QList<QByteArray> bound;
    // Two of the selected records may be rows of one position. Each key is kept once, or its rows
    // would be counted twice below.
    for (const QByteArray& key : {keys[0], keys[2], keys[3]})
        if (!bound.contains(key))
            bound << key;
    // Rows already on the node change nothing; the rest of the three change DED.
    int expectedChanges = 0;
    // Adds one for every row whose DED will change. If the three positions had two rows each, the
    // count would be 6, though only three records were selected.
    for (const QByteArray& key : bound)
        for (const QByteArray& ded : dedsOf(key))
            expectedChanges += ded != to->id;
    ASSERT_GE(expectedChanges, 3);
    const QString folder = state.Base.BaseFolder().str();
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    const SbornikState::tSbornik record = sbornik.CurSbornik;
    const QByteArray currentDed = kniga::chopBlanks(positions.FieldByName("DED").AsString());

    port.chooser = [&](bool acceptAny, bool&) {
        EXPECT_FALSE(acceptAny);
        EXPECT_EQ(sbornik.CurSbornik.ID, CodePage::fromOem(currentDed)) << "opened at the current row's node";
        sbornik.CurSbornik.ID = CodePage::fromOem(to->id);
        return 1;
    };
    // A record the table cannot reach is passed over.
    EXPECT_EQ(commands().SetOglavlForPositions({recNos[0], recNos[2], 999999, recNos[3]}), 1);
    EXPECT_EQ(notices.captions, QStringList{QStringLiteral("Привязать норматив к позиции оглавления")});
    EXPECT_EQ(positions.RecNo(), recNos[1]) << "the current row stays";
    EXPECT_EQ(sbornik.CurSbornik.ID, record.ID) << "the collection record is put back";

    // Compares the whole base folder. Every difference must be in DED, so this way of binding does
    // not renumber PORYADOK as PrivOtherItem1Click does for the node it binds to.
    const std::vector<RecordDifference> diff = CompareSnapshots(before, BaseSnapshot::Take(folder));
    EXPECT_EQ(int(diff.size()), expectedChanges) << Describe(diff).toStdString();
    for (const RecordDifference& d : diff) {
        EXPECT_EQ(d.field, "DED") << Describe(d).toStdString();
        EXPECT_EQ(kniga::chopBlanks(d.after), to->id);
    }
    for (const QByteArray& key : bound)
        for (const QByteArray& ded : dedsOf(key))
            EXPECT_EQ(ded, to->id) << key.toStdString();
    // The second row may be another row of a selected position, in which case it is rightly bound
    // as well; the check applies only when it is not.
    if (!bound.contains(keys[1])) {
        EXPECT_EQ(dedsOf(keys[1]).front(), currentDed) << "the current row is not among the selected";
    }

    // A single undo has to restore all rows of all three positions, which shows that they were
    // recorded as one step.
    undo.UndoItem1Click();
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder)).empty());
}

TEST_F(OglavlCommands, F10WithOneRowSelectedBindsTheCurrentRowAndAClosedChooserBindsNothing)
{
    MainWindowState& state = part<MainWindowState>();
    SbornikState& sbornik = part<SbornikState>();
    const basegen::Node* to = planNode('T', 0, 1);
    ASSERT_NE(to, nullptr);
    dbf::Table& positions = *state.O_POZ_Table;
    positions.First();
    const quint32 first = positions.RecNo();
    positions.Next();
    const quint32 current = positions.RecNo();
    const QByteArray key = keyOf(positions);
    positions.GotoBookmark(dbf::Bookmark{first});
    const QByteArray firstDed = kniga::chopBlanks(positions.FieldByName("DED").AsString());
    positions.GotoBookmark(dbf::Bookmark{current});
    const QString file = state.Base.File(schema::TableId::OPoz).str();
    const QByteArray stored = readFile(file);

    // Closed or nothing applied: no write, the tree read again when the
    // dialog edited the contents.
    for (const int result : {-1, 0}) {
        port.chooser = [&](bool, bool& changed) {
            changed = true;
            sbornik.CurSbornik.ID = CodePage::fromOem(to->id);
            return result;
        };
        // A marker value: the command empties this key when the dialog reports edited contents, so
        // finding it empty afterwards shows that the refresh took place despite the refusal.
        part<KnigaState>().RaszenkiListKey = "x";
        EXPECT_EQ(commands().SetOglavlForPositions({first, current}), 0);
        EXPECT_TRUE(part<KnigaState>().RaszenkiListKey.isEmpty()) << result;
        EXPECT_EQ(readFile(file), stored) << result;
    }

    port.chooser = [&](bool, bool&) {
        sbornik.CurSbornik.ID = CodePage::fromOem(to->id);
        return 1;
    };
    // A single selected row does not count as a selection. The record passed is the first one, yet
    // the position bound is that of the current row, the second.
    EXPECT_EQ(commands().SetOglavlForPositions({first}), 1);
    for (const QByteArray& ded : dedsOf(key))
        EXPECT_EQ(ded, to->id) << "one row selected: the current row";
    positions.GotoBookmark(dbf::Bookmark{first});
    // Both records may belong to one position, and then the first is bound together with the
    // current one. The comparison makes sense only for different keys.
    if (keyOf(positions) != key) {
        EXPECT_EQ(kniga::chopBlanks(positions.FieldByName("DED").AsString()), firstDed)
            << "the selected row alone is not bound";
    }
}

// The snapshots the commands take before they write, by the command's text.
TEST_F(OglavlCommands, RenamingAUnitAndSortingTakeTheirSnapshots)
{
    NoticeRecorder notices(part<MainWindowState>().Base);
    QStringList& undo = notices.captions;
    const basegen::Node* table = planNode('T');
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(kniga().GotoNodeID(table->id));
    // The line break is dropped without leaving a blank in its place, so the two words run
    // together in the stored name.
    commands().Memo1KeyUp(QStringLiteral("Другое\r\nимя "));
    {
        WDbfFile::TablePtr contents;
        OpenBase::Options o;
        o.index = QStringLiteral("IDR_IND");
        ASSERT_TRUE(OpenBase::OpenFile(contents, zen("n_tabl.dbf"), o));
        EXPECT_EQ(WKnigaID::GetNaimByID(*contents, table->id).trimmed(), QStringLiteral("Другоеимя"));
    }
    // This equals the stored name, so it must write nothing and take no snapshot. The list of
    // captions checked below has one renaming only.
    commands().Memo1KeyUp(QStringLiteral("Другоеимя"));
    port.edIzm = [](const QString&, QByteArray& kei, QString& name) {
        kei = "98";
        name = QStringLiteral("ед");
        return true;
    };
    commands().InputEdIzmItem1Click({});
    ui.messages.expect(QStringLiteral("Сортировка узлов оглавления закончена."));
    port.sort = [](bool& all, bool&) {
        all = false;
        return true;
    };
    // The selected node has no coded children. The closing message still appears, but with nothing
    // to order no snapshot may be taken.
    commands().SortNodeByCodeItem1Click();
    EXPECT_EQ(undo, (QStringList{QStringLiteral("Переименовать позицию оглавления"),
                                 QStringLiteral("Внести единицу измерения")}))
        << "the same name again takes none, nor a sort with no coded child to order";

    // Two children of a node coded against their order: the sort writes.
    const basegen::Node* parent = nullptr;
    for (const basegen::Node& n : plan.nodes)
        if (n.vid != 'T' && n.vid != 'S' && !n.ded.isEmpty() && childrenOf(n.id).size() >= 2)
            parent = &n;
    ASSERT_NE(parent, nullptr);
    const auto children = childrenOf(parent->id);
    {
        dbf::Table t;
        t.SetTableName(zen("n_tabl.dbf"));
        t.Open();
        // The first child gets code 2 and the second code 1. Sorting has to swap them, which makes
        // it a writing run with a snapshot of its own.
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray id = kniga::chopBlanks(t.FieldByName("ID").AsString());
            if (id == children[0]->id || id == children[1]->id) {
                t.Edit();
                t.FieldByName("SRC_KOD").SetAsString(id == children[0]->id ? "2" : "1");
                t.Post();
            }
        }
    }
    notices.clear();
    ASSERT_TRUE(kniga().GotoNodeID(parent->id));
    ui.messages.expect(QStringLiteral("Сортировка узлов оглавления закончена."));
    commands().SortNodeByCodeItem1Click();
    EXPECT_EQ(undo, QStringList{QStringLiteral("Сортировка узлов оглавления по коду")});
    EXPECT_LT(nodeRow(children[1]->id).first.toInt(), nodeRow(children[0]->id).first.toInt());
}

// A table's contents record edited: the node shows the name the dialog returned.
TEST_F(OglavlCommands, AnEditedTableRecordGivesTheNodeItsNewCaption)
{
    const basegen::Node* table = planNode('T');
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(kniga().GotoNodeID(table->id));
    // Keeps the arguments it was given, so the test can check which table the command asked to
    // edit, and accepts with a new code and name.
    struct EditingPort : ScriptedOglavlDialogs {
        QByteArray tip, sbor, tabl;
        bool editTable(const QByteArray& t, const QByteArray& s, const QByteArray& b, QString& kod,
                       QString& name) override
        {
            tip = t;
            sbor = s;
            tabl = b;
            kod = QStringLiteral("X");
            name = QStringLiteral("Новое имя");
            return true;
        }
    } editing;
    TForm1OglavlCommands(*form, view, *controls, editing, clipboard, *knigaPorts).EditTableItem1Click();
    EXPECT_EQ(editing.tip, table->tip);
    // The caption is rebuilt from the dialog's name and from a prefix taken out of the record. The
    // check looks at the start and the end only, leaving the number between them open.
    EXPECT_TRUE(kniga().Selected()->Caption.endsWith(QStringLiteral(" Новое имя")))
        << kniga().Selected()->Caption.toStdString();
    EXPECT_TRUE(kniga().Selected()->Caption.startsWith(table->tablPref)) << "the prefix read before the dialog";
}

// Pasting from the tab, on a contents table whose PORYADOK is four wide:
// three nodes cut under a node whose children go up to 7 get 8, 9 and 10,
// the last cut the lowest, "0008" in four characters; the old parent's
// remaining children are numbered from 1.
TEST_F(OglavlCommands, ThreeNodesPastedAfterSevenGetEightToTenInReverseFourWide)
{
    // The parent with the most group children gives three; another collection takes them.
    const basegen::Node* source = nullptr;
    const basegen::Node* target = nullptr;
    // With equal numbers of children the first collection stays the source. At least four children
    // are required below, so that one remains after three are cut and the renumbering of the old
    // parent can be seen.
    for (const basegen::Node& n : plan.nodes) {
        if (n.vid != 'S' || childrenOf(n.id).empty())
            continue;
        if (!source || childrenOf(n.id).size() > childrenOf(source->id).size())
            source = &n;
    }
    ASSERT_NE(source, nullptr);
    ASSERT_GE(childrenOf(source->id).size(), 4u);
    for (const basegen::Node& n : plan.nodes)
        if (n.vid == 'S' && &n != source && !childrenOf(n.id).empty())
            target = &n;
    ASSERT_NE(target, nullptr);
    const auto cut = childrenOf(source->id);
    const QByteArray last = childrenOf(target->id).back()->id;

    // The table file is rewritten with another structure, so the base must not have it open
    // meanwhile. The handle used here is closed before the rewrite for the same reason.
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    {
        dbf::Table t;
        t.SetTableName(zen("n_tabl.dbf"));
        t.Open();
        QList<dbf::RestructField> fields;
        for (int i = 0; i < t.FieldCount(); ++i) {
            dbf::FieldDef d = t.Fields(i)->Def();
            if (d.name == u"PORYADOK")
                d.width = 4;
            // Each new field is paired with the index of the old field its data comes from. All of
            // them are kept in place and only the width of PORYADOK changes.
            fields.append({d, i});
        }
        t.Close();
        dbf::restructureTable(zen("n_tabl.dbf"), fields);
        t.Open();
        // Gives one child of the target number 7 and every other row number 1, so the highest
        // number under the target is 7 and the first free one is 8.
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            t.FieldByName("PORYADOK")
                .SetAsString(kniga::chopBlanks(t.FieldByName("ID").AsString()) == last ? "0007" : "0001");
            t.Post();
        }
    }
    ASSERT_EQ(opening().OpenNormBase(0), 1);
    tabs().KnigaIDTabSheet1Show();

    ASSERT_TRUE(kniga().GotoNodeID(cut[0]->id));
    // The three nodes are looked for by walking the tree model, so all branches are opened before
    // the search.
    kniga().ExpandAll();
    for (size_t i = 0; i < 3; ++i) {
        WKnigaID::Node* found = nullptr;
        kniga().TreeModel().Walk([&](const WKnigaID::Node& n) {
            if (!found && n.Rec.ID == cut[i]->id)
                found = const_cast<WKnigaID::Node*>(&n);
        });
        ASSERT_NE(found, nullptr);
        // The first node replaces the selection that GotoNodeID made, and the other two are added
        // to it.
        kniga().SelectionModel()->select(kniga().TreeModel().IndexOf(found),
                                         i == 0 ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select);
        // NoUpdate moves the current node without touching the selection being built up.
        if (i == 0)
            kniga().SelectionModel()->setCurrentIndex(kniga().TreeModel().IndexOf(found),
                                                      QItemSelectionModel::NoUpdate);
    }
    commands().CutOglavlItem1Click();
    ASSERT_EQ(clipboard.Items.size(), 3u);
    ASSERT_TRUE(kniga().GotoNodeID(target->id));
    commands().PasteOglavlItem1Click();
    EXPECT_TRUE(clipboard.Items.empty());
    // The numbers go up from 8 against the order of the cut: the third node gets 0008, the second
    // 0009 and the first 0010. The zeros fill the four-character field, so numbers compared as
    // text still sort correctly, "0009" before "0010".
    EXPECT_EQ(nodeRow(cut[2]->id), std::pair(QByteArray("0008"), target->id));
    EXPECT_EQ(nodeRow(cut[1]->id), std::pair(QByteArray("0009"), target->id));
    EXPECT_EQ(nodeRow(cut[0]->id), std::pair(QByteArray("0010"), target->id));
    std::set<QByteArray> remaining;
    for (size_t i = 3; i < cut.size(); ++i)
        remaining.insert(nodeRow(cut[i]->id).first);
    std::set<QByteArray> expected;
    // If the source had five children, two remain and must be numbered 0001 and 0002, with no gaps
    // left by the three cut nodes.
    for (size_t i = 1; i <= cut.size() - 3; ++i)
        expected.insert(QByteArray::number(qulonglong(i)).rightJustified(4, '0'));
    EXPECT_EQ(remaining, expected);
    EXPECT_EQ(kniga().GetSelectedID(), target->id);
}

TEST(OglavlTableCaption, TheThreeCaptionRules)
{
    // With the Windows fields the caption is prefix, blank, number, blank, name, and the table
    // code is ignored. Without them the code stands before the name, and a code made only of
    // blanks counts as none, leaving the name without a leading blank.
    const struct {
        bool windowsFields;
        const char* tableKod;
        const char* expected;
    } cases[] = {
        {true, "Е1-1", "Т- 01 Новое имя"},
        {false, "Е1-1", "Е1-1 Новое имя"},
        {false, "  ", "Новое имя"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1OglavlCommands::TableCaption(c.windowsFields, QStringLiteral("Т-"), QStringLiteral("01"),
                                                     QString::fromUtf8(c.tableKod), QStringLiteral("Новое имя")),
                  QString::fromUtf8(c.expected));
}

// The job of the modification as the command sees it: what it was given and
// what it saw of the base.
struct FakeUpgradeJob : UpgradeContentsJob {
    // Lives in the test, because the job is handed over in a unique_ptr and may be gone by the
    // time the results are checked.
    struct Log {
        QStringList calls;
        Options options;
        // Both flags start at the value that would fail the test, so the later checks also prove
        // that Open was called and set them.
        bool baseOpenAtOpen = true;
        bool protocolAtOpen = true;
        QString throwText;
        bool writeProtocol = false;
    };
    FakeUpgradeJob(Log& log, TForm1& form) : m_log(log), m_form(form) {}
    void Open(const QString& baseFolder, const QString& tempFolder, const QString& baseType) override
    {
        // Looks at the form's state at the moment of opening. The order of the steps before the
        // job, closing the base and deleting the protocol, can be seen only from inside the job.
        MainWindowState& state = PartOf<MainWindowState>(m_form);
        m_log.calls << QStringLiteral("open %1 %2").arg(QFileInfo(baseFolder).fileName(), baseType);
        EXPECT_FALSE(baseFolder.endsWith(u'/'));
        EXPECT_FALSE(tempFolder.endsWith(u'/'));
        m_log.baseOpenAtOpen = state.O_POZ_Table.Active();
        m_log.protocolAtOpen = QFile::exists(state.ProgramFolder + QStringLiteral("Kalmora/protocol.txt"));
    }
    void SetOptions(const Options& options) override { m_log.options = options; }
    void Run() override
    {
        m_log.calls << QStringLiteral("run");
        // The protocol is written before the exception is thrown, so that one run can cover both a
        // failed job and a protocol that still has to be shown.
        if (m_log.writeProtocol)
            writeFile(PartOf<MainWindowState>(m_form).ProgramFolder + QStringLiteral("Kalmora/protocol.txt"),
                      "1: x\r\n");
        if (!m_log.throwText.isEmpty())
            throw EAbortLocExcept(m_log.throwText);
    }
    Log& m_log;
    TForm1& m_form;
};

TEST_F(OglavlCommands, TheModificationClosesDeletesTheProtocolRunsReopensAndShowsANewProtocol)
{
    MainWindowState& state = part<MainWindowState>();
    FakeUpgradeJob::Log log;
    // Builds a new job for each command, all of them reporting to the same log.
    part<KnigaState>().MakeUpgradeContents = [&] { return std::make_unique<FakeUpgradeJob>(log, *form); };
    RecordingProtocols windows;
    QStringList& shown = windows.shown;
    const QString protocol = state.ProgramFolder + QStringLiteral("Kalmora/protocol.txt");

    // Declined: settings, base and protocol untouched.
    writeFile(protocol, "old\r\n");
    port.modif = [](ModifOglavSettings&, const QString&) { return false; };
    commands().ModifOglavItem1Click(windows);
    // The job is made and opened only after the dialog has been accepted, so a declined dialog
    // leaves no trace in the log.
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_TRUE(QFile::exists(protocol));
    EXPECT_TRUE(iniKeys("ModifOglavDialog1").isEmpty());

    // Accepted; the job fails after writing a protocol.
    port.modif = [](ModifOglavSettings& s, const QString& subType) {
        // The first run finds no stored settings, since declining wrote none, so the values
        // checked here are the defaults.
        EXPECT_EQ(subType, QStringLiteral("0"));
        EXPECT_FALSE(s.ReplaceContents);
        EXPECT_TRUE(s.CreateSrcNorm && s.CreateAltNorm);
        s.ReplaceContents = true;
        s.ReplaceSbornikID = true;
        return true;
    };
    log.throwText = QStringLiteral("Модификация оглавлений отменена");
    log.writeProtocol = true;
    ui.messages.expect(QStringLiteral("Модификация оглавлений отменена"));
    commands().ModifOglavItem1Click(windows);
    EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Модификация оглавления"));
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("open DEMO_G G"), QStringLiteral("run")}));
    EXPECT_FALSE(log.baseOpenAtOpen) << "the base is closed before the job opens";
    EXPECT_FALSE(log.protocolAtOpen) << "the old protocol is deleted first";
    EXPECT_TRUE(log.options.ReplaceContents && log.options.ReplaceSbornikID && log.options.RemoveObsoleteContents);
    EXPECT_FALSE(log.options.SubTypeNotZero);
    // The base is opened again even though the job threw, so the user is not left without it after
    // a failure.
    EXPECT_TRUE(state.O_POZ_Table.Active()) << "reopened";
    EXPECT_EQ(shown, QStringList{protocol});
    EXPECT_EQ(iniKeys("ModifOglavDialog1"), (QStringList{"ReplaceContentsFlgCheckBox1", "CreateSrcNormFlgCheckBox1",
                                                         "CreateAltNormFlgCheckBox1", "ReplaceSbornikID"}));

    // A base of another sub-type: the first option neither read nor written nor given.
    QFile::remove(state.IniFileName);
    state.Install.SubTypeNB = QStringLiteral("1");
    // Also clears throwText and writeProtocol, so this run succeeds and leaves no protocol. The
    // log stays the same object, so the factory's reference to it remains good.
    log = {};
    port.modif = [](ModifOglavSettings& s, const QString& subType) {
        EXPECT_EQ(subType, QStringLiteral("1"));
        s.ReplaceContents = true;
        return true;
    };
    commands().ModifOglavItem1Click(windows);
    // The script did switch the option on, but for a sub-type other than "0" the command does not
    // pass it to the job.
    EXPECT_FALSE(log.options.ReplaceContents);
    EXPECT_TRUE(log.options.SubTypeNotZero);
    EXPECT_EQ(iniKeys("ModifOglavDialog1"),
              (QStringList{"CreateSrcNormFlgCheckBox1", "CreateAltNormFlgCheckBox1", "ReplaceSbornikID"}));
    // The protocol of the run before was deleted at the start and this job wrote none, so the list
    // keeps its single entry.
    EXPECT_EQ(shown.size(), 1) << "no protocol written: none shown";
}

} // namespace
