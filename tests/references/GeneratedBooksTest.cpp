// The resource books of the generated demo bases, read by the readers of the
// open base: the extended resource book of base G has every material line of
// every norm, the equipment book of base M every equipment line, each with the
// resource's planned name and unit; the lines of other resources are not in
// them.

#include "basefiles/TForm1ResursParty.h"
#include "domain/TExtendedBookBinding.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// One resource line of a norm's resource part, read from ZEN\r_poz_c.dbf.
struct Line {
    QByteArray norm;     // the norm's stored key
    QByteArray resource; // the slot's key, its letter as stored
    QByteArray id;       // its ID_RES slice
    QString amount;      // its consumption text
};

QList<Line> resourceLines(const QString& baseFolder)
{
    dbf::Table t;
    t.SetDatabaseName(baseFolder + QStringLiteral("/ZEN"));
    t.SetTableName(QStringLiteral("r_poz_c.dbf"));
    t.Open();
    QList<Line> out;
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray norm = t.FieldByName("TIP").AsString() +
                                commondll::setDlina(t.FieldByName("SBOR").Bytes(), 3) +
                                commondll::setDlina(t.FieldByName("TABL").Bytes(), 3) +
                                commondll::setDlina(t.FieldByName("POZ").Bytes(), 3);
        const QByteArray kod = commondll::setDlina(t.FieldByName("KOD").Bytes(), 60);
        const QByteArray ids = commondll::setDlina(t.FieldByName("ID_RES").Bytes(), 12);
        const QByteArray rash = commondll::setDlina(t.FieldByName("RASH_6").Bytes(), 36);
        for (int s = 0; s < 6; ++s) {
            const QByteArray slot = kod.mid(10 * s, 10);
            if (slot.trimmed().isEmpty() || slot.startsWith('\x11'))
                continue;
            out.append({norm, slot, ids.mid(2 * s, 2),
                        QString::fromLatin1(commondll::upacksR(rash.mid(6 * s, 6), 12)).trimmed()});
        }
    }
    return out;
}

QByteArray upper(const QByteArray& key)
{
    return CodePage::toOem(CodePage::fromOem(key.left(1)).toUpper()) + key.mid(1);
}

class GeneratedBooks : public DemoBaseFixture {
protected:
    MainWindowState& state() { return part<MainWindowState>(); }
    QString baseFolder() { return QFileInfo(state().Base.BaseFile(u"nb.ini").str()).absolutePath(); }
};

} // namespace

TEST_F(GeneratedBooks, TheExtendedBookOfBaseGHoldsEveryMaterialLineWithItsResourcesNameAndUnit)
{
    open('G');
    ASSERT_TRUE(state().PriceTables[MainWindowState::kPriceFileCount].Active()) << "opened with the base";
    TForm1ResursParty parts(*form);
    int materials = 0, others = 0;
    for (const Line& line : resourceLines(baseFolder())) {
        const basegen::Position* res = planned(upper(line.resource));
        ASSERT_NE(res, nullptr);
        QString name, alt, src;
        QByteArray kei;
        const bool found = parts.ReadExtendedBookResurs(line.norm, upper(line.resource), line.id, name, kei, alt, src);
        if (res->role != basegen::Role::Material) {
            EXPECT_FALSE(found) << res->code.toStdString();
            ++others;
            continue;
        }
        ++materials;
        ASSERT_TRUE(found) << res->code.toStdString();
        EXPECT_EQ(name, res->name);
        EXPECT_EQ(kei, res->kei);
        // The codes the book's own binding writes for that resource.
        EXPECT_EQ(src, TExtendedBookBinding::GetDisplayCode(res->code));
        EXPECT_EQ(alt, QStringLiteral("ФССЦ ") + src);
    }
    EXPECT_GT(materials, 500) << "about 60 % of some 1,500 lines";
    EXPECT_GT(others, 0);
    EXPECT_EQ(state().PriceTables[MainWindowState::kPriceFileCount]->RecordCount(), quint32(materials))
        << "no row of a line the base lacks";
}

TEST_F(GeneratedBooks, TheEquipmentBookOfBaseMHoldsEveryEquipmentLineForItsConsumption)
{
    open('M');
    ASSERT_TRUE(state().MtsnTable.Active()) << "opened with the base";
    TForm1ResursParty parts(*form);
    int equipment = 0;
    for (const Line& line : resourceLines(baseFolder())) {
        const basegen::Position* res = planned(upper(line.resource));
        ASSERT_NE(res, nullptr);
        if (res->okp.isEmpty())
            continue;
        ++equipment;
        // The product code is the seven bytes after the type letter.
        EXPECT_EQ(line.resource.mid(1, 7), res->okp);
        QByteArray kei;
        bool found = false;
        const QString name = parts.GetResursy0Naim(line.norm, res->okp, line.amount, line.id, kei, found);
        ASSERT_TRUE(found) << res->code.toStdString() << " " << line.amount.toStdString();
        EXPECT_EQ(name.trimmed(), res->name);
        EXPECT_EQ(kei, res->kei);
    }
    EXPECT_GT(equipment, 20) << "about 8 % of the resources are equipment";
    EXPECT_EQ(state().MtsnTable->RecordCount(), quint32(equipment));
}
