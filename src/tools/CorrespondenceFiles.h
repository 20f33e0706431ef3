#pragma once
// Test data of the correspondence between two generated bases: the base file
// sootetal.dbf and the list sootlist.dbf of a base folder, mapping the
// resources of a source base to this base's, and the unit pairs
// DOP\EIex.dbf of the dictionaries folder.

#include <QByteArray>
#include <QString>

#include <set>

class QCommandLineParser;

namespace basegen {

class TableWriter;

// The resource keys (types С, П, Х, З; TIP, SBOR, TABL, POZ: 10 bytes) of a
// base folder's positions table, once each, in key order.
std::set<QByteArray> baseResourceKeys(const QString& baseFolder);
// One row of a correspondence table (sootetal.dbf's fields): the old key,
// the new one, the coefficient packed into KV_, marked "*" by "база".
void appendCorrespondence(TableWriter& t, const QByteArray& old, const QByteArray& target, const QByteArray& koef);

struct CorrespondenceCounts {
    int pairs = 0;     // records written
    int sameCode = 0;  // old code = new code
    int shifted = 0;   // paired with the next resource of the same letter: names (and often units) differ
    int blankKoef = 0; // KV_ left blank
};

// Every resource (types С, П, Х, З) of the source base's positions table that
// this base also has, once, in key order: paired with itself, except every
// 7th, paired with the next resource of this base of the same letter. KV_ "1",
// every 13th "1.5", every 11th blank. The list names the base file,
// "Базовый файл", with both base names. EIex.dbf (UNIT, UNIT_NB) gets three
// pairs: т / 1000 кг, м3 / 1 м3, 100 м / м.
CorrespondenceCounts writeCorrespondence(const QString& baseFolder, const QString& sourceFolder,
                                         const QString& dictFolder);

// kalmora-mkbase: --correspondence-from SOURCE_FOLDER, the source base of the
// base generated.
void addCorrespondenceOptions(QCommandLineParser& parser);
// Runs the option for the base generated into baseFolder; nothing without it.
void runCorrespondenceOptions(const QCommandLineParser& parser, const QString& baseFolder, const QString& dictFolder);

} // namespace basegen
