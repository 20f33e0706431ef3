// Overheads (301, with the wage share 321 and the machinists' share 331)
// and profit (302, 322, 332) of a norm's price set; base type "M" adds the
// amounts 303 to 305. Variant 254 is none, 255 (and any unknown variant)
// takes wages plus machinists' wages.

#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

namespace LocalSmetaCalculation {

namespace {

// The two values lie outside the numbered variants 1 to 5. 255 has no case of its own in
// CalcOverheadsAndProfit and reaches the default branch there.
constexpr unsigned char kNone = 254;
constexpr unsigned char kWagesAndMachinists = 255;

} // namespace

// Level 0 means "not given": the norm's own PriceLevel is tried next, then the level of Smeta. The
// result is still 0 when none of them gives one.
unsigned char CcNorma::accrualLevel(unsigned char level) const
{
    if (level != 0)
        return level;
    if (PriceLevel != 0)
        return PriceLevel;
    return Smeta ? Smeta->GetPriceLevel() : 0;
}

// Base "G" returns the stored variant as it is. In base "4" the level decides: level 1, or the
// determinants flag at another level, reads determinant 1, where '2' and '3' both give wages only
// and an unknown character gives no overheads.
unsigned char CcNorma::GetOverheadVariant(unsigned char level) const
{
    const CcBaseType base = smetaBaseType();
    if (base.IsG())
        return mNaklBase;
    if (!base.Is4())
        return kWagesAndMachinists;
    if (accrualLevel(level) == 1 || smetaFlag(cSmeta::spBase4Level2FromDeterminants)) {
        const unsigned char o1 = opr(1);
        if (o1 == '1')
            return 1;
        return o1 == '2' || o1 == '3' ? 2 : kNone;
    }
    return smetaFlag(cSmeta::spBase4Level2Variant2) ? 2 : kWagesAndMachinists;
}

// Follows the same choice of level as GetOverheadVariant, but determinant 0 knows one answer: '1'
// gives variant 4, and anything else means no profit.
unsigned char CcNorma::GetProfitVariant(unsigned char level) const
{
    const CcBaseType base = smetaBaseType();
    if (base.IsG())
        return mPribBase;
    if (!base.Is4())
        return kWagesAndMachinists;
    if (accrualLevel(level) == 1 || smetaFlag(cSmeta::spBase4Level2FromDeterminants))
        return opr(0) == '1' ? 4 : kNone;
    return smetaFlag(cSmeta::spBase4Level2Variant2) ? 2 : kWagesAndMachinists;
}

long double CcNorma::GetAccrualRate(short key, unsigned char level) const
{
    const CcBaseType base = smetaBaseType();
    const unsigned char l = accrualLevel(level);
    const bool fromDeterminants = smetaFlag(cSmeta::spBase4Level2FromDeterminants);
    // The rates held by Smeta win over the norm's own, except where a base "4" norm takes its
    // variant from the determinants; there the rate must come from the norm as well.
    if (smetaFlag(cSmeta::spValuesFromSmeta) && !(base.Is4() && (l == 1 || fromDeterminants)))
        return Smeta->GetValues().GetValue(key);
    // With the determinants flag a base "4" norm reads its level 1 rates even at level 2, in step
    // with the variant methods.
    const unsigned char own = base.Is4() && fromDeterminants ? 1 : l;
    long double rate = GetLevelValues(own).GetValue(key);
    if (own == 2 && !base.IsM() && smetaFlag(cSmeta::spIndexValuesReplace)) {
        const long double replacement = smetaInt(cSmeta::spIndexSource) == 1 ? CcValues::ForNorm(*this, 0).GetValue(key)
                                                                             : mNachislValues2.GetValue(key);
        // A replacement of 0 counts as absent, so the norm's own rate stays.
        if (replacement != 0)
            rate = replacement;
    }
    return rate;
}

// The set must already hold the direct cost components, since the amounts are worked out from them
// and written back into it. The quantity matters in base "M" alone.
bool CcNorma::CalcOverheadsAndProfit(CcPrices& set, bool totals, const long double* quantity)
{
    const short c = totals ? 1014 : 1004;
    const auto rnd = [&](long double x) { return Round(x, c, 0); };
    const unsigned char o = GetOverheadVariant(0);
    const unsigned char p = GetProfitVariant(0);
    if (smetaBaseType().IsM()) {
        CcValues& v = EditLevelValues(0);
        // Rate 305 is built here because the amount 305 below reads it. With 303 at 90 and 304 at
        // 50 it is 140, or 90 when there is no profit.
        v.SetValue(305, (o == kNone ? 0 : v.GetValue(303)) + (p == kNone ? 0 : v.GetValue(304)));
        const bool fromCorrected = quantity && smetaFlag(cSmeta::spMtsnNrSpFromWages);
        const long double q = fromCorrected ? *quantity : 1;
        const CcPrices& base = fromCorrected ? mPricesPoprav : set;
        const long double wages = base.GetValue(2) * q;
        const long double machinists = base.GetValue(4) * q;
        set.SetValue(301, o == kNone ? 0 : rnd(wages * v.GetValue(301) * 0.01L));
        set.SetValue(302, p == kNone ? 0 : rnd(wages * v.GetValue(302) * 0.01L));
        set.SetValue(303, o == kNone ? 0 : rnd(machinists * v.GetValue(303) * 0.01L));
        set.SetValue(304, p == kNone ? 0 : rnd(machinists * v.GetValue(304) * 0.01L));
        set.SetValue(305, o == kNone && p == kNone ? 0 : rnd(machinists * v.GetValue(305) * 0.01L));
    } else {
        // One of the two: key 301 or 302, its shares 321/331 or 322/332.
        const auto apply = [&](unsigned char variant, int key, int wageShare, int machinistShare) {
            long double amount = 0;
            long double wagePart = 0;
            long double machinistPart = 0;
            // Variant "none" skips the rate but still writes zeros to all three keys below, so
            // amounts from an earlier calculation do not linger.
            if (variant != kNone) {
                const long double rate = GetAccrualRate(static_cast<short>(key));
                const long double r = rate * 0.01L;
                switch (variant) {
                case 1:
                    amount = rnd(r * set.GetValue(1));
                    break;
                case 2:
                    amount = rnd(r * set.GetValue(2));
                    wagePart = amount;
                    break;
                case 3:
                    amount = rnd(r * set.GetValue(4));
                    machinistPart = amount;
                    break;
                // The overhead rate is money per hour here, so it is not divided by 100: 12 hours
                // at 50 give 600. Profit stays a percentage: 8 on overheads of 200 and direct
                // costs of 1000 gives 96.
                case 4:
                    // Overheads per labour hour; profit of direct costs and overheads.
                    amount = key == 301 ? rnd((set.GetValue(10) + set.GetValue(8)) * rate)
                                        : rnd(r * (set.GetValue(301) + set.GetValue(1)));
                    break;
                case 5:
                    // Only profit has a variant 5 of its own; overheads with variant 5 fall
                    // through to wages plus machinists' wages.
                    if (key == 302) {
                        amount = rnd(r * (set.GetValue(3) + set.GetValue(2) + set.GetValue(301)));
                        break;
                    }
                    [[fallthrough]];
                default:
                    amount = rnd(r * (set.GetValue(4) + set.GetValue(2)));
                    wagePart = rnd(r * set.GetValue(2));
                    // The machinists' share is what the wage share leaves, not a product of its
                    // own, so that the two shares add up to the amount.
                    machinistPart = rnd(amount - wagePart);
                    break;
                }
            }
            set.SetValue(key, amount);
            set.SetValue(wageShare, wagePart);
            set.SetValue(machinistShare, machinistPart);
        };
        // Overheads must come before profit: variants 4 and 5 of the profit read amount 301 from
        // the set.
        apply(o, 301, 321, 331);
        apply(p, 302, 322, 332);
    }
    // Runs after both amounts are known, so the overheads factor does not enter a profit based on
    // 301. Keys the set lacks are not created, and an amount and its shares take the same factor.
    const auto scale = [&](std::initializer_list<int> keys, long double koef) {
        for (const int key : keys) {
            if (set.Contains(key))
                set.SetValue(key, set.GetValue(key) * koef);
        }
    };
    if (smetaFlag(cSmeta::spUseNRCurrent))
        scale({301, 321, 331}, smetaNumber(cSmeta::spNRCurrentKoef));
    if (smetaFlag(cSmeta::spUseSPCurrent))
        scale({302, 322, 332}, smetaNumber(cSmeta::spSPCurrentKoef));
    return true;
}

} // namespace LocalSmetaCalculation
