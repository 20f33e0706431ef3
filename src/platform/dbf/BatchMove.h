#pragma once
// Copies the records of one table into another, appending (the only mode the
// system uses). Fields are mapped by name; unmapped destination fields stay blank.
//
// May call: Table, Store. Records are written in large batches, each made
// visible by one header update, so a failure leaves whole records only.

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QStringList>

#include <functional>

namespace dbf {

class BatchMove {
public:
    Table* Source = nullptr;
    Table* Destination = nullptr;
    // "DEST=SOURCE" or "NAME" (same name on both sides); empty: every field of the
    // destination that the source also has.
    QStringList Mappings;
    // Called for every record after the mapped fields are copied, with the
    // source on that record and the destination record's bytes (each field at
    // its FieldDef offset) to complete. May be empty.
    std::function<void(char* record)> Transform;

    // Appends every visible record of the source, in its current order. Opens the
    // tables that are closed and closes them again. Returns the records moved.
    // Throws DbfError; on Cancelled the records moved so far stay.
    qint64 Execute(const ProgressFn& progress = {}, Outcome* outcome = nullptr);
};

} // namespace dbf
