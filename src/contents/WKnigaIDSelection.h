#pragma once
// WKnigaIDSelection: what is selected in a contents tree (WKnigaIDTree) and
// what is done to the selected node.
//
// 1. "Selected" is the current index of SelectionModel(); the view shares
//    that selection model. The multi-selection is kept in the order the user
//    made it (from selectionChanged), forgotten when the tree is rebuilt.
// 2. Selecting asks the tree's view to bring the node into sight. A node
//    closed while the selection lies inside it takes the selection; Clear
//    clears it (both told by the tree, whose SelectionKeeper this is).
// 3. Every query answers empty for no selected node and for an unbound tree.

#include "contents/WKnigaIDTree.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QString>

#include <functional>
#include <vector>

class WKnigaIDSelection final : private WKnigaIDTree::SelectionKeeper {
public:
    using Node = WKnigaIDTree::Node;
    using MyRec = WKnigaIDTree::MyRec;

    // One entry of a list of selected nodes.
    struct RV {
        quint8 Flag = 1;
        QByteArray ID;
        QByteArray ParentID;
        int Level = 0;
    };

    explicit WKnigaIDSelection(WKnigaIDTree& tree);
    ~WKnigaIDSelection() override;
    WKnigaIDSelection(const WKnigaIDSelection&) = delete;
    WKnigaIDSelection& operator=(const WKnigaIDSelection&) = delete;

    QItemSelectionModel* SelectionModel() { return &m_selection; }

    Node* Selected() const;
    QModelIndex SelectedIndex() const { return m_selection.currentIndex(); }
    // Selects a node (the view is asked to show it); null clears the selection.
    void Select(Node* node);

    QString GetSelected(PositionKey& key, QString& caption) const;
    QByteArray GetSelectedID() const { return m_tree.GetNodeID(Selected()); }
    QByteArray GetSelectedParentID() const { return m_tree.GetNodeID(GetSelectedParent()); }
    Node* GetSelectedParent() const;
    QString GetSelectedText() const;
    QString GetSelectedCaptionHead() const;
    QString GetSelectedNaim();
    QString GetSelectedCategoryName() const;
    void SetSelectedText(const QString& caption);
    bool IsSelectedVid(char letter) const;
    bool IsSelectedNorma() const { return IsSelectedVid('N'); }
    bool IsSelectedTable() const { return IsSelectedVid('T'); }
    bool IsSelectedSbornik() const { return IsSelectedVid('S'); }
    bool IsSelectedGroupSbornik() const { return IsSelectedVid('U'); }
    bool IsSelectedKniga() const { return IsSelectedVid('K'); }
    bool IsSelectedOtdel() const { return IsSelectedVid('O'); }
    bool IsSelectedRazdel() const { return IsSelectedVid('R'); }
    bool IsSelectedParty() const { return IsSelectedVid('P'); }
    bool IsSelectedPodrazdel() const { return IsSelectedVid('Z'); }
    bool IsSelectedGroup() const { return IsSelectedVid('G'); }
    bool IsSelectedPodgroup() const { return IsSelectedVid('D'); }
    bool IsSelectedVolume() const { return IsSelectedVid('V'); }
    bool IsSelectedActualGS() const { return IsSelectedVid('B'); }
    bool GetSelectedRec(MyRec& rec) const;
    int GetSelectedChildCount() const;
    // The selected node and its ancestors up to the top, the selected first.
    int GetSelectedPath(std::vector<RV>& list) const;
    void GetSborOfSelected(QByteArray& tip, QByteArray& sbor, QByteArray& tabl) const;

    // ---- the multi-selection ----
    // Selected nodes in selection order; negated when a category is among them.
    int GetSelectionIDs(std::vector<RV>& list) const;
    // Selected nodes in selection order.
    std::vector<const Node*> SelectedNodes() const;
    // The records of the multi-selection in the order it was made.
    std::vector<MyRec> GetSelectionRecs() const;
    // The selection in the order it was made, after dropping what is no longer selected.
    std::vector<QPersistentModelIndex> SelectionOrder();
    // Appends every loaded descendant of a node, pre-order, with its parent's identifier.
    static int AppendDescendants(std::vector<RV>& list, const Node& node);

    // ---- the selected node's place ----
    void RefreshSelected();
    void RefreshParentNode();
    void ExpandSelected(bool recursive);
    // The selected node's siblings read again and the one at its place selected.
    void RefreshSelectedBranch();
    void AddPlaceholderToSelected();
    bool SelectChildOfSelectedByID(const QByteArray& id);
    bool SelectChildByKod(const QString& code);
    // The first child of the selected node whose trimmed code is `code`, letter case aside.
    bool SelectChildByKodNoCase(const QString& code);
    bool SelectLastNodeChildByKod(const QString& code);
    QByteArray GetNeighbourID(const QByteArray& id, char& kind) const;
    QString GetNeighbourKod(const QString& code, char& kind) const;

    // ---- categories ----
    // The node (the selected one for null) is the root node of that caption.
    bool IsCategoryNodeNamed(const Node* node, const QString& name) const;
    // Row i of Categories() as a root node (the selected node for null).
    bool IsNodeCategory(int row, const Node* node = nullptr) const;
    bool IsSelectedInCategory(int row) const;
    bool IsNodeNeVOglavlenii(const Node* node = nullptr) const
    {
        return IsNodeCategory(WKnigaIDCodes::kNeVOglavlenii, node);
    }
    // Over the 18 named categories.
    bool IsCategoryNode(const Node* node = nullptr) const;
    bool IsSelectedInCategory() const;

private:
    void ChildrenDropping(Node& node) override;
    void Clearing() override;
    void trackSelection(const QItemSelection& selected, const QItemSelection& deselected);
    // Selects the first child of the selected node that `pred` accepts.
    bool selectChildOfSelected(const std::function<bool(const Node&)>& pred);

    WKnigaIDTree& m_tree;
    QItemSelectionModel m_selection;
    std::vector<QPersistentModelIndex> m_selectionOrder;
};
