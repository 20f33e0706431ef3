#pragma once
// TNormContents: which contents nodes carry no position, neither themselves
// nor anywhere below them. Fed the identifiers that positions are bound to
// (DED of o_poz) and the parent links of the contents rows (ID, DED), it
// answers per identifier. Texts only; identifiers compare as bytes.
//
// Invariants:
//  1. A node is unused exactly when it occurs in a link and neither it nor
//     any node below it is used; a node in no link is never unused.
//  2. A node met again on the current path of the walk (a cycle of links)
//     counts as used: the walk stops there, and the nodes of the cycle stay.
//  3. The first query after a change computes the answer; later ones look it
//     up. The computation consumes the links of unused subtrees and decides
//     each node once.

#include <QByteArray>

#include <map>
#include <set>

class TNormContents {
public:
    TNormContents() { Clear(); }

    void Clear();
    // An empty identifier is ignored.
    void AddUsedNode(const QByteArray& id);
    // Ignored unless both are non-empty.
    void AddChild(const QByteArray& child, const QByteArray& parent);
    // False for an empty identifier.
    bool IsUnused(const QByteArray& id);

private:
    using Children = std::map<QByteArray, std::set<QByteArray>>;
    void FindUnused();
    bool CheckSubtree(Children::iterator entry);

    std::set<QByteArray> m_used;
    Children m_children;
    std::set<QByteArray> m_unused;
    std::set<QByteArray> m_path; // the nodes of the walk's current path
    std::set<QByteArray> m_kept; // nodes found to stay in this computation: not walked again
    bool m_stale = true;
};
