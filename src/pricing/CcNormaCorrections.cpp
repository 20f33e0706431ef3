// Corrections of a norm's cost components and the estimate's price indexes.
//
// Components: 1 direct costs, 2 wages, 3 machine operation (holding 4), 4
// machinists' wages, 5 materials, 6 and 7 further costs, 8 and 10 labour,
// 11 never rounded. A step writes a component the set lacks only when the
// result is not 0.

#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

namespace LocalSmetaCalculation {

namespace {

// Kind 0 lets both groups of operations through, 1 admits +, - and =, and 2 admits * and /. With
// any other kind both tests fail, so the callers leave their values as they were.
bool additiveAllowed(unsigned char kind)
{
    return kind == 0 || kind == 1;
}

bool multiplicativeAllowed(unsigned char kind)
{
    return kind == 0 || kind == 2;
}

// A component already in the set is overwritten even by 0, so a correction down to 0 does not
// leave the old amount behind.
void put(CcPrices& set, int component, long double value)
{
    if (value != 0 || set.Contains(component))
        set.SetValue(component, value);
}

} // namespace

// The index source parameter chooses between the estimate's index values and the norm's own level
// values. A norm with no estimate, an absent parameter or another source gives an empty set, not
// an error.
CcValues CcValues::ForNorm(const CcNorma& norma, int /*variant*/)
{
    const CcSmeta* smeta = norma.GetSmeta();
    if (!smeta || !smeta->GetParams().Contains(cSmeta::spIndexSource))
        return {};
    switch (smeta->GetParams().GetInt(cSmeta::spIndexSource)) {
    case 1:
        return smeta->GetIndexValuesFor(norma);
    case 2:
        return norma.GetLevelValues(0);
    default:
        return {};
    }
}

// The mark is component 10000 holding exactly -1000. The caller may pass null; otherwise the flag
// is written in both cases, so it needs no preset value.
CcValues CcValues::ForNormMarked(const CcNorma& norma, bool* marked)
{
    CcValues values = ForNorm(norma, 0);
    if (marked)
        *marked = values.Contains(10000) && values.GetValue(10000) == -1000;
    return values;
}

// Multiplying and dividing round the result, while +, - and = round the operand, so roundResult
// has no effect on the additive group. 200 with '*' 1.15 gives 230, and with '-' 15 gives 185. A
// zero divisor, an unknown operation or a kind that bars the operation returns the value
// unchanged.
long double CcNorma::CorrectComponent(long double value, bool totals, const cPopravs::Poprav& p, bool roundResult,
                                      bool roundOperand, unsigned char kind) const
{
    const short code = totals ? 1014 : 1004;
    const auto result = [&](long double x) { return roundResult ? Round(x, code, 0) : x; };
    const auto operand = [&] { return roundOperand ? Round(p.value, code, 0) : p.value; };
    switch (p.operation) {
    case '*':
        return multiplicativeAllowed(kind) ? result(value * p.value) : value;
    case '/':
        return multiplicativeAllowed(kind) && p.value != 0 ? result(value / p.value) : value;
    case '+':
        return additiveAllowed(kind) ? value + operand() : value;
    case '-':
        return additiveAllowed(kind) ? value - operand() : value;
    case '=':
        return additiveAllowed(kind) ? operand() : value;
    default:
        return value;
    }
}

// The machinists' wages are inside the value and are kept out of the scaling. With a value of 100,
// wages of 30 and '*' 1.2 the result is 30 + 70 * 1.2 = 114, not 120.
long double CcNorma::CorrectMachineOperation(long double value, bool totals, long double machinistWages,
                                             const cPopravs::Poprav& p, bool roundResult, bool roundOperand,
                                             unsigned char kind) const
{
    const short code = totals ? 1014 : 1004;
    const auto result = [&](long double x) { return roundResult ? Round(x, code, 0) : x; };
    const auto operand = [&] { return roundOperand ? Round(p.value, code, 0) : p.value; };
    const long double w = machinistWages;
    switch (p.operation) {
    case '*':
        return multiplicativeAllowed(kind) ? w + result((value - w) * p.value) : value;
    case '/':
        return multiplicativeAllowed(kind) && p.value != 0 ? w + result((value - w) / p.value) : value;
    case '+':
        return additiveAllowed(kind) ? value + operand() : value;
    case '-':
        return additiveAllowed(kind) ? value - operand() : value;
    case '=':
        // The operand replaces the part without wages, so '=' 50 with wages of 30 gives 80.
        return additiveAllowed(kind) ? w + operand() : value;
    default:
        return value;
    }
}

// The components are corrected one by one first, then the correction of component 1 is spread over
// the corrected set. Component 1 is summed again after each of the two stages.
bool CcNorma::ApplyCorrections(CcPrices& set, bool totals, const CcPopravs& corrections, bool roundResults,
                               unsigned char kind, bool withLabour) const
{
    const short code = totals ? 1014 : 1004;
    // Corrections read this copy, so one component's result does not feed into another's operand.
    const CcPrices old = set;
    for (int k = 2; k <= 7; ++k) {
        if (k == 3) {
            // The old wages are used here because the pass for component 4 adds their change
            // afterwards. Operation 100 with wages 30 and '*' 1.2 becomes 114; if the wages then
            // go to 33, it ends at 117.
            put(set, 3,
                CorrectMachineOperation(old.GetValue(3), totals, old.GetValue(4), corrections.GetValue(3), roundResults,
                                        true, kind));
            continue;
        }
        put(set, k, CorrectComponent(old.GetValue(k), totals, corrections.GetValue(k), roundResults, true, kind));
        // Machine operation follows its machinists' wages.
        if (k == 4)
            put(set, 3, set.GetValue(3) + set.GetValue(4) - old.GetValue(4));
    }
    if (withLabour) {
        // Labour has its own rounding codes and is rounded whatever roundResults says; the operand
        // itself goes in unrounded.
        for (int k = 8; k <= 10; ++k) {
            put(set, k,
                Round(CorrectComponent(old.GetValue(k), totals, corrections.GetValue(k), false, false, kind),
                      totals ? 1012 : 1002, 0));
        }
    }
    put(set, 11, CorrectComponent(old.GetValue(11), totals, corrections.GetValue(11), false, false, kind));
    // Component 4 is left out because component 3 already holds it. The sum is also the starting
    // point for the '=' case below.
    const long double h = set.GetValue(2) + set.GetValue(3) + set.GetValue(5);
    set.SetValue(1, h);

    const cPopravs::Poprav whole = corrections.GetValue(1);
    // Components 6 and 7 are scaled as well, though they are not part of the sum in component 1.
    const auto scaleAll = [&](bool divide) {
        for (int k = 1; k <= 7; ++k) {
            const long double x = divide ? set.GetValue(k) / whole.value : set.GetValue(k) * whole.value;
            put(set, k, roundResults ? Round(x, code, 0) : x);
        }
    };
    switch (whole.operation) {
    case '*':
        if (multiplicativeAllowed(kind))
            scaleAll(false);
        break;
    case '/':
        if (multiplicativeAllowed(kind) && whole.value != 0)
            scaleAll(true);
        break;
    case '+':
    case '-':
        // A lump sum cannot be split by itself, so materials take all of it and wages and machines
        // keep their amounts.
        if (additiveAllowed(kind)) {
            const long double d = Round(whole.value, code, 0);
            const long double sign = whole.operation == '+' ? 1 : -1;
            set.SetValue(5, set.GetValue(5) + sign * d);
            set.SetValue(1, set.GetValue(1) + sign * d);
        }
        break;
    case '=':
        // With a sum of 1000, materials of 300 and a target of 1100, materials become 400; a
        // target of 900 makes them 200.
        if (additiveAllowed(kind)) {
            // The difference goes into materials.
            const long double m = Round(whole.value, code, 0);
            if (m >= h)
                set.SetValue(5, set.GetValue(5) + (m - h));
            else
                set.SetValue(5, set.GetValue(5) - (h - m));
            set.SetValue(1, m);
        }
        break;
    default:
        break;
    }
    // Parts rounded one by one need not add up to the rounded whole, so component 1 is taken from
    // the parts again. After '=' this gives the target once more.
    set.SetValue(1, set.GetValue(2) + set.GetValue(3) + set.GetValue(5));
    return true;
}

// Returns 1 when the indexes were applied, and 0 with the set untouched when the source is neither
// 1 nor 2.
int CcNorma::ApplyPriceIndexes(CcPrices& set, bool totals) const
{
    const int source = smetaInt(cSmeta::spIndexSource);
    if (source != 1 && source != 2)
        return 0;
    const CcValues index = CcValues::ForNorm(*this, 0);
    const short code = totals ? 1014 : 1004;
    const bool separate = !smetaFlag(cSmeta::spOneIndex);
    // With the single-index flag all three factors come from key 1; otherwise wages, machines and
    // materials have keys 2, 3 and 5.
    const long double b = GetKoefValue(index, separate ? 2 : 1);
    const long double m = GetKoefValue(index, separate ? 3 : 1);
    const long double t = GetKoefValue(index, separate ? 5 : 1);
    set.SetValue(2, Round(b * set.GetValue(2), code, 0));
    // The modes differ in which index the machinists' wages get. For operation 100, wages 30,
    // machine index 5 and wage index 10, mode 1 gives 500 and 300, mode 2 gives 500 and 150, and
    // mode 3 gives 650 and 300, before rounding.
    switch (smetaInt(cSmeta::spMachineIndexMode)) {
    case 1:
        set.SetValue(3, Round(m * set.GetValue(3), code, 0));
        set.SetValue(4, Round(b * set.GetValue(4), code, 0));
        break;
    case 2:
        set.SetValue(3, Round(m * set.GetValue(3), code, 0));
        set.SetValue(4, Round(m * set.GetValue(4), code, 0));
        break;
    case 3:
        // Component 3 must be worked out before component 4 is overwritten, as it needs the wages
        // without their index.
        set.SetValue(3, Round(m * (set.GetValue(3) - set.GetValue(4)) + b * set.GetValue(4), code, 0));
        set.SetValue(4, Round(b * set.GetValue(4), code, 0));
        break;
    // A missing mode reads 0 and lands here: machines stay unindexed while wages and materials are
    // still indexed.
    default:
        break;
    }
    set.SetValue(5, Round(t * set.GetValue(5), code, 0));
    set.SetValue(1, set.GetValue(2) + set.GetValue(3) + set.GetValue(5));
    return 1;
}

} // namespace LocalSmetaCalculation
