#pragma once
// Operations on whole table files: create, pack, replace, delete, the
// production-index flag and .mdx and their repair, the temporary files a
// stopped pack leaves, and the integrity check of a file.
//
// May call: Store (to refuse work on a table this process has open), FileIo,
// DbfFormat, WriteGuard (to refuse rewriting a table a guarded span wrote).
// Every function throws DbfError naming the file on failure.
//
// Invariants:
//  1. Pack and replace write a complete new file beside the old one, flush it,
//     and only then rename it over the old one: a crash leaves either table
//     whole, never a mix (a stray temporary file at worst, removed the next
//     time the table is packed or restructured or its folder is cleaned).
//  2. A file is never packed, emptied, replaced or deleted while a handle of
//     this process or another program has it open.
//  3. Nothing is written to a file whose header cannot be read, and a byte is
//     written only when it changes.

#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/Store.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace dbf {

// Progress of long work: return false to cancel. May be empty.
using ProgressFn = std::function<bool(qint64 done, qint64 total)>;

enum class Outcome { Done, Cancelled };

// The parsed header of a table file. Throws NotFound, Io (also for a folder or
// FIFO in its place), Corrupt.
Header readHeader(const QString& path);

// True when a handle of this process has the table open.
bool isHeldOpen(const QString& path);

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

// Deletes the .mdx, forgets the tag definitions and clears byte 28 (written
// only when it is set). The permissions of the files are never changed.
// Throws NotFound, Corrupt or Io when the header cannot be read, Locked when
// the table is open here or in another program, Io when the byte cannot be
// written.
void deleteProductionIndex(const QString& tablePath);

// What repairProductionIndex found and did.
struct IndexRepair {
    enum class Found {
        UnreadableTable, // the header cannot be read: nothing was touched (why says so)
        NoIndex,         // neither the flag nor an .mdx
        Index,           // an .mdx with the flag set
        FlagOnly,        // byte 28 set, no .mdx
        FileOnly,        // an .mdx the header does not claim
    };
    Found found = Found::NoIndex;
    QString why;
    bool checkEnded = false;   // the .mdx or a foreign index could not be opened: kept as found
    bool removedIndex = false; // the .mdx was deleted (unclaimed, older than a foreign index, damaged)
    bool clearedFlag = false;  // byte 28 was written 0
    bool changed() const { return removedIndex || clearedFlag; }
};

struct RepairOptions {
    bool dropDamaged = true; // a flagged .mdx whose tag table cannot be read is deleted
};

// Makes the production index of a table one the engine can use, before it is
// opened: an .mdx the header does not claim is deleted; a flag without its
// .mdx is cleared; a flagged .mdx older than a foreign index ("x.ntx",
// "x1.ntx", "x2.ntx") or damaged is deleted and the flag cleared. A table whose
// header cannot be read is left exactly as it is (Found::UnreadableTable).
// Throws Locked (nothing changed) when the flag must be cleared while the table
// is open here or held by another program, Io when a write fails.
IndexRepair repairProductionIndex(const QString& tablePath, const RepairOptions& options = {});

// The table the field restructurer fills beside the one it changes, then
// renames over it.
inline constexpr char kRestructureTableName[] = "F54E8C09.dbf";

// True for the name of a file that is no part of a base: a temporary file
// that pack and restructure write beside a table (".<table file
// name>.<8 hex digits>.tmp", also such a name of a temporary's, which earlier
// versions wrote), the restructurer's table (any letter case) and a hot
// journal (ChangeJournal.h). Backups skip them, and no journal or undo step
// keeps one.
bool isEngineTempFile(const QString& fileName);
// A free name beside the table for a file written whole before it is renamed
// over the table (replaceTable): one isEngineTempFile takes, so that a
// stopped run's file is cleared with the others by removeStrayFiles.
QString temporaryPathBeside(const QString& tablePath);
// Removes the temporary files a stopped pack or restructure left beside the
// table, holding the table's exclusive lock meanwhile: while another program
// holds the table (a pack still running there) its files stay. Returns the
// number removed.
int removeStrayFiles(const QString& tablePath);
// The same for every table of the folder (subfolders are not entered), and
// the restructurer's table with its .mdx while no program holds it.
int removeStrayFilesInFolder(const QString& folder);

// Writes the date of last update into the header (for files that must not
// depend on the day they were written). Requires: no handle has the table open.
void setLastUpdate(const QString& path, const QDate& date);

struct CreateOptions {
    quint8 version = 0x03;
    quint8 languageDriver = 0x57;
    QDate date; // null: today
};
// Writes an empty table. Throws when the file exists (InvalidState) or cannot be written.
void createTable(const QString& path, QList<FieldDef> fields, const CreateOptions& options = {});

// Writes the bytes of a new table; the file must not exist. A file left half
// written is removed. Throws InvalidState when it exists, Io otherwise.
// journaled false: a private scratch table no span or undo step keeps.
void writeNewTable(const QString& path, const QByteArray& bytes, bool journaled = true);

// Whether any record of the table is marked deleted (what a pack would
// remove). Requires, as a pack does, that no handle has the table open.
// Throws NotFound, Corrupt, Io, or Locked when it is open here.
bool hasDeletedRecords(const QString& path);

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

} // namespace dbf
