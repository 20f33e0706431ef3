// "Проверить наличие сборников и таблиц" on demo base G: every collection its
// positions name is in the book, and seven of their tables are not in the
// contents (the rail carriage and the equipment positions, bound to group
// nodes; the road carriage's group is keyed as its table: found by reading
// n_tabl.dbf and o_poz.dbf with dbfread). With
// the book records of Е01 and С101, the contents node of С101 and the table
// node of Е01-01-001 deleted before the base opens, each missing one is named
// once, С101 only as a collection.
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
const QStringList kDemoTables = {
    QStringLiteral("Ж1"),          QStringLiteral("О3611000001"), QStringLiteral("О3611000002"),
    QStringLiteral("О3611000003"), QStringLiteral("О3611000004"), QStringLiteral("О3611010001"),
    QStringLiteral("О3611010002"),
};
QString tableLine(int number, const QString& kod)
{
    return QStringLiteral("%1: Таблица %2 не найдена\r\n").arg(number).arg(kod);
}

TEST_F(ExistsSbornik, TheDemoBaseLacksTheTablesOfItsCarriageAndEquipment)
{
    options.plantFaults = true;
    open('G');
    EXPECT_EQ(CheckExistsSbornik(*form, &protocols), CheckEngine::Outcome::Text);
    QString expected = kHeading;
    for (int i = 0; i < kDemoTables.size(); ++i)
        expected += tableLine(i + 1, kDemoTables[i]);
    EXPECT_EQ(CodePage::fromAnsi(bytes()), expected);
    EXPECT_EQ(protocols.checks, 0);
}

TEST_F(ExistsSbornik, EachMissingCollectionAndTableIsNamedOnce)
{
    options.plantFaults = false;
    make('G');
    QByteArray rate, material;
    for (const basegen::Position& p : plan.positions) {
        if (p.code == QStringLiteral("Е01-01-001-01"))
            rate = p.key;
        if (p.code.startsWith(QStringLiteral("С101-")) && material.isEmpty())
            material = p.key;
    }
    ASSERT_FALSE(rate.isEmpty());
    ASSERT_FALSE(material.isEmpty());
    deleteWhere(QStringLiteral("n_knig.dbf"), [&](dbf::Table& t) {
        const QByteArray key = field(t, "TIP", 1) + field(t, "SBOR", 3);
        return key == rate.left(4) || key == material.left(4);
    });
    deleteWhere(QStringLiteral("n_tabl.dbf"), [&](dbf::Table& t) {
        const QByteArray key = field(t, "TIP", 1) + field(t, "SBOR", 3) + field(t, "TABL", 3);
        return key == rate.left(7) || key == material.left(4) + "   ";
    });
    openCollection(collectionOfKind('x'));
    EXPECT_EQ(CheckExistsSbornik(*form, &protocols), CheckEngine::Outcome::Text);
    QString expected = kHeading + QStringLiteral("1: Сборник Е01 не найден\r\n2: Таблица Е01-01-001 не найдена\r\n");
    for (int i = 0; i < 7; ++i)
        expected += tableLine(i + 3, kDemoTables[i]);
    expected += QStringLiteral("10: Сборник С101 не найден\r\n");
    EXPECT_EQ(CodePage::fromAnsi(bytes()), expected);
    EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()});
}

} // namespace
