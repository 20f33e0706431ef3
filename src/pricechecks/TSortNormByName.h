#pragma once
// The worker that orders the norms of contents nodes by name: within each
// node (DED of the first rows of o_poz.dbf) the norms are ranked by
// SortNormName::SortKey of their full names, running numbers in code order,
// and the rank is written as "%06d" into PORYADOK of every row of the norm.
// A node counts when it is one of the listed nodes or lies below one of them
// (ancestors through the first rows of n_tabl.dbf, at any depth; a loop of
// ancestors leaves its nodes outside).
//
// Both tables are opened by the caller and not owned. Rows whose PORYADOK
// already holds the rank are not written. An error (its messages as
// EBaseLocExcept, or the table's dbf::DbfError) is let through: the caller
// runs the worker under its write guard, which puts back what it wrote.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace dbf {
class Table;
}

class TSortNormByName {
public:
    using NameFn = std::function<QString(const PositionKey& key)>;

    TSortNormByName(dbf::Table* positions, dbf::Table* contents, NameFn name)
        : m_positions(positions), m_contents(contents), m_name(std::move(name))
    {
    }

    // False without change when a table is missing or no identifier is given.
    bool RunForNodes(const std::vector<QByteArray>& nodes);
    // The rows whose PORYADOK the last run changed.
    int Written() const { return m_written; }

private:
    dbf::Table* m_positions;
    dbf::Table* m_contents;
    NameFn m_name;
    int m_written = 0;
};
