#pragma once
// The live records of every table (.dbf) below a base folder, read from the
// files themselves (not through the engine), and the differences between two
// such snapshots record by record and field by field.
//
// A record is told by its key: the fields of the declared tag of its table
// that tells the records of the first snapshot apart best (the whole record
// for a table the schema does not know); records of equal key are told by
// their order. Field values are the stored bytes. Deleted records and the
// header (date of last change) are not compared.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace testing_support {

struct TableSnapshot {
    QList<QByteArray> fields;                  // names in stored order
    std::vector<QList<QByteArray>> records;    // live records in record order, bytes by field
    QList<QList<QByteArray>> keyCandidates;    // the field lists of the table's declared tags
};

struct BaseSnapshot {
    // Every .dbf below the folder, by its path relative to it in lower case.
    static BaseSnapshot Take(const QString& folder);
    std::map<QString, TableSnapshot> tables;
};

struct RecordDifference {
    QString table;      // relative path in lower case
    QString key;        // readable key (OEM text, other bytes as \xNN)
    QByteArray field;   // empty: the record exists on one side only; "<fields>": the layout differs
    QByteArray before;  // the stored bytes (empty when absent)
    QByteArray after;
};

// What changed from `before` to `after`, table by table in path order.
std::vector<RecordDifference> CompareSnapshots(const BaseSnapshot& before, const BaseSnapshot& after);

// "table field" of each difference ("table <record>" for a record added or
// removed), without repeats, sorted: the set of fields a command changed.
QStringList ChangedFields(const std::vector<RecordDifference>& differences);

// The differences without those of the named fields (any table).
std::vector<RecordDifference> WithoutFields(std::vector<RecordDifference> differences,
                                            const QList<QByteArray>& fields);

// One line a difference, for a failure message.
QString Describe(const std::vector<RecordDifference>& differences);

} // namespace testing_support
