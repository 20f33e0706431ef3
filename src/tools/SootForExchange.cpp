#include "tools/SootForExchange.h"

#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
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

QByteArray emptyCode()
{
    return QByteArray("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10);
}

// The 10-byte resource codes of the KOD fields of the folder's R tables.
std::set<QByteArray> exchangeCodes(const QString& folder)
{
    std::set<QByteArray> codes;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("R*.dbf")}, QDir::Files)) {
        dbf::Table t;
        t.SetTableName(dir.filePath(name));
        t.Open();
        dbf::Field* kod = t.FindField("KOD");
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
    const QByteArray letters = CodePage::toOem(u"СПХЗ");
    std::map<char, std::set<QByteArray>> keys;
    dbf::Table t;
    t.SetTableName(QDir(baseFolder).filePath(QStringLiteral("ZEN/o_poz.dbf")));
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray tip = t.FieldByName("TIP").AsString().leftJustified(1, ' ');
        if (!letters.contains(tip.at(0)))
            continue;
        keys[tip.at(0)].insert(tip + t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                               t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                               t.FieldByName("POZ").AsString().leftJustified(3, ' '));
    }
    std::map<char, std::vector<QByteArray>> out;
    for (const auto& [letter, set] : keys)
        out[letter].assign(set.begin(), set.end());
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
    const int kv = t.width(t.field("KV_"));
    std::vector<QByteArray> all;
    for (const auto& [letter, list] : targets)
        all.insert(all.end(), list.begin(), list.end());
    std::map<char, size_t> next;
    int i = 0;
    for (const QByteArray& old : codes) {
        if (i++ == 0) {
            counts.missing = old;
            continue;
        }
        const char letter = CodePage::toOem(CodePage::fromOem(old.left(1)).toUpper()).at(0);
        const auto same = targets.find(letter);
        const std::vector<QByteArray>& pool = same != targets.end() ? same->second : all;
        if (pool.empty())
            continue;
        const QByteArray target = pool[next[letter]++ % pool.size()];
        const QByteArray koef = i % 5 == 0 ? QByteArray("2") : i % 7 == 0 ? QByteArray("0.5") : QByteArray("1");
        counts.factors += koef != "1";
        t.append();
        t.set("TIP_OLD", CodePage::toOem(CodePage::fromOem(old.left(1)).toUpper()));
        t.set("SBOR_OLD", old.mid(1, 3));
        t.set("TABL_OLD", old.mid(4, 3));
        t.set("POZ_OLD", old.mid(7, 3));
        t.set("TIP", target.mid(0, 1));
        t.set("SBOR", target.mid(1, 3));
        t.set("TABL", target.mid(4, 3));
        t.set("POZ", target.mid(7, 3));
        t.set("KV_", commondll::upacksU(koef.leftJustified(2 * kv, ' ')));
        t.setText("DA_NET", QStringLiteral("*"));
        t.setText("USERNAME", QStringLiteral("база"));
        t.setText("DATETIME", QStringLiteral("20240101120000"));
        t.post();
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
