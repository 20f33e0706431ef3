// The prices of the ordinary rates (Е, Ц) of the demo bases G, M and 4, as
// the position pricing gathers and prices them, pinned by golden files:
// every rate in the regions 01 and 51 line by line, every rate in every
// region by one checksum. A difference writes the whole text into the build
// folder; KALMORA_UPDATE_GOLDEN=1 rewrites the files. The generator takes the
// stored C1..C5 of the demo bases from the "second" lines, so a change of the
// resource-part prices changes the "first" lines on the next update.

#include "support/DemoBaseFixture.h"
#include "support/RateInputs.h"

#include "PricingTestSupport.h"
#include "platform/base/CodePage.h"

#include <QFile>

#include <cstdio>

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
    std::vector<RateKey> rates() const
    {
        std::vector<std::pair<QByteArray, QString>> norms;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm)
                norms.emplace_back(p.key, p.code);
        return OrdinaryRates(norms);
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

// Rates "Е99" whose sets are worked by hand from the closing algorithms: the
// inputs as the position pricing gathers them, in memory, in a base of kind
// "G" (price types and intervals of the generator; no determinant).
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
    // Accrual Н10 of 20 %, a row of the resource part.
    PricingRow h10 = handLine("Н10", split("Н", "", "", "10"), 20, 0);
    h10.rv.Naim = QStringLiteral("Н10");
    const PricingRow material = handLine("С101-0001", split("С", "101", "", "1"), 1, 0.333L);
    const PricingRow labour = handLine("З1-0010", split("З", "1", "", "10"), 0.5L, 12.5L);
    const PricingRow machine = handLine("Х91-0001", split("Х", "91", "", "1"), 2, 100, 30.005L, 3);
    struct Case {
        const char* what;
        int setting; // VariantCalc_OkruglCenaResurs
        std::vector<PricingRow> rows;
        // Components of the second set (upper-case lines): 1, 2, 5, 8, and
        // 3, 4, 10 of machines.
        long double c1, c2, c5, c8, c3 = 0, c4 = 0, c10 = 0;
    } const cases[] = {
        // Each line rounded: 0.333 x 1 = 0.33, twice: 0.66; 1 = 2 + 3 + 5.
        {"two materials, algorithm 3", 1, {material, material}, 0.66L, 0, 0.66L, 0},
        // Rounded at the end: 0.333 + 0.333 = 0.666 -> 0.67.
        {"two materials, algorithm 1", 3, {material, material}, 0.67L, 0, 0.67L, 0},
        // Algorithm 2: 0.333 x 1 + 0.333 x 1 = 0.666, components rounded: 0.67.
        {"two materials, algorithm 2", 2, {material, material}, 0.67L, 0, 0.67L, 0},
        // Labour 12.5 x 0.5 = 6.25 into 2; labour hours 0.5 into 8.
        {"labour, algorithm 3", 1, {labour}, 6.25L, 6.25L, 0, 0.5L},
        // Accrual Н10 of 20 %: 12.5 x (1 + 20 / 100) = 15.00; 15 x 0.5 = 7.50.
        {"labour with Н10, algorithm 3", 1, {h10, labour}, 7.5L, 7.5L, 0, 0.5L},
        // Algorithm 2 with Н10: round2(12.5 x 1.2) = 15; 15 x 0.5 = 7.5; the
        // accrual 17 and 11 are 0.
        {"labour with Н10, algorithm 2", 2, {h10, labour}, 7.5L, 7.5L, 0, 0.5L},
        // Machine 100, wages 30.005, 3 machinists' hours a unit, consumption
        // 2: operation 200 into 3; wages 30.005 x 2 = 60.01; hours 6.
        {"machine, algorithm 3", 1, {machine}, 200, 0, 0, 0, 200, 60.01L, 6},
        // Algorithm 2: the wage per hour first, round2(60.01 / 6) = 10.00,
        // times round2(6): 60.00.
        {"machine, algorithm 2", 2, {machine}, 200, 0, 0, 0, 200, 60.00L, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PricingInput in = handRate(c.setting, "1");
        in.rows = c.rows;
        in.accrualKinds[10] = '%';
        const CcPrices second = PricingCore::CalcNormaCost(in).prices[1];
        EXPECT_EQ(pricing_test::decimal(second.GetValue(1)), pricing_test::decimal(c.c1));
        EXPECT_EQ(pricing_test::decimal(second.GetValue(2)), pricing_test::decimal(c.c2));
        EXPECT_EQ(pricing_test::decimal(second.GetValue(5)), pricing_test::decimal(c.c5));
        EXPECT_EQ(pricing_test::decimal(second.GetValue(8)), pricing_test::decimal(c.c8));
        EXPECT_EQ(pricing_test::decimal(second.GetValue(3)), pricing_test::decimal(c.c3));
        EXPECT_EQ(pricing_test::decimal(second.GetValue(4)), pricing_test::decimal(c.c4));
        EXPECT_EQ(pricing_test::decimal(second.GetValue(10)), pricing_test::decimal(c.c10));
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

INSTANTIATE_TEST_SUITE_P(Kinds, GoldenPrices, ::testing::Values('G', 'M', '4'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

} // namespace
