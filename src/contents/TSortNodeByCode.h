#pragma once
// Orders the children of contents nodes by their source code SRC_KOD: a
// child's PORYADOK becomes its rank among its coded siblings ("%06d", every
// row of the child); an uncoded child gets an empty PORYADOK and is listed.
// A parent whose children all lack a code is left alone and not descended
// into. Works on a contents table the caller opened and guards.
//
// 1. Codes compare as TSortCode keys of the Windows text; equal keys rank by
//    identifier, so every coded child gets a rank of its own.
// 2. The children of every parent come from one scan of the table in record
//    order when a run starts (a run writes only PORYADOK); the rows of a
//    child are written through a range on ID_IND (added when the table has
//    no such tag).
// 3. A parent is handled once per run, whatever the list and descent say.

#include <QByteArray>

#include <map>
#include <set>
#include <vector>

namespace dbf {
class Table;
}

class TSortNodeByCode {
public:
    // contents may be null: the worker then sorts nothing.
    explicit TSortNodeByCode(dbf::Table* contents);
    ~TSortNodeByCode();
    TSortNodeByCode(const TSortNodeByCode&) = delete;
    TSortNodeByCode& operator=(const TSortNodeByCode&) = delete;

    // The whole contents: the children of every root (a DED no main row
    // has as ID), with descent.
    void Run();
    // The children of the parents (identifiers as stored or trimmed) and,
    // with descent, of every node below them.
    void SortNodes(const std::vector<QByteArray>& parents, bool descent);

    // After a run: the nodes left without a number for lack of a code.
    const std::vector<QByteArray>& GetNodeIds() const { return m_uncoded; }
    // After a run: the nodes that received a number.
    int GetSortedCount() const { return m_sorted; }

private:
    void prepareRun();
    void sortLevel(const std::vector<QByteArray>& parents, bool descent);

    const QByteArray m_mainRow;
    dbf::Table* m_contents;
    std::set<QByteArray> m_handled;
    std::set<QByteArray> m_mainIds, m_withChildren; // of the main rows, read when a run starts
    // The main rows' (ID, SRC_KOD) under each parent, in record order.
    std::map<QByteArray, std::vector<std::pair<QByteArray, QByteArray>>> m_childRows;
    std::vector<QByteArray> m_uncoded;
    std::set<QByteArray> m_uncodedSet;
    int m_sorted = 0;
};
