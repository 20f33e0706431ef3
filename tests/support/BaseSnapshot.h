#pragma once
// The live records of every table (.dbf) below a base folder, read from the
// files themselves (not through the engine), and the differences between two
// such snapshots record by record and field by field, whatever the order of
// the records in the files.
//
// A record is told by its key: the fields of the table's first declared tag,
// or of a tag that extends it with more fields when that one tells the records
// of the first snapshot apart better (the whole record for a table the schema
// does not know); records of equal key are told by their order. Field values
// are the stored bytes. Deleted records, the header (date of last change) and
// the index files are not compared.
//
// Snapshots of one folder taken in a row share the records whose stored bytes
// did not change, so taking and comparing them costs what changed.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace testing_support {

struct TableSnapshot {
    QList<QByteArray> fields;               // names in stored order
    std::vector<QList<QByteArray>> records; // live records in record order, bytes by field
    QList<QList<QByteArray>> keyCandidates; // the field lists of the table's declared tags
    QList<QByteArray> key;                  // the fields that tell its records apart (see above)
    QByteArray bytes;                       // field descriptors and records as stored: equal bytes, equal snapshots

    // The bytes of the named fields of a record, joined (the whole record
    // when a field is missing).
    QByteArray valuesOf(const QList<QByteArray>& record, const QList<QByteArray>& names) const;
    // The live records whose named fields hold `values`, in the order of their keys.
    std::vector<const QList<QByteArray>*> recordsWith(const QList<QByteArray>& names, const QByteArray& values) const;
};

struct BaseSnapshot {
    // Every .dbf below the folder, by its path relative to it in lower case.
    static BaseSnapshot Take(const QString& folder);
    // The table whose path ends with `name` ("o_poz.dbf"); an empty one when none.
    const TableSnapshot& table(const QString& name) const;
    std::map<QString, TableSnapshot> tables;
};

struct RecordDifference {
    QString table;     // relative path in lower case
    QByteArray key;    // the key fields' bytes joined
    int row = 0;       // among the records of equal key, in record order
    QByteArray field;  // empty: the record exists on one side only; "<fields>": the layout differs;
                       // "<table>": an empty table exists on one side only
    QByteArray before; // the stored bytes (empty when absent)
    QByteArray after;
};

// What changed from `before` to `after`, table by table in path order.
std::vector<RecordDifference> CompareSnapshots(const BaseSnapshot& before, const BaseSnapshot& after);

// "table field" of each difference ("table <record>" for a record added or
// removed), without repeats, sorted: the set of fields a command changed.
QStringList ChangedFields(const std::vector<RecordDifference>& differences);

// The differences without those of the named fields (any table).
std::vector<RecordDifference> WithoutFields(std::vector<RecordDifference> differences, const QList<QByteArray>& fields);

// One line a difference (OEM text readable, other bytes as \xNN), for a failure message.
QString Describe(const RecordDifference& difference);
QString Describe(const std::vector<RecordDifference>& differences);

} // namespace testing_support
