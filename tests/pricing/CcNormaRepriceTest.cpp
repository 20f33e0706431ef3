// A built norm priced again for another region gives the bits of a norm built
// for that region: each input a region fills changed alone, for ordinary and
// resource-like rates of the three base kinds.

#include "RateFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace norma_reprice_test {

using namespace LocalSmetaCalculation;
using namespace pricing_test;
using namespace rate_fixture;

// Lines of every kind: workers' and machinists' labour, a machine with its
// machinists' labour, materials with a release price, an "other" line.
std::vector<LineShape> lines()
{
    return {{"З1-1", split("З", "1", "", "1"), 12.5L},  {"З1000-2", split("З", "1000", "", "2"), 1.25L},
            {"Х1-1", split("Х", "1", "", "1"), 0.333L}, {"С101-0001", split("С", "101", "", "1"), 4.1L},
            {"П1-1", split("П", "1", "", "1"), 0.07L},  {"Т1-1", split("Т", "1", "", "1"), 2}};
}

struct Kind {
    const char* name;
    char base;
    const char* kod;
    CcKodSplit split;
    int priceTypeKind; // the norm's own price type by kind, 0: none
    unsigned char levels = 1;
};

const Kind kKinds[] = {
    {"G rate", 'G', "Е01-01-001-01", split("Е", "1", "1", "1"), 0},
    {"M rate", 'M', "Е01-01-001-01", split("Е", "1", "1", "1"), 0},
    {"4 rate, labour lines inserted", '4', "Е01-01-001-01", split("Е", "1", "1", "1"), 0},
    {"G resource-like, own line", 'G', "С101-0009", split("С", "101", "", "9"), 4},
    {"M resource-like, own line", 'M', "С101-0009", split("С", "101", "", "9"), 4},
    {"4 machine, machinists' line and own line", '4', "Х1-9", split("Х", "1", "", "9"), 3},
    {"G rate, two levels", 'G', "Е01-01-001-01", split("Е", "1", "1", "1"), 0, 2},
    {"4 rate, two levels", '4', "Е01-01-001-01", split("Е", "1", "1", "1"), 0, 2},
    {"M resource-like, two levels", 'M', "С101-0009", split("С", "101", "", "9"), 4, 2},
};

RateShape shapeOf(const Kind& kind)
{
    return {kind.base, kind.levels, kind.kod, kind.split, lines()};
}

// Region inputs with every number made of the seed.
RegionInputs region(int lineCount, long double seed)
{
    RegionInputs in;
    for (int i = 0; i < lineCount; ++i) {
        CcPrices prices;
        prices.SetValue(1, 10.37L * seed + i);
        prices.SetValue(2, 1.13L * seed + i * 0.5L);
        prices.SetValue(10, 0.41L * seed);
        in.linePrices.push_back(prices);
        CcPrices stored;
        stored.SetValue(1, 9.11L * seed + i);
        stored.SetValue(2, 0.77L * seed);
        stored.SetValue(10, 0.29L * seed);
        in.lineStored.push_back(stored);
        CcValues values;
        for (const int key : {503, 513, 523, 533})
            values.SetValue(key, 0.9L + 0.01L * seed + 0.001L * key);
        in.lineValues.push_back(values);
    }
    const int keys[] = {2, 3, 4, 5, 8006, 8, 10};
    for (int i = 0; i < 7; ++i)
        in.normaPrices.SetValue(keys[i], 3.7L * seed + i);
    for (const int key : {1, 2, 3, 4, 5, 14, 301, 302})
        in.normaStored.SetValue(key, 2.3L * seed + key * 0.01L);
    in.normaValues.SetValue(301, 90 + seed);
    in.normaValues.SetValue(302, 50 + seed);
    for (int i = 0; i < 4; ++i) {
        in.useRates[i] = (i % 2 == 0) == (seed > 1.5L);
        in.rateKoefs[i] = 0.8L + 0.1L * seed + i * 0.01L;
    }
    in.noBaseRayon = seed > 1.5L;
    in.koef6 = 1.1L * seed;
    in.koef7 = 0.9L * seed;
    return in;
}

struct Change {
    const char* name;
    std::function<void(RegionInputs& to, const RegionInputs& from)> take;
    bool mustChangeResults;
};

const Change kChanges[] = {
    {"lines' source prices", [](RegionInputs& t, const RegionInputs& f) { t.linePrices = f.linePrices; }, true},
    {"lines' stored prices", [](RegionInputs& t, const RegionInputs& f) { t.lineStored = f.lineStored; }, false},
    {"lines' coefficients", [](RegionInputs& t, const RegionInputs& f) { t.lineValues = f.lineValues; }, false},
    {"norm's source prices", [](RegionInputs& t, const RegionInputs& f) { t.normaPrices = f.normaPrices; }, true},
    {"norm's stored prices", [](RegionInputs& t, const RegionInputs& f) { t.normaStored = f.normaStored; }, false},
    {"norm's rates 301, 302", [](RegionInputs& t, const RegionInputs& f) { t.normaValues = f.normaValues; }, false},
    {"parameters 31 to 38",
     [](RegionInputs& t, const RegionInputs& f) {
         std::copy(f.useRates, f.useRates + 4, t.useRates);
         std::copy(f.rateKoefs, f.rateKoefs + 4, t.rateKoefs);
     },
     false},
    {"no base region", [](RegionInputs& t, const RegionInputs& f) { t.noBaseRayon = f.noBaseRayon; }, false},
    {"coefficients 6 and 7",
     [](RegionInputs& t, const RegionInputs& f) {
         t.koef6 = f.koef6;
         t.koef7 = f.koef7;
     },
     false},
    {"everything", [](RegionInputs& t, const RegionInputs& f) { t = f; }, true},
};

std::unique_ptr<PricedRate> build(const Kind& kind, const RegionInputs& in)
{
    static const CcRoundSets sets = positionRoundSets();
    static const CcResources labour = labourNorms();
    auto rate = std::make_unique<PricedRate>(shapeOf(kind), sets, labour);
    if (kind.priceTypeKind)
        rate->Norma().SetPriceType(rate->Smeta().GetDefPriceTypes().Get(kind.priceTypeKind));
    rate->Apply(in);
    rate->Price(true);
    return rate;
}

TEST(CcNormaReprice, EachRegionInputAloneGivesTheBitsOfAFreshBuild)
{
    const int count = static_cast<int>(lines().size());
    const RegionInputs first = region(count, 1);
    const RegionInputs other = region(count, 2);
    for (const Kind& kind : kKinds) {
        for (const Change& change : kChanges) {
            RegionInputs second = first;
            change.take(second, other);
            const std::string what = std::string(kind.name) + ", " + change.name;
            const std::string fresh1 = build(kind, first)->Bits();
            const std::string fresh2 = build(kind, second)->Bits();
            if (change.mustChangeResults) {
                EXPECT_NE(fresh1, fresh2) << what << ": the change shows in the results";
            }

            const auto rate = build(kind, first);
            rate->Apply(second);
            rate->Price(true);
            EXPECT_EQ(rate->Bits(), fresh2) << what << ": priced again";
            rate->Apply(first);
            rate->Price(true);
            EXPECT_EQ(rate->Bits(), fresh1) << what << ": and back";
        }
    }
}

// The lines the calculation inserts are marked; the caller's lines keep their
// numbers; the own line takes the norm's new source prices.
TEST(CcNormaReprice, InsertedLinesAreMarkedAndGivenLinesKeepTheirNumbers)
{
    const int count = static_cast<int>(lines().size());
    const auto rate = build(kKinds[5], region(count, 1));
    CcNorma& norma = rate->Norma();
    const CcResources& all = norma.GetResources();
    ASSERT_EQ(all.Count(), count + 2) << "the machinists' line first, the own line last";
    EXPECT_TRUE(all.Get(0).IsInsertedByCalc());
    EXPECT_EQ(all.Get(0).GetKod(), Str::CStr("А3"));
    EXPECT_TRUE(all.Get(count + 1).IsInsertedByCalc());
    EXPECT_EQ(all.Get(count + 1).GetKod(), Str::CStr("Х1-9"));
    for (int n = 0; n < count; ++n) {
        EXPECT_FALSE(norma.GetGivenLine(n).IsInsertedByCalc());
        EXPECT_EQ(&norma.GetGivenLine(n), &all.Get(n + 1)) << n;
    }
    EXPECT_THROW(norma.GetGivenLine(count), CcExc_ResourcesOutOfRange);
    int visits = 0;
    norma.ForEachGivenLine([&](int n, CcResource& line) {
        EXPECT_EQ(line.GetKod(), Str::CStr(lines()[n].kod.c_str()));
        ++visits;
    });
    EXPECT_EQ(visits, 2 * count) << "both copies of each line";

    const RegionInputs second = region(count, 2);
    rate->Apply(second);
    rate->Price(true);
    ASSERT_EQ(all.Count(), count + 2) << "nothing inserted twice";
    EXPECT_EQ(all.Get(count + 1).GetSourcePrices(1).GetValue(3), second.normaPrices.GetValue(3));
}

} // namespace norma_reprice_test
