#pragma once
// The table names and contents chains of the two-base comparison: a table
// compared once for the first of its positions met, a pair of contents nodes
// once a run, the names by the cleaning switches of tables.

#include "comparison/CompareSettings.h"
#include "comparison/ComparisonProtocol.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

// With any switch on: not the same after cleaning alike; with none, the
// right-trimmed texts differ.
bool CleanedDiffer(const QString& a, const QString& b, const CleaningSet& set);

// "Таблица <kod> (Наименование)" with both names when they differ.
void CompareTableName(ComparisonProtocol& protocol, const QString& tableKod, const QString& current,
                      const QString& second, const CleaningSet& set);

// Two chains of node names, each from the position's own node up: with n the
// shorter length, the nodes at depth n-1 down to 0 compared, a line for each
// difference.
void CompareContentsChains(ComparisonProtocol& protocol, const QString& kod, const QStringList& current,
                           const QStringList& second, const CleaningSet& set);

// What a run has compared already.
class ComparedOnce {
public:
    // True when the table (its stored key) differs from the last one met; it
    // becomes the last.
    bool NewTable(const QByteArray& table);
    // True the first time the pair of nodes is met.
    bool NewPair(const QByteArray& current, const QByteArray& second);
    void Clear();

private:
    QByteArray m_lastTable;
    bool m_anyTable = false;
    QSet<QByteArray> m_pairs;
};
