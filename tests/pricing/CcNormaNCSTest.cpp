// The steps of enlarged norms: limited other expenses one at a time and in
// their chain, design and survey work, overheads and profit, percentage
// lines, special lines and the share figures of listed lines.

#include "core/CcExc.h"
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace norma_ncs_test {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

CcOtherExpensesNCS expense(const char* id, unsigned char unit1, long double value1, unsigned char unit2 = 0,
                           long double value2 = 0)
{
    CcOtherExpensesNCS e;
    e.SetId(id);
    e.SetUnit(unit1, 1);
    e.SetValue(value1, 1);
    e.SetUnit(unit2, 2);
    e.SetValue(value2, 2);
    return e;
}

struct Norm {
    ParamSmeta smeta;
    FailingNorma norma{&smeta};

    explicit Norm(char base = 'G', const char* kod = "У01-01-001-01")
    {
        prepareSmeta(smeta, base);
        smeta.SetRoundSets(calcRoundSets());
        smeta.GetNachisForChange().Set(46, accrual(100));
        params().SetFlag(cSmeta::spHiPrecisionRound, 0);
        norma.Set(kod, split("У", "1", "1", "1"), "", 1, "", false);
    }
    CcSmetaParams& params() { return smeta.EditParams(); }
    CcOtherExpensesNCS_List& limits() { return norma.GetOtherExpensesNCS(); }
    CcResource& add(const char* kod, const char* letter, const char* sbor, long double q, const Components& a)
    {
        CcResource line(&smeta, &norma);
        line.Set(kod, split(letter, sbor), "", "", q, false, 0);
        for (const auto& [key, value] : a)
            line.EditSourcePrices(1).SetValue(key, value);
        norma.AddResourceLine(line);
        return norma.GetResourcesCalc().Get(norma.GetResourcesCalc().Count() - 1);
    }
    long double apply(const char* code, long double base, unsigned char level, bool noStore = false)
    {
        return norma.ApplyNCSOperationToCurrent(base, code, limits(), level, 2, noStore);
    }
};

TEST(CcNormaNCS, ApplyOneExpenseByUnitAndLevel)
{
    enum Outcome { Amount, NotSet, Wrong, Unknown };
    struct Case {
        const char* what;
        CcOtherExpensesNCS item;
        unsigned char level;
        bool fixedIndex;
        const char* code;
        Outcome outcome;
        long double amount;
        long double stored; // the item's price of the level afterwards
    };
    const long double untouched = -1;
    const Case cases[] = {
        {"percent", expense("0001", kUnitPercent, 2.5L), 1, false, "0001", Amount, 25, 25},
        {"roubles", expense("0001", kUnitRub, 40.004L), 1, false, "0001", Amount, 40, 40},
        {"coefficient", expense("0001", kUnitKoef, 0.5L), 1, false, "0001", Amount, 500, 500},
        {"no unit", expense("0001", kUnitOther, 1), 1, false, "0001", NotSet, 0, untouched},
        {"thousands", expense("0001", kUnitThousandRub, 1), 1, false, "0001", Wrong, 0, untouched},
        {"index at level 1", expense("0001", kUnitIndex, 1), 1, false, "0001", Wrong, 0, untouched},
        {"unit 6", expense("0001", 6, 1), 1, false, "0001", Unknown, 0, untouched},
        {"roubles both, not indexed", expense("0001", kUnitRub, 100, kUnitRub, 123.456L), 2, false, "0001", Amount,
         123.456L, untouched},
        {"roubles both, indexed", expense("0001", kUnitRub, 100, kUnitRub, 123.456L), 2, true, "0001", Amount, 750,
         750},
        {"roubles both, indexed 0003", expense("0003", kUnitRub, 100, kUnitRub, 0), 2, true, "0003", Amount, 200, 200},
        {"percent at 2", expense("0001", kUnitRub, 1, kUnitPercent, 3), 2, false, "0001", Amount, 30, 30},
        {"index at 2", expense("0001", kUnitPercent, 1, kUnitIndex, 1.5L), 2, false, "0001", Amount, 15, 15},
        {"coefficient at 2", expense("0001", kUnitRub, 1, kUnitKoef, 0.25L), 2, false, "0001", Amount, 250, 250},
        {"no unit at 2", expense("0001", kUnitRub, 1, kUnitOther, 1), 2, false, "0001", NotSet, 0, untouched},
        {"thousands at 2", expense("0001", kUnitRub, 1, kUnitThousandRub, 1), 2, false, "0001", Wrong, 0, untouched},
        {"unit 9 at 2", expense("0001", kUnitRub, 1, 9, 1), 2, false, "0001", Unknown, 0, untouched},
        {"missing", expense("0001", kUnitPercent, 2), 1, false, "0002", Amount, 0, untouched},
    };
    for (const Case& c : cases) {
        Norm n;
        n.params().SetFlag(cSmeta::spBaseTL, 1);
        n.norma.SetIndexFixedNCS(c.fixedIndex);
        n.norma.SetIndexNCS(7.5L);
        n.norma.SetIndexNCS0003(2);
        CcOtherExpensesNCS item = c.item;
        item.SetPrice(10, 1); // the level-1 amount an index multiplies
        item.SetPrice(untouched, 2);
        if (c.level == 1)
            item.SetPrice(untouched, 1);
        n.limits().Add(item);
        const char* code = c.code;
        switch (c.outcome) {
        case Amount:
            EXPECT_EQ(decimal(n.apply(code, 1000, c.level)), decimal(c.amount)) << c.what;
            break;
        case NotSet:
            EXPECT_THROW(n.apply(code, 1000, c.level), CcExc_NotSetOtherExpensesNCS_Unit) << c.what;
            break;
        case Wrong:
            EXPECT_THROW(n.apply(code, 1000, c.level), CcExc_WrongOtherExpensesNCS_Unit) << c.what;
            break;
        case Unknown:
            EXPECT_THROW(n.apply(code, 1000, c.level), CcExc_UnknownOtherExpensesNCS_Unit) << c.what;
            break;
        }
        EXPECT_EQ(decimal(n.limits().Get(c.item.GetId()).GetPrice(c.level)), decimal(c.stored)) << c.what;
        EXPECT_EQ(n.limits().Count(), 1) << c.what;
    }
}

TEST(CcNormaNCS, ApplyWithoutStoringAndAtOtherLevels)
{
    Norm n;
    n.limits().Add(expense("0001", kUnitPercent, 2.5L));
    EXPECT_EQ(decimal(n.apply("0001", 1000, 1, true)), decimal(25));
    EXPECT_EQ(n.limits().Get("0001").GetPrice(1), 0);
    EXPECT_EQ(n.apply("0001", 1000, 3), 0);
}

TEST(CcNormaNCS, DesignWorkIncluded)
{
    struct Case {
        const char* what;
        bool with0014;
        unsigned char unit0008;
        unsigned char unit0011;
        long double pir;
        const char* error; // the general text of the unit error
    };
    const Case cases[] = {
        {"percent", true, kUnitPercent, kUnitPercent, 1155, nullptr},
        {"0008 in roubles", true, kUnitRub, kUnitRub, 0, "ID = 0008"},
        {"0011 in roubles", true, kUnitPercent, kUnitRub, 0, "ID = 0011"},
        {"without 0014", false, kUnitRub, kUnitRub, 0, nullptr},
    };
    for (const Case& c : cases) {
        Norm n;
        if (c.with0014) {
            CcOtherExpensesNCS e = expense("0014", kUnitPercent, 0, kUnitPercent, 0);
            e.SetPrice(1000, 2);
            n.limits().Add(e);
        }
        n.limits().Add(expense("0008", kUnitPercent, 0, c.unit0008, 10));
        n.limits().Add(expense("0011", kUnitPercent, 0, c.unit0011, 5));
        n.norma.SetPokazatel0016(10);
        if (!c.error) {
            EXPECT_EQ(decimal(n.norma.GetVtomChislePIR()), decimal(c.pir)) << c.what;
            EXPECT_EQ(decimal(n.norma.GetPIRPer0016()), decimal(c.pir / 10)) << c.what;
            continue;
        }
        try {
            n.norma.GetVtomChislePIR();
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const CcExc_UnitInLimitNCS_NotPercent& e) {
            EXPECT_EQ(e.GeneralText(), Str::CStr(c.error)) << c.what;
        }
    }
    Norm n;
    n.norma.SetPricesTek([] {
        CcPrices p;
        p.SetValue(1, 500);
        return p;
    }());
    EXPECT_EQ(n.norma.GetTekPer0016(), 0) << "indicator 0016 is 0";
    n.norma.SetPokazatel0018(4);
    EXPECT_EQ(decimal(n.norma.GetTekPer0018()), decimal(125));
}

TEST(CcNormaNCS, CompositionUpToTheFullCost)
{
    Norm n;
    n.norma.SetNCS(true);
    n.limits().Add(expense("0001", kUnitPercent, 2));
    n.limits().Add(expense("0002", kUnitPercent, 1));
    n.limits().Add(expense("0014", kUnitPercent, 3));
    n.limits().Add(expense("0011", kUnitPercent, 5));
    n.limits().Add(expense("0008", kUnitPercent, 2));
    for (const auto& [key, value] : Components{{2, 100}, {3, 50}, {5, 200}, {301, 30}, {302, 20}, {14, 400}})
        n.norma.EditSourcePrices(1).SetValue(key, value);
    const CcPrices set = CcPrices::CalcVariantForNorma(n.norma, 1, 4, true);
    expectComponents(set, {{9070, 81.97L}, {1, 881.97L}, {18, 12}}, "composition");
    EXPECT_FALSE(set.Contains(9071)) << "no 0019 step outside M and у10 norms";
    const Components stored = {{1, 8}, {2, 4.08L}, {14, 12}, {11, 40.6L}, {8, 17.29L}};
    for (const auto& [id, price] : stored) {
        const Str::CStr code = QString::number(id).rightJustified(4, u'0');
        EXPECT_EQ(decimal(n.limits().Get(code).GetPrice(1)), decimal(price)) << code.toStdString();
    }
}

TEST(CcNormaNCS, CompositionOfAnMtsnNorm)
{
    Norm n;
    n.norma.SetBaseType('M');
    n.limits().Add(expense("0017", kUnitPercent, 0, kUnitRub, 5));
    CcPrices set;
    set.SetValue(2, 100);
    n.norma.CalcNCSComposition(set, 2);
    expectComponents(set, {{9071, 0}, {9072, 0}, {1, 105}, {18, 5}}, "M at level 2");
    EXPECT_TRUE(set.Contains(9071) && set.Contains(9072));
    EXPECT_FALSE(n.limits().Exists("0014") || n.limits().Exists("0015")) << "the level-1 look-up adds nothing";
    EXPECT_EQ(n.limits().Get("0017").GetPrice(2), 0) << "the level-2 0017 is not stored";
    CcPrices again;
    again.SetValue(2, 100);
    EXPECT_NO_THROW(n.norma.CalcNCSComposition(again, 2)) << "a second composition finds no expense without a unit";
    expectComponents(again, {{1, 105}, {18, 5}}, "M at level 2, again");
}

TEST(CcNormaNCS, OtherPercentLines)
{
    struct Case {
        const char* what;
        bool contained;
        bool lineC900;
        bool written;
        long double value;
    };
    const Case cases[] = {
        {"contained", true, false, true, 10},
        {"on top", false, false, true, 11},
        {"own line", true, true, false, 0},
    };
    for (const Case& c : cases) {
        Norm n('G', "Е01-01-001-01");
        CcNachis accruals;
        accruals.Set(11, accrual(10, '%', 1, true));
        n.norma.SetNachis(accruals);
        if (c.lineC900)
            n.add("С900-0001", "С", "900", 1, {});
        CcPrices set;
        set.SetValue(5, 110);
        n.norma.CalcOtherPercentLines(set, c.contained);
        EXPECT_EQ(set.Contains(9005), c.written) << c.what;
        EXPECT_EQ(decimal(set.GetValue(9005)), decimal(c.value)) << c.what;
    }
}

// Accrual 13 of 10 % on machines 110 with machinists' wages 20: parameter 47
// sets parameter 24 for the call, which takes the share of the machines alone.
TEST(CcNormaNCS, OtherMachinesUnderParameter47)
{
    struct Case {
        bool p47;
        long double value;
    };
    const Case cases[] = {{true, 110 * 10 / 110.0L}, {false, (110 - 90 * 100 / 110.0L) - 20}};
    for (const Case& c : cases) {
        Norm n('G', "Е01-01-001-01");
        n.params().SetFlag(cSmeta::spBaseTL, c.p47 ? 1 : 0);
        n.params().SetFlag(cSmeta::spRecalcIncludedAccruals, 0);
        CcNachis accruals;
        accruals.Set(13, accrual(10, '%', 1, true));
        n.norma.SetNachis(accruals);
        CcPrices set;
        set.SetValue(3, 110);
        set.SetValue(4, 20);
        n.norma.CalcOtherPercentLines(set, true);
        EXPECT_EQ(decimal(set.GetValue(9003)), decimal(c.value)) << "parameter 47 " << c.p47;
        EXPECT_EQ(n.smeta.GetParams().GetFlag(cSmeta::spRecalcIncludedAccruals), 0) << "put back";
    }
}

TEST(CcNormaNCS, OverheadsAndProfit)
{
    Norm m('G', "Е01-01-001-01");
    m.norma.SetBaseType('M');
    m.norma.GetNachislRates().SetValue(301, 12);
    m.norma.SetNaklKoef(1);
    CcPrices set;
    set.SetValue(2, 700);
    set.SetValue(4, 300);
    m.norma.CalcNCSOverheadsAndProfit(set, 0);
    EXPECT_EQ(decimal(set.GetValue(301)), decimal(120));

    Norm ncs;
    ncs.norma.SetNCS(true);
    ncs.norma.EditLevelValues(1).SetValue(301, 10);
    ncs.norma.EditLevelValues(1).SetValue(302, 5);
    CcPrices s;
    s.SetValue(2, 100.1L);
    s.SetValue(4, 0.05L);
    ncs.norma.CalcNCSOverheadsAndProfit(s, 0);
    expectComponents(s, {{301, 10.02L}, {302, 5.01L}}, "enlarged");
}

TEST(CcNormaNCS, SpecialLines)
{
    const auto prepare = [](Norm& n) {
        CcPrices& c = n.norma.EditCommonPrices();
        c.SetValue(2, 8);
        c.SetValue(9002, 5);
        c.SetValue(8005, 7);
        c.SetValue(3, 8);
        c.SetValue(9003, 4);
        n.add("с900-0002", "С", "900", 1, {});
    };
    CcPrices withoutMoney;
    withoutMoney.SetValue(2, 6);
    withoutMoney.SetValue(3, 2);
    {
        Norm n('G', "Е01-01-001-01");
        prepare(n);
        CcPrices set;
        set.SetValue(301, 9);
        n.norma.CalcNCSSpecialLines(set, withoutMoney, 5, 1);
        expectComponents(set, {{8005, 14}, {9003, 2}, {9002, 0}, {301, 9}}, "wages ratio 2, machines 0.5");
        EXPECT_EQ(decimal(n.norma.GetResourcesCalc().Get(0).GetSourcePrices(1).GetValue(1)), decimal(14));
        EXPECT_FALSE(n.norma.GetResources().Get(0).GetSourcePrices(1).Contains(1)) << "mResources stays";
        CcPrices untouched;
        untouched.SetValue(1, 3);
        n.norma.CalcNCSSpecialLines(untouched, withoutMoney, 4, 1);
        EXPECT_EQ(untouched.Count(), 1) << "variant 4";
    }
    {
        Norm n('G', "Е01-01-001-01");
        prepare(n);
        n.norma.EditCommonPrices().SetValue(2, 5);
        CcPrices set;
        n.norma.CalcNCSSpecialLines(set, withoutMoney, 5, 1);
        expectComponents(set, {{8005, 7}}, "equal wages give ratio 1");
    }
    Norm ncs;
    prepare(ncs);
    ncs.norma.SetNCS(true);
    CcPrices set;
    ncs.norma.CalcNCSSpecialLines(set, withoutMoney, 2, 1);
    expectComponents(set, {{8005, 7}, {9003, 4}, {9002, 0}}, "enlarged norm copies");
}

TEST(CcNormaNCS, ListedShares)
{
    Norm n('G', "Е01-01-001-01");
    CcResource& listed = n.add("С101-0001", "С", "101", 1, {{1, 10}});
    n.add("С101-0002", "С", "101", 1, {{1, 30}});
    CTArray<CcResource*, CcResource*> none;
    EXPECT_EQ(n.norma.GetListedShareIncrease(none, 1, 1, false), 0);
    EXPECT_EQ(n.norma.GetListedShareOfTotal(none, 1, 1, false), 0);
    CTArray<CcResource*, CcResource*> lines;
    lines.Insert(&listed);
    EXPECT_EQ(decimal(n.norma.GetListedShareIncrease(lines, 1, 1, false)), decimal((40 - 30) / 30.0L * 100));
    EXPECT_EQ(decimal(n.norma.GetListedShareOfTotal(lines, 1, 1, false)), decimal(-10 / 40.0L * 100));
    EXPECT_TRUE(listed.IsIncluded());

    // A failure in the second calculation leaves the marks as they were.
    n.params().SetFlag(cSmeta::spUkrupFromFile, 1);
    n.norma.roundings = 0;
    n.norma.GetListedShareIncrease(lines, 1, 1, false);
    const int perRun = n.norma.roundings / 2;
    ASSERT_GT(perRun, 0);
    n.norma.roundings = 0;
    n.norma.failAt = perRun;
    EXPECT_THROW(n.norma.GetListedShareIncrease(lines, 1, 1, false), CcExc_RoundSetOutOfRange);
    EXPECT_TRUE(listed.IsIncluded());
}

TEST(CcNormaNCS, VariantSetsOfAnOrdinaryNorm)
{
    struct Case {
        unsigned char variant;
        Components expected;
    };
    // Level 2 with given prices; the own 301 and 302 of the norm come back.
    const Case cases[] = {
        {3, {{5, 10}, {301, 4}, {302, 2}}},
        {2, {{5, 1}, {301, 4}, {302, 2}, {9002, 0}}},
        {4, {{5, 50}, {301, 4}, {302, 2}}},
        {5, {{5, 0}, {301, 4}, {302, 2}}},
    };
    for (const Case& c : cases) {
        Norm n('G', "Е01-01-001-01");
        n.add("С101-0001", "С", "101", 1, {{1, 10}});
        n.add("с101-0002", "С", "101", 1, {{1, 1}});
        n.norma.EditSourcePrices(1).SetValue(5, 50);
        n.norma.EditSourcePrices(1).SetValue(301, 4);
        n.norma.EditSourcePrices(1).SetValue(302, 2);
        expectComponents(CcPrices::CalcVariantForNorma(n.norma, 1, c.variant, false), c.expected,
                         "variant " + std::to_string(c.variant));
    }
}

} // namespace norma_ncs_test
