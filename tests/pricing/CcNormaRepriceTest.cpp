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
    static const SharedTables tables;
    auto rate = std::make_unique<PricedRate>(shapeOf(kind), tables);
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

// A rate built without its resource-part list gives the first set and the
// norm's and lines' sets of one built with it, priced again too.
TEST(CcNormaReprice, TheFirstSetReadsNoResourcePartList)
{
    static const SharedTables tables;
    const int count = static_cast<int>(lines().size());
    const RegionInputs regions[] = {region(count, 1), region(count, 2), region(count, 1)};
    for (const Kind& kind : kKinds) {
        PricedRate with(shapeOf(kind), tables), without(shapeOf(kind), tables, false);
        EXPECT_EQ(without.Norma().GetResourcesCalc().Count(), 0) << kind.name;
        for (PricedRate* rate : {&with, &without}) {
            if (kind.priceTypeKind)
                rate->Norma().SetPriceType(rate->Smeta().GetDefPriceTypes().Get(kind.priceTypeKind));
        }
        for (const RegionInputs& in : regions) {
            with.Apply(in);
            with.Price(false);
            without.Apply(in);
            without.Price(false);
            EXPECT_EQ(without.Bits(), with.Bits()) << kind.name;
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
    // The pairs: the given line in the walked list, its copy at the same
    // number in the resource-part list.
    int pairs = 0;
    norma.ForEachGivenLinePair([&](int n, CcResource& line, CcResource* copy) {
        EXPECT_EQ(&line, &norma.GetGivenLine(n)) << n;
        ASSERT_NE(copy, nullptr) << n;
        EXPECT_EQ(copy, &norma.GetResourcesCalc().Get(n)) << n;
        EXPECT_NE(copy, &line) << n;
        ++pairs;
    });
    EXPECT_EQ(pairs, count);

    const RegionInputs second = region(count, 2);
    rate->Apply(second);
    rate->Price(true);
    ASSERT_EQ(all.Count(), count + 2) << "nothing inserted twice";
    EXPECT_EQ(all.Get(count + 1).GetSourcePrices(1).GetValue(3), second.normaPrices.GetValue(3));
}

} // namespace norma_reprice_test
