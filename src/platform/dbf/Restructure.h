#pragma once
// Changing the layout of a table: fields added, dropped, moved or widened, the
// records rewritten into the new layout.
//
// May call: FileIo, DbfFormat, Store (to refuse an open table), FileOps.
//
// Invariants:
//  1. The new table is written complete beside the old one, flushed, and renamed
//     over it in one step: on any failure the table stays exactly as it was.
//  2. Records keep their numbers and deletion flags (nothing is packed).
//  3. Tag definitions whose fields all remain are kept; the others are dropped.

#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"

#include <QList>
#include <QString>

namespace dbf {

// One field of the new layout and the old field its values come from.
struct RestructField {
    FieldDef def;    // name, type, width, decimals (offset is computed)
    int source = -1; // index of the old field, or -1 for a new field
    char fill = ' '; // the byte a new field is filled with
};

// Rewrites the table with the new layout. A character value is padded or cut to
// the new width; a number is reformatted to the new width and decimals (throws
// ValueTooLong when one does not fit). Other type changes are refused.
// Requires: no handle of this process has the table open; another program
// holding it makes the call fail with Locked.
void restructureTable(const QString& path, const QList<RestructField>& fields, const ProgressFn& progress = {});

// The greatest number of fields a table can have: the header length is 16 bits.
constexpr int kMaxFieldCount = (0xFFFF - kHeaderSize - 1) / kDescriptorSize; // 2046

} // namespace dbf
