#pragma once
// Resource positions bound to the contents groups of the construction
// resources classifier: a group node's SRC_KOD read as a KSR group code with
// the prefix of its category, the group node of a resource code, and the
// command that writes that node into DED of the selected resource positions.
//
// Invariants:
//  1. The contents table is read once a command into a map from group code
//     and category letter to the first identifier in the table's order.
//  2. The bindings, the continuation rows and the renumbering of the groups
//     run in one write guard; ChangeCount rises once when it wrote.

#include "contents/WKnigaID.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

class TForm1;
class TForm1View;

namespace dbf {
class Table;
}

class TForm1KodKSR {
public:
    TForm1KodKSR(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The KSR group code of the node `id` of ZEN\n_tabl.dbf; empty when the
    // table, the node or its category is missing.
    QString GetKodKSR(const QByteArray& id);
    QString GetKodKSRFromTable(dbf::Table& contents, const QByteArray& id);
    // The identifier of the group node of a resource code; empty when none.
    QByteArray FindIdByKodKSR(dbf::Table& contents, const QString& kod);
    // Binds the position of a position node to its group node (DED of all
    // its rows); true with the node's identifier in `id` when it did.
    bool PrivResursPoKodKSR(dbf::Table& contents, const WKnigaID::Node* node, QByteArray& id);
    // "Привязать ресурсы по коду группы КСР" over the selected tree nodes.
    void PrivResursPoKodKSRItem1Click();
    // Renumbers the positions of each distinct node once, in the order of
    // first occurrence; an empty identifier (positions outside the contents)
    // is passed over. False when a write failed.
    bool RefreshPoryadokNodes(const std::vector<QByteArray>& ids);

private:
    // Group code (OEM, trimmed) + category letter (OEM) -> first identifier.
    QHash<QByteArray, QByteArray> m_groups;
    bool m_groupsRead = false;

    TForm1& m_form;
    TForm1View& m_view;
};
