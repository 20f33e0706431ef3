#pragma once
// The records of the contents: the fields an older base lacks, the binding
// of tables and positions to contents nodes, free node identifiers, the
// order numbers of the positions of a node, ordinal numbers (NP0) and the
// contents path of a node.
//
// 1. Every command here that writes runs under one write guard and raises
//    ChangeCount once when it wrote; run inside another guard, the raise is
//    taken back when that guard rolls back.
// 2. A contents row's key values are padded to their field's width, so a key
//    never matches as a prefix.

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class TForm1;

namespace dbf {
class Table;
}

class TForm1Oglavl {
public:
    // The collection type of TIP + SBOR (as stored) among the code ranges of
    // the open base's kind; 0 when none holds it.
    using SbornikTypeOf = std::function<int(const QByteArray& tip, const QByteArray& sbor)>;

    TForm1Oglavl(TForm1& form, SbornikTypeOf typeOf) : m_form(form), m_typeOf(std::move(typeOf)) {}

    // The root key of a collection type in the contents: its letter (866) and
    // three 0x11; empty for a type without one.
    static QByteArray GetOglavlenieRootID(int type);

    // Adds the missing contents fields of ZEN\n_tabl.dbf and, for kinds "G"
    // and "M", DED of ZEN\o_poz.dbf, binding every table and position when
    // DED was added. False when a field could not be added or the binding
    // failed.
    bool CheckOglavlStructure();
    // A contents table without a prefix field is handed to the contents-format
    // upgrade (which leaves it as it is). False only when the contents table
    // cannot be opened.
    bool CheckOglavlFormat(const QString& baseFolder, const QString& tipNB, bool checkFirst);
    // Gives the base rows of ZEN\n_tabl.dbf new identifiers under their
    // collections and links the positions to their tables' nodes. The number
    // of tables bound; -1 when nothing could be written (the box said why).
    int PrivTablesToOglavl(dbf::Table& positions, bool onlyUnbound);
    // A free identifier for a node of the collection TIP, SBOR: the category
    // prefix and the lowest free number; empty when none fits (a warning when
    // the ID field is too narrow). contents keeps its active tag.
    QByteArray GetNewOglavlID(dbf::Table& contents, const QByteArray& tip, const QByteArray& sbor);

    // Renumbers PORYADOK of the positions bound to the node 1, 2, ... in key
    // order, all rows of a position alike. positions keeps its active tag.
    // False when a write failed (everything put back, one box).
    bool RefreshPoryadok(dbf::Table& positions, const QByteArray& id);
    // NP0 of the positions of the nodes, node by node in PORYADOK order,
    // from `start` on; the attributes of each base row copied to its other
    // rows by copyAttributes. The number of positions numbered; -1 when a
    // write failed (everything put back). Stops before a number above 999998.
    int WriteOrdinalNumbers(dbf::Table& positions, const std::vector<QByteArray>& nodes, int start,
                            const std::function<void(dbf::Table&)>& copyAttributes);
    // Whether the last WriteOrdinalNumbers stopped before a number that does not fit.
    bool OrdinalsStopped() const { return m_ordinalsStopped; }
    // The packed NP0 text of a number for a field of `width` bytes.
    QByteArray PackOrdinal(int number, int width) const;

    // The names from the top of the contents down to the node, joined by
    // " -> "; empty for an empty or unknown identifier. contents (on any tag)
    // is used when given, else ZEN\n_tabl.dbf of the open base is opened.
    QString GetOglavlPath(const QByteArray& id, dbf::Table* contents = nullptr);

    // The number of probes GetNewOglavlID made since construction.
    qint64 Probes() const { return m_probes; }

private:
    QByteArray prefixOf(const QByteArray& tip, const QByteArray& sbor) const;
    QByteArray allocate(dbf::Table& contents, const QByteArray& tip, const QByteArray& sbor,
                        std::map<QByteArray, int>* lowest);
    bool bindTables(dbf::Table& positions, bool onlyUnbound, int& bound);

    TForm1& m_form;
    SbornikTypeOf m_typeOf;
    qint64 m_probes = 0;
    bool m_ordinalsStopped = false;
};
