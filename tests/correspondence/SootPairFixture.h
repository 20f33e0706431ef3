#pragma once
// Demo base G opened with undo against a copy of it as the source base
// ("Вторая база", K:\\NB\\SECOND_G\\), from which materials 4 and 5 of the six
// chosen are removed; correspondence tables written from pairs of them.

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "correspondence/SootResursTable.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/PositionRows.h"
#include "support/TestUi.h"
#include "support/UndoDemoFixture.h"
#include "tools/TableWriter.h"

#include <QFile>

namespace correspondence_test {

using namespace testing_support;

// One record: old and new code as indexes of the chosen materials (-1: a
// code no base has), the coefficient text, STATUS, USERNAME and DATETIME.
struct Pair {
    int oldIdx, newIdx;
    const char* koef;
    const char* status;
    const char* user;
    const char* stamp;
};

class SootPairFixture : public UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        other = root + QStringLiteral("/NB/SECOND_G");
        ASSERT_TRUE(copyFiles(root + QStringLiteral("/NB/DEMO_G"), other));
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c' && p.common < 0 && p.key.left(1) == CodePage::toOem(u"С") && materials.size() < 6)
                materials << p;
        ASSERT_EQ(materials.size(), 6);
        // Materials 4 and 5 are not in the source base.
        dbf::Table t;
        t.SetTableName(other + QStringLiteral("/ZEN/o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof();) {
            const QByteArray k = storedKeyOf(t);
            if (k == materials[4].key || k == materials[5].key)
                t.Delete();
            else
                t.Next();
        }
        t.Close();
        source = part<MainWindowState>().Install;
        source.PathNB = QStringLiteral("K:\\NB\\SECOND_G\\");
        source.NameNB = QStringLiteral("Вторая база");
        rayon.RAYON = rayon.RAYON_X = rayon.POYAS = QStringLiteral("01");
        path = part<MainWindowState>().Base.BaseFile(u"soot_test.dbf").str();
    }

    // -1: "С999-9999", a code neither base has.
    QByteArray keyOf(int i) const
    {
        if (i >= 0)
            return materials[i].key;
        ClGetKod::Parts p;
        EXPECT_TRUE(ClGetKod(*part<MainWindowState>().CommonDll, QStringLiteral("G"))
                        .SplitKod(QStringLiteral("С999-9999"), 'G', false, p));
        return p.tip + p.sbor.leftJustified(3, ' ') + p.tabl.leftJustified(3, ' ') + p.poz.leftJustified(3, ' ');
    }
    QString codeOf(int i) const { return materials[i].code; }

    void write(const QList<Pair>& pairs, bool withMarks = true)
    {
        QFile::remove(path);
        basegen::TableWriter t(path, schema::table(schema::TableId::SootEtal).fieldsFor(u"G", withMarks));
        const int kv = t.width(t.field("KV_"));
        for (const Pair& p : pairs) {
            const QByteArray o = keyOf(p.oldIdx), n = keyOf(p.newIdx);
            t.append();
            t.set("TIP_OLD", o.mid(0, 1));
            t.set("SBOR_OLD", o.mid(1, 3));
            t.set("TABL_OLD", o.mid(4, 3));
            t.set("POZ_OLD", o.mid(7, 3));
            t.set("TIP", n.mid(0, 1));
            t.set("SBOR", n.mid(1, 3));
            t.set("TABL", n.mid(4, 3));
            t.set("POZ", n.mid(7, 3));
            t.set("KV_", part<MainWindowState>().CommonDll->Upacks_u(QByteArray(p.koef).leftJustified(2 * kv, ' ')));
            t.setText("STATUS", QString::fromUtf8(p.status));
            t.setText("USERNAME", QString::fromUtf8(p.user));
            t.setText("DATETIME", QString::fromLatin1(p.stamp));
            t.setText("DA_NET", QStringLiteral("*"));
            t.post();
        }
    }
    std::unique_ptr<SootResursTable> open(int sort = 0, bool reverse = false)
    {
        auto t = std::make_unique<SootResursTable>(*form, QStringLiteral("Иванов"));
        EXPECT_TRUE(t->Open(path, reverse, source, rayon, sort));
        return t;
    }
    // The unpacked KV_ of every record in record order.
    QStringList storedKoefs()
    {
        QStringList out;
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            out << QString::fromLatin1(part<MainWindowState>().CommonDll->Upacks_r(t.FieldByName("KV_").Bytes(), 16))
                       .trimmed();
        t.Close();
        return out;
    }

    QString other;
    QList<basegen::Position> materials;
    MainWindowState::stInstall source;
    RegionState::sRayon rayon;
    QString path;
};

// The records most tests use, in record order.
inline const QList<Pair> kPairs = {
    {0, 0, "1", "R", "база", "20240305143009"},     // same code, both bases have it
    {1, 2, "2.5", "К", "Петров", "20230101000000"}, // codes and names differ
    {4, 3, "", "N", "база", ""},                    // old code missing in the source base
    {3, -1, "1", "H", "Сидоров", "20250101120000"}, // new code missing in the open base
};

} // namespace correspondence_test
