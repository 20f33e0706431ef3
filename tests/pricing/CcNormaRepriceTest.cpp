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

// A rate priced for its first set leaves the region's prices of the
// resource-part list's lines kept aside until a set reads the list: at price
// indexes 2 and 3 the first set does, then every set. Each step gives the
// bits of a rate built afresh for its region and priced for every set.
TEST(CcNormaReprice, TheListTakesItsPricesWhenASetReadsIt)
{
    static const SharedTables tables;
    const int count = static_cast<int>(lines().size());
    struct Step {
        long double seed;
        bool all;
    };
    // Regions priced for the first set alone in a row, then every set.
    const Step steps[] = {{1, true}, {2, false}, {3, false}, {2.5L, true}, {1, false}, {1.75L, true}};
    for (const Kind& kind : kKinds) {
        for (const unsigned char priceIndex : {1, 2, 3, 4}) {
            const auto typed = [&](PricedRate& rate) {
                if (kind.priceTypeKind)
                    rate.Norma().SetPriceType(rate.Smeta().GetDefPriceTypes().Get(kind.priceTypeKind));
            };
            PricedRate rate(shapeOf(kind, 2), tables);
            typed(rate);
            for (const Step& step : steps) {
                const RegionInputs in = region(2 * count, step.seed);
                PricedRate fresh(shapeOf(kind, 2), tables);
                typed(fresh);
                fresh.Apply(in);
                fresh.Price(true, priceIndex);
                const std::string what = std::string(kind.name) + ", price index " + std::to_string(priceIndex) +
                                         ", region " + std::to_string(double(step.seed));
                rate.Apply(in, true);
                rate.Price(false, priceIndex);
                EXPECT_TRUE(rate.Result(0) == fresh.Result(0)) << what << ": the first set";
                if (!step.all)
                    continue;
                rate.Price(true, priceIndex);
                EXPECT_EQ(rate.Bits(), fresh.Bits()) << what << ": every set";
                EXPECT_EQ(rate.ListBits(), fresh.ListBits()) << what << ": the list's lines";
            }
        }
    }
}

// Sets kept for the copies over several walks come out as the same sets put
// into the copies at once: a later walk's set replaces the kept one, the
// others stay; a set longer than what is kept in place goes in at once; a
// line added and the pair walk see the copies settled; Reset drops them.
// After a walk whose list was read, the copies take their sets at once.
TEST(CcNormaReprice, KeptSetsOfTheCopiesEqualSetsPutInAtOnce)
{
    static const SharedTables tables;
    struct Walk {
        long double seed;
        int sourceCount; // entries of the source prices (up to 6)
        bool allThree;   // also the level values and stored prices
    };
    struct Case {
        const char* name;
        std::vector<Walk> walks;
        bool addLineFirst;        // a line added at position 0 after the first walk
        bool readBetween = false; // the list read after each walk (then put in at once)
    };
    const Case cases[] = {
        {"one walk of the three sets", {{1, 3, true}}, false},
        {"the source prices replaced, the rest kept", {{1, 3, true}, {2, 3, false}}, false},
        {"three walks", {{1, 2, false}, {2, 4, true}, {3, 1, false}}, false},
        {"a set longer than kept in place", {{1, 6, true}, {2, 3, false}}, false},
        {"longer, then short", {{1, 3, true}, {2, 6, false}, {3, 2, false}}, false},
        {"a line added between walks", {{1, 3, true}, {2, 3, false}}, true},
        {"an empty set", {{1, 0, true}}, false},
        {"the list read between walks", {{1, 3, true}, {2, 3, false}, {3, 6, false}, {4, 2, true}}, false, true},
    };
    static const int keys[] = {1, 2, 6, 10, 14, 20};
    static const int valueKeys[] = {503, 513, 523, 533};
    for (const Case& c : cases) {
        PricedRate deferred(shapeOf(kKinds[0]), tables), direct(shapeOf(kKinds[0]), tables);
        for (std::size_t w = 0; w < c.walks.size(); ++w) {
            const Walk& walk = c.walks[w];
            const auto entries = [&](int n, long double* prices, long double* values, long double* stored) {
                for (int i = 0; i < 6; ++i) {
                    prices[i] = walk.seed * 10 + n + i * 0.25L;
                    stored[i] = walk.seed + n * 0.5L + i;
                }
                for (int i = 0; i < 4; ++i)
                    values[i] = 0.9L + walk.seed * 0.01L + n * 0.001L + i;
            };
            deferred.Norma().ForEachGivenLineDeferred([&](int n, CcResource& line, CcNorma::CopySets* copy) {
                long double prices[6], values[4], stored[6];
                entries(n, prices, values, stored);
                const CcResource::SetEntries source{keys, prices, walk.sourceCount};
                line.AssignSourcePrices1(source);
                ASSERT_NE(copy, nullptr);
                if (walk.allThree)
                    copy->AssignLevel1Sets(source, {valueKeys, values, 4}, {keys, stored, 3});
                else
                    copy->AssignSourcePrices1(source);
            });
            direct.Norma().ForEachGivenLinePair([&](int n, CcResource& line, CcResource* copy) {
                long double prices[6], values[4], stored[6];
                entries(n, prices, values, stored);
                const CcResource::SetEntries source{keys, prices, walk.sourceCount};
                line.AssignSourcePrices1(source);
                if (walk.allThree)
                    copy->AssignLevel1Sets(source, {valueKeys, values, 4}, {keys, stored, 3});
                else
                    copy->AssignSourcePrices1(source);
            });
            if (c.readBetween) {
                EXPECT_EQ(deferred.ListBits(), direct.ListBits()) << c.name << ", walk " << w;
            }
            if (w == 0 && c.addLineFirst) {
                for (PricedRate* rate : {&deferred, &direct}) {
                    CcResource line;
                    line.Set("С101-0002", split("С", "101", "", "2"), "", "", 1, false, 0);
                    rate->Norma().AddResourceLine(line, 0);
                }
            }
        }
        EXPECT_FALSE(deferred.Norma().IsCalculated()) << c.name << ": the norm was told";
        EXPECT_EQ(deferred.ListBits(), direct.ListBits()) << c.name;
        EXPECT_NE(deferred.ListBits(), PricedRate(shapeOf(kKinds[0]), tables).ListBits()) << c.name;
    }

    PricedRate rate(shapeOf(kKinds[0]), tables);
    rate.Norma().ForEachGivenLineDeferred([&](int, CcResource&, CcNorma::CopySets* copy) {
        const long double price = 7;
        copy->AssignSourcePrices1({keys, &price, 1});
    });
    rate.Norma().Reset();
    const CcResource line;
    rate.Norma().AddResourceLine(line);
    EXPECT_TRUE(rate.Norma().GetResourcesCalc().Get(0).GetSourcePrices(1).Count() == 0) << "nothing kept past Reset";
}

// Accruals the estimate gains or loses between two pricings are read afresh:
// what one Calc found of them does not stand for the next.
TEST(CcNormaReprice, AccrualsChangedBetweenPricingsAreReadAgain)
{
    static const SharedTables tables;
    const int count = static_cast<int>(lines().size());
    const RegionInputs in = region(count, 2);
    const auto withAccruals = [](PricedRate& rate, bool on) {
        CcNachis& accruals = rate.Smeta().GetNachisForChange();
        accruals.Clear();
        if (on) {
            for (const int number : {1, 2, 6})
                accruals.Set(number, accrual(1.2L, 'K'));
        }
    };
    for (const Kind& kind : {kKinds[0], kKinds[1]}) {
        std::string fresh[2];
        for (const bool on : {false, true}) {
            PricedRate rate(shapeOf(kind), tables);
            withAccruals(rate, on);
            rate.Apply(in);
            rate.Price(true);
            fresh[on] = rate.Bits();
        }
        ASSERT_NE(fresh[0], fresh[1]) << kind.name << ": the accruals show in the results";
        PricedRate rate(shapeOf(kind), tables);
        for (const bool on : {false, true, false}) {
            withAccruals(rate, on);
            rate.Apply(in);
            rate.Price(true);
            EXPECT_EQ(rate.Bits(), fresh[on]) << kind.name << (on ? ": gained" : ": lost");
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
