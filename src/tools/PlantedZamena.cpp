/*
 * Fills the replacement history of a base already on disk with seven records about one norm. The
 * plan supplies the norm and the materials, while the norm's resource part is read back from the
 * stored table. The choice is finished before the writer is made, so a plan that cannot supply the
 * records gives 0 and leaves the history as it was.
 */
#include "tools/PlantedZamena.h"

#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "tools/BasePlan.h"
#include "tools/PlantFaults.h"
#include "tools/ZamenaHistory.h"

#include <QSet>

namespace basegen {

namespace {

// The ten-byte codes of a norm's resource part, type letters upper-cased.
QSet<QByteArray> partOf(const QString& parts, const QByteArray& norm)
{
    QSet<QByteArray> codes;
    dbf::Table t;
    t.SetTableName(parts);
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        // The blanks are put back to the widths 1, 3, 3 and 3, so that the key has the plan's
        // ten-byte form: a SBOR of "1" takes part as "1" and two blanks.
        const QByteArray key = t.FieldByName("TIP").AsString().leftJustified(1, ' ') +
                               t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                               t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                               t.FieldByName("POZ").AsString().leftJustified(3, ' ');
        if (key != norm)
            continue;
        const QByteArray kod = t.FieldByName("KOD").AsString();
        for (qsizetype at = 0; at + 10 <= kod.size(); at += 10) {
            const unsigned char c = static_cast<unsigned char>(kod[at]);
            if (c > ' ' && c != 0x11) // the type letter upper-cased, as the plan keys have it
                codes.insert(CodePage::toOem(CodePage::fromOem(kod.mid(at, 1)).toUpper()) + kod.mid(at + 1, 9));
        }
    }
    t.Close();
    return codes;
}

} // namespace

int plantedZamenaNorm(const Plan& plan)
{
    for (size_t i = 0; i < plan.positions.size(); ++i)
        if (plan.positions[i].role == Role::Norm && plan.positions[i].resources >= 3)
            return int(i);
    return -1;
}

qint64 plantZamenaFaults(const QString& baseFolder, const QList<schema::Field>& layout, const Plan& plan)
{
    const int n = plantedZamenaNorm(plan);
    const int gone = plantedFaults(plan).removed;
    if (n < 0 || gone < 0)
        return 0;
    const auto path = [&](schema::TableId id) {
        return baseFolder + QLatin1Char('/') + StoredPath::toNative(schema::table(id).place.path);
    };
    const QByteArray norm = plan.positions[size_t(n)].key;
    const QSet<QByteArray> part = partOf(path(schema::TableId::RPozC), norm);
    QByteArray r2;
    QList<QByteArray> outside;
    // A QSet has no fixed order, so the smallest code in byte order is searched for; the same part
    // then gives the same record 4 on every run.
    for (const QByteArray& code : part)
        if (r2.isEmpty() || code < r2)
            r2 = code;
    for (int m : plan.materials) {
        const QByteArray& key = plan.positions[size_t(m)].key;
        // The removed material is kept out because record 2 uses it as the replaced one.
        if (m != gone && plan.positions[size_t(m)].priceKind == 'c' && !part.contains(key) && outside.size() < 6)
            outside << key;
    }
    if (outside.size() < 6 || r2.isEmpty())
        return 0;
    const QString history = path(schema::TableId::RZamena);
    ZamenaWriter w(history, layout);
    w.add(norm, 1, 1, "З", outside[0], "1", outside[1], "1");
    w.add(norm, 2, 1, "З", plan.positions[size_t(gone)].key, "1", outside[2], "1");
    w.add(norm, 3, 1, "И", outside[3], "1", outside[3], "1");
    w.add(norm, 4, 1, "У", r2, "1", {}, "");
    // The second record starts from the quantity the first one ended with, so the two chain 1 to 2
    // to 3 under one ID.
    w.add(norm, 5, 1, "И", outside[4], "1", outside[4], "2");
    w.add(norm, 5, 2, "И", outside[4], "2", outside[4], "3");
    w.add(norm, 6, 1, "И", outside[5], "---", outside[5], "---");
    const qint64 written = w.count();
    w.close();
    // The date goes into the header of a closed table, hence after close().
    stampHeaderDate(history);
    return written;
}

} // namespace basegen
