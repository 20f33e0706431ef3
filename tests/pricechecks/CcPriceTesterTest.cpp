// The price tester: the worked cases of its rules and a property over random
// sets (every price left lies outside the band, every price removed inside).
#include "pricechecks/CcPriceTester.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<CcPriceTester::CsPrice> prices(std::initializer_list<double> values)
{
    std::vector<CcPriceTester::CsPrice> out;
    int i = 0;
    for (double v : values)
        out.push_back({v, QString::number(++i)});
    return out;
}

std::vector<double> values(const std::vector<CcPriceTester::CsPrice>& p)
{
    std::vector<double> out;
    for (const CcPriceTester::CsPrice& x : p)
        out.push_back(x.value);
    return out;
}

TEST(CcPriceTester, TheWorkedCases)
{
    const struct {
        const char* what;
        std::initializer_list<double> in;
        double share;
        long double centre;
        double lower, upper;
        std::vector<double> left;
    } cases[] = {
        // centre (10 + 10 + 40) / 3 = 20, band 16 .. 24
        {"three prices", {10, 10, 40}, 0.2, 20, 16, 24, {10, 10, 40}},
        // sorted 10 20 30 100: (20 + 30) / 2 = 25, band 20 .. 30, both bounds inside
        {"an even count", {30, 10, 20, 100}, 0.2, 25, 20, 30, {10, 100}},
        // (7 + 9 + 11) / 3 = 9, band 8.1 .. 9.9
        {"an odd count", {5, 7, 9, 11, 13}, 0.1, 9, 8.1, 9.9, {5, 7, 11, 13}},
        // share 0: only the centre itself goes; (10 + 20) / 2 = 15
        {"share zero", {10, 15, 15, 20}, 0, 15, 15, 15, {10, 20}},
        // centre -10, d = -2: upper -12 below lower -8, nothing inside
        {"a negative centre", {-10, -10, -10}, 0.2, -10, -8, -12, {-10, -10, -10}},
        // equal prices: all inside
        {"equal prices", {7, 7, 7, 7, 7}, 0.2, 7, 5.6, 8.4, {}},
        // equal prices and share 0: (200.55 + 200.55 + 200.55) / 3 is not 200.55 in
        // doubles, yet every one of them is the centre
        {"equal prices, share zero", {200.55, 200.55, 200.55}, 0, 200.55L, 200.55, 200.55, {}},
        {"equal middle prices, share zero", {6.33, 6.33, 6.33, 1, 50}, 0, 6.33L, 6.33, 6.33, {1, 50}},
        // all zero: centre 0, band 0 .. 0, all inside
        {"all zero", {0, 0, 0}, 0.2, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        CcPriceTester tester;
        std::vector<CcPriceTester::CsPrice> p = prices(c.in);
        CcPriceTester::Error error = CcPriceTester::Error::TooFew;
        EXPECT_NEAR(double(tester.Test(p, c.share, &error)), double(c.centre), 1e-12) << c.what;
        EXPECT_EQ(error, CcPriceTester::Error::None) << c.what;
        EXPECT_NEAR(tester.Lower(), c.lower, 1e-12) << c.what;
        EXPECT_NEAR(tester.Upper(), c.upper, 1e-12) << c.what;
        EXPECT_EQ(values(p), c.left) << c.what;
    }
}

// The names stay with their prices, in the caller's order.
TEST(CcPriceTester, TheNamesStayWithTheirPrices)
{
    CcPriceTester tester;
    std::vector<CcPriceTester::CsPrice> p = prices({30, 10, 20, 100});
    tester.Test(p, 0.2);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].name, QStringLiteral("2"));
    EXPECT_EQ(p[1].name, QStringLiteral("4"));
}

TEST(CcPriceTester, FewerThanThreePrices)
{
    for (auto in : {prices({}), prices({5}), prices({5, 50})}) {
        CcPriceTester tester;
        CcPriceTester::Error error = CcPriceTester::Error::None;
        EXPECT_EQ(tester.Test(in, 0.2, &error), 0);
        EXPECT_EQ(error, CcPriceTester::Error::TooFew);
        EXPECT_TRUE(in.empty());
        EXPECT_EQ(tester.Upper(), -1.0);
        EXPECT_EQ(tester.Lower(), 0.0);
    }
}

// Random sets: what is left is outside the band, what went was inside, the
// order is kept, and the centre is that of the sorted values.
TEST(CcPriceTester, LeftOutsideTheBandAndRemovedInside)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> count(3, 80);
    std::uniform_int_distribution<int> price(0, 40); // few values: many ties
    std::uniform_int_distribution<int> percent(0, 60);
    for (int run = 0; run < 2000; ++run) {
        std::vector<CcPriceTester::CsPrice> p;
        const int n = count(random);
        for (int i = 0; i < n; ++i)
            p.push_back({price(random) * 2.5, QString::number(i)});
        const double share = percent(random) / 100.0;
        std::vector<double> sorted = values(p);
        std::sort(sorted.begin(), sorted.end());
        const size_t h = size_t(n) / 2;
        const double centre = n % 2 ? (sorted[h - 1] + sorted[h] + sorted[h + 1]) / 3 : (sorted[h - 1] + sorted[h]) / 2;
        const std::vector<CcPriceTester::CsPrice> before = p;
        CcPriceTester tester;
        ASSERT_NEAR(double(tester.Test(p, share)), centre, 1e-9);
        const auto inside = [&](double v) { return tester.Lower() <= v && v <= tester.Upper(); };
        size_t k = 0;
        for (const CcPriceTester::CsPrice& x : before) {
            if (k < p.size() && p[k].name == x.name) {
                EXPECT_FALSE(inside(x.value)) << x.value;
                ++k;
            } else {
                EXPECT_TRUE(inside(x.value)) << x.value;
            }
        }
        EXPECT_EQ(k, p.size()) << "the prices left keep their order";
    }
}

} // namespace
