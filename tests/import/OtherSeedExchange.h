#pragma once
// An exchange folder to load into demo base G: collection Е01 of a demo base G
// of seed 11 (NB/DEMO_G11 beside it), written by the export. The two bases
// share their vocabulary, so the folder gains a name no base has, a name whose
// first row is an exchange name's with one row more, and a unit no base has.
// Demo bases have no abstract resources or OKP codes: both bases gain them.

#include "export/CcExport.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "support/GeneratedBaseOnce.h"
#include "tools/BaseGenerator.h"
#include "tools/BasePlan.h"
#include "tools/TableWriter.h"

#include <QFile>

namespace testing_support {

// resursy.dbf and Resursy0.dbf of a base folder: one row of each a position
// (its first row), the resource the next position, the unit the position's.
inline void plantResourceTables(const QString& baseFolder)
{
    const QString rPath = baseFolder + "resursy.dbf", mPath = baseFolder + "Resursy0.dbf";
    QFile::remove(rPath);
    QFile::remove(mPath);
    basegen::TableWriter r(rPath, schema::table(schema::TableId::Resursy).fieldsFor(u"G", true));
    basegen::TableWriter m(mPath, schema::table(schema::TableId::Resursy0).fieldsFor(u"G", true));
    dbf::Table o;
    o.SetTableName(StoredPath::resolve(baseFolder + "ZEN/o_poz.dbf"));
    o.Open();
    const QByteArray a = CodePage::toOem(u"А");
    QByteArray previous;
    int n = 0;
    for (o.First(); !o.Eof(); o.Next()) {
        if (o.FieldByName("ROST").AsString() != a)
            continue;
        const QByteArray key[4] = {o.FieldByName("TIP").AsString(), o.FieldByName("SBOR").AsString(),
                                   o.FieldByName("TABL").AsString(), o.FieldByName("POZ").AsString()};
        const QByteArray kei = o.FieldByName("KEI").AsString();
        const QByteArray self = key[0] + key[1] + key[2] + key[3];
        const QByteArray res = previous.isEmpty() ? self : previous;
        previous = self;
        ++n;
        r.append();
        m.append();
        for (basegen::TableWriter* w : {&r, &m}) {
            w->set("TIP", key[0]);
            w->set("SBOR", key[1]);
            w->set("TABL", key[2]);
            w->set("POZ", key[3]);
            w->set("KEI", kei);
        }
        r.set("TIP_RES", res.mid(0, 1));
        r.set("SBOR_RES", res.mid(1, 3));
        r.set("TABL_RES", res.mid(4, 3));
        r.set("POZ_RES", res.mid(7, 3));
        r.set("ID_RES", QByteArray("\x11\x11", 2));
        r.setText("NAIM_W", QStringLiteral("Абстрактный ресурс %1").arg(n));
        m.setText("NORM", QStringLiteral("норма %1").arg(n));
        m.set("KOD_OKP", QByteArray(7, char(0x56 + n % 9)));
        m.setText("OKP_", QStringLiteral("%1").arg(1000 + n));
        m.setText("NAIM", QStringLiteral("Код ОКП %1").arg(n));
        r.post();
        m.post();
    }
}

inline void plantNewNamesAndUnit(const QString& exchange)
{
    const QByteArray a = CodePage::toOem(u"А"), b = CodePage::toOem(u"Б");
    dbf::Table n;
    n.SetTableName(exchange + "NE01.dbf");
    n.Open();
    n.First();
    const QByteArray key = n.FieldByName("KOD_NAIM").AsString();
    const QByteArray first = n.FieldByName("NAIM").AsString();
    auto append = [&](const QByteArray& k, const QByteArray& rost, const QByteArray& text) {
        n.Append();
        n.FieldByName("KOD_NAIM").SetAsString(k);
        n.FieldByName("ROST").SetAsString(rost);
        n.FieldByName("NAIM").SetAsString(text);
        n.Post();
    };
    // Packed "99" and "98" in the last byte: nibbles 14 14 and 14 13.
    QByteArray k1 = key, k2 = key;
    k1[k1.size() - 1] = char(0xEE);
    k2[k2.size() - 1] = char(0xED);
    append(k1, a, CodePage::toOem(u"Планка из другой базы"));
    append(k2, a, first);
    append(k2, b, CodePage::toOem(u"и её продолжение"));
    n.Close();
    dbf::Table e;
    e.SetTableName(exchange + "EE01.dbf");
    e.Open();
    e.Append();
    e.FieldByName("KEI").SetAsString(QByteArray("\xF0\xF0"));
    e.FieldByName("ED_IZ").SetAsString(CodePage::toOem(u"100 шт. планок"));
    e.FieldByName("ED_IZ_W").SetAsString(CodePage::toAnsi(u"100 шт. планок"));
    e.Post();
    // The generator's tables without a unit ("!", no key of ei_1/ei_2) carry none.
    dbf::Table k;
    k.SetTableName(exchange + "KE01.dbf");
    k.Open();
    for (k.First(); !k.Eof(); k.Next())
        for (const char* f : {"KEI_1", "KEI_2"})
            if (k.FieldByName(f).AsString() == "!") {
                k.Edit();
                k.FieldByName(f).SetAsString(QByteArray());
                k.Post();
            }
}

// Generates the other base, exports its Е01 into `exchange` and plants the
// names and the unit. `options` and `target` are those of the base to load into.
inline bool exportOtherSeed(const basegen::Options& options, ImpEx::CcRegenerate::Folders target, const QString& root,
                            const QString& exchange)
{
    basegen::Options other = options;
    other.seed = 11;
    other.baseFolder = QStringLiteral("NB\\DEMO_G11");
    other.baseName = QStringLiteral("Демо G 11");
    ui::SilentFeedback feedback;
    testing_support::generateBaseOnce(other, feedback);
    target.BaseFolder = StoredPath::withSlash(StoredPath::resolve(root + QStringLiteral("/NB/DEMO_G11")));
    plantResourceTables(target.BaseFolder);
    bool exported = false;
    for (const basegen::Collection& c : basegen::makePlan(other).collections) {
        const ImpEx::StoredSbornik s{c.tip, c.sbor, c.tabl.isEmpty() ? QByteArray("   ") : c.tabl};
        ImpEx::CcExport run(target, s, exchange, QString(), nullptr);
        if (run.GetSbornikShowCode() == QStringLiteral("Е01"))
            exported = run.Export();
    }
    if (exported)
        plantNewNamesAndUnit(exchange);
    return exported;
}

} // namespace testing_support
