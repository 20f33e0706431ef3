#pragma once
// WKnigaIDNavigation: going about a contents tree by the DED links of
// ZEN\n_tabl.dbf — to a node by identifier, name or code, up to the
// ancestors, down to the descendants (the subtree filter, the selected
// branches) — opening only the path to where it goes.
//
// 1. Every walk of the links stops at an identifier it has already passed,
//    so a cycle in the table never loops.
// 2. The static walks take an open contents table and leave its index as
//    they found it; the others read through the tree's held tables or open
//    the table of the bound base for the call.
// 3. Going to a node closes the tree first and opens it level by level,
//    selecting each level (WKnigaIDSelection), so what the view shows is
//    only the path.

#include "contents/WKnigaIDSelection.h"
#include "contents/WKnigaIDTree.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace dbf {
class Table;
}

class WKnigaIDNavigation {
public:
    using Node = WKnigaIDTree::Node;
    using RV = WKnigaIDSelection::RV;

    struct stDedPoryadok {
        QByteArray ID;
        QByteArray PORYADOK;
    };
    // One ancestor record.
    struct stOV {
        QString Kod;
        QString SrcKod;
        QString TablKod;
        QString TablPref;
        QString Naim;
        QByteArray ID;
        QByteArray DED;
        char Vid = ' ';
    };
    // One line of the path of the selected node.
    struct stOglavl {
        QString Caption;
        char Vid = ' ';
    };

    WKnigaIDNavigation(WKnigaIDTree& tree, WKnigaIDSelection& selection);

    // The caption of the boxes shown.
    QString Description = QStringLiteral("Класс для работы с книгой");

    // ---- the links ----
    static bool IsKnigaIDBase(const QString& baseFolder);
    // The identifiers from the top of the chain down to id; empty without ID, DED, PORYADOK.
    static std::vector<QByteArray> GetParentChain(dbf::Table& contents, const QByteArray& id);
    // Children in PORYADOK order (with their descendants when recursive).
    static void GetChildIDs(const QByteArray& parent, std::vector<QByteArray>& list, dbf::Table& contents,
                            bool recursive);
    static std::vector<stDedPoryadok> SortByPoryadok(const std::vector<stDedPoryadok>& list);
    QByteArray GetTopID(const QByteArray& id);
    // The filter over ZEN\o_poz.dbf of the positions bound to the node and its descendants.
    QByteArray GetSubtreeFilter(const QString& baseFolder, const QByteArray& id);
    bool GetParentsOV(dbf::Table& contents, const QByteArray& id, std::vector<stOV>& list) const;
    std::vector<stOglavl> GetOglavlPath() const;

    // ---- going to a node ----
    bool GotoNodeID(const QByteArray& id);
    // The next node (absolute index not below start) whose name holds text;
    // start gets its index in the fully opened tree. Only the path to it opens;
    // a position found is selected. With `withPositions` the positions of
    // unopened nodes are counted and searched too (kind 'N' or ' ').
    bool FindNodeByName(const QString& text, char kind, int& start, bool withPositions = false);
    // The selected nodes from the last selected down, each followed by all
    // its descendants (opened for it); the focused node selected again at the end.
    int GetSelectedNodes(std::vector<RV>& list);

    // ---- selection by code ----
    bool SelectByKodPrefix(const QString& code);
    bool SelectChildByKodPrefix(Node* node, const QString& code);
    void SelectTableByKod(const QString& code);
    bool SelectSbornikByKodPrefix(const QString& code);

private:
    WKnigaIDTree& m_tree;
    WKnigaIDSelection& m_selection;
};
