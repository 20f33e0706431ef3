#pragma once
// Operations on whole table files: create, pack, replace, delete, the
// production-index flag and .mdx, and the integrity check of a file.
//
// May call: Store (to refuse work on a table this process has open), FileIo,
// DbfFormat. Every function throws DbfError naming the file on failure.
//
// Invariants:
//  1. Pack and replace write a complete new file beside the old one, flush it,
//     and only then rename it over the old one: a crash leaves either table
//     whole, never a mix (a stray temporary file at worst).
//  2. A file is never packed, emptied, replaced or deleted while a handle of
//     this process or another program has it open.

#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/Store.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace dbf {

// Progress of long work: return false to cancel. May be empty.
using ProgressFn = std::function<bool(qint64 done, qint64 total)>;

enum class Outcome { Done, Cancelled };

// Companion .mdx of a table: "x.dbf" -> "x.mdx", any other extension gets "x"
// appended; an existing file is matched without regard to letter case.
QString productionIndexPath(const QString& tablePath);

// Byte 28 of the table's header. Throws NotFound / Io.
quint8 readProductionIndexFlag(const QString& tablePath);

// True when the table has a production index: an .mdx with byte 28 set, or tag
// definitions this process holds for it.
bool productionIndexExists(const QString& tablePath);
// When the production index was last written (ns since the epoch), or -1.
qint64 productionIndexTimeNs(const QString& tablePath);

// Deletes the .mdx, forgets the tag definitions and clears byte 28. Throws
// Locked when the table is open here or in another program.
void deleteProductionIndex(const QString& tablePath);

// Writes the date of last update into the header (for files that must not
// depend on the day they were written). Requires: no handle has the table open.
void setLastUpdate(const QString& path, const QDate& date);

struct CreateOptions {
    quint8 version = 0x03;
    quint8 languageDriver = 0x57;
    QDate date;  // null: today
};
// Writes an empty table. Throws when the file exists (InvalidState) or cannot be written.
void createTable(const QString& path, QList<FieldDef> fields, const CreateOptions& options = {});

// Writes the bytes of a new table; the file must not exist. A file left half
// written is removed. Throws InvalidState when it exists, Io otherwise.
void writeNewTable(const QString& path, const QByteArray& bytes);

// Removes deleted records. Requires: no handle has the table open.
Outcome packTable(const QString& path, const ProgressFn& progress = {});

// Replaces target by the complete table source (renamed over it); the target's
// .mdx is deleted and, unless keepTags, its tag definitions are forgotten.
// Requires: no handle has the target open.
void replaceTable(const QString& source, const QString& target, bool keepTags);

// Deletes the table and its .mdx. Requires: no handle has it open.
void deleteTableFiles(const QString& path);

// Problems found in the file (empty: sound): header, sizes, deletion flags.
QStringList checkTableFile(const QString& path);

// Tag definitions of a table, open or not; adding or removing one also changes
// the open table's tags.
QList<IndexDef> knownIndexes(const QString& path);
void registerIndex(const QString& path, const IndexDef& def);
void unregisterIndex(const QString& path, const QString& name);

}  // namespace dbf
