// The estimate's element list, its calculation options and calculation, its
// price index and the machinists' labour from exchange records.

#include "pricing/CcSmeta.h"
#include "core/CcExc.h"
#include "pricing/CcNorma.h"
#include "pricing/ClResExchange.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace smeta_test {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// Each test builds its own, so no element, option or calculated state passes from one test to
// another. The constructor sets up everything but the elements; rounding sets and accruals are in
// place before the first Calc.
struct Fixture {
    ParamSmeta smeta;

    Fixture()
    {
        prepareSmeta(smeta, 'G');
        smeta.SetRoundSets(calcRoundSets());
        smeta.GetNachisForChange().Set(46, accrual(100));
    }
    // The norm is built as a local and InsertElement stores its own element, so the reference
    // returned is to the one in the list, and edits through it reach the estimate. Both wages go
    // under key 2, the first at price level 1 and the second at level 2.
    CcNorma& addNorma(const char* kod, long double quantity, long double wages1 = 0, long double wages2 = 0)
    {
        CcNorma norma(&smeta);
        norma.Set(kod, split("Е", "1", "1", "1"), "м3", quantity, "", false);
        norma.EditSourcePrices(1).SetValue(2, wages1);
        norma.EditSourcePrices(2).SetValue(2, wages2);
        return static_cast<CcNorma&>(smeta.InsertElement(norma));
    }
    // The cast is unchecked, so the position must be that of a norm. Positions count every element
    // of the list, whatever its kind.
    CcNorma& norma(int position) { return static_cast<CcNorma&>(smeta.GetElement(position)); }
};

TEST(CcSmeta, CalcNumbersTheNorms)
{
    Fixture f;
    f.addNorma("Е1-1", 1, 10);
    f.smeta.InsertElement(CcSmetaRazdel());
    // A norm of zero quantity still takes a number in the estimate, but it is left out of the
    // second count.
    f.addNorma("Е1-2", 0, 10);
    f.smeta.InsertElement(CcSmetaPrimechanie());
    f.addNorma("Е1-3", 2, 10);
    f.smeta.Calc(false);
    EXPECT_TRUE(f.smeta.IsCalculated());
    // Positions 0, 2 and 4 are numbered 1, 2 and 3, because the elements between the norms take no
    // number. The count of non-zero norms runs 1, 0, 2: the norm without quantity gets 0 and
    // doesn't advance it, so the next one gets 2, not 3.
    const struct {
        int position, number, nonZero;
    } expected[] = {{0, 1, 1}, {2, 2, 0}, {4, 3, 2}};
    for (const auto& e : expected) {
        EXPECT_EQ(f.norma(e.position).GetNumInSmeta(), e.number) << e.position;
        EXPECT_EQ(f.norma(e.position).GetNumNonZero(), e.nonZero) << e.position;
        EXPECT_TRUE(f.norma(e.position).IsCalculated()) << e.position;
    }
    // Wages of 10 per unit times the quantity 2.
    EXPECT_EQ(f.norma(4).GetQuantityPrices(1).GetValue(2), 20.0L);

    // A resource of its own is accepted into the list but not calculated.
    CcResource line(&f.smeta, nullptr);
    line.Set("С1-1", split("С", "1"), "", "", 1, false, 0);
    f.smeta.InsertElement(line);
    EXPECT_THROW(f.smeta.Calc(false), CcExc_SmetaElementsBadElement);
    // The estimate was calculated before the resource went in, so that earlier state must not
    // survive the refused calculation.
    EXPECT_FALSE(f.smeta.IsCalculated());
}

TEST(CcSmeta, CalcOptionsThatInvalidate)
{
    // The fields stand in the order in which the cases fill them by position. Moving one would
    // give the cases other settings, and between fields of like type the compiler would not
    // object.
    struct Options {
        unsigned char level, levels;
        int p14, p15;
        bool p13, p9, p10;
        int p0;
    };
    struct Case {
        const char* what;
        Options before, after;
        bool calculated;
    };
    const Options base1{1, 1, 2, 1, false, false, false, 0};
    const Options base2{2, 1, 2, 1, false, false, false, 0};
    // Going from level 2 to 1 keeps the calculation, as level 2 prices the norms at level 1 as
    // well; going from 1 to 2 needs prices not yet worked out. Parameter 14 likewise matters only
    // at level 2.
    const Case cases[] = {
        {"the same twice", base1, base1, true},
        {"parameter 0 alone", base1, {1, 1, 2, 1, false, false, false, 2}, false},
        {"parameter 10 alone", base1, {1, 1, 2, 1, false, false, true, 0}, false},
        {"2 to 1", base2, base1, true},
        {"1 to 2", base1, base2, false},
        {"parameter 14 at level 1", base1, {1, 1, 1, 1, false, false, false, 0}, true},
        {"parameter 14 at level 2", base2, {2, 1, 1, 1, false, false, false, 0}, false},
        {"two levels", base1, {1, 2, 2, 1, false, false, false, 0}, false},
    };
    const auto set = [](CcSmeta& smeta, const Options& o) {
        smeta.SetCalcOptions(o.level, o.levels, o.p14, o.p15, o.p13, o.p9, o.p10, o.p0);
    };
    for (const Case& c : cases) {
        Fixture f;
        f.addNorma("Е1-1", 1, 10, 20);
        set(f.smeta, c.before);
        f.smeta.Calc(false);
        // Without this the cases that expect an invalidated estimate would pass on one that was
        // never calculated.
        ASSERT_TRUE(f.smeta.IsCalculated()) << c.what;
        set(f.smeta, c.after);
        EXPECT_EQ(f.smeta.IsCalculated(), c.calculated) << c.what;
        EXPECT_EQ(f.norma(0).IsCalculated(), c.calculated) << c.what;
        // The new options are stored in every case, also where the calculation stands.
        EXPECT_EQ(f.smeta.GetPriceLevel(), c.after.level) << c.what;
        EXPECT_EQ(f.smeta.GetPriceLevelCount(), c.after.levels) << c.what;
        EXPECT_EQ(f.smeta.GetParams().GetInt(cSmeta::spCorrectionsVariant), c.after.p0) << c.what;
    }
}

TEST(CcSmeta, ElementList)
{
    Fixture f;
    CcNorma& first = f.addNorma("Е1-1", 1);
    CcSmetaIndex index;
    index.GetValues().SetValue(2, 1.5L);
    // Inserting at 0 moves the first norm to position 1 but not in memory: the reference taken
    // before the insertion still names the same element.
    f.smeta.InsertElement(index, 0);
    f.addNorma("Е1-2", 1);
    ASSERT_EQ(f.smeta.GetElements().Count(), 3u);
    EXPECT_EQ(f.smeta.GetElement(0).GetKind(), CcSmetaElement::kIndex);
    EXPECT_EQ(&f.smeta.GetElement(1), &first);
    EXPECT_EQ(first.GetSmeta(), &f.smeta);

    // With three elements an insertion may go at 3, the end, while a deletion at 3 is already out
    // of range. A bare CcSmetaElement is refused for its kind, not its position.
    EXPECT_THROW(f.smeta.InsertElement(index, 4), CcExc_SmetaElementsOutOfRange);
    EXPECT_THROW(f.smeta.InsertElement(index, -2), CcExc_SmetaElementsOutOfRange);
    EXPECT_THROW(f.smeta.InsertElement(CcSmetaElement(&f.smeta)), CcExc_SmetaElementsBadElement);
    EXPECT_THROW(f.smeta.DeleteElement(3), CcExc_SmetaElementsOutOfRange);
    EXPECT_EQ(f.smeta.GetElements().Count(), 3u) << "nothing inserted or deleted";
    f.smeta.InsertElement(index, 3);
    EXPECT_EQ(f.smeta.GetElements().Count(), 4u) << "at the count: the end";

    Str::CStr kod = "x";
    EXPECT_EQ(f.smeta.GetIndexValuesFor(f.norma(2), &kod).GetValue(2), 1.5L);
    EXPECT_EQ(f.smeta.FindElement(&first), 1);
    // This norm names the estimate as its owner but was never inserted. Being in the list is what
    // counts, so it gets no index values and the position -1.
    const CcNorma outside(&f.smeta);
    EXPECT_EQ(f.smeta.GetIndexValuesFor(outside, &kod).Count(), 0);
    EXPECT_EQ(f.smeta.FindElement(&outside), -1);

    // A copy of the estimate holds copies of the elements, bound to it.
    const CcSmeta copy(f.smeta);
    ASSERT_EQ(copy.GetElements().Count(), 4u);
    const auto& copied = static_cast<const CcNorma&>(copy.GetElement(1));
    EXPECT_NE(&copied, &first);
    EXPECT_EQ(copied.GetSmeta(), &copy);
    EXPECT_EQ(copied.GetKod(), "Е1-1");

    f.smeta.DeleteElement(0);
    EXPECT_EQ(f.smeta.FindElement(&first), 0);
    // The norm that `first` refers to goes with the contents, so the reference must not be used
    // after this.
    f.smeta.ClearContents();
    EXPECT_EQ(f.smeta.GetElements().Count(), 0u);
}

// An index is the level 2 sum of a key over all norms divided by its level 1 sum. Key 2 gives (150
// + 100) / (100 + 50) = 1.6667 and key 3 gives 30 / 20 = 1.5. Key 1 covers all costs: (250 + 30 +
// 40) / (150 + 20) = 1.8824. Key 5 has 40 at level 2 and nothing at level 1, so it gets no index
// of its own, yet its 40 counts in key 1.
TEST(CcSmeta, CalcIndex)
{
    Fixture f;
    f.smeta.SetCalcOptions(2, 1, 1, 1, false, false, false, 0);
    CcNorma& first = f.addNorma("Е1-1", 1, 100, 150);
    first.EditLevelValues(2).SetValue(301, 12);
    first.EditLevelValues(2).SetValue(302, 7);
    CcNorma& second = f.addNorma("Е1-2", 1, 50, 100);
    second.EditSourcePrices(1).SetValue(3, 20);
    second.EditSourcePrices(2).SetValue(3, 30);
    second.EditSourcePrices(2).SetValue(5, 40);
    f.smeta.GetSmetaInfo().SmetaNumber = "02-01";
    f.smeta.GetSmetaInfo().SmetaNaim = "Смета";
    f.smeta.GetSmetaInfo().ObjectKod = "ОБ1";
    f.smeta.GetSmetaInfo().ObjectNaim = "Объект";

    StandInCollector collector;
    f.smeta.AddCalcIndexTo(collector);
    ASSERT_EQ(collector.indexes.count("02-01"), 1u);
    const CcCalcIndex& index = collector.indexes.at("02-01");
    EXPECT_EQ(index.GetName(), "Смета");
    EXPECT_EQ(index.GetRazdelCode(), "ОБ1");
    EXPECT_EQ(collector.razdels.at("ОБ1").GetName(), "Объект");
    const CcValues& values = index.GetValues();
    EXPECT_EQ(decimal(values.GetValue(1)), decimal(parse("1.8824")));
    EXPECT_EQ(decimal(values.GetValue(2)), decimal(parse("1.6667")));
    EXPECT_EQ(decimal(values.GetValue(3)), decimal(parse("1.5")));
    EXPECT_FALSE(values.Contains(4)) << "no level-1 sum";
    EXPECT_FALSE(values.Contains(5)) << "no level-1 sum";
    // Keys 301 and 302 are carried over as they are, not divided by a level 1 sum.
    EXPECT_EQ(values.GetValue(301), 12.0L);
    EXPECT_EQ(values.GetValue(302), 7.0L);
    EXPECT_EQ(f.smeta.GetValues().GetValue(301), 12.0L);
    EXPECT_EQ(f.smeta.GetParams().GetFlag(cSmeta::spValuesFromSmeta), 1) << "stays set";
    EXPECT_TRUE(collector.HasRoundSets());

    // An estimate without norms still hands over one index. With no sums to divide, key 1 is
    // absent rather than 0.
    StandInCollector empty;
    Fixture none;
    none.smeta.AddCalcIndexTo(empty);
    ASSERT_EQ(empty.indexes.size(), 1u);
    EXPECT_EQ(empty.indexes.begin()->second.GetValues().GetValue(301), 0.0L);
    EXPECT_FALSE(empty.indexes.begin()->second.GetValues().Contains(1));
}

TEST(CcSmeta, MachinistsLabourFromExchangeRecords)
{
    Fixture f;
    ClResExchanges records;
    EXPECT_TRUE(f.smeta.MakeNormaFromExchanges(records, "Е1-1"));
    EXPECT_TRUE(records.empty());

    const unsigned char placeholder = 0xD3; // У
    // The text after the code parts and the placeholder byte is the quantity, and the last text is
    // the labour per unit; their product is what a record adds. The rows between the machines
    // would add 7 x 9 and 3 x 4 if they were counted.
    records.Add("Х1-1", split("Х", "1", "", "1"), 0, "2", "50", "20", "1.5");
    records.Add("У", split("У", "1"), placeholder, "7", "1", "1", "9");
    records.Add("Х1-2", split("Х", "1", "", "2"), 0, "0.5", "10", "5", "0.5");
    records.Add("С1-1", split("С", "1", "", "1"), 0, "3", "10", "", "4");
    records.Add("Х1-3", split("Х", "1", "", "3"), 0, "оши", "10", "5", "4");
    EXPECT_TRUE(f.smeta.MakeNormaFromExchanges(records, "Е1-1"));
    // Five records went in, and the labour record is appended as the sixth.
    ASSERT_EQ(records.Count(), 6);
    const ClResExchange& labour = records.back();
    EXPECT_EQ(labour.GetKod(), "З1000-0001");
    EXPECT_EQ(labour.GetKodSplit().GetPartText(2), "1000");
    EXPECT_EQ(labour.GetRashod(), "3.25")
        << "2 x 1.5 + 0.5 x 0.5; the placeholder, the material and a bad number count nothing";

    // A labour record already there is the one rewritten.
    ClResExchanges withLabour;
    withLabour.Add("З1000-0001", split("З", "1000", "", "1"), 0, "", "", "", "");
    withLabour.Add("Х1-1", split("Х", "1", "", "1"), 0, "2", "50", "20", "1.5");
    // The labour record keeps its place at the front, and its empty quantity becomes 2 x 1.5 = 3,
    // so no second labour record appears.
    f.smeta.MakeNormaFromExchanges(withLabour, "Е1-1");
    ASSERT_EQ(withLabour.Count(), 2);
    EXPECT_EQ(withLabour.front().GetRashod(), "3");
}

} // namespace smeta_test
