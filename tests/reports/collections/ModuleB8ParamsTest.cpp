// The parameters of a release through the release program: the settings section
// read and written (the text of the section worked out from the key table),
// the rules of the controls as a table, the percent and the values handed on,
// and the interval of tables from an n_tabl.dbf whose collection key holds
// the byte 0x27.

#include "reports/collections/ModuleB8Params.h"

#include "regions/RegionFixture.h"
#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace nsPrintSbor;
using testing_support::u8;

namespace {

QByteArray fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ModuleB8Params, AnEmptySettingsFileGivesTheDefaults)
{
    testing_support::TempDir dir;
    TModuleB8Settings s;
    s.VarFormVypusk = 2;
    s.UnionZona = false;
    s.Load(dir.file("none.ini"));
    EXPECT_EQ(s.VarFormVypusk, 0);
    EXPECT_TRUE(s.UnionZona) << "zones united";
    EXPECT_EQ(s.VidProcent, 0);
    EXPECT_EQ(s.ValueProcent, u8("0"));
    EXPECT_EQ(s.VidPrint, 0);
    EXPECT_FALSE(s.CheckVersion);
    EXPECT_FALSE(s.NoPrintFirstPosition);
    EXPECT_FALSE(s.AddDvoetochie);
    EXPECT_FALSE(s.InputDefisPriCenaZero);
}

TEST(ModuleB8Params, StoredValuesAndTheirReading)
{
    testing_support::TempDir dir;
    const QString ini = dir.file("kalmora.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ParametersForModuleB8]\r\nVarFormVypusk=7\r\nUnionZona=1\r\nVidProcent=3\r\nValueProcent= 12,5 \r\n"
                "VidPrint=2\r\nCheckVersion=1\r\nStrVersion=1,2\r\nNoPrintFirstPosition=1\r\n");
    }
    TModuleB8Settings s;
    s.Load(ini);
    EXPECT_EQ(s.VarFormVypusk, 2) << "any other variant is the workbook";
    EXPECT_FALSE(s.UnionZona) << "stored inverted";
    EXPECT_EQ(s.VidProcent, 1);
    EXPECT_EQ(s.VidPrint, 1);
    EXPECT_TRUE(s.CheckVersion);
    EXPECT_EQ(s.StrVersion, u8("1,2"));
    EXPECT_TRUE(s.NoPrintFirstPosition);
    // Written back in the order of the keys, the merge box checked.
    s.UnionZona = true;
    QFile::remove(ini);
    s.Save(ini);
    EXPECT_EQ(fileText(ini), QByteArray("[ParametersForModuleB8]\r\nVarFormVypusk=2\r\nUnionZona=0\r\nVidProcent=1\r\n"
                                        "ValueProcent=12,5\r\nVidPrint=1\r\nCheckVersion=1\r\nStrVersion=1,2\r\n"
                                        "NoPrintFirstPosition=1\r\nAddDvoetochie=0\r\nInputDefisPriCenaZero=0\r\n"));
}

TEST(ModuleB8Params, TheRulesOfTheControls)
{
    const struct {
        int variant, vidProcent, vidPrint;
        bool checkVersion, mtsn;
        TModuleB8Controls c;
    } cases[] = {
        // variant 0 with resources, current collection
        {0, 0, 0, false, false, {true, false, true, false, true, false, false, false, true}},
        // one figure for the percent: the percent may be typed
        {0, 1, 0, false, false, {true, true, true, false, true, false, false, false, true}},
        // by the contents, versions filtered
        {0, 0, 1, true, false, {true, false, true, false, false, true, true, false, true}},
        // unit rates: the contents forced, the merge box available
        {1, 0, 0, false, false, {true, false, false, true, false, true, false, true, false}},
        // the workbook: the contents forced, no merge, no dash
        {2, 0, 0, false, false, {true, false, false, true, false, true, false, false, false}},
        // a base of kind M: no percent kind
        {0, 1, 0, false, true, {false, true, true, false, true, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << c.vidProcent << c.vidPrint << c.checkVersion << c.mtsn);
        TModuleB8Settings s;
        s.VarFormVypusk = c.variant;
        s.VidProcent = c.vidProcent;
        s.VidPrint = c.vidPrint;
        s.CheckVersion = c.checkVersion;
        const TModuleB8Controls got = ModuleB8Controls(s, c.mtsn);
        EXPECT_EQ(got.PercentKindEnabled, c.c.PercentKindEnabled);
        EXPECT_EQ(got.ProcentEnabled, c.c.ProcentEnabled);
        EXPECT_EQ(got.TekSbornikEnabled, c.c.TekSbornikEnabled);
        EXPECT_EQ(got.ForceOglavl, c.c.ForceOglavl);
        EXPECT_EQ(got.IntervalEnabled, c.c.IntervalEnabled);
        EXPECT_EQ(got.OglavlEnabled, c.c.OglavlEnabled);
        EXPECT_EQ(got.VersionEnabled, c.c.VersionEnabled);
        EXPECT_EQ(got.UnionZonaEnabled, c.c.UnionZonaEnabled);
        EXPECT_EQ(got.DefisEnabled, c.c.DefisEnabled);
    }
}

TEST(ModuleB8Params, ThePercentAndTheValuesHandedOn)
{
    const struct {
        const char* text;
        bool ok;
        double value;
    } percents[] = {{"12,5", true, 12.5}, {"12.5", true, 12.5}, {" 7 ", true, 7},   {"", true, 0},
                    {"abc", false, 0},    {"12,5%", false, 0},  {"1.2.3", false, 0}};
    for (const auto& p : percents) {
        long double v = -1;
        EXPECT_EQ(ParsePercent(u8(p.text), v), p.ok) << p.text;
        if (p.ok) {
            EXPECT_DOUBLE_EQ(double(v), p.value) << p.text;
        }
    }
    TModuleB8Settings s;
    s.VarFormVypusk = 1;
    s.ValueProcent = u8("12,5");
    s.InputDefisPriCenaZero = true;
    s.StrVersion = u8(" 3 ");
    TModuleB8Params out;
    ASSERT_TRUE(GetModuleB8Params(s, u8(" 01-001 "), u8("01-009"), out));
    EXPECT_DOUBLE_EQ(double(out.Procent), 12.5);
    EXPECT_EQ(out.TablStart, u8("01-001"));
    EXPECT_EQ(out.VidPrint, 1) << "unit rates are released by the contents";
    EXPECT_FALSE(out.InputDefisPriCenaZero) << "the dash only with the variant with resources";
    EXPECT_EQ(out.StrVersion, u8("3"));
    s.ValueProcent = u8("двенадцать");
    EXPECT_FALSE(GetModuleB8Params(s, {}, {}, out));
}

TEST(ModuleB8Params, TheTableIntervalFromTheContentsTable)
{
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    const QString base = dir.file("base");
    const QString path = testing_support::baseTable(base, schema::TableId::NTabl);
    QDir().mkpath(QFileInfo(path).absolutePath());
    dbf::createTable(path, region_fixture::declared(schema::TableId::NTabl, [](const QByteArray&) { return true; }));
    // The collection's key holds 0x27; a neighbour collection, a row that is
    // not a base row and the collection's own node are left out.
    const QByteArray tip("\x85", 1), sbor("\x01\x27\x02", 3), other("\x01\x27\x03", 3);
    const struct {
        QByteArray sbor;
        char tabl;
        char rost;
    } rows[] = {{sbor, 5, '\x80'}, {sbor, 1, '\x80'}, {other, 0, '\x80'},
                {sbor, 9, '\x81'}, {sbor, 3, '\x80'}, {other, 7, '\x80'}};
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (const auto& r : rows) {
            t.Append();
            t.FieldByName("TIP").SetAsString(tip);
            t.FieldByName("SBOR").SetAsString(r.sbor);
            t.FieldByName("TABL").SetAsString(QByteArray("\x00\x00", 2) + r.tabl);
            t.FieldByName("ROST").SetAsString(QByteArray(1, r.rost));
            t.Post();
        }
        // The collection's own node: a base row of the collection without a table code.
        t.Append();
        t.FieldByName("TIP").SetAsString(tip);
        t.FieldByName("SBOR").SetAsString(sbor);
        t.FieldByName("TABL").SetAsString("   ");
        t.FieldByName("ROST").SetAsString(QByteArray("\x80", 1));
        t.Post();
        t.Close();
    }
    // A printer of codes "Е<sbor>-<tabl>-": the interval shows the text after the first "-".
    QStringList printed;
    const TablePrinter printer = [&](const QByteArray& t, const QByteArray& s, const QByteArray& tabl) {
        EXPECT_EQ(t, tip);
        EXPECT_EQ(s, sbor);
        printed << QString::number(int(tabl.back()));
        return QStringLiteral(" E%1-%2-%3- ").arg(int(s[2])).arg(int(s[1])).arg(int(tabl.back()));
    };
    QString first, last;
    ASSERT_TRUE(TableInterval(base + u'/', tip, sbor, printer, first, last));
    EXPECT_EQ(printed, (QStringList{"1", "3", "5"}));
    EXPECT_EQ(first, u8("39-1"));
    EXPECT_EQ(last, u8("39-5"));
    EXPECT_EQ(IntervalText(u8("Е01")), u8("Е01"));
}
