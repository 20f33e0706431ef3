// The base identifier and price field size checks on demo base G: its price
// fields are all 7 bytes wide like C2 of z_poz_e.dbf, its installation table
// has distinct BAZ_; the faults are made on the copy before it opens.
#include "checks/CheckNBFields.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"
#include "support/TableLayout.h"

#include <QFile>

namespace {

using testing_support::RecordingProtocols;

class NBFields : public testing_support::DemoBaseFixture {
protected:
    QByteArray bytes() const
    {
        QFile file(part<MainWindowState>().ProtocolFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString priceFile(char kind) const
    {
        return root + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_%1.dbf").arg(QLatin1Char(kind));
    }
    // The file's layout with one field dropped (width 0) or narrowed.
    void change(char kind, const QString& field, int width)
    {
        QList<dbf::RestructField> fields;
        {
            const QList<dbf::FieldDef> defs = testing_support::fieldDefsOf(priceFile(kind));
            for (int i = 0; i < defs.size(); ++i) {
                dbf::RestructField f{defs[i], i};
                if (defs[i].name.compare(field, Qt::CaseInsensitive) == 0) {
                    if (width == 0)
                        continue;
                    f.def.width = width;
                }
                fields << f;
            }
        }
        dbf::restructureTable(priceFile(kind), fields);
    }

    RecordingProtocols protocols;
};

TEST(PriceSizeFields, TheFieldsOfEachKindByBaseType)
{
    const struct {
        char kind;
        const char* type;
        QStringList fields;
    } cases[] = {
        {'e', "G", {"C2_R07|C2", "C3_R07|C3", "C4_R07|C4", "C5_R07|C5"}},
        {'e', "9", {"C2_R07|C2", "C3_R07|C3", "C4_R07|C4", "C5_R07"}},
        {'z', "9", {"C2_R07|C2", "C3_R07|C3", "C4_R07|C4", "C5"}},
        {'l', "G", {"C2_R07"}},
        {'c', "G", {"C5_R07", "TN5_R07"}},
        {'m', "M", {"C5_R07"}},
        {'x', "G", {"C3_X08", "C4_X08"}},
        {'g', "G", {"C5_P09"}},
        {'p', "M", {"C5_R07|C5_o?"}},
        {'p', "9", {"C5_o"}},
        {'o', "G", {"C5_o"}},
        {'t', "G", {}},
        {'u', "G", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PriceSizeFields(QLatin1Char(c.kind), QLatin1String(c.type), QStringLiteral("07"),
                                  QStringLiteral("08"), QStringLiteral("09")),
                  c.fields)
            << c.kind << ' ' << c.type;
}

TEST_F(NBFields, TheDemoBasePassesBothChecks)
{
    open('G');
    EXPECT_EQ(CheckFieldSize(*form, &protocols), CheckEngine::Outcome::Success);
    EXPECT_EQ(bytes(), CodePage::toAnsi(u"Протокол проверки размерности полей\r\n\r\n"));
    EXPECT_EQ(CheckNBIdentifier(*form, &protocols), CheckEngine::Outcome::Success);
    EXPECT_EQ(bytes(), CodePage::toAnsi(u"Протокол проверки уникальности идентификатора НБ\r\n\r\n"));
    EXPECT_EQ(protocols.checks, 2);
    EXPECT_TRUE(protocols.shown.isEmpty());
}

// z_poz_e.dbf without C3_R01 and with C3 narrowed (compared on C3), z_poz_l.dbf
// without C2_R01 (a line, and the check goes on), C4_X01 of z_poz_x.dbf
// narrowed; kinds t and u with narrowed fields give no line, nor kind p
// without C5_R01 and C5_o.
TEST_F(NBFields, ANarrowedOrMissingPriceFieldIsReported)
{
    make('G');
    change('e', QStringLiteral("C3_R01"), 0);
    change('e', QStringLiteral("C3"), 6);
    change('l', QStringLiteral("C2_R01"), 0);
    change('x', QStringLiteral("C4_X01"), 6);
    change('t', QStringLiteral("C2_R01"), 6);
    change('u', QStringLiteral("C2_R01"), 6);
    change('p', QStringLiteral("C5_R01"), 0); // a base of type G: p without both passes
    change('p', QStringLiteral("C5_O"), 0);
    openCollection(0);
    EXPECT_EQ(CheckFieldSize(*form, &protocols), CheckEngine::Outcome::Text);
    QFile golden(testing_support::sourceDir() + QStringLiteral("/tests/checks/golden/field_size.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(CodePage::fromAnsi(bytes()), CodePage::fromAnsi(golden.readAll()));
    EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()});
}

TEST_F(NBFields, TwoBasesSharingAnIdentifierGiveTwoIdenticalLines)
{
    make('G');
    QString baz;
    {
        dbf::Table t;
        const QString path = part<MainWindowState>().Install.InstalDbf;
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        QList<QByteArray> values;
        for (t.First(); !t.Eof() && values.isEmpty(); t.Next())
            if (t.FieldByName("VID").AsText().trimmed() == QStringLiteral("b"))
                for (int i = 0; i < t.FieldCount(); ++i)
                    values << t.Fields(i)->AsString();
        ASSERT_FALSE(values.isEmpty());
        t.Append();
        for (int i = 0; i < t.FieldCount(); ++i)
            t.Fields(i)->SetAsString(values[i]);
        baz = t.FieldByName("BAZ_").AsText().trimmed();
        t.Post();
        t.Close();
    }
    openCollection(0);
    EXPECT_EQ(CheckNBIdentifier(*form, &protocols), CheckEngine::Outcome::Text);
    const QString line = QStringLiteral("Дублирование идентификатора BAZ_: ") + baz + QStringLiteral("\r\n");
    EXPECT_EQ(CodePage::fromAnsi(bytes()),
              QStringLiteral("Протокол проверки уникальности идентификатора НБ\r\n\r\n") + line + line);
}

} // namespace
