// "Проверить наличие сборников и таблиц" on demo base G: every collection its
// positions name is in the book and every table in the contents (the rail
// carriage's group and each equipment table's group keyed as its positions
// store them: found by reading n_tabl.dbf and o_poz.dbf with dbfread), also
// with the planted faults. With the book records of Е01 and С101, the contents
// node of С101, the table node of Е01-01-001, the rail group (three positions)
// and the group of equipment О3611000001 deleted before the base opens, each
// missing one is named once, С101 only as a collection.
#include "checks/CheckExistsSbornik.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QFile>

#include <functional>

namespace {

using testing_support::RecordingProtocols;

class ExistsSbornik : public testing_support::DemoBaseFixture {
protected:
    QByteArray bytes() const
    {
        QFile file(part<MainWindowState>().ProtocolFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void deleteWhere(const QString& file, const std::function<bool(dbf::Table&)>& match)
    {
        dbf::Table t;
        t.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        t.SetTableName(file);
        t.Open();
        int deleted = 0;
        for (t.First(); !t.Eof();) {
            if (match(t)) {
                t.Delete();
                ++deleted;
            } else {
                t.Next();
            }
        }
        t.Close();
        ASSERT_GT(deleted, 0) << file.toStdString();
    }
    static QByteArray field(dbf::Table& t, const char* name, int width)
    {
        return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
    }

    RecordingProtocols protocols;
};

const QString kHeading = QStringLiteral("Протокол проверки наличия сборников и таблиц\r\n\r\n");

TEST_F(ExistsSbornik, ThePlantedDemoBaseHasEveryCollectionAndTable)
{
    options.plantFaults = true;
    open('G');
    EXPECT_EQ(CheckExistsSbornik(*form, &protocols), CheckEngine::Outcome::Success);
    EXPECT_EQ(CodePage::fromAnsi(bytes()), kHeading);
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_TRUE(protocols.shown.isEmpty());
}

TEST_F(ExistsSbornik, EachMissingCollectionAndTableIsNamedOnce)
{
    options.plantFaults = false;
    make('G');
    QByteArray rate, material, rail, equipment;
    for (const basegen::Position& p : plan.positions) {
        if (p.code == QStringLiteral("Е01-01-001-01"))
            rate = p.key;
        if (p.code.startsWith(QStringLiteral("С101-")) && material.isEmpty())
            material = p.key;
        if (p.code.startsWith(QStringLiteral("Ж1-")) && rail.isEmpty())
            rail = p.key;
        if (p.code == QStringLiteral("О3611000001"))
            equipment = p.key;
    }
    ASSERT_FALSE(rate.isEmpty());
    ASSERT_FALSE(material.isEmpty());
    ASSERT_FALSE(rail.isEmpty());
    ASSERT_FALSE(equipment.isEmpty());
    deleteWhere(QStringLiteral("n_knig.dbf"), [&](dbf::Table& t) {
        const QByteArray key = field(t, "TIP", 1) + field(t, "SBOR", 3);
        return key == rate.left(4) || key == material.left(4);
    });
    deleteWhere(QStringLiteral("n_tabl.dbf"), [&](dbf::Table& t) {
        const QByteArray key = field(t, "TIP", 1) + field(t, "SBOR", 3) + field(t, "TABL", 3);
        return key == rate.left(7) || key == material.left(4) + "   " || key == rail.left(7) ||
               key == equipment.left(7);
    });
    openCollection(collectionOfKind('x'));
    EXPECT_EQ(CheckExistsSbornik(*form, &protocols), CheckEngine::Outcome::Text);
    const QString expected = kHeading + QStringLiteral("1: Сборник Е01 не найден\r\n"
                                                       "2: Таблица Е01-01-001 не найдена\r\n"
                                                       "3: Таблица Ж1 не найдена\r\n"
                                                       "4: Таблица О3611000001 не найдена\r\n"
                                                       "5: Сборник С101 не найден\r\n");
    EXPECT_EQ(CodePage::fromAnsi(bytes()), expected);
    EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()});
}

} // namespace
