// The contents tree by identifiers over a small base, without a view and
// without a selection: the categories, nodes and positions read when a node
// opens and dropped when it closes, the position filter and images, drawing
// roles, what the selection keeper is told and when.
#include "KnigaIDFixture.h"

#include "core/OpenBase.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <map>

using namespace kniga_test;

namespace {

using TreeOverBase = ContentsParts;

TEST_F(TreeOverBase, FillShowsTheCategoriesWithContentsAndReadsNothingBelow)
{
    // Two options give four cases. With neither filter there are 18 categories and the unbound one
    // makes 19; removing the empty ones leaves category E, and the unbound one when it is asked
    // for.
    makeBase();
    const struct {
        bool removeEmpty, unbound;
        int categories;
    } cases[] = {{true, true, 2}, {false, true, 19}, {false, false, 18}, {true, false, 1}};
    // The same tree is set up and filled again for each case, so the categories of the case before
    // must not show up in the next count.
    for (const auto& c : cases) {
        WKnigaIDTree::Options o = options();
        o.RemoveEmptyCategories = c.removeEmpty;
        o.ShowNeVOglavlenii = c.unbound;
        init(o);
        ASSERT_TRUE(tree.Fill());
        ASSERT_EQ(int(root().Children.size()), c.categories);
        EXPECT_EQ(tree.CategoryCount(), c.categories);
        for (int i = 0; i < tree.CategoryCount(); ++i) {
            const WKnigaIDTree::Node& cat = *root().Children[size_t(i)];
            EXPECT_EQ(tree.CategoryRecord(i).TreeNode, &cat);
            EXPECT_EQ(cat.Rec.Vid, 'U');
            // A placeholder gives a category its expand button without reading its children. It is
            // no row of the model, so the row count stays 0.
            EXPECT_TRUE(tree.TreeModel().PlaceholderOnly(cat)) << "nothing read below the categories";
            EXPECT_EQ(tree.Model()->rowCount(tree.TreeModel().IndexOf(&cat)), 0);
        }
        EXPECT_EQ(root().Children.front()->Caption, kNameE);
    }
    // Filling again gives the same tree.
    init();
    // The second Fill has to replace the categories. If it added to them, the list of captions
    // would double.
    tree.Fill();
    const QStringList first = captions(root());
    tree.Fill();
    EXPECT_EQ(captions(root()), first);
    EXPECT_EQ(first, (QStringList{kNameE, kNameNo}));
}

TEST_F(TreeOverBase, WithoutAContentsTableNoCategoryIsRemoved)
{
    makeBase();
    // The table goes away before the tree is set up, so Fill meets the failure at its first read
    // and has to report it with a message naming the file.
    QFile::remove(tabl());
    ui.messages.expect(QStringLiteral("n_tabl.dbf"));
    init();
    EXPECT_TRUE(tree.Fill());
    // Whether a category is empty cannot be told without the contents table, so all 18 and the
    // unbound one stay, and Fill still succeeds.
    EXPECT_EQ(root().Children.size(), 19u);
}

TEST_F(TreeOverBase, AnOpenedUnboundCategoryWithoutPositionsIsRemoved)
{
    makeBase();
    dbf::Table t;
    t.SetTableName(poz());
    t.Open();
    // A blank DED marks a position that belongs to no node. Each such position is given to T2, so
    // nothing is left for the unbound category.
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName("DED").AsString().trimmed().isEmpty()) {
            t.Edit();
            t.FieldByName("DED").SetAsString("T2");
            t.Post();
        }
    // The changes are finished and the table closed before the tree starts reading it.
    t.Close();
    WKnigaIDTree::Options o = options();
    // With this option Fill opens the top level itself. That is how it finds out that the unbound
    // category has no positions; an unopened one would keep its placeholder and stay.
    o.ExpandExtraTop = true;
    init(o);
    tree.Fill();
    EXPECT_EQ(captions(root()), QStringList{kNameE});
}

TEST_F(TreeOverBase, OpeningReadsChildrenInOrderThenPositionsAndClosingDropsThem)
{
    makeBase();
    init();
    tree.Fill();
    WKnigaIDTree::Node& cat = *root().Children.front();
    tree.Expand(cat);
    ASSERT_EQ(captions(cat), QStringList{"Сборник один"});
    WKnigaIDTree::Node& s = open(s1);
    // Empty order first; a blank kind gets a placeholder, its level's image and the colour of other kinds.
    ASSERT_EQ(captions(s), (QStringList{"Без вида", "Раздел один"}));
    // The child without a kind comes first because its order field is empty, and an empty order
    // sorts before any filled one.
    const WKnigaIDTree::Node& blank = *s.Children[0];
    EXPECT_EQ(blank.Rec.Vid, ' ');
    EXPECT_TRUE(tree.TreeModel().PlaceholderOnly(blank));
    // Levels are counted from 0 at the categories: the collection is level 1 and its children are
    // level 2.
    EXPECT_EQ(blank.Rec.Image, tree.GetLevelStyle(2).Image);
    EXPECT_EQ(tree.Model()->data(tree.TreeModel().IndexOf(&blank), WKnigaIDTree::KindColorRole).toUInt(), 0u);

    WKnigaIDTree::Node& r1 = open("R1");
    // The code is built from the type, collection and table fields stored in the node, not cut out
    // of its caption.
    const QString code1 =
        codes.MakeNodeKod(r1.Children[0]->Rec.TIP, r1.Children[0]->Rec.SBOR, r1.Children[0]->Rec.TABL);
    EXPECT_EQ(code1, "Е01-01-001");
    // Same order: index order; the prefix, the code and the name over its rows.
    ASSERT_EQ(captions(r1), (QStringList{"Таблица 01-01-001 Первая таблица", "Таблица 01-01-002 Вторая"}));
    EXPECT_EQ(r1.Children[0]->Rec.Image, 2);

    // The positions follow their order field and not their code, so 02 stands before 01. The name
    // of the first one is joined from more than one row.
    WKnigaIDTree::Node& t1 = open("T1");
    ASSERT_EQ(captions(t1),
              (QStringList{"Е01-01-001-02: Первая по порядку продолжение", "Е01-01-001-01: Вторая по порядку"}));
    // Positions are the leaves of the tree: they have no children, not even a placeholder, so no
    // expand button is drawn for them. They are not bold, while their table is.
    for (const auto& p : t1.Children) {
        EXPECT_EQ(p->Rec.Vid, 'N');
        EXPECT_EQ(p->Rec.Image, 3);
        EXPECT_TRUE(p->Children.empty());
        EXPECT_FALSE(tree.Model()->data(tree.TreeModel().IndexOf(p.get()), WKnigaIDTree::BoldRole).toBool());
    }
    EXPECT_TRUE(tree.Model()->data(tree.TreeModel().IndexOf(&t1), WKnigaIDTree::BoldRole).toBool());
    EXPECT_EQ(tree.Model()->data(tree.TreeModel().IndexOf(&t1), WKnigaIDTree::KindColorRole).toUInt(), 0x800080u);

    // Closing drops the children; rows written meanwhile show on reopening.
    tree.Collapse(r1);
    // Closing drops the children and puts the placeholder back, so the button stays and the next
    // opening reads the table again. The node R1 itself survives, which keeps the reference r1
    // usable below.
    EXPECT_TRUE(tree.TreeModel().PlaceholderOnly(r1));
    {
        // The inner block ends the life of this table object before the tree reads the file again.
        dbf::Table t;
        t.SetTableName(tabl());
        t.Open();
        t.Append();
        t.FieldByName("ID").SetAsString("T3");
        t.FieldByName("DED").SetAsString("R1");
        // The lowest order value puts the new node ahead of T1 and T2, so it has to come up as the
        // first child.
        t.FieldByName("PORYADOK").SetAsString("000000");
        t.FieldByName("VID").SetAsString("G");
        // Growth letter 0 marks the first row of a name; further rows of the same name carry the
        // next letters.
        t.FieldByName("ROST").SetAsString(growth::Letter(0));
        t.FieldByName("NAIM").SetAsText(u"Новая");
        // The name is stored twice, once in each code page, so both fields have to be written for
        // a consistent row.
        t.FieldByName("NAIM_W").SetAsText(u"Новая", dbf::TextCodec::Ansi);
        t.Post();
    }
    tree.Expand(r1);
    EXPECT_EQ(captions(r1).front(), "Новая");
    EXPECT_EQ(r1.Children.size(), 3u);
}

TEST_F(TreeOverBase, ReleasedTablesLetAPackRunAndAreOpenedAgainWhenRead)
{
    makeBase();
    init();
    tree.Fill();
    tree.Expand(*root().Children.front());
    open(s1);
    WKnigaIDTree::Node& r1 = open("R1");
    // Opening T1 makes the tree read its positions, and the positions table is then held open.
    // Without this step the release below would have nothing to prove.
    open("T1");
    ASSERT_TRUE(dbf::isHeldOpen(poz()));
    tree.ReleaseTables();
    EXPECT_FALSE(dbf::isHeldOpen(poz()));
    EXPECT_FALSE(dbf::isHeldOpen(tabl()));
    // Packing needs the table to itself, so it succeeds just because the tree has let go of it.
    EXPECT_NO_THROW(dbf::packTable(poz()));
    // Closing and opening R1 forces a new read. The tree has to open the released tables again by
    // itself, with no new Init or Fill.
    tree.Collapse(r1);
    tree.Expand(r1);
    EXPECT_EQ(captions(r1), (QStringList{"Таблица 01-01-001 Первая таблица", "Таблица 01-01-002 Вторая"}));
}

TEST_F(TreeOverBase, WithoutPositionsTablesHaveNoButtonAndTheUnboundCategoryStays)
{
    makeBase();
    WKnigaIDTree::Options o = options();
    // With positions switched off there is nothing to show below a table, so tables get no
    // placeholder and hence no expand button.
    o.ShowPositions = false;
    init(o);
    tree.Fill();
    open(kKeyE);
    open(s1);
    WKnigaIDTree::Node& r1 = open("R1");
    for (const auto& t : r1.Children)
        EXPECT_TRUE(t->Children.empty());
    WKnigaIDTree::Node& unbound = *root().Children.back();
    // Nothing is read for the unbound category in this mode. Its emptiness is therefore not
    // established, and it keeps its placeholder instead of being removed.
    tree.Expand(unbound);
    EXPECT_TRUE(tree.TreeModel().PlaceholderOnly(unbound));
}

TEST_F(TreeOverBase, TheUnboundCategoryListsThePositionsWithoutNode)
{
    makeBase();
    init();
    tree.Fill();
    WKnigaIDTree::Node& unbound = *root().Children.back();
    // Its one child is the position whose DED is blank. Positions that belong to T1 must not
    // appear here a second time.
    tree.Expand(unbound);
    EXPECT_EQ(captions(unbound), QStringList{"Е01-01-002-01: Ничья"});
}

TEST_F(TreeOverBase, ThePositionFilter)
{
    makeBase();
    // The services answer from this map: position 01 has an empty mass and position 02 has 0.5. A
    // position that is not listed gets an empty string and so counts as one without mass.
    std::map<QByteArray, QString> masses = {{parts("Е01-01-001-01", 'G').poz, ""},
                                            {parts("Е01-01-001-02", 'G').poz, "0.5"}};
    WKnigaIDTree::PositionServices services;
    services.ReadNormativ = [&](const PositionKey& key) {
        WKnigaIDTree::PositionFacts f;
        f.Mass = masses[key.poz];
        // The lambda returns the optional type explicitly, since that is what the service has to
        // deliver; an empty optional would mean that no data was found.
        return std::optional<WKnigaIDTree::PositionFacts>(f);
    };
    tree.SetPositionServices(services);
    // T1 has the positions 01 and 02. Just 02 belongs to edition 2 and has a mass, so mass mode 1
    // keeps 02 and mode 0 keeps 01. Several editions are alternatives: with 3 and 2 the position
    // still passes because of the 2.
    const struct {
        const char* what;
        WKnigaIDTree::PosFilter filter;
        QStringList codes;
    } cases[] = {
        {"edition 2",
         [] {
             WKnigaIDTree::PosFilter f;
             f.RedOn = true;
             f.Red = {"2"};
             return f;
         }(),
         {"Е01-01-001-02"}},
        {"with mass",
         [] {
             WKnigaIDTree::PosFilter f;
             f.MassOn = true;
             f.MassMode = 1;
             return f;
         }(),
         {"Е01-01-001-02"}},
        {"without mass",
         [] {
             WKnigaIDTree::PosFilter f;
             f.MassOn = true;
             f.MassMode = 0;
             return f;
         }(),
         {"Е01-01-001-01"}},
        {"edition 3 (none)",
         [] {
             WKnigaIDTree::PosFilter f;
             f.RedOn = true;
             f.Red = {"3"};
             return f;
         }(),
         {}},
        {"editions 3 and 2: any passes",
         [] {
             WKnigaIDTree::PosFilter f;
             f.RedOn = true;
             f.Red = {"3", "2"};
             return f;
         }(),
         {"Е01-01-001-02"}},
    };
    // The tree is set up but not filled: GetNodePositions reads by the node's identifier straight
    // from the tables and needs no loaded nodes.
    init();
    for (const auto& c : cases) {
        tree.SetPosFilter(c.filter);
        // A new list for each filter, so positions found for the one before cannot mix in.
        std::vector<WKnigaIDTree::stChild> list;
        ASSERT_TRUE(tree.GetNodePositions("T1", list, false)) << c.what;
        QStringList codes;
        for (const auto& e : list) {
            codes << e.Kod;
            // The last argument of the call was false, which leaves the names out; just the codes
            // are filled.
            EXPECT_TRUE(e.Naim.isEmpty());
        }
        EXPECT_EQ(codes, c.codes) << c.what;
    }
}

TEST_F(TreeOverBase, ImagesOfPositionsFromTheOwnersServices)
{
    makeBase();
    // A representative gets image 5 when it has a price and 6 when the price is 0. A closed
    // position gets 4 when its option is on and the price is 0. The third row, closed but priced
    // at 5, and the last, with both options off, keep the ordinary image 3.
    const struct {
        bool predstavitelImage, zakrImage, predstavitel, closed;
        double price;
        int image;
    } cases[] = {{true, false, true, false, 5, 5},
                 {true, false, true, false, 0, 6},
                 {true, true, false, true, 5, 3},
                 {false, true, false, true, 0, 4},
                 {false, false, false, true, 0, 3}};
    for (const auto& c : cases) {
        WKnigaIDTree::PositionServices s;
        // The answers depend on the current row of the case table alone, so the services accept
        // whatever arguments they are given and ignore them.
        s.IsResursPredstavitel = [&c](auto&&...) { return c.predstavitel; };
        s.HasUpperCaseResurs = [&c](auto&&...) { return c.closed; };
        s.ReadNormativ = [&c](auto&&...) {
            WKnigaIDTree::PositionFacts f;
            f.Price = c.price;
            f.Tn5 = 1;
            return std::optional<WKnigaIDTree::PositionFacts>(f);
        };
        // The services are set before the nodes are read, because the image is stored in a node's
        // record when its positions are loaded.
        tree.SetPositionServices(s);
        WKnigaIDTree::Options o = options();
        o.ShowResursPredstavitel = c.predstavitelImage;
        o.ShowZakrNorma = c.zakrImage;
        init(o);
        tree.Fill();
        open(kKeyE);
        open(s1);
        open("R1");
        EXPECT_EQ(open("T1").Children.front()->Rec.Image, c.image);
    }
}

TEST_F(TreeOverBase, ExpandAllOpensEverythingAndACycleEnds)
{
    // The extra row hangs under category E, which makes C1 reachable from the top of the tree, so
    // ExpandAll is certain to enter it.
    makeBase({node("C1", kKeyE, "000009", 'R', QStringLiteral("Вход в круг"))});
    init();
    tree.Fill();
    // Returning at all is part of the check: without a stop at nodes already on the path, a cycle
    // would be opened without end.
    tree.ExpandAll();
    EXPECT_EQ(captions(*find("T1")).size(), 2u);
    // The view's updates may be held back during the mass expansion, but they have to be on again
    // when it ends.
    EXPECT_FALSE(view.UpdatesEnabled == false);
    // A lower bound is enough here. It shows that the levels below the categories were loaded,
    // without tying the test to how often nodes of the cycle appear.
    EXPECT_GT(loadedCount(), 12);
}

TEST_F(TreeOverBase, TheSelectionKeeperIsToldBeforeTheNodesGo)
{
    // What the keeper finds when told: the node's children still loaded, the categories still there.
    struct Keeper : WKnigaIDTree::SelectionKeeper {
        // The keeper registers itself and takes itself off again in its destructor. It is a local
        // object and the tree belongs to the fixture, so without this the tree would keep a
        // pointer to a keeper that is gone.
        explicit Keeper(WKnigaIDTree& t) : tree(t) { tree.SetSelectionKeeper(this); }
        ~Keeper() override { tree.SetSelectionKeeper(nullptr); }
        // The number of children is written down at the moment of the call. "R1/2" therefore
        // proves that both tables were still loaded when the keeper was told, so a selection
        // inside them can still be moved.
        void ChildrenDropping(WKnigaIDTree::Node& node) override
        {
            told << QString::fromLatin1(node.Rec.ID) + u'/' + QString::number(node.Children.size());
        }
        // The categories are counted in the same way: "clear/2" means that both still existed when
        // the call came.
        void Clearing() override
        {
            told << QStringLiteral("clear/") + QString::number(tree.TreeModel().Root().Children.size());
        }
        WKnigaIDTree& tree;
        QStringList told;
    } keeper(tree);
    makeBase();
    init();
    tree.Fill();
    open(kKeyE);
    open(s1);
    // The three ways of closing R1 must each tell the keeper once. Collapsing a position drops
    // nothing and must tell it nothing. Clear comes last, since after it there is no R1 for a
    // further case to open.
    const struct {
        const char* what;
        std::function<void(WKnigaIDTree::Node& r1)> close;
        QStringList told;
    } cases[] = {
        {"Collapse", [&](WKnigaIDTree::Node& r1) { tree.Collapse(r1); }, {"R1/2"}},
        {"the view's collapse",
         [&](WKnigaIDTree::Node& r1) { tree.OnCollapsed(tree.TreeModel().IndexOf(&r1)); },
         {"R1/2"}},
        {"refreshing", [&](WKnigaIDTree::Node& r1) { tree.RefreshNode(&r1); }, {"R1/2"}},
        {"a position",
         [&](WKnigaIDTree::Node& r1) {
             tree.Collapse(*open("T1").Children.front());
             (void)r1;
         },
         {}},
        {"Clear", [&](WKnigaIDTree::Node&) { tree.Clear(); }, {"clear/2"}},
    };
    for (const auto& c : cases) {
        WKnigaIDTree::Node& r1 = open("R1");
        // Whatever was recorded while the branch was opened again is thrown away, so the
        // comparison sees just the effect of the closing.
        keeper.told.clear();
        c.close(r1);
        EXPECT_EQ(keeper.told, c.told) << c.what;
    }
    // The keeper saw two categories and now there are none, which shows that it was told before
    // the removal and not after it.
    EXPECT_EQ(tree.TreeModel().Root().Children.size(), 0u);
}

} // namespace
