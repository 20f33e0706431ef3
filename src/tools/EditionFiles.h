#pragma once
// Test data of the two-base comparison: a previous edition of a generated
// base. The base generated is replaced by a copy of the later one, then, from
// its own seed, about 5 % of each change is made to the copy.

#include <QByteArray>
#include <QList>
#include <QString>

class QCommandLineParser;

namespace basegen {

// One change of the previous edition against the later one.
struct EditionChange {
    enum Kind : char {
        Deleted = 'D',  // every row of the position gone
        Renamed = 'N',  // the own text of its first name row
        Unit = 'U',     // another KEI
        Repriced = 'P', // every price of its price rows times 1.1, to 2 places
        Status = 'S',   // STATUS "К" or "З"
        Table = 'T',    // a table's first name row
    };
    Kind kind;
    QByteArray key;    // TIP SBOR TABL POZ as stored (a table: TIP SBOR TABL)
    QByteArray before; // the stored bytes of the field changed (Deleted: empty)
    QByteArray after;
};

// The previous edition: every file of laterFolder copied over baseFolder,
// then the changes; `edition.txt` in baseFolder lists them, one a line
// ("<kind> <hex key> <hex before> <hex after>").
QList<EditionChange> writeEdition(const QString& baseFolder, const QString& laterFolder, quint64 seed);
// The changes listed in a folder's edition.txt.
QList<EditionChange> readEdition(const QString& baseFolder);

// kalmora-mkbase: --edition-of LATER_BASE_FOLDER.
void addEditionOptions(QCommandLineParser& parser);
// Runs the option for the base generated into baseFolder; nothing without it.
void runEditionOptions(const QCommandLineParser& parser, const QString& baseFolder, quint64 seed);

} // namespace basegen
