// The calculation's worked examples in one table: rounding, corrections,
// accruals, overheads and profit, limited other expenses and the closing
// algorithms, each with the number the calculation's rules give for it
// (worked out by hand beside each row), whatever the code's other tests say.

#include "core/Rounding.h"
#include "pricing/CcNorma.h"
#include "pricing/CcOtherExpensesNCS.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace worked_examples_test {

using namespace LocalSmetaCalculation;
using namespace pricing_test;
using rounding::RoundValue;

// A norm of kind "G" in an estimate at level 1 rounding every step.
struct Norm {
    // Declared before norma, which is constructed with its address; members are initialised in
    // order of declaration. A copied Norm would hold a norma built on the smeta of the source
    // object.
    ParamSmeta smeta;
    CcNorma norma{&smeta};

    explicit Norm(const char* kod = "Е01-01-001-01", const char* letter = "Е")
    {
        prepareSmeta(smeta, 'G');
        smeta.SetRoundSets(calcRoundSets());
        smeta.GetNachisForChange().Set(46, accrual(100));
        smeta.EditParams().SetFlag(cSmeta::spHiPrecisionRound, 0);
        norma.Set(kod, split(letter, "1", "1", "1"), "100 м3", 1, "", false);
        norma.GetOpredRowRW() = opredRow("         ");
    }
    void material(const char* kod, long double consumption, long double price)
    {
        // The line is built for this estimate and norm, gets its level-1 price, and is added last,
        // when it is complete. Its amount is consumption times price, so 1 at 0.333 gives 0.333.
        CcResource line(&smeta, &norma);
        line.Set(kod, split("С", "101"), "", "", consumption, false, 0);
        line.EditSourcePrices(1).SetValue(1, price);
        norma.AddResourceLine(line);
    }
    // The first unit and value belong to price level 1, the second pair to level 2, and the price
    // is set for level 2 alone. Level 2 stays at zero unless the caller gives it.
    void expense(const char* id, unsigned char unit1, long double value1, unsigned char unit2 = 0,
                 long double value2 = 0, long double price2 = 0)
    {
        CcOtherExpensesNCS e;
        e.SetId(id);
        e.SetUnit(unit1, 1);
        e.SetValue(value1, 1);
        e.SetUnit(unit2, 2);
        e.SetValue(value2, 2);
        e.SetPrice(price2, 2);
        norma.GetOtherExpensesNCS().Add(e);
    }
    // Returns what the expense with this id makes of the base at the given level, so the expense
    // has to be added first.
    long double apply(const char* id, long double base, unsigned char level)
    {
        return norma.ApplyNCSOperationToCurrent(base, id, norma.GetOtherExpensesNCS(), level, 2, false);
    }
};

cPopravs::Poprav poprav(char operation, long double value)
{
    cPopravs::Poprav p;
    p.operation = operation;
    p.value = value;
    return p;
}

// Corrects one component and reads another if asked, because a change to 4 also moves 3, which
// contains it. Doubling 4 gives 60, and 3 becomes 100 - 30 + 60 = 130. A factor of 1.5 on 3 spares
// the wages inside it: 30 + 70 x 1.5 = 135.
long double corrected(int component, char operation, long double value, int read)
{
    Norm n;
    CcPopravs corrections;
    corrections.SetValue(component, poprav(operation, value));
    CcPrices set = prices({{3, 100}, {4, 30}});
    n.norma.ApplyCorrections(set, false, corrections, false, 0, false);
    return set.GetValue(read);
}

// The variant selects what the rate applies to. With 255 it is a percentage of the wages in 2 and
// 4, and with 4 it is an amount per hour of the labour in 8 and 10. Key 301 holds the rate among
// the level values and the resulting amount in the set, so the rate has to be stored before the
// calculation. Keys 321 and 331 split the amount: 20 + 5 = 25.
long double overheads(unsigned char variant, long double rate, int read)
{
    Norm n;
    n.norma.SetAccrualBases(variant, 254);
    n.norma.EditLevelValues(1).SetValue(301, rate);
    CcPrices set = prices({{2, 200}, {4, 50}, {8, 10}, {10, 2}});
    n.norma.CalcOverheadsAndProfit(set, false, nullptr);
    return set.GetValue(read);
}

long double materials0333(unsigned char algorithm)
{
    Norm n;
    n.material("С101-0001", 1, 0.333L);
    n.material("С101-0002", 1, 0.333L);
    CcPrices withoutMoney;
    return CcPrices::CalcForNorma(n.norma, algorithm, 1, false, withoutMoney, 1, false).GetValue(5);
}

TEST(WorkedExamples, TheCalculationGivesTheNumbersOfItsRules)
{
    struct Case {
        const char* what;
        const char* expected; // the decimal text of the amount
        // A function and not a value, so each row builds its own Norm when it is run and no row
        // sees the settings of another.
        std::function<long double()> engine;
    };
    // In the significant-digit rows the integer digits are counted first. 123.456 has three, so 4
    // digits leave one decimal: 123.5. 12345.6 already has more than 3, so no decimal is left and
    // the integer part is kept whole: 12346. In 0.012345 the leading zero counts as one, which
    // leaves two decimals: 0.01.
    const Case cases[] = {
        // Rounding: halves away from zero; the 16-digit cut absorbs the
        // binary error of 1.005 and 2.675.
        {"2.345 to 2 decimals", "2.35", [] { return RoundValue(2.345L, 2); }},
        {"-2.345 to 2 decimals", "-2.35", [] { return RoundValue(-2.345L, 2); }},
        {"0.005 to 2 decimals", "0.01", [] { return RoundValue(0.005L, 2); }},
        {"0.999 carries into the integer part", "1", [] { return RoundValue(0.999L, 2); }},
        {"9.996 to 2 decimals", "10", [] { return RoundValue(9.996L, 2); }},
        {"123.456 to 4 significant digits", "123.5", [] { return RoundValue(123.456L, 4, true); }},
        {"12345.6 to 3 significant digits keeps the integer part", "12346",
         [] { return RoundValue(12345.6L, 3, true); }},
        {"0.012345 to 3 significant digits keeps 2 decimals", "0.01", [] { return RoundValue(0.012345L, 3, true); }},
        {"2.5 to 0 decimals", "3", [] { return RoundValue(2.5L, 0); }},
        {"-2.5 to 0 decimals", "-3", [] { return RoundValue(-2.5L, 0); }},
        {"1.005 to 2 decimals", "1.01", [] { return RoundValue(1.005L, 2); }},
        {"2.675 to 2 decimals", "2.68", [] { return RoundValue(2.675L, 2); }},
        {"-0.56 to 1 decimal", "-0.6", [] { return RoundValue(-0.56L, 1); }},
        // Corrections on machine operation 100 holding machinists' wages 30.
        {"correction 4 * 2: machinists' wages 30 x 2", "60", [] { return corrected(4, '*', 2, 4); }},
        {"correction 4 * 2: machine operation 100 - 30 + 60", "130", [] { return corrected(4, '*', 2, 3); }},
        {"correction 3 * 1.5: 30 + 70 x 1.5", "135", [] { return corrected(3, '*', 1.5L, 3); }},
        {"correction / 0 leaves 100", "100", [] { return corrected(3, '/', 0, 3); }},
        // Accruals of a state-norm base: 10 of 15 % on wages 200.
        {"accrual 10 of 15 %: wages 200 + 30", "230",
         [] {
             // The accrual has to be in the estimate before it is applied. The call changes the
             // set in place, so key 2 reads 200 + 200 x 0.15 = 230.
             Norm n;
             n.smeta.GetNachisForChange().Set(10, accrual(15, '%'));
             CcPrices set = prices({{2, 200}});
             n.norma.ApplyStateNormAccruals(set, false, true, true, true, true);
             return set.GetValue(2);
         }},
        {"accrual 10 of 15 %: the increase 200 x 0.15", "30",
         [] {
             // The same calculation read at key 8002, where the increase on key 2 stands by
             // itself: 230 - 200 = 30.
             Norm n;
             n.smeta.GetNachisForChange().Set(10, accrual(15, '%'));
             CcPrices set = prices({{2, 200}});
             n.norma.ApplyStateNormAccruals(set, false, true, true, true, true);
             return set.GetValue(8002);
         }},
        // Overheads and profit: wages 200, machinists' wages 50, labour 10 h
        // and machinists' 2 h.
        {"overheads of the other variant: (200 + 50) x 10 %", "25", [] { return overheads(255, 10, 301); }},
        {"  of them on wages: 200 x 10 %", "20", [] { return overheads(255, 10, 321); }},
        {"  of them on machinists' wages: 50 x 10 %", "5", [] { return overheads(255, 10, 331); }},
        {"overheads variant 4: (10 + 2) h x 100", "1200", [] { return overheads(4, 100, 301); }},
        {"overheads variant 254: none", "0", [] { return overheads(254, 10, 301); }},
        // Limited other expenses of enlarged norms.
        {"expense of 2.5 % on 1000 at level 1", "25",
         [] {
             // Level 1 takes the first pair, 2.5 %: 1000 x 2.5 / 100 = 25.
             Norm n("У01-01-001-01", "У");
             n.expense("0001", kUnitPercent, 2.5L);
             return n.apply("0001", 1000, 1);
         }},
        {"expense in roubles, level-1 value 100 indexed by 7.5 at level 2", "750",
         [] {
             // An expense in roubles does not depend on the base, so the 1000 passed below leaves
             // no trace: 100 x 7.5 = 750. The index and its switch are set before the expense is
             // applied.
             Norm n("У01-01-001-01", "У");
             n.norma.SetIndexFixedNCS(true);
             n.norma.SetIndexNCS(7.5L);
             n.expense("0001", kUnitRub, 100, kUnitRub, 100);
             return n.apply("0001", 1000, 2);
         }},
        {"design work 0014 1000 with 0008 10 % and 0011 5 %: 1000 x 1.1 x 1.05", "1155",
         [] {
             // The percentages compound: 1000 x 1.1 = 1100, then 1100 x 1.05 = 1155. Adding them
             // first would give 1150.
             Norm n("У01-01-001-01", "У");
             n.expense("0014", kUnitPercent, 0, kUnitPercent, 0, 1000);
             n.expense("0008", kUnitPercent, 0, kUnitPercent, 10);
             n.expense("0011", kUnitPercent, 0, kUnitPercent, 5);
             return n.norma.GetVtomChislePIR();
         }},
        // Closing algorithms: two materials of 0.333 x 1.
        {"closing algorithm 3 rounds each line: 0.33 + 0.33", "0.66", [] { return materials0333(3); }},
        {"closing algorithm 1 rounds at the end: 0.666", "0.67", [] { return materials0333(1); }},
    };
    // Both sides pass through decimal(), so a row is judged by its decimal text and not by the
    // last binary digit.
    for (const Case& c : cases)
        EXPECT_EQ(decimal(c.engine()), decimal(parse(c.expected))) << c.what;
}

} // namespace worked_examples_test
