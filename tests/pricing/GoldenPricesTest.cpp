// The prices of the ordinary and enlarged rates (Е, Ц, У) of the demo bases
// G, M and 4, as the position pricing gathers and prices them, pinned by
// golden files:
// every rate in the regions 01 and 51 line by line, every rate in every
// region by one checksum. A difference writes the whole text into the build
// folder; KALMORA_UPDATE_GOLDEN=1 rewrites the files. The generator takes the
// stored C1..C5 of the demo bases from the "second" lines, so a change of the
// resource-part prices changes the "first" lines on the next update.

#include "ground/CalcState.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"
#include "support/RateInputs.h"

#include "PricingTestSupport.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/commondll/CodeGrammar.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace testing_support;
using namespace LocalSmetaCalculation;

namespace {

const int kComponents[] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 14, 301, 302, 8005, 8006};

QByteArray setLine(const RateInput& in, const char* name, const CcPrices& set)
{
    QByteArray line = in.rate.kod.toUtf8() + ' ' + in.rayon.toUtf8() + ' ' + name;
    for (const int c : kComponents) {
        char text[64];
        std::snprintf(text, sizeof text, " %d=%.10Lf", c, set.GetValue(c));
        line += text;
    }
    return line + '\n';
}

QByteArray ratesText(const RateInput& in, const PricingResult& r)
{
    char labour[64];
    std::snprintf(labour, sizeof labour, "%.10Lf", r.builderLabour);
    return setLine(in, "first", r.prices[0]) + setLine(in, "second", r.prices[1]) + setLine(in, "third", r.prices[2]) +
           in.rate.kod.toUtf8() + ' ' + in.rayon.toUtf8() + " labour " + labour + '\n';
}

// FNV-1a over the text.
quint64 checksum(const QByteArray& text)
{
    quint64 h = 1469598103934665603ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

class GoldenPrices : public DemoBaseFixture, public ::testing::WithParamInterface<char> {
protected:
    // The ordinary rates, then the enlarged ones, each in key order.
    std::vector<RateKey> rates() const
    {
        std::vector<std::pair<QByteArray, QString>> norms;
        std::vector<RateKey> enlarged;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm) {
                norms.emplace_back(p.key, p.code);
                if (p.code.startsWith(u'У'))
                    enlarged.push_back({p.key, p.code});
            }
        std::vector<RateKey> all = OrdinaryRates(norms);
        std::sort(enlarged.begin(), enlarged.end(), [](const RateKey& a, const RateKey& b) { return a.key < b.key; });
        all.insert(all.end(), enlarged.begin(), enlarged.end());
        return all;
    }
    // Rows of rayon.dbf by region code.
    std::vector<int> regionRows(const QStringList& codes) const
    {
        std::vector<int> rows;
        for (int i = 0; i < plan.regions.size(); ++i)
            if (codes.isEmpty() || codes.contains(plan.regions[i].rayon.trimmed()))
                rows.push_back(i);
        return rows;
    }
};

TEST_P(GoldenPrices, MatchTheGoldenFile)
{
    open(GetParam());
    RateInputsLoader loader(*form);
    const std::vector<RateKey> all = rates();
    ASSERT_GT(all.size(), 20u);

    std::vector<int> shownRegions = regionRows({QStringLiteral("01"), QStringLiteral("51")});
    if (shownRegions.empty())
        shownRegions = {0, int(plan.regions.size()) - 1};

    QByteArray text;
    for (const RateInput& in : loader.Load(all, shownRegions))
        text += ratesText(in, PricingCore::CalcNormaCost(in.input));
    QByteArray everything;
    int lines = 0;
    for (const RateInput& in : loader.Load(all, regionRows({}))) {
        everything += ratesText(in, PricingCore::CalcNormaCost(in.input));
        ++lines;
    }
    text += "checksum " + QByteArray::number(lines) + " rates x regions " +
            QByteArray::number(checksum(everything), 16) + '\n';

    const QString name = QStringLiteral("golden_%1.txt").arg(QChar::fromLatin1(GetParam()));
    const QString golden = sourceDir() + QStringLiteral("/tests/pricing/golden/") + name;
    if (qEnvironmentVariableIntValue("KALMORA_UPDATE_GOLDEN") == 1) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << golden.toStdString() << ": KALMORA_UPDATE_GOLDEN=1 writes it";
    const QByteArray expected = in.readAll();
    if (expected != text) {
        QFile out(stageDir() + QStringLiteral("/") + name);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(text);
        FAIL() << "the prices differ from " << golden.toStdString() << "; the text is in "
               << out.fileName().toStdString();
    }
}

// The same inputs give the same bits: each built rate priced twice, and an
// input loaded again.
TEST_P(GoldenPrices, PricingIsRepeatable)
{
    open(GetParam());
    RateInputsLoader loader(*form);
    std::vector<RateKey> some = rates();
    some.resize(std::min<size_t>(some.size(), 30));
    const std::vector<RateInput> first = loader.Load(some, {0});
    const std::vector<RateInput> again = loader.Load(some, {0});
    ASSERT_EQ(first.size(), again.size());
    int withLines = 0, withMtsn = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        PricingRate a(first[i].input);
        const QByteArray once = ratesText(first[i], a.Price(first[i].input));
        EXPECT_EQ(ratesText(first[i], a.Price(first[i].input)), once) << "priced twice";
        EXPECT_EQ(ratesText(again[i], PricingCore::CalcNormaCost(again[i].input)), once) << "loaded again";
        withLines += !first[i].input.rows.empty();
        for (const PricingRow& l : first[i].input.rows)
            withMtsn += l.hasMtsn && l.mtsn[1] >= 0.85L && l.mtsn[1] <= 1.25L;
    }
    EXPECT_GT(withLines, 20);
    EXPECT_EQ(withMtsn > 0, GetParam() == 'M') << "the coefficients of kind M lines, none elsewhere";
}

// Rates "Е99" whose sets are worked by hand from the closing algorithms. Each
// case is priced twice: from inputs made in memory in a base of kind "G"
// (price types and intervals of the generator; no determinant), and from a
// collection "Е99" written into a copy of demo base G and read back as the
// position pricing reads a rate.
enum class Hand { H10, Material, Labour, Machine, MachineAtIndex1 };

struct HandCase {
    const char* what;
    int setting; // VariantCalc_OkruglCenaResurs
    std::vector<Hand> lines;
    // Components of the second set (upper-case lines): 1, 2, 5, 8, and
    // 3, 4, 10 of machines.
    long double c1, c2, c5, c8, c3 = 0, c4 = 0, c10 = 0;
};

// The lines: Н10 of 20 %; a material of 0.333 x 1; labour 12.5 x 0.5; a
// machine 100 x 2 with wages 30.005 and 3 machinists' hours a unit; a machine
// 100 x 1 with wages 30 and 7 hours, at the index factors 1 the position
// pricing gives (P1 = 100, P2 = 30).
const std::vector<HandCase>& handCases()
{
    using enum Hand;
    static const std::vector<HandCase> cases = {
        // Each line rounded: 0.333 x 1 = 0.33, twice: 0.66; 1 = 2 + 3 + 5.
        {"two materials, algorithm 3", 1, {Material, Material}, 0.66L, 0, 0.66L, 0},
        // Rounded at the end: 0.333 + 0.333 = 0.666 -> 0.67.
        {"two materials, algorithm 1", 3, {Material, Material}, 0.67L, 0, 0.67L, 0},
        // Algorithm 2: 0.333 x 1 + 0.333 x 1 = 0.666, components rounded: 0.67.
        {"two materials, algorithm 2", 2, {Material, Material}, 0.67L, 0, 0.67L, 0},
        // Labour 12.5 x 0.5 = 6.25 into 2; labour hours 0.5 into 8.
        {"labour, algorithm 3", 1, {Labour}, 6.25L, 6.25L, 0, 0.5L},
        // Accrual Н10 of 20 %: 12.5 x (1 + 20 / 100) = 15.00; 15 x 0.5 = 7.50.
        {"labour with Н10, algorithm 3", 1, {H10, Labour}, 7.5L, 7.5L, 0, 0.5L},
        // Algorithm 2 with Н10: round2(12.5 x 1.2) = 15; 15 x 0.5 = 7.5; the
        // accrual 17 and 11 are 0.
        {"labour with Н10, algorithm 2", 2, {H10, Labour}, 7.5L, 7.5L, 0, 0.5L},
        // Operation 100 x 2 = 200 into 3; wages 30.005 x 2 = 60.01; hours 6.
        {"machine, algorithm 3", 1, {Machine}, 200, 0, 0, 0, 200, 60.01L, 6},
        // Algorithm 2: the wage per hour first, round2(60.01 / 6) = 10.00,
        // times round2(6): 60.00.
        {"machine, algorithm 2", 2, {Machine}, 200, 0, 0, 0, 200, 60.00L, 6},
        // Operation round2((P1 - P2) x 1 + P2) = 70 + 30 = 100 (the wages are
        // not indexed) x 1 = 100 into 3; wages round2(P2 x 1) = 30 x 1 = 30
        // into 4; hours 7 x 1 = 7; 1 = 2 + 3 + 5 = 0 + 100 + 0 = 100.
        {"machine at index 1, algorithm 3", 1, {MachineAtIndex1}, 100, 0, 0, 0, 100, 30, 7},
        // Rounded at the end: 100 and 30 are whole already.
        {"machine at index 1, algorithm 1", 3, {MachineAtIndex1}, 100, 0, 0, 0, 100, 30, 7},
        // The wage per hour first: round2(30 / 7) = round2(4.2857...) = 4.29,
        // times round2(7 x 1) = 7: 30.03.
        {"machine at index 1, algorithm 2", 2, {MachineAtIndex1}, 100, 0, 0, 0, 100, 30.03L, 7},
    };
    return cases;
}

void expectHandSet(const CcPrices& second, const HandCase& c)
{
    const std::pair<int, long double> expected[] = {{1, c.c1}, {2, c.c2}, {5, c.c5},  {8, c.c8},
                                                    {3, c.c3}, {4, c.c4}, {10, c.c10}};
    for (const auto& [component, value] : expected)
        EXPECT_EQ(pricing_test::decimal(second.GetValue(component)), pricing_test::decimal(value)) << component;
}

PricingRow handLine(const char* kod, const CcKodSplit& split, long double rashod, long double c1, long double c2 = 0,
                    long double trud4 = 0)
{
    PricingRow l;
    l.rv.Kod = QString::fromUtf8(kod);
    l.split = split;
    l.rv.Rashod = rashod;
    l.rv.Cena1 = c1;
    l.rv.Cena2 = c2;
    l.rv.TRUD_4 = trud4;
    return l;
}

PricingInput handRate(int setting, const char* pos)
{
    PricingInput in;
    in.baseKind = 'G';
    in.defPriceTypes = pricing_test::defaultPriceTypes();
    in.priceTypes = pricing_test::gesnPriceTypes();
    in.calc.VariantCalc_OkruglCenaResurs = setting;
    in.roundingVariant = setting;
    in.kod = QStringLiteral("Е99-01-001-0") + QLatin1String(pos);
    in.tip = CodePage::toOem(u"Е");
    in.split = pricing_test::split("Е", "99", "1", pos);
    return in;
}

TEST(HandComputedRates, E99)
{
    using pricing_test::split;
    PricingRow h10 = handLine("Н10", split("Н", "", "", "10"), 20, 0);
    h10.rv.Naim = QStringLiteral("Н10");
    const PricingRow material = handLine("С101-0001", split("С", "101", "", "1"), 1, 0.333L);
    const PricingRow labour = handLine("З1-0010", split("З", "1", "", "10"), 0.5L, 12.5L);
    const PricingRow machine = handLine("Х91-0001", split("Х", "91", "", "1"), 2, 100, 30.005L, 3);
    const PricingRow machineAtIndex1 = handLine("Х91-0002", split("Х", "91", "", "2"), 1, 100, 30, 7);
    const PricingRow* const rows[] = {&h10, &material, &labour, &machine, &machineAtIndex1};
    for (const HandCase& c : handCases()) {
        SCOPED_TRACE(c.what);
        PricingInput in = handRate(c.setting, "1");
        for (const Hand line : c.lines)
            in.rows.push_back(*rows[int(line)]);
        in.accrualKinds[10] = '%';
        expectHandSet(PricingCore::CalcNormaCost(in).prices[1], c);
    }
}

// Stored C2..C5 of 100, 50, 20 and 30 and no lines: the card's set of the
// stored prices (price kind 0) keeps them and makes 1 = 5 + (3 + 2) =
// 30 + 50 + 100 = 180; the resource-part sets are empty but for 1 = 0.
TEST(HandComputedRates, StoredPricesWithoutLines)
{
    PricingInput in = handRate(1, "2");
    in.stored = {100, 50, 20, 30, 0, 0, 0};
    const PricingResult r = PricingCore::CalcNormaCost(in);
    const std::pair<int, long double> first[] = {{1, 180}, {2, 100}, {3, 50}, {4, 20}, {5, 30}};
    for (const auto& [component, value] : first)
        EXPECT_EQ(r.prices[0].GetValue(component), value) << component;
    for (const int component : {1, 2, 3, 4, 5})
        EXPECT_EQ(r.prices[1].GetValue(component), 0) << component;
}

// The hand rates as a collection "Е99" of a copy of demo base G: one rate a
// case (Е99-01-001-01 on) and one with stored prices and no lines, over a
// material, a worker and two machines of the base whose prices in every region
// are the hand figures, and an accrual Н10 of kind "%" in the base's list.
class HandComputedBase : public DemoBaseFixture {
protected:
    static QByteArray keyOf(const QString& code)
    {
        const auto parts = commondll::razlNorm(CodePage::toOem(code), 'G', {});
        const auto key = parts && !parts->subtype.isEmpty() ? commondll::upakNorm(parts->text, 'G') : std::nullopt;
        return key.value_or(QByteArray());
    }
    // A number text packed into `width` bytes.
    static QByteArray packed(QByteArrayView text, int width)
    {
        return commondll::upacksU(commondll::setDlina(text, 2 * width));
    }
    static QString rateCode(int i) { return QStringLiteral("Е99-01-001-%1").arg(i + 1, 2, 10, QLatin1Char('0')); }

    QString inBase(const QString& stored) const
    {
        return NativePath::fromNative(root + QStringLiteral("/NB/DEMO_G")).file(stored).str();
    }
    static std::unique_ptr<dbf::Table> openTable(const QString& path)
    {
        auto t = std::make_unique<dbf::Table>();
        const QFileInfo info(path);
        t->SetDatabaseName(info.absolutePath());
        t->SetTableName(info.fileName());
        t->SetExclusive(true);
        t->Open();
        return t;
    }
    // The stored parts read without their trailing blanks.
    static bool atKey(dbf::Table& t, const QByteArray& key)
    {
        const QByteArray stored = t.Fields(0)->AsString().leftJustified(1) + t.Fields(1)->AsString().leftJustified(3) +
                                  t.Fields(2)->AsString().leftJustified(3) + t.Fields(3)->AsString().leftJustified(3);
        return stored == key;
    }
    static void setKey(dbf::Table& t, const QByteArray& key)
    {
        for (int i = 0; i < 4; ++i)
            t.Fields(i)->SetAsString(key.mid(i == 0 ? 0 : 1 + 3 * (i - 1), i == 0 ? 1 : 3));
    }
    // Every region's field of a component of a price file.
    QList<QByteArray> regional(char kind, QByteArrayView component) const
    {
        const schema::Table& table = *schema::priceTable(kind);
        QList<QByteArray> names;
        for (const basegen::Region& r : plan.regions) {
            const schema::RegionFields rf = schema::regionFields(table, schema::RegionCodes::same(r.rayon));
            for (qsizetype i = 0; i < rf.fields.size(); ++i)
                if (table.regionGroup[i].component == component)
                    names.append(rf.fields[i].name);
        }
        return names;
    }
    // Sets numbers (packed texts) of a row of a price file: the resource's
    // row when it has one, else a new row.
    void writePrices(char kind, const QByteArray& key, const std::vector<std::pair<const char*, const char*>>& values)
    {
        auto t = openTable(inBase(schema::priceTable(kind)->place.path));
        t->First();
        while (!t->Eof() && !atKey(*t, key))
            t->Next();
        if (!t->Eof()) {
            t->Edit();
        } else {
            t->Append();
            setKey(*t, key);
        }
        for (const auto& [component, text] : values) {
            QList<QByteArray> fields = regional(kind, component);
            if (t->FindField(QLatin1StringView(component)))
                fields.append(component);
            ASSERT_FALSE(fields.isEmpty()) << component;
            for (const QByteArray& name : fields) {
                dbf::Field& f = t->FieldByName(QLatin1StringView(name));
                f.SetAsString(packed(text, f.Size()));
            }
        }
        t->Post();
        t->Close();
    }
    // The resource of the price kind after `skip` others of it.
    const basegen::Position& first(const std::vector<int>& pool, char priceKind, int skip = 0) const
    {
        for (const int i : pool)
            if (plan.positions[size_t(i)].priceKind == priceKind && skip-- == 0)
                return plan.positions[size_t(i)];
        throw std::logic_error("no resource of the price kind");
    }

    // Writes the collection; the keys of the lines by `Hand`.
    void writeCollection()
    {
        const basegen::Position& material = first(plan.materials, 'c');
        const basegen::Position& worker = first(plan.workers, 'l');
        const basegen::Position& machine = first(plan.machines, 'x');
        const basegen::Position& machine2 = first(plan.machines, 'x', 1);
        ASSERT_EQ(worker.code, QStringLiteral("З1-0010"));
        writePrices('c', material.key, {{"C5_R", "0.333"}, {"TN5_R", "0"}});
        writePrices('l', worker.key, {{"C2_R", "12.5"}});
        writePrices('x', machine.key, {{"C3_X", "100"}, {"C4_X", "30.005"}, {"TRUD_4", "3"}});
        writePrices('x', machine2.key, {{"C3_X", "100"}, {"C4_X", "30"}, {"TRUD_4", "7"}});

        const QString h00 = NativePath::fromNative(root + QStringLiteral("/NB")).file(u"DOP\\h00_gesn.dbf").str();
        ASSERT_TRUE(QFileInfo::exists(h00)) << h00.toStdString();
        {
            auto t = openTable(h00);
            t->Append();
            t->FieldByName("H_").SetAsText(u"Н10");
            t->FieldByName("NAIM").SetAsText(u"Доплата");
            t->FieldByName("TYPE_VALUE").SetAsText(u"%");
            t->Post();
            t->Close();
        }

        // The rates' main rows in the positions table: a norm's row with
        // another key and a determinant the base has no row for (a row of
        // blanks, under which the state-norm accrual Н10 applies; the
        // generated determinants all leave it out).
        {
            auto positions = openTable(inBase(schema::table(schema::TableId::OPoz).place.path));
            const auto norm =
                std::find_if(plan.positions.begin(), plan.positions.end(), [](const basegen::Position& p) {
                    return p.role == basegen::Role::Norm && p.code.startsWith(u'Е');
                });
            ASSERT_NE(norm, plan.positions.end());
            positions->First();
            while (!positions->Eof() && !atKey(*positions, norm->key))
                positions->Next();
            ASSERT_FALSE(positions->Eof());
            QList<QByteArray> row;
            for (int f = 0; f < positions->FieldCount(); ++f)
                row.append(positions->Fields(f)->AsString());
            for (size_t i = 0; i <= handCases().size(); ++i) {
                positions->Append();
                for (int f = 0; f < positions->FieldCount(); ++f)
                    positions->Fields(f)->SetAsString(row[f]);
                setKey(*positions, keyOf(rateCode(int(i))));
                positions->FieldByName("OPR").SetAsString("\x86");
                positions->Post();
            }
            positions->Close();
        }

        const QByteArray h10 = keyOf(QStringLiteral("Н10"));
        ASSERT_FALSE(h10.isEmpty());
        const struct {
            QByteArray key;
            const char* amount;
        } lines[] = {{h10, "20"}, {material.key, "1"}, {worker.key, "0.5"}, {machine.key, "2"}, {machine2.key, "1"}};
        auto parts = openTable(inBase(schema::table(schema::TableId::RPozC).place.path));
        const std::vector<HandCase>& cases = handCases();
        for (size_t i = 0; i <= cases.size(); ++i) {
            const QByteArray key = keyOf(rateCode(int(i)));
            ASSERT_EQ(key.size(), 10) << rateCode(int(i)).toStdString();
            if (i == cases.size()) {
                writePrices('e', key, {{"C2_R", "100"}, {"C3_R", "50"}, {"C4_R", "20"}, {"C5_R", "30"}});
                continue;
            }
            writePrices('e', key, {{"C2_R", "0"}, {"C3_R", "0"}, {"C4_R", "0"}, {"C5_R", "0"}});
            QByteArray kod, rash, ids;
            dbf::Field& rashField = parts->FieldByName("RASH_6");
            dbf::Field* idField = parts->FindField("ID_RES");
            for (const Hand line : cases[i].lines) {
                kod += lines[int(line)].key;
                rash += packed(lines[int(line)].amount, rashField.Size() / 6);
                if (idField)
                    ids += QByteArray(idField->Size() / 6, '\x11');
            }
            parts->Append();
            setKey(*parts, key);
            parts->FieldByName("KOD").SetAsString(kod);
            rashField.SetAsString(rash);
            if (idField)
                idField->SetAsString(ids);
            parts->Post();
        }
        parts->Close();
    }

    PricingInput gather(int i, int setting)
    {
        part<CalcState>().CalcParams.VariantCalc_OkruglCenaResurs = setting;
        return RateInputsLoader(*form).LoadOne({keyOf(rateCode(i)), rateCode(i)}).input;
    }
};

TEST_F(HandComputedBase, PricesTheWrittenCollectionByHand)
{
    make('G');
    ASSERT_NO_FATAL_FAILURE(writeCollection());
    openCollection(0);
    const std::vector<HandCase>& cases = handCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const PricingInput in = gather(int(i), cases[i].setting);
        ASSERT_EQ(in.rows.size(), cases[i].lines.size());
        expectHandSet(PricingCore::CalcNormaCost(in).prices[1], cases[i]);
    }
    const PricingResult stored = PricingCore::CalcNormaCost(gather(int(cases.size()), 1));
    const std::pair<int, long double> expected[] = {{1, 180}, {2, 100}, {3, 50}, {4, 20}, {5, 30}};
    for (const auto& [component, value] : expected) {
        EXPECT_EQ(stored.prices[0].GetValue(component), value) << component;
        EXPECT_EQ(stored.prices[1].GetValue(component), 0) << component;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, GoldenPrices, ::testing::Values('G', 'M', '4'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

} // namespace
