#pragma once
// Runs parsed statements over dBASE tables.
//
// May call: the dBASE engine (Table, Store, Restructure, FileIo), StoredPath.
//
// Semantics (those of the dBASE SQL engines the bases were kept with):
//  1. Values are the stored bytes; comparison is by byte, letter case counts,
//     and trailing blanks are ignored; ordering pads the shorter text with
//     blanks (so 0x11 sorts below a blank).
//  2. A blank character field equals '' and is also NULL; a blank numeric
//     field is NULL only. SET f = NULL writes blanks.
//  3. Unordered results come in physical record order; ORDER BY and DISTINCT
//     keep rows that tie in that order (DISTINCT keeps the first of equal rows).
//  4. DELETE marks records; scans skip marked records.
//  5. Writes go through the table's shared store, so every tag stays correct
//     and every open handle of this process sees them at once.
//  6. Equality (or an OR chain of equalities on one field, or a closed range)
//     on the leading fields of a tag narrows the scan to ranges of that tag;
//     the whole condition is still checked on every row. Tags are used only
//     while another handle holds the table open (tags live as long as the
//     open file; one built for a single statement costs more than a scan).

#include "platform/sql/Query.h"
#include "platform/sql/Statement.h"

#include <QString>

namespace sql {

// The file a statement names: a full path (Windows or native form), or a name
// with or without extension in the folder; letter case is resolved on disk.
// Throws SqlError when no such table exists.
QString resolveTablePath(const Statement& st, const QString& folder);

// Runs a SELECT and writes its result as a new table at resultPath. usedTag:
// the tag the scan went through, empty for record order.
void runSelect(const Statement& st, const QString& folder, const QList<Param>& params, const QString& resultPath,
               QString* usedTag);

// Runs UPDATE, DELETE, INSERT or ALTER TABLE; returns the records affected.
qint64 runCommand(const Statement& st, const QString& folder, const QList<Param>& params, QString* usedTag);

} // namespace sql
