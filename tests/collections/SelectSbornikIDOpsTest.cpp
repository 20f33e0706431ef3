// The contents chooser's rules and node operations on a generated base of
// kind G with a small branch of its own: popup and accept button by node
// kind, cut and paste, renumbering, sorting tables, moving, binding norms,
// and every write of each failed in turn.

#include "collections/TForm1ChooseSbornik.h"
#include "collections/TForm1SbornikUpkeep.h"
#include "collections/TSelectSbornikIDOps.h"
#include "contents/ContentsKeys.h"
#include "contents/WKnigaID.h"
#include "core/ContinuedName.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Table.h"
#include "support/BaseTable.h"
#include "support/FailEachWrite.h"
#include "support/GeneratedBaseOnce.h"
#include "support/NoticeRecorder.h"
#include "support/TestProgramFolder.h"
#include "support/TestUi.h"
#include "tools/BaseGenerator.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

using namespace testing_support;
using Ops = TSelectSbornikIDOps;

namespace {

TEST(SelectSbornikIDRules, PopupByNodeKind)
{
    // One row per node kind, with and without the clipboard. The clipboard flag changes only
    // Paste: 'R' with it pastes, 'R' without it does not, and 'T' refuses even with it. For 'U'
    // the built-in flag decides about Add, so the same letter appears with both values.
    const struct {
        bool empty;
        char kind;
        bool builtIn, clip;
        bool all, del, paste, add, params, sort;
        const char16_t* caption;
    } cases[] = {
        {true, ' ', false, true, false, false, false, false, false, false, u"Удалить "},
        {false, 'T', false, true, true, true, false, false, true, false, u"Удалить \"Таблица\""},
        {false, 'R', false, true, true, true, true, true, true, true, u"Удалить \"Раздел\""},
        {false, 'R', false, false, true, true, false, true, true, true, u"Удалить \"Раздел\""},
        {false, 'S', false, true, true, true, true, true, true, true, u"Удалить \"Сборник\""},
        {false, 'B', false, false, true, true, false, true, true, true, u"Удалить \"Группа сборников\""},
        {false, 'U', true, true, true, false, true, true, false, true, u"Удалить "},
        // "Позиции не попавшие в оглавление": nothing to add there.
        {false, 'U', false, false, true, false, false, false, false, true, u"Удалить "},
        {false, 'N', false, true, true, false, true, true, false, false, u"Удалить "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind) + (c.builtIn ? " built-in" : "") + (c.clip ? " clip" : ""));
        const Ops::PopupState s = Ops::PopupFor(c.empty, c.kind, c.builtIn, c.clip);
        EXPECT_EQ(s.All, c.all);
        EXPECT_EQ(s.Delete, c.del);
        EXPECT_EQ(s.Paste, c.paste);
        EXPECT_EQ(s.Add, c.add);
        EXPECT_EQ(s.Parameters, c.params);
        // Move has no column of its own in the table: it is expected to equal Parameters in every
        // row.
        EXPECT_EQ(s.Move, c.params);
        EXPECT_EQ(s.Sort, c.sort);
        EXPECT_EQ(s.DeleteCaption, QString::fromUtf16(c.caption));
    }
}

TEST(SelectSbornikIDRules, AcceptButtonByModeAndKind)
{
    // Mode 0 accepts 'S' and 'T' but refuses 'R', while mode 1 accepts 'R'. The always flag lifts
    // both the kind rule and a false enabled flag, as in {1, true, false, true, 'U', true}, but
    // not the need for a node: {1, true, true, false, ' ', false} stays off.
    const struct {
        int mode;
        bool always, enabled, node;
        char kind;
        bool on;
    } cases[] = {
        {0, false, true, true, 'S', true},   {0, false, true, true, 'T', true},   {0, false, true, true, 'U', false},
        {0, false, true, true, 'R', false},  {0, false, false, true, 'S', false}, {0, true, true, true, 'U', false},
        {1, false, true, true, 'U', false},  {1, false, true, true, 'R', true},   {1, false, false, true, 'R', false},
        {1, false, false, true, 'S', false}, {1, true, false, true, 'U', true},   {1, true, true, false, ' ', false},
        {0, false, true, false, ' ', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << c.always << c.enabled << c.node << c.kind);
        EXPECT_EQ(Ops::AcceptEnabled(c.mode, c.always, c.enabled, c.node, c.kind), c.on);
    }
}

TEST(SelectSbornikIDRules, LevelsInMenuOrder)
{
    // The order is part of the contract: OglavlParams::KindIndex counts along this list, so 'G' is
    // 5 and a kind missing from it gives -1. Later tests expect both numbers.
    QString kinds;
    for (const auto& l : Ops::Levels())
        kinds += QLatin1Char(l.Kind);
    EXPECT_EQ(kinds, QStringLiteral("PKORZGDVBST"));
    EXPECT_EQ(Ops::LevelName('Z'), QStringLiteral("Подраздел"));
    // 'U' is not among the levels, and a kind without a level gets an empty name, not an error.
    EXPECT_TRUE(Ops::LevelName('U').isEmpty());
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Fixture for the node operations. It generates a base under a temporary folder, finds one
// collection node in it and lets each test hang its own short identifiers (XA, XB, ...) below that
// node. Tests write rows straight to the contents table with addNode, build the tree with tree()
// afterwards, run an operation and then read the table back with numbers() or snapshot(), so
// results are judged by the files and not only by the tree.
class ContentsOps : public ::testing::Test {
protected:
    ContentsOps() : program(dir.file("bin"), false)
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        basegen::Options o;
        o.kind = 'G';
        o.installRoot = dir.path();
        ui::SilentFeedback feedback;
        base = testing_support::generateBaseOnce(o, feedback).baseFolder;
        // The folder is static state of TCommonDLL and is set before the object below is created,
        // so that the object starts with it in place.
        TCommonDLL::SetProgramDir(program.path);
        state.CommonDll = std::make_unique<TCommonDLL>();
        state.Install.PathNB = base + u'/';
        state.Install.TipNB = QStringLiteral("G");
        contents = testing_support::baseTable(base, schema::TableId::NTabl);
        // A collection node of the base to hang the branch under.
        dbf::Table t;
        t.SetTableName(contents);
        t.Open();
        // A node may span several rows with the same ID; Letter(0) in ROST marks its main row, so
        // the search stops at the first main row of kind 'S'. If none is found, sbornik stays
        // empty.
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("VID").AsString() == "S" && t.FieldByName("ROST").AsString() == growth::Letter(0)) {
                // The ID loses its padding because tests use it as a parent key and compare it.
                // TIP and SBOR are kept as read, since addNode writes them back into the same
                // fields.
                sbornik = kniga::chopBlanks(t.FieldByName("ID").AsString());
                tip = t.FieldByName("TIP").AsString();
                sbor = t.FieldByName("SBOR").AsString();
                break;
            }
    }
    ~ContentsOps() override
    {
        // The tree was built on state.CommonDll, so it is released before the static program
        // folder is cleared. Clearing it keeps the folder of this test from reaching the next one.
        kniga.reset();
        TCommonDLL::SetProgramDir(QString());
    }

    // A node with `rows` rows (the main row and continuation rows).
    void addNode(const QByteArray& id, const QByteArray& ded, char vid, int number, int rows = 1,
                 const QByteArray& tabl = {})
    {
        dbf::Table t;
        t.SetTableName(contents);
        t.Open();
        // All rows of one node share ID, DED, VID and number; only ROST tells them apart. With
        // rows = 3 the letters are Letter(0), Letter(1) and Letter(2), the first being the main
        // row.
        for (int r = 0; r < rows; ++r) {
            t.Append();
            t.FieldByName("ID").SetAsString(id);
            t.FieldByName("DED").SetAsString(ded);
            t.FieldByName("VID").SetAsString(QByteArray(1, vid));
            t.FieldByName("ROST").SetAsString(growth::Letter(r));
            // Zero-padded to six digits, so that the order of the text is the order of the
            // numbers: 2 becomes 000002 and sorts before 000010, where plain "10" would sort
            // before "2".
            t.FieldByName("PORYADOK").SetAsString(QByteArray::number(number).rightJustified(6, '0'));
            // The name field differs between table layouts, and its encoding goes with it: NAIM_W
            // takes the Ansi codec, any other name field the Oem one. Writing with the wrong codec
            // would garble the Cyrillic text.
            dbf::Field& name = TForm1SbornikUpkeep::NameField(t);
            name.SetAsText(QStringLiteral("Узел ") + QString::fromLatin1(id),
                           name.FieldName().compare(u"NAIM_W", Qt::CaseInsensitive) == 0 ? dbf::TextCodec::Ansi
                                                                                         : dbf::TextCodec::Oem);
            // Only a node given a table code gets the table key. TIP and SBOR are taken from the
            // collection found in the constructor, so the three fields together point into that
            // collection.
            if (!tabl.isEmpty()) {
                t.FieldByName("TIP").SetAsString(tip);
                t.FieldByName("SBOR").SetAsString(sbor);
                t.FieldByName("TABL").SetAsString(tabl);
            }
            t.Post();
        }
    }
    // Every row's number by identifier, in record order ("id:number").
    QStringList numbers(const QByteArray& ded)
    {
        // Continuation rows are listed too, so a node of three rows appears three times. That is
        // how the tests see that a new number reached every row and not just the main one. The
        // order is that of the records, so a renumbered node keeps its place in the list and only
        // the number after the colon changes.
        QStringList out;
        dbf::Table t;
        t.SetTableName(contents);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (kniga::chopBlanks(t.FieldByName("DED").AsString()) == ded)
                out << QString::fromLatin1(kniga::chopBlanks(t.FieldByName("ID").AsString()) + ':' +
                                           QByteArray::number(t.FieldByName("PORYADOK").AsString().toInt()));
        return out;
    }
    std::map<QString, QByteArray> snapshot() const
    {
        // Whole file contents by path, tables only and without subfolders. Index files are left
        // out, so a comparison says nothing about their bytes.
        std::map<QString, QByteArray> bytes;
        QDirIterator it(base + "/ZEN", {"*.dbf", "*.DBF"}, QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            bytes[f] = fileBytes(f);
        }
        return bytes;
    }
    void failEachWrite(const std::function<bool()>& command, const std::function<void()>& reset = {})
    {
        // Runs with a failing write may raise error messages that no test announced; the empty
        // handler keeps them from counting as unexpected.
        ui.messages.onUnexpected = [](const QString&) {};
        // The namespace is spelled out because this method hides the helper of the same name. The
        // command runs repeatedly and must therefore set up its own tree and selection each time
        // and return true only for complete success. Tests that look at the tables afterwards rely
        // on the last run having gone through.
        testing_support::failEachWrite([this] { return snapshot(); }, command, reset);
    }
    // The tree of the base, bound headless.
    WKnigaID& tree()
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        // Each call replaces the fixture's tree, so a reference or node pointer from an earlier
        // call is dead after the next one. Rows added later show up only after another Fill() or
        // tree().
        kniga = std::make_unique<WKnigaID>(*state.CommonDll, QStringLiteral("G"));
        WKnigaID::Options o;
        o.ShowPositions = false;
        // Categories without children stay in the tree, so its top level does not depend on which
        // of them the generated base fills.
        o.RemoveEmptyCategories = false;
        kniga->Init(&view, QStringLiteral("G"), state.Install.PathNB, o);
        kniga->Fill();
        return *kniga;
    }
    void selectAlso(const QByteArray& id)
    {
        // Extends the selection without dropping what GotoNodeID selected before, so the call
        // order is GotoNodeID first, then selectAlso for the others.
        WKnigaID::Node* found = nullptr;
        // The walk cannot be stopped from here, so the first match is kept and later ones are
        // ignored. The walk hands out const nodes while IndexOf is given a mutable pointer, hence
        // the cast; the node itself is not changed.
        kniga->TreeModel().Walk([&](const WKnigaID::Node& n) {
            if (!found && n.Rec.ID == id)
                found = const_cast<WKnigaID::Node*>(&n);
        });
        ASSERT_NE(found, nullptr) << id.constData();
        kniga->SelectionModel()->select(kniga->TreeModel().IndexOf(found), QItemSelectionModel::Select);
    }

    ScopedScriptedUi ui;
    // Declared before program and owned, because both take their paths from it while being
    // constructed and it has to outlive them.
    TempDir dir;
    TestProgramFolder program;
    QString base, contents;
    TForm1Ptr owned = MakeTForm1(dir.path() + "/bin");
    // Bound to the object that owned holds, so it must come after owned in this list.
    TForm1& form = *owned;
    QByteArray sbornik, tip, sbor;
    kniga::HeadlessTreeView view;
    // Declared after view, which it was initialised with, so it is destroyed first.
    std::unique_ptr<WKnigaID> kniga;
};

TEST_F(ContentsOps, PasteMovesCutNodesAfterTheTargetsChildrenAndRenumbersTheOldParent)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    ASSERT_FALSE(sbornik.isEmpty());
    addNode("XA", sbornik, 'R', 90);
    addNode("XB", sbornik, 'R', 91);
    for (int i = 1; i <= 4; ++i)
        addNode("XA" + QByteArray::number(i), "XA", 'G', i);
    // XB2 gets three rows while its siblings get one, to show that a cut and paste carries a whole
    // node and not just its main row.
    for (int i = 1; i <= 4; ++i)
        addNode("XB" + QByteArray::number(i), "XB", 'G', i, i == 2 ? 3 : 1);
    WKnigaID& k = tree();
    ASSERT_TRUE(k.GotoNodeID("XB1"));
    selectAlso("XB2");
    selectAlso("XB3");
    Ops::stCopyItem clip;
    Ops ops(form);
    ASSERT_TRUE(ops.CutOglavl(k, clip));
    // The clipboard counts nodes and not rows: XB1, XB2 and XB3 make three entries although they
    // take five rows.
    ASSERT_EQ(clip.Items.size(), 3u);
    // The old parent is remembered with the clipboard because paste has to close the gap left
    // there.
    EXPECT_EQ(clip.SourceParentID, "XB");

    ASSERT_TRUE(k.GotoNodeID("XA"));
    const int changes = state.ChangeCount;
    ASSERT_TRUE(ops.PasteOglavl(k, clip));
    // Three nodes moved and a second parent renumbered still count as a single change.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_TRUE(clip.Items.empty());
    // The last cut entry gets the lowest new number; every row of XB2 moved.
    EXPECT_EQ(numbers("XA"),
              QStringList({"XA1:1", "XA2:2", "XA3:3", "XA4:4", "XB1:7", "XB2:6", "XB2:6", "XB2:6", "XB3:5"}));
    // XB4 had number 4 and is the only child left, so it becomes 1. In XA the four old children
    // keep 1 to 4 and the pasted ones take 5 to 7.
    EXPECT_EQ(numbers("XB"), QStringList({"XB4:1"}));
    EXPECT_EQ(k.GetSelectedID(), "XA");
    EXPECT_EQ(k.Selected()->Children.size(), 7u) << "the target shows its new children";
}

TEST_F(ContentsOps, PasteIntoTheCutNodeOrBelowIsRefusedAndKeepsTheClipboard)
{
    addNode("XA", sbornik, 'R', 90);
    addNode("XA1", "XA", 'G', 1);
    addNode("XA11", "XA1", 'D', 1);
    WKnigaID& k = tree();
    ASSERT_TRUE(k.GotoNodeID("XA"));
    Ops::stCopyItem clip;
    Ops ops(form);
    ASSERT_TRUE(ops.CutOglavl(k, clip));
    const auto before = snapshot();
    // The node itself, its child and its grandchild: the check has to follow the whole chain of
    // parents, not just compare the target with the cut node.
    for (const QByteArray target : {"XA", "XA1", "XA11"}) {
        SCOPED_TRACE(target.constData());
        // Finding the nodes again also shows that a cut leaves them in the tree; only a paste
        // moves them.
        ASSERT_TRUE(k.GotoNodeID(target));
        ui.messages.expect(QStringLiteral("Нельзя вставить позицию оглавления внутрь самой себя."));
        EXPECT_FALSE(ops.PasteOglavl(k, clip));
        // A refused paste must not cost the user the cut, so the entry is still there for another
        // target.
        EXPECT_EQ(clip.Items.size(), 1u);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(ContentsOps, CutOfACategoryEmptiesTheClipboardWithAWarning)
{
    WKnigaID& k = tree();
    // The first top-level row is a category, which cannot be cut.
    k.Select(k.NodeOf(k.Model()->index(0, 0)));
    Ops::stCopyItem clip;
    // A leftover entry from an earlier cut. It has to disappear, or a later paste would move a
    // node that the user did not choose last.
    clip.Items.push_back({1, "OLD", {}, 0});
    ui.messages.expect(QStringLiteral("Нельзя копировать сборник или группу сборников!"));
    EXPECT_FALSE(Ops(form).CutOglavl(k, clip));
    EXPECT_TRUE(clip.Items.empty());
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown().front().caption, QStringLiteral("Оглавление"));
}

TEST_F(ContentsOps, PasteUnderEveryWriteFailedPutsTheTablesBack)
{
    addNode("XA", sbornik, 'R', 90);
    addNode("XB", sbornik, 'R', 91);
    addNode("XA1", "XA", 'G', 1);
    addNode("XB1", "XB", 'G', 1, 2);
    addNode("XB2", "XB", 'G', 2);
    Ops::stCopyItem clip;
    // The branch is built so that a paste has two kinds of work: XB1 moves with both of its rows,
    // and XB2 is renumbered from 2 to 1. A failure in either part has to bring back the rows
    // already written by the other.
    failEachWrite([&] {
        WKnigaID& k = tree();
        // The cut is repeated in each run because a successful paste empties the clipboard, and
        // clip lives outside the command.
        if (!k.GotoNodeID("XB1") || !Ops(form).CutOglavl(k, clip) || !k.GotoNodeID("XA"))
            return false;
        return Ops(form).PasteOglavl(k, clip);
    });
}

TEST_F(ContentsOps, RenumberingABranchKeepsTheIndexOrderOfEqualNumbers)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    addNode("XA", sbornik, 'R', 90);
    // XA1 and XA3 share number 2, and XA2 has 7. Sorted by number with ties left in index order
    // this gives XA1, XA3, XA2, hence the new numbers 1, 2 and 3, with both rows of XA2 getting 3.
    addNode("XA1", "XA", 'G', 2);
    addNode("XA2", "XA", 'G', 7, 2);
    addNode("XA3", "XA", 'G', 2);
    addNode("XA31", "XA3", 'D', 5);
    Ops ops(form);
    const int changes = state.ChangeCount;
    ASSERT_TRUE(ops.RefreshPoryadokID("XA", true));
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(numbers("XA"), QStringList({"XA1:1", "XA2:3", "XA2:3", "XA3:2"}));
    EXPECT_EQ(numbers("XA3"), QStringList({"XA31:1"})) << "the branch below too";
    // The result tells whether anything was written, not whether the call succeeded; without a
    // write the change counter stays put as well.
    EXPECT_FALSE(ops.RefreshPoryadokID("XA", true)) << "nothing left to write";
    EXPECT_EQ(state.ChangeCount, changes + 1);
}

// The window's "Обновить в оглавлении номера в группе...": one question for
// the current branch or for the selected ones, then every selected branch
// numbered under the wait cursor as one undo step and one change.
TEST_F(ContentsOps, TheWindowsRenumberingTakesEverySelectedBranch)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    KnigaState& knigaState = PartOf<KnigaState>(form);
    addNode("XA", sbornik, 'R', 90);
    addNode("XA1", "XA", 'G', 5);
    addNode("XA2", "XA", 'G', 8);
    addNode("XB", sbornik, 'R', 91);
    addNode("XB1", "XB", 'G', 4);
    addNode("XB2", "XB", 'G', 9);
    const QStringList xaBefore = numbers("XA"), xbBefore = numbers("XB");
    const QStringList xaAfter = {"XA1:1", "XA2:2"}, xbAfter = {"XB1:1", "XB2:2"};
    // The cases share one base and build on each other, so their order matters. The declined one
    // leaves everything, the second numbers only XB, and the last finds XB already in order and
    // still reports one undo step and one change because XA is renumbered.
    const struct {
        const char* what;
        QList<QByteArray> selected;
        ui::MsgResult answer;
        const char* question;
        QStringList xa, xb;
    } cases[] = {
        {"two, declined", {"XA", "XB"}, ui::MsgResult::No, "выделенных позиций оглавления", xaBefore, xbBefore},
        {"the current one", {"XB"}, ui::MsgResult::Yes, "текущей ветки оглавления", xaBefore, xbAfter},
        {"two", {"XA", "XB"}, ui::MsgResult::Yes, "выделенных позиций оглавления", xaAfter, xbAfter},
    };
    RecordingView view;
    TForm1Controls controls(form, view);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WKnigaID& k = tree();
        // The fixture owns the tree, so this shared pointer gets a deleter that does nothing. It
        // is reset at the end of each round, before tree() replaces the object it points to.
        knigaState.KnigaID = std::shared_ptr<WKnigaID>(&k, [](WKnigaID*) {});
        // The first identifier becomes the current node and the rest are added to the selection.
        // With a single one the question speaks of the current branch, with two of the selected
        // positions.
        ASSERT_TRUE(k.GotoNodeID(c.selected.front()));
        for (const QByteArray& id : c.selected.mid(1))
            selectAlso(id);
        QStringList undo;
        const NoticeRecorder notices(state.Base, undo);
        const int changes = state.ChangeCount, busy = ui.cursor.busyCount();
        ui.messages.expect(QString::fromUtf8(c.question), c.answer);
        TForm1ChooseSbornik(form, view, controls).RefreshPoryadokItem1Click();
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(numbers("XA"), c.xa);
        EXPECT_EQ(numbers("XB"), c.xb);
        const bool yes = c.answer == ui::MsgResult::Yes;
        // The step is announced only after a yes, and once for all branches together.
        EXPECT_EQ(undo, yes ? QStringList{"Обновить в оглавлении номера в группе"} : QStringList{});
        EXPECT_EQ(state.ChangeCount, changes + (yes ? 1 : 0));
        EXPECT_EQ(ui.cursor.busyCount() > busy, yes) << "the wait cursor while the branches are numbered";
        knigaState.KnigaID.reset();
    }
}

TEST_F(ContentsOps, RenumberingWithoutPositionsLeavesGrandchildren)
{
    addNode("XA", sbornik, 'R', 90);
    addNode("XA1", "XA", 'G', 4);
    addNode("XA11", "XA1", 'D', 5);
    // With false only the direct children are numbered: XA1 goes from 4 to 1, while XA11 one level
    // down keeps its 5.
    ASSERT_TRUE(Ops(form).RefreshPoryadokID("XA", false));
    EXPECT_EQ(numbers("XA"), QStringList({"XA1:1"}));
    EXPECT_EQ(numbers("XA1"), QStringList({"XA11:5"}));
}

TEST_F(ContentsOps, RenumberingUnderEveryWriteFailedPutsTheTablesBack)
{
    addNode("XA", sbornik, 'R', 90);
    addNode("XA1", "XA", 'G', 2);
    addNode("XA2", "XA", 'G', 7, 2);
    addNode("XA21", "XA2", 'D', 3);
    // The writes span two levels and a continuation row: XA1 goes from 2 to 1, XA2 from 7 to 2 in
    // both rows, and XA21 from 3 to 1. Each is a point where the command can break off halfway.
    failEachWrite([&] { return Ops(form).RefreshPoryadokID("XA", true); });
}

TEST_F(ContentsOps, SortingNumbersTablesByCodeAndLeavesOtherKinds)
{
    addNode("XA", sbornik, 'R', 90);
    // The codes run against the numbers: zz3 has 1, zz1 has 2, zz2 has 3. Sorting by code gives
    // XT1 1, XT2 2 and XT3 3, the last in both of its rows.
    addNode("XT3", "XA", 'T', 1, 2, "zz3");
    addNode("XT1", "XA", 'T', 2, 1, "zz1");
    // A group among the tables. It keeps its 2 even though XT2 ends up with the same number,
    // because sorting counts the tables alone.
    addNode("XG", "XA", 'G', 2);
    addNode("XT2", "XA", 'T', 3, 1, "zz2");
    // The tables below XG are numbered from 1 on their own, apart from those directly under XA.
    addNode("XGT2", "XG", 'T', 1, 1, "zy2");
    addNode("XGT1", "XG", 'T', 2, 1, "zy1");
    Ops ops(form);
    ASSERT_TRUE(ops.SortTables("XA"));
    EXPECT_EQ(numbers("XA"), QStringList({"XT3:3", "XT3:3", "XT1:1", "XG:2", "XT2:2"}));
    EXPECT_EQ(numbers("XG"), QStringList({"XGT2:2", "XGT1:1"})) << "the branch below sorted too";
    // A branch already in order gives false, as nothing is written.
    EXPECT_FALSE(ops.SortTables("XA"));
}

TEST_F(ContentsOps, SortingUnderEveryWriteFailedPutsTheTablesBack)
{
    addNode("XA", sbornik, 'R', 90);
    addNode("XT3", "XA", 'T', 1, 2, "zz3");
    addNode("XT1", "XA", 'T', 2, 1, "zz1");
    failEachWrite([&] { return Ops(form).SortTables("XA"); });
}

TEST_F(ContentsOps, MovingExchangesPlacesWithTheNeighbour)
{
    addNode("XA", sbornik, 'R', 90);
    for (int i = 1; i <= 5; ++i)
        addNode("XA" + QByteArray::number(i), "XA", 'G', i);
    WKnigaID& k = tree();
    ASSERT_TRUE(k.GotoNodeID("XA2"));
    Ops ops(form);
    // The first step swaps XA2 with XA3 (2 and 3), the second with XA4 (3 and 4), so XA2 ends at 4
    // and the other two each drop by one.
    ASSERT_TRUE(ops.MoveOglavl(k, +1));
    // The move works on the selected node, so the selection has to follow it; otherwise the second
    // call would move its neighbour.
    ASSERT_EQ(k.GetSelectedID(), "XA2");
    ASSERT_TRUE(ops.MoveOglavl(k, +1));
    EXPECT_EQ(numbers("XA"), QStringList({"XA1:1", "XA2:4", "XA3:2", "XA4:3", "XA5:5"}));
    // The tree shows the new order.
    const WKnigaID::Node* parent = k.GetSelectedParent();
    ASSERT_NE(parent, nullptr);
    // Children is counted from zero, so index 3 is the fourth place.
    EXPECT_EQ(parent->Children[3]->Rec.ID, "XA2");
    ASSERT_TRUE(k.GotoNodeID("XA1"));
    EXPECT_FALSE(ops.MoveOglavl(k, -1)) << "the first cannot go up";
}

TEST_F(ContentsOps, MovingUnderEveryWriteFailedPutsTheTablesBack)
{
    addNode("XA", sbornik, 'R', 90);
    for (int i = 1; i <= 3; ++i)
        addNode("XA" + QByteArray::number(i), "XA", 'G', i);
    // An exchange writes both neighbours. If the second write fails, the first must be taken back,
    // or two nodes would share one number.
    failEachWrite([&] {
        WKnigaID& k = tree();
        return k.GotoNodeID("XA1") && Ops(form).MoveOglavl(k, +1);
    });
}

TEST_F(ContentsOps, BindingNormsBindsEachPositionToItsTablesNode)
{
    // Every position unbound; those of a table with a node (a table node, or
    // the group of the transport rates keyed as their table) go back to it,
    // those bound to a group or collection without a table key stay unbound.
    std::set<QByteArray> tables;
    {
        dbf::Table t;
        t.SetTableName(contents);
        t.Open();
        // A node counts as a table here when its TABL is filled, whatever its kind letter says.
        for (t.First(); !t.Eof(); t.Next())
            if (!kniga::chopBlanks(t.FieldByName("TABL").AsString()).isEmpty())
                tables.insert(kniga::chopBlanks(t.FieldByName("ID").AsString()));
    }
    const QString positions = base + "/ZEN/o_poz.dbf";
    // One entry per record in record order, the blank ones included, so that the result can be
    // compared row by row at the end.
    std::vector<QByteArray> expected;
    int mainRows = 0;
    {
        dbf::Table t;
        t.SetTableName(positions);
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray ded = t.FieldByName("DED").AsString();
            expected.push_back(tables.count(ded) ? ded : QByteArray());
            // Only main rows are counted, because PrivNorma returns the number of positions bound
            // and not of rows written. The continuation rows are still covered by the comparison
            // with expected.
            mainRows += tables.count(ded) && t.FieldByName("ROST").AsString() == growth::Letter(0);
            t.Edit();
            t.FieldByName("DED").SetAsString({});
            t.Post();
        }
        // Guards the test itself: without positions that must stay unbound it could not notice
        // norms being bound too freely. The check of mainRows below does the same for the other
        // side.
        ASSERT_GT(std::count(expected.begin(), expected.end(), QByteArray()), 0) << "some stay unbound";
    }
    ASSERT_GT(mainRows, 0);
    // The count is part of success, so a run that binds just some of the positions does not pass
    // for a complete one.
    failEachWrite([&] { return Ops(form).PrivNorma() == mainRows; });
    std::vector<QByteArray> after;
    dbf::Table t;
    t.SetTableName(positions);
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        after.push_back(t.FieldByName("DED").AsString());
    EXPECT_EQ(after, expected);
    EXPECT_EQ(Ops(form).PrivNorma(), 0) << "nothing left to bind";
}

TEST_F(ContentsOps, ContinuationRowsOfANodeAreDeleted)
{
    addNode("XA", sbornik, 'R', 90, 3);
    {
        // The block closes the table before numbers() opens the same file again.
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        ASSERT_TRUE(OpenBase::OpenFile(t, contents, o));
        Ops::DeleteRostRowsByID(*t, "XA");
    }
    // The collection may have other children, so the list is filtered. The colon keeps the filter
    // to XA itself, and one entry means that just the main row is left.
    EXPECT_EQ(numbers(sbornik).filter(QStringLiteral("XA:")), QStringList({"XA:90"}));
}

TEST_F(ContentsOps, AddingANodeUnderACategoryTakesItsKeyAndTheNextNumber)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    WKnigaID& k = tree();
    ASSERT_TRUE(k.GotoNodeID(sbornik));
    WKnigaID::Node* category = k.Selected();
    // Climbs from a known collection to level 0, so the category tested is certain to have
    // children.
    while (category->Level > 0)
        category = category->Parent;
    const QByteArray key = category->Rec.ID;
    k.Select(category);
    const QStringList before = numbers(key);
    ASSERT_FALSE(before.isEmpty());
    const int changes = state.ChangeCount;
    const QByteArray id = Ops(form).AddOglavlNode(k, 'R');
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_TRUE(id.startsWith(key));
    // The new row is appended and therefore comes last in record order. Its number is one more
    // than the count before: after three rows it would be 4.
    EXPECT_EQ(numbers(key).last(), QString::fromLatin1(id) + u':' + QString::number(before.size() + 1));
    EXPECT_EQ(k.GetSelectedID(), id);
    // A new node is named after its kind, here the level name for 'R'.
    EXPECT_EQ(k.GetSelectedText(), QStringLiteral("Раздел"));
    WDbfFile::TablePtr t;
    OpenBase::Options o;
    o.index = QStringLiteral("IDR_IND");
    ASSERT_TRUE(OpenBase::OpenFile(t, contents, o));
    // The index is keyed by ID and then ROST, so the identifier together with Letter(0) leads
    // straight to the main row. fieldKey brings the ID into the form the index expects.
    ASSERT_TRUE(t->FindKey({kniga::fieldKey(*t, "ID", id), growth::Letter(0)}));
    EXPECT_EQ(t->FieldByName("VID").AsString(), "R");
    EXPECT_EQ(t->FieldByName("PRINT").AsString(), "0");
    EXPECT_EQ(t->FieldByName("PRINT_TT").AsString(), "0");
    EXPECT_TRUE(t->FieldByName("TIP").AsString().isEmpty());

    // Under a node without children: it opens with the new child selected.
    const QByteArray second = Ops(form).AddOglavlNode(k, 'G');
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(second, id);
    EXPECT_EQ(k.GetSelectedParentID(), id);
    EXPECT_EQ(numbers(id), QStringList({QString::fromLatin1(second) + ":1"}));
}

TEST_F(ContentsOps, DeletingANodeLiftsItsChildrenAndPositionsToItsParent)
{
    addNode("XA", sbornik, 'R', 1);
    // Two rows, so deleting the node has to remove its continuation row as well.
    addNode("XD", "XA", 'R', 1, 2);
    addNode("XD1", "XD", 'G', 1);
    addNode("XD2", "XD", 'G', 2);
    addNode("XD21", "XD2", 'G', 5);
    addNode("XE", "XA", 'R', 2);
    const QString positions = base + "/ZEN/o_poz.dbf";
    {
        dbf::Table t;
        t.SetTableName(positions);
        t.Open();
        int n = 0;
        // The first three records are taken whatever their ROST, and positionsOf counts records in
        // the same way, so the 3 expected at the end is a number of rows.
        for (t.First(); !t.Eof() && n < 3; t.Next(), ++n) {
            t.Edit();
            t.FieldByName("DED").SetAsString("XD");
            t.Post();
        }
    }
    const auto positionsOf = [&](const QByteArray& ded) {
        dbf::Table t;
        t.SetTableName(positions);
        t.Open();
        int n = 0;
        for (t.First(); !t.Eof(); t.Next())
            n += kniga::chopBlanks(t.FieldByName("DED").AsString()) == ded;
        return n;
    };
    // A deletion touches the node's own rows, its children, its siblings' numbers and the
    // positions table, so a failed write has to restore two tables together.
    failEachWrite([&] {
        WKnigaID& k = tree();
        return k.GotoNodeID("XD") && Ops(form).DeleteOglavlNode(k);
    });
    // The tree of the last run, which went through; trees of earlier runs are gone by now.
    WKnigaID& k = *kniga;
    // Equal numbers keep the order of the index.
    EXPECT_EQ(numbers("XA"), QStringList({"XD1:1", "XD2:2", "XE:3"}));
    EXPECT_EQ(numbers("XD2"), QStringList({"XD21:5"})) << "grandchildren stay";
    EXPECT_TRUE(numbers("XD").isEmpty());
    EXPECT_EQ(positionsOf("XD"), 0);
    EXPECT_EQ(positionsOf("XA"), 3);
    EXPECT_EQ(k.GetSelectedID(), "XA");
}

TEST_F(ContentsOps, ANameIsStoredOverAsManyRowsAsItNeeds)
{
    addNode("XA", sbornik, 'R', 1);
    WKnigaID& k = tree();
    ASSERT_TRUE(k.GotoNodeID("XA"));
    int width = 0;
    {
        dbf::Table t;
        t.SetTableName(contents);
        t.Open();
        // The width of the name field is how much of a name one row can hold; it is read from the
        // table because it depends on the layout.
        width = TForm1SbornikUpkeep::NameField(t).Def().width;
    }
    const auto rows = [&] {
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        o.index = QStringLiteral("IDR_IND");
        EXPECT_TRUE(OpenBase::OpenFile(t, contents, o));
        QList<QByteArray> letters;
        // Only the ID part of the key is given, so the range takes in every row of the node, in
        // the order of the ROST letters.
        t->SetRange({kniga::fieldKey(*t, "ID", "XA")}, {kniga::fieldKey(*t, "ID", "XA")});
        for (t->First(); !t->Eof(); t->Next())
            letters << t->FieldByName("ROST").AsString();
        const QString name = WKnigaID::GetNaimByID(*t, "XA");
        return std::pair{letters, name};
    };
    // Two and a half rows of text: with a width of 100 this is 250 letters, stored as 100, 100 and
    // 50, so three rows are needed.
    const QString longName = QString(width * 2 + width / 2, u'д');
    ASSERT_TRUE(Ops(form).SaveOglavlName(k, longName));
    EXPECT_EQ(rows().first, QList<QByteArray>({growth::Letter(0), growth::Letter(1), growth::Letter(2)}));
    EXPECT_EQ(rows().second, longName);
    EXPECT_EQ(k.GetSelectedText(), longName);
    EXPECT_FALSE(Ops(form).SaveOglavlName(k, longName)) << "unchanged";
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    // Exactly one full row, the boundary case: no empty continuation row may follow, and the two
    // rows left from the long name must go.
    const QString shortName = QString(width, u'е');
    ASSERT_TRUE(Ops(form).SaveOglavlName(k, shortName));
    EXPECT_EQ(rows().first, QList<QByteArray>({growth::Letter(0)}));
    EXPECT_EQ(rows().second, shortName);
    // A tree made under the failing file system, so that no handle of it was opened before.
    failEachWrite([&] {
        WKnigaID& again = tree();
        return again.GotoNodeID("XA") && Ops(form).SaveOglavlName(again, longName);
    });
}

TEST_F(ContentsOps, RaisingTheNumberOfTheSecondOfFiveMovesItToFourth)
{
    addNode("XA", sbornik, 'R', 90);
    for (int i = 1; i <= 5; ++i)
        addNode("XA" + QByteArray::number(i), "XA", 'G', i, i == 2 ? 2 : 1);
    Ops ops(form);
    Ops::OglavlParams p;
    ASSERT_TRUE(ops.ReadOglavlParams("XA2", p));
    EXPECT_EQ(p.Number, 2);
    // 'G' stands at index 5 in PKORZGDVBST, counted from zero.
    EXPECT_EQ(p.KindIndex, 5);
    EXPECT_FALSE(p.PrefixEditable) << "a group has no prefix";
    p.Number = 4;
    p.Razryv = 1;
    p.ReserveLines = 12;
    failEachWrite([&] { return Ops(form).WriteOglavlParams("XA2", p); });
    // XA2 goes from 2 to 4 in both rows, XA3 and XA4 move up to 2 and 3, and XA5 is not touched.
    EXPECT_EQ(numbers("XA"), QStringList({"XA1:1", "XA2:4", "XA2:4", "XA3:2", "XA4:3", "XA5:5"}));
    Ops::OglavlParams again;
    ASSERT_TRUE(ops.ReadOglavlParams("XA2", again));
    EXPECT_EQ(again.Razryv, 1);
    EXPECT_EQ(again.ReserveLines, 12);
    // The continuation row carries the main row's values.
    dbf::Table t;
    t.SetTableName(contents);
    t.Open();
    int rows = 0;
    for (t.First(); !t.Eof(); t.Next())
        if (kniga::chopBlanks(t.FieldByName("ID").AsString()) == "XA2") {
            ++rows;
            // Razryv is stored in PRINT and ReserveLines in PRINT_TT, both as text.
            EXPECT_EQ(t.FieldByName("PRINT").AsString(), "1");
            EXPECT_EQ(t.FieldByName("PRINT_TT").AsString(), "12");
        }
    EXPECT_EQ(rows, 2);
}

TEST_F(ContentsOps, KeepingTheNumberStillClosesGapsAndNoKindKeepsTheStoredOne)
{
    addNode("XA", sbornik, 'R', 90);
    addNode("XA1", "XA", 'G', 3);
    addNode("XA2", "XA", 'N', 7);
    Ops ops(form);
    Ops::OglavlParams p;
    ASSERT_TRUE(ops.ReadOglavlParams("XA2", p));
    // 'N' is not in the list of levels, so there is no index for it. Writing with -1 must leave
    // VID alone, which the last read confirms.
    EXPECT_EQ(p.KindIndex, -1);
    ASSERT_TRUE(ops.WriteOglavlParams("XA2", p));
    // The parameters are written back just as they were read, and still 3 and 7 become 1 and 2:
    // every write numbers the siblings afresh.
    EXPECT_EQ(numbers("XA"), QStringList({"XA1:1", "XA2:2"}));
    Ops::OglavlParams after;
    ASSERT_TRUE(ops.ReadOglavlParams("XA2", after));
    EXPECT_EQ(after.Vid, 'N');
    EXPECT_FALSE(ops.ReadOglavlParams("NOSUCH", after));
}

TEST_F(ContentsOps, APrefixOrCodeLongerThanItsFieldIsRefused)
{
    addNode("XA", sbornik, 'R', 90);
    addNode("XT", "XA", 'T', 1, 1, "zz1");
    Ops ops(form);
    Ops::OglavlParams p;
    ASSERT_TRUE(ops.ReadOglavlParams("XT", p));
    ASSERT_TRUE(p.PrefixEditable);
    ASSERT_TRUE(p.KodEditable);
    const auto before = snapshot();
    p.Kod = QString(300, u'7');
    ui.messages.expect(QStringLiteral("Код длиннее поля: не более"));
    EXPECT_FALSE(ops.WriteOglavlParams("XT", p));
    // The length is checked before the first write, so the refusal leaves the tables byte for byte
    // as they were and the text is not cut to fit.
    EXPECT_EQ(snapshot(), before);
    p.Kod = QStringLiteral("1");
    p.Prefix = QStringLiteral("Т");
    ASSERT_TRUE(ops.WriteOglavlParams("XT", p));
    ASSERT_TRUE(ops.ReadOglavlParams("XT", p));
    EXPECT_EQ(p.Prefix, QStringLiteral("Т"));
    EXPECT_EQ(p.Kod, QStringLiteral("1"));
}

QString golden(const QString& name)
{
    return QStringLiteral(KALMORA_SOURCE_DIR "/tests/collections/golden/") + name;
}

void setDed(const QString& positions, int count, const QByteArray& ded)
{
    dbf::Table t;
    t.SetTableName(positions);
    t.Open();
    int n = 0;
    // Only main rows are changed and counted, so count means positions and not records.
    // Continuation rows keep their old DED, and with fewer main rows than count the loop ends at
    // the end of the table.
    for (t.First(); !t.Eof() && n < count; t.Next())
        if (t.FieldByName("ROST").AsString() == growth::Letter(0)) {
            t.Edit();
            t.FieldByName("DED").SetAsString(ded);
            t.Post();
            ++n;
        }
}

TEST_F(ContentsOps, TheStatisticCountsNodesBelowAndTheirPositions)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    addNode("XA", sbornik, 'R', 90);
    addNode("XA1", "XA", 'G', 1);
    addNode("XA11", "XA1", 'D', 1, 2);
    const QString positions = base + "/ZEN/o_poz.dbf";
    setDed(positions, 3, "XA11");
    Ops ops(form);
    Ops::Statistic st;
    ASSERT_TRUE(ops.GetStatistic(state.Install.PathNB, "XA11", st));
    // The node asked about is not counted among the nodes, but its own positions are. For XA the
    // nodes are XA1 and XA11, the latter counted once despite its two rows.
    EXPECT_EQ(st.Nodes, 0);
    EXPECT_EQ(st.Positions, 3);
    ASSERT_TRUE(ops.GetStatistic(state.Install.PathNB, "XA", st));
    EXPECT_EQ(st.Nodes, 2);
    EXPECT_EQ(st.Positions, 3);
    EXPECT_EQ(Ops::StatisticText(st),
              QStringLiteral("Содержит позиций в оглавлении: 2\nСодержит позиций в номенклатуре: 3"));
    // Two of the three positions just bound to XA11 lose their node. The special key below stands
    // for those without one, so it reports 2 positions and no nodes.
    setDed(positions, 2, QByteArray());
    ASSERT_TRUE(ops.GetStatistic(state.Install.PathNB, WKnigaID::GetKeyNeVOglavlenii(), st));
    EXPECT_EQ(st.Nodes, 0);
    EXPECT_EQ(st.Positions, 2);
}

TEST_F(ContentsOps, TheNameCheckWritesItsFindingsToTheProtocol)
{
    const auto rename = [&](const QString& name) {
        dbf::Table t;
        t.SetTableName(contents);
        t.Open();
        // The last record is the one addNode has just appended, so rename has to follow its
        // addNode directly.
        t.Last();
        t.Edit();
        dbf::Field& f = TForm1SbornikUpkeep::NameField(t);
        f.SetAsText(name, f.FieldName().compare(u"NAIM_W", Qt::CaseInsensitive) == 0 ? dbf::TextCodec::Ansi
                                                                                     : dbf::TextCodec::Oem);
        t.Post();
    };
    addNode("XA", sbornik, 'R', 90);
    rename(QStringLiteral("раздел первый"));
    addNode("XB", sbornik, 'R', 91);
    // The second word begins with a Latin C that looks like the Cyrillic letter. Retyping the name
    // would remove what the check is meant to find.
    rename(QStringLiteral("Стены и Cтолбы a"));
    WKnigaID& k = tree();
    const QString protocol = dir.file("protocol.txt");
    EXPECT_EQ(Ops(form).CheckNameOglavl(k, protocol), 2);
    EXPECT_EQ(fileBytes(protocol), fileBytes(golden("name-check.txt")));
    EXPECT_EQ(k.Model()->rowCount(k.Model()->index(0, 0)), 0) << "closed again";

    ui.messages.expect(QStringLiteral("Не удалось записать файл"));
    // The folder does not exist, so the protocol cannot be created; -1 sets this apart from any
    // count of findings.
    EXPECT_EQ(Ops(form).CheckNameOglavl(k, dir.file("missing/protocol.txt")), -1);
}

TEST_F(ContentsOps, TheTreeTextHoldsWhatTheTreeShows)
{
    WKnigaID& k = tree();
    const QString text = dir.file("tree.txt");
    ASSERT_TRUE(Ops::SaveOglavlToFile(k, text));
    // Nothing has been opened in the new tree yet, so the text holds only its top level.
    EXPECT_EQ(fileBytes(text), fileBytes(golden("tree-top.txt")));
    addNode("XA", sbornik, 'R', 90);
    addNode("XA1", "XA", 'G', 1);
    // The two nodes were written after the tree was read, so it is filled again. GotoNodeID then
    // opens the parents of XA1, without which the text would not contain it.
    k.Fill();
    ASSERT_TRUE(k.GotoNodeID("XA1"));
    ASSERT_TRUE(Ops::SaveOglavlToFile(k, text));
    const QList<QByteArray> lines = fileBytes(text).split('\n');
    const auto at = std::find_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.contains("XA1"); });
    ASSERT_NE(at, lines.end());
    // Depth is shown by leading tabs. XA1 lies below a category, the collection and XA, which
    // makes at least three.
    EXPECT_TRUE(at->startsWith("\t\t\t")) << at->constData();
    // The split is at the line feed, so the carriage return left on the line shows that lines end
    // in both characters.
    EXPECT_TRUE(at->endsWith('\r'));
}

TEST_F(ContentsOps, TheCopyOfTheContentsHoldsEveryRowInTreeOrder)
{
    addNode("XA", sbornik, 'R', 90, 2);
    addNode("XA1", "XA", 'G', 1);
    // Its parent does not exist, so a walk of the tree alone would miss this row; the copy has to
    // add it separately.
    addNode("XO", "NOPARENT", 'G', 1);
    WKnigaID& k = tree();
    const QString copy = dir.file("copy.dbf");
    QFile(copy).open(QIODevice::WriteOnly); // an older file is replaced
    ASSERT_TRUE(Ops(form).SaveNTablToFile(k, copy, QStringLiteral("Оглавление")));
    const auto rowsOf = [](const QString& path) {
        QStringList rows;
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            QString row;
            for (int i = 0; i < t.FieldCount(); ++i)
                row += QString::fromLatin1(t.Fields(i)->AsString().toHex()) + u'|';
            rows << row;
        }
        return rows;
    };
    const QStringList source = rowsOf(contents);
    QStringList copied = rowsOf(copy);
    ASSERT_EQ(copied.size(), source.size());
    QStringList sortedCopy = copied, sortedSource = source;
    // The copy follows the tree and the source its record order, so both lists are sorted before
    // they are compared; the order is checked on its own below.
    sortedCopy.sort();
    sortedSource.sort();
    EXPECT_EQ(sortedCopy, sortedSource) << "every row, as it is";
    // The orphan comes last; a node comes after its parent.
    dbf::Table t;
    t.SetTableName(copy);
    t.Open();
    QList<QByteArray> ids;
    for (t.First(); !t.Eof(); t.Next())
        ids << kniga::chopBlanks(t.FieldByName("ID").AsString());
    EXPECT_EQ(ids.last(), "XO");
    EXPECT_LT(ids.indexOf(sbornik), ids.indexOf("XA"));
    // indexOf finds the first of XA's two rows. If that is row 10, the continuation row is 11 and
    // XA1 must be 12.
    EXPECT_EQ(ids.indexOf("XA") + 2, ids.indexOf("XA1")) << "both rows of XA, then its child";
}

TEST_F(ContentsOps, TheCopyIsNotWrittenOverTheBasesOwnFile)
{
    WKnigaID& k = tree();
    const auto before = snapshot();
    QFile::link(contents, dir.file("link.dbf"));
    // Two other names for the same file, one with a detour through the parent folder and one
    // through a link. Comparing the path text would take both for different files, and the table
    // would be overwritten while being read.
    for (const QString& path : {base + "/ZEN/../ZEN/n_tabl.dbf", dir.file("link.dbf")}) {
        SCOPED_TRACE(path.toStdString());
        ui.messages.expect(QStringLiteral("Нельзя записать файл в самого себя!"));
        EXPECT_FALSE(Ops(form).SaveNTablToFile(k, path, QStringLiteral("Оглавление")));
        EXPECT_EQ(snapshot(), before);
    }
}

} // namespace
