// A calculation number or a representative code written into the materials
// price file of demo base G for the current position, the selected rows of
// the positions grid, or the positions under selected contents nodes.

#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "transport/TForm1TransportBindings.h"

#include "TransportScripted.h"

#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "edits/ResursChooser.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "support/KnigaPortsOf.h"
#include "support/UndoDemoFixture.h"

#include <QItemSelectionModel>

#include <set>

using namespace testing_support;

namespace transport_bindings_test {

using Y = ui::MsgResult;
using Target = TForm1TransportBindings::Target;

// Plays the resource chooser: it keeps the parameters of each call, then returns the prepared
// code, or false when there is none. On false the caller's code is left as it was.
class Chooser final : public ResursChooser {
public:
    bool ResursDialog(const ResursDialogParams& params, QString& kod) override
    {
        asked.push_back(params);
        if (!answer)
            return false;
        kod = *answer;
        return true;
    }
    std::optional<QString> answer;
    std::vector<ResursDialogParams> asked;
};

// Sets up the demo base with the contents tree behind a headless view and collects the materials
// of the plan. Tests pick materials by their place in that list and compare the whole base before
// and after a command.
class Bindings : public UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        // Whatever book is created later is given the fixture's own tree view, so no window is
        // needed.
        part<KnigaState>().BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        // The ports are built from the form, which exists only after the base SetUp, so they are
        // handed over here and then installed.
        knigaPorts.Set(testing_support::KnigaPortsOf(*form));
        InstallKniga(*world, knigaPorts);
        // Keeps pointers into plan.positions, in plan order; they hold as long as that container
        // is not changed.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c')
                materials.push_back(&p);
    }
    void TearDown() override
    {
        // The book uses the fixture's tree view, so it is dropped before the base fixture is torn
        // down.
        part<KnigaState>().KnigaID.reset();
        UndoDemoFixture::TearDown();
    }

    static PositionKey keyOf(const basegen::Position& p)
    {
        // Cuts the ten-character stored key into type, collection, table and position: 1 + 3 + 3 +
        // 3 characters.
        return {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
    }
    // The current position of the window: the list on it and the record read.
    void current(const basegen::Position& p)
    {
        // Two things make a position current: the list's cursor and the key parts in Normativ.
        // Both are set here, so that a command finds the same position whichever it looks at.
        PositionState& position = part<PositionState>();
        goToPosition(p.key);
        const PositionKey k = keyOf(p);
        position.Normativ.TIP = k.tip;
        position.Normativ.SBOR = k.sbor;
        position.Normativ.TABL = k.tabl;
        position.Normativ.POZ = k.poz;
    }
    quint32 recNoOf(const basegen::Position& p)
    {
        // Moves the list to the position to learn its record number. A test that also needs a
        // current position must therefore call current() after collecting its record numbers.
        goToPosition(p.key);
        return part<MainWindowState>().O_POZ_Table->RecNo();
    }

    // Takes in the whole base folder and not just the materials file, so a stray write to another
    // table shows as a difference.
    BaseSnapshot snapshot() const { return BaseSnapshot::Take(part<MainWindowState>().Base.BaseFolder().str()); }
    // The materials whose field differs from before, by code, with the new text.
    std::map<QString, QString> changed(const BaseSnapshot& before, const QByteArray& field)
    {
        std::map<QString, QString> out;
        // Each difference has to be in the materials file and in the named field; any other fails
        // the test. The record's key is then matched to a material, and its new text is decoded
        // from OEM and trimmed, so an emptied field maps to an empty string.
        for (const RecordDifference& d : CompareSnapshots(before, snapshot())) {
            EXPECT_EQ(d.table, QStringLiteral("zen/z_poz_c.dbf"));
            EXPECT_EQ(d.field, field);
            for (const basegen::Position* m : materials)
                if (m->key == d.key)
                    out[m->code] = CodePage::fromOem(d.after).trimmed();
        }
        return out;
    }

    // The book's page with the contents tree loaded.
    WKnigaID& book()
    {
        KnigaState& kniga = part<KnigaState>();
        // The page is chosen before the tabs object is created and the tree is loaded.
        view.pages[QStringLiteral("KnigaPageControl1")] = 1;
        TForm1KnigaTabs tabs(*form, view, *knigaPorts);
        tabs.InitKnigaID();
        tabs.KnigaIDTabSheet1Show();
        // ASSERT_TRUE contains a return without a value, which does not compile in a function
        // returning a reference; the void lambda gives it a place of its own.
        [&] { ASSERT_TRUE(kniga.KnigaID); }();
        return *kniga.KnigaID;
    }
    kniga::HeadlessTreeView tree;
    HandedLater<KnigaPorts> knigaPorts;
    Chooser chooser;
    transport_test::ScriptedTransportDialogs dialogs;
    std::vector<const basegen::Position*> materials;
};

// Runs the command once without a selection and once with four selected rows. Each run must write
// exactly the expected materials, count as one change, leave the list on its row and be undone by
// one step.
TEST_F(Bindings, TheGridsCurrentPositionOrItsSelectedRowsGetTheNumber)
{
    MainWindowState& state = part<MainWindowState>();
    const basegen::Position* others = nullptr; // a position with no row in the materials file
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'e' && !others)
            others = &p;
    ASSERT_TRUE(others);
    struct Case {
        const char* what;
        std::vector<size_t> selected; // materials; 99: the position of another kind
        const char* question;
        std::vector<size_t> written;
    };
    const Case cases[] = {
        {"no selection: the current position", {}, "Внести транспортную калькуляцию для текущей позиции?", {2}},
        {"the selected rows, another kind's passed over",
         {5, 99, 1, 7},
         "Внести транспортную калькуляцию для выделенных позиций?",
         {5, 1, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.SelectedRecNos.clear();
        // 99 stands for the position outside the materials. It is placed second in the selection,
        // so the rows after it prove that passing it over does not end the loop.
        for (size_t i : c.selected)
            state.SelectedRecNos.push_back(recNoOf(i == 99 ? *others : *materials[i]));
        // Comes after the record numbers are collected, since recNoOf moves the list. Material 2
        // is not among the selected 5, 1 and 7, so a write to the current position in the second
        // case would be noticed.
        current(*materials[2]);
        const BaseSnapshot before = snapshot();
        const int changes = state.ChangeCount;
        const quint32 at = state.O_POZ_Table->RecNo();
        dialogs.book = QStringLiteral("7");
        ui.messages.expect(QString::fromUtf8(c.question), Y::Yes);
        // The result is the number of rows written: 1 without a selection, and 3 for the four
        // selected rows, one of which is no material.
        EXPECT_EQ(TForm1TransportBindings(*form, view).InputTransportCalcItem1Click(dialogs), int(c.written.size()));
        EXPECT_EQ(ui.messages.pending(), 0);
        std::map<QString, QString> want;
        for (size_t i : c.written)
            want[materials[i]->code] = QStringLiteral("7");
        EXPECT_EQ(changed(before, "KTR"), want);
        // However many rows are written, the command is a single change, which is why one undo
        // below restores them all.
        EXPECT_EQ(state.ChangeCount, changes + 1);
        // The command may move through the list to find its positions, but it has to end on the
        // row where it began.
        EXPECT_EQ(state.O_POZ_Table->RecNo(), at);
        EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + TForm1TransportBindings::kCaptionKtr);
        undo->UndoItem1Click();
        EXPECT_TRUE(CompareSnapshots(before, snapshot()).empty());
    }
    // One entry for each case: the book was opened once per run, with its flag set both times.
    EXPECT_EQ(dialogs.books, (QList<bool>{true, true}));
}

TEST_F(Bindings, AnEmptyNumberEmptiesKtrAndNoWritesNothing)
{
    // The record numbers are taken before current() moves the list to material 0, which is left
    // out of the selection and must stay unwritten.
    part<MainWindowState>().SelectedRecNos = {recNoOf(*materials[1]), recNoOf(*materials[2])};
    current(*materials[0]);
    // Both rows first get 12. Without a value to remove, emptying the field would leave no
    // difference to check.
    dialogs.book = QStringLiteral("12");
    ui.messages.expect(QStringLiteral("для выделенных позиций"), Y::Yes);
    ASSERT_EQ(TForm1TransportBindings(*form, view).InputTransportCalcItem1Click(dialogs), 2);
    const BaseSnapshot before = snapshot();
    // An empty string is an answer and clears the field. It differs from having no answer at all,
    // which the reset further down uses for a closed book.
    dialogs.book = QString();
    ui.messages.expect(QStringLiteral("для выделенных позиций"), Y::Yes);
    ASSERT_EQ(TForm1TransportBindings(*form, view).InputTransportCalcItem1Click(dialogs), 2);
    EXPECT_EQ(changed(before, "KTR"),
              (std::map<QString, QString>{{materials[1]->code, QString()}, {materials[2]->code, QString()}}));

    // No, Cancel and a closed book change nothing.
    const BaseSnapshot now = snapshot();
    // -1 says that nothing was done, which keeps a refusal apart from a count of rows. No and
    // Cancel are treated alike.
    for (Y answer : {Y::No, Y::Cancel}) {
        dialogs.book = QStringLiteral("3");
        ui.messages.expect(QStringLiteral("Внести транспортную калькуляцию"), answer);
        EXPECT_EQ(TForm1TransportBindings(*form, view).InputTransportCalcItem1Click(dialogs), -1);
    }
    // A closed book ends the command before the question, so no message is prepared for this call.
    dialogs.book.reset();
    EXPECT_EQ(TForm1TransportBindings(*form, view).InputTransportCalcItem1Click(dialogs), -1);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(CompareSnapshots(now, snapshot()).empty());
}

// Narrows the list to one row and selects that same row. The question speaks of selected
// positions, and the single row is written once.
TEST_F(Bindings, ASingleRowListTakesTheCurrentPositionEvenWhenItIsSelected)
{
    MainWindowState& state = part<MainWindowState>();
    current(*materials[4]);
    dbf::Table& list = *state.O_POZ_Table;
    // The list's index has five parts: the four pieces of the position's key and a row letter.
    // Using the same values as both ends of the range leaves just the row with that letter.
    const QList<QByteArray> k{materials[4]->key.left(1), materials[4]->key.mid(1, 3), materials[4]->key.mid(4, 3),
                              materials[4]->key.mid(7, 3), state.RowLetterFirst};
    list.SetRange(k, k);
    ASSERT_EQ(list.RecordCount(), 1);
    state.SelectedRecNos = {list.RecNo()};
    const BaseSnapshot before = snapshot();
    dialogs.book = QStringLiteral("2");
    ui.messages.expect(QStringLiteral("Внести транспортную калькуляцию для выделенных позиций?"), Y::Yes);
    EXPECT_EQ(TForm1TransportBindings(*form, view).InputTransportCalcItem1Click(dialogs), 1);
    EXPECT_EQ(changed(before, "KTR"), (std::map<QString, QString>{{materials[4]->code, QStringLiteral("2")}}));
    // Lifts the range so that the list shows its other rows again.
    list.CancelRange();
}

TEST_F(Bindings, TheRepresentativeIsTrimmedAndAMalformedCodeWritesNothing)
{
    current(*materials[3]);
    const BaseSnapshot before = snapshot();
    // Two blanks on each side of a valid code; the check below expects the bare code in the field.
    chooser.answer = QStringLiteral("  ") + materials[0]->code + QStringLiteral("  ");
    ui.messages.expect(QStringLiteral("Внести код ресурса-представителя для текущей позиции?"), Y::Yes);
    EXPECT_EQ(TForm1TransportBindings(*form, view).InputResursPredstavitelltem1Click(chooser), 1);
    EXPECT_EQ(changed(before, "REP_KOD_TR"), (std::map<QString, QString>{{materials[3]->code, materials[0]->code}}));
    ASSERT_EQ(chooser.asked.size(), 1u);
    // The chooser is asked for one kind of resource: TipC is set and the other three flags are
    // clear.
    EXPECT_TRUE(chooser.asked[0].TipC);
    EXPECT_FALSE(chooser.asked[0].TipX || chooser.asked[0].TipZ || chooser.asked[0].TipT);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + TForm1TransportBindings::kCaptionRep);

    const BaseSnapshot now = snapshot();
    // The question comes first and the code is checked after a Yes, so two messages are expected
    // in this order. The error shows the trimmed code, which for three blanks is empty text.
    for (const char* code : {"XYZ", "   "}) {
        SCOPED_TRACE(code);
        chooser.answer = QString::fromLatin1(code);
        ui.messages.expect(QStringLiteral("Внести код"), Y::Yes);
        ui.messages.expect(
            QStringLiteral("Код ресурса представителя %1 задан неправильно!").arg(chooser.answer->trimmed()), Y::Ok);
        EXPECT_EQ(TForm1TransportBindings(*form, view).InputResursPredstavitelltem1Click(chooser), -1);
    }
    // A cancelled chooser asks no question, and the snapshot taken before the malformed codes
    // still has to match.
    chooser.answer.reset();
    EXPECT_EQ(TForm1TransportBindings(*form, view).InputResursPredstavitelltem1Click(chooser), -1);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(CompareSnapshots(now, snapshot()).empty());
}

// Selects a group, the collection above it and a single position elsewhere. The field values must
// come out as if each material were written once, although the returned count includes the overlap
// between group and collection.
TEST_F(Bindings, TheTreesSelectedNodesGiveTheirPositionsOnce)
{
    // A group of materials and the collection holding it, and one material of another group.
    const basegen::Position& inGroup = *materials[0];
    // A position's node is an index into plan.nodes, while a node's ded is the id of its parent
    // and has to be searched for.
    const basegen::Node& group = plan.nodes[size_t(inGroup.node)];
    // Looks up the group's parent by id and falls back to the group itself if there is none. The
    // check of vid that follows makes sure a collection was found.
    const basegen::Node& collection = [&]() -> const basegen::Node& {
        for (const basegen::Node& n : plan.nodes)
            if (n.id == group.ded)
                return n;
        return group;
    }();
    ASSERT_EQ(collection.vid, 'S');
    // The first material whose group hangs under some other parent, so selecting the collection
    // does not already cover it.
    const basegen::Position* alone = nullptr;
    for (const basegen::Position* m : materials)
        if (plan.nodes[size_t(m->node)].ded != collection.id && !alone)
            alone = m;
    ASSERT_TRUE(alone);
    // Expected result: each material whose group is directly under the collection, with the
    // separate one added after the size check.
    std::map<QString, QString> want;
    for (const basegen::Position* m : materials)
        if (plan.nodes[size_t(m->node)].ded == collection.id)
            want[m->code] = QStringLiteral("3");
    ASSERT_GT(want.size(), 5u);
    want[alone->code] = QStringLiteral("3");

    WKnigaID& kniga = book();
    // The nodes found in the whole tree opened, then selected together.
    kniga.ExpandAll();
    // A depth-first search that tests a child before going below it and returns the first match.
    // It is a std::function because the lambda calls itself by name, which a plain auto variable
    // could not do.
    std::function<const WKnigaID::Node*(const WKnigaID::Node&, const std::function<bool(const WKnigaID::Node&)>&)>
        find = [&](const WKnigaID::Node& from, const std::function<bool(const WKnigaID::Node&)>& is) {
            for (const auto& child : from.Children) {
                if (is(*child))
                    return static_cast<const WKnigaID::Node*>(child.get());
                if (const WKnigaID::Node* below = find(*child, is))
                    return below;
            }
            // The casts give each return the same pointer type, as a lambda without a written
            // return type requires.
            return static_cast<const WKnigaID::Node*>(nullptr);
        };
    const WKnigaID::Node& root = kniga.TreeModel().Root();
    const auto byId = [&](const QByteArray& id) {
        return find(root, [&](const WKnigaID::Node& n) { return n.Rec.ID == id; });
    };
    // A position is recognised by its node kind 'N' together with its stored key. The caption is
    // filled by the same call and not used.
    const WKnigaID::Node* position = find(root, [&](const WKnigaID::Node& n) {
        PositionKey key;
        QString caption;
        kniga.GetNodeData(&n, key, caption);
        return kniga.GetNodeVid(&n) == 'N' && key.Position().Stored() == alone->key;
    });
    // Removes whatever opening the tree and loading the page may have selected, so the count of
    // three below covers just the nodes added here.
    kniga.SelectionModel()->clearSelection();
    for (const WKnigaID::Node* node : {byId(group.id), byId(collection.id), position}) {
        ASSERT_TRUE(node);
        // The plain Select flag adds to what is selected; a flag that clears first would leave
        // just the last node.
        kniga.SelectionModel()->select(kniga.TreeModel().IndexOf(node), QItemSelectionModel::Select);
    }
    ASSERT_EQ(kniga.SelectedNodes().size(), 3u);

    const BaseSnapshot before = snapshot();
    dialogs.book = QStringLiteral("3");
    ui.messages.expect(QStringLiteral("Внести транспортную калькуляцию для выделенных позиций?"), Y::Yes);
    // The group's materials are under the collection too: each is written once a node.
    const int written = TForm1TransportBindings(*form, view).InputTransportCalcItem1Click(dialogs);
    EXPECT_EQ(changed(before, "KTR"), want);
    // Materials of the group, counted through the node index they share with the first material.
    int inTheGroup = 0;
    for (const basegen::Position* m : materials)
        inTheGroup += m->node == inGroup.node ? 1 : 0;
    // The group's materials are reached through two selected nodes and counted for each. With 9
    // different codes in want and 3 materials in the group, the result would be 12.
    EXPECT_EQ(written, int(want.size()) + inTheGroup);

    // Without a selection the current node alone.
    kniga.SelectionModel()->clearSelection();
    // Going to the node makes it current and may also select it. Clearing the selection afterwards
    // leaves the current node in place, which is the state this part needs.
    ASSERT_TRUE(kniga.GotoNodeID(group.id));
    kniga.SelectionModel()->clearSelection();
    const BaseSnapshot now = snapshot();
    // Differs from the 3 written above, since writing the same number again would show no
    // difference in the snapshots.
    dialogs.book = QStringLiteral("1");
    ui.messages.expect(QStringLiteral("Внести транспортную калькуляцию для текущей позиции?"), Y::Yes);
    EXPECT_EQ(TForm1TransportBindings(*form, view).InputTransportCalcItem1Click(dialogs), inTheGroup);
    EXPECT_EQ(changed(now, "KTR").size(), size_t(inTheGroup));
}

// Each failing run must leave the materials file byte for byte as it was and show one box; the run
// that succeeds writes all three rows and shows none.
TEST_F(Bindings, EveryFailedWriteLeavesTheMaterialsFileAsItWasWithOneBox)
{
    MainWindowState& state = part<MainWindowState>();
    ui.messages.onUnexpected = [](const QString&) {};
    // Record numbers and the key are noted before any write fails, so each run can select the same
    // three rows.
    const std::vector<quint32> rows = {recNoOf(*materials[0]), recNoOf(*materials[1]), recNoOf(*materials[2])};
    const QByteArray at = materials[0]->key;
    const QString file = state.Base.File(schema::TableId::ZPozC).str();
    failEachWrite(
        [&] {
            return FileBytes{{file, readFile(file)}};
        },
        [&] {
            // Each run starts again from a reopened base on the first material. The selection is
            // set after that, so it is in place when Bind reads it.
            if (!reopenOn(at))
                return false;
            state.SelectedRecNos = rows;
            // Boxes pile up over the runs, so each run compares with the count taken just before
            // its own call.
            const qsizetype boxes = ui.messages.shown().size();
            const int written = TForm1TransportBindings(*form, view).Bind(Target::Ktr, QStringLiteral("9"));
            // A negative result goes with exactly one new box, a count of rows with none.
            EXPECT_EQ(ui.messages.shown().size(), boxes + (written < 0 ? 1 : 0));
            // Success means all three rows; a partial count is reported to failEachWrite as a
            // failure.
            return written == 3;
        });
}

// A base of the older layout has no KTR: the field is named before anything is written.
class BindingsOlderBase : public DemoBaseFixture {};

// Both targets are refused by name, KTR and REP_KOD_TR in turn. The check comes before the
// question and the write, so the error is the one message expected for each.
TEST_F(BindingsOlderBase, AFileWithoutTheFieldIsNamed)
{
    MainWindowState& state = part<MainWindowState>();
    // Has to be set before open('G'), which builds the base from these options.
    options.withOptional = false;
    open('G');
    ASSERT_FALSE(transport_test::materials(*form).FindField("KTR"));
    // The bytes of all files under the base folder, compared again at the end to show that neither
    // refused call wrote anything there.
    const FileBytes files = filesUnder(state.Base.BaseFolder().str()).toStdMap();
    for (auto [target, field] : {std::pair{Target::Ktr, "KTR"}, {Target::RepKod, "REP_KOD_TR"}}) {
        ui.messages.expect(QStringLiteral("В файле z_poz_c.dbf нет поля %1.").arg(QLatin1String(field)), Y::Ok);
        EXPECT_EQ(TForm1TransportBindings(*form, view).Bind(target, QStringLiteral("1")), -1);
    }
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(filesUnder(state.Base.BaseFolder().str()).toStdMap(), files);
}

} // namespace transport_bindings_test
