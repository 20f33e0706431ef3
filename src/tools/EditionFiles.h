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
        Deleted = 'D',       // every row of the position gone
        Renamed = 'N',       // the own text of its first name row
        Unit = 'U',          // another KEI
        Repriced = 'P',      // every price of its price rows times 1.1, to 2 places
        Status = 'S',        // STATUS "К" or "З"
        Table = 'T',         // a table's first name row
        ZamenaChanged = 'Z', // the norm's replacement chains differ from the later base's
        ZamenaAdded = 'A',   // a replacement of a norm the later base's history lacks
    };
    Kind kind;
    QByteArray key;    // TIP SBOR TABL POZ as stored (a table: TIP SBOR TABL)
    QByteArray before; // the stored bytes of the field changed (Deleted: empty)
    QByteArray after;
    bool operator==(const EditionChange&) const = default;
};

// The previous edition: every file of laterFolder copied over baseFolder,
// then the changes; `edition.txt` in baseFolder lists them, one a line
// ("<kind> <hex key> <hex before> <hex after>"). With `zamena` its
// replacement history differs too, from a random stream of its own:
//   - about 5 % of the norms the history holds change their chain 1 (in turn:
//     the first record's old consumption "3"; that consumption "---"; a
//     further "И" record of the chain's last resource to consumption "7",
//     its type letters lower-cased through 1251);
//   - about 5 % of the norms it lacks that hold two resources R0, R1 get one
//     "З" record R0 (1) -> R1 at R1's own consumption, R1's type letter
//     lower-cased in every other one.
// `before` and `after` of those changes are empty; without `zamena` every
// byte is as before.
QList<EditionChange> writeEdition(const QString& baseFolder, const QString& laterFolder, quint64 seed,
                                  bool zamena = false);
// The changes listed in a folder's edition.txt.
QList<EditionChange> readEdition(const QString& baseFolder);

// kalmora-mkbase: --edition-of LATER_BASE_FOLDER [--edition-zamena].
void addEditionOptions(QCommandLineParser& parser);
// Runs the option for the base generated into baseFolder; nothing without it.
void runEditionOptions(const QCommandLineParser& parser, const QString& baseFolder, quint64 seed);

} // namespace basegen
