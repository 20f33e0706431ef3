// The selection of the contents tree by identifiers over a small base: node
// data and queries of the selected node, the multi-selection in the order it
// was made, refreshing the selected branch, and the selection kept out of
// nodes the tree closes or clears.
#include "KnigaIDFixture.h"

#include <QSignalSpy>

#include <functional>

using namespace kniga_test;

namespace {

// The base fixture supplies the tree, its view and the helpers that open and find nodes. The
// selection is a member of the derived class, so it is built on a tree that already exists and is
// destroyed before that tree.
class SelectionOverBase : public ContentsParts {
protected:
    WKnigaIDSelection selection{tree};
};

TEST_F(SelectionOverBase, NodeDataAndQueries)
{
    makeBase();
    init();
    tree.Fill();
    // The key and the caption get marker values first. With nothing selected GetSelected must
    // return an empty string and leave the outputs alone, so the markers still read "tsbpc"
    // afterwards.
    PositionKey key("t", "s", "b", "p");
    QString caption = "c";
    EXPECT_TRUE(selection.GetSelected(key, caption).isEmpty());
    EXPECT_EQ(key.tip + key.sbor + key.tabl + key.poz + caption.toLatin1(), "tsbpc");
    EXPECT_EQ(tree.GetNodeVid(nullptr), ' ');
    EXPECT_FALSE(WKnigaIDCodes::IsVidTable(u""));
    EXPECT_TRUE(WKnigaIDCodes::IsVidTable(u"Tx"));

    // A category has no parent to refresh.
    selection.Select(root().Children.front().get());
    // The refresh has to be a harmless no-op here: the category still holds its placeholder
    // afterwards, which shows that its children were not read.
    selection.RefreshParentNode();
    EXPECT_TRUE(tree.TreeModel().PlaceholderOnly(*root().Children.front()));
    EXPECT_TRUE(selection.IsNodeCategory(0));
    EXPECT_TRUE(selection.IsCategoryNode());

    // Each level has to be opened before the next, because a node's children exist in the tree
    // only after it is opened.
    open(kKeyE);
    open(s1);
    open("R1");
    WKnigaIDTree::Node& t1 = open("T1");
    selection.Select(t1.Children.front().get());
    EXPECT_TRUE(selection.IsSelectedNorma());
    // The head is the part of the caption before ":", and a position has one. A table's name comes
    // back without a code, which is why the head is empty once T1 is selected below.
    EXPECT_EQ(selection.GetSelectedCaptionHead(), "Е01-01-001-02");
    EXPECT_EQ(selection.GetSelectedNaim(), "Е01-01-001-02: Первая по порядку продолжение");
    EXPECT_EQ(selection.GetSelectedCategoryName(), kNameE);
    EXPECT_TRUE(selection.IsSelectedInCategory());
    // The type and the collection come from the selected position. Joined, they give s1, the
    // identifier of the collection node that was opened above.
    selection.GetSborOfSelected(key.tip, key.sbor, key.tabl);
    EXPECT_EQ(key.tip + key.sbor, s1);

    selection.Select(&t1);
    EXPECT_EQ(selection.GetSelectedNaim(), "Первая таблица");
    EXPECT_TRUE(selection.GetSelectedCaptionHead().isEmpty());
    char kind = '?';
    // R1 has the two tables T1 and T2. The neighbour of T1 is the one after it; T2 is the last, so
    // its neighbour is the one before it. The node's kind comes back through the second argument.
    EXPECT_EQ(selection.GetNeighbourID("T1", kind), "T2");
    EXPECT_EQ(kind, 'T');
    EXPECT_EQ(selection.GetNeighbourID("T2", kind), "T1");
    EXPECT_FALSE(selection.SelectChildByKod(QString()));

    // A multi-selection with a category is negative, in selection order.
    selection.SelectionModel()->select(tree.TreeModel().IndexOf(root().Children.front().get()),
                                       QItemSelectionModel::Select);
    std::vector<WKnigaIDSelection::RV> ids;
    // The magnitude is the number of selected nodes and the sign tells that a category is among
    // them: T1 and category E give -2. T1 stays first although the category stands above it in the
    // tree.
    EXPECT_EQ(selection.GetSelectionIDs(ids), -2);
    EXPECT_EQ(ids[0].ID, "T1");
    EXPECT_EQ(ids[1].ID, kKeyE);
}

TEST_F(SelectionOverBase, RefreshingTheBranchSelectsTheSamePlace)
{
    makeBase();
    init();
    tree.Fill();
    open(kKeyE);
    open(s1);
    WKnigaIDTree::Node& r1 = open("R1");
    // Child 1 of R1 is T2. The result is compared by identifier and not by node address, since a
    // refresh reads the children again and may leave other node objects in their place.
    selection.Select(r1.Children[1].get());
    selection.RefreshSelectedBranch();
    EXPECT_EQ(selection.GetSelectedID(), "T2");
    // The view must receive the focus exactly once, however many steps the refresh takes.
    EXPECT_EQ(view.FocusCount, 1);
}

TEST_F(SelectionOverBase, ClosingANodeMovesTheSelectionInsideItToTheNodeOnce)
{
    makeBase();
    init();
    tree.Fill();
    // In each case R1 is closed in some way while a given node is selected. A selection inside R1
    // has to move to R1 with one signal; a selection on R1 itself or outside it has to stay with
    // no signal.
    const struct {
        const char* what;
        const char* selected; // an identifier, or "position" for the first position of T1
        std::function<void(WKnigaIDTree::Node& r1)> close;
        QByteArray after;
        int changes; // currentChanged signals
    } cases[] = {
        {"a child, Collapse", "T2", [&](WKnigaIDTree::Node& r1) { tree.Collapse(r1); }, "R1", 1},
        {"a position below, the view's collapse", "position",
         [&](WKnigaIDTree::Node& r1) { tree.OnCollapsed(tree.TreeModel().IndexOf(&r1)); }, "R1", 1},
        {"a child, refreshing the parent", "T1", [&](WKnigaIDTree::Node&) { selection.RefreshParentNode(); }, "R1", 1},
        {"a sibling outside", "R0", [&](WKnigaIDTree::Node& r1) { tree.Collapse(r1); }, "R0", 0},
        {"the node itself", "R1", [&](WKnigaIDTree::Node& r1) { tree.Collapse(r1); }, "R1", 0},
    };
    // The path is opened again for each case, because the case before it closed R1 and dropped its
    // children.
    for (const auto& c : cases) {
        open(kKeyE);
        open(s1);
        WKnigaIDTree::Node& r1 = open("R1");
        // The wrapping in QByteArray makes this a comparison of text; two plain char pointers
        // would be compared by address.
        if (QByteArray(c.selected) == "position")
            selection.Select(open("T1").Children.front().get());
        else
            selection.Select(find(c.selected));
        // The spy is created after the selection is made, so it counts just the signals that
        // closing R1 causes.
        QSignalSpy changes(selection.SelectionModel(), &QItemSelectionModel::currentChanged);
        c.close(r1);
        EXPECT_EQ(selection.GetSelectedID(), c.after) << c.what;
        EXPECT_EQ(changes.count(), c.changes) << c.what;
        // The selection model and the selection object must agree on the node. The check on the
        // next line adds that no dropped node is left over in the multi-selection.
        EXPECT_EQ(selection.SelectionModel()->currentIndex(), tree.TreeModel().IndexOf(selection.Selected())) << c.what;
        EXPECT_EQ(selection.SelectedNodes().size(), 1u) << c.what;
    }
}

TEST_F(SelectionOverBase, ClearEmptiesTheSelectionAsAChangeAndFillStartsTheMultiSelectionAnew)
{
    makeBase();
    init();
    tree.Fill();
    open(kKeyE);
    open(s1);
    open("R1");
    selection.Select(find("T1"));
    // The Select flag without Clear adds R0 and keeps T1, so Clear below has two nodes to forget.
    selection.SelectionModel()->select(tree.TreeModel().IndexOf(find("R0")), QItemSelectionModel::Select);
    ASSERT_EQ(selection.SelectedNodes().size(), 2u);

    // Emptying the tree must reach listeners as one change of the current index, not as a silent
    // loss of the selected node.
    QSignalSpy changes(selection.SelectionModel(), &QItemSelectionModel::currentChanged);
    tree.Clear();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(selection.SelectedIndex().isValid());
    EXPECT_EQ(selection.Selected(), nullptr);
    EXPECT_TRUE(selection.SelectedNodes().empty());

    tree.Fill();
    open(kKeyE);
    selection.Select(find(s1));
    selection.SelectionModel()->select(tree.TreeModel().IndexOf(root().Children.back().get()),
                                       QItemSelectionModel::Select);
    // Fill runs here without a Clear before it, while s1 and the last category are both selected.
    // Neither may survive into the new tree, whose nodes are read anew.
    tree.Fill();
    std::vector<WKnigaIDSelection::RV> ids;
    EXPECT_EQ(selection.GetSelectionIDs(ids), 0);
    EXPECT_EQ(selection.Selected(), nullptr);
    open(kKeyE);
    selection.Select(find(s1));
    // One identifier, not three: the order list kept for the multi-selection has to restart too,
    // or the entries from before Fill would be counted again.
    EXPECT_EQ(selection.GetSelectionIDs(ids), 1);
    EXPECT_EQ(ids.front().ID, s1);
}

} // namespace
