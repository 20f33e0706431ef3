// Going about the contents tree by identifiers over a small base: the walks
// of the links (a cycle among them), going to a node, the path of the
// selected node, finding by name, the selected branches, selection by code.
#include "KnigaIDFixture.h"

#include "core/OpenBase.h"
#include "platform/dbf/Table.h"

using namespace kniga_test;

namespace {

class NavigationOverBase : public ContentsParts {
protected:
    // Declared before the navigation, which is built from it and is destroyed first. Both work on
    // the same tree, so what navigation selects can be read back through selection.
    WKnigaIDSelection selection{tree};
    WKnigaIDNavigation navigation{tree, selection};
};

// Runs the walks straight on the node table, without filling the tree. Nodes C1 and C2 point at
// each other as parents, so a walk that didn't remember where it had been would never end.
TEST_F(NavigationOverBase, WalksOfTheLinks)
{
    makeBase();
    init();
    WDbfFile::TablePtr held;
    OpenBase::Options o;
    // The walks look nodes up by identifier, so the table is opened with this index current.
    o.index = QStringLiteral("IDR_IND");
    ASSERT_TRUE(OpenBase::OpenFile(held, tabl(), o));
    dbf::Table& t = *held;
    // The chain runs from the category down to the node and includes both ends.
    EXPECT_EQ(WKnigaIDNavigation::GetParentChain(t, "T1"), (std::vector<QByteArray>{kKeyE, s1, "R1", "T1"}));
    // An identifier with no row gives a chain of itself alone, not an empty one.
    EXPECT_EQ(WKnigaIDNavigation::GetParentChain(t, "XX"), std::vector<QByteArray>{"XX"});
    EXPECT_EQ(WKnigaIDNavigation::GetParentChain(t, "C1").size(), 2u) << "a cycle ends";
    // The walks must hand the table back with the caller's index still current, as later lookups
    // depend on it.
    EXPECT_EQ(t.IndexName(), "IDR_IND");
    EXPECT_EQ(navigation.GetTopID("T1"), kKeyE);
    EXPECT_EQ(WKnigaIDCodes::GetFullNaimByID(t, "T1"), "Первая таблица");

    std::vector<QByteArray> ids;
    WKnigaIDNavigation::GetChildIDs(s1, ids, t, true);
    // With the last argument true all levels are listed, each node before its own children; the
    // starting node isn't in the list.
    EXPECT_EQ(ids, (std::vector<QByteArray>{"R0", "R1", "T1", "T2"}));
    ids.clear();
    WKnigaIDNavigation::GetChildIDs("C1", ids, t, true);
    // C2 leads back to C1, but the starting node isn't listed again.
    EXPECT_EQ(ids, std::vector<QByteArray>{"C2"});

    std::vector<WKnigaIDNavigation::stOV> ov;
    // Here the order is the reverse of the chain above: the node itself comes first and the
    // collection last.
    ASSERT_TRUE(navigation.GetParentsOV(t, "T1", ov));
    ASSERT_EQ(ov.size(), 3u) << "stops below the category";
    EXPECT_EQ(ov[0].Kod, "Е01-01-001");
    EXPECT_EQ(ov[0].TablPref, "Таблица");
    EXPECT_EQ(ov[2].ID, s1);
    ov.clear();
    EXPECT_TRUE(navigation.GetParentsOV(t, "C1", ov));
    EXPECT_EQ(ov.size(), 2u);
    held.reset();

    const QByteArray filter = navigation.GetSubtreeFilter(base(), "R1");
    // R1 and everything below it appear as possible parents, so the filter catches children at any
    // depth. The second condition keeps main rows only, so a node with a long name isn't taken
    // more than once.
    EXPECT_EQ(filter, "(DED = 'R1' OR DED = 'T1' OR DED = 'T2') AND (ROST = '" + growth::Letter(0) + "')");
    EXPECT_TRUE(WKnigaIDNavigation::IsKnigaIDBase(base()));
}

// An empty key sorts before any digits, so b comes first. c and d have equal keys and must stay in
// the order they came in, which calls for a stable sort.
TEST_F(NavigationOverBase, SortByPoryadokKeepsTableOrderForEqualKeys)
{
    const std::vector<WKnigaIDNavigation::stDedPoryadok> in = {
        {"a", "000002"}, {"b", ""}, {"c", "000001"}, {"d", "000001"}};
    std::vector<QByteArray> out;
    for (const auto& e : WKnigaIDNavigation::SortByPoryadok(in))
        out.push_back(e.ID);
    EXPECT_EQ(out, (std::vector<QByteArray>{"b", "c", "d", "a"}));
}

// Nodes load their children when opened and hold a placeholder until then. Going to T2 must open
// its ancestors and leave the neighbour R0 untouched.
TEST_F(NavigationOverBase, GoingToANodeOpensOnlyItsPath)
{
    makeBase();
    init();
    tree.Fill();
    ASSERT_TRUE(navigation.GotoNodeID("T2"));
    EXPECT_EQ(selection.GetSelectedID(), "T2");
    EXPECT_TRUE(tree.TreeModel().PlaceholderOnly(*find("R0")));
    EXPECT_FALSE(navigation.GotoNodeID("C1")) << "no category above a cycle";
    EXPECT_FALSE(navigation.GotoNodeID("XX"));
}

TEST_F(NavigationOverBase, FindingByNameOpensOnlyThePathToTheHit)
{
    makeBase();
    init();
    tree.Fill();
    // The search starts at the top with -1, and a hit puts its own index here.
    int start = -1;
    // A blank as the kind accepts nodes of every kind, and letter case is ignored: capitals find
    // "Первая таблица".
    ASSERT_TRUE(navigation.FindNodeByName(QStringLiteral("ТАБЛИЦА"), ' ', start));
    EXPECT_EQ(selection.GetSelectedID(), "T1");
    // Pre-order of the fully opened tree: category 0, placeholder of R0... see below.
    // Е 0, S1 1, R0 2, R1 3, T1 4.
    EXPECT_EQ(start, 4);
    EXPECT_TRUE(tree.TreeModel().PlaceholderOnly(*find("R0")));
    // T1 now shows its positions (5, 6); T2 follows them.
    ++start;
    // Position 6, "Вторая по порядку", contains the word too, but kind 'T' passes over it and the
    // hit is table T2 at 7.
    ASSERT_TRUE(navigation.FindNodeByName(QStringLiteral("вторая"), 'T', start));
    EXPECT_EQ(selection.GetSelectedID(), "T2");
    EXPECT_EQ(start, 7);
    int other = -1;
    EXPECT_FALSE(navigation.FindNodeByName(QStringLiteral("вторая"), 'R', other));
    other = -1;
    EXPECT_FALSE(navigation.FindNodeByName(QStringLiteral("01-001"), ' ', other)) << "codes are not names";
    // Starts at 8, below the last hit. "Первая таблица" stands higher up at 4 and isn't found, so
    // the search doesn't wrap round to the top.
    other = start + 1;
    EXPECT_FALSE(navigation.FindNodeByName(QStringLiteral("первая"), ' ', other));
}

TEST_F(NavigationOverBase, FindingByNameSelectsAPositionOfAnOpenedTable)
{
    makeBase();
    init();
    tree.Fill();
    int start = -1;
    ASSERT_TRUE(navigation.FindNodeByName(QStringLiteral("ТАБЛИЦА"), ' ', start));
    ASSERT_EQ(selection.GetSelectedID(), "T1");
    // T1's positions in PORYADOK order: 5 "Первая по порядку" (-02), 6 "Вторая по порядку" (-01).
    for (const auto& [from, index, name] :
         {std::tuple{start + 1, 5, u"Первая по порядку"}, {6, 6, u"Вторая по порядку"}}) {
        // Taken afresh for each row because a hit overwrites it. Starting at 5 finds 5 and
        // starting at 6 finds 6.
        start = from;
        ASSERT_TRUE(navigation.FindNodeByName(QStringLiteral("ПО ПОРЯДКУ"), ' ', start)) << index;
        EXPECT_EQ(start, index);
        const Node* node = selection.Selected();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Rec.Vid, 'N');
        EXPECT_TRUE(node->Rec.Naim.startsWith(QString::fromUtf16(name))) << node->Rec.Naim.toStdString();
    }
}

TEST_F(NavigationOverBase, ThePathOfTheSelectedNodeLeavesOutAPosition)
{
    makeBase();
    init();
    tree.Fill();
    // With nothing selected there is no path, and the answer is empty.
    EXPECT_TRUE(navigation.GetOglavlPath().empty());
    // Opened from the top down, since a node can be found only once its parent has loaded its
    // children.
    open(kKeyE);
    open(s1);
    open("R1");
    WKnigaIDTree::Node& t1 = open("T1");
    selection.Select(t1.Children.front().get());
    std::vector<WKnigaIDNavigation::stOglavl> path = navigation.GetOglavlPath();
    // Category, collection, section and table make four; the selected position adds no fifth
    // entry.
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path.front().Caption, kNameE);
    EXPECT_EQ(path.front().Vid, 'U');
    EXPECT_EQ(path.back().Caption, "Таблица 01-01-001 Первая таблица");
    EXPECT_EQ(path.back().Vid, 'T');
    selection.Select(&t1);
    EXPECT_EQ(navigation.GetOglavlPath().size(), 4u) << "a table is on its own path";
}

TEST_F(NavigationOverBase, SelectedNodesWithTheirDescendants)
{
    makeBase();
    init();
    tree.Fill();
    open(kKeyE);
    WKnigaIDTree::Node& s = open(s1);
    selection.Select(s.Children[1].get()); // R1
    // Adds R0 beside R1 without clearing the selection or moving the focus, which is why R1 is the
    // focused node at the end.
    selection.SelectionModel()->select(tree.TreeModel().IndexOf(s.Children[0].get()), QItemSelectionModel::Select);
    std::vector<WKnigaIDSelection::RV> list;
    ASSERT_EQ(navigation.GetSelectedNodes(list), 4);
    std::vector<QByteArray> ids;
    for (const auto& e : list)
        ids.push_back(e.ID);
    // The last selected first, each followed by its descendants.
    EXPECT_EQ(ids, (std::vector<QByteArray>{"R0", "R1", "T1", "T2"}));
    // Entry 2 is T1, listed because of R1 and carrying it as parent.
    EXPECT_EQ(list[2].ParentID, "R1");
    EXPECT_EQ(selection.GetSelectedID(), "R1") << "the focused node is selected again";
}

TEST_F(NavigationOverBase, SelectedNodesOfOneIdentifierAreListedOnce)
{
    // D1 stands under S1 and under R1, with a child of its own.
    const ClGetKod::Parts e1 = parts(QStringLiteral("Е01-01-001"), 'G');
    // The letter and number of the collection together form the identifier of S1, so the first row
    // hangs D1 there and the second hangs the same D1 under R1.
    makeBase({node("D1", e1.tip + e1.sbor, "000003", 'R', QStringLiteral("Двойной")),
              node("D1", "R1", "000003", 'R', QStringLiteral("Двойной")),
              node("D2", "D1", "000001", 'P', QStringLiteral("Часть"))});
    init();
    tree.Fill();
    open(kKeyE);
    WKnigaIDTree::Node& s = open(s1);
    WKnigaIDTree::Node& r1 = open("R1");
    // Finds the D1 under one given parent, as a search by identifier couldn't tell the two apart.
    // The cast gives both returns the same type, which the lambda needs.
    auto d1 = [](WKnigaIDTree::Node& parent) {
        for (const auto& c : parent.Children)
            if (c->Rec.ID == "D1")
                return c.get();
        return static_cast<WKnigaIDTree::Node*>(nullptr);
    };
    ASSERT_TRUE(d1(s) && d1(r1) && d1(s) != d1(r1));
    selection.Select(d1(s));
    selection.SelectionModel()->select(tree.TreeModel().IndexOf(d1(r1)), QItemSelectionModel::Select);
    std::vector<WKnigaIDSelection::RV> list;
    // Two nodes are selected but D1 counts once, with D2 below it: 2 entries, not 4.
    ASSERT_EQ(navigation.GetSelectedNodes(list), 2);
    EXPECT_EQ(list[0].ID, "D1");
    EXPECT_EQ(list[0].ParentID, "R1") << "the last selected one";
    EXPECT_EQ(list[1].ID, "D2");
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(NavigationOverBase, SelectedNodesInsideOneAnother)
{
    makeBase();
    init();
    tree.Fill();
    open(kKeyE);
    WKnigaIDTree::Node& s = open(s1);
    WKnigaIDTree::Node& r1 = *s.Children[1];
    ASSERT_EQ(r1.Rec.ID, "R1");
    const struct {
        const char* what;
        WKnigaIDTree::Node* first;
        WKnigaIDTree::Node* last;
        // Left empty where the selection must be refused: then a message is expected, the count is
        // 0 and the list stays empty.
        std::vector<QByteArray> ids;
    } cases[] = {
        // Handled from the last selected: the inner node first, then the outer with all below it.
        {"outer selected last", &r1, &s, {}},
        {"inner selected last", &s, &r1, {"R1", "T1", "T2", s1, "R0", "R1", "T1", "T2"}},
    };
    for (const auto& c : cases) {
        if (c.ids.empty())
            ui.messages.expect(QStringLiteral("Не правильно выбраны элементы оглавления!"));
        selection.Select(c.first);
        // The order of these two selections is the whole difference between the cases. With R1
        // last, its branch is listed first and then again within S1, so 3 + 5 = 8 entries.
        selection.SelectionModel()->select(tree.TreeModel().IndexOf(c.last), QItemSelectionModel::Select);
        std::vector<WKnigaIDSelection::RV> list;
        const int count = navigation.GetSelectedNodes(list);
        std::vector<QByteArray> ids;
        for (const auto& e : list)
            ids.push_back(e.ID);
        EXPECT_EQ(count, int(ids.size())) << c.what;
        EXPECT_EQ(ids, c.ids) << c.what;
        // The expected message must have been shown, and the line after it makes sure that no
        // other was.
        EXPECT_EQ(ui.messages.pending(), 0) << c.what;
        EXPECT_TRUE(ui.messages.unexpected().isEmpty()) << c.what;
    }
}

TEST_F(NavigationOverBase, SelectionByCode)
{
    makeBase();
    init();
    tree.Fill();
    // An empty prefix would match every code, so it is refused before anything is opened: the
    // first category still holds only its placeholder.
    EXPECT_FALSE(navigation.SelectByKodPrefix(QString()));
    EXPECT_TRUE(tree.TreeModel().PlaceholderOnly(*root().Children.front()));
    ASSERT_TRUE(navigation.SelectByKodPrefix(QStringLiteral("Е01-01-002")));
    EXPECT_EQ(selection.GetSelectedID(), "T2");
    // The codes of the tables begin with "Е01" as well, but the collection above them is the one
    // selected.
    ASSERT_TRUE(navigation.SelectByKodPrefix(QStringLiteral("Е01")));
    EXPECT_EQ(selection.GetSelectedID(), s1);
}

} // namespace
