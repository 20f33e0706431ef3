#pragma once
// TDbfSort: rewrites the main tables of a base so that their records lie in
// key order: the price files z_poz_<letter>, n_knig, o_poz and n_poz by
// their keys, the work compositions by table and natural order of NORM, the
// contents as a walk of their tree, and the resource part re-packed (each
// position's resources in code order, as few rows as possible).
//
// May call: TDmBase, PackResourceSlots, TSortCode, the dBASE engine's file
// operations, the support library's packing.
//
// Invariants:
//  1. No record is lost: records the ordered walks do not reach (no first
//     row, ROST below "А", contents nodes cut off from every root) follow
//     the ordered ones in their physical order, with one log line a table.
//  2. A sorted table is written whole beside its source and goes over it
//     through dbf::replaceTable, so the caller's write guard puts every
//     source back on a failure or a cancel.
//  3. A table with a memo field is left as it is (one log line).
//  4. A cancel is seen within a few thousand records or comparisons.

#include "contentsjobs/TDmBase.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

namespace dbf {
struct FieldDef;
}

class TDbfSort : public TDmBase {
public:
    TDbfSort(const TCommonDLL& dll, ui::Feedback& feedback);
    ~TDbfSort() override;

    // The base folder without a trailing separator and the base type code.
    void Open(const QString& baseFolder, const QString& baseType);
    // A cancel throws EAbortLocExcept with the interruption text and clears
    // the log; the tables replaced before are the caller's guard's to put
    // back, as on any failure.
    void Run();
    void Close();
    // How many tables the last run replaced.
    int ReplacedTables() const { return m_replaced; }

    // The collection type of a contents root by the prefixes of its
    // identifier; 0 for none.
    static int GetRootType(const QByteArray& id);
    // The roots in the order of their types; equal types and unknown types
    // (at the end) as found.
    static QList<QByteArray> OrderRoots(const QList<QByteArray>& roots);

    struct SourceTable;

private:
    void sortTable(const QString& folder, const QString& name);
    void copySorted(SourceTable& table, const QList<QByteArray>& order);
    void sortWorkCompositions(SourceTable& table);
    void repackResourcePart(SourceTable& table);
    void sortContents(SourceTable& table);
    void replace(SourceTable& table, const QList<QByteArray>& records);
    // The rows' keys of the fields, and the row numbers in the keys' stable order.
    std::vector<qsizetype> sortedRows(SourceTable& table, const QList<const dbf::FieldDef*>& fields,
                                      std::vector<QByteArray>& keys);
    // The rows a walk did not take after those it did, in file order and
    // logged, then the table replaced by them.
    void finishWalk(SourceTable& table, const std::vector<bool>& taken, QList<QByteArray>& records);
    void logOffWalk(const SourceTable& table, qsizetype count);
    // Every 4096th call: lets a progress window answer, throws on a cancel.
    void poll();

    QString m_base;
    QString m_zen;
    int m_replaced = 0;
    quint64 m_polls = 0;
};
