// "Проверка использования ресурса в расценках..." on demo base G. Without
// faults every material of its first collection is named by some rate
// (counted with dbfread over r_poz_c.dbf and o_poz.dbf); a material that only
// a machine's resource part names is reported, and a closed use counts.
#include "checks/CheckUseResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QFile>

namespace {

using testing_support::RecordingProtocols;

class UseResurs : public testing_support::DemoBaseFixture {
protected:
    QStringList findings() const
    {
        QFile file(part<MainWindowState>().ProtocolFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = CodePage::fromAnsi(file.readAll()).split(QStringLiteral("\r\n"));
        lines.removeLast();
        EXPECT_EQ(lines.value(0), QStringLiteral("Протокол проверки использования ресурса в расценках."));
        return lines.mid(2);
    }
    static QByteArray lower(const QByteArray& key)
    {
        return CodePage::toOem(CodePage::fromOem(key.left(1)).toLower()) + key.mid(1);
    }
    // Every slot of r_poz_c.dbf naming `from` (either case) in a record of a
    // rate gets `to`; `machine` (when given) gets a resource part of one
    // record naming `from` (the demo base's machines have none).
    void rewriteSlots(const QByteArray& from, const QByteArray& to, const QByteArray& machine = {})
    {
        dbf::Table t;
        t.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        t.SetTableName(QStringLiteral("r_poz_c.dbf"));
        t.Open();
        int changed = 0;
        QList<QByteArray> values;
        for (t.First(); !t.Eof(); t.Next()) {
            if (values.isEmpty())
                for (int i = 0; i < t.FieldCount(); ++i)
                    values << t.Fields(i)->AsString();
            QByteArray kod = t.FieldByName("KOD").AsString().leftJustified(60, ' ');
            bool edit = false;
            for (int i = 0; i < 60; i += 10)
                if (kod.mid(i, 10) == from || kod.mid(i, 10) == lower(from)) {
                    kod.replace(i, 10, to);
                    edit = true;
                    ++changed;
                }
            if (edit) {
                t.Edit();
                t.FieldByName("KOD").SetAsString(kod);
                t.Post();
            }
        }
        if (!machine.isEmpty()) {
            t.Append();
            for (int i = 0; i < t.FieldCount(); ++i)
                t.Fields(i)->SetAsString(values[i]);
            t.FieldByName("TIP").SetAsString(machine.left(1));
            t.FieldByName("SBOR").SetAsString(machine.mid(1, 3));
            t.FieldByName("TABL").SetAsString(machine.mid(4, 3));
            t.FieldByName("POZ").SetAsString(machine.mid(7, 3));
            t.FieldByName("KOD").SetAsString(from);
            t.Post();
        }
        t.Close();
        ASSERT_GT(changed, 0);
    }

    RecordingProtocols protocols;
};

TEST_F(UseResurs, EveryMaterialOfTheFirstCollectionIsUsed)
{
    options.plantFaults = false;
    make('G');
    openCollection(collectionOfKind('c'));
    EXPECT_EQ(CheckUseResurs(*form, &protocols), CheckEngine::Outcome::Success);
    EXPECT_TRUE(findings().isEmpty());
    EXPECT_EQ(protocols.checks, 1);
}

TEST_F(UseResurs, AMaterialOnlyAMachineNamesIsUnused)
{
    options.plantFaults = false;
    make('G');
    const int sbornik = collectionOfKind('c');
    const basegen::Position* material = plannedOfKind('c', 0);
    const basegen::Position* other = plannedOfKind('c', 1);
    ASSERT_TRUE(material && other);
    ASSERT_EQ(material->key.left(4), plan.collections[sbornik].tip + plan.collections[sbornik].sbor);
    const basegen::Position* machine = plannedOfKind('x', 0);
    ASSERT_TRUE(machine);
    rewriteSlots(material->key, other->key, machine->key);
    openCollection(sbornik);
    EXPECT_EQ(CheckUseResurs(*form, &protocols), CheckEngine::Outcome::Text);
    EXPECT_EQ(findings(), QStringList{QStringLiteral("1: Ресурс ") + material->code +
                                      QStringLiteral(": не используется ни в одном сборнике.")});
}

TEST_F(UseResurs, AClosedUseCounts)
{
    options.plantFaults = false;
    make('G');
    const int sbornik = collectionOfKind('c');
    const basegen::Position* material = plannedOfKind('c', 0);
    ASSERT_TRUE(material);
    // The plan's keys have the type letter in upper case; the rates now name
    // the material with it in lower case only.
    rewriteSlots(material->key, lower(material->key));
    openCollection(sbornik);
    EXPECT_EQ(CheckUseResurs(*form, &protocols), CheckEngine::Outcome::Success);
    EXPECT_TRUE(findings().isEmpty());
}

} // namespace
