// The average prices from the indices of contents groups on demo base G in the
// current-price region 51 against its base-price region 01, on a fixture
// contents tree added under the categories of materials, machines and
// equipment (the resources bound to its groups, their prices of regions 51
// and 01 written into the copy of the base):
//
//   materials   A: a1 125/100, a2 -/100, a3 -/-         index 1.25
//                  x1 125/100, x2 -/100, x3 50/40, x4 -/100 (x4 per kilogram)
//               B: b0 -/10   B1: b1 110/100  B3: b3 130/100
//               C: c1 20/10  C1: c2 -/7  C1a: c3 -/3
//               D: d1 123.456/100, d2 -/1000  D1: d3 -/1000
//               E: e1 -/5
//               X, Y: a DED loop of a damaged contents table, y1 -/5 in Y
//               the category node itself: k1 30/10, k2 -/4
//   machines    M: m1 30/20, m2 -/8 (both prices of the pair alike)
//   equipment   Q: q1, q2 (priced from the external base only)
//
// and a second copy of the base as the external base.

#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "indices/TForm1CalcSredCena.h"

#include "IndexFixture.h"
#include "basefiles/TForm1Normativ.h"
#include "contents/WKnigaIDCodes.h"
#include "core/ContinuedName.h"
#include "core/WEdIzm.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "regions/model/TForm1Rayon.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/NoCalculationDialogs.h"
#include "support/PositionRows.h"
#include "support/ScriptedProtocols.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>

#include <functional>
#include <map>
#include <optional>

using namespace testing_support;

namespace {

using Command = TForm1CalcSredCena::Command;

const Command& command(const char* item)
{
    for (const Command& c : TForm1CalcSredCena::Commands())
        if (QLatin1String(c.item) == QLatin1String(item))
            return c;
    throw std::logic_error(item);
}

const Command& kMaterial1 = command("CalcSredCena1ForMaterialItem1");

struct NodeDef {
    const char* id;
    const char* ded; // "" the category node
    const char16_t* category;
};
const NodeDef kNodes[] = {
    {"A", "", u"С"},
    {"B", "", u"С"},
    {"B1", "B", u"С"},
    {"B3", "B", u"С"},
    {"C", "", u"С"},
    {"C1", "C", u"С"},
    {"C1a", "C1", u"С"},
    {"D", "", u"С"},
    {"D1", "D", u"С"},
    {"E", "", u"С"},
    // X is listed under the category, but its first row by identifier names Y as its parent.
    {"X", "Y", u"С"},
    {"X", "", u"С"},
    {"Y", "X", u"С"},
    {"M", "", u"Х"},
    {"Q", "", u"О"},
};

// A resource of the fixture: its kind, group and prices in regions 51 and 01
// (for equipment: in the open and the external base).
struct ResDef {
    const char* name;
    char kind;
    const char* node; // "" the category node
    double current;
    double base;
};
const ResDef kResources[] = {
    {"a1", 'c', "A", 125, 100},  {"a2", 'c', "A", 0, 100},       {"a3", 'c', "A", 0, 0},    {"b0", 'c', "B", 0, 10},
    {"b1", 'c', "B1", 110, 100}, {"b3", 'c', "B3", 130, 100},    {"c1", 'c', "C", 20, 10},  {"c2", 'c', "C1", 0, 7},
    {"c3", 'c', "C1a", 0, 3},    {"d1", 'c', "D", 123.456, 100}, {"d2", 'c', "D", 0, 1000}, {"d3", 'c', "D1", 0, 1000},
    {"e1", 'c', "E", 0, 5},      {"y1", 'c', "Y", 0, 5},         {"k1", 'c', "", 30, 10},   {"k2", 'c', "", 0, 4},
    {"x1", 'c', "A", 125, 100},  {"x2", 'c', "A", 0, 100},       {"x3", 'c', "A", 50, 40},  {"x4", 'c', "A", 0, 100},
    {"m1", 'x', "M", 30, 20},    {"m2", 'x', "M", 0, 8},         {"q1", 'o', "Q", 60, 50},  {"q2", 'o', "Q", 0, 50},
};

QByteArray nodeId(const char* name)
{
    return QByteArray("FX") + name;
}

// Edits every row of the key in a table file.
void editRows(const QString& path, const QByteArray& key, const std::function<void(dbf::Table&)>& edit)
{
    const int found = forEachRowOfKey(path, key, [&](dbf::Table& t) {
        t.Edit();
        edit(t);
        t.Post();
    });
    ASSERT_GT(found, 0) << path.toStdString();
}

class CalcSredCena : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        base = root + QStringLiteral("/NB/DEMO_G");
        buildFixture();
        openInRegion(QStringLiteral("51"), 'c');
        world->provide<Protocols>(protocols);
        caption = QString::fromUtf16(kMaterial1.caption).chopped(3);
    }
    void TearDown() override
    {
        CopyPasteState& copyPaste = part<CopyPasteState>();
        dbf::stopChangeLog();
        copyPaste.UndoState.Logs.clear();
        copyPaste.UndoState.WalkLog.reset();
        DemoBaseFixture::TearDown();
    }

    QString zen(const char* file) const { return base + QStringLiteral("/ZEN/") + QLatin1String(file); }

    QByteArray packed(const QByteArray& text, int width) const
    {
        return part<MainWindowState>().CommonDll->Upacks_u(text.leftJustified(2 * width, ' ', true));
    }

    // The fields of a resource's price in regions 51 and 01.
    static std::pair<QString, QString> priceFields(char kind, int priceNumber)
    {
        if (kind == 'x')
            return priceNumber == 2 ? std::pair{QStringLiteral("C4_X51"), QStringLiteral("C4_X01")}
                                    : std::pair{QStringLiteral("C3_X51"), QStringLiteral("C3_X01")};
        if (kind == 'o')
            return {QStringLiteral("C5_O"), QStringLiteral("C5_O")};
        return priceNumber == 2 ? std::pair{QStringLiteral("TN5_R51"), QStringLiteral("TN5_R01")}
                                : std::pair{QStringLiteral("C5_R51"), QStringLiteral("C5_R01")};
    }

    static QString number(double value) { return QString::number(value, 'f', 3); }

    // Writes the prices of a resource into a price file of a base folder: both
    // prices of a pair alike, so that either command sees them.
    void writePrices(const QString& folder, const ResDef& r, std::optional<double> current, std::optional<double> base)
    {
        const QString file = folder + QStringLiteral("/ZEN/z_poz_%1.dbf").arg(QChar::fromLatin1(r.kind));
        editRows(file, keys.at(r.name).Stored(), [&](dbf::Table& t) { setPriceFields(t, r.kind, current, base); });
    }

    // Both prices of each pair of the row in edit, a missing value left as it is.
    void setPriceFields(dbf::Table& t, char kind, std::optional<double> current, std::optional<double> base) const
    {
        for (int n : {1, 2}) {
            const auto [now, from] = priceFields(kind, n);
            for (const auto& [field, value] : {std::pair{now, current}, std::pair{from, base}}) {
                if (!value)
                    continue;
                dbf::Field& f = t.FieldByName(field);
                f.SetAsString(packed(number(*value).toLatin1(), f.Size()));
            }
        }
    }

    void buildFixture()
    {
        // The resources: the first ones of each kind in the plan.
        std::map<char, int> taken;
        for (const ResDef& r : kResources) {
            int n = taken[r.kind]++;
            for (const basegen::Position& p : plan.positions) {
                if (p.priceKind == r.kind && n-- == 0) {
                    keys[r.name] = {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
                    break;
                }
            }
            ASSERT_TRUE(keys.count(r.name)) << r.name;
        }
        // The nodes, appended to the contents table.
        {
            dbf::Table t;
            t.SetTableName(zen("n_tabl.dbf"));
            t.Open();
            int poryadok = 900000;
            for (const NodeDef& n : kNodes) {
                const QByteArray category = categoryKey(n.category);
                t.Append();
                t.FieldByName(u"ID").SetAsString(nodeId(n.id));
                t.FieldByName(u"DED").SetAsString(*n.ded ? nodeId(n.ded) : category);
                t.FieldByName(u"PORYADOK").SetAsString(QByteArray::number(++poryadok));
                t.FieldByName(u"VID").SetAsString("G");
                t.FieldByName(u"ROST").SetAsString(growth::Letter(0));
                t.FieldByName(u"NAIM").SetAsText(QStringLiteral("Группа ") + QLatin1String(n.id));
                if (dbf::Field* w = t.FindField(u"NAIM_W"))
                    w->SetAsText(QStringLiteral("Группа ") + QLatin1String(n.id), dbf::TextCodec::Ansi);
                t.Post();
            }
            t.Close();
        }
        // No resource of the demo base is bound to the categories themselves.
        for (const char16_t* letter : {u"С", u"Х", u"О"}) {
            dbf::Table t;
            t.SetTableName(zen("o_poz.dbf"));
            t.Open();
            for (t.First(); !t.Eof(); t.Next())
                ASSERT_NE(t.FieldByName(u"DED").AsString(), categoryKey(letter));
            t.Close();
        }
        for (const ResDef& r : kResources) {
            const QByteArray ded = *r.node ? nodeId(r.node) : categoryKey(u"С");
            editRows(zen("o_poz.dbf"), keys.at(r.name).Stored(),
                     [&](dbf::Table& t) { t.FieldByName(u"DED").SetAsString(ded); });
            if (r.kind == 'o')
                writePrices(base, r, r.current, std::nullopt);
            else
                writePrices(base, r, r.current, r.base);
        }
        // x4 per kilogram here.
        editRows(zen("o_poz.dbf"), keys.at("x4").Stored(),
                 [&](dbf::Table& t) { t.FieldByName(u"KEI").SetAsString(unitCode(QStringLiteral("кг"))); });
    }

    static QByteArray categoryKey(const char16_t* letter)
    {
        for (const WKnigaIDCodes::Category& c : WKnigaIDCodes::Categories())
            if (c.Letter == QStringView(letter))
                return c.Key;
        return {};
    }

    QByteArray unitCode(const QString& name) const
    {
        dbf::Table t;
        t.SetTableName(StoredPath::resolve(
            WEdIzm(QStringLiteral("G"), base, part<MainWindowState>().Install.PathDop).GetFileName()));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const dbf::Field* w = t.FindField(u"ED_IZ_W");
            const QString unit = w ? w->AsText(dbf::TextCodec::Ansi) : t.FieldByName(u"ED_IZ").AsText();
            if (unit.trimmed() == name)
                return t.FieldByName(u"KEI").AsString();
        }
        ADD_FAILURE() << "no unit " << name.toStdString();
        return {};
    }

    // Prices of a resource of the open base through the window's price table.
    void setPrices(const char* name, std::optional<double> current, std::optional<double> base)
    {
        const ResDef& r = resource(name);
        dbf::Table& t = *TForm1Normativ(*form).PriceTable(r.kind);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        const PositionKey& k = keys.at(name);
        ASSERT_TRUE(t.FindKey({k.tip, k.sbor, k.tabl, k.poz})) << name;
        t.Edit();
        setPriceFields(t, r.kind, current, base);
        t.Post();
    }

    // The stored price of a resource in the open base (field of region 51 or the plain one).
    double price(const char* name, int priceNumber = 1)
    {
        const ResDef& r = resource(name);
        dbf::Table& t = *TForm1Normativ(*form).PriceTable(r.kind);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        const PositionKey& k = keys.at(name);
        EXPECT_TRUE(t.FindKey({k.tip, k.sbor, k.tabl, k.poz})) << name;
        return double(TForm1Normativ(*form).ReadFloatField(t, priceFields(r.kind, priceNumber).first, true));
    }
    // Every field of a resource's price row as stored.
    std::map<QString, QByteArray> row(const char* name)
    {
        const ResDef& r = resource(name);
        dbf::Table& t = *TForm1Normativ(*form).PriceTable(r.kind);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        const PositionKey& k = keys.at(name);
        EXPECT_TRUE(t.FindKey({k.tip, k.sbor, k.tabl, k.poz})) << name;
        std::map<QString, QByteArray> bytes;
        for (int i = 0; i < t.FieldCount(); ++i)
            bytes[t.Fields(i)->FieldName()] = t.Fields(i)->AsString();
        return bytes;
    }

    static const ResDef& resource(const char* name)
    {
        for (const ResDef& r : kResources)
            if (QLatin1String(r.name) == QLatin1String(name))
                return r;
        throw std::logic_error(name);
    }

    TForm1CalcSredCena::Params params(const Command& c = kMaterial1, bool useUpper = false) const
    {
        RegionState& regions = part<RegionState>();
        TForm1CalcSredCena::Params p;
        p.rootKey = TForm1CalcSredCena::RootKey(c);
        p.priceNumber = c.priceNumber;
        p.useUpper = useUpper;
        p.baseRayonIndex = TForm1Rayon(*form).GetBaseRayonIndex(regions.CurRayon.RAYON);
        p.rayon = regions.RayonList.at(size_t(p.baseRayonIndex));
        return p;
    }

    int run(const TForm1CalcSredCena::Params& p, const Command& c = kMaterial1)
    {
        return TForm1CalcSredCena(*form, view).CalcSredCena(p, QString::fromUtf16(c.caption).chopped(3), protocols);
    }

    // The work table: one line a record, ID and DED in hex.
    QByteArray workTable() const
    {
        dbf::Table t;
        t.SetTableName(base + QStringLiteral("/oglavind.dbf"));
        t.Open();
        QByteArray text;
        for (t.First(); !t.Eof(); t.Next())
            text += t.FieldByName(u"ID").AsString().toHex() + ' ' + t.FieldByName(u"DED").AsString().toHex() + " \"" +
                    t.FieldByName(u"NAIM").AsText().trimmed().toUtf8() + "\" " + t.FieldByName(u"IND").AsString() +
                    '\n';
        t.Close();
        return text;
    }
    // The IND of the work table's row of a node; nullopt without a row.
    std::optional<QByteArray> indOf(const QByteArray& id) const
    {
        dbf::Table t;
        t.SetTableName(base + QStringLiteral("/oglavind.dbf"));
        t.Open();
        std::optional<QByteArray> found;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(u"ID").AsString() == id)
                found = t.FieldByName(u"IND").AsString();
        t.Close();
        return found;
    }
    std::optional<QByteArray> ind(const char* node) const { return indOf(nodeId(node)); }

    FileBytes baseFiles() const
    {
        FileBytes files;
        QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[QDir(base).relativeFilePath(path)] = readFile(path);
        }
        return files;
    }

    // A second copy of the base as it is now, as an external base.
    QString makeOther()
    {
        const QString other = root + QStringLiteral("/NB/OTHER_G");
        EXPECT_TRUE(copyFiles(base, other));
        return other;
    }

    TForm1CalcSredCena::Params external(const QString& other, bool useUpper) const
    {
        TForm1CalcSredCena::Params p = params(kMaterial1, useUpper);
        p.external = true;
        p.install.PathNB = other + u'/';
        p.install.TipNB = QStringLiteral("G");
        p.install.PathDop = part<MainWindowState>().Install.PathDop;
        p.rayon.RAYON = p.rayon.RAYON_X = p.rayon.POYAS = QStringLiteral("01");
        return p;
    }

    QString base;
    QString caption;
    std::map<std::string, PositionKey> keys;
    RecordingProtocols protocols;
};

TEST_F(CalcSredCena, GroupIndicesGiveTheMissingPricesOfTheirResources)
{
    MainWindowState& state = part<MainWindowState>();
    // The price after a run without and with the use of the higher contents positions.
    const struct {
        const char* name;
        double plain;
        double upper;
    } cases[] = {
        {"a1", 125, 125}, // a present price is never changed
        {"a2", 125, 125}, // 1.25 × 100
        {"x4", 125, 125},
        {"a3", 0, 0},             // no base price
        {"b0", 0, 12},            // B takes 1.200 from B1 1.100 and B3 1.300
        {"c2", 0, 14},            // C1 has no index: its parent's 2.000
        {"c3", 0, 6},             // the nearest ancestor's, two levels up
        {"d2", 1234.56, 1234.56}, // step 1: the full-precision mean 1.23456
        {"d3", 0, 1235},          // step 2: the stored 1.235
        {"e1", 0, 0},             // no index below the category, none taken from it
        {"y1", 0, 0},             // the walks of a DED loop end
        {"k2", 12, 12},           // the category's own resources: their own mean 3
    };
    const std::map<QString, QByteArray> a2Before = row("a2");
    for (const bool upper : {false, true}) {
        SCOPED_TRACE(upper ? "with the higher positions" : "groups alone");
        if (upper)
            for (const char* name : {"a2", "x2", "x4", "d2", "k2"})
                setPrices(name, 0, std::nullopt);
        const int changes = state.ChangeCount;
        EXPECT_EQ(run(params(kMaterial1, upper)), upper ? 9 : 5);
        EXPECT_EQ(state.ChangeCount, changes + 1);
        EXPECT_EQ(part<RegionState>().CurRayon.RAYON, QStringLiteral("51")) << "no region switch left behind";
        for (const auto& c : cases)
            EXPECT_NEAR(price(c.name), upper ? c.upper : c.plain, 1e-9) << c.name;
    }
    // Only the computed price of the pair was written.
    std::map<QString, QByteArray> a2After = row("a2");
    EXPECT_EQ(a2After.at(QStringLiteral("C5_R51")), packed("125.00", 7).trimmed());
    a2After.erase(QStringLiteral("C5_R51"));
    std::map<QString, QByteArray> expected = a2Before;
    expected.erase(QStringLiteral("C5_R51"));
    EXPECT_EQ(a2After, expected);

    // The work table: a row a group, none for the category.
    EXPECT_EQ(ind("A"), QByteArray("1.250"));
    EXPECT_EQ(ind("B"), QByteArray("1.200"));
    EXPECT_EQ(ind("C1"), QByteArray());
    EXPECT_EQ(ind("D"), QByteArray("1.235"));
    EXPECT_EQ(ind("E"), QByteArray());
    EXPECT_EQ(indOf(categoryKey(u"С")), std::nullopt);
    index_fixture::expectGolden(workTable(), QStringLiteral("oglavind_G.txt"));
}

TEST_F(CalcSredCena, WithoutTheHigherPositionsAGroupWithoutBothPricesGetsNoIndex)
{
    EXPECT_EQ(run(params()), 5);
    EXPECT_EQ(ind("B"), QByteArray());
    EXPECT_EQ(ind("E"), QByteArray());
    EXPECT_EQ(ind("B1"), QByteArray("1.100"));
    EXPECT_EQ(protocols.shown, QStringList()) << "no protocol window without lines";
}

TEST_F(CalcSredCena, EachCommandWritesItsPriceOfThePairAndKeepsTheOther)
{
    const struct {
        const char* item;
        const char* resource;
        double expected;
    } cases[] = {
        {"CalcSredCena2ForMaterialItem1", "a2", 125},
        {"CalcSredCenaForMashineItem1", "m2", 12},
        {"CalcSredCenaForZTMItem1", "m2", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const Command& cmd = command(c.item);
        const ResDef& r = resource(c.resource);
        setPrices(c.resource, 0, r.base);
        const auto before = row(c.resource);
        EXPECT_GE(run(params(cmd), cmd), 1);
        EXPECT_NEAR(price(c.resource, cmd.priceNumber), c.expected, 1e-9);
        auto after = row(c.resource);
        const QString written = priceFields(r.kind, cmd.priceNumber).first;
        EXPECT_NE(after.at(written), before.at(written));
        after.erase(written);
        auto kept = before;
        kept.erase(written);
        EXPECT_EQ(after, kept);
    }
}

TEST_F(CalcSredCena, AnExternalBaseGivesBasePricesInItsUnitsAndListsWhatItLacks)
{
    MainWindowState& state = part<MainWindowState>();
    const QString other = makeOther();
    // x2 and x3 missing there, x4 per tonne there.
    for (const char* name : {"x2", "x3"}) {
        dbf::Table t;
        t.SetTableName(other + QStringLiteral("/ZEN/o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (storedKeyOf(t) == keys.at(name).Stored())
                t.Delete();
        t.Close();
    }
    editRows(other + QStringLiteral("/ZEN/o_poz.dbf"), keys.at("x4").Stored(),
             [&](dbf::Table& t) { t.FieldByName(u"KEI").SetAsString(unitCode(QStringLiteral("т"))); });
    writePrices(other, resource("x4"), std::nullopt, 200000);

    EXPECT_EQ(run(external(other, true)), 8);
    EXPECT_NEAR(price("x4"), 250, 1e-9); // 200000 per tonne, 200 per kilogram, × 1.25
    EXPECT_NEAR(price("a2"), 125, 1e-9);
    EXPECT_NEAR(price("x2"), 0, 1e-9);
    const TForm1KodNormativa kod(*form);
    const QString x2 = kod.MakeKodNormativa(keys.at("x2")), x3 = kod.MakeKodNormativa(keys.at("x3"));
    // x3, which has a price, by the index and again for its group's row; x2 by the filling of each step.
    const QString expected = QStringLiteral("Протокол расчета средних цен\r\n\r\n"
                                            "1: %1 ресурс не найден во внешней НБ.\r\n"
                                            "2: %2 ресурс не найден во внешней НБ.\r\n"
                                            "3: %1 ресурс не найден во внешней НБ.\r\n"
                                            "4: %2 ресурс не найден во внешней НБ.\r\n")
                                 .arg(x3, x2);
    EXPECT_EQ(CodePage::fromAnsi(readFile(state.ProtocolFile())), expected);
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
}

TEST_F(CalcSredCena, EquipmentIsPricedFromAnExternalBaseLikePriceLists)
{
    const QString other = makeOther();
    for (const char* name : {"q1", "q2"})
        writePrices(other, resource(name), resource(name).base, std::nullopt);
    const auto before = row("q2");
    const Command& equipment = command("CalcSredCena1ForOborudItem1");
    TForm1CalcSredCena::Params p = external(other, false);
    p.rootKey = TForm1CalcSredCena::RootKey(equipment);
    EXPECT_EQ(run(p, equipment), 1);
    EXPECT_NEAR(price("q2"), 60, 1e-9); // 50 × 60/50
    auto after = row("q2");
    after.erase(QStringLiteral("C5_O"));
    auto kept = before;
    kept.erase(QStringLiteral("C5_O"));
    EXPECT_EQ(after, kept);
}

TEST_F(CalcSredCena, AnExternalBaseThatDoesNotOpenEndsTheRunWithNothing)
{
    TForm1CalcSredCena::Params p = external(root + QStringLiteral("/NB/NOWHERE"), true);
    ui.messages.expect(QStringLiteral("o_poz.dbf"));
    const FileBytes prices = baseFiles();
    EXPECT_EQ(run(p), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    FileBytes after = baseFiles();
    after.erase(QStringLiteral("oglavind.dbf"));
    EXPECT_EQ(after, prices);
}

TEST_F(CalcSredCena, TheItemAsksItsDialogAndShowsTheCountAfterEveryRun)
{
    RegionState& regions = part<RegionState>();
    struct Dialog : NoCalculationDialogs {
        bool accept = false;
        TCalcSredCena::Answer answer;
        QList<QStringList> lines;
        QList<RegionState::sRayon> proposed;
        bool runCalcSredCenaDialog(const QString&, const RegionState::sRayon& rayonBase, const QStringList& shown,
                                   TCalcSredCena::Answer& out) override
        {
            lines << shown;
            proposed << rayonBase;
            if (accept)
                out = answer;
            return accept;
        }
    } dialog;
    const std::vector<RegionState::sRayon>& list = regions.RayonList;
    const auto named = [&](const char* code) {
        return *std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.RAYON == QLatin1String(code); });
    };

    // Cancel: nothing written, no box.
    const FileBytes before = baseFiles();
    TForm1CalcSredCena(*form, view).CalcSredCenaItemClick(kMaterial1, dialog, protocols);
    EXPECT_EQ(baseFiles(), before);
    ASSERT_EQ(dialog.lines.size(), 1);
    EXPECT_EQ(dialog.lines[0],
              (QStringList{QString::fromUtf16(kMaterial1.line1), u'"' + regions.CurRayon.Naim.trimmed() + u'"',
                           QStringLiteral("используя текущую НБ"),
                           QStringLiteral("и район с базисными ценами: \"") + named("01").Naim.trimmed() +
                               QStringLiteral("\"?")}));
    EXPECT_EQ(dialog.proposed[0].RAYON, QStringLiteral("01"));

    // OK: the run against the region chosen, then the box with the count.
    dialog.accept = true;
    dialog.answer.Rayon = named("01");
    dialog.answer.UseIndexForOglavl = true;
    ui.messages.expect(QStringLiteral("Расчет закончен.\nКоличество замененных цен у материалов: 9"));
    struct StatusLog : RecordingView {
        QStringList log;
        void setStatusText(int panel, const QString& text) override
        {
            log << text;
            RecordingView::setStatusText(panel, text);
        }
    } status;
    TForm1CalcSredCena(*form, status).CalcSredCenaItemClick(kMaterial1, dialog, protocols);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_NEAR(price("b0"), 12, 1e-9);
    ASSERT_GE(status.log.size(), 3);
    EXPECT_EQ(status.log.first(), QStringLiteral(" Шаг №1 расчет (0:%1)").arg(status.log.size() / 2));
    EXPECT_TRUE(status.log.contains(QStringLiteral(" Шаг №2 запись (0:%1)").arg(status.log.size() / 2)));
    EXPECT_EQ(status.log.last(), QString()) << "the status emptied";

    // A region without a pair proposes the first region of the list; a run that ends early shows 0.
    regions.CurRayon = named("02");
    QFile::remove(OpenBase::TemplateFile(schema::TableId::OglavInd).str());
    ui.messages.expect(QStringLiteral("Не найден файл: "));
    ui.messages.expect(QStringLiteral("Количество замененных цен у материалов: 0"));
    TForm1CalcSredCena(*form, view).CalcSredCenaItemClick(kMaterial1, dialog, protocols);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(dialog.proposed.back().RAYON, list.front().RAYON);
}

TEST_F(CalcSredCena, ARunIsOneStepThatUndoTakesBack)
{
    part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    const FileBytes before = baseFiles();
    ASSERT_EQ(run(params(kMaterial1, true)), 9);
    EXPECT_NE(baseFiles(), before);
    EXPECT_EQ(undo.ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.texts.value(QStringLiteral("UndoItem1")), QStringLiteral("Отменить: ") + caption);
    undo.UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(CalcSredCena, EveryFailedWriteLeavesTheBaseAsItWas)
{
    ui.messages.onUnexpected = [](const QString&) {};
    const QByteArray at = keys.at("a2").Stored();
    failEachWrite([this] { return baseFiles(); }, [&] { return reopenOn(at) && run(params(kMaterial1, true)) > 0; });
    EXPECT_NEAR(price("b0"), 12, 1e-9);
}

} // namespace
