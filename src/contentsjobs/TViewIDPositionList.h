#pragma once
// The positions listed by the window of a contents node's positions: in node
// mode those whose base row (ROST "А") is bound to the node in DED, or, with
// the subtree, to the node or any node below it; in collection mode the base
// rows of one collection (in a base of kind "4", of the tables whose code
// begins with the given table's letter). Sorted by TIP, SBOR, TABL, POZ.
//
// Each row's code, full name and unit are made once, when first asked for,
// and kept until the list is read again (a write).
//
// Invariants:
//  1. Node mode reads ranges of DEDR_IND, collection mode of TSTPR_IND; the
//     subtree is one walk over n_tabl with a visited set (a cycle ends).
//  2. A base whose contents table lacks ID or DED, or whose positions lack
//     DED, cannot list a subtree: the list stays as it was.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace dbf {
class Table;
}

class TViewIDPositionList {
public:
    struct Row {
        PositionKey key; // TIP, SBOR, TABL, POZ as stored
        QByteArray kei;
    };
    struct Texts {
        QString code, name, unit;
    };
    using CodeOf = std::function<QString(const PositionKey&)>;

    // The tables of the open base: ZEN/o_poz.dbf, n_poz.dbf, ZEN/n_tabl.dbf
    // and the base's units table; `code` prints a position's code.
    TViewIDPositionList(QString positions, QString names, QString contents, QString units, CodeOf code);
    ~TViewIDPositionList();
    TViewIDPositionList(const TViewIDPositionList&) = delete;
    TViewIDPositionList& operator=(const TViewIDPositionList&) = delete;

    // False (the list as it was) when a subtree cannot be listed or a table
    // does not open.
    bool ListNode(const QByteArray& id, bool subtree);
    bool ListCollection(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, bool base4);
    // The same list read again (after a write).
    bool Refresh();

    int Count() const { return int(m_rows.size()); }
    const Row& At(int row) const { return m_rows[size_t(row)]; }
    const Texts& TextsOf(int row);

    // The identifiers of the node and every node below it; empty when the
    // contents cannot tell (no ID or DED).
    static std::vector<QByteArray> Subtree(dbf::Table& contents, const QByteArray& id);

private:
    bool open();
    QString nameOf(const PositionKey& key);

    QString m_positionsPath, m_namesPath, m_contentsPath, m_unitsPath;
    CodeOf m_code;
    std::unique_ptr<dbf::Table> m_positions, m_names, m_units;
    std::vector<Row> m_rows;
    std::vector<std::optional<Texts>> m_texts;
    std::function<bool()> m_again; // the last listing
};
