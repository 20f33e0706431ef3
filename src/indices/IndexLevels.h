#pragma once
// The kinds of index files and the levels they are issued at.
//
// 1. A calculation variant (VidIndex 0-4: each position, average by
//    collection, by table, by contents group, by contents) names its file
//    in NAIM of the file's first record.
// 2. A print level (0 short form, 1 contents, 2 collection, 3 table, 4 each
//    position) names the form issued, its menu item and the file kinds that
//    fit it without a question. The short form fits every file.
// 3. One table maps the two; the report writer takes the kinds' names in the
//    table's order.

#include <QString>
#include <QStringList>

#include <array>

namespace indices {

struct IndexFileKind {
    int vidIndex;
    const char16_t* name; // NAIM of the first record
    int printLevel;       // the extended form it fits
};

struct IndexPrintLevel {
    int level;
    const char* item;         // menu item
    const char16_t* caption;  // its caption
    const char* outName;      // the document's name begins with it
    const char16_t* question; // asked for a file of another kind; empty at level 0
};

// The five kinds, in the order the report writer takes their names.
const std::array<IndexFileKind, 5>& FileKinds();
// The five print levels by level.
const std::array<IndexPrintLevel, 5>& PrintLevels();

// The name of the kind of a calculation variant; empty for another number.
QString FileKindName(int vidIndex);
// The names of the five kinds in the report writer's order.
QStringList LevelNames();
// Whether a file whose first NAIM is `naim` fits the print level without a
// question (compared trimmed, in lower case).
bool FitsLevel(const QString& naim, int level);

} // namespace indices
