/*
 * Runs the pricing steps of a single norm inside an estimate: corrections, price indexes,
 * accruals, overheads and profit, then the operations over its resource lines. A test sets options
 * and accruals on the estimate and rates on the norm's level values, passes a set of numbered
 * price components to one step and compares the set afterwards. Component 1 is the total of 2
 * (wages), 3 (machine operation) and 5 (materials), while 4 (machinists' wages) is contained in 3
 * and must not be added twice. Steps also leave records in the norm, so each table case builds a
 * fresh fixture wherever such records are checked.
 */
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norma_calc_test {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// A norm whose protected sets a test fills.
class TestNorma : public CcNorma {
public:
    using CcNorma::CcNorma;
    CcPrices& PricesPoprav() { return mPricesPoprav; }
    CcValues& NachislValues2() { return mNachislValues2; }
};

CcPrices prices(const Components& components)
{
    CcPrices set;
    for (const auto& [key, value] : components)
        set.SetValue(key, value);
    return set;
}

// An estimate of the base kind at level 1 rounding every step, and its norm.
struct Fixture {
    // The estimate is declared before the norm because the norm is constructed with its address
    // and reads options and accruals through it; members are destroyed in reverse order, so the
    // estimate also outlives the norm.
    ParamSmeta smeta;
    TestNorma norma{&smeta};

    // Positions in the determinant string count from 0, so O5 is the sixth character: "     1   "
    // sets O5 to "1" and leaves the others blank. The split code passed below always has the
    // letter "Е", even when a test gives a code starting with "С" or "П".
    explicit Fixture(char base = 'G', const char* kod = "Е01-01-001-01", const char* determinant = "         ")
    {
        prepareSmeta(smeta, base);
        smeta.SetRoundSets(calcRoundSets());
        norma.Set(kod, split("Е", "1", "1", "1"), "100 м3", 1, "", false);
        norma.GetOpredRowRW() = opredRow(determinant);
    }
    CcSmetaParams& params() { return smeta.EditParams(); }
};

cPopravs::Poprav poprav(char operation, long double value)
{
    cPopravs::Poprav p;
    p.operation = operation;
    p.value = value;
    return p;
}

// ---- corrections ----

TEST(CcNormaCalc, CorrectComponentByOperationAndKind)
{
    // Kind 0 lets the listed operations through, kind 1 leaves out "*", and kind 2 leaves out "+"
    // and "=". A correction that is left out returns the price untouched, without rounding it.
    struct Case {
        char operation;
        long double value;
        unsigned char kind;
        bool roundResult, roundOperand;
        long double expected;
    };
    // 10.005 * 1.5 = 15.0075, or 15.01 when the result is rounded. For "+" only the operand is
    // rounded: 0.125 becomes 0.13 and the sum stays 10.135 although result rounding is on.
    // Division by 0 and unknown operations return 10.005 as it was.
    const Case cases[] = {
        {'*', 1.5L, 0, false, true, 15.0075L},  {'*', 1.5L, 2, true, true, 15.01L},
        {'*', 1.5L, 1, true, true, 10.005L},    {'/', 2, 0, true, true, 5.0L},
        {'/', 0, 0, true, true, 10.005L},       {'+', 0.125L, 1, true, true, 10.135L},
        {'+', 0.125L, 1, true, false, 10.13L},  {'+', 0.125L, 2, true, true, 10.005L},
        {'-', 0.125L, 0, false, true, 9.875L},  {'=', 3.125L, 0, false, true, 3.13L},
        {'=', 3.125L, 0, false, false, 3.125L}, {'=', 3.125L, 2, false, true, 10.005L},
        {'?', 3, 0, true, true, 10.005L},       {0, 3, 0, true, true, 10.005L},
    };
    Fixture f;
    for (const Case& c : cases) {
        const std::string what = std::string(1, c.operation ? c.operation : '0') + " kind " + std::to_string(c.kind);
        EXPECT_EQ(decimal(f.norma.CorrectComponent(10.005L, false, poprav(c.operation, c.value), c.roundResult,
                                                   c.roundOperand, c.kind)),
                  decimal(c.expected))
            << what;
    }
    // The 100 contains 30 of machinists' wages, and the correction works on the other 70 only: "="
    // gives 50 + 30 = 80, "/" gives 70 / 2 + 30 = 65, "+" gives 70 + 5 + 30 = 105.
    EXPECT_EQ(decimal(f.norma.CorrectMachineOperation(100, false, 30, poprav('=', 50), false, true, 0)), decimal(80.0L))
        << "\"=\" keeps the machinists' wages";
    EXPECT_EQ(decimal(f.norma.CorrectMachineOperation(100, false, 30, poprav('/', 2), false, true, 0)), decimal(65.0L));
    EXPECT_EQ(decimal(f.norma.CorrectMachineOperation(100, false, 30, poprav('+', 5), false, true, 1)),
              decimal(105.0L));
}

// Source set: 2 = 100, 3 = 120 (4 = 30 in it), 5 = 200, 8 = 10.
TEST(CcNormaCalc, ApplyCorrections)
{
    // Only the components named in a case are compared, so the ones left out of a row are not
    // checked by it.
    struct Case {
        const char* what;
        std::vector<std::pair<int, cPopravs::Poprav>> corrections;
        unsigned char kind;
        Components expected;
    };
    // The source total is 100 + 120 + 200 = 420. Doubling 4 adds 30 to 3 and to the total. A
    // factor on 3 spares the wages inside it: 90 * 1.5 + 30 = 165. Setting, raising or lowering
    // the whole moves only the materials, so 500 puts the missing 80 on component 5, whereas
    // multiplying the whole scales each part. Labour 8 is no price and leaves the total at 420.
    const Case cases[] = {
        {"4 * 2", {{4, poprav('*', 2)}}, 0, {{4, 60}, {3, 150}, {1, 450}}},
        {"3 * 1.5", {{3, poprav('*', 1.5L)}}, 0, {{3, 165}, {4, 30}, {1, 465}}},
        {"whole = 500 over 420", {{1, poprav('=', 500)}}, 0, {{5, 280}, {1, 500}, {2, 100}}},
        {"whole = 400 under 420", {{1, poprav('=', 400)}}, 1, {{5, 180}, {1, 400}}},
        {"whole / 0", {{1, poprav('/', 0)}}, 0, {{1, 420}, {2, 100}, {5, 200}}},
        {"whole * 2", {{1, poprav('*', 2)}}, 2, {{1, 840}, {2, 200}, {3, 240}, {4, 60}, {5, 400}}},
        {"whole + 20", {{1, poprav('+', 20)}}, 1, {{5, 220}, {1, 440}}},
        {"whole - 20", {{1, poprav('-', 20)}}, 0, {{5, 180}, {1, 400}}},
        {"kind 1 leaves *", {{2, poprav('*', 2)}, {1, poprav('*', 2)}}, 1, {{2, 100}, {1, 420}}},
        {"kind 2 leaves +", {{2, poprav('+', 2)}, {1, poprav('+', 2)}}, 2, {{2, 100}, {1, 420}, {5, 200}}},
        {"labour 8 * 1.5", {{8, poprav('*', 1.5L)}}, 0, {{8, 15}, {1, 420}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        CcPopravs corrections;
        for (const auto& [key, p] : c.corrections)
            corrections.SetValue(key, p);
        CcPrices set = prices({{2, 100}, {3, 120}, {4, 30}, {5, 200}, {8, 10}});
        f.norma.ApplyCorrections(set, false, corrections, true, c.kind, true);
        expectComponents(set, c.expected, c.what);
    }
    // The edge case on machine operation alone: 3 = 100 holding 4 = 30.
    Fixture f;
    CcPopravs corrections;
    corrections.SetValue(4, poprav('*', 2));
    CcPrices set = prices({{3, 100}, {4, 30}});
    f.norma.ApplyCorrections(set, false, corrections, false, 0, false);
    expectComponents(set, {{4, 60}, {3, 130}}, "4 * 2 on 100 and 30");
    // The corrections and the set both start over, otherwise the doubled 4 would carry into this
    // case: 70 * 1.5 + 30 = 135, with 4 still 30.
    corrections.Clear();
    corrections.SetValue(3, poprav('*', 1.5L));
    set = prices({{3, 100}, {4, 30}});
    f.norma.ApplyCorrections(set, false, corrections, false, 0, false);
    expectComponents(set, {{3, 135}}, "3 * 1.5 on 100 and 30");
    EXPECT_FALSE(set.Contains(6)) << "no correction writes no empty component";
}

// Indexes b 1.2 (wages), m 1.1 (machines), t 1.3 (materials), common 2,
// from the norm's level values (parameter 14 = 2).
TEST(CcNormaCalc, ApplyPriceIndexes)
{
    struct Case {
        int source, machineMode;
        bool oneIndex;
        int result;
        Components expected;
    };
    // Mode 3 indexes the two parts of machine operation apart: 70 * 1.1 + 30 * 1.2 = 113. Modes 1
    // and 2 take the whole 100 * 1.1 = 110 and differ in 4, which gets 1.2 or 1.1. Mode 0 leaves
    // both alone. With one common index each price is doubled, whatever its own index.
    const Case cases[] = {
        {2, 3, false, 1, {{3, 113}, {4, 36}, {2, 120}, {5, 130}, {1, 363}}},
        {2, 1, false, 1, {{3, 110}, {4, 36}}},
        {2, 2, false, 1, {{3, 110}, {4, 33}}},
        {2, 0, false, 1, {{3, 100}, {4, 30}}},
        {2, 1, true, 1, {{2, 200}, {3, 200}, {4, 60}, {5, 200}}},
        {1, 1, false, 1, {{2, 100}, {3, 100}, {4, 30}, {5, 100}}},
        {0, 1, false, 0, {{2, 100}, {3, 100}, {4, 30}, {5, 100}, {1, 0}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.params().SetInt(cSmeta::spIndexSource, c.source);
        f.params().SetInt(cSmeta::spMachineIndexMode, c.machineMode);
        f.params().SetFlag(cSmeta::spOneIndex, c.oneIndex);
        CcValues& index = f.norma.EditLevelValues(1);
        index.SetValue(1, 2);
        index.SetValue(2, 1.2L);
        index.SetValue(3, 1.1L);
        index.SetValue(5, 1.3L);
        CcPrices set = prices({{2, 100}, {3, 100}, {4, 30}, {5, 100}});
        // Source 0 returns 0 and does not even write the total. Source 1 returns 1 but leaves
        // these prices as they are, because the indexes are set in the norm's level values, which
        // source 2 reads.
        EXPECT_EQ(f.norma.ApplyPriceIndexes(set, false), c.result);
        expectComponents(set, c.expected,
                         "source " + std::to_string(c.source) + " mode " + std::to_string(c.machineMode));
    }
}

// ---- accruals ----

// Set: 2 = 200, 3 = 100 holding 4 = 30, 5 = 400. Accruals as (value, kind,
// previous, flag); the pass undoes previous values (redo when flagged).
TEST(CcNormaCalc, StateNormAccruals)
{
    // Parameter 24 decides whether the machinists' wages take part when accruals 13 and 14 change
    // machine operation.
    struct Case {
        const char* what;
        int number;
        CcNachislenie accrual;
        bool parameter24;
        Components expected;
        bool recorded;              // in mHHs
        int increaseCode;           // 0: no increase record
        int resultKey;              // with its value, 0: none
        long double increase;       // under the result key
        long double previous17 = 0; // accrual 17's previous value; 0: 17 not active
    };
    // A redo first divides by the previous value: wages 200 / 1.25 = 160, then 160 * 1.15 = 184
    // with an increase of 24. Accrual 13 works on the 70 without wages, giving 107, or on the full
    // 100 with parameter 24, giving 110. Accrual 14 raises 4 by 3 and carries that into 3, except
    // with parameter 24, where 3 stays 100. Only percent accruals leave an increase.
    const Case cases[] = {
        {"10 15 %", 10, accrual(15, '%'), false, {{2, 230}, {1, 730}}, true, 82, 8002, 30},
        {"10 15 % redo over 25", 10, accrual(15, '%', 25, true), false, {{2, 184}}, true, 82, 8002, 24},
        {"10 25 % redo over itself", 10, accrual(25, '%', 25, true), false, {{2, 200}}, false, 82, 8002, 40},
        {"10 K 1.5", 10, accrual(1.5L, 'K'), false, {{2, 300}}, true, 0, 0, 0},
        {"10 K 1.5 redo over 1.25", 10, accrual(1.5L, 'K', 1.25L, true), false, {{2, 240}}, true, 0, 0, 0},
        {"10 K 1.25 redo over itself", 10, accrual(1.25L, 'K', 1.25L, true), false, {{2, 200}}, false, 0, 0, 0},
        {"10 of kind 0", 10, accrual(1.5L, '0'), false, {{2, 200}}, false, 0, 0, 0},
        {"11 10 %", 11, accrual(10, '%'), false, {{5, 440}}, true, 87, 8005, 40},
        {"11 10 % redo over 25", 11, accrual(10, '%', 25, true), false, {{5, 352}}, true, 87, 8005, 32},
        {"11 10 % redo over 25, 17 over 50", 11, accrual(10, '%', 25, true), false, {{5, 364}}, true, 87, 8005, 24, 50},
        {"11 K 2 redo over 1.25, 17 over 2", 11, accrual(2, 'K', 1.25L, true), false, {{5, 580}}, true, 0, 0, 0, 2},
        {"11 K 1.5", 11, accrual(1.5L, 'K'), true, {{5, 600}}, true, 0, 0, 0},
        {"11 K 2 redo over 1.25", 11, accrual(2, 'K', 1.25L, true), false, {{5, 640}}, true, 0, 0, 0},
        {"13 10 %", 13, accrual(10, '%'), false, {{3, 107}, {4, 30}}, true, 88, 8003, 7},
        {"13 10 % with 24", 13, accrual(10, '%'), true, {{3, 110}, {4, 30}}, true, 88, 8003, 10},
        {"13 10 % redo over 40", 13, accrual(10, '%', 40, true), false, {{3, 85}}, true, 88, 8003, 5},
        {"13 K 2", 13, accrual(2, 'K'), false, {{3, 170}}, true, 0, 0, 0},
        {"13 K 2 with 24", 13, accrual(2, 'K'), true, {{3, 200}}, true, 0, 0, 0},
        {"13 K 2 redo over 1.4", 13, accrual(2, 'K', 1.4L, true), false, {{3, 130}}, true, 0, 0, 0},
        {"14 10 %", 14, accrual(10, '%'), false, {{4, 33}, {3, 103}}, true, 86, 8004, 3},
        {"14 10 % with 24", 14, accrual(10, '%'), true, {{4, 33}, {3, 100}}, true, 86, 8004, 3},
        {"14 10 % redo over 50", 14, accrual(10, '%', 50, true), false, {{4, 22}, {3, 92}}, true, 86, 8004, 2},
        {"14 K 2", 14, accrual(2, 'K'), false, {{4, 60}, {3, 130}}, true, 0, 0, 0},
        {"14 K 2 redo over 1.5", 14, accrual(2, 'K', 1.5L, true), false, {{4, 40}, {3, 110}}, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.smeta.SetRecalcIncludedAccruals(c.parameter24);
        // With 17 previously at 50 %, 200 * 50 % = 100 of the materials came from wages and is
        // kept out of accrual 11: (400 - 100) / 1.25 * 1.1 + 100 = 364, with an increase of 24
        // rather than 32.
        f.smeta.GetNachisForChange().Set(c.number, c.accrual);
        // Accrual 17 (on materials from wages) is active from any value above 0.
        f.smeta.GetNachisForChange().Set(17, c.previous17 == 0 ? accrual(0) : accrual(1, '%', c.previous17));
        CcPrices set = prices({{2, 200}, {3, 100}, {4, 30}, {5, 400}});
        f.norma.ApplyStateNormAccruals(set, true, true, true, true, true);
        expectComponents(set, c.expected, c.what);
        // Whatever component changed, the total has to be summed anew, with 4 left out because 3
        // already holds it.
        EXPECT_EQ(decimal(set.GetValue(1)), decimal(set.GetValue(2) + set.GetValue(3) + set.GetValue(5))) << c.what;
        // A redo whose new value equals the previous one changes no price and is not recorded, yet
        // its increase is still reported: 160 * 25 % = 40. Kind '0' does nothing at all.
        EXPECT_EQ(f.norma.GetHHs().Contains(c.number), c.recorded) << c.what;
        const auto& records = f.norma.GetZatrValuesHH();
        EXPECT_EQ(records.Count(), c.increaseCode ? 1 : 0) << c.what;
        if (c.increaseCode) {
            const ScZatrValueHH& r = records.items().at(0);
            EXPECT_EQ(r.Code, c.increaseCode) << c.what;
            EXPECT_EQ(r.Kind, 2);
            EXPECT_EQ(r.Norma, &f.norma);
            EXPECT_EQ(r.Level, 1) << "the estimate's level";
            EXPECT_EQ(decimal(r.Increase), decimal(c.increase)) << c.what;
        }
        if (c.resultKey) {
            EXPECT_EQ(decimal(set.GetValue(c.resultKey)), decimal(c.increase)) << c.what;
        }
        // An increase is stored under 8000 plus the number of the component it raises, so one
        // accrual must leave just one of these keys.
        for (const int key : {8002, 8003, 8004, 8005})
            EXPECT_TRUE(key == c.resultKey || !set.Contains(key)) << c.what << " " << key;
    }
}

TEST(CcNormaCalc, StateNormAccrualsOnlyWhereTheyApply)
{
    struct Case {
        const char* what;
        char base;
        const char* determinant;
        bool wagesSwitch;
        bool applies;
    };
    // One condition differs from the first row at a time. A missing determinant row counts as
    // blank, while another base, a filled O5 or the switch being off each leave the wages at 200.
    const Case cases[] = {
        {"G, blank", 'G', "         ", true, true},     {"G, no row", 'G', "", true, true},
        {"G, O5 = 1", 'G', "     1   ", true, false},   {"M", 'M', "         ", true, false},
        {"switch off", 'G', "         ", false, false},
    };
    for (const Case& c : cases) {
        Fixture f(c.base, "Е01-01-001-01", c.determinant);
        f.smeta.GetNachisForChange().Set(10, accrual(15, '%'));
        CcPrices set = prices({{2, 200}});
        f.norma.ApplyStateNormAccruals(set, false, c.wagesSwitch, true, true, true);
        EXPECT_EQ(set.GetValue(2), c.applies ? 230.0L : 200.0L) << c.what;
    }
}

// At level 2 an increase is indexed (wages' index 2 from the level values);
// a marked norm or a two-level pass is not.
TEST(CcNormaCalc, StateNormIncreaseAtLevel2)
{
    for (const bool marked : {false, true}) {
        Fixture f;
        f.smeta.SetPriceLevel(2);
        f.params().SetInt(cSmeta::spIndexSource, 2);
        // The index touches the reported increase, not the price: the wages become 230 in both
        // runs, while the increase 200 * 15 % = 30 is stored as 30 * 2 = 60.
        f.norma.EditLevelValues(2).SetValue(2, 2);
        // The value -1000 under key 10000 marks the norm. It sits among the values of the level
        // being priced, and the increase then stays at 30.
        if (marked)
            f.norma.EditLevelValues(2).SetValue(10000, -1000);
        f.smeta.GetNachisForChange().Set(10, accrual(15, '%'));
        CcPrices set = prices({{2, 200}});
        f.norma.ApplyStateNormAccruals(set, false, true, true, true, true);
        EXPECT_EQ(set.GetValue(2), 230.0L);
        EXPECT_EQ(decimal(set.GetValue(8002)), decimal(marked ? 30.0L : 60.0L));
        EXPECT_EQ(f.norma.GetZatrValuesHH().items().at(0).Level, 2);
    }
}

// Accrual 17 on materials from wages 200; its removal with the previous value.
TEST(CcNormaCalc, Accrual17)
{
    struct Case {
        const char* what;
        CcNachislenie accrual;
        const char* kod;
        long double materialsAfterApply;
        bool increaseRecord;
        long double materialsAfterRemove;
        bool resourceLike;
    };
    // 5 % of the wages 200 adds 10 to the materials, and coefficient 0.25 adds 50. Both go on
    // component 5 while the wages stay as they are. The coefficient form leaves no increase
    // record.
    const Case cases[] = {
        {"5 %", accrual(5, '%', 5, true), "Е01-01-001-01", 410, true, 400, false},
        {"K 0.25", accrual(0.25L, 'K', 0.25L, true), "Е01-01-001-01", 450, false, 400, false},
        {"not flagged", accrual(5, '%', 5, false), "Е01-01-001-01", 410, true, 410, false},
        {"resource-like norm", accrual(5, '%', 5, true), "С101-1", 400, false, 400, true},
    };
    for (const Case& c : cases) {
        Fixture f('G', c.kod);
        f.smeta.GetNachisForChange().Set(17, c.accrual);
        CcPrices set = prices({{2, 200}, {5, 400}});
        f.norma.ApplyAccrual17(set, false, 200);
        EXPECT_EQ(set.GetValue(5), c.materialsAfterApply) << c.what;
        // A resource-like norm is left before the total is written, so component 1 still reads 0
        // there.
        EXPECT_EQ(set.GetValue(1), c.resourceLike ? 0 : 200 + c.materialsAfterApply) << c.what;
        EXPECT_EQ(f.norma.GetZatrValuesHH().Count(), c.increaseRecord ? 1 : 0) << c.what;
        if (c.increaseRecord) {
            EXPECT_EQ(f.norma.GetZatrValuesHH().items().at(0).Code, 81) << c.what;
            EXPECT_EQ(set.GetValue(8006), 10.0L) << c.what;
        }
        // Removal takes off what the previous value accounts for, 200 * 5 % = 10, and only when
        // the accrual is flagged; otherwise 410 stays. It returns the wages of the set, or 0 for a
        // resource-like norm.
        EXPECT_EQ(f.norma.RemoveAccrual17(set, true), c.resourceLike ? 0.0L : 200.0L) << c.what;
        EXPECT_EQ(set.GetValue(5), c.materialsAfterRemove) << c.what;
    }
}

// 1984 bases: O5 = "1" with O6 blank takes 7 for letter "С", 9 for "П" and
// "Ж"; O5 = "2" the percent 22.
TEST(CcNormaCalc, AccrualsByDeterminantOnMaterials)
{
    struct Case {
        const char* kod;
        const char* determinant;
        long double materials;
    };
    // Accrual 7 is 3, 9 is 5 and 22 is 10 %, so materials of 100 become 300, 500 or 110. The
    // letter comes from the code's text. A filled O6 stops the first rule and a filled O7 stops
    // the percent, as the rows with 100 show.
    const Case cases[] = {
        {"С1-1", "     1   ", 300}, {"П1-1", "     1   ", 500}, {"Ж1-1", "     1   ", 500}, {"Е1-1", "     1   ", 100},
        {"С1-1", "     11  ", 100}, {"С1-1", "     2   ", 110}, {"С1-1", "     2 1 ", 100},
    };
    for (const Case& c : cases) {
        Fixture f('4', c.kod, c.determinant);
        f.smeta.GetNachisForChange().Set(7, accrual(3));
        f.smeta.GetNachisForChange().Set(9, accrual(5));
        f.smeta.GetNachisForChange().Set(22, accrual(10, '%'));
        CcPrices set = prices({{2, 50}, {5, 100}});
        // The return value is 0 in each row, whether the materials changed or not, so it does not
        // tell if an accrual was applied.
        EXPECT_EQ(f.norma.ApplyAccrualsByDeterminant(set, false), 0);
        EXPECT_EQ(set.GetValue(5), c.materials) << c.kod << " [" << c.determinant << "]";
        EXPECT_EQ(set.GetValue(1), 50 + c.materials);
    }
}

// A norm without a determinant row prices as a row of blanks.
TEST(CcNormaCalc, EmptyDeterminantRowReadsAsBlanks)
{
    // Both bases are run because some of the steps below act only for one of them, and each step
    // has to read a missing row in the same way.
    for (const char base : {'G', '4'}) {
        CcPrices results[2];
        Components variants[2];
        for (int i = 0; i < 2; ++i) {
            Fixture f(base, "Е01-01-001-01", i == 0 ? "" : "         ");
            // Each number gets its own value, 1.2 for 10 and 1.25 for 15, so picking a different
            // accrual because of the empty row would change the resulting prices.
            for (const int number : {0, 1, 2, 3, 4, 5, 6, 10, 15, 21, 38, 44})
                f.smeta.GetNachisForChange().Set(number, accrual(1.1L + number / 100.0L, '%'));
            CcPrices& set = results[i];
            set = prices({{2, 200}, {3, 100}, {4, 30}, {5, 400}, {7, 10}, {8, 5}, {10, 2}});
            f.norma.ApplyAccruals1984Costs(set);
            f.norma.ApplyAccrualsByDeterminant(set, false);
            f.norma.ApplyAccruals1984Labour(set, false);
            f.norma.ApplyStateNormAccruals(set, false, true, true, true, true);
            f.norma.ApplyAccrual17(set, false, 200);
            // The overhead and profit variants are compared too, since for base "4" they are
            // chosen from the determinant at level 1.
            variants[i] = {{1, f.norma.GetOverheadVariant(1)}, {2, f.norma.GetProfitVariant(1)}};
        }
        EXPECT_EQ(results[0], results[1]) << base;
        EXPECT_EQ(variants[0], variants[1]) << base;
    }
}

// 1984 labour: O5 blank with O7 "1" takes 8 from wages by 33 and 10 from
// machinists' wages by 34; rounded with 1002.
TEST(CcNormaCalc, Accruals1984Labour)
{
    Fixture g('G');
    CcPrices set = prices({{2, 100}});
    EXPECT_FALSE(g.norma.ApplyAccruals1984Labour(set, false)) << "base 4 only";

    struct Case {
        const char* determinant;
        Components before, expected;
    };
    // O7 "1" gives 100 * 0.5 = 50 and 30 * 2 = 60. O7 "3" takes accrual 32 for the workers: 100 *
    // 0.25 = 25. O5 "3" uses 40 on the machinists' wages, 20 * 14 = 280, and without such wages
    // falls back to machine operation, 100 * 0.5 * 14 = 700. Labour already in the set is scaled
    // by accrual 5 instead of derived: 4 * 1.5 = 6.
    const Case cases[] = {
        {"       1 ", {{2, 100}, {4, 30}}, {{8, 50}, {10, 60}}},
        {"       3 ", {{2, 100}, {4, 30}}, {{8, 25}, {10, 60}}},
        {"       3 ", {{2, 100}, {4, 0}}, {{8, 25}, {10, 0}}},
        {"     3   ", {{3, 100}, {4, 0}}, {{8, 0}, {10, 700}}},
        {"     3   ", {{3, 100}, {4, 20}}, {{8, 0}, {10, 280}}},
        {"       1 ", {{2, 100}, {8, 4}}, {{8, 6}}},
        {"       1 ", {{2, 1}, {4, 1.0000001L}}, {{10, 2}}},
    };
    for (const Case& c : cases) {
        Fixture f('4', "Е1-1", c.determinant);
        f.smeta.GetNachisForChange().Set(5, accrual(1.5L));
        f.smeta.GetNachisForChange().Set(32, accrual(0.25L));
        f.smeta.GetNachisForChange().Set(33, accrual(0.5L));
        f.smeta.GetNachisForChange().Set(34, accrual(2));
        f.smeta.GetNachisForChange().Set(39, accrual(0.5L));
        f.smeta.GetNachisForChange().Set(40, accrual(14));
        CcPrices s = prices(c.before);
        EXPECT_TRUE(f.norma.ApplyAccruals1984Labour(s, false));
        expectComponents(s, c.expected, c.determinant);
    }
}

// ---- overheads and profit ----

// Set: 1 = 1000, 2 = 200, 3 = 300, 4 = 50, 8 = 10, 10 = 2; rates from the
// norm's level values.
TEST(CcNormaCalc, OverheadsAndProfitByVariant)
{
    struct Case {
        unsigned char overheads, profit;
        long double overheadRate, profitRate;
        Components expected;
    };
    // Of 10 % overheads, variant 1 takes the total, 2 the wages and 3 the machinists' wages.
    // Variant 4 is a rate per unit of labour, not a percent: 100 * (10 + 2) = 1200. 254 gives
    // nothing. 255 and the unlisted 5 and 7 take both wages, 250 * 10 % = 25, split into 321 and
    // 331.
    const Case cases[] = {
        {1, 254, 10, 20, {{301, 100}, {321, 0}, {331, 0}, {302, 0}}},
        {2, 254, 15, 20, {{301, 30}, {321, 30}, {331, 0}}},
        {3, 254, 10, 20, {{301, 5}, {321, 0}, {331, 5}}},
        {4, 254, 100, 20, {{301, 1200}, {321, 0}, {331, 0}}},
        {254, 254, 10, 20, {{301, 0}, {321, 0}, {331, 0}}},
        {255, 254, 10, 20, {{301, 25}, {321, 20}, {331, 5}}},
        {7, 254, 10, 20, {{301, 25}, {321, 20}, {331, 5}}},
        {5, 254, 10, 20, {{301, 25}, {321, 20}, {331, 5}}},
        {2, 1, 10, 20, {{301, 20}, {302, 200}, {322, 0}, {332, 0}}},
        {2, 2, 10, 20, {{302, 40}, {322, 40}, {332, 0}}},
        {2, 3, 10, 20, {{302, 10}, {322, 0}, {332, 10}}},
        {2, 4, 10, 20, {{302, 204}}},
        {2, 5, 10, 20, {{302, 104}}},
        {2, 255, 10, 20, {{302, 50}, {322, 40}, {332, 10}}},
        {2, 9, 10, 20, {{302, 50}, {322, 40}, {332, 10}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.norma.SetAccrualBases(c.overheads, c.profit);
        f.norma.EditLevelValues(1).SetValue(301, c.overheadRate);
        f.norma.EditLevelValues(1).SetValue(302, c.profitRate);
        CcPrices set = prices({{1, 1000}, {2, 200}, {3, 300}, {4, 50}, {8, 10}, {10, 2}});
        // Overheads must be ready before profit, because profit variants 4 and 5 include them:
        // (1000 + 20) * 20 % = 204 and (200 + 300 + 20) * 20 % = 104. So 5 is a variant of its own
        // for profit but not for overheads.
        f.norma.CalcOverheadsAndProfit(set, false, nullptr);
        expectComponents(set, c.expected, std::to_string(c.overheads) + "/" + std::to_string(c.profit));
    }
}

// Parameters 31 and 32 scale the overheads and the profit with 36 and 38.
TEST(CcNormaCalc, OverheadAndProfitFactors)
{
    Fixture f;
    f.smeta.SetUseNRCurrent(true);
    f.smeta.SetNRCurrentKoef(1.5L);
    f.smeta.SetUseSPCurrent(true);
    f.smeta.SetSPCurrentKoef(2);
    // No variant is set, so both wages are the base: 250 * 10 % * 1.5 = 37.5 and 250 * 20 % * 2 =
    // 100. The parts under 321, 331, 322 and 332 are scaled as well, so they still add up to their
    // sums.
    f.norma.EditLevelValues(1).SetValue(301, 10);
    f.norma.EditLevelValues(1).SetValue(302, 20);
    CcPrices set = prices({{2, 200}, {4, 50}});
    f.norma.CalcOverheadsAndProfit(set, true, nullptr);
    expectComponents(set, {{301, 37.5L}, {321, 30}, {331, 7.5L}, {302, 100}, {322, 80}, {332, 20}}, "scaled");
}

// Base "4": the variants by determinant at level 1 (or with parameter 7),
// else by parameter 8.
TEST(CcNormaCalc, VariantsOfBase4)
{
    struct Case {
        const char* determinant;
        unsigned char level;
        bool parameter7, parameter8;
        unsigned char overheads, profit;
    };
    // At level 1, O1 chooses the overhead variant. The row with O0 "1" has profit variant 4, and
    // those with a blank O0 have 254, no profit. At level 2 the same determinant is ignored unless
    // parameter 7 is on; parameter 8 then turns the default 255 into 2.
    const Case cases[] = {
        {" 1       ", 1, false, false, 1, 254},   {"12       ", 1, false, false, 2, 4},
        {" 3       ", 1, false, false, 2, 254},   {" 4       ", 1, false, false, 254, 254},
        {" 1       ", 2, false, false, 255, 255}, {" 1       ", 2, false, true, 2, 2},
        {" 1       ", 2, true, true, 1, 254},
    };
    for (const Case& c : cases) {
        Fixture f('4', "Е1-1", c.determinant);
        f.smeta.SetBase4Options(false, false, false, 1, 1, c.parameter7, c.parameter8);
        EXPECT_EQ(f.norma.GetOverheadVariant(c.level), c.overheads) << c.determinant << c.level;
        EXPECT_EQ(f.norma.GetProfitVariant(c.level), c.profit) << c.determinant << c.level;
    }
    // Level 1, O1 = "2", rate 15 on wages 200.
    Fixture f('4', "Е1-1", " 2       ");
    // 15 % of the wages 200 is 30, all of it the workers' part. Profit is written as 0 rather than
    // left out.
    f.norma.EditLevelValues(1).SetValue(301, 15);
    CcPrices set = prices({{2, 200}});
    f.norma.CalcOverheadsAndProfit(set, false, nullptr);
    expectComponents(set, {{301, 30}, {321, 30}, {331, 0}, {302, 0}}, "1984 at level 1");
}

TEST(CcNormaCalc, AccrualRateSources)
{
    Fixture f;
    f.smeta.SetPriceLevel(2);
    f.norma.EditLevelValues(2).SetValue(301, 10);
    // The second value is set before its parameter is switched on, so the first check shows that
    // it is ignored until then.
    f.norma.NachislValues2().SetValue(301, 12);
    EXPECT_EQ(f.norma.GetAccrualRate(301), 10.0L);
    f.params().SetFlag(cSmeta::spIndexValuesReplace, 1);
    f.params().SetInt(cSmeta::spIndexSource, 0);
    EXPECT_EQ(f.norma.GetAccrualRate(301), 12.0L) << "parameter 9: the norm's second values";
    // Without a level argument the estimate's level, here 2, is used. Level 1 has no rate of its
    // own and gives 0 instead of borrowing the 12.
    EXPECT_EQ(f.norma.GetAccrualRate(301, 1), 0.0L) << "level 1 is not replaced";
    f.norma.NachislValues2().SetValue(301, 0);
    EXPECT_EQ(f.norma.GetAccrualRate(301), 10.0L) << "a zero replaces nothing";
    // The second value is 0 by now, so the estimate's 7 is set against the level value 10.
    CcValues values;
    values.SetValue(301, 7);
    f.smeta.SetValues(values);
    f.params().SetFlag(cSmeta::spValuesFromSmeta, 1);
    EXPECT_EQ(f.norma.GetAccrualRate(301), 7.0L) << "parameter 10: the estimate's values";
}

// Base "M": 301 to 305 of wages and machinists' wages; with a quantity and
// parameter 11 of the corrected prices times the quantity.
TEST(CcNormaCalc, OverheadsOfBaseM)
{
    // Own prices give 200 * 10 % = 20 and 50 * 30 % = 15. The corrected ones are multiplied by the
    // quantity first: 100 * 3 * 10 % = 30 and 10 * 3 * 30 % = 9.
    for (const bool fromCorrected : {false, true}) {
        Fixture f('M');
        f.smeta.SetMtsnOptions(fromCorrected, false);
        CcValues& v = f.norma.EditLevelValues(1);
        v.SetValue(301, 10);
        v.SetValue(302, 20);
        v.SetValue(303, 30);
        v.SetValue(304, 40);
        f.norma.PricesPoprav() = prices({{2, 100}, {4, 10}});
        CcPrices set = prices({{2, 200}, {4, 50}});
        const long double quantity = 3;
        f.norma.CalcOverheadsAndProfit(set, true, &quantity);
        // Rate 305 is not entered but written to the level values by the calculation, as the sum
        // of 303 and 304: 30 + 40 = 70.
        EXPECT_EQ(f.norma.GetLevelValues(1).GetValue(305), 70.0L);
        const Components expected = fromCorrected ? Components{{301, 30}, {302, 60}, {303, 9}, {304, 12}, {305, 21}}
                                                  : Components{{301, 20}, {302, 40}, {303, 15}, {304, 20}, {305, 35}};
        expectComponents(set, expected, fromCorrected ? "corrected" : "own");
    }
}

// ---- operations over the lines ----

struct LineFixture : Fixture {
    // Returns the norm's own line, not the local one, so prices set through the reference reach
    // the calculation. A test may hold it while adding further lines, which requires that the
    // norm's earlier lines stay in place.
    CcResource& add(const char* kod, const CcKodSplit& code, long double consumption, unsigned char excluded = 0)
    {
        CcResource line(&smeta, &norma);
        line.Set(kod, code, "", "", consumption, false, excluded);
        return norma.AddResourceLine(line);
    }
};

TEST(CcNormaCalc, CalcZTMAndLabourLines)
{
    LineFixture f;
    // Consumption 2 at 1.5 of component 10 makes the expected 3. The line of number 40 would add 3
    // * 5 = 15, which is how 18 comes about once parameter 23 is on.
    CcResource& machine = f.add("Х1-1", split("Х", "1", "", "1"), 2);
    machine.EditSourcePrices(1).SetValue(10, 1.5L);
    CcResource& x40 = f.add("Х40-1", split("Х", "40", "", "1"), 3);
    x40.EditSourcePrices(1).SetValue(10, 5);
    f.add("З1-1", split("З", "1", "", "1"), 1, 196);
    f.add("З1-1", split("З", "1", "", "1"), 1);
    f.add("З1000-0001", split("З", "1000", "", "1"), 1);
    f.norma.ApplyAllAccruals();

    int labourLine = 99;
    EXPECT_EQ(f.norma.CalcZTM(&labourLine), 3.0L) << "the machine of number 40 is left out";
    EXPECT_EQ(labourLine, 4);
    EXPECT_EQ(f.norma.FindWorkersLabourLine(), 3) << "the excluded line at 2 is passed over";
    EXPECT_EQ(f.norma.FindMachinistsLabourLine(), 4);
    EXPECT_EQ(f.norma.FindMachinistsLabourLine(&f.norma.GetResourcesCalc()), 4);
    // The estimate's labour norms hold no such line, and -1 reports that; 0 would be a valid
    // index.
    EXPECT_EQ(f.norma.FindWorkersLabourLine(&f.smeta.GetTrudNorms()), -1);

    f.smeta.SetNBCalcOptions('G', false, true, false);
    EXPECT_EQ(f.norma.CalcZTM(), 18.0L) << "parameter 23 counts it";

    // A two-level norm reads the calculation prices.
    f.norma.SetLevelCount(2);
    // Only this machine gets a calculation price, so the result is 2 * 4 = 8 and the line of
    // number 40 adds nothing although it is still counted.
    machine.EditCalcPrices(1).SetValue(10, 4);
    EXPECT_EQ(f.norma.CalcZTM(), 8.0L);
}

TEST(CcNormaCalc, ZTMLabourLineWithoutMachines)
{
    LineFixture f;
    // The material lines push the labour line to index 4, so a result left at 0 would be noticed.
    // The index has to be reported even though there is no machine to sum.
    f.add("С1-1", split("С", "1", "", "1"), 1);
    f.add("С1-1", split("С", "1", "", "2"), 1);
    f.add("С1-1", split("С", "1", "", "3"), 1);
    f.add("С1-1", split("С", "1", "", "4"), 1);
    f.add("З1000-0001", split("З", "1000", "", "1"), 1);
    int labourLine = 99;
    EXPECT_EQ(f.norma.CalcZTM(&labourLine), 0.0L);
    EXPECT_EQ(labourLine, 4);
}

TEST(CcNormaCalc, AddOwnLine)
{
    LineFixture f;
    f.smeta.SetPriceLevel(2);
    // Only level 1 is filled although the estimate is priced at level 2, which forces the new line
    // to take its level 2 prices from level 1.
    f.norma.EditSourcePrices(1).SetValue(5, 12);
    // False means that the line was added, true that the norm already had a line with its own
    // code. The new line gets consumption 1 and goes only into the source lines, not into the
    // calculation ones.
    EXPECT_FALSE(f.norma.AddOwnLine());
    ASSERT_EQ(f.norma.GetResources().Count(), 1);
    const CcResource& own = f.norma.GetResources().Get(0);
    EXPECT_EQ(own.GetKod(), "Е01-01-001-01");
    EXPECT_EQ(own.GetValue(-2), 1.0L);
    EXPECT_EQ(own.GetSourcePrices(1).GetValue(5), 12.0L);
    EXPECT_EQ(own.GetSourcePrices(2).GetValue(5), 12.0L) << "level 2 copies level 1";
    EXPECT_EQ(own.GetNorma(), &f.norma);
    EXPECT_EQ(f.norma.GetResourcesCalc().Count(), 0);

    LineFixture g;
    g.add("е01-01-001-01", split("Е", "1", "1", "1"), 1);
    EXPECT_TRUE(g.norma.AddOwnLine()) << "any letter case";
    EXPECT_EQ(g.norma.GetResources().Count(), 1);
    LineFixture h;
    h.add("Е01-01-001-01", split("Е", "1", "1", "1"), 1, 196);
    EXPECT_FALSE(h.norma.AddOwnLine()) << "an excluded line does not count";
    EXPECT_EQ(h.norma.GetResources().Count(), 2);
}

TEST(CcNormaCalc, QuantityAfterAccrual43)
{
    struct Case {
        long double accrual43;
        long double expected;
        bool recorded;
    };
    // The quantity is rounded to seven places even when accrual 43 does nothing: 2.123456789
    // becomes 2.1234568. A value of 0 is treated like 1, since multiplying by it would wipe out
    // the quantity, and neither is recorded.
    const Case cases[] = {{1, 2.1234568L, false}, {2, 4.2469136L, true}, {0, 2.1234568L, false}};
    for (const Case& c : cases) {
        Fixture f;
        f.smeta.GetNachisForChange().Set(43, accrual(c.accrual43));
        f.norma.SetValue(2.123456789L, -2);
        f.norma.ApplyAccruals(-2, -1);
        EXPECT_EQ(decimal(f.norma.GetValue(-1)), decimal(c.expected)) << c.accrual43;
        EXPECT_EQ(f.norma.GetHHs().Contains(43), c.recorded);
    }
}

TEST(CcNormaCalc, OtherLinesOfBaseM)
{
    for (const char base : {'M', 'G'}) {
        LineFixture f;
        // Both lines share one code, so only their position tells them apart when the price is
        // set. For base 'G' the call must return false and leave the prices at 0.
        f.smeta.SetNBCalcOptions(base, false, false, false);
        f.add("С1.99-1-1", split("С", "1", "", "1"), 1);
        f.add("С1.99-1-1", split("С", "1", "", "2"), 1);
        EXPECT_EQ(f.norma.SetOtherMaterialsPriceM(42), base == 'M');
        EXPECT_FALSE(f.norma.SetOtherMachinesPriceM(42)) << "no such line";
        // Adding a line puts it into the source lines and the calculation lines alike, so the
        // price has to reach both or they would disagree.
        for (const CcResources* lines : {&f.norma.GetResources(), &f.norma.GetResourcesCalc()}) {
            EXPECT_EQ(lines->Get(0).GetSourcePrices(1).GetValue(1), base == 'M' ? 42.0L : 0.0L);
            EXPECT_EQ(lines->Get(1).GetSourcePrices(1).GetValue(1), 0.0L) << "the first line only";
        }
    }
}

TEST(CcNormaCalc, ResourceLikeAndIsKod)
{
    struct Case {
        const char* kod;
        CcKodSplit code;
        bool resourceLike;
    };
    // Norms of the letter "Е" are ordinary ones; the other letters shown denote resources, in
    // lower case too. Accrual 17 passes over such norms.
    const Case cases[] = {
        {"Е1-1", split("Е", "1"), false}, {"С1-1", split("С", "1"), true}, {"х1-1", split("Х", "1"), true},
        {"Ж1-1", split("Ж", "1"), true},  {"П1-1", split("П", "1"), true}, {"Т1-1", split("Т", "1"), true},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.norma.Set(c.kod, c.code, "", 1, "", false);
        EXPECT_EQ(f.norma.IsResourceLike(), c.resourceLike) << c.kod;
    }
    Fixture f;
    // Cyrillic and Latin letters both compare without regard to case, but a leading space makes
    // the code a different one.
    f.norma.Set("еу-Ab", split("Е", "1"), "", 1, "", false);
    EXPECT_TRUE(f.norma.IsKod("ЕУ-aB"));
    EXPECT_FALSE(f.norma.IsKod(" ЕУ-AB")) << "nothing trimmed";
}

} // namespace norma_calc_test
