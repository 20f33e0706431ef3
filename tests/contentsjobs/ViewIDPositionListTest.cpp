// The list of a contents node's positions on demo bases G and 4, against the
// generator's plan (which node each position is bound to, its own name, its
// common name part, its unit), and its three commands as undo steps writing
// only DED (or deleting the positions).

#include "contentsjobs/TViewIDPositionCommands.h"
#include "contentsjobs/TViewIDPositionList.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "tools/PlantFaults.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace view_id_list_test {

using testing_support::BaseSnapshot;

// Fixture around one list. The list is null until openKind runs, so a test or a derived SetUp
// calls openKind before touching it.
class PositionList : public testing_support::DemoBaseFixture {
protected:
    // Opens the demo base of that letter and points the list at its tables: 'G' gives
    // root/NB/DEMO_G. Three paths are built from that folder, while the unit table's path is asked
    // of the open main window state.
    void openKind(char kind)
    {
        open(kind);
        const QString base = root + QStringLiteral("/NB/DEMO_%1").arg(QChar::fromLatin1(kind));
        folder = base;
        // The list gets its position codes through a callback that captures this fixture and reads
        // form when called, so form has to be alive whenever the list fetches texts.
        list = std::make_unique<TViewIDPositionList>(
            base + QStringLiteral("/ZEN/o_poz.dbf"), base + QStringLiteral("/n_poz.dbf"),
            base + QStringLiteral("/ZEN/n_tabl.dbf"), part<MainWindowState>().ED_IZM_Table->FilePath(),
            [this](const PositionKey& key) { return TForm1KodNormativa(*form).MakeKodNormativa(key); });
    }
    void TearDown() override
    {
        // The list goes first because its callback reaches into form; the base class tears down
        // last, after the change log is stopped and the undo logs are dropped.
        list.reset();
        dbf::stopChangeLog();
        part<CopyPasteState>().UndoState.Logs.clear();
        part<CopyPasteState>().UndoState.WalkLog.reset();
        DemoBaseFixture::TearDown();
    }
    // The keys of the current listing as a set, for comparing with the plan. Order and repeats are
    // lost here, so tests that care about them look at Count or at neighbouring rows.
    std::set<QByteArray> listed() const
    {
        std::set<QByteArray> keys;
        for (int i = 0; i < list->Count(); ++i) {
            const PositionKey& k = list->At(i).key;
            keys.insert(PositionKey::StoredOf(k.tip, k.sbor, k.tabl, k.poz));
        }
        return keys;
    }
    // The planned positions of the nodes.
    std::set<QByteArray> plannedOf(const std::set<int>& nodes) const
    {
        std::set<QByteArray> keys;
        for (const basegen::Position& p : plan.positions)
            if (nodes.count(p.node))
                keys.insert(p.key);
        return keys;
    }
    // The planned node with the most positions bound.
    int busiestNode() const
    {
        // Counts positions per node index. A negative node means the position is bound to none,
        // and it is left out.
        std::map<int, int> counts;
        for (const basegen::Position& p : plan.positions)
            if (p.node >= 0)
                ++counts[p.node];
        int best = -1;
        // The map is walked by rising index and only a larger count replaces the best, so a tie
        // goes to the lowest index: counts 2:5, 4:7, 9:7 give node 4. With nothing bound the
        // result stays -1.
        for (const auto& [node, n] : counts)
            if (best < 0 || n > counts[best])
                best = node;
        return best;
    }
    // A negative common index means there is no common part and the own name stands alone.
    // Otherwise both parts are trimmed and joined by exactly one blank.
    QString expectedName(const basegen::Position& p) const
    {
        return p.common < 0 ? p.name.trimmed() : plan.commonNames[p.common].trimmed() + u' ' + p.name.trimmed();
    }
    // The code is compared byte for byte. An unknown code gives a null string, which Qt treats as
    // equal to an empty one.
    QString unitName(const QByteArray& kei) const
    {
        for (const basegen::Unit& u : plan.units)
            if (u.code == kei)
                return u.name;
        return QString();
    }

    QString folder;
    std::unique_ptr<TViewIDPositionList> list;
};

TEST_F(PositionList, ANodeListsThePositionsBoundToItWithTheirCodeNameAndUnit)
{
    openKind('G');
    const int node = busiestNode();
    ASSERT_GE(node, 0);
    ASSERT_TRUE(list->ListNode(plan.nodes[size_t(node)].id, false));
    EXPECT_EQ(listed(), plannedOf({node}));
    // At least two rows are needed, or the order check at the end would compare nothing.
    ASSERT_GT(list->Count(), 1);
    for (int i = 0; i < list->Count(); ++i) {
        const PositionKey& k = list->At(i).key;
        const basegen::Position* p = planned(PositionKey::StoredOf(k.tip, k.sbor, k.tabl, k.poz));
        ASSERT_NE(p, nullptr);
        const TViewIDPositionList::Texts& t = list->TextsOf(i);
        EXPECT_EQ(t.code, p->code);
        EXPECT_EQ(t.name, expectedName(*p)) << p->code.toStdString();
        // A KEI of "!" stands for no unit, so an empty text is expected without looking in the
        // plan's units.
        EXPECT_EQ(t.unit, p->kei == "!" ? QString() : unitName(p->kei)) << p->code.toStdString();
    }
    // Sorted by the stored key.
    for (int i = 1; i < list->Count(); ++i)
        EXPECT_LT(list->At(i - 1).key.Stored(), list->At(i).key.Stored());
}

TEST_F(PositionList, WithTheSubtreeTheNodesBelowCountToo)
{
    openKind('G');
    // A collection node: every table node below it.
    const basegen::Node* collection = nullptr;
    for (const basegen::Node& n : plan.nodes)
        if (n.vid == 'S' && !collection)
            collection = &n;
    ASSERT_NE(collection, nullptr);
    // Grows from the collection's own id by following ded, which holds the id of the node above.
    std::set<QByteArray> below{collection->id};
    // Passes repeat until one adds nothing, so the order of nodes in the plan doesn't matter: a
    // child standing before its parent is picked up one pass later. An id already in the set
    // doesn't count as growth, which ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const basegen::Node& n : plan.nodes)
            if (below.count(n.ded) && below.insert(n.id).second)
                grew = true;
    }
    std::set<int> nodes;
    // Ids are turned back into indexes because the plan's positions name their node by index.
    for (size_t i = 0; i < plan.nodes.size(); ++i)
        if (below.count(plan.nodes[i].id))
            nodes.insert(int(i));
    ASSERT_TRUE(list->ListNode(collection->id, false));
    // Without the subtree only positions bound directly to the collection node count, so the
    // expected set is built from its index alone.
    EXPECT_EQ(list->Count(),
              int(plannedOf({int(std::find_if(plan.nodes.begin(), plan.nodes.end(),
                                              [&](const basegen::Node& n) { return n.id == collection->id; }) -
                                 plan.nodes.begin())})
                      .size()));
    ASSERT_TRUE(list->ListNode(collection->id, true));
    EXPECT_EQ(listed(), plannedOf(nodes));
    // Guards against the comparison above passing with both sets empty.
    EXPECT_GT(list->Count(), 0);
}

// Demo base 4 has collections whose tables all begin with the part letter
// "Б" (OEM 0x81): a table code of that letter lists them, one of another
// letter none, a blank or empty code the whole collection, as does another kind.
TEST_F(PositionList, ACollectionListsItsBaseRowsAndKind4ATableLetter)
{
    openKind('4');
    std::map<QByteArray, std::set<QByteArray>> collections;
    // A stored key begins with one byte of TIP and three of SBOR, so byte 4 is the first letter of
    // the table code and the left four bytes name the collection.
    for (const basegen::Position& p : plan.positions)
        if (p.key.at(4) == '\x81')
            collections[p.key.left(4)].insert(p.key);
    ASSERT_FALSE(collections.empty());
    const auto& [collection, all] = *collections.begin();
    const QByteArray tip = collection.left(1), sbor = collection.mid(1, 3);
    // Each case gives a table code, whether the base is of kind 4, and whether the whole
    // collection or nothing is expected. The second and third differ only in the kind, which shows
    // that the letter counts for kind 4 alone.
    const struct {
        QByteArray tabl;
        bool base4;
        bool whole;
    } cases[] = {
        {"\x81\x11\x16", true, true},
        {"\x82\x11\x16", true, false},
        {"\x82\x11\x16", false, true},
        {" \x11\x16", true, true},
        {"", true, true},
    };
    for (const auto& c : cases) {
        // The table code is traced in hex since its bytes aren't printable text.
        SCOPED_TRACE(c.tabl.toHex().toStdString() + (c.base4 ? " kind 4" : " kind G"));
        ASSERT_TRUE(list->ListCollection(tip, sbor, c.tabl, c.base4));
        EXPECT_EQ(listed(), c.whole ? all : std::set<QByteArray>());
    }
}

// Adds undo and two chosen positions to an open base G. Derived tests compare the base's files
// before a command with those after its undo.
class PositionCommands : public PositionList {
protected:
    void SetUp() override
    {
        PositionList::SetUp();
        openKind('G');
        // The undo folder lies outside the base folder that files() walks, so what undo stores
        // there can't disturb the byte comparisons.
        part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {*navigator});
        node = busiestNode();
        ASSERT_TRUE(list->ListNode(plan.nodes[size_t(node)].id, false));
        // More than two, so that deleting the two chosen positions still leaves the node something
        // to list.
        ASSERT_GT(list->Count(), 2);
        // The keys are copied out of the list, so they stay usable after it is refreshed.
        keys = {list->At(0).key, list->At(1).key};
    }
    // Contents of every file below the base folder, by path. Comparing two such maps catches
    // changed bytes as well as files added or removed.
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> out;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            out[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return out;
    }
    // Every row of o_poz of the two positions: their DED.
    std::multiset<QByteArray> dedOfKeys(const BaseSnapshot& s) const
    {
        std::multiset<QByteArray> out;
        const testing_support::TableSnapshot& t = s.table("zen/o_poz.dbf");
        for (const PositionKey& k : keys)
            for (const auto* r :
                 t.recordsWith({"TIP", "SBOR", "TABL", "POZ"}, PositionKey::StoredOf(k.tip, k.sbor, k.tabl, k.poz)))
                out.insert(t.valuesOf(*r, {"DED"}));
        return out;
    }
    // A fresh object for each call, so nothing is carried from one command to the next inside it.
    TViewIDPositionCommands commands() { return TViewIDPositionCommands(*form, view, *controls); }

    TForm1UndoSnapshots* undo = nullptr;
    int node = -1;
    std::vector<PositionKey> keys;
};

TEST_F(PositionCommands, UnbindingAndBindingWriteDedOfEveryRowAndAreUndoSteps)
{
    const auto before = files();
    const BaseSnapshot first = BaseSnapshot::Take(folder);
    ASSERT_TRUE(commands().Unbind(keys));
    const BaseSnapshot unbound = BaseSnapshot::Take(folder);
    EXPECT_EQ(testing_support::ChangedFields(testing_support::CompareSnapshots(first, unbound)),
              QStringList{QStringLiteral("zen/o_poz.dbf DED")});
    for (const QByteArray& ded : dedOfKeys(unbound))
        EXPECT_EQ(ded.trimmed(), QByteArray());
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Отменить привязку к оглавлению"));

    // Bound to another node: DED in every row of both.
    const QByteArray other = plan.nodes[size_t(node == 0 ? 1 : node - 1)].id;
    ASSERT_TRUE(commands().Bind(keys, other));
    const BaseSnapshot bound = BaseSnapshot::Take(folder);
    // Compared with the state before unbinding, so both commands together may have touched no
    // field but DED.
    EXPECT_EQ(testing_support::ChangedFields(testing_support::CompareSnapshots(first, bound)),
              QStringList{QStringLiteral("zen/o_poz.dbf DED")});
    for (const QByteArray& ded : dedOfKeys(bound))
        EXPECT_EQ(ded.trimmed(), other);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Привязать к другой позиции оглавления"));

    // The first click takes back the binding, the second the unbinding; after both, every file
    // must match byte for byte.
    undo->UndoItem1Click();
    undo->UndoItem1Click();
    EXPECT_EQ(files(), before);
}

TEST_F(PositionCommands, DeletingAsksOnceAndOnlyYesDeletes)
{
    const auto before = files();
    const QString code = list->TextsOf(0).code;
    // The question for a single position names its code. Answering No must make Delete return
    // false and leave the files as they were.
    ui.messages.expect(QStringLiteral("Удалить позицию ") + code + QStringLiteral(" из НБ?"), ui::MsgResult::No);
    EXPECT_FALSE(commands().Delete({keys[0]}, false));
    EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Удаление"));
    EXPECT_EQ(files(), before);

    // With the flag set the question speaks of the selected positions and is answered once for
    // both keys.
    ui.messages.expect(QStringLiteral("Удалить выделенные позиции из НБ?"), ui::MsgResult::Yes);
    ASSERT_TRUE(commands().Delete(keys, true));
    // The list is read again before counting, and must then be two short of the plan.
    ASSERT_TRUE(list->Refresh());
    EXPECT_EQ(list->Count(), int(plannedOf({node}).size()) - 2);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Удалить позицию из НБ..."));
    // A single undo step brings both positions back.
    undo->UndoItem1Click();
    EXPECT_EQ(files(), before);
}

} // namespace view_id_list_test

namespace view_id_list_test {

// The texts of the planted positions of demo base G, in collection mode:
// a KOD_NAIM that the dictionary lacks gives a blank and the own name, FE FE
// FE the own name alone (here every name row blank: empty), KEI "!" no unit.
class PlantedTexts : public PositionList {
protected:
    void SetUp() override
    {
        PositionList::SetUp();
        // Set before openKind, so that the base is opened with the faults in it; the fault indexes
        // are then worked out from the plan that opening filled.
        options.plantFaults = true;
        openKind('G');
        faults = basegen::plantedFaults(plan);
    }
    // The texts of a planted position, listed with its collection.
    TViewIDPositionList::Texts textsOf(int index)
    {
        const QByteArray key = plan.positions[size_t(index)].key;
        // EXPECT is used because ASSERT can't return from a function with a result. The empty
        // table code lists the whole collection, and the position is then found by its full key.
        EXPECT_TRUE(list->ListCollection(key.left(1), key.mid(1, 3), QByteArray(), false));
        for (int i = 0; i < list->Count(); ++i)
            if (list->At(i).key.Stored() == key)
                return list->TextsOf(i);
        // Recording a failure matters here: the empty texts returned next would otherwise satisfy
        // the tests that expect an empty name or unit.
        ADD_FAILURE() << "not listed";
        return {};
    }
    basegen::PlantedFaults faults;
};

TEST_F(PlantedTexts, NamesAndUnitsFollowTheDictionaryAndTheUnitCode)
{
    const basegen::Position& missing = plan.positions[size_t(faults.noNameStart)];
    // The missing common part still leaves its separating blank, so the expected text starts with
    // one.
    EXPECT_EQ(textsOf(faults.noNameStart).name, u' ' + missing.name.trimmed()) << "a blank, then the own name";
    EXPECT_EQ(textsOf(faults.noName).name, QString()) << "FE FE FE and blank rows";
    EXPECT_EQ(textsOf(faults.noUnit).unit, QString()) << "KEI !";
    const basegen::Position& plain = plan.positions[size_t(faults.blankOpr)];
    // A planted position whose unit is still looked up by its KEI, as a contrast to the "!" case.
    EXPECT_EQ(textsOf(faults.blankOpr).unit, unitName(plain.kei));
}

} // namespace view_id_list_test
