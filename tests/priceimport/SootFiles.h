/*
 * Builds a correspondence table on disk for a test, one record for each pair of codes. The codes
 * are split through the form's own CommonDll and the coefficient is packed through the form as
 * well, so the form must be set up before writeSoot is called.
 */
#pragma once
// Correspondence tables written from rows of printable codes of base G: the
// old code, the new code, the coefficient text (packed into KV_; empty leaves
// it blank) and the two priority marks.

#include "basefiles/TForm1CenaWriter.h"
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "schema/Schema.h"
#include "tools/TableWriter.h"

#include <QFile>

#include <gtest/gtest.h>

namespace priceimport_test {

struct SootRow {
    SootRow(QString o, QString n, QString k, QString po = {}, QString p = {})
        : oldKod(std::move(o)), newKod(std::move(n)), koef(std::move(k)), prtOld(std::move(po)), prt(std::move(p))
    {
    }
    QString oldKod, newKod;
    QString koef;
    QString prtOld, prt;
};

inline void writeSoot(TForm1& form, const QString& path, const QList<SootRow>& rows, bool withMarks = true)
{
    // Starts with no file at the path, so no record of an earlier call can remain.
    QFile::remove(path);
    const ClGetKod codes(*PartOf<MainWindowState>(form).CommonDll, QStringLiteral("G"));
    auto parts = [&](const QString& kod) {
        ClGetKod::Parts p;
        // A code that cannot be split fails the test but does not stop it: a fatal assertion is
        // not allowed in a lambda that returns a value.
        EXPECT_TRUE(codes.SplitKod(kod, 'G', false, p)) << kod.toStdString();
        return p;
    };
    const schema::Table& table = schema::table(schema::TableId::SootEtal);
    basegen::TableWriter t(path, table.fieldsFor(u"G", withMarks));
    // The packed text is sized at twice the field width, so a KV_ of 8 would ask for 16.
    const int kv = t.width(t.field("KV_"));
    for (const SootRow& r : rows) {
        const ClGetKod::Parts o = parts(r.oldKod), n = parts(r.newKod);
        t.append();
        t.set("TIP_OLD", o.tip);
        t.set("SBOR_OLD", o.sbor);
        t.set("TABL_OLD", o.tabl);
        t.set("POZ_OLD", o.poz);
        t.set("TIP", n.tip);
        t.set("SBOR", n.sbor);
        t.set("TABL", n.tabl);
        t.set("POZ", n.poz);
        if (!r.koef.isEmpty())
            t.set("KV_", TForm1CenaWriter(form).PackFieldText(r.koef, 2 * kv));
        t.setText("PRT_OLD", r.prtOld);
        t.setText("PRT", r.prt);
        t.setText("DA_NET", QStringLiteral("*"));
        t.post();
    }
}

} // namespace priceimport_test
