/*
 * Writes the base adjustments and the parts of their bodies as five tables under Popravki, in one
 * pass over the adjustment numbers. The plan supplies the norms that the ranges cover and the
 * materials that the replacements swap. The number of the adjustment, written to ID in all five
 * tables, ties a header row to its ranges and body rows. A single random stream serves both
 * materials and ranges, so the same plan, counts and seed give the same rows.
 */
#include "tools/Adjustments.h"

#include "schema/Schema.h"
#include "tools/BasePlan.h"
#include "tools/Random.h"
#include "tools/TableWriter.h"

#include <QDir>

#include <memory>

namespace basegen {

void writeAdjustments(const QString& baseFolder, const Plan& plan, int count, int ranges, quint64 seed,
                      bool withOptional)
{
    // Over the norms before the collections of equipment works only.
    std::vector<const Position*> norms;
    // A key must have exactly 10 bytes here, because the range loop below cuts it into pieces of
    // 1, 3, 3 and 3 bytes and pairs each piece with one key field.
    for (int i = 0; i < plan.firstEquipmentWork; ++i)
        if (const Position& p = plan.positions[size_t(i)]; p.role == Role::Norm && p.key.size() == 10)
            norms.push_back(&p);
    // With no norm to cover or no adjustment to write, not even the folder is created. The check
    // also guards the draws below, which index into norms.
    if (norms.empty() || count <= 0)
        return;
    QDir().mkpath(baseFolder + QStringLiteral("/Popravki"));
    const QString kind(QChar::fromLatin1(plan.kind));
    TableWriter obp(baseFolder + QStringLiteral("/Popravki/Obp.dbf"),
                    schema::table(schema::TableId::Obp).fieldsFor(kind, withOptional));
    TableWriter dbp(baseFolder + QStringLiteral("/Popravki/Dbp.dbf"),
                    schema::table(schema::TableId::Dbp).fieldsFor(kind, withOptional));
    const auto table = [&](schema::TableId id, const char* name) {
        return std::make_unique<TableWriter>(baseFolder + QStringLiteral("/Popravki/") + QLatin1String(name),
                                             schema::table(id).fieldsFor(kind, withOptional));
    };
    auto rbp = table(schema::TableId::Rbp, "Rbp.dbf");
    auto nbp = table(schema::TableId::Nbp, "Nbp.dbf");
    auto cbp = table(schema::TableId::Cbp, "Cbp.dbf");
    std::vector<const Position*> resources;
    for (int i : plan.materials)
        resources.push_back(&plan.positions[size_t(i)]);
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
        // The rate follows from the number alone: adjustment 5 gets 90 + 5 = 95, adjustment 10
        // gets 90 + 3 = 93.
        if (obp.has("NR_ZP") && n % 5 == 0) {
            obp.set("NR_ZP", QByteArray::number(90 + n % 7));
            obp.set("VID_RUN_NR", "0");
        }
        if (obp.has("ACTION"))
            obp.set("ACTION", n % 2 ? "0" : "1");
        obp.post();
        // Every second adjustment replaces a material by another, every
        // third changes accrual 1, every fourth sets price cell 1.
        if (n % 2 == 0 && resources.size() > 1) {
            const QByteArray& from = resources[size_t(random.below(qint64(resources.size())))]->key;
            const QByteArray& to = resources[size_t(random.below(qint64(resources.size())))]->key;
            const char* const oldFields[4] = {"TIP_O", "SBOR_O", "TABL_O", "POZ_O"};
            const char* const newFields[4] = {"TIP_N", "SBOR_N", "TABL_N", "POZ_N"};
            rbp->append();
            rbp->set("ID", id);
            // The step clause reads part before it is incremented, so at runs through 0, 1, 4, 7:
            // one byte for the letter, then three slices of three bytes.
            for (int part = 0, at = 0; part < 4; at += part == 0 ? 1 : 3, ++part) {
                rbp->set(oldFields[part], from.mid(at, part == 0 ? 1 : 3));
                rbp->set(newFields[part], to.mid(at, part == 0 ? 1 : 3));
            }
            rbp->setText("RASH", QStringLiteral("1.%1").arg(n % 10));
            rbp->set("METKA", "*");
            rbp->set("CENA_1", "-2");
            rbp->post();
        }
        if (n % 3 == 0) {
            nbp->append();
            nbp->set("ID", id);
            nbp->set("H_", "1");
            nbp->set("ZNACH", "1.15");
            nbp->post();
        }
        if (n % 4 == 0) {
            cbp->append();
            cbp->set("ID", id);
            cbp->set("VID", "C");
            cbp->set("COUNT___", "1");
            cbp->set("ZNACH", QByteArray::number(100 + n));
            cbp->post();
        }
        // The counter range runs on across adjustments instead of starting again at 0. With three
        // ranges each, an adjustment gets one of every width; with two, the first keeps 2 and 3
        // parts and the second 4 and 2.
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
    rbp->close();
    nbp->close();
    cbp->close();
}

} // namespace basegen
