/*
 * Translates unit texts to codes and back, and stores an item's figures separately for two price
 * levels. Each accessor checks the level first, then picks the member ending in 1 or 2. Unit,
 * value, price and formula are independent: setting one recalculates none of the others.
 */
#include "pricing/CcOtherExpensesNCS.h"

#include "core/CcExc.h"

namespace LocalSmetaCalculation {

namespace {

// Indexed by unit code, so the order must follow the kUnit constants; a new unit needs its text at
// the same position.
const char* const kUnitTexts[] = {"", "%", "руб.", "тыс. руб.", "индекс", "коэф."};

bool isNcsLevel(unsigned char level)
{
    return level == 1 || level == 2;
}

} // namespace

unsigned char OtherExpensesUnitCode(const Str::CStr& text)
{
    // Starts at 1, so an empty text matches no entry and falls through to kUnitOther. The match is
    // on the whole text: "тыс. руб." passes "руб." at code 2 and gives 3.
    for (unsigned char code = kUnitPercent; code <= kUnitKoef; ++code) {
        if (text == QString::fromUtf8(kUnitTexts[code]))
            return code;
    }
    return kUnitOther;
}

Str::CStr OtherExpensesUnitText(unsigned char code)
{
    // The bound keeps the index inside the array: 5 is the last entry, and 6 already gives an
    // empty text.
    return code <= kUnitKoef ? Str::CStr(kUnitTexts[code]) : Str::CStr();
}

// The unit is stored as passed, without a check against the known codes; OtherExpensesUnitText
// gives an empty text for an unknown one.
void CcOtherExpensesNCS::SetUnit(unsigned char unit, unsigned char level)
{
    if (!isNcsLevel(level))
        throw CcExc_CalcWrongPriceLevel(CCEXC_PLACE("CcOtherExpensesNCS::SetUnit"));
    (level == 1 ? Unit1 : Unit2) = unit;
}

unsigned char CcOtherExpensesNCS::GetUnit(unsigned char level) const
{
    if (!isNcsLevel(level))
        throw CcExc_CalcWrongPriceLevel(CCEXC_PLACE("CcOtherExpensesNCS::GetUnit"));
    return level == 1 ? Unit1 : Unit2;
}

void CcOtherExpensesNCS::SetValue(long double value, unsigned char level)
{
    if (!isNcsLevel(level))
        throw CcExc_CalcWrongPriceLevel(CCEXC_PLACE("CcOtherExpensesNCS::SetValue"));
    (level == 1 ? Value1 : Value2) = value;
}

long double CcOtherExpensesNCS::GetValue(unsigned char level) const
{
    if (!isNcsLevel(level))
        throw CcExc_CalcWrongPriceLevel(CCEXC_PLACE("CcOtherExpensesNCS::GetValue"));
    return level == 1 ? Value1 : Value2;
}

void CcOtherExpensesNCS::SetPrice(long double price, unsigned char level)
{
    if (!isNcsLevel(level))
        throw CcExc_CalcWrongPriceLevel(CCEXC_PLACE("CcOtherExpensesNCS::SetPrice"));
    (level == 1 ? Price1 : Price2) = price;
}

long double CcOtherExpensesNCS::GetPrice(unsigned char level) const
{
    if (!isNcsLevel(level))
        throw CcExc_CalcWrongPriceLevel(CCEXC_PLACE("CcOtherExpensesNCS::GetPrice"));
    return level == 1 ? Price1 : Price2;
}

// Keeps the formula as text and does not evaluate it; value and price of the level stay as they
// were.
void CcOtherExpensesNCS::SetFormula(const Str::CStr& formula, unsigned char level)
{
    if (!isNcsLevel(level))
        throw CcExc_CalcWrongPriceLevel(CCEXC_PLACE("CcOtherExpensesNCS::SetFormula"));
    (level == 1 ? Formula1 : Formula2) = formula;
}

Str::CStr CcOtherExpensesNCS::GetFormula(unsigned char level) const
{
    if (!isNcsLevel(level))
        throw CcExc_CalcWrongPriceLevel(CCEXC_PLACE("CcOtherExpensesNCS::GetFormula"));
    return level == 1 ? Formula1 : Formula2;
}

} // namespace LocalSmetaCalculation
