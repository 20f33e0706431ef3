// "Привязать ресурсы по коду группы КСР" as the user runs it on demo base G:
// material positions selected in the contents tree (with a collection node
// and a material of no group among them) bound to the group nodes whose KSR
// code their codes carry, every row of each position, one snapshot, the
// change counter once (the renumbering of the groups counts nothing of its
// own); every write failed in turn leaves the tables and the counter as they
// were.

#include "edits/TForm1KodKSR.h"

#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "core/OpenBase.h"
#include "edits/TForm1SourceKod.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/KnigaPortsOf.h"
#include "support/NoticeRecorder.h"

#include <QDirIterator>

using namespace testing_support;

namespace {

// SetUp prepares the case before the window opens anything: it picks three materials, writes the
// codes of the first two into nodes of n_tabl.dbf, then opens the collection and its contents
// tree. groups[i] is the ID of the node prepared for materials[i]; materials[2] has no partner and
// stands for the code that must not bind. The tests select nodes, run the command and read the
// result from the table files with deds and files.
class KodKSRCommandTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        zen = root + QStringLiteral("/NB/DEMO_G/ZEN/");
        const QByteArray first = CodePage::toOem(QStringLiteral("А"));
        // Two materials of the plan and two nodes of the materials' category
        // (not the category itself) to take their groups.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c' && p.code.trimmed().startsWith(u'С') && materials.size() < 3)
                materials.push_back(&p);
        // The pointers lead into plan.positions, so the plan must not change while a test runs.
        ASSERT_EQ(materials.size(), 3u);
        dbf::Table contents;
        contents.SetDatabaseName(zen);
        contents.SetTableName(QStringLiteral("n_tabl.dbf"));
        contents.Open();
        // A node qualifies when its ID begins with С, its DED is filled (it is empty for the
        // category itself) and its ROST is "А". The loop stops at two hits, so the index into
        // materials below never reaches the third one.
        for (contents.First(); !contents.Eof() && groups.size() < 2; contents.Next()) {
            const QByteArray id = contents.FieldByName("ID").AsString();
            if (CodePage::fromOem(id.left(1)) == u"С" && !contents.FieldByName("DED").AsString().trimmed().isEmpty() &&
                contents.FieldByName("ROST").AsString() == first) {
                // groups.size() is the number of the material being served: 0 at the first hit, 1
                // at the second, since the ID is pushed only after Post. This keeps groups[i] and
                // materials[i] paired.
                const QString group =
                    WConvertMinstroyCodeToKlmCode::NormalizeKod(materials[groups.size()]->code.trimmed());
                contents.Edit();
                contents.FieldByName("SRC_KOD").SetAsString(CodePage::toOem(group));
                contents.Post();
                groups.push_back(id);
            }
        }
        // Closed before openCollection, so that the window finds the new codes already in the
        // table.
        contents.Close();
        ASSERT_EQ(groups.size(), 2u);

        part<KnigaState>().BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        view.checked["ShowVariantKnigaItem1"] = true;
        knigaPorts.Set(testing_support::KnigaPortsOf(*form));
        InstallKniga(*world, knigaPorts);
        // Attached before the collection opens, so an exact comparison of snapshots also covers
        // whatever is recorded during the rest of SetUp.
        world->keep(std::make_unique<NoticeRecorder>(part<MainWindowState>().Base, snapshots));
        openCollection(0);
        view.pages["KnigaPageControl1"] = 1;
        TForm1KnigaTabs(*form, view, *knigaPorts).KnigaIDTabSheet1Show();
        ASSERT_NE(kniga(), nullptr);
        kniga()->ExpandAll();
    }
    void TearDown() override
    {
        // The tree works on the view held in this fixture, so it is dropped while that view and
        // the base still exist.
        part<KnigaState>().KnigaID.reset();
        DemoBaseFixture::TearDown();
    }
    WKnigaID* kniga() { return TForm1KnigaTabs::ActiveTree(*form); }
    // Depth first: a child is tested before its own subtree and before its later siblings, and the
    // starting node itself is never tested. The result still belongs to the tree; it is null when
    // nothing matches.
    const WKnigaID::Node* find(const WKnigaID::Node& node, const std::function<bool(const WKnigaID::Node&)>& is)
    {
        for (const auto& child : node.Children) {
            if (is(*child))
                return child.get();
            if (const WKnigaID::Node* found = find(*child, is))
                return found;
        }
        return nullptr;
    }
    const WKnigaID::Node* positionNode(const basegen::Position& p)
    {
        return find(kniga()->TreeModel().Root(), [&](const WKnigaID::Node& n) {
            return n.Rec.Vid == 'N' && n.Rec.Kod.trimmed() == p.code.trimmed();
        });
    }
    // The selection of the tree: these nodes, the last one current.
    void select(const std::vector<const WKnigaID::Node*>& nodes)
    {
        // Select only adds to the selection, so the old one has to be cleared first. The list must
        // not be empty, because its last node becomes the current one.
        QItemSelectionModel& s = *kniga()->SelectionModel();
        s.clearSelection();
        for (const WKnigaID::Node* n : nodes)
            s.select(kniga()->TreeModel().IndexOf(n), QItemSelectionModel::Select);
        // NoUpdate moves the current index without touching the selection just made.
        s.setCurrentIndex(kniga()->TreeModel().IndexOf(nodes.back()), QItemSelectionModel::NoUpdate);
    }
    // DED of every row of a position.
    QList<QByteArray> deds(const basegen::Position& p)
    {
        // Read through a table of its own, independent of the ones the window holds. The key is
        // rebuilt as TIP followed by SBOR, TABL and POZ, each padded with blanks to three bytes;
        // without the padding a shorter part would shift the ones after it and p.key would not
        // match.
        QList<QByteArray> out;
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                    t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                    t.FieldByName("POZ").AsString().leftJustified(3, ' ') ==
                p.key)
                out << t.FieldByName("DED").AsString();
        return out;
    }
    FileBytes files() const
    {
        // Only the two tables are compared, byte for byte.
        FileBytes out;
        for (const QString& name : {QStringLiteral("o_poz.dbf"), QStringLiteral("n_tabl.dbf")}) {
            QFile f(zen + name);
            f.open(QIODevice::ReadOnly);
            out[name] = f.readAll();
        }
        return out;
    }
    void selectTheCase()
    {
        const WKnigaID::Node* a = positionNode(*materials[0]);
        const WKnigaID::Node* b = positionNode(*materials[1]);
        const WKnigaID::Node* c = positionNode(*materials[2]);
        const WKnigaID::Node* sbornik =
            find(kniga()->TreeModel().Root(), [](const WKnigaID::Node& n) { return n.Rec.Vid == 'S'; });
        ASSERT_TRUE(a && b && c);
        // With a collection node in the tree the order is a, sbornik, c, b: the two nodes that
        // cannot be bound are selected between the two that can, and b is the current one.
        std::vector<const WKnigaID::Node*> nodes{a, c, b};
        if (sbornik)
            nodes.insert(nodes.begin() + 1, sbornik);
        select(nodes);
    }

    QString zen;
    std::vector<const basegen::Position*> materials;
    std::vector<QByteArray> groups;
    QStringList snapshots;
    kniga::HeadlessTreeView tree;
    HandedLater<KnigaPorts> knigaPorts;
};

} // namespace

TEST_F(KodKSRCommandTest, TheSelectedMaterialsAreBoundToTheirGroupNodes)
{
    MainWindowState& state = part<MainWindowState>();
    selectTheCase();
    // Taken before the command runs, since the third material may already have a DED of its own
    // that has to survive.
    const QList<QByteArray> before = deds(*materials[2]);
    const int changes = state.ChangeCount;
    TForm1KodKSR(*form, view).PrivResursPoKodKSRItem1Click();
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("Привязать ресурсы по коду группы КСР")});
    // Two positions are bound, yet the counter rises by one: it counts the command, not the rows
    // or positions.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    for (int i = 0; i < 2; ++i) {
        const QList<QByteArray> rows = deds(*materials[size_t(i)]);
        // An empty list would let the loop below pass without comparing anything, hence the
        // assertion.
        ASSERT_FALSE(rows.isEmpty());
        for (const QByteArray& ded : rows)
            EXPECT_EQ(ded, groups[size_t(i)]) << "every row of " << materials[size_t(i)]->code.toStdString();
    }
    EXPECT_EQ(deds(*materials[2]), before) << "a code of no group binds nothing";
}

TEST_F(KodKSRCommandTest, NothingToBindWritesNothing)
{
    MainWindowState& state = part<MainWindowState>();
    const WKnigaID::Node* c = positionNode(*materials[2]);
    ASSERT_NE(c, nullptr);
    // The selection is valid but its only code belongs to no prepared group, so the command gets
    // as far as looking for a group and must then leave both files and the counter alone.
    select({c});
    const FileBytes before = files();
    const int changes = state.ChangeCount;
    TForm1KodKSR(*form, view).PrivResursPoKodKSRItem1Click();
    EXPECT_EQ(files(), before);
    EXPECT_EQ(state.ChangeCount, changes);
}

TEST_F(KodKSRCommandTest, EachFailedWriteLeavesTheTablesAsTheyWere)
{
    MainWindowState& state = part<MainWindowState>();
    selectTheCase();
    ui.messages.onUnexpected = [](const QString&) {}; // the one box of each failure
    const int changes = state.ChangeCount;
    // The second function is one attempt. It reports success by the change counter, so a failed
    // attempt must not have raised it.
    failEachWrite([this] { return files(); },
                  [this] {
                      MainWindowState& state = part<MainWindowState>();
                      // Opened again under the failing file system.
                      kniga()->ReleaseTables();
                      // The tables opened in SetUp still use the ordinary file system. The tree
                      // lets go of its tables first, then the argument closes the base tables
                      // before ReopenBaseTables opens them again.
                      state.Base.ReopenBaseTables(state.Base.CloseBaseTables());
                      const int before = state.ChangeCount;
                      TForm1KodKSR(*form, view).PrivResursPoKodKSRItem1Click();
                      EXPECT_LE(state.ChangeCount, before + 1);
                      return state.ChangeCount > before;
                  });
    // Over all the attempts the counter has risen once, by the run in which no write failed.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    for (const QByteArray& ded : deds(*materials[0]))
        EXPECT_EQ(ded, groups[0]);
}
