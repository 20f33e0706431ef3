#pragma once
// The loaded nodes of a contents book behind a QAbstractItemModel (Qt Core),
// read lazily: a node's children are read when it is expanded and may be
// dropped again when it is collapsed.
//
// 1. Nodes own their children; each node has a record of the book's own type
//    and a caption (the display text).
// 2. A placeholder is a real child node (its record says so) standing for
//    children not read yet: a node whose only child is a placeholder has
//    children (an expand button), shows no rows and can fetch more.
// 3. fetchMore (the view's, or the book's own expansion) calls the book's
//    fetch, which replaces the children. A fetch that leaves the placeholder
//    marks the node failed: it fetches no more until its children are set
//    again, so a view that lays the node out again does not retry at once.
// 4. Row signals are emitted only for rows a view can see: removing a
//    placeholder or adding one to a node without rows is silent, and a node
//    whose expand button comes or goes so is reported by dataChanged (views
//    keep whether a row has children and read it again there).
// 5. One column. The display role is the caption; every other role comes
//    from the book's role function.

#include <QAbstractItemModel>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kniga {

template <class Record> class LazyTree final : public QAbstractItemModel {
public:
    struct Node {
        Record Rec;
        QString Caption;
        Node* Parent = nullptr;
        int Row = 0;    // place among the parent's children
        int Level = -1; // the invisible root is -1, its children 0
        std::vector<std::unique_ptr<Node>> Children;
        bool FetchFailed = false;
        bool Expanded = false; // kept by the book: the view shows the children
    };
    struct Item {
        Record Rec;
        QString Caption;
    };

    using IsPlaceholderFn = std::function<bool(const Record&)>;
    using FetchFn = std::function<void(Node&)>;
    using RoleFn = std::function<QVariant(const Node&, int role)>;

    LazyTree(IsPlaceholderFn isPlaceholder, FetchFn fetch, RoleFn role, QObject* parent = nullptr)
        : QAbstractItemModel(parent), m_isPlaceholder(std::move(isPlaceholder)), m_fetch(std::move(fetch)),
          m_role(std::move(role))
    {
    }

    Node& Root() { return m_root; }
    const Node& Root() const { return m_root; }
    // Null for an invalid index.
    Node* NodeOf(const QModelIndex& index) const
    {
        return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
    }
    // Invalid for the root and for null.
    QModelIndex IndexOf(const Node* node) const
    {
        if (!node || node == &m_root)
            return {};
        return createIndex(node->Row, 0, const_cast<Node*>(node));
    }
    bool PlaceholderOnly(const Node& node) const
    {
        return node.Children.size() == 1 && m_isPlaceholder(node.Children.front()->Rec);
    }
    // The rows a view sees under the node.
    int VisibleRows(const Node& node) const { return PlaceholderOnly(node) ? 0 : int(node.Children.size()); }

    // Every node below the root, parents before children, in row order.
    template <class Fn> void Walk(Fn&& fn) const { walk(m_root, fn); }

    // Rebuilds the whole tree inside one model reset.
    template <class Fn> void Reset(Fn&& build)
    {
        beginResetModel();
        m_root.Children.clear();
        build(m_root);
        endResetModel();
    }

    // Appends without signals: only inside Reset or for a node no view has shown.
    Node& AppendQuiet(Node& parent, Record rec, QString caption)
    {
        auto node = std::make_unique<Node>();
        node->Rec = std::move(rec);
        node->Caption = std::move(caption);
        node->Parent = &parent;
        node->Row = int(parent.Children.size());
        node->Level = parent.Level + 1;
        parent.Children.push_back(std::move(node));
        return *parent.Children.back();
    }

    // Replaces the children of a node by the items (a lone placeholder item
    // makes it expandable again) and clears its failure mark.
    void SetChildren(Node& parent, std::vector<Item> items)
    {
        const QModelIndex index = IndexOf(&parent);
        const int oldRows = VisibleRows(parent);
        // What a view knows: the rows it was told of, else whether the node had children.
        const bool viewSawChildren = oldRows == 0 && !parent.Children.empty();
        const bool newRows = !items.empty() && !(items.size() == 1 && m_isPlaceholder(items.front().Rec));
        parent.FetchFailed = false;
        if (oldRows > 0) {
            beginRemoveRows(index, 0, oldRows - 1);
            parent.Children.clear();
            endRemoveRows();
        } else {
            parent.Children.clear();
        }
        if (newRows)
            beginInsertRows(index, 0, int(items.size()) - 1);
        for (Item& item : items)
            AppendQuiet(parent, std::move(item.Rec), std::move(item.Caption));
        if (newRows)
            endInsertRows();
        else if (viewSawChildren != !parent.Children.empty() && &parent != &m_root)
            emit dataChanged(index, index); // the expand button came or went
    }

    // Removes a node with its descendants.
    void Remove(Node& node)
    {
        Node& parent = *node.Parent;
        const int row = node.Row;
        beginRemoveRows(IndexOf(&parent), row, row);
        parent.Children.erase(parent.Children.begin() + row);
        for (int i = row; i < int(parent.Children.size()); ++i)
            parent.Children[size_t(i)]->Row = i;
        endRemoveRows();
    }

    void SetCaption(Node& node, QString caption)
    {
        node.Caption = std::move(caption);
        const QModelIndex index = IndexOf(&node);
        emit dataChanged(index, index, {Qt::DisplayRole});
    }

    // ---- QAbstractItemModel ----
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        const Node* p = parent.isValid() ? NodeOf(parent) : &m_root;
        if (column != 0 || row < 0 || row >= VisibleRows(*p))
            return {};
        return createIndex(row, 0, p->Children[size_t(row)].get());
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        const Node* node = NodeOf(child);
        return node ? IndexOf(node->Parent) : QModelIndex();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (parent.column() > 0)
            return 0;
        return VisibleRows(parent.isValid() ? *NodeOf(parent) : m_root);
    }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    bool hasChildren(const QModelIndex& parent = {}) const override
    {
        if (parent.column() > 0)
            return false;
        return !(parent.isValid() ? NodeOf(parent) : &m_root)->Children.empty();
    }
    bool canFetchMore(const QModelIndex& parent) const override
    {
        const Node* node = NodeOf(parent);
        return node && !node->FetchFailed && PlaceholderOnly(*node);
    }
    void fetchMore(const QModelIndex& parent) override
    {
        if (!canFetchMore(parent))
            return;
        Node& node = *NodeOf(parent);
        m_fetch(node);
        if (PlaceholderOnly(node))
            node.FetchFailed = true;
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        const Node* node = NodeOf(index);
        if (!node)
            return {};
        if (role == Qt::DisplayRole)
            return node->Caption;
        return m_role ? m_role(*node, role) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    template <class Fn> static void walk(const Node& node, Fn& fn)
    {
        for (const auto& child : node.Children) {
            fn(*child);
            walk(*child, fn);
        }
    }

    Node m_root;
    IsPlaceholderFn m_isPlaceholder;
    FetchFn m_fetch;
    RoleFn m_role;
};

} // namespace kniga
