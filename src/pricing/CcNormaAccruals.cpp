// The accrual steps of a norm's price-level pass, by base kind.
//
// 1. "Apply n to k": when accrual n is active, record it with the
//    component's value and multiply the component by the accrual's value.
// 2. Every application is recorded in mHHs (RecordAccrual); percentage
//    accruals of base "G" also leave an increase under 8002 to 8006 and an
//    increase record for the ending.
// 3. Determinant columns past the row's end read as blanks, so a norm
//    without a determinant row prices as a row of blanks.

#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

#include <cmath>
#include <optional>

namespace LocalSmetaCalculation {

namespace {

// Code page 1251 letters.
constexpr unsigned char kLetterPe = 0xCF;  // П
constexpr unsigned char kLetterZhe = 0xC6; // Ж
constexpr unsigned char kLetterEs = 0xD1;  // С
constexpr unsigned char kLetterHa = 0xD5;  // Х

// A blank column counts together with 3, 4 and 5, so a norm without a determinant row takes the
// same steps as those three kinds.
bool blankOr345(unsigned char column)
{
    return column == ' ' || column == '3' || column == '4' || column == '5';
}

// Increases this small are none.
constexpr long double kNoIncrease = 1e-9L;

} // namespace

// Works on the set in place. Component 4 is contained in component 3, so both steps take 4 out of
// 3 before they scale one of the two and put it back afterwards. Component 1 is summed again in
// the end, also when column 5 rules the accruals out.
bool CcNorma::ApplyAccruals1984Costs(CcPrices& set)
{
    if (blankOr345(opr(5))) {
        applyAccrual(5, set, 2);
        const CcNachislenieView machines = GetNachislenieView(3);
        if (IsNachislenieActive(machines, 3)) {
            // Only the part of component 3 outside component 4 is scaled. With 3 = 100, 4 = 30 and
            // a value of 1.2, d is 84 and component 3 becomes 114. The record takes the scaled
            // part, 84, and not the growth of 14.
            const long double d = machines.GetValue() * (set.GetValue(3) - set.GetValue(4));
            set.SetValue(3, d + set.GetValue(4));
            record(3, 3, d);
        }
        const CcNachislenieView wages = GetNachislenieView(4);
        if (IsNachislenieActive(wages, 4)) {
            // The order counts: the old wages leave component 3, the record takes them unscaled,
            // and only then are they scaled and put back. With 3 = 114, 4 = 30 and a value of 1.5
            // this gives 84, a record of 30, wages of 45 and a component 3 of 129.
            set.SetValue(3, set.GetValue(3) - set.GetValue(4));
            record(4, 4, set.GetValue(4));
            set.SetValue(4, wages.GetValue() * set.GetValue(4));
            set.SetValue(3, set.GetValue(3) + set.GetValue(4));
        }
    }
    set.SetValue(1, set.GetValue(2) + set.GetValue(3) + set.GetValue(5));
    return true;
}

// Settles the labour components 8 and 10 and returns false, with the set untouched, when the base
// is not Is4. A component that is not positive is derived from the money components 2, 3 and 4, so
// CalcLevel calls this after the cost and determinant accruals, and the derived labour follows
// from the accrued costs.
bool CcNorma::ApplyAccruals1984Labour(CcPrices& set, bool totals)
{
    if (!smetaBaseType().Is4())
        return false;
    const unsigned char o5 = opr(5);
    const unsigned char o7 = opr(7);
    const auto value = [&](int number) { return GetNachislenieView(number).GetValue(); };
    if (blankOr345(o5) && o7 == '4' && IsAccrualActive(21)) {
        record(21, 8, set.GetValue(8));
        // Accrual 21 is a percentage, not a factor: 15 turns 200 into 230. The record is written
        // first and so holds the base, 200.
        set.SetValue(8, (value(21) * 0.01L + 1) * set.GetValue(8));
    }
    // With 3 in column 5 only component 10 counts. Component 8 is set to zero at the end of the
    // branch, whatever it held before.
    if (o5 == '3') {
        if (set.GetValue(10) > 0) {
            if (smetaFlag(cSmeta::spAccruals3And4))
                applyAccrual(4, set, 10);
        } else {
            // Component 4 is the base when it is positive, otherwise the share of component 3
            // given by accrual 39. With 3 = 500, accrual 39 = 0.2 and accrual 40 = 0.5, s is 100
            // and component 10 becomes 50.
            long double s = set.GetValue(4);
            if (!(s > 0)) {
                record(39, 10, set.GetValue(3));
                s = set.GetValue(3) * value(39);
            }
            set.SetValue(10, value(40) * s);
            record(40, 10, s);
            applyAccrual(44, set, 10);
        }
        set.SetValue(8, 0);
    } else {
        // A given component 8 is kept and takes accrual 5. Otherwise it is derived from component
        // 2 with accrual 33 or 32, as column 7 says; a column 7 outside 1 to 6, blank included,
        // leaves it as it is.
        if (set.GetValue(8) > 0) {
            applyAccrual(5, set, 8);
        } else if (o7 == '1') {
            set.SetValue(8, set.GetValue(2) * value(33));
            record(33, 8, set.GetValue(8));
        } else if (o7 >= '2' && o7 <= '6') {
            set.SetValue(8, set.GetValue(2) * value(32));
            record(32, 8, set.GetValue(8));
        }
        if (!(set.GetValue(10) > 0)) {
            if (set.GetValue(4) != 0) {
                if (IsAccrualActive(37)) {
                    // Unless column 5 is 1 or 2, ApplyAccrualsByDeterminant has already multiplied
                    // component 4 by accrual 37, and the division takes that factor out again.
                    // Wages of 100 raised by 1.25 to 125, with accrual 34 = 0.1, give 125 * 0.1 /
                    // 1.25 = 10.
                    set.SetValue(10, set.GetValue(4) * value(34) / value(37));
                    record(37, 10, set.GetValue(10));
                } else {
                    set.SetValue(10, set.GetValue(4) * value(34));
                }
                record(34, 10, set.GetValue(10));
            } else {
                set.SetValue(10, 0);
            }
        }
        applyAccrual(44, set, 10);
    }
    const short code = totals ? 1012 : 1002;
    set.SetValue(8, Round(set.GetValue(8), code, 0));
    set.SetValue(10, Round(set.GetValue(10), code, 0));
    return true;
}

// Column 5 picks the branch. Kinds 1 and 2 touch component 5 alone; any other value, blank
// included, runs a chain in which each step works on the results of the steps before it, so the
// order is part of the result. The base "G" accruals and the new sum in component 1 follow after
// every branch.
int CcNorma::ApplyAccrualsByDeterminant(CcPrices& set, bool /*totals*/)
{
    const unsigned char o5 = opr(5);
    const unsigned char o7 = opr(7);
    const bool is4 = smetaBaseType().Is4();
    const auto value = [&](int number) { return GetNachislenieView(number).GetValue(); };
    // The machinists' wages times the accrual, machine operation following.
    const auto scaleWages = [&](int number) {
        if (!IsAccrualActive(number))
            return;
        set.SetValue(3, set.GetValue(3) - set.GetValue(4));
        record(number, 4, set.GetValue(4));
        set.SetValue(4, value(number) * set.GetValue(4));
        set.SetValue(3, set.GetValue(3) + set.GetValue(4));
    };
    if (o5 == '1') {
        if (opr(6) == ' ') {
            if (FirstLetterUpper == kLetterPe || FirstLetterUpper == kLetterZhe)
                applyAccrual(9, set, 5);
            else if (FirstLetterUpper == kLetterEs)
                applyAccrual(7, set, 5);
        }
    } else if (o5 == '2') {
        if (o7 == ' ' && IsAccrualActive(22)) {
            record(22, 5, set.GetValue(5));
            set.SetValue(5, (value(22) * 0.01L + 1) * set.GetValue(5));
        }
    } else {
        applyAccrual(38, set, 2);
        // CalcLevel stores components 3 and 4 of the unit set under these keys before the cost
        // accruals run. Accruals 45 and 29 below measure against these stored values and not
        // against the current ones.
        const long double g = set.GetValue(2003);
        const long double h = set.GetValue(2004);
        if (o5 == '3' && FirstLetter == kLetterHa && IsAccrualActive(9)) {
            const long double i = value(9) * (set.GetValue(3) - set.GetValue(4));
            set.SetValue(3, i + set.GetValue(4));
            record(9, 3, i);
            record(9, 4, set.GetValue(4));
            set.SetValue(4, value(9) * set.GetValue(4));
        }
        // The two accruals compound, because the second scales wages that already carry the first:
        // 100 with 1.2 and 1.1 becomes 132. Component 3 moves by the same amount both times.
        scaleWages(37);
        scaleWages(44);
        if (is4) {
            if (opr(1) == '3') {
                // Key 111 holds the growth of component 4 over its stored value, and accrual 29 is
                // a percentage of that growth. Wages gone from 40 to 52 give 12, and with 50
                // percent key 112 becomes 6, which raises component 3 but not component 4.
                set.SetValue(111, set.GetValue(4) - h);
                set.SetValue(112, value(29) * set.GetValue(111) * 0.01L);
                record(29, 3, set.GetValue(112));
                set.SetValue(3, set.GetValue(3) + set.GetValue(112));
            }
            if (IsAccrualActive(45)) {
                // Only the part of the factor above 1 is added, and its base is the stored
                // component 3. With g = 200 and a value of 1.1 the increase is 20, whatever the
                // steps above have added.
                const long double i = g * (value(45) - 1);
                set.SetValue(3, set.GetValue(3) + i);
                record(45, 3, i);
            }
            if (o7 == '4' && IsAccrualActive(21)) {
                const long double v = value(21);
                const long double i = v * set.GetValue(2) * 0.01L;
                set.SetValue(2, set.GetValue(2) + i);
                record(21, 2, i);
                set.SetValue(113, v * set.GetValue(4) * 0.01L);
                // The percentage is taken on the whole of component 3, which includes component 4,
                // so the increase of 4 must not be added to 3 a second time. With v = 10, 3 = 100
                // and 4 = 30, component 3 becomes 110 and component 4 becomes 33.
                const long double k = v * set.GetValue(3) * 0.01L;
                set.SetValue(3, set.GetValue(3) + k);
                set.SetValue(4, set.GetValue(4) + set.GetValue(113));
                record(21, 3, k);
                record(21, 4, set.GetValue(113));
            }
        }
        if (o5 == ' ') {
            if (is4 && IsAccrualActive(42)) {
                // The amount under 1105 is kept out of the factor and comes back unchanged. With 5
                // = 300, 1105 = 100 and a value of 0.9 the new component 5 is 180 + 100 = 280.
                const long double i = value(42) * (set.GetValue(5) - set.GetValue(1105));
                set.SetValue(5, i + set.GetValue(1105));
                record(42, 5, i);
            }
            applyAccrual(2, set, 5);
        }
        applyAccrual(6, set, 7);
        if (o5 == ' ') {
            // The last factor of the chain covers components 1 to 7 alike, so 4 stays in
            // proportion to the 3 that contains it. What it does to component 1 is overwritten by
            // the sum at the end.
            const int number = o7 == '1' ? 0 : 1;
            for (int k = 1; k <= 7; ++k)
                applyAccrual(number, set, k);
        }
    }
    if (smetaBaseType().IsG()) {
        if (IsAccrualActive(15)) {
            const long double i = (value(15) - 1) * set.GetValue(2);
            set.SetValue(2, set.GetValue(2) + i);
            record(15, 2, i);
        }
        if (IsAccrualActive(16)) {
            // The factor is turned into an amount, because component 3 has to grow by exactly what
            // component 4 gains. With 4 = 50, 3 = 120 and a value of 1.2 both grow by 10, to 60
            // and 130.
            const long double i = (value(16) - 1) * set.GetValue(4);
            set.SetValue(3, set.GetValue(3) + i);
            set.SetValue(4, set.GetValue(4) + i);
            record(16, 4, i);
        }
    }
    set.SetValue(1, set.GetValue(2) + set.GetValue(3) + set.GetValue(5));
    return 0;
}

// Applies accruals 10, 11, 13 and 14 to the components their switches allow. With undoPrevious, an
// accrual marked as being in the base price is first divided out by its base value and then
// applied with its current value. Another base or a filled column 5 leaves the set as it is, and
// the result is still true.
bool CcNorma::ApplyStateNormAccruals(CcPrices& set, bool undoPrevious, bool wages, bool materials, bool machines,
                                     bool machinistWages)
{
    if (!smetaBaseType().IsG() || opr(5) != ' ')
        return true;
    const unsigned char level = PriceLevel != 0 ? PriceLevel : Smeta ? Smeta->GetPriceLevel() : 0;
    // The index values and their mark, read when an increase takes them.
    bool marked = false;
    std::optional<CcValues> index;
    const auto indexValues = [&]() -> const CcValues& {
        if (!index)
            index.emplace(CcValues::ForNormMarked(*this, &marked));
        return *index;
    };
    const bool two = twoLevelPass();
    const bool perParameter24 = smetaFlag(cSmeta::spRecalcIncludedAccruals);

    struct Step {
        int number;
        bool on;
        int component; // also the index key
        int resultKey;
        int code;
    };
    // Step 10 stands before step 11 because the materials step reads component 2. The result key
    // is written for percentage accruals only.
    const Step steps[] = {
        {10, wages, 2, 8002, 82},
        {11, materials, 5, 8005, 87},
        {13, machines, 3, 8003, 88},
        {14, machinistWages, 4, 8004, 86},
    };
    for (const Step& step : steps) {
        if (!step.on)
            continue;
        const CcNachislenieView accrual = GetNachislenieView(step.number);
        if (!IsNachislenieActive(accrual, step.number))
            continue;
        const bool percent = accrual.IsPercent();
        if (!percent && !accrual.IsKoef())
            continue;
        const long double a = accrual.GetValue();
        const long double b = accrual.GetBaseValue();
        const bool redo = undoPrevious && accrual.GetInBasePrice() != 0;
        long double inc = 0;
        // x with the accrual (the previous one taken out first on redo).
        const auto applied = [&](long double x) -> long double {
            if (percent) {
                // With x = 110, an earlier 10 percent and a new 15, the base is 100, inc is 15 and
                // the result is 115. Without redo x itself is the base.
                const long double base = redo ? x / (b * 0.01L + 1) : x;
                inc = a * 0.01L * base;
                return base + inc;
            }
            const long double y = redo ? a * (x / b) : a * x;
            // For a coefficient inc is no amount but a mark: 1 when the component changed, 0 when
            // it did not. The threshold below then drops the record of a coefficient without
            // effect.
            inc = y != x ? 1 : 0;
            return y;
        };
        const int k = step.component;
        // With the parameter set, components 3 and 4 are each scaled as a whole by their own
        // accrual, and a change of 4 is not carried into 3. Without it, the branches for 13 and 14
        // below treat 4 as a part of 3.
        if (step.number == 10 || (perParameter24 && (step.number == 13 || step.number == 14))) {
            set.SetValue(k, applied(set.GetValue(k)));
        } else if (step.number == 11) {
            long double d = 0;
            const CcNachislenieView accrual17 = GetNachislenieView(17);
            if (IsNachislenieActive(accrual17, 17)) {
                const long double wagesNow = set.GetValue(2);
                d = percent ? wagesNow * accrual17.GetBaseValue() * 0.01L
                            : wagesNow - wagesNow / accrual17.GetBaseValue();
            }
            const long double x = set.GetValue(5);
            if (!redo) {
                set.SetValue(5, applied(x));
            } else if (percent) {
                // The part d stays out of both the undoing and the new accrual and is added back
                // unchanged. With x = 130, d = 10, b = 20 and a = 30 the base is 120 / 1.2 = 100,
                // inc is 30 and component 5 becomes 140.
                const long double base = (x - d) / (b * 0.01L + 1);
                inc = a * 0.01L * base;
                set.SetValue(5, base + inc + d);
            } else {
                const long double y = a * ((x - d) / b) + d;
                inc = y != x ? 1 : 0;
                set.SetValue(5, y);
            }
        } else if (step.number == 13) {
            // On the operation without the machinists' wages in it.
            const long double before = set.GetValue(3);
            const long double y = before - set.GetValue(4);
            if (percent && redo) {
                const long double base = y / (b * 0.01L + 1);
                inc = a * 0.01L * base;
                set.SetValue(3, set.GetValue(4) + base + inc);
            } else if (percent) {
                inc = y * a * 0.01L;
                set.SetValue(3, before + inc);
            } else {
                set.SetValue(3, set.GetValue(4) + (redo ? a * (y / b) : a * y));
                inc = set.GetValue(3) != before ? 1 : 0;
            }
        } else {
            // Machine operation follows the machinists' wages.
            const long double old = set.GetValue(4);
            // Both ways move component 3 by the change of component 4. Wages of 50 with 10 percent
            // become 55, and a component 3 of 160 becomes 165.
            if (percent && !redo) {
                inc = a * 0.01L * old;
                set.SetValue(3, set.GetValue(3) + inc);
                set.SetValue(4, old + inc);
            } else {
                const long double now = applied(old);
                set.SetValue(4, now);
                set.SetValue(3, set.GetValue(3) - old + now);
            }
        }
        if (std::fabs(inc) > kNoIncrease) {
            // In a single-level pass at level 2 the set gets its price indexes only later, in
            // CalcLevel, so the increase has to be multiplied here. indexValues() must be called
            // before marked is tested, since that call fills it.
            if (level == 2 && !two) {
                const CcValues& values = indexValues();
                if (!marked)
                    inc = inc * GetKoefValue(values, k);
            }
            // Taking an accrual out and putting the same value back changes nothing against the
            // base price, so there is no application to record. The increase of a percentage is
            // still stored below.
            if (!(redo && a == b))
                record(step.number, k, inc);
            if (percent) {
                set.SetValue(step.resultKey, inc);
                AddIncreaseRecord(a, 2, this, inc, step.code, PriceLevel);
            }
        }
    }
    recompute1(set);
    return true;
}

// Takes the share of accrual 17 out of component 5 if the accrual is active, lies in the base
// price and undoPrevious is set. The result is component 2, or 0 for a resource-like norm; callers
// keep it and hand it to ApplyAccrual17, so the new share can rest on the wages as they were
// before corrections and other accruals.
long double CcNorma::RemoveAccrual17(CcPrices& set, bool undoPrevious) const
{
    if (IsResourceLike())
        return 0;
    if (smetaBaseType().IsG() && opr(5) == ' ') {
        const CcNachislenieView accrual = GetNachislenieView(17);
        if (IsNachislenieActive(accrual, 17) && accrual.GetInBasePrice() != 0 && undoPrevious) {
            // The share rests on component 2: with 5 = 1000, 2 = 200 and a base value of 15
            // percent, 30 is taken out and 970 remains.
            if (accrual.IsPercent())
                set.SetValue(5, set.GetValue(5) - set.GetValue(2) * accrual.GetBaseValue() * 0.01L);
            else
                set.SetValue(5, set.GetValue(5) - accrual.GetBaseValue() * set.GetValue(2));
            recompute1(set);
        }
    }
    return set.GetValue(2);
}

// Counterpart of RemoveAccrual17: adds the share of accrual 17 to component 5, worked out from the
// wages passed in and not from the current component 2. False means that the norm does not take
// this accrual at all; an inactive accrual still gives true.
bool CcNorma::ApplyAccrual17(CcPrices& set, bool undoPrevious, long double wages)
{
    if (IsResourceLike() || !smetaBaseType().IsG() || opr(5) != ' ')
        return false;
    const CcNachislenieView accrual = GetNachislenieView(17);
    if (IsNachislenieActive(accrual, 17)) {
        const long double a = accrual.GetValue();
        long double inc = 0;
        if (accrual.IsPercent()) {
            inc = wages * a * 0.01L;
            set.SetValue(5, set.GetValue(5) + inc);
        } else if (accrual.IsKoef()) {
            const long double before = set.GetValue(5);
            set.SetValue(5, before + wages * a);
            inc = set.GetValue(5) != before ? 1 : 0;
        }
        if (std::fabs(inc) > kNoIncrease) {
            bool marked = false;
            const CcValues index = CcValues::ForNormMarked(*this, &marked);
            const unsigned char level = PriceLevel != 0 ? PriceLevel : Smeta ? Smeta->GetPriceLevel() : 0;
            // The index is that of component 2 although the increase goes to component 5, because
            // the increase was worked out from wages. Only the recorded amount is indexed here,
            // not the set.
            if (level == 2 && !marked && !twoLevelPass())
                inc = Round(GetKoefValue(index, 2) * inc, 1014, 0);
            if (!(undoPrevious && accrual.GetInBasePrice() != 0 && a == accrual.GetBaseValue()))
                record(17, 5, inc);
            if (accrual.IsPercent()) {
                // CalcLevel reads this key back when it moves the increase from a separate wages
                // set into the sums of the lines.
                set.SetValue(8006, inc);
                AddIncreaseRecord(a, 2, this, inc, 81, PriceLevel);
            }
        }
    }
    recompute1(set);
    return true;
}

void CcNorma::AddIncreaseRecord(const long double& accrualValue, int kind, CcNorma* norma, long double increase,
                                int code, unsigned char level)
{
    ScZatrValueHH record;
    record.Value = accrualValue;
    record.Kind = static_cast<short>(kind);
    record.Norma = norma;
    record.Increase = increase;
    record.Code = static_cast<unsigned char>(code);
    // A level of 0 is resolved now, so the record keeps the level it was made at even after Calc
    // has put PriceLevel back.
    record.Level = level != 0 ? level : Smeta ? Smeta->GetPriceLevel() : 0;
    mZatrValuesHH.SetValue(mZatrValuesHH.Count(), record);
}

// Hands the collected increases to the estimate, with this norm standing in where a record names
// none. The records stay in place, so a second call posts them again; Calc clears them when it
// starts anew.
void CcNorma::PostIncreaseRecords(CcSmeta& target) const
{
    for (const auto& [number, record] : mZatrValuesHH.items())
        target.PostIncrease(record.Value, record.Kind, record.Norma ? record.Norma : this, record.Increase, record.Code,
                            record.Level);
}

} // namespace LocalSmetaCalculation
