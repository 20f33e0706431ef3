#include "tools/Adjustments.h"

#include "schema/Schema.h"
#include "tools/BasePlan.h"
#include "tools/Random.h"
#include "tools/TableWriter.h"

#include <QDir>

namespace basegen {

void writeAdjustments(const QString& baseFolder, const Plan& plan, int count, int ranges, quint64 seed,
                      bool withOptional)
{
    std::vector<const Position*> norms;
    for (const Position& p : plan.positions)
        if (p.role == Role::Norm && p.key.size() == 10)
            norms.push_back(&p);
    if (norms.empty() || count <= 0)
        return;
    QDir().mkpath(baseFolder + QStringLiteral("/Popravki"));
    const QString kind(QChar::fromLatin1(plan.kind));
    TableWriter obp(baseFolder + QStringLiteral("/Popravki/Obp.dbf"),
                    schema::table(schema::TableId::Obp).fieldsFor(kind, withOptional));
    TableWriter dbp(baseFolder + QStringLiteral("/Popravki/Dbp.dbf"),
                    schema::table(schema::TableId::Dbp).fieldsFor(kind, withOptional));
    Random random(seed ^ 0x5A17u);
    static const char* const kLower[4] = {"TIP_OT", "SBOR_OT", "TABL_OT", "POS_OT"};
    static const char* const kUpper[4] = {"TIP_DO", "SBOR_DO", "TABL_DO", "POS_DO"};
    int range = 0;
    for (int n = 1; n <= count; ++n) {
        const QByteArray id = QByteArray::number(n);
        obp.append();
        obp.set("ID", id);
        obp.setText("KOD", QStringLiteral("П-%1").arg(n));
        obp.setText("NAIM", QStringLiteral("Поправка %1 к нормам сборника").arg(n));
        if (obp.has("NN_POZ"))
            obp.set("NN_POZ", QByteArray::number(double(n), 'f', 1).rightJustified(6, ' '));
        if (obp.has("PRIM"))
            obp.setText("PRIM", QStringLiteral("Примечание к поправке %1").arg(n));
        obp.post();
        for (int r = 0; r < ranges; ++r, ++range) {
            const QByteArray& key = norms[size_t(random.below(qint64(norms.size())))]->key;
            // Parts kept: 2 a collection, 3 a table, 4 a norm.
            const int kept = 2 + range % 3;
            const int widths[4] = {1, 3, 3, 3};
            dbp.append();
            dbp.set("ID", id);
            int at = 0;
            for (int part = 0; part < 4; ++part) {
                const QByteArray bytes = key.mid(at, widths[part]);
                at += widths[part];
                dbp.set(kLower[part], part < kept ? bytes : QByteArray(widths[part], '\x01'));
                dbp.set(kUpper[part], part < kept ? bytes : QByteArray(widths[part], '\xFF'));
            }
            dbp.post();
        }
    }
    obp.close();
    dbp.close();
}

} // namespace basegen
