#pragma once
// Searches by typed code shared by both variants of the book: nodes carry
// their shown code in Rec.Kod and their table key in Rec.TIP/SBOR/TABL.

#include "contents/WKnigaIDCodes.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kniga {

// The node whose code shares the longest prefix with `code`, the first of
// equals; none when no code shares a character.
template <class Node> Node* longestCodePrefix(const std::vector<Node*>& nodes, const QString& code)
{
    Node* best = nullptr;
    int bestLength = 0;
    for (Node* node : nodes) {
        const int length = WKnigaIDCodes::CommonPrefixLength(node->Rec.Kod, code);
        if (length > bestLength) {
            best = node;
            bestLength = length;
        }
    }
    return best;
}

// The table a resource code falls in: the table shown with that very code,
// else the last table (in list order) whose key is not above the code's key.
template <class Node>
Node* tableOfResourceCode(const std::vector<Node*>& tables, const QString& code, const QByteArray& key)
{
    Node* found = nullptr;
    for (Node* table : tables) {
        if (table->Rec.Kod == code)
            return table;
        if (table->Rec.TIP + table->Rec.SBOR + table->Rec.TABL <= key)
            found = table;
    }
    return found;
}

} // namespace kniga
