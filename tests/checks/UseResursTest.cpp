// "Проверка использования ресурса в расценках..." on demo base G. Without
// faults every material of its first collection is named by some rate
// (counted with dbfread over r_poz_c.dbf and o_poz.dbf); a material that only
// a machine's resource part names is reported, and a closed use counts.
#include "checks/CheckUseResurs.h"
#include "ground/PositionState.h"
#include "ground/SbornikState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/TNormRes.h"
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

    QByteArray protocolBytes() const
    {
        QFile file(part<MainWindowState>().ProtocolFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static qint64 records(const QString& path)
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        return t.RecordCount();
    }
    // The steps of the last run's progress window.
    qint64 steps() const { return ui.progress.runs().isEmpty() ? -1 : ui.progress.runs().back().total; }
    QString zen(const char* name) const { return root + QStringLiteral("/NB/DEMO_G/ZEN/") + QLatin1String(name); }
    void expectTheIndexGivesTheWalksProtocol();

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

// The where-used index built and current: the same protocol, byte for byte,
// as the walk gives, without the pass over the resource parts (the progress
// window's steps are the positions and the collection alone).
void UseResurs::expectTheIndexGivesTheWalksProtocol()
{
    openCollection(collectionOfKind('c'));
    ASSERT_FALSE(part<PositionState>().NormRes);
    const CheckEngine::Outcome walked = CheckUseResurs(*form, &protocols);
    const QByteArray walk = protocolBytes();
    const qint64 walkSteps = steps();
    ASSERT_FALSE(walk.isEmpty());

    RebuildNormRes(*form, true);
    ASSERT_TRUE(CurrentNormRes(*form));
    QFile::remove(part<MainWindowState>().ProtocolFile());
    EXPECT_EQ(CheckUseResurs(*form, &protocols), walked);
    EXPECT_EQ(protocolBytes(), walk);
    EXPECT_EQ(steps(), walkSteps - records(zen("r_poz_c.dbf")));
}

// The planted base: a resource removed, a position without its first row.
TEST_F(UseResurs, WithTheIndexThePlantedBaseGivesTheWalksProtocol)
{
    options.plantFaults = true;
    make('G');
    expectTheIndexGivesTheWalksProtocol();
}

// Only the rates' parts count in the index too.
TEST_F(UseResurs, WithTheIndexAMaterialOnlyAMachineNamesIsUnused)
{
    options.plantFaults = false;
    make('G');
    rewriteSlots(plannedOfKind('c', 0)->key, plannedOfKind('c', 1)->key, plannedOfKind('x', 0)->key);
    expectTheIndexGivesTheWalksProtocol();
    EXPECT_EQ(findings().size(), 1);
}

// A use in lower case only counts in the index too.
TEST_F(UseResurs, WithTheIndexAClosedUseCounts)
{
    options.plantFaults = false;
    make('G');
    rewriteSlots(plannedOfKind('c', 0)->key, lower(plannedOfKind('c', 0)->key));
    expectTheIndexGivesTheWalksProtocol();
    EXPECT_TRUE(findings().isEmpty());
}

// A write to the resource parts after the index was built: the index no
// longer describes them and the check walks them, finding the material the
// write left unused.
TEST_F(UseResurs, AStaleIndexIsIgnored)
{
    options.plantFaults = false;
    make('G');
    const basegen::Position* material = plannedOfKind('c', 0);
    const basegen::Position* other = plannedOfKind('c', 1);
    ASSERT_TRUE(material && other);
    openCollection(collectionOfKind('c'));
    RebuildNormRes(*form, true);
    ASSERT_TRUE(CurrentNormRes(*form));
    EXPECT_GT(part<PositionState>().NormRes->GetNormCount(PositionKey::FromStored(material->key).value()), 0);
    rewriteSlots(material->key, other->key);
    EXPECT_FALSE(CurrentNormRes(*form));
    EXPECT_EQ(CheckUseResurs(*form, &protocols), CheckEngine::Outcome::Text);
    EXPECT_EQ(findings(), QStringList{QStringLiteral("1: Ресурс ") + material->code +
                                      QStringLiteral(": не используется ни в одном сборнике.")});
    EXPECT_GT(steps(), records(zen("o_poz.dbf")) + records(zen("r_poz_c.dbf")));
}

// A collection of rates holds no resources: refused, naming it, and no
// protocol written.
TEST_F(UseResurs, ACollectionOfRatesIsRefusedByName)
{
    options.plantFaults = false;
    make('G');
    const int rates = collectionOfKind('e');
    ASSERT_GE(rates, 0);
    openCollection(rates);
    const QString kod = part<SbornikState>().CurSbornik.KodSbornika.trimmed();
    ASSERT_FALSE(kod.isEmpty());
    QFile::remove(part<MainWindowState>().ProtocolFile());
    ui.messages.expect(QStringLiteral("Сборник \"") + kod + QStringLiteral("\" не содержит ресурсов"));
    EXPECT_EQ(CheckUseResurs(*form, &protocols), CheckEngine::Outcome::Failed);
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_FALSE(QFile::exists(part<MainWindowState>().ProtocolFile()));
    EXPECT_EQ(protocols.checks, 0);
}

} // namespace
