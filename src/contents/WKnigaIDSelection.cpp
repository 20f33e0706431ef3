// WKnigaIDSelection: the selected node, the multi-selection in the order it
// was made, and what is done to the selected node.
#include "contents/WKnigaIDSelection.h"

#include "core/OpenBase.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

#include <algorithm>

namespace {

// The next sibling of the child that matches, or the one before it when it is last.
template <class Match> const WKnigaIDTree::Node* neighbourOf(const WKnigaIDTree::Node* parent, Match match)
{
    // With two or more children the fallback c[i - 1] cannot run off the front: a match that has
    // no next sibling sits at index 1 or higher. Of three children, a match at 0 answers child 1
    // and a match at 2 also answers child 1.
    if (!parent || parent->Children.size() < 2)
        return nullptr;
    const auto& c = parent->Children;
    for (size_t i = 0; i < c.size(); ++i)
        if (match(*c[i]))
            return i + 1 < c.size() ? c[i + 1].get() : c[i - 1].get();
    return nullptr;
}

} // namespace

WKnigaIDSelection::WKnigaIDSelection(WKnigaIDTree& tree) : m_tree(tree), m_selection(tree.Model())
{
    QObject::connect(&m_selection, &QItemSelectionModel::selectionChanged, &m_selection,
                     [this](const QItemSelection& selected, const QItemSelection& deselected) {
                         trackSelection(selected, deselected);
                     });
    // A rebuilt tree has none of the nodes selected before.
    QObject::connect(tree.Model(), &QAbstractItemModel::modelAboutToBeReset, &m_selection,
                     [this] { m_selectionOrder.clear(); });
    // From here on the tree reports closing and clearing to this object, so the destructor has to
    // take the registration back before the members go.
    m_tree.SetSelectionKeeper(this);
}

WKnigaIDSelection::~WKnigaIDSelection()
{
    m_tree.SetSelectionKeeper(nullptr);
}

void WKnigaIDSelection::ChildrenDropping(Node& node)
{
    // The selection inside goes to the node itself.
    for (const Node* s = Selected(); s; s = s->Parent) {
        // Climbing from the selected node finds a selection at any depth below `node`. When `node`
        // itself is selected nothing changes. This has to run while the children still exist,
        // because the walk reads their Parent links.
        if (s->Parent == &node) {
            Select(&node);
            break;
        }
    }
}

void WKnigaIDSelection::Clearing()
{
    // The order list goes first, so the selectionChanged that clear() emits finds nothing left to
    // erase in trackSelection.
    m_selectionOrder.clear();
    m_selection.clear();
}

void WKnigaIDSelection::trackSelection(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Deselected entries leave before new ones are added, and an index already in the list is not
    // added twice. After A, B and C, switching B off and on again gives A, C, B. The indexes are
    // persistent, so they follow their nodes when rows above are inserted or removed.
    for (const QModelIndex& index : deselected.indexes())
        std::erase(m_selectionOrder, QPersistentModelIndex(index));
    for (const QModelIndex& index : selected.indexes())
        if (std::find(m_selectionOrder.begin(), m_selectionOrder.end(), index) == m_selectionOrder.end())
            m_selectionOrder.emplace_back(index);
}

std::vector<QPersistentModelIndex> WKnigaIDSelection::SelectionOrder()
{
    // Prunes the stored list itself: indexes of removed rows have turned invalid, and others may
    // have lost their selection. SelectedNodes() is const and passes over such entries without
    // erasing them.
    std::erase_if(m_selectionOrder,
                  [this](const QPersistentModelIndex& i) { return !i.isValid() || !m_selection.isSelected(i); });
    return m_selectionOrder;
}

WKnigaIDSelection::Node* WKnigaIDSelection::Selected() const
{
    // This is the current index, so with several nodes selected it names just one of them.
    return m_tree.IsActive() ? m_tree.NodeOf(m_selection.currentIndex()) : nullptr;
}

void WKnigaIDSelection::Select(Node* node)
{
    if (!node) {
        // clear() resets the current index along with the selection, so Selected() answers null
        // afterwards.
        m_selection.clear();
        return;
    }
    const QModelIndex index = m_tree.TreeModel().IndexOf(node);
    // ClearAndSelect reduces a multi-selection to this one node and makes it current in the same
    // step.
    m_selection.setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (kniga::TreeViewPort* view = m_tree.View())
        view->ScrollTo(index);
}

QString WKnigaIDSelection::GetSelected(PositionKey& key, QString& caption) const
{
    return m_tree.GetNodeData(Selected(), key, caption);
}

WKnigaIDSelection::Node* WKnigaIDSelection::GetSelectedParent() const
{
    Node* node = Selected();
    // The Parent of a top node is the model's own root, which is not a contents node, so a
    // selected category answers null here.
    return node && node->Parent != &m_tree.TreeModel().Root() ? node->Parent : nullptr;
}

QString WKnigaIDSelection::GetSelectedText() const
{
    const Node* node = Selected();
    return node ? node->Caption : QString();
}

QString WKnigaIDSelection::GetSelectedCaptionHead() const
{
    return WKnigaIDCodes::CaptionHead(GetSelectedText());
}

QString WKnigaIDSelection::GetSelectedNaim()
{
    const Node* node = Selected();
    if (!node)
        return {};
    if (node->Rec.Vid != 'S' && node->Rec.Vid != 'T')
        return node->Caption.trimmed();
    // A handle opened just for this call leaves the index and position of the tree's held tables
    // alone. The other kinds have answered with their caption before any table is opened.
    WDbfFile::TablePtr contents;
    OpenBase::Options o;
    o.index = QStringLiteral("IDR_IND");
    try {
        if (!OpenBase::OpenFile(contents,
                                NativePath::fromStored(m_tree.BaseFolder())
                                    .file(schema::table(schema::TableId::NTabl).place.path)
                                    .str(),
                                o))
            return {};
        return WKnigaIDCodes::GetFullNaimByID(*contents, node->Rec.ID);
    } catch (const dbf::DbfError&) {
        return {};
    }
}

QString WKnigaIDSelection::GetSelectedCategoryName() const
{
    // The climb starts at the selected node itself, so a selected category answers its own name.
    for (const Node* node = Selected(); node && node != &m_tree.TreeModel().Root(); node = node->Parent)
        if (node->Rec.Vid == 'U')
            return node->Caption;
    return {};
}

void WKnigaIDSelection::SetSelectedText(const QString& caption)
{
    if (Node* node = Selected())
        m_tree.TreeModel().SetCaption(*node, caption);
}

std::vector<WKnigaIDSelection::MyRec> WKnigaIDSelection::GetSelectionRecs() const
{
    std::vector<MyRec> list;
    if (!m_tree.IsActive())
        return list;
    for (const Node* node : SelectedNodes())
        list.push_back(node->Rec);
    return list;
}

int WKnigaIDSelection::GetSelectionIDs(std::vector<RV>& list) const
{
    list.clear();
    if (!m_tree.IsActive())
        return 0;
    bool category = false;
    for (const Node* node : SelectedNodes()) {
        category = category || node->Rec.Vid == 'U';
        list.push_back({1, node->Rec.ID, {}, node->Level});
    }
    // The sign carries the category flag: three selected nodes with a 'U' among them give -3,
    // without one 3. Callers need the absolute value for the count.
    return category ? -int(list.size()) : int(list.size());
}

std::vector<const WKnigaIDSelection::Node*> WKnigaIDSelection::SelectedNodes() const
{
    std::vector<const Node*> out;
    for (const QPersistentModelIndex& i : m_selectionOrder)
        if (const Node* node = i.isValid() && m_selection.isSelected(i) ? m_tree.NodeOf(i) : nullptr)
            out.push_back(node);
    return out;
}

bool WKnigaIDSelection::IsSelectedVid(char letter) const
{
    const Node* node = Selected();
    return node && node->Rec.Vid == letter;
}

void WKnigaIDSelection::RefreshSelected()
{
    m_tree.RefreshNode(Selected());
}

void WKnigaIDSelection::RefreshParentNode()
{
    m_tree.RefreshNode(GetSelectedParent());
}

bool WKnigaIDSelection::selectChildOfSelected(const std::function<bool(const Node&)>& pred)
{
    Node* node = Selected();
    if (!node)
        return false;
    // Looks at loaded children without opening the node, and takes the first match when several
    // fit.
    for (const auto& child : node->Children) {
        if (pred(*child)) {
            Select(child.get());
            return true;
        }
    }
    return false;
}

bool WKnigaIDSelection::SelectChildOfSelectedByID(const QByteArray& id)
{
    // The empty identifier is refused because the placeholder under an unopened node has an empty
    // ID and would match it.
    return !id.isEmpty() && selectChildOfSelected([&id](const Node& n) { return n.Rec.ID == id; });
}

void WKnigaIDSelection::ExpandSelected(bool recursive)
{
    Node* node = Selected();
    if (!node)
        return;
    if (!recursive) {
        m_tree.Expand(*node);
        return;
    }
    m_tree.ExpandBranch(*node, true);
}

bool WKnigaIDSelection::IsCategoryNodeNamed(const Node* node, const QString& name) const
{
    if (!node)
        node = Selected();
    // The level test keeps a deeper node that happens to bear a category's name from passing as
    // the category.
    return node && node->Level == 0 && node->Caption == name;
}

bool WKnigaIDSelection::IsNodeCategory(int row, const Node* node) const
{
    // `row` goes into Categories() unchecked, so it must be a valid index there.
    return IsCategoryNodeNamed(node, WKnigaIDCodes::Categories()[size_t(row)].Name);
}

bool WKnigaIDSelection::IsSelectedInCategory(int row) const
{
    const QString name = GetSelectedCategoryName();
    // An empty name means that no 'U' node was found on the way up; it must not match an entry
    // without a name.
    return !name.isEmpty() && name == WKnigaIDCodes::Categories()[size_t(row)].Name;
}

bool WKnigaIDSelection::IsCategoryNode(const Node* node) const
{
    // The loop stops before kNeVOglavlenii, so the category of unbound positions does not count
    // here; IsNodeNeVOglavlenii asks for it.
    for (int row = 0; row < WKnigaIDCodes::kNeVOglavlenii; ++row)
        if (IsNodeCategory(row, node))
            return true;
    return false;
}

bool WKnigaIDSelection::IsSelectedInCategory() const
{
    for (int row = 0; row < WKnigaIDCodes::kNeVOglavlenii; ++row)
        if (IsSelectedInCategory(row))
            return true;
    return false;
}

int WKnigaIDSelection::AppendDescendants(std::vector<RV>& list, const Node& node)
{
    for (const auto& child : node.Children) {
        // Each child is followed at once by its own branch. For a node with children A and B,
        // where A holds A1, the entries are A, A1, B. The result is the size of the whole list,
        // including what it held before the call.
        list.push_back({1, child->Rec.ID, node.Rec.ID, child->Level});
        AppendDescendants(list, *child);
    }
    return int(list.size());
}

int WKnigaIDSelection::GetSelectedPath(std::vector<RV>& list) const
{
    list.clear();
    for (const Node* node = Selected(); node && node != &m_tree.TreeModel().Root(); node = node->Parent)
        list.push_back({1, node->Rec.ID, {}, node->Level});
    return int(list.size());
}

int WKnigaIDSelection::GetSelectedChildCount() const
{
    const Node* node = Selected();
    // Counts what is loaded, so an unopened node with its placeholder answers 1.
    return node ? int(node->Children.size()) : 0;
}

void WKnigaIDSelection::AddPlaceholderToSelected()
{
    m_tree.AddPlaceholder(Selected());
}

bool WKnigaIDSelection::GetSelectedRec(MyRec& rec) const
{
    const Node* node = Selected();
    if (!node)
        return false;
    rec = node->Rec;
    return true;
}

bool WKnigaIDSelection::SelectChildByKod(const QString& code)
{
    return !code.isEmpty() && selectChildOfSelected([&code](const Node& n) { return n.Rec.Kod == code; });
}

bool WKnigaIDSelection::SelectLastNodeChildByKod(const QString& code)
{
    if (!m_tree.IsActive())
        return false;
    m_tree.FullCollapse();
    if (m_tree.TreeModel().Root().Children.empty())
        return false;
    // After the collapse the last node in tree order is a placeholder: take the last root,
    // and only the category of unbound positions.
    Node& last = *m_tree.TreeModel().Root().Children.back();
    // When the tree was filled without ShowNeVOglavlenii the last root is some other category, and
    // the search ends here with the tree collapsed.
    if (last.Rec.ID != WKnigaIDCodes::GetKeyNeVOglavlenii())
        return false;
    Select(&last);
    m_tree.Expand(last);
    if (m_tree.TreeModel().VisibleRows(last) == 0)
        return false;
    return SelectChildByKodNoCase(code);
}

bool WKnigaIDSelection::SelectChildByKodNoCase(const QString& code)
{
    // Both sides are trimmed and lowered, so " AB-1 " finds "ab-1"; a code of blanks alone finds
    // nothing.
    const QString wanted = code.trimmed().toLower();
    return !wanted.isEmpty() &&
           selectChildOfSelected([&wanted](const Node& n) { return n.Rec.Kod.trimmed().toLower() == wanted; });
}

QByteArray WKnigaIDSelection::GetNeighbourID(const QByteArray& id, char& kind) const
{
    // Searches the siblings of the selected node, so `id` has to be one of them. With no neighbour
    // the result is empty and `kind` keeps the caller's value.
    const Node* n =
        id.isEmpty() ? nullptr : neighbourOf(GetSelectedParent(), [&id](const Node& c) { return c.Rec.ID == id; });
    if (!n)
        return {};
    kind = n->Rec.Vid;
    return n->Rec.ID;
}

QString WKnigaIDSelection::GetNeighbourKod(const QString& code, char& kind) const
{
    const Node* n = code.isEmpty()
                        ? nullptr
                        : neighbourOf(GetSelectedParent(), [&code](const Node& c) { return c.Rec.Kod == code; });
    if (!n)
        return {};
    kind = n->Rec.Vid;
    return n->Rec.Kod;
}

void WKnigaIDSelection::RefreshSelectedBranch()
{
    Node* node = Selected();
    Node* parent = GetSelectedParent();
    if (!node || !parent)
        return;
    // The row is saved before closing the parent, because that destroys `node` and its siblings;
    // afterwards only `parent` may still be used.
    const int row = node->Row;
    m_tree.Collapse(*parent);
    Select(parent);
    m_tree.Expand(*parent);
    // If the reread list is shorter, the parent stays selected: with row 4 remembered and three
    // rows now, there is no row 4 to return to.
    if (m_tree.TreeModel().VisibleRows(*parent) <= row)
        return;
    Select(parent->Children[size_t(row)].get());
    if (kniga::TreeViewPort* view = m_tree.View())
        view->SetFocus();
}

void WKnigaIDSelection::GetSborOfSelected(QByteArray& tip, QByteArray& sbor, QByteArray& tabl) const
{
    tip.clear();
    sbor.clear();
    tabl.clear();
    const Node* node = Selected();
    if (!node)
        return;
    // A position answers with its own key. Any other node climbs to the nearest 'S', itself
    // included, and without one the three results stay empty.
    if (node->Rec.Vid != 'N') {
        while (node && node != &m_tree.TreeModel().Root() && node->Rec.Vid != 'S')
            node = node->Parent;
        if (!node || node == &m_tree.TreeModel().Root())
            return;
    }
    tip = node->Rec.TIP;
    sbor = node->Rec.SBOR;
    tabl = node->Rec.TABL;
    // An 'S' record with a blank TIP takes the key from its identifier: the first character is the
    // type and the next three the collection. An ID starting "AB12" gives "A" and "B12", while
    // `tabl` stays as the record has it.
    if (node->Rec.Vid == 'S' && tip.trimmed().isEmpty()) {
        tip = node->Rec.ID.left(1);
        sbor = node->Rec.ID.mid(1, 3);
    }
}
