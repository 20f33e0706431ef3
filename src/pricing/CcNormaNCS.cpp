// The steps of enlarged norms: the limited other expenses one at a time
// (ApplyNCSOperationToCurrent) and in their chain up to the full cost
// (CalcNCSComposition), the design and survey work included and the figures
// per indicator, overheads and profit, the special lines of a variant and
// the share figures of listed lines.

#include "core/CcExc.h"
#include "core/Rounding.h"
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

#include <cmath>
#include <vector>

namespace LocalSmetaCalculation {

namespace {

// A divisor close to zero gives 0 instead of a huge figure; 500 by 4 gives 125, by 0 gives 0. The
// inclusive flag settles just the case of a divisor at the limit of 1e-7. Negative divisors are
// judged by size and keep their sign.
long double perIndicator(long double value, long double divisor, bool inclusive)
{
    const long double d = std::fabs(divisor);
    return (inclusive ? d <= 1e-7L : d < 1e-7L) ? 0.0L : value / divisor;
}

} // namespace

// Turns one limited expense into an amount for the given price level, according to the unit it was
// entered in. The existence test comes first because GetOrCreate would otherwise add an empty
// expense to the list.
long double CcNorma::ApplyNCSOperationToCurrent(long double base, const Str::CStr& code, CcOtherExpensesNCS_List& list,
                                                unsigned char level, int digits, bool noStore)
{
    static constexpr const char* kOperation = "CcNorma::ApplyNCSOperationToCurrent";
    if (!list.Exists(code))
        return 0;
    CcOtherExpensesNCS& item = list.GetOrCreate(code);
    long double amount = 0;
    if (level == 1) {
        const long double a = item.GetValue(1);
        // 2 percent of a base of 50000 gives 1000, a rouble figure ignores the base, and a
        // coefficient multiplies it. The remaining units have no meaning at level 1 and throw.
        switch (item.GetUnit(1)) {
        case kUnitPercent:
            amount = a * base * 0.01L;
            break;
        case LocalSmetaCalculation::kUnitRub:
            amount = a;
            break;
        case kUnitKoef:
            amount = a * base;
            break;
        case kUnitOther:
            throw CcExc_NotSetOtherExpensesNCS_Unit(CCEXC_PLACE(kOperation));
        case kUnitThousandRub:
        case kUnitIndex:
            throw CcExc_WrongOtherExpensesNCS_Unit(CCEXC_PLACE(kOperation));
        default:
            throw CcExc_UnknownOtherExpensesNCS_Unit(CCEXC_PLACE(kOperation));
        }
    } else if (level == 2) {
        const long double b = item.GetValue(2);
        const unsigned char u2 = item.GetUnit(2);
        // A sum fixed in roubles at both levels does not depend on the base. Without indexing, the
        // level 2 figure is returned as entered, skipping the rounding and storing at the end.
        if (item.GetUnit(1) == LocalSmetaCalculation::kUnitRub && u2 == LocalSmetaCalculation::kUnitRub) {
            if (!mIndexFixedNCS)
                return b;
            // Expense 0003 has an index of its own when spBaseTL is set; the others share
            // mIndexNCS.
            const bool own0003 = smetaFlag(cSmeta::spBaseTL) && code == Str::CStr("0003");
            amount = item.GetValue(1) * (own0003 ? mIndexNCS0003 : mIndexNCS);
        } else {
            switch (u2) {
            case kUnitPercent:
                amount = b * base * 0.01L;
                break;
            case LocalSmetaCalculation::kUnitRub:
                amount = b;
                break;
            case kUnitIndex:
                // The index works on the stored level 1 price, so level 1 has to be calculated
                // before level 2. A price of 1000 with an index of 5.5 gives 5500.
                amount = item.GetPrice(1) * b;
                break;
            case kUnitKoef:
                amount = b * base;
                break;
            case kUnitOther:
                throw CcExc_NotSetOtherExpensesNCS_Unit(CCEXC_PLACE(kOperation));
            case kUnitThousandRub:
                throw CcExc_WrongOtherExpensesNCS_Unit(CCEXC_PLACE(kOperation));
            default:
                throw CcExc_UnknownOtherExpensesNCS_Unit(CCEXC_PLACE(kOperation));
            }
        }
    } else {
        return 0;
    }
    // Rounding comes before storing, so the stored price and the returned amount agree. With
    // noStore the caller gets the amount while the list keeps its earlier price.
    amount = rounding::RoundValue(amount, digits);
    if (!noStore)
        item.SetPrice(amount, level);
    return amount;
}

// Takes the level 2 price of 0014 and raises it by the percentages of 0008 and 0011 in turn: 1000
// with 2 and 3 percent gives 1000 * 1.02 * 1.03 = 1050.6. The composition at level 2 must have
// stored that price first. Without 0014 the result is 0 and the units are not checked.
long double CcNorma::GetVtomChislePIR() const
{
    if (!mOtherExpensesNCS.Exists("0014"))
        return 0;
    const long double p = mOtherExpensesNCS.Get("0014").GetPrice(2);
    for (const char* id : {"0008", "0011"}) {
        // The formula below reads both values as percentages, so another unit would give a wrong
        // amount without any sign of it.
        if (mOtherExpensesNCS.Get(id).GetUnit(2) != kUnitPercent)
            throw CcExc_UnitInLimitNCS_NotPercent(CCEXC_PLACE("CcNorma::GetVtomChislePIR"),
                                                  Str::CStr("ID = ") + Str::CStr(id));
    }
    const long double x = mOtherExpensesNCS.Get("0008").GetValue(2);
    const long double y = mOtherExpensesNCS.Get("0011").GetValue(2);
    return p * (x * 0.01L + 1) * (y * 0.01L + 1);
}

long double CcNorma::GetPIRPer0016() const
{
    return perIndicator(GetVtomChislePIR(), mPokazatel0016, false);
}

long double CcNorma::GetTek9032Per0016() const
{
    return perIndicator(mPricesTek.GetValue(9032), mPokazatel0016, false);
}

// Unlike the two figures above, this one and the two below also treat a divisor of exactly 1e-7 as
// zero.
long double CcNorma::GetTekPer0016() const
{
    return perIndicator(mPricesTek.GetValue(1), mPokazatel0016, true);
}

long double CcNorma::GetTekPer0018() const
{
    return perIndicator(mPricesTek.GetValue(1), mPokazatel0018, true);
}

long double CcNorma::GetTekPer0017() const
{
    return perIndicator(mPricesTek.GetValue(1), mPokazatel0017, true);
}

// The code is trimmed and put in lower case on a copy, so letter case and outer spaces do not
// matter and Kod itself stays as stored.
bool CcNorma::IsU10Code() const
{
    if (!smetaBaseType().IsG())
        return false;
    Str::CStr kod = Str::TrimCopy(Kod);
    kod.MakeLower();
    return kod.size() > 2 && kod.startsWith(QStringLiteral(u"у10"));
}

// Writes overheads to 301 and profit to 302. The source is chosen in a fixed order: the rates of
// an NCS norm, then base type M, then the spBaseTL calculation, then amounts entered in the norm
// itself, and last the common prices scaled to the current wages.
void CcNorma::CalcNCSOverheadsAndProfit(CcPrices& set, unsigned char variant)
{
    const int digits = smetaFlag(cSmeta::spHiPrecisionRound) ? 10 : 2;
    const CcPrices& own = GetSourcePrices(1);
    // One non-zero amount is enough; the other is then taken as entered too, even if it is 0.
    const bool own301 = std::fabs(own.GetValue(301)) > 1e-7L || std::fabs(own.GetValue(302)) > 1e-7L;
    const bool bur = smetaFlag(cSmeta::spBurBase) && IsNCSCode();
    // These two variants change the base: overheads become a rate per unit of labour instead of a
    // percentage of wages, and profit a percentage of wages, machines and overheads.
    const bool perHour = bur && GetOverheadVariant(0) == 4;
    const bool ofCosts = bur && GetProfitVariant(0) == 5;
    const CcValues& rates = GetLevelValues(0);
    if (mIsNCS) {
        const long double o = rates.GetValue(301);
        const long double p = rates.GetValue(302);
        // Workers' and machinists' wages form the base together. With 800 and 200 and a rate of 95
        // the overheads are 950.
        const long double base = set.GetValue(4) + set.GetValue(2);
        long double overheads = perHour ? (set.GetValue(8) + set.GetValue(10)) * o : base * o * 0.01L;
        long double profit = ofCosts ? (set.GetValue(2) + set.GetValue(3) + overheads) * p * 0.01L : base * p * 0.01L;
        // The coefficient is applied after the profit has been worked out, so a profit based on
        // costs uses the overheads without it. Swapping the steps would change that profit.
        if (smetaFlag(cSmeta::spUseNRBase))
            overheads *= smetaNumber(cSmeta::spNRBaseKoef);
        if (smetaFlag(cSmeta::spUseSPBase))
            profit *= smetaNumber(cSmeta::spSPBaseKoef);
        set.SetValue(301, rounding::RoundValue(overheads, digits));
        set.SetValue(302, rounding::RoundValue(profit, digits));
        return;
    }
    const bool p30 = smetaFlag(cSmeta::spUkrupFromFile);
    if (mBaseType.IsM()) {
        const long double base = set.GetValue(4) + set.GetValue(2);
        // This branch rounds to 2 digits even when high precision is on.
        set.SetValue(301, rounding::RoundValue(base * (mNachislRates.GetValue(301) * mNaklKoef) * 0.01L, 2));
        set.SetValue(302, rounding::RoundValue(base * (mNachislRates.GetValue(302) * mPribKoef) * 0.01L, 2));
    } else if (smetaFlag(cSmeta::spBaseTL)) {
        CalcOverheadsAndProfit(set, true, nullptr);
    } else if (own301) {
        set.SetValue(301, own.GetValue(301));
        set.SetValue(302, own.GetValue(302));
    } else {
        const CcPrices& c = GetCommonPrices();
        const long double b = c.GetValue(4) + c.GetValue(2);
        const long double cur = variant == 2 ? set.GetValue(2) + set.GetValue(4) : own.GetValue(2) + own.GetValue(4);
        // The ratio carries the overheads of the common prices over to the current wages. Common
        // wages of 1000, current wages of 1200 and a rate of 90 give 1.2 * 900 = 1080. With common
        // wages near zero the ratio is 1, which avoids the division.
        const long double r = std::fabs(b) <= 1e-8L ? 1.0L : cur / b;
        // Component 1 already contains the old overheads and profit here. They must come out
        // before 301 and 302 are overwritten; the new amounts are added back at the end of the
        // branch.
        if (p30)
            set.SetValue(1, set.GetValue(1) - (set.GetValue(302) + set.GetValue(301)));
        long double overheads = perHour ? (set.GetValue(8) + set.GetValue(10)) * rates.GetValue(301)
                                        : r * (b * mNachislRates.GetValue(301) * 0.01L);
        long double profit = ofCosts ? (set.GetValue(2) + set.GetValue(3) + overheads) * rates.GetValue(302) * 0.01L
                                     : r * b * mNachislRates.GetValue(302) * 0.01L;
        if (smetaFlag(cSmeta::spUseNRCurrent))
            overheads *= smetaNumber(cSmeta::spNRCurrentKoef);
        if (smetaFlag(cSmeta::spUseSPCurrent))
            profit *= smetaNumber(cSmeta::spSPCurrentKoef);
        set.SetValue(301, rounding::RoundValue(overheads, digits));
        set.SetValue(302, rounding::RoundValue(profit, digits));
        if (p30)
            set.SetValue(1, set.GetValue(1) + (set.GetValue(302) + set.GetValue(301)));
    }
    // The rates are kept with the level 1 values, also when the amounts themselves were taken as
    // entered. NCS norms have returned before this point.
    if (!smetaFlag(cSmeta::spBaseTL)) {
        CcValues& values = EditLevelValues(1);
        values.SetValue(301, mNachislRates.GetValue(301));
        values.SetValue(302, mNachislRates.GetValue(302));
    }
}

// Scales the special lines of the common prices by how far each cost component has moved, writes
// them to the resource lines and then to the set. An NCS norm takes its lines over unscaled, and
// variant 4 leaves the set as it is.
void CcNorma::CalcNCSSpecialLines(CcPrices& set, const CcPrices& withoutMoney, unsigned char variant,
                                  unsigned char closeAlgo)
{
    const CcPrices& c = GetCommonPrices();
    if (mIsNCS) {
        for (const int key : {9001, 9002, 9014, 9008})
            set.SetValue(key, 0);
        for (const int key : {9003, 9004, 9005, 8005, 9006, 9010})
            set.SetValue(key, c.GetValue(key));
        return;
    }
    if (variant == 4)
        return;
    // With nothing to compare against the ratio is 1, so the common amount is carried over
    // unscaled.
    const auto ratio = [](long double a, long double b) { return std::fabs(b) <= 1e-8L ? 1.0L : a / b; };
    const bool round = closeAlgo == 3;
    // Line amounts are rounded here for closing algorithm 3 and pass through unrounded for the
    // others.
    const auto r2 = [round](long double x) { return round ? rounding::RoundValue(x, 2) : x; };
    // The special amount is taken out of the common component first, so like is compared with
    // like: 1200 against 1100 - 100 gives 1.2.
    const long double rW = ratio(withoutMoney.GetValue(2), c.GetValue(2) - c.GetValue(9002));
    const long double rM = ratio(withoutMoney.GetValue(3), c.GetValue(3) - c.GetValue(9003));
    const long double rZ = ratio(withoutMoney.GetValue(4), c.GetValue(4) - c.GetValue(9004));
    const long double w = r2(rW * c.GetValue(8005));
    // The amount for 8005 counts as materials here, so it has to be known before this ratio.
    long double rS = ratio(withoutMoney.GetValue(5) + w, c.GetValue(5) - c.GetValue(9005));
    const bool p45 = smetaFlag(cSmeta::spBurBase);
    const bool p46 = smetaFlag(cSmeta::spBurOption);
    const bool p48 = smetaFlag(cSmeta::spBurMatProchie);
    // A coefficient stored for materials takes the place of the ratio just calculated.
    if (p45 && p46 && mKoefsRes.Contains(5))
        rS = GetKoefValue(mKoefsRes, 5);
    long double b = 0;
    // With spBurMatProchie the amount stays 0 for now and is found as a difference after the
    // recalculation. Otherwise it is the scaled common amount, or the set's own 9005 when
    // spBurBase is on without spBurOption.
    if (!p48)
        b = !p45 || p46 ? rS * c.GetValue(9005) : set.GetValue(9005);
    const long double k = r2(rM * c.GetValue(9003));
    const long double j = r2(rZ * c.GetValue(9004));
    const long double wages = r2(rW * c.GetValue(9004));
    const long double g = r2(c.GetValue(9008));
    const long double i = r2(c.GetValue(9010));
    b = r2(b);
    // The line prices are written before CalcForNorma goes over the norm again below.
    SetResourceCalcPrices("х90-0001", k, j);
    if (!p48)
        SetResourceCalcPrices("с900-0001", b, 0);
    SetResourceCalcPrices("с900-0002", w, 0);
    // Both amounts are saved because the recalculation below replaces the whole set; the table at
    // the end puts them back.
    const long double overheads = set.GetValue(301);
    const long double profit = set.GetValue(302);
    if (variant >= 1 && variant <= 3) {
        CcPrices fresh;
        set = CcPrices::CalcForNorma(*this, closeAlgo, variant, true, fresh, 2, true);
        // The amount is what the full materials have over those in the second result: 5000 against
        // 4600 gives 400.
        if (p48)
            b = set.GetValue(5) - fresh.GetValue(5);
    }
    // The table is applied last, since special lines written earlier would be lost when the set is
    // replaced.
    const std::pair<int, long double> lines[] = {{9001, 0}, {9002, wages}, {9003, k},        {9004, j},
                                                 {9005, b}, {8005, w},     {9006, 0},        {9014, 0},
                                                 {9008, g}, {9010, i},     {301, overheads}, {302, profit}};
    for (const auto& [key, value] : lines)
        set.SetValue(key, value);
}

// Calculates the materials twice, with the listed lines and with them excluded, and returns both
// figures along with the percentage of accrual 11. The exclude marks of the lines are changed for
// the second run.
void CcNorma::listedShares(const CTArray<CcResource*, CcResource*>& lines, unsigned char closeAlgo,
                           unsigned char variant, bool equipmentApart, long double& all, long double& rest,
                           long double& a11)
{
    CcPrices withoutMoney;
    // The returned set is not needed; the figure wanted comes back through withoutMoney.
    CcPrices::CalcForNorma(*this, closeAlgo, variant, equipmentApart, withoutMoney, 2, true);
    all = withoutMoney.GetValue(5);
    // The marks go back as they were, also when the second calculation throws.
    struct Marks {
        const CTArray<CcResource*, CcResource*>& lines;
        std::vector<unsigned char> before;
        ~Marks()
        {
            // The loop follows the saved marks, not the list, so if marking stops halfway just the
            // lines already reached are restored.
            for (unsigned i = 0; i < before.size(); ++i)
                lines.At(i)->SetExcludeMark(before[i]);
        }
    } marks{lines, {}};
    for (unsigned i = 0; i < lines.Count(); ++i) {
        // The old mark is saved before it is overwritten, which keeps the saved marks in step with
        // the lines.
        marks.before.push_back(lines.At(i)->GetExcludeMark());
        lines.At(i)->SetExcludeMark(211);
    }
    // The same set serves both runs, so it is emptied to keep figures of the first out of the
    // second.
    withoutMoney.Clear();
    CcPrices::CalcForNorma(*this, closeAlgo, variant, equipmentApart, withoutMoney, 2, true);
    rest = withoutMoney.GetValue(5);
    const CcNachislenieView a = GetNachislenieView(11);
    // An accrual that is inactive or whose From() is 0 counts as 0 percent, which drops its term
    // from both share formulas.
    a11 = IsNachislenieActive(a, 11) && a.From() != 0 ? a.GetValue() : 0.0L;
}

// Tells by what percentage the full materials, raised by accrual 11, exceed the rest. With 1200 in
// all, 1000 without the listed lines and 5 percent the result is (1200 + 60 - 1000) / 1000 * 100 =
// 26. No remaining materials give 0.
long double CcNorma::GetListedShareIncrease(const CTArray<CcResource*, CcResource*>& lines, unsigned char closeAlgo,
                                            unsigned char variant, bool equipmentApart)
{
    long double all = 0;
    long double rest = 0;
    long double a11 = 0;
    listedShares(lines, closeAlgo, variant, equipmentApart, all, rest, a11);
    return std::fabs(rest) <= 1e-7L ? 0.0L : (all + a11 * all * 0.01L - rest) / rest * 100;
}

// Sets accrual 11 on the rest against the listed lines, relative to all materials. With 1000 in
// all, 800 without the listed lines and 5 percent the result is (40 - 200) / 1000 * 100 = -16, so
// the sign is negative when the listed lines outweigh the accrual.
long double CcNorma::GetListedShareOfTotal(const CTArray<CcResource*, CcResource*>& lines, unsigned char closeAlgo,
                                           unsigned char variant, bool equipmentApart)
{
    long double all = 0;
    long double rest = 0;
    long double a11 = 0;
    listedShares(lines, closeAlgo, variant, equipmentApart, all, rest, a11);
    return std::fabs(all) <= 1e-7L ? 0.0L : (rest * a11 * 0.01L - (all - rest)) / all * 100;
}

// Applies the limited expenses in a chain where later bases contain earlier amounts, so the order
// of the calls is part of the result. The set must already hold overheads and profit in 301 and
// 302.
void CcNorma::CalcNCSComposition(CcPrices& set, unsigned char level)
{
    const bool m = Smeta && mBaseType.IsM();
    const bool u = smetaFlag(cSmeta::spBaseTL) && IsU10Code();
    // Each amount is rounded to 2 digits and stored as the expense's price, so later steps build
    // on rounded figures and GetVtomChislePIR can read the price of 0014 afterwards.
    const auto apply = [&](const char* code, long double base) {
        return ApplyNCSOperationToCurrent(base, code, mOtherExpensesNCS, level, 2, false);
    };
    long double x = set.GetValue(2) + set.GetValue(3) + set.GetValue(5) + set.GetValue(301) + set.GetValue(302);
    long double k = set.GetValue(14);
    if (m || u) {
        // 0019 is taken on the whole and 0020 on that amount; the latter joins x and the remainder
        // joins k. With x 900, k 100, 5 percent and 20 percent, a is 50 and b is 10, so x becomes
        // 910 and k 140, together 1050.
        const long double a = apply("0019", x + k);
        const long double b = apply("0020", a);
        x += b;
        k += a - b;
        set.SetValue(9071, a);
        set.SetValue(9072, b);
    }
    const long double c1 = apply("0001", x);
    const long double c2 = apply("0002", x + c1);
    // For base type M expense 0003 is taken on the whole sum, otherwise on component 14 alone.
    const long double c3 = m ? apply("0003", x + k) : apply("0003", k);
    const long double c14 = apply("0014", x);
    const long double c15 = apply("0015", x);
    long double f = 0;
    if (m && level == 1) {
        f = apply("0017", c15 + 0.4L * c14);
    } else if (m && level == 2) {
        // A missing expense reads 0 and is not added: an empty one would have
        // no unit, and the next composition of the norm would fail on it.
        const long double p14 = mOtherExpensesNCS.Get("0014").GetPrice(1);
        const long double p15 = mOtherExpensesNCS.Get("0015").GetPrice(1);
        // Level 2 starts from the level 1 prices, so that level must have been composed before.
        // Prices of 1000 each give a base of (476 + 1266) * 0.0058 = 10.1036. The last argument
        // keeps the result from being stored as the price of 0017.
        f = ApplyNCSOperationToCurrent((p14 * 0.4L * 1.19L + p15 * 1.266L) * 0.0058L, "0017", mOtherExpensesNCS, level,
                                       2, true);
    } else {
        f = apply("0017", x);
    }
    const long double v = m || u ? apply("0021", f) : 0.0L;
    // Base type M takes 0011 on the design, survey and related amounts too; elsewhere they stay
    // out of its base.
    const long double c11 =
        m ? apply("0011", x + k + c1 + c2 + c3 + c14 + c15 + f + v) : apply("0011", x + k + c1 + c2 + c3);
    // The base is 0, so a percentage or a coefficient yields nothing here and just a fixed or
    // indexed amount counts.
    const long double c18 = m ? apply("0018", 0) : 0.0L;
    // 0008 comes last because its base includes 0011 and the expenses before it.
    const long double c8 = u ? apply("0008", x + k + c1 + c2 + c3 + c11 + c14 + c15)
                             : apply("0008", x + k + c1 + c2 + c3 + c11 + c14 + c15 + f + c18 + v);
    long double e = c1 + c2 + c3 + c11 + c14 + c15 + c8 + c18;
    // For these codes the amount of 0017 and what 0021 adds to it are worked out but left out of
    // the total.
    if (!u)
        e = e + f + v;
    // The amount of 0019 is already inside x and k, so it is not part of e and must not be added
    // again.
    set.SetValue(1, x + k + e);
    set.SetValue(18, u ? c14 : c14 + c15 + f);
    set.SetValue(9070, e);
}

} // namespace LocalSmetaCalculation
