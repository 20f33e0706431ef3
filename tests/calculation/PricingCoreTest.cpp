// The pricing of one position from what was read of it.

#include "calculation/PricingCore.h"
#include "calculation/TForm1CalcTexts.h"
#include "core/CcExc.h"
#include "core/NumberText.h"
#include "platform/base/CodePage.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResource.h"
#include "pricing/CcSmeta.h"

#include "pricing/PricingTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace pricing_core_test {

using namespace LocalSmetaCalculation;
using pricing_test::Components;
using pricing_test::decimal;
using pricing_test::expectComponents;

// The code text is stored as given and not taken apart; the split is built separately from `tip`
// and `sbor`, with its last two parts fixed at "1". The two can therefore disagree, and the group
// 1600 test relies on it: a row coded с1700-0001 there still carries a split of group 1601.
PricingRow row(const char* kod, const char* tip, const char* sbor, long double rashod, long double c1,
               long double c2 = 0, long double trud4 = 0)
{
    PricingRow r;
    r.rv.Kod = QString::fromUtf8(kod);
    r.split = pricing_test::split(tip, sbor, "1", "1");
    r.rv.Rashod = rashod;
    r.rv.Cena1 = c1;
    r.rv.Cena2 = c2;
    r.rv.TRUD_4 = trud4;
    r.rv.Naim = QStringLiteral("ресурс");
    return r;
}

// A rate of a base "G" with the price types of a generated base: workers'
// labour 2.5 h at 10, a machine 2 h at 100 (wages 30, labour 1.5), a material
// 3 at 5.25 (release price 1.2), all priced apart (lower case), and one
// accounted material; stored C2 100, C3 50 (C4 20), C5 30.
PricingInput threeLineRate()
{
    PricingInput in;
    in.baseKind = 'G';
    in.defPriceTypes = pricing_test::defaultPriceTypes();
    in.priceTypes = pricing_test::gesnPriceTypes();
    in.kod = QStringLiteral("Е01-01-001-01");
    in.tip = CodePage::toOem(u"Е");
    in.split = pricing_test::split("Е", "1", "1", "1");
    // Positional: C2, C3, C4, C5, then three values left at 0. C1 has no place here; the tests
    // expect it as C2 + C3 + C5, so 100 + 50 + 30 = 180, with C4 kept out of the sum.
    in.stored = {100, 50, 20, 30, 0, 0, 0};
    // The case of the letter lives in the code alone, since `tip` is upper case for both kinds of
    // line. Changing the case of a code's first letter moves its line between prices[1]
    // (accounted, upper) and prices[2] (priced apart, lower).
    in.rows = {row("з1-100-1", "З", "1", 2.5L, 10), row("х91-0101", "Х", "91", 2, 100, 30, 1.5L),
               row("с101-0001", "С", "101", 3, 5.25L, 1.2L), row("С101-0002", "С", "101", 1, 4, 0.5L)};
    return in;
}

TEST(PricingCore, AHandComputedThreeLineRateByPriceKind)
{
    // Lines priced apart: 25 + 200 + 15.75 = 240.75; the stored row 180.
    const struct {
        // 0 takes the stored row, 1 the lines priced apart, 2 the two added: C2 100 + 25 = 125, C3
        // 50 + 200 = 250, C5 30 + 15.75 = 45.75, C1 180 + 240.75 = 420.75. C4 is the machine's
        // wages, 2 h * 30 = 60, and does not enter C1.
        int priceKind;
        Components first;
    } cases[] = {
        {0, {{2, 100}, {3, 50}, {4, 20}, {5, 30}, {1, 180}}},
        {1, {{2, 25}, {3, 200}, {4, 60}, {5, 15.75L}, {1, 240.75L}}},
        {2, {{2, 125}, {3, 250}, {4, 80}, {5, 45.75L}, {1, 420.75L}}},
    };
    for (const auto& c : cases) {
        PricingInput in = threeLineRate();
        in.priceKind = c.priceKind;
        const PricingResult r = PricingCore::CalcNormaCost(in);
        expectComponents(r.prices[0], c.first, "price kind " + std::to_string(c.priceKind));
        EXPECT_FALSE(r.enlarged);
        // These two sets come from the rows, so they are the same for the three price kinds. The
        // accounted material gives 1 * 4 = 4 and must not leak into the first set, whose C5 for
        // kind 1 is 15.75 and not 19.75.
        expectComponents(r.prices[1], {{5, 4}, {1, 4}}, "accounted lines");
        expectComponents(r.prices[2], {{2, 25}, {3, 200}, {5, 15.75L}, {1, 240.75L}}, "lines priced apart");
        for (const QString& t : r.texts)
            EXPECT_TRUE(t.isEmpty()) << "no texts for a rate";
    }
}

TEST(PricingCore, NegativeStoredValuesReachTheEngineAsZero)
{
    PricingInput in = threeLineRate();
    // The negative values have to be replaced before the total is formed: C1 is 0 + 50 + 30 = 80,
    // where a -5 left in C2 would give 75.
    in.stored = {-5, 50, -1, 30, -2, 7, 3};
    const PricingResult r = PricingCore::CalcNormaCost(in);
    expectComponents(r.prices[0], {{2, 0}, {3, 50}, {4, 0}, {5, 30}, {8006, 0}, {1, 80}}, "stored row");
}

TEST(PricingCore, ResourcesOfGroup1600AreLeftOut)
{
    PricingInput in = threeLineRate();
    // Price kind 1 takes the first set from the lines, so a counted line shows there at once: C5
    // is 15.75 + 1 = 16.75 with the 1700 line, and would be 1016.75 if the 1601 line were priced
    // too.
    in.priceKind = 1;
    in.rows.push_back(row("с1601-0001", "С", "1601", 1, 1000));
    in.rows.push_back(row("с1700-0001", "С", "1700", 1, 1));
    const PricingResult r = PricingCore::CalcNormaCost(in);
    expectComponents(r.prices[0], {{5, 16.75L}, {1, 241.75L}}, "1601 left out, 1700 counted");
}

// The estimate and norm as the pricing builds them, before they calculate.
struct Built {
    // Must stay declared before the norm, which is built with a pointer to it. Members are built
    // in order of declaration and destroyed in reverse, so the estimate exists for the whole life
    // of the norm.
    CcSmeta smeta;
    CcNorma norma{&smeta};
    PricingResult out;
    explicit Built(const PricingInput& in) { PricingCore::Build(in, smeta, norma, out); }
};

// Group 1600 by the four characters after the letter, blanks around the code
// ignored.
TEST(PricingCore, GroupOf1600ByTheFourCharactersAfterTheLetter)
{
    // The four characters must be digits from 1600 to 1699 with no blank among them: с160 is too
    // short and "с16 0" is broken by its blank. Blanks and a tab at the ends do not matter, but
    // one after the letter does. A code without its letter is kept, as its characters from the
    // second on read 601-.
    const struct {
        const char* kod;
        bool leftOut;
    } cases[] = {
        {"с1601-0001", true},   {"  С1650-0002", true}, {"\tс1699-1 ", true}, {"с1600", true},
        {"с1700-0001", false},  {"с1599-0001", false},  {"с160", false},      {"с16 0-0001", false},
        {"с 1601-0001", false}, {"1601-0001", false},
    };
    for (const auto& c : cases) {
        PricingInput in = threeLineRate();
        const int given = int(in.rows.size());
        // The split says group 1601 for each of these codes, also for с1700-0001 and с1599-0001,
        // so a decision taken from the split instead of the code text would fail the cases that
        // are kept.
        in.rows.push_back(row(c.kod, "С", "1601", 1, 10));
        const Built b(in);
        EXPECT_EQ(b.norma.GetResourcesCalc().Count(), given + (c.leftOut ? 0 : 1)) << c.kod;
    }
}

// A set to the bit.
std::string bits(const CcPrices& set)
{
    return pricing_test::setBits(set);
}

// The results to the bit.
std::string bits(const PricingResult& r)
{
    // Covers the three sets and the builder's labour only. Differences in texts, overheads,
    // measure or indicators do not show here; everyField() below adds them for the enlarged rates.
    std::string text;
    for (const CcPrices& set : r.prices)
        text += bits(set);
    char item[64];
    // %La writes the long double in hexadecimal without rounding, so equal texts mean equal
    // values. A decimal format with few digits could hide a difference in the last bits, which is
    // what these tests look for.
    std::snprintf(item, sizeof item, "labour %La", r.builderLabour);
    return text + item;
}

// The lines' prices of an input's rows, given apart from the rows.
struct GivenPrices {
    // Keeps the address of the input, not a copy. The input must outlive this object, and this
    // object must outlive the pricing that is handed its `source`, so pass a named input and not a
    // temporary.
    explicit GivenPrices(const PricingInput& of) : source{&get, &of} {}
    // Static, because the source holds a plain function pointer and the input as an untyped
    // pointer. `row` counts the input's rows, including those of group 1600 that the norm leaves
    // out, so a caller may not pass the place of a line in the norm.
    static void get(const void* of, size_t row, PricingLinePrices& out)
    {
        const PricingRow& r = static_cast<const PricingInput*>(of)->rows[row];
        out.current = {r.rv.Cena1, r.rv.Cena2, r.rv.TRUD_4};
        out.base = {r.baseCena1, r.baseCena2, r.baseTrud4};
    }
    PricingLineSource source;
};

// The input with other prices in its rows, which a rate given its prices
// apart must not read.
PricingInput blind(PricingInput in)
{
    for (PricingRow& r : in.rows) {
        // Values unrelated to the real prices, so a single read of the row instead of the source
        // changes the bits and fails the comparison. Codes, splits and consumption stay as they
        // are, since the rate still takes those from the input.
        r.rv.Cena1 = 7777;
        r.rv.Cena2 = 333;
        r.rv.TRUD_4 = 55;
        r.baseCena1 = r.baseCena2 = r.baseTrud4 = 11;
    }
    return in;
}

// A rate built for one region and given a further one gives the bits of a
// fresh build for that region, in place where the lines and settings stay.
TEST(PricingRate, AFurtherRegionGivesTheBitsOfAFreshBuild)
{
    // Changes the line prices and the stored row together, so the two regions differ whether the
    // first set is priced from the stored row or from the lines. The accounted material, for one,
    // goes from 4 to 5.2.
    const auto otherPrices = [](PricingInput& in) {
        for (PricingRow& r : in.rows) {
            r.rv.Cena1 *= 1.3L;
            r.rv.Cena2 *= 0.7L;
            r.rv.TRUD_4 += 0.25L;
        }
        in.stored = {140, 35, 12, 44, 0, 0, 0};
    };
    // `scale` makes two base regions that differ. The line prices are divided by twice the scale:
    // 5.25 gives 2.625 at scale 1 and 1.75 at 1.5. Callers run this before otherPrices(), which
    // then moves the current prices and leaves the base ones alone.
    const auto withBaseRegion = [](PricingInput& in, long double scale) {
        in.baseKind = 'M';
        PricingRegionValues base = in.current;
        base.c = {90 * scale, 40 * scale, 10 * scale, 5 * scale, 30 * scale};
        base.ed.NR_PRC_R = 12 * scale;
        base.ed.SP_PRC_R = 7 * scale;
        base.ed.KNRCUR_R = scale;
        base.ed.C4CUR_R = 3 * scale;
        in.baseRegion = base;
        for (PricingRow& r : in.rows) {
            r.baseCena1 = r.rv.Cena1 / (2 * scale);
            r.baseCena2 = r.rv.Cena2 / (2 * scale);
        }
    };
    const struct Case {
        const char* what;
        // Both start from a new threeLineRate(), so `further` does not build on `first` and has to
        // repeat whatever should stay equal, such as an inserted row, the kind or the measure.
        // `first` may be empty; `further` is called without a check and must be set.
        std::function<void(PricingInput&)> first, further;
        // What Rebuilt() must answer after the change of region. It says only how the prices are
        // reached: the results have to match a fresh build in both cases.
        bool inPlace;
    } cases[] = {
        {"other prices", {}, otherPrices, true},
        {"a row of group 1600 first",
         [](PricingInput& in) { in.rows.insert(in.rows.begin(), row("С1601-0001", "С", "1601", 1, 50)); },
         [&](PricingInput& in) {
             // With the left-out row in front, the norm's first line is the input's second row.
             // Repricing in place has to keep that shift, or each line would get the price of the
             // row before it. The left-out row's own price also changes, from 50 to 70, and must
             // have no effect.
             in.rows.insert(in.rows.begin(), row("С1601-0001", "С", "1601", 1, 70));
             otherPrices(in);
         },
         true},
        {"a row of group 1600 among the lines",
         [](PricingInput& in) { in.rows.insert(in.rows.begin() + 2, row("с1650-0001", "С", "1650", 2, 9)); },
         [&](PricingInput& in) {
             // Here the shift starts in the middle: the two rows before the insertion keep their
             // places and the two after it stand one further on. A fixed offset for the whole list
             // would pass the case above and fail this one.
             in.rows.insert(in.rows.begin() + 2, row("с1650-0001", "С", "1650", 2, 11));
             otherPrices(in);
         },
         true},
        {"a row more",
         {},
         [&](PricingInput& in) {
             // One line more than the norm was built with, so there is no built line to take the
             // new price and the rate has to be built again.
             in.rows.push_back(row("С101-0003", "С", "101", 2, 7));
             otherPrices(in);
         },
         false},
        {"kind M, both with a base region", [&](PricingInput& in) { withBaseRegion(in, 1); },
         [&](PricingInput& in) {
             withBaseRegion(in, 1.5L);
             otherPrices(in);
         },
         true},
        {"a base region gained", {}, [&](PricingInput& in) { withBaseRegion(in, 1); }, false},
        {"a base region lost", [&](PricingInput& in) { withBaseRegion(in, 1); },
         [](PricingInput& in) { in.baseKind = 'M'; }, false},
        {"kind т", [](PricingInput& in) { in.tip = CodePage::toOem(u"т"); },
         [&](PricingInput& in) {
             in.tip = CodePage::toOem(u"т");
             otherPrices(in);
         },
         false},
        {"kind Т in upper case", [](PricingInput& in) { in.tip = CodePage::toOem(u"Т"); },
         [&](PricingInput& in) {
             in.tip = CodePage::toOem(u"Т");
             otherPrices(in);
         },
         false},
        {"a measure",
         [](PricingInput& in) {
             // The measure is the same in both regions and the rate is still expected to be built
             // again: with a measure set, repricing in place is not used.
             in.measureMode = 1;
             in.measureCodes = {QStringLiteral("С101-0002")};
         },
         [&](PricingInput& in) {
             in.measureMode = 1;
             in.measureCodes = {QStringLiteral("С101-0002")};
             otherPrices(in);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PricingInput first = threeLineRate(), further = threeLineRate();
        if (c.first)
            c.first(first);
        c.further(further);
        // The sequence a PricingRate needs: build it from one region, Price() with that same
        // input, SetRegion() with the next, then Price() again with the next. SetRegion() itself
        // does not price, hence the check below that the norm is no longer calculated.
        PricingRate rate(first);
        const std::string own = bits(rate.Price(first));
        rate.SetRegion(further);
        EXPECT_EQ(rate.Rebuilt(), !c.inPlace);
        EXPECT_FALSE(rate.Norma().IsCalculated()) << "the norm is to be calculated again";
        const std::string again = bits(rate.Price(further));
        EXPECT_EQ(again, bits(PricingCore::CalcNormaCost(further)));
        // Guards the test itself: were the two regions to price alike, a SetRegion() that changed
        // nothing would pass the other comparisons.
        EXPECT_NE(again, own) << "the regions' prices differ";
        // Going back shows that nothing of the further region stays behind in the norm, whether it
        // was repriced in place or built again.
        rate.SetRegion(first);
        EXPECT_EQ(bits(rate.Price(first)), own) << "and back";

        // The lines' prices given apart, built and repriced, then the rows' again.
        {
            const GivenPrices a(first), b(further);
            const PricingInput firstBlind = blind(first), furtherBlind = blind(further);
            PricingRate given(firstBlind, PricingRate::Sets::All, &a.source);
            EXPECT_EQ(bits(given.Price(firstBlind)), own);
            given.SetRegion(furtherBlind, &b.source);
            EXPECT_EQ(given.Rebuilt(), !c.inPlace);
            EXPECT_EQ(bits(given.Price(furtherBlind)), again);
            // No source is passed this time, so the rate must drop the one it had and read the
            // rows. `first` holds the real prices, and still using the source of `further` would
            // give the bits of `again`.
            given.SetRegion(first);
            EXPECT_EQ(bits(given.Price(first)), own) << "the rows' prices again";
        }

        // Built for the first set alone, by price kind (1 and 2 price it
        // from the resource part): the first set's bits, built and repriced;
        // asked for every set, the bits of a full build.
        for (const int priceKind : {0, 1, 2, 3}) {
            SCOPED_TRACE(priceKind);
            // Copies, because the price kind is overwritten on each turn while `first` and
            // `further` have to stay as they are for the next one.
            PricingInput a = first, b = further;
            a.priceKind = b.priceKind = priceKind;
            // `full` is ready for the three sets from the start, `alone` for the first one. The
            // `true` passed to Price() asks for the first set alone, so the two rates are compared
            // on the same request and may differ only in how they were built.
            PricingRate full(a), alone(a, PricingRate::Sets::FirstOnly);
            EXPECT_EQ(bits(alone.Price(a, true)), bits(full.Price(a, true)));
            full.SetRegion(b);
            alone.SetRegion(b);
            const std::string firstSet = bits(full.Price(b, true));
            EXPECT_EQ(bits(alone.Price(b, true)), firstSet);
            EXPECT_EQ(bits(PricingCore::CalcFirstSet(b)), firstSet);
            // Asked for every set, a rate built for the first alone has to supply the rest by
            // itself. This comes after the SetRegion() above, so it must do so from the values of
            // `b` and not of `a`, which it was built from.
            EXPECT_EQ(bits(alone.Price(b)), bits(PricingCore::CalcNormaCost(b)));
            // Given apart: a later build for every set takes them too.
            const GivenPrices pa(a), pb(b);
            const PricingInput aBlind = blind(a), bBlind = blind(b);
            PricingRate given(aBlind, PricingRate::Sets::FirstOnly, &pa.source);
            given.Price(aBlind, true);
            given.SetRegion(bBlind, &pb.source);
            EXPECT_EQ(bits(given.Price(bBlind, true)), firstSet);
            // Price() is not given the source again: the rate has to remember it from SetRegion(),
            // and `pb` must still exist at this point. Taking the prices from `bBlind` would bring
            // in 7777 and the like.
            EXPECT_EQ(bits(given.Price(bBlind)), bits(PricingCore::CalcNormaCost(b)));
        }
    }
}

// Where the norm has no resource-part list, the second and third sets walk
// its calculated lines: the bits of the walk over the list, built afresh, in
// a further region and after a first set alone.
TEST(PricingRate, SetsOverTheCalculatedLinesGiveTheBitsOfTheList)
{
    // The reference result. It goes past PricingRate: builds the norm with its list, calculates it
    // and closes the lines directly, so it does not share the shortcut under test.
    const auto overTheList = [](const PricingInput& in) {
        Built b(in);
        b.norma.Calc(false);
        const unsigned char v = PricingCore::ClosingAlgorithm(in.roundingVariant, in.calc.VariantCalc_OkruglCenaResurs);
        CcPrices work;
        // The argument 3 gives the accounted lines and 2 the lines priced apart. They are joined
        // in that order because sets() below joins prices[1] and then prices[2].
        std::string text = bits(CcPrices::CalcForNorma(b.norma, v, 3, false, work, 1, false));
        // The same working set serves both calls and has to be emptied between them, so that the
        // second starts without the figures of the first.
        work.Clear();
        return text + bits(CcPrices::CalcForNorma(b.norma, v, 2, false, work, 1, false));
    };
    const auto sets = [](const PricingResult& r) { return bits(r.prices[1]) + bits(r.prices[2]); };
    // Leaves the stored row alone, as the two sets compared here come from the lines. The
    // accounted material goes from 4 to 5.48, which is enough to tell the regions apart.
    const auto further = [](PricingInput& in) {
        for (PricingRow& r : in.rows) {
            r.rv.Cena1 *= 1.37L;
            r.rv.Cena2 *= 0.61L;
        }
    };
    const struct Case {
        const char* what;
        std::function<void(PricingInput&)> change;
    } cases[] = {
        {"every line rounded", {}},
        {"rounded at the end", [](PricingInput& in) { in.calc.VariantCalc_OkruglCenaResurs = 0; }},
        {"the wage per man-hour first", [](PricingInput& in) { in.roundingVariant = 2; }},
        {"a machinists' labour line",
         [](PricingInput& in) { in.rows.push_back(row("З1000-0001", "З", "1000", 0.8L, 12.5L)); }},
        {"kind M with a base region",
         [](PricingInput& in) {
             in.baseKind = 'M';
             in.baseRegion = in.current;
             in.baseRegion->c = {90, 40, 10, 5, 30};
             for (PricingRow& r : in.rows) {
                 // The two base prices get different divisors, 2 and 3, and the four coefficients
                 // differ from each other, so taking one for another changes the bits.
                 r.baseCena1 = r.rv.Cena1 / 2;
                 r.baseCena2 = r.rv.Cena2 / 3;
                 r.mtsn = {1.1L, 1.2L, 1.3L, 1.4L};
                 r.hasMtsn = true;
             }
         }},
        {"a norm priced as a resource, which adds its own line",
         [](PricingInput& in) {
             in.kod = QStringLiteral("С101-0009");
             in.tip = CodePage::toOem(u"С");
             in.split = pricing_test::split("С", "101", "1", "1");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PricingInput a = threeLineRate();
        if (c.change)
            c.change(a);
        // Taken after the case's change, so that the change holds in both regions and only the
        // current prices differ. The base prices of the kind M case are the same in `a` and `b`.
        PricingInput b = a;
        further(b);
        const std::string listA = overTheList(a), listB = overTheList(b);
        ASSERT_NE(listA, listB);
        EXPECT_EQ(sets(PricingCore::CalcNormaCost(a)), listA);
        PricingRate rate(a);
        EXPECT_EQ(sets(rate.Price(a)), listA);
        rate.SetRegion(b);
        EXPECT_EQ(sets(rate.Price(b)), listB);
        PricingRate alone(a, PricingRate::Sets::FirstOnly);
        alone.Price(a, true);
        // The region changes after the first set alone was priced, and the other two sets are then
        // asked for the first time. They have to follow the new region although nothing was worked
        // out for them in the old one.
        alone.SetRegion(b);
        EXPECT_EQ(sets(alone.Price(b)), listB);
        alone.SetRegion(a);
        EXPECT_EQ(sets(alone.Price(a)), listA);
        const GivenPrices pa(a), pb(b);
        const PricingInput aBlind = blind(a), bBlind = blind(b);
        PricingRate given(aBlind, PricingRate::Sets::FirstOnly, &pa.source);
        given.Price(aBlind, true);
        given.SetRegion(bBlind, &pb.source);
        EXPECT_EQ(sets(given.Price(bBlind)), listB) << "the lines' prices given apart";
    }
}

TEST(PricingCore, AccrualsOfTheResourcePartAnd46)
{
    PricingInput in = threeLineRate();
    // For an accrual row the number comes from the code and the value from the consumption: Н12
    // with 15 is accrual 12 of value 15. The kind is looked up by number in `accrualKinds`; 7 is
    // not listed there and gets '0'.
    in.rows.push_back(row("Н12", "Н", "", 15, 0));
    in.rows.push_back(row("н7", "Н", "", 1.2L, 0));
    in.accrualKinds = {{12, 'K'}};
    const Built b(in);
    const CcNachis& own = b.norma.GetNachis();
    ASSERT_TRUE(own.Contains(12));
    EXPECT_EQ(own.GetValue(12).GetValue(), 15);
    EXPECT_EQ(own.GetValue(12).GetKind(), 'K');
    EXPECT_EQ(own.GetValue(12).GetInBasePrice(), 1) << "upper case: in the closed price";
    EXPECT_EQ(own.GetValue(7).GetKind(), '0') << "not in the dictionary";
    EXPECT_EQ(own.GetValue(7).GetInBasePrice(), 0);
    EXPECT_EQ(QString(own.GetValue(7).GetValueText()), "1.2");
    // None of the rows names 46. The build adds it to the norm by itself, at 100 %.
    EXPECT_EQ(own.GetValue(46).GetValue(), 100);
    EXPECT_EQ(own.GetValue(46).GetKind(), '%');
    for (const int number : {10, 11, 13, 14, 17})
        EXPECT_TRUE(b.smeta.GetNachis().Contains(number)) << number;
    // The four rows of the rate and the two accrual rows.
    EXPECT_EQ(b.norma.GetResources().Count(), 6) << "accrual rows are lines too";
}

TEST(PricingCore, BaseOfKind4TakesLabourNormsInsteadOfStateAccruals)
{
    PricingInput in = threeLineRate();
    in.baseKind = '4';
    // The splits are written with their padding, 6, 5 and 5 characters with the number at the
    // right, where the other tests leave that to the helper.
    in.trudNorms = {{QStringLiteral("А1"), CcKodSplit("А", "     1", "     ", "     "), {}},
                    {QStringLiteral("А3"), CcKodSplit("А", "     3", "     ", "     "), {}}};
    const Built b(in);
    EXPECT_EQ(b.smeta.GetTrudNorms().Count(), 2);
    // The same five numbers that a base G is shown to have in the test above.
    for (const int number : {10, 11, 13, 14, 17})
        EXPECT_FALSE(b.smeta.GetNachis().Contains(number)) << number;
}

TEST(PricingCore, RoundingVariantZeroRoundsTotalsToEightDigits)
{
    for (const int variant : {0, 1, 2}) {
        PricingInput in = threeLineRate();
        in.roundingVariant = variant;
        const Built b(in);
        // Variant 0 keeps the eight digits of 1.23456789, while 1 and 2 cut it to 1.23.
        EXPECT_EQ(decimal(b.smeta.Round(1.23456789L, 1014, 1)), decimal(variant == 0 ? 1.23456789L : 1.23L)) << variant;
    }
    // The rounding variant decides first: 2 gives algorithm 2 even though the second argument is
    // 1. For the other variants a second argument of 1 gives 3, and 0 gives 1.
    EXPECT_EQ(PricingCore::ClosingAlgorithm(2, 1), 2);
    EXPECT_EQ(PricingCore::ClosingAlgorithm(1, 1), 3);
    EXPECT_EQ(PricingCore::ClosingAlgorithm(0, 1), 3);
    EXPECT_EQ(PricingCore::ClosingAlgorithm(0, 0), 1);
}

TEST(PricingCore, DeterminantByItsFirstLetterAMissingOneIsEmpty)
{
    PricingInput in = threeLineRate();
    CcOpredRow row;
    row.Insert('1');
    row.Insert('2');
    // The key is the byte of the upper-case letter in Windows-1251, where А is C0 and Б is C1. The
    // text " б7" must therefore be stripped of its blank, raised to upper case and cut to one
    // letter before the lookup.
    in.opreds.Set(0xC1, row); // Б
    in.opr = QStringLiteral(" б7");
    EXPECT_EQ(Built(in).norma.GetOpredRow(), row);
    in.opr = QStringLiteral("Я");
    EXPECT_EQ(Built(in).norma.GetOpredRow().Count(), 0u);
    // Looking up a letter that is not in the table must not insert an empty row for it, as the
    // index operator of a map would.
    EXPECT_EQ(in.opreds.Count(), 1) << "the base's table gets no row";
}

TEST(PricingCore, LimitUnits)
{
    const struct {
        const char* text;
        int unit;
    } cases[] = {{"%", 1}, {"руб.", 2}, {"тыс. руб.", 3}, {"тыс.руб.", 0}, {"индекс", 4}, {"коэф.", 5}, {"", 0}};
    // The unit is matched by its exact text: "тыс. руб." is 3, but the same without the blank is
    // unknown and gives 0, as an empty text does.
    for (const auto& c : cases)
        EXPECT_EQ(PricingCore::LimitUnit(QString::fromUtf8(c.text)), c.unit) << c.text;
}

TEST(PricingCore, MeasureOfChosenAccountedResourcesByMode)
{
    // Accounted materials 4 (chosen) and 6: the chosen make 4 / 6 more than
    // the rest, or 40 % of the whole (written as a reduction).
    const struct {
        // Two outcomes without a figure are kept apart. Mode 0 or an empty list of codes gives no
        // measure at all, while mode 3, or a code that no line has, gives an empty text. Codes are
        // compared without outer blanks and regardless of case, so " с101-0002 " finds the line
        // С101-0002.
        int mode;
        QStringList codes;
        const char* text; // null: the text is left alone
    } cases[] = {
        {0, {"с101-0002"}, nullptr}, {1, {}, nullptr},       {1, {" с101-0002 "}, "66.6666667"},
        {2, {"С101-0002"}, "-40"},   {3, {"С101-0002"}, ""}, {2, {"с101-0009"}, ""},
    };
    for (const auto& c : cases) {
        PricingInput in = threeLineRate();
        // The other accounted material, 2 * 3 = 6. With the chosen 4 this gives 4 / 6 = 66.6666667
        // % in mode 1 and 4 / 10 = 40 % in mode 2.
        in.rows.push_back(row("С101-0003", "С", "101", 2, 3));
        in.measureMode = c.mode;
        in.measureCodes = c.codes;
        const PricingResult r = PricingCore::CalcNormaCost(in);
        ASSERT_EQ(r.measure.has_value(), c.text != nullptr) << c.mode;
        if (c.text) {
            EXPECT_EQ(*r.measure, QString::fromLatin1(c.text)) << c.mode;
        }
    }
}

// An enlarged norm of a base "G" with its stored shares and one resource.
PricingInput enlargedRate(bool hiPrecision)
{
    PricingInput in = threeLineRate();
    in.kod = QStringLiteral("у01-01-001-01");
    in.tip = CodePage::toOem(u"у");
    in.calc.CalcUkrupWithHiPrecisionRound = hiPrecision;
    in.rows = {row("С101-0001", "С", "101", 3, 5.25L, 1.2L)};
    auto& ed = in.current.ed;
    // Five decimals, so that the two roundings differ: 1.23456 is kept with high precision and
    // becomes 1.23 without it.
    ed.C3PR_R = 1.23456L;
    ed.C4PR_R = -4;
    ed.OBORUD_R = 12.5L;
    ed.USENRB_R = true;
    ed.NR_BAS_R = 0.85L;
    ed.OBTEX_R = 2;
    in.current.c = {1000, 100, 200, 50, 700};
    // The values are dirty on purpose of the checks below: " 12.5abc" must come out as its leading
    // number 12.5, and " т " as the text without its blanks.
    in.indicators = {{"0002", "", "", "", "", " 12.5abc", ""}, {"0020", "", "", "", "", " т ", ""}};
    return in;
}

TEST(PricingCore, EnlargedRateFillsItsTextsAndIndicators)
{
    for (const bool hi : {false, true}) {
        const PricingResult r = PricingCore::CalcNormaCost(enlargedRate(hi));
        ASSERT_TRUE(r.enlarged);
        EXPECT_EQ(r.texts[0], hi ? "1.23456" : "1.23") << "9003";
        EXPECT_EQ(r.texts[1], "") << "a negative share is 0";
        EXPECT_EQ(r.texts[7], "*");
        EXPECT_EQ(r.texts[8], "0.85");
        EXPECT_EQ(r.texts[9], "");
        EXPECT_EQ(r.texts[18], "2") << "9032";
        // Two indicators were given and 17 come back: the pricing supplies the rest itself, and
        // the given ones are found in the list by ID, 0002 at place 0 and 0020 at place 14.
        ASSERT_EQ(r.indicators.size(), 17u);
        EXPECT_EQ(r.indicators[0].ID, "0002");
        EXPECT_EQ(r.indicators[0].VALUE_TEK, "12.5");
        EXPECT_EQ(r.indicators[8].ID, "0013");
        EXPECT_EQ(r.indicators[8].VALUE_TEK, "2") << "text 19";
        EXPECT_EQ(r.indicators[6].VALUE_TEK, "12.5") << "0011: the equipment";
        EXPECT_EQ(r.indicators[14].VALUE_TEK, "т");
        EXPECT_TRUE(r.indicatorFailure.isEmpty());
    }
}

TEST(PricingCore, AFailedIndicatorReadLeavesThePricesAndTexts)
{
    PricingInput in = enlargedRate(false);
    // Stands for a read that failed. The failure is reported in the result and not thrown, so the
    // caller still gets the rest of the pricing.
    in.indicatorsRead = false;
    const PricingResult r = PricingCore::CalcNormaCost(in);
    EXPECT_FALSE(r.indicatorFailure.isEmpty());
    EXPECT_TRUE(r.indicators.empty());
    EXPECT_EQ(r.texts[0], "1.23");
}

TEST(PricingCore, AnEquipmentPairOfAnEnlargedRateIsPricedAsEquipment)
{
    // A material of 3 at 5.25 priced apart (lower case): 15.75, in the
    // equipment of an enlarged rate whatever the setting of equipment.
    const struct {
        bool pair, calcOborud;
        long double c5, c14;
    } cases[] = {{true, true, 0, 15.75L}, {true, false, 0, 15.75L}, {false, true, 15.75L, 0}};
    for (const auto& c : cases) {
        PricingInput in = enlargedRate(false);
        in.rows = {row("с101-0001", "С", "101", 3, 5.25L, 1.2L)};
        in.rows[0].equipment = c.pair;
        in.calc.bCalcOborud = c.calcOborud;
        // Takes out the stored equipment of 12.5, so that whatever appears in component 14 comes
        // from the line.
        in.current.ed.OBORUD_R = 0;
        in.priceKind = 1;
        const PricingResult r = PricingCore::CalcNormaCost(in);
        const std::string what = std::string(c.pair ? "a pair" : "no pair") + (c.calcOborud ? ", on" : ", off");
        expectComponents(r.prices[0], {{5, c.c5}, {14, c.c14}}, what);
    }
}

// The limits of design and survey: 0014 a fixed amount of 1000 at both levels,
// 0008 and 0011 percentages (10 and 5) at level 2, in `unit008`.
std::vector<TLimitZatrat::stLimitZatrat> pirLimits(const char* unit008)
{
    auto limit = [](const char* id, const char* unit1, const char* value1, const char* unit2, const char* value2,
                    const char* price) {
        TLimitZatrat::stLimitZatrat l;
        l.ID_LIMIT = QString::fromLatin1(id);
        l.ED_IZ_W = QString::fromUtf8(unit1);
        l.LIMITVALUE = QString::fromLatin1(value1);
        l.EDIZ_TEK_W = QString::fromUtf8(unit2);
        l.LIMVAL_TEK = QString::fromLatin1(value2);
        l.LIMIT_CALC = QString::fromLatin1(price);
        l.LIMCAL_TEK = QString::fromLatin1(price);
        return l;
    };
    // Only the level 2 unit of 0008 varies; at level 1 it stays a percentage. The percentages have
    // no amount of their own and stand before the fixed 1000 they raise, so the order of the list
    // is not the order of the sum.
    return {limit("0008", "%", "10", unit008, "10", ""), limit("0011", "%", "5", "%", "5", ""),
            limit("0014", "руб.", "1000", "руб.", "1000", "1000")};
}

TEST(PricingCore, IndicatorsOfCostPerUnitAndDesignWork)
{
    // Design work 1000 * 1.1 * 1.05 = 1155; per unit of 0016, 0018, 0017 the
    // current cost (key 1), of 0016 the work and the 9032 value (2).
    const struct {
        const char *i0016, *i0017, *i0018;
        // Divided by 0016 = 4, the design work gives 1155 / 4 = 288.75 and the 9032 value 2 / 4 =
        // 0.5. A divisor of 0 must give an empty text instead of a division.
        const char *v0006, *v0008, *v0010, *v0022, *v0023; // null: the cost divided
    } cases[] = {
        {"4", "8", "5", nullptr, nullptr, nullptr, "288.75", "0.5"},
        {"0", "0", "0", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        PricingInput in = enlargedRate(false);
        in.calc.NotCalcLimitRubRub = true;
        in.limits = pirLimits("%");
        in.indicators = {{"0016", "", "", "", "", QString::fromLatin1(c.i0016), ""},
                         {"0017", "", "", "", "", QString::fromLatin1(c.i0017), ""},
                         {"0018", "", "", "", "", QString::fromLatin1(c.i0018), ""}};
        const PricingResult r = PricingCore::CalcNormaCost(in);
        ASSERT_TRUE(r.indicatorFailure.isEmpty()) << r.indicatorFailure.toStdString();
        std::map<QString, QString> value;
        for (const TTechPokazatel::stPokazateli& p : r.indicators)
            value[p.ID] = p.VALUE_TEK;
        const long double cost = r.prices[0].GetValue(1);
        ASSERT_GT(cost, 0);
        // Writes the expected quotient with the same function as the pricing's figures are
        // compared in, so the check is on the exact text and needs no tolerance.
        auto per = [&](const char* divisor) {
            return TForm1CalcTexts::WriteUnrounded(cost / NumberText::readFloatPrefix(QString::fromLatin1(divisor)));
        };
        const std::string what = std::string("0016 = ") + c.i0016;
        EXPECT_EQ(value["0003"], TForm1CalcTexts::WriteUnrounded(cost)) << what;
        EXPECT_EQ(value["0004"], "1155") << what;
        EXPECT_EQ(value["0006"], c.v0006 ? QString::fromLatin1(c.v0006) : per(c.i0016)) << what;
        EXPECT_EQ(value["0008"], c.v0008 ? QString::fromLatin1(c.v0008) : per(c.i0018)) << what;
        EXPECT_EQ(value["0010"], c.v0010 ? QString::fromLatin1(c.v0010) : per(c.i0017)) << what;
        EXPECT_EQ(value["0022"], QString::fromLatin1(c.v0022)) << what;
        EXPECT_EQ(value["0023"], QString::fromLatin1(c.v0023)) << what;
    }
}

TEST(PricingCore, AFailingIndicatorKeepsTheIndicatorsWrittenBeforeIt)
{
    // 0008 in roubles at level 2: the design work cannot be worked out.
    PricingInput in = enlargedRate(false);
    in.calc.NotCalcLimitRubRub = true;
    in.limits = pirLimits("руб.");
    const PricingResult r = PricingCore::CalcNormaCost(in);
    EXPECT_FALSE(r.indicatorFailure.isEmpty());
    // The design work is indicator 0004, next after these two. The list ends where it fails, so
    // later ones that do not depend on it, such as 0006, are missing as well.
    ASSERT_EQ(r.indicators.size(), 2u);
    EXPECT_EQ(r.indicators[0].ID, "0002");
    EXPECT_EQ(r.indicators[1].ID, "0003");
    EXPECT_EQ(r.texts[0], "1.23") << "the texts are complete";
}

// Every field of the results to the bit: the sets, overheads, the
// other-expense list with its prices, texts, measure and indicators.
std::string everyField(const PricingResult& r)
{
    std::string text = bits(r);
    char item[64];
    for (const long double v : r.overheads) {
        std::snprintf(item, sizeof item, " %La", v);
        text += item;
    }
    // The walk with First() and Next() keeps its place inside the list, so it runs on a copy and
    // leaves the constant result untouched.
    CcOtherExpensesNCS_List expenses = r.otherExpenses;
    expenses.First();
    Str::CStr id;
    CcOtherExpensesNCS e;
    while (expenses.Next(id, e)) {
        std::snprintf(item, sizeof item, " %La %La", e.GetPrice(1), e.GetPrice(2));
        text += "\n" + QString(id).toStdString() + item;
    }
    // The separator keeps neighbouring texts apart: without it a value that moved from one text to
    // the next, with an empty one beside it, would give the same string.
    for (const QString& t : r.texts)
        text += '|' + t.toStdString();
    // "none" tells a measure that was not worked out from one that came out as an empty text.
    text += "\nmeasure " + (r.measure ? r.measure->toStdString() : std::string("none"));
    for (const TTechPokazatel::stPokazateli& p : r.indicators)
        text += ' ' + p.ID.toStdString() + '=' + p.VALUE_TEK.toStdString();
    return text + ' ' + r.indicatorFailure.toStdString();
}

// An enlarged rate built once and given region after region gives the bits
// of a rate built afresh for each region, every set and the first alone;
// given the region's values in place where the region changes nothing else
// the build reads, built again elsewhere.
TEST(PricingRate, AnEnlargedRateRepricedRegionAfterRegionGivesTheBitsOfAFreshBuild)
{
    // The further region: other line prices and other values of its row.
    const auto further = [](PricingInput& in) {
        for (PricingRow& r : in.rows) {
            r.rv.Cena1 *= 1.3L;
            r.rv.Cena2 *= 0.7L;
            r.rv.TRUD_4 += 0.25L;
            r.baseCena1 *= 1.1L;
        }
        auto& ed = in.current.ed;
        ed.C3PR_R = 2.5L;
        // The values move in both directions, so that a leftover of the earlier region is seen.
        // This one goes from -4, an empty text, to a filled one; USENRB_R goes from set to clear,
        // and its "*" has to disappear.
        ed.C4PR_R = 3.75L;
        ed.OBORUD_R = 40;
        ed.NR_PRC_R = 95;
        ed.SP_PRC_R = 50;
        ed.NR_R = 12;
        ed.SP_R = 7;
        ed.USENRB_R = false;
        ed.USESPT_R = true;
        ed.SP_TEK_R = 0.9L;
        ed.OBTEX_R = 5;
        ed.OBING_R = 1.5L;
        ed.TEXEKPOK = 3;
        in.current.c = {1500, 160, 220, 70, 900};
    };
    const auto baseRegion = [](PricingInput& in, long double scale) {
        // Copies the current values as they are at the moment of the call. For the further region
        // this runs after further(), so fields not overwritten below carry that region's values; a
        // line at 5.25 is then 6.825, and its base price at scale 1.5 is 6.825 / 3 = 2.275.
        PricingRegionValues base = in.current;
        base.c = {900 * scale, 80 * scale, 150 * scale, 30 * scale, 500 * scale};
        base.ed.NR_PRC_R = 90 * scale;
        base.ed.SP_PRC_R = 45 * scale;
        base.ed.NR_CUR_R = 3 * scale;
        base.ed.KNRCUR_R = scale;
        base.ed.K3PRCR_R = 1.2L * scale;
        in.baseRegion = base;
        for (PricingRow& r : in.rows) {
            r.baseCena1 = r.rv.Cena1 / (2 * scale);
            r.baseCena2 = r.rv.Cena2 / (2 * scale);
        }
    };
    const auto lines = [](PricingInput& in) {
        in.rows = {row("С101-0001", "С", "101", 3, 5.25L, 1.2L), row("з1-100-1", "З", "1", 2.5L, 10),
                   row("х91-0101", "Х", "91", 2, 100, 30, 1.5L), row("с101-0002", "С", "101", 4, 3.5L, 0.4L),
                   row("Н12", "Н", "", 15, 0)};
        // Index 3 is с101-0002, the lower-case material of 4 * 3.5 = 14. Inserting a row before it
        // would put the mark on another line.
        in.rows[3].equipment = true;
        in.accrualKinds = {{12, 'K'}};
    };
    const struct Case {
        const char* what;
        // `both` changes `a` before `b` is copied from it, `first` then changes `a` alone, and
        // `next` changes `b` alone after further(). What must not differ between the regions
        // belongs in `both`.
        std::function<void(PricingInput&)> both, first, next;
        bool refilled;
    } cases[] = {
        {"one line", {}, {}, {}, true},
        {"several lines, an equipment pair", lines, {}, {}, true},
        {"equipment priced, high precision",
         [&](PricingInput& in) {
             lines(in);
             in.calc.bCalcOborud = true;
             in.calc.CalcUkrupWithHiPrecisionRound = true;
         },
         {},
         {},
         true},
        {"the other-expense list taken after the sets", [](PricingInput& in) { in.listOrder = false; }, {}, {}, true},
        {"price index 1", [](PricingInput& in) { in.priceKind = 0; }, {}, {}, true},
        {"the same limits",
         [](PricingInput& in) {
             in.calc.NotCalcLimitRubRub = true;
             in.limits = pirLimits("%");
         },
         {},
         {},
         true},
        {"indicators of each region",
         [](PricingInput& in) {
             // The limits are equal in both regions and only an indicator differs, which must not
             // cause a new build.
             in.limits = pirLimits("%");
             in.indicators = {{"0016", "", "", "", "", "4", ""}, {"0018", "", "", "", "", "5", ""}};
         },
         {},
         [](PricingInput& in) { in.indicators[0].VALUE = QStringLiteral("8"); },
         true},
        {"both with a base region", lines, [&](PricingInput& in) { baseRegion(in, 1); },
         [&](PricingInput& in) { baseRegion(in, 1.5L); }, true},
        {"of a base M with a base region",
         [&](PricingInput& in) {
             lines(in);
             in.baseKind = 'M';
         },
         [&](PricingInput& in) { baseRegion(in, 1); }, [&](PricingInput& in) { baseRegion(in, 1.5L); }, true},
        {"of another kind, the lines the sets price from the norm's own",
         [&](PricingInput& in) {
             lines(in);
             // The kind becomes Е while the code stays that of the enlarged rate, so the case also
             // holds repricing in place for a rate of that kind.
             in.tip = CodePage::toOem(u"Е");
             in.rows.push_back(row("х90-0001", "Х", "90", 1, 4.5L, 2.25L, 0.5L));
             in.rows.push_back(row("с900-0001", "С", "900", 1, 6.5L, 1.5L));
             in.rows.push_back(row("с900-0002", "С", "900", 1, 3.25L));
             in.current.special = {7.5L, 2.5L, 1.25L, 3.5L, 0.75L, 1.5L, 0};
         },
         {},
         [](PricingInput& in) { in.current.special = {9, 3, 2, 4.5L, 1, 2, 0}; },
         true},
        {"of a base 4, its calculation adding labour lines",
         [&](PricingInput& in) {
             lines(in);
             // The calculation adds lines to the norm here. Pricing `b` twice and then returning
             // to `a` would show lines left over from an earlier calculation.
             in.baseKind = '4';
             in.trudNorms = {{QStringLiteral("А1"), CcKodSplit("А", "     1", "     ", "     "), {}},
                             {QStringLiteral("А3"), CcKodSplit("А", "     3", "     ", "     "), {}}};
         },
         {},
         {},
         true},
        {"other limits",
         {},
         [](PricingInput& in) { in.limits = pirLimits("%"); },
         [](PricingInput& in) { in.limits = pirLimits("руб."); },
         false},
        {"a base region gained", lines, {}, [&](PricingInput& in) { baseRegion(in, 1); }, false},
        {"a row more", {}, {}, [](PricingInput& in) { in.rows.push_back(row("с101-0003", "С", "101", 2, 7)); }, false},
        {"the builder's overheads",
         [](PricingInput& in) {
             in.bur.BUR_NR_SP_TRUD = true;
             in.bur.BUR_ZP_Hour = 12.5L;
             in.bur.BUR_SP_Norma = 8;
         },
         {},
         {},
         false},
        {"a measure",
         [](PricingInput& in) {
             in.measureMode = 1;
             in.measureCodes = {QStringLiteral("С101-0001")};
         },
         {},
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PricingInput a = enlargedRate(false);
        // Set before `both` runs, so a case can override them: "price index 1" puts the price kind
        // back to 0, the index being the kind plus one.
        a.priceKind = 1;
        a.listOrder = true;
        a.storedOverheads = true;
        if (c.both)
            c.both(a);
        PricingInput b = a;
        if (c.first)
            c.first(a);
        further(b);
        if (c.next)
            c.next(b);
        const std::string own = everyField(PricingCore::CalcNormaCost(a));
        const std::string fresh = everyField(PricingCore::CalcNormaCost(b));
        ASSERT_NE(own, fresh) << "the regions' results differ";
        for (const PricingRate::Sets sets : {PricingRate::Sets::All, PricingRate::Sets::FirstOnly}) {
            PricingRate rate(a, sets);
            // `own` comes from a pricing of every set, so for these rates the result must be whole
            // in each field even when the first set alone is asked for.
            EXPECT_EQ(everyField(rate.Price(a, true)), own);
            rate.SetRegion(b);
            EXPECT_EQ(rate.Rebuilt(), !c.refilled);
            EXPECT_FALSE(rate.Norma().IsCalculated());
            EXPECT_EQ(everyField(rate.Price(b, true)), fresh);
            // No SetRegion() in between: pricing twice must not add anything to what the first
            // pricing left in the norm.
            EXPECT_EQ(everyField(rate.Price(b)), fresh) << "priced again in the same region";
            rate.SetRegion(a);
            EXPECT_EQ(everyField(rate.Price(a)), own) << "and back";
            // The lines' prices given apart.
            const GivenPrices pa(a), pb(b);
            const PricingInput aBlind = blind(a), bBlind = blind(b);
            PricingRate given(aBlind, sets, &pa.source);
            EXPECT_EQ(everyField(given.Price(aBlind, true)), own);
            given.SetRegion(bBlind, &pb.source);
            EXPECT_EQ(everyField(given.Price(bBlind, true)), fresh) << "given apart";
        }
    }
}

} // namespace pricing_core_test

namespace pricing_core_test {

// The first set alone leaves the norm's Calc out only where nothing it reads
// differs, and gives the bits of the Calc then the set, built and repriced
// (a further region with labour stored, which the Calc puts to 0).
TEST(PricingRate, TheFirstSetWithoutTheCalcOnlyWhereItReadsNothingOfIt)
{
    const struct {
        const char* what;
        int priceKind;
        std::function<void(PricingInput&)> change;
        // Expected only for price kinds 1 and 2, and lost again with closing algorithm 2, base M,
        // kind т, limits or a norm priced as a resource. A new input that the calculation reads
        // needs a case here with `false`.
        bool withoutCalc;
    } cases[] = {
        {"price index 2", 1, [](PricingInput&) {}, true},
        {"price index 3", 2, [](PricingInput&) {}, true},
        {"price index 1", 0, [](PricingInput&) {}, false},
        {"price index 4", 3, [](PricingInput&) {}, false},
        {"closing algorithm 1", 2, [](PricingInput& in) { in.calc.VariantCalc_OkruglCenaResurs = 0; }, true},
        {"closing algorithm 2", 2, [](PricingInput& in) { in.roundingVariant = 2; }, false},
        {"base M", 1, [](PricingInput& in) { in.baseKind = 'M'; }, false},
        {"kind т", 2, [](PricingInput& in) { in.tip = CodePage::toOem(u"т"); }, false},
        {"limits", 1, [](PricingInput& in) { in.limits = pirLimits("%"); }, false},
        {"priced as a resource", 2,
         [](PricingInput& in) {
             in.kod = QStringLiteral("С101-0009");
             in.tip = CodePage::toOem(u"С");
             in.split = pricing_test::split("С", "101", "", "0009");
         },
         false},
    };
    // The sets (builderLabour is left 0 without the Calc).
    const auto priced = [](PricingRate& rate, const PricingInput& in) {
        // An error counts as a result: if the full way throws, the short one must throw with the
        // same text, and the comparison goes on instead of ending the test.
        try {
            const PricingResult r = rate.Price(in, true);
            std::string text;
            for (const CcPrices& set : r.prices)
                text += bits(set);
            return text;
        } catch (const CcExc& e) {
            return std::string("error ") + e.what();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PricingInput a = threeLineRate();
        a.priceKind = c.priceKind;
        c.change(a);
        PricingInput b = a;
        for (PricingRow& r : b.rows)
            r.rv.Cena1 *= 1.25L;
        // The last three values are 0 in `a`, so this region is the one that shows whether stored
        // labour slips through when the calculation is left out.
        b.stored = {140, 35, 12, 44, 2.5L, 7.25L, 1.5L};
        for (const PricingRate::Sets sets : {PricingRate::Sets::All, PricingRate::Sets::FirstOnly}) {
            PricingRate fast(a, sets), whole(a, sets);
            // The reference: a rate forced to calculate. It is set once before the first pricing
            // and has to hold across SetRegion(), which the last check of the loop confirms.
            whole.AlwaysCalc(true);
            EXPECT_EQ(priced(fast, a), priced(whole, a));
            // Speaks of the latest pricing, so it is asked after each one: first for the built
            // rate, then for the repriced one.
            EXPECT_EQ(fast.PricedWithoutCalc(), c.withoutCalc);
            fast.SetRegion(b);
            whole.SetRegion(b);
            EXPECT_EQ(priced(fast, b), priced(whole, b)) << "further region";
            EXPECT_EQ(fast.PricedWithoutCalc(), c.withoutCalc);
            EXPECT_FALSE(whole.PricedWithoutCalc());
        }
    }
}

} // namespace pricing_core_test
