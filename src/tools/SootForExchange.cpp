/*
 * Builds a correspondence table that maps the resource codes found in an exchange folder to
 * resources of a generated base. The codes are gathered into an ordered set and the base's
 * resources are grouped by type letter. The codes are then walked in byte order, taking targets
 * from the group of the same letter in rotation. Nothing is random, so the same two folders give
 * the same rows and counts.
 */
#include "tools/SootForExchange.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "tools/CorrespondenceFiles.h"
#include "tools/TableWriter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace basegen {

namespace {

const QString kSootForOption = QStringLiteral("soot-for");

// A slot of KOD holding exactly these ten bytes counts as unused, as does a blank one. The length
// is given explicitly, so the size does not depend on a terminating zero.
QByteArray emptyCode()
{
    return QByteArray("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10);
}

// The 10-byte resource codes of the KOD fields of the folder's R tables.
std::set<QByteArray> exchangeCodes(const QString& folder)
{
    std::set<QByteArray> codes;
    const QDir dir(folder);
    // The pattern does not match soot_tsn.dbf, so the output of an earlier run is not read back as
    // a source of codes.
    for (const QString& name : dir.entryList({QStringLiteral("R*.dbf")}, QDir::Files)) {
        dbf::Table t;
        t.SetTableName(dir.filePath(name));
        t.Open();
        dbf::Field* kod = t.FindField("KOD");
        // KOD must divide into slots of ten bytes: a width of 60 gives six, while a table with a
        // width of 25 is passed over.
        if (!kod || kod->Def().width % 10 != 0)
            continue;
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray all = kod->Bytes().toByteArray().leftJustified(kod->Def().width, ' ');
            for (int i = 0; i + 10 <= all.size(); i += 10) {
                const QByteArray c = all.mid(i, 10);
                if (c != emptyCode() && c.trimmed().size() > 0)
                    codes.insert(c);
            }
        }
    }
    return codes;
}

// The resource keys of a base's positions by type letter, in key order.
std::map<char, std::vector<QByteArray>> baseResources(const QString& baseFolder)
{
    std::map<char, std::vector<QByteArray>> out;
    for (const QByteArray& key : baseResourceKeys(baseFolder))
        out[key.at(0)].push_back(key);
    return out;
}

} // namespace

SootCounts writeSootForExchange(const QString& exchangeFolder, const QString& baseFolder)
{
    const std::set<QByteArray> codes = exchangeCodes(exchangeFolder);
    const std::map<char, std::vector<QByteArray>> targets = baseResources(baseFolder);
    SootCounts counts;
    counts.codes = int(codes.size());
    const QString path = QDir(exchangeFolder).filePath(QStringLiteral("soot_tsn.dbf"));
    QFile::remove(path);
    TableWriter t(path, schema::table(schema::TableId::SootEtal).fieldsFor(u"G", true));
    std::vector<QByteArray> all;
    for (const auto& [letter, list] : targets)
        all.insert(all.end(), list.begin(), list.end());
    // How many targets each letter has used so far. The count goes by the letter of the old code,
    // even when the targets come from the common list.
    std::map<char, size_t> next;
    int i = 0;
    for (const QByteArray& old : codes) {
        // From here on i is the code's place counted from 1, so the first code to get a row has i
        // = 2.
        if (i++ == 0) {
            counts.missing = old;
            continue;
        }
        const char letter = CodePage::toOem(CodePage::fromOem(old.left(1)).toUpper()).at(0);
        const auto same = targets.find(letter);
        const std::vector<QByteArray>& pool = same != targets.end() ? same->second : all;
        if (pool.empty())
            continue;
        // Wraps round when the group runs out: three targets are used as 0, 1, 2, 0 and so on.
        const QByteArray target = pool[next[letter]++ % pool.size()];
        // Five is tested before seven, so the 35th code gets "2". With ten codes and targets for
        // them, places 5 and 10 get "2" and place 7 gets "0.5": nine pairs, three factors.
        const QByteArray koef = i % 5 == 0 ? QByteArray("2") : i % 7 == 0 ? QByteArray("0.5") : QByteArray("1");
        counts.factors += koef != "1";
        appendCorrespondence(t, CodePage::toOem(CodePage::fromOem(old.left(1)).toUpper()) + old.mid(1), target, koef);
        ++counts.pairs;
    }
    return counts;
}

void addSootForOptions(QCommandLineParser& parser)
{
    parser.addOption(QCommandLineOption(
        kSootForOption,
        QStringLiteral("Write soot_tsn.dbf into the exchange FOLDER: its resource codes mapped to the base's."),
        QStringLiteral("FOLDER")));
}

void runSootForOptions(const QCommandLineParser& parser, const QString& baseFolder)
{
    if (!parser.isSet(kSootForOption))
        return;
    const SootCounts c = writeSootForExchange(parser.value(kSootForOption), baseFolder);
    std::printf("%s: %d of %d resource codes mapped (%d factors other than 1)\n",
                qPrintable(QDir(parser.value(kSootForOption)).filePath(QStringLiteral("soot_tsn.dbf"))), c.pairs,
                c.codes, c.factors);
}

} // namespace basegen
