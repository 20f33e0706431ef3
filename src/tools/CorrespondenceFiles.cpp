/*
 * Builds test tables that map the resources of one generated base to those of another. The
 * position tables of both bases are read into sorted key sets; looking up the source's keys in the
 * other set gives the rows of sootetal.dbf, while sootlist.dbf names the two bases and
 * DOP/EIex.dbf gets fixed unit pairs. Reading and writing share one 10-byte key: the letter at 0,
 * then three bytes each from 1, 4 and 7. Both bases need their ZEN/o_poz.dbf beforehand. No random
 * numbers are drawn, so the same bases give the same rows.
 */
#include "tools/CorrespondenceFiles.h"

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

namespace basegen {

namespace {

const QString kOption = QStringLiteral("correspondence-from");

QString nameOf(const QString& baseFolder)
{
    return QDir(baseFolder).dirName();
}

} // namespace

std::set<QByteArray> baseResourceKeys(const QString& baseFolder)
{
    const QByteArray letters = CodePage::toOem(u"СПХЗ");
    std::set<QByteArray> keys;
    dbf::Table t;
    t.SetTableName(QDir(baseFolder).filePath(QStringLiteral("ZEN/o_poz.dbf")));
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        // Padding the parts to full width fixes the offsets at which appendCorrespondence cuts the
        // key, and gives a blank TIP a byte for at(0).
        const QByteArray tip = t.FieldByName("TIP").AsString().leftJustified(1, ' ');
        if (!letters.contains(tip.at(0)))
            continue;
        keys.insert(tip + t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                    t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                    t.FieldByName("POZ").AsString().leftJustified(3, ' '));
    }
    t.Close();
    return keys;
}

void appendCorrespondence(TableWriter& t, const QByteArray& old, const QByteArray& target, const QByteArray& koef)
{
    // KV_ packs two characters into a byte, so the text is padded to twice the field's width; an
    // empty koef becomes all blanks.
    const int kv = t.width(t.field("KV_"));
    t.append();
    t.set("TIP_OLD", old.mid(0, 1));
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
}

CorrespondenceCounts writeCorrespondence(const QString& baseFolder, const QString& sourceFolder,
                                         const QString& dictFolder)
{
    const std::set<QByteArray> mine = baseResourceKeys(baseFolder), theirs = baseResourceKeys(sourceFolder);
    CorrespondenceCounts counts;
    const QString table = QDir(baseFolder).filePath(QStringLiteral("sootetal.dbf"));
    QFile::remove(table);
    {
        TableWriter t(table, schema::table(schema::TableId::SootEtal).fieldsFor(u"G", true));
        int i = 0;
        for (const QByteArray& old : theirs) {
            auto it = mine.find(old);
            if (it == mine.end())
                continue;
            // Numbers the keys found in both bases, from 1. The steps of 7, 11 and 13 run on this
            // number, not on the source's own order.
            ++i;
            QByteArray target = old;
            if (i % 7 == 0) {
                // The next key of this base need not exist in the source. At the end of the set,
                // or before another letter, the resource keeps its own code and counts as
                // sameCode.
                auto next = std::next(it);
                if (next != mine.end() && next->at(0) == old.at(0)) {
                    target = *next;
                    ++counts.shifted;
                }
            }
            if (target == old)
                ++counts.sameCode;
            // 11 is tested before 13, so number 143 gets a blank and not "1.5"; number 77 is both
            // shifted and blank.
            const QByteArray koef = i % 11 == 0 ? QByteArray() : i % 13 == 0 ? QByteArray("1.5") : QByteArray("1");
            if (koef.isEmpty())
                ++counts.blankKoef;
            appendCorrespondence(t, old, target, koef);
            ++counts.pairs;
        }
    }
    const QString list = QDir(baseFolder).filePath(QStringLiteral("sootlist.dbf"));
    QFile::remove(list);
    {
        TableWriter t(list, schema::table(schema::TableId::SootList).fields);
        t.append();
        t.setText("FILE", QStringLiteral("sootetal.dbf"));
        t.setText("NAIM", nameOf(sourceFolder));
        t.setText("NAIM2", QStringLiteral("Базовый файл: ") + nameOf(baseFolder));
        t.post();
    }
    QDir().mkpath(QDir(dictFolder).filePath(QStringLiteral("DOP")));
    const QString eiex = QDir(dictFolder).filePath(QStringLiteral("DOP/EIex.dbf"));
    QFile::remove(eiex);
    {
        schema::Field unit, unitNb;
        unit.name = "UNIT";
        unitNb.name = "UNIT_NB";
        for (schema::Field* f : {&unit, &unitNb}) {
            f->width = 20;
            f->text = schema::Text::Oem;
        }
        TableWriter t(eiex, {unit, unitNb});
        // The multiplier stands in UNIT_NB in the first two pairs and in UNIT in the third, which
        // covers both directions of conversion.
        const char16_t* const pairs[][2] = {{u"т", u"1000 кг"}, {u"м3", u"1 м3"}, {u"100 м", u"м"}};
        for (const auto& p : pairs) {
            t.append();
            t.setText("UNIT", QString::fromUtf16(p[0]));
            t.setText("UNIT_NB", QString::fromUtf16(p[1]));
            t.post();
        }
    }
    return counts;
}

void addCorrespondenceOptions(QCommandLineParser& parser)
{
    parser.addOption(QCommandLineOption(
        kOption,
        QStringLiteral("Write sootetal.dbf, sootlist.dbf and DOP\\EIex.dbf mapping the source base at FOLDER."),
        QStringLiteral("FOLDER")));
}

void runCorrespondenceOptions(const QCommandLineParser& parser, const QString& baseFolder, const QString& dictFolder)
{
    if (!parser.isSet(kOption))
        return;
    const CorrespondenceCounts c = writeCorrespondence(baseFolder, parser.value(kOption), dictFolder);
    // sameCode is not printed: it equals pairs less shifted, since a shifted target differs from
    // its old key.
    std::printf("%s: %d correspondences (%d shifted, %d with a blank coefficient)\n", qPrintable(baseFolder), c.pairs,
                c.shifted, c.blankKoef);
}

} // namespace basegen
