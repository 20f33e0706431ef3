#pragma once
// Test data of a collection loaded into a base of another kind: soot_tsn.dbf
// in an exchange folder, mapping the resource codes of its resource parts
// (an МТСН base's) to resources of a generated ГЭСН base.

#include <QByteArray>
#include <QString>

class QCommandLineParser;

namespace basegen {

struct SootCounts {
    int codes = 0;      // distinct resource codes in the exchange folder
    int pairs = 0;      // rows written
    int factors = 0;    // rows whose KV_ is not 1
    QByteArray missing; // the code left without a row
};

// Every distinct resource code of the folder's R*.dbf tables, in byte order,
// mapped to the resources (types С, П, Х, З) of the base folder's positions
// in turn, the same type letter where the base has one: KV_ "2" every 5th,
// "0.5" every 7th, else "1"; the first code gets no row.
SootCounts writeSootForExchange(const QString& exchangeFolder, const QString& baseFolder);

// kalmora-mkbase: --soot-for EXCHANGE_FOLDER, against the base generated.
void addSootForOptions(QCommandLineParser& parser);
void runSootForOptions(const QCommandLineParser& parser, const QString& baseFolder);

} // namespace basegen
