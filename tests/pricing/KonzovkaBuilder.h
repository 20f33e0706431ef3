#pragma once
// Synthetic estimate endings: nothing in the system gives an ending its lines,
// so the tests build them from a short description of each line.

#include "pricing/CcKonzovka.h"

#include "PricingTestSupport.h"

#include <initializer_list>
#include <vector>

namespace pricing_test {

// Level letters and total letters of a type-2 ending (code page 1251).
inline constexpr unsigned char kLevelBase = 0xE1, kLevelCurrent = 0xF2, kLevelBoth = 0xE2, kTotalP1 = 0xEF;

struct KonzLineInput {
    int key;
    unsigned char type;
    const char* formula = "";
    // The rule of column n is character n - 1; a blank is no rule.
    const char* calcCols = "";
    const char* totalCols = "";
    long double coef = 0;
    // Columns 1, 2, ... of the current section at levels 1 and 2.
    std::vector<long double> values1 = {};
    std::vector<long double> values2 = {};
    unsigned char levelLetter = kLevelBoth;
    unsigned char workType = 0;
    unsigned char costType = 0;
    const char* shapkaLine = "";
};

inline void fillRules(LocalSmetaCalculation::CcKonzPriceCols& cols, const char* rules)
{
    for (int i = 0; rules[i] != 0; ++i) {
        if (rules[i] != ' ')
            cols.SetValue(i + 1, static_cast<unsigned char>(rules[i]));
    }
}

// An ending of the type with rounding sets, its values reset, section 0 current.
inline LocalSmetaCalculation::CcKonzovka makeKonzovka(unsigned char type, std::initializer_list<KonzLineInput> inputs,
                                                      unsigned char level = 1)
{
    using namespace LocalSmetaCalculation;
    CcKonzovka ending;
    ending.SetKonzType(type);
    ending.SetRoundSets(calcRoundSets());
    for (const KonzLineInput& input : inputs) {
        CcKonzLine line;
        line.SetLineType(input.type);
        line.SetFormula(input.formula);
        fillRules(line.GetCalcCols(), input.calcCols);
        fillRules(line.GetTotalCols(), input.totalCols);
        line.SetLevelLetter(input.levelLetter);
        line.SetWorkAndCost(input.workType, input.costType);
        line.SetShapkaLine(input.shapkaLine);
        line.GetRazdelColumnValues(-1).SetValue(-1, input.coef);
        ending.SetLine(input.key, line);
    }
    ending.ResetValues(false);
    ending.SetCurRazdel(0);
    ending.SetLevel(level);
    for (const KonzLineInput& input : inputs) {
        CcKonzLine& line = ending.GetLine(input.key);
        line.GetRazdelColumnValues(0).SetValue(-1, input.coef);
        for (std::size_t i = 0; i < input.values1.size(); ++i)
            line.GetRazdelPrices(0, 1).SetValue(static_cast<int>(i) + 1, input.values1[i]);
        for (std::size_t i = 0; i < input.values2.size(); ++i)
            line.GetRazdelPrices(0, 2).SetValue(static_cast<int>(i) + 1, input.values2[i]);
    }
    return ending;
}

} // namespace pricing_test
