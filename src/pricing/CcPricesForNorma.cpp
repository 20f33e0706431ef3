// The resource-part price set of a norm (CcPrices::CalcForNorma): the lines
// the variant counts (IsResursInCalc), walked once and rounded by the closing
// algorithm, then the accrual step (AddAccrualsToPrices). Also the
// percentage lines of other costs (CalcOtherPercentLines).
//
// 1. Algorithms 1 and 3 walk the lines' level-1 prices (with given prices the
//    Delta formulas of the level apply); 3 rounds every amount of a line.
//    Algorithm 2 walks the prices of the current level and rounds the
//    machinists' wage per man-hour before it multiplies the labour.
// 2. With estimate parameter 47 parameter 24 is set for the call and put
//    back afterwards, also when a step throws.

#include "core/CcExc.h"
#include "core/Rounding.h"
#include "pricing/CcKeyedSums.h"
#include "pricing/CcNorma.h"
#include "pricing/CcRestore.h"
#include "pricing/CcSmeta.h"

#include <cmath>
#include <optional>
#include <utility>

namespace LocalSmetaCalculation {

namespace {

// Parameter 24 set for the scope when parameter 47 is.
class Parameter24Scope {
public:
    // Reads the two parameters by way of the norm. When parameter 47 is off nothing is saved or
    // set, and leaving the scope changes nothing.
    explicit Parameter24Scope(const CcNorma& norma)
    {
        if (!norma.IsSmetaFlagSet(cSmeta::spBaseTL))
            return;
        CcSmetaParams& params = norma.GetSmeta()->EditParamsForPass();
        // The keeper has to take hold of the parameter before SetFlag changes it; the other way
        // round the changed value would be the one put back.
        m_keep.emplace(params.Edit(cSmeta::spRecalcIncludedAccruals));
        params.SetFlag(cSmeta::spRecalcIncludedAccruals, 1);
    }

private:
    std::optional<Restore<CcCalcParam>> m_keep;
};

void addTo(CcPrices& set, int key, long double amount)
{
    set.Get(key) += amount;
}

// a / b, 0 when |b| is at most eps.
long double ratioOrZero(long double a, long double b, long double eps)
{
    // The callers use the result to scale a Delta. With a common price of zero the Delta term
    // falls away and (d * 0 + n) * q leaves the line's own price times its consumption.
    return std::fabs(b) <= eps ? 0.0L : a / b;
}

// The coefficient of the set when it has the key (0 reads 1), else 1.
long double koefIfAny(const CcValues& set, int key)
{
    return set.Contains(key) ? GetKoefValue(set, key) : 1.0L;
}

// GetCommonPrices without the virtual call: no line overrides it.
const CcPrices& commonPrices(const CcResource& line)
{
    // The class-qualified name fixes the call at compile time. If a line class ever overrides
    // GetCommonPrices, this call bypasses the override without any error.
    return line.CcSmetaElementCalc::GetCommonPrices();
}

// A material's price (component 1) and its release price (component 6 once
// the line has moved it there, else 2), in one pass over the set.
struct MaterialPrices {
    long double price = 0;
    long double release = 0;
    explicit MaterialPrices(const CcPrices& prices)
    {
        long double c2 = 0;
        bool moved = false;
        for (const auto& [key, value] : prices.items()) {
            // Leaving early relies on items() running in ascending key order; in another order a
            // large key met first would hide the prices behind it.
            if (key > 6)
                break;
            if (key == 1) {
                price = value;
            } else if (key == 2) {
                c2 = value;
            } else if (key == 6) {
                release = value;
                // The presence of key 6 decides, not its value: {1: 50, 2: 40} gives release 40,
                // while {1: 50, 2: 40, 6: 0} gives release 0.
                moved = true;
            }
        }
        if (!moved)
            release = c2;
    }
};

// Whether the variant counts the line (IsResursInCalc); machinists() tells
// whether it is machinists' labour.
template <class Machinists>
[[gnu::always_inline]] inline bool resursInCalc(const CcResource* line, unsigned char variant, Machinists machinists)
{
    // Stands before the switch, so a null or excluded line is simply not counted, even when the
    // variant is unset and would throw for another line.
    if (!line || !line->IsIncluded())
        return false;
    switch (variant) {
    case 0:
        throw CcExc_CalcResVariant_NotSet();
    case 1:
        return true;
    case 4:
        return false;
    default:
        break;
    }
    // Asked ahead of the variants' own tests, so machinists' labour counts in 2 and in 3, while
    // the letter puts any other line in just one of them.
    if (machinists())
        return true;
    if (variant == 2)
        return line->HasLowerCaseLetter();
    if (variant == 3)
        return !line->HasLowerCaseLetter();
    throw CcExc_CalcResVariant_Wrong();
}

// The keys a resource-part walk adds to.
struct PartKeys {
    static constexpr int kCount = 14;
    // The order is bound to indexOf, which computes positions in this array. A new key needs its
    // place here, its case there and a new kCount.
    static constexpr int kKeys[kCount] = {2, 3, 4, 5, 6, 8, 10, 14, 9031, 9032, 9033, 9041, 9042, 9043};
    // Gives the position of key in kKeys: 9032 gives 9032 - 9031 + 8 = 9 and 9042 gives 9042 -
    // 9041 + 11 = 12. Only listed keys may be passed, since nothing checks the argument and
    // another key yields a meaningless index.
    [[gnu::always_inline]] static int indexOf(int key)
    {
        if (key <= 6)
            return key - 2;
        switch (key) {
        case 8:
            return 5;
        case 10:
            return 6;
        case 14:
            return 7;
        default:
            return key <= 9033 ? key - 9031 + 8 : key - 9041 + 11;
        }
    }
};
using PartSums = CcKeyedSums<PartKeys>;

// One run of CalcForNorma.
class ResPart {
public:
    // Keeps references to the norm and to withoutMoney, so both must outlive the run. Rounding of
    // line amounts is switched on here for algorithm 3 alone.
    ResPart(CcNorma& norma, unsigned char closeAlgo, bool equipmentApart, CcPrices& withoutMoney, unsigned char level,
            bool givenPrices)
        : m_norma(norma), m_smeta(norma.GetSmeta()), m_round(closeAlgo == 3), m_equipmentApart(equipmentApart),
          m_withoutMoney(withoutMoney), m_level(level), m_given(givenPrices), m_owners(norma)
    {
    }

    CcPrices Run(unsigned char closeAlgo, unsigned char variant, CcResources& lines);

private:
    bool flag(cSmeta::ESmetaParamsSP number) const { return m_norma.IsSmetaFlagSet(number); }
    // Rounds to two places under algorithm 3 and passes the amount through under 1. Quantities for
    // keys 8 and 10, and consumption that is itself the amount, are added without it.
    [[gnu::always_inline]] long double r(long double x) const { return m_round ? rounding::RoundValue(x, 2) : x; }
    // What a walk adds, into the sets when it ends (also when a line throws).
    struct Sums {
        PartSums out;
        PartSums withoutMoney;
    };
    class WalkScope;
    // Valid only while a WalkScope lives, because m_sums is null outside a walk.
    void add(int key, long double amount) { m_sums->out.Add(key, amount); }
    // Into out, and into the set without money unless the line is money.
    [[gnu::always_inline]] void both(bool money, int key, long double amount)
    {
        m_sums->out.Add(key, amount);
        if (!money)
            m_sums->withoutMoney.Add(key, amount);
    }
    // Base type "G" and determinant 5 blank (or past the row's end).
    bool baseGBlank5() const
    {
        const CcOpredRow& row = m_norma.GetOpredRow();
        return m_smeta && m_smeta->GetBaseType().IsG() && (row.Count() <= 5 || row.At(5) == ' ');
    }
    // Accrual 10 folded into the wage rates.
    bool wageAccrual(const CcNachislenieView& a10, long double eps) const
    {
        // The caller chooses the threshold, 1e-9 in walk13 and 1e-10 in walk2, so a value of 5e-10
        // counts for walk2 but not for walk13.
        return std::fabs(a10.GetValue()) > eps && baseGBlank5();
    }
    void presetLabour();
    // Its quantity set to itself (CcResource::MarkChanged). A line of the
    // norm's tells the norm once a walk: a repeat changes nothing while
    // nothing in the walk calculates it.
    void markChanged(CcResource& line)
    {
        if (!m_owners.Serves(line)) {
            line.MarkChanged();
            return;
        }
        // The line's own flag is cleared at every call; just the message to the owner is spared
        // after the first of the norm's lines.
        line.CcSmetaElement::SetCalcFlag(false);
        if (!m_normTold) {
            line.InvalidateOwner();
            m_normTold = true;
        }
    }
    // Each line of the variant with its consumption, the walk's sums kept
    // apart until it ends.
    template <class F> void eachLineInCalc(unsigned char variant, CcResources& lines, F&& f);
    void walk13(unsigned char variant, CcResources& lines);
    void walk2(unsigned char variant, CcResources& lines);
    // What workers13 and machine13 read of the norm's parameters, read once a walk.
    struct Flags13 {
        bool givenFromBaseTL; // given prices, parameter 47 and not the norm's own labour
        // With given prices machine13 then leaves component 4 alone, since presetLabour has filled
        // it for levels 1 and 2; adding the machines' wages too would count them twice.
        bool c4FromRayonBase;
    };
    void workers13(CcResource& line, bool money, long double q, const CcNachislenieView& a10, bool a10On,
                   const Flags13& flags);
    void machine13(CcResource& line, bool money, long double q, const Flags13& flags);
    void material13(CcResource& line, bool money, long double q);
    void commonEnd();

    CcNorma& m_norma;
    CcSmeta* m_smeta;
    bool m_round;
    bool m_equipmentApart;
    // The caller's set, filled at the end of the walk and given its total in commonEnd. Run
    // returns m_out only, so this reference is the way out for these sums.
    CcPrices& m_withoutMoney;
    unsigned char m_level;
    bool m_given;
    // What the lines' kind tests read of the norm and its estimate.
    const CcLineOwners m_owners;
    CcPrices m_out;
    // Points into the WalkScope on the stack of eachLineInCalc and is null between walks.
    Sums* m_sums = nullptr;
    bool m_normTold = false;
};

class ResPart::WalkScope {
public:
    // Resets m_normTold as well, so that each walk tells the norm of the change once more.
    explicit WalkScope(ResPart& run) : m_run(run), m_sums{PartSums(run.m_out), PartSums(run.m_withoutMoney)}
    {
        m_run.m_sums = &m_sums;
        m_run.m_normTold = false;
    }
    ~WalkScope()
    {
        m_sums.out.AddInto(m_run.m_out);
        m_sums.withoutMoney.AddInto(m_run.m_withoutMoney);
        m_run.m_sums = nullptr;
    }
    // A copy would add the same sums to the sets a second time on destruction, and m_sums would
    // still point into the first object.
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    ResPart& m_run;
    Sums m_sums;
};

// m_out is never cleared, so an instance is good for one run. An unset or unknown algorithm throws
// before any line is walked.
CcPrices ResPart::Run(unsigned char closeAlgo, unsigned char variant, CcResources& lines)
{
    // Lives until the return, so the walk and the accrual step in commonEnd both run under the
    // changed parameter 24.
    const Parameter24Scope keep24(m_norma);
    // Has to come before the walk: it writes components 2 and 4 with SetValue, and after the walk
    // it would wipe out what the lines had added there.
    presetLabour();
    switch (closeAlgo) {
    case 0:
        throw CcExc_CalcCloseAlgorithm_NotSet();
    case 1:
    case 3:
        walk13(variant, lines);
        break;
    case 2:
        walk2(variant, lines);
        break;
    default:
        throw CcExc_CalcCloseAlgorithm_Wrong();
    }
    commonEnd();
    return m_out;
}

void ResPart::presetLabour()
{
    if (!m_given || !flag(cSmeta::spUseC4FromRayonBase))
        return;
    // At level 2 component 4 is either the norm's quantity times its common price or the ready
    // amount from source set 1, as GetMashFromQuantity tells. Component 2 is taken from set 1
    // unless the norm uses its own labour. Level 1 presets component 4 only.
    if (m_level == 2) {
        m_out.SetValue(4, m_norma.GetMashFromQuantity() ? m_norma.GetValue() * m_norma.GetCommonPrices().GetValue(4)
                                                        : m_norma.GetSourcePrices(1).GetValue(4));
        if (!m_norma.GetUseOwnTrud())
            m_out.SetValue(2, m_norma.GetSourcePrices(1).GetValue(2));
    } else if (m_level == 1) {
        m_out.SetValue(4, m_norma.GetCommonPrices().GetValue(4));
    }
}

template <class F> void ResPart::eachLineInCalc(unsigned char variant, CcResources& lines, F&& f)
{
    // The sums reach m_out when this scope ends with the function. Code that needs them must run
    // after the call, as in walk13 and walk2; inside f, m_out does not yet hold the walk's
    // amounts.
    const WalkScope sums(*this);
    // With every default type known the machinists' test of a line of the
    // norm's cannot throw, so variants 2 and 3 ask for the letter first.
    const bool letterFirst = (variant == 2 || variant == 3) && m_owners.HasTypes();
    for (int i = 0; i < lines.Count(); ++i) {
        CcResource& line = lines.Get(i);
        // Both branches must give the same answer, so a change to the rule in resursInCalc has to
        // be repeated here. For variant 3 a line with a lower-case letter compares true with
        // false, and the machinists' test then decides.
        const bool in = letterFirst && line.IsIncluded() && m_owners.Serves(line)
                            ? line.HasLowerCaseLetter() == (variant == 2) || line.IsMachinistsLabour(m_owners)
                            : resursInCalc(&line, variant, [&] { return line.IsMachinistsLabour(m_owners); });
        if (in)
            f(line, line.GetValue(-2));
    }
}

void ResPart::walk13(unsigned char variant, CcResources& lines)
{
    const CcNachislenieView a10 = m_norma.GetNachislenieView(10);
    const bool a10On = wageAccrual(a10, 1e-9L);
    // These flags and accrual 10 hold for the norm as a whole, so they are read ahead of the loop
    // and handed to the line steps.
    const Flags13 flags{m_given && flag(cSmeta::spBaseTL) && !m_norma.GetUseOwnTrud(),
                        flag(cSmeta::spUseC4FromRayonBase)};
    eachLineInCalc(variant, lines, [&](CcResource& line, long double q) {
        markChanged(line);
        // The first matching kind wins and the rest are not asked, so the order of the tests
        // decides where a line that fits several kinds is booked.
        if (line.IsWorkersLabour(m_owners)) {
            workers13(line, line.IsMoneyResource(m_owners), q, a10, a10On, flags);
        } else if (line.IsDefPriceType3(m_owners)) {
            machine13(line, line.IsMoneyResource(m_owners), q, flags);
        } else if (line.IsDefPriceType4(m_owners)) {
            material13(line, line.IsMoneyResource(m_owners), q);
        } else if (line.IsMachinistsLabour(m_owners) && line.IsOtherMachinistsWagesM()) {
            long double v = 0;
            // Without given prices v stays 0 and the line changes no sum. With them, price 100,
            // Delta 20 and consumption 2 give (100 + 20) * 2 = 240 at level 1.
            if (m_given) {
                const long double a1 = line.GetSourcePrices1().GetValue(1);
                const long double q4 = std::as_const(line).GetDelta1().GetValue(4);
                v = m_level == 1 ? (a1 + q4) * q
                                 : (q4 * ratioOrZero(a1, commonPrices(line).GetValue(1), 1e-9L) + a1) * q;
            }
            add(4, r(v));
        }
    });
    // The walk has ended, so m_out holds its sums. Accrual 17 is taken out before the state norm
    // accruals are applied and put back after them, with h carrying the result of the removal to
    // the last call. The three calls belong together in this order.
    const long double h = m_norma.RemoveAccrual17(m_out, false);
    m_norma.ApplyStateNormAccruals(m_out, false, false, true, true, true);
    m_norma.ApplyAccrual17(m_out, false, h);
}

void ResPart::workers13(CcResource& line, bool money, long double q, const CcNachislenieView& a10, bool a10On,
                        const Flags13& flags)
{
    // Labour then does not come from the lines at all: neither component 2 nor quantity 8 gets
    // anything from them.
    if (flags.givenFromBaseTL)
        return;
    long double n = line.GetSourcePrices1().GetValue(1);
    long double m = 0;
    if (m_given) {
        const long double d = std::as_const(line).GetDelta1().GetValue(2);
        // Level 1 adds the Delta as it is; any other level first scales it by the line's price
        // over the common price. With n = 200, d = 30 and q = 1.5 level 1 gives 345; with a common
        // price of 100 the other formula gives (30 * 2 + 200) * 1.5 = 390.
        m = m_level == 1 ? (n + d) * q : (d * ratioOrZero(n, commonPrices(line).GetValue(1), 1e-9L) + n) * q;
    } else {
        // Accrual 10 raises the rate only when prices are not given; the Delta branch does not use
        // it.
        if (a10On && (a10.IsPercent() || a10.IsKoef())) {
            n = a10.IsPercent() ? n * (1 + a10.GetValue() / 100) : n * a10.GetValue();
            // Under algorithm 3 the raised rate is rounded before it meets the consumption: 33.33
            // at 10 percent is 36.663, rounded 36.66, and 10 hours cost 366.60 instead of 366.63.
            n = r(n);
        }
        m = n * q;
    }
    m = r(m);
    both(money, 2, m);
    both(money, 8, q);
}

void ResPart::machine13(CcResource& line, bool money, long double q, const Flags13& flags)
{
    const CcPrices& a = line.GetSourcePrices1();
    const bool ownM = m_norma.GetBaseTypeNorma().IsM();
    long double last = 0;
    if (m_given) {
        long double n = a.GetValue(1);
        long double o = a.GetValue(2);
        const long double p = commonPrices(line).GetValue(2);
        // In a norm of base type M the coefficient under key 3 corrects the machine price and the
        // one under key 4 the wage within it. A missing key leaves the price unchanged.
        if (m_level == 2 && ownM) {
            if (line.IsOtherMachinesG1())
                n *= koefIfAny(m_norma.GetKoefsMTSN(), 3);
            if (line.IsOtherMachinesG2())
                o *= koefIfAny(m_norma.GetKoefsMTSN(), 4);
        }
        if (m_level == 2 && line.IsOtherMachinesM())
            n *= koefIfAny(m_norma.GetKoefsRes(), 3);
        const long double q4 = std::as_const(line).GetDelta1().GetValue(4);
        // A missing key 3 reads as 1, but a stored 0 stays 0 and removes the part without wages.
        // This differs from koefIfAny, where 0 reads as 1.
        const long double k3 =
            std::as_const(line).GetDelta2().Contains(3) ? std::as_const(line).GetDelta2().GetValue(3) : 1.0L;
        const long double g = m_level == 1 ? (o + q4) * q : (q4 * ratioOrZero(o, p, 1e-9L) + o) * q;
        // Kept even when component 4 is not added to, because the labour test at the end of the
        // method reads it.
        last = g;
        if (line.CountsMachinistsWages(m_owners) && !flags.c4FromRayonBase) {
            last = r(g);
            both(money, 4, last);
        }
        // In a norm of type M such a line carries wages only, so it may add to component 4 but
        // never to 3 or 9043.
        if (!(ownM && line.IsOtherMachinesG2())) {
            // k3 multiplies only the price without wages, and the wage comes in with its Delta.
            // With n = 500, o = 120, q4 = 30, q = 2 and k3 = 1.1 at level 1, g is 300 and the
            // amount is 380 * 2 * 1.1 + 300 = 1136.
            const long double e = r((n - o) * q * k3 + g);
            add(3, e);
            if (!money) {
                m_sums->withoutMoney.Add(3, e);
                add(9043, e);
            }
        }
    } else {
        // Starts as the machine's cost and is replaced by the wage if the line counts one, so the
        // labour test below looks at the last amount booked.
        last = r(a.GetValue(1) * q);
        both(money, 3, last);
        if (line.CountsMachinistsWages(m_owners)) {
            last = r(a.GetValue(2) * q);
            both(money, 4, last);
        }
    }
    // A line whose last amount is practically zero brings no machinists' labour, even when its
    // component 10 is filled.
    if (line.CountsMachinistsLabour(m_owners) && std::fabs(last) >= 1e-9L)
        both(money, 10, a.GetValue(10) * q);
}

void ResPart::material13(CcResource& line, bool money, long double q)
{
    // The consumption of such a line is already its amount. It goes to component 5 only, leaving
    // out the release price and the set without money.
    if (line.IsOtherMaterialsPercentM()) {
        add(5, q);
        return;
    }
    const CcPrices& a = line.GetSourcePrices1();
    long double m = 0;
    long double w = 0;
    if (m_given) {
        const CcPrices& s = commonPrices(line);
        const CcValues& res = m_norma.GetKoefsRes();
        const MaterialPrices prices(a);
        long double o = prices.price;
        const long double p = prices.release;
        if (m_level == 2) {
            // The first case multiplies the line's own price, the second replaces it: with
            // coefficient 1.2 and common price 50 the price becomes 60 whatever it was before. The
            // second needs the key to be there, otherwise the own price stays.
            if (line.IsOtherMaterialsM())
                o *= koefIfAny(res, 5);
            else if (line.IsOtherMaterialsPercentG() && !flag(cSmeta::spBurMatProchie) && flag(cSmeta::spBurBase) &&
                     flag(cSmeta::spBurOption) && res.Contains(5))
                o = GetKoefValue(res, 5) * s.GetValue(1);
            // Comes on top of the correction above if both apply. The coefficients change o only;
            // the release price p keeps its value.
            if (m_norma.GetBaseTypeNorma().IsM() && line.IsOtherMaterialsG())
                o *= koefIfAny(m_norma.GetKoefsMTSN(), 5);
        }
        const long double d = std::as_const(line).GetDelta1().GetValue(5);
        if (m_level == 1) {
            m = (o + d) * q;
            w = (p + d) * q;
        } else {
            m = (d * ratioOrZero(o, s.GetValue(1), 1e-9L) + o) * q;
            // Each price is scaled by its own common price, component 1 for m and 2 for w. With d
            // = 10, o = 80, p = 60, common prices 40 and 60 and q = 1, m is 10 * 2 + 80 = 100 and
            // w is 10 * 1 + 60 = 70.
            w = (d * ratioOrZero(p, s.GetValue(2), 1e-9L) + p) * q;
        }
    } else {
        const MaterialPrices prices(a);
        m = prices.price * q;
        w = prices.release * q;
    }
    m = r(m);
    w = r(w);
    // Equipment goes to 14 in place of 5, never to both, since commonEnd adds the two together for
    // the total. Its release price still goes to 6 below.
    if (m_equipmentApart && line.IsCountedInPotreb()) {
        both(money, 14, m);
        // Group 2 is tested first, so a line in both groups lands in 9032; a line in neither lands
        // in 9033.
        if (m_given)
            add(line.IsPotrebGroup2() ? 9032 : line.IsPotrebGroup1() ? 9031 : 9033, m);
    } else {
        both(money, 5, m);
        // 9041 takes its materials even when they are money, while 9042 takes the others only when
        // they are not. A money line outside the first kind is therefore in 5 but in neither
        // split.
        if (m_given && line.IsMaterial50To59Or701())
            add(9041, m);
        else if (m_given && !money)
            add(9042, m);
    }
    both(money, 6, w);
}

void ResPart::walk2(unsigned char variant, CcResources& lines)
{
    const CcNachislenieView a10 = m_norma.GetNachislenieView(10);
    const bool a10On = wageAccrual(a10, 1e-10L);
    // Wages at the rates before accrual 10, kept apart because component 2 already includes it and
    // accrual 17 is reckoned on the rates without it.
    long double wageBase = 0;
    const CcResource* machinists = nullptr;
    // Every amount goes in through add, so this walk puts nothing into the set without money.
    eachLineInCalc(variant, lines, [&](CcResource& line, long double q) {
        const CcPrices& a0 = line.GetSourcePrices(0);
        if (line.IsWorkersLabour(m_owners)) {
            long double n = a0.GetValue(1);
            if (a10On && a10.IsPercent())
                n = rounding::RoundValue(n * (1 + a10.GetValue() / 100), 2);
            else if (a10On && a10.IsKoef())
                n = rounding::RoundValue(n * a10.GetValue(), 2);
            add(2, n * q);
            wageBase += a0.GetValue(1) * q;
            add(8, q);
        } else if (line.IsDefPriceType3(m_owners)) {
            // For these lines the consumption is the amount itself. They return early, so they
            // bring neither wages nor labour.
            if (line.IsOtherMachinesPercentG() || line.IsMoneyResource()) {
                add(3, q);
                return;
            }
            add(3, a0.GetValue(1) * q);
            if (line.CountsMachinistsWages(m_owners))
                add(4, a0.GetValue(2) * q);
            if (line.CountsMachinistsLabour(m_owners))
                add(10, a0.GetValue(10) * q);
        } else if (line.IsDefPriceType4(m_owners)) {
            if (line.IsOtherMaterialsPercentM() || line.IsOtherMaterialsPercentG() || line.IsMoneyResource()) {
                add(5, q);
                return;
            }
            const MaterialPrices prices(a0);
            add(m_equipmentApart && line.IsCountedInPotreb() ? 14 : 5, prices.price * q);
            add(6, prices.release * q);
        } else if (line.IsMachinistsLabour(m_owners)) {
            // Adds nothing and only remembers the line for the check after the walk. With several
            // such lines the last one is checked; with none the check is skipped.
            machinists = &line;
        }
    });
    if (machinists && std::fabs(machinists->GetValue(-2)) <= 1e-10L)
        throw CcExc_ZTM_FromZ1000_0001_IsZiro();
    const long double labour = m_out.GetValue(10);
    // The wage is rebuilt from a rounded hourly rate and rounded hours: 1000 over 3.333 hours
    // gives 300.03, times 3.33 is 999.0999, later rounded to 999.10. Without labour the division
    // is avoided and the wage becomes 0.
    m_out.SetValue(4, std::fabs(labour) <= 1e-10L
                          ? 0.0L
                          : rounding::RoundValue(m_out.GetValue(4) / labour, 2) * rounding::RoundValue(labour, 2));
    long double extra = 0;
    long double wageAccrual17 = 0;
    if (baseGBlank5()) {
        // Accrual 11 on the materials, 17 on the plain wages.
        const auto increase = [](const CcNachislenieView& a, long double base) {
            if (std::fabs(a.GetValue()) <= 1e-10L)
                return 0.0L;
            if (a.IsPercent())
                return base * a.GetValue() / 100;
            // A coefficient contains the base, so the base is taken off to leave the increase:
            // 1000 at 1.05 gives 50, the same as 5 percent.
            return a.IsKoef() ? base * a.GetValue() - base : 0.0L;
        };
        // Reads component 5 before it is rounded and before any accrual is added to it; equipment
        // booked under 14 is not part of this base.
        extra = increase(m_norma.GetNachislenieView(11), m_out.GetValue(5));
        wageAccrual17 = increase(m_norma.GetNachislenieView(17), wageBase);
    }
    extra = rounding::RoundValue(extra, 2);
    wageAccrual17 = rounding::RoundValue(wageAccrual17, 2);
    m_out.SetValue(8006, wageAccrual17);
    for (const int key : {2, 3, 4, 5, 6}) {
        // find leaves a missing component missing, where a plain read and write back would create
        // it with 0.
        if (long double* value = m_out.find(key))
            *value = rounding::RoundValue(*value, 2);
    }
    // Both increases are added after the rounding, being rounded themselves, and both go to the
    // materials although accrual 17 is reckoned on wages. Its amount stays readable under 8006.
    addTo(m_out, 5, extra);
    addTo(m_out, 5, wageAccrual17);
}

void ResPart::commonEnd()
{
    // Replaces component 4 whatever presetLabour and the walk put there, so it has to follow both.
    if (m_level == 2 && m_given && m_norma.GetBaseTypeNorma().IsM())
        m_out.SetValue(4, m_norma.GetSourcePrices(0).GetValue(4));
    const int digits = flag(cSmeta::spHiPrecisionRound) ? 10 : 2;
    for (CcPrices* set : {&m_out, &m_withoutMoney}) {
        // Component 1 is the total, written afresh below.
        for (const int key : {2, 3, 4, 5, 6, 14, 8005, 8006}) {
            if (long double* value = set->find(key))
                *value = rounding::RoundValue(*value, digits);
        }
        // Component 4 is left out because machine13 builds component 3 with the wage inside. With
        // 2 = 100, 3 = 300, 4 = 80 and 5 = 600 the total is 1000, and equipment of 50 kept apart
        // makes it 1050.
        long double total = set->GetValue(2) + set->GetValue(3) + set->GetValue(5);
        if (m_equipmentApart)
            total += set->GetValue(14);
        set->SetValue(1, total);
    }
    // Must follow the loop, since it adds to the component 1 written there. The set without money
    // gets no accruals.
    m_norma.AddAccrualsToPrices(m_out);
}

} // namespace

// A null lines pointer stands for the norm's own lines from GetResourcesCalc. withoutMoney is a
// second result next to the returned set.
CcPrices CcPrices::CalcForNorma(CcNorma& norma, unsigned char closeAlgo, unsigned char variant, bool equipmentApart,
                                CcPrices& withoutMoney, unsigned char level, bool givenPrices, CcResources* lines)
{
    ResPart run(norma, closeAlgo, equipmentApart, withoutMoney, level, givenPrices);
    return run.Run(closeAlgo, variant, lines ? *lines : norma.GetResourcesCalc());
}

bool CcNorma::IsResursInCalc(const CcResource* line, unsigned char variant) const
{
    // The lambda dereferences line, which is fine because resursInCalc calls it only after the
    // null test. The overload with owners follows the same rule and differs only in how the
    // machinists' test is asked.
    return resursInCalc(line, variant, [line] { return line->IsMachinistsLabour(); });
}

bool CcNorma::IsResursInCalc(const CcResource* line, unsigned char variant, const CcLineOwners& owners) const
{
    return resursInCalc(line, variant, [line, &owners] { return line->IsMachinistsLabour(owners); });
}

void CcNorma::AddAccrualsToPrices(CcPrices& set)
{
    if (!Smeta || !smetaFlag(cSmeta::spUkrupFromFile))
        return;
    if (IsNCSCode() && smetaFlag(cSmeta::spBaseTL))
        CalcNCSOverheadsAndProfit(set, 0);
    else
        CalcOverheadsAndProfit(set, true, nullptr);
    // Adds to whatever component 1 holds, so callers write the total first; calling this twice on
    // one set would add 301 and 302 twice.
    set.SetValue(1, set.GetValue(1) + (set.GetValue(301) + set.GetValue(302)));
}

void CcNorma::CalcOtherPercentLines(CcPrices& set, bool contained)
{
    // With parameter 47 this also selects the first branch for accrual 13 below, which tests the
    // parameter set here.
    const Parameter24Scope keep24(*this);
    // The codes made once: the test runs for every line of every region priced.
    static const Str::CStr kOtherMaterials("С900-0001");
    static const Str::CStr kOtherMachines("Х90-0001");
    // A norm that has the line itself among its resources gets no computed amount: hasC holds back
    // 9005, hasX both 9003 and 9004.
    bool hasC = false;
    bool hasX = false;
    for (int i = 0; i < mResources.Count() && !(hasC && hasX); ++i) {
        const CcResource& line = mResources.Get(i);
        hasC = hasC || line.IsKod(kOtherMaterials);
        hasX = hasX || line.IsKod(kOtherMachines);
    }
    const auto part = [contained](long double v, long double a) {
        // Contained means that v already includes the accrual: 110 at 10 percent gives 110 * 10 /
        // 110 = 10. Otherwise it is reckoned on top, and 100 at 10 percent gives 10.
        return contained ? v * a / (a + 100) : v * a * 0.01L;
    };
    // The accrual's value; whether it is present and included.
    const auto used = [this](int number, long double& value) {
        const CcNachislenieView a = GetNachislenieView(number);
        // Filled in even when the answer is no, so the value may be used only after a true result.
        value = a.GetValue();
        return IsNachislenieActive(a, number) && a.GetInBasePrice() != 0;
    };
    long double a11 = 0;
    long double a13 = 0;
    long double a14 = 0;
    if (used(11, a11) && !hasC)
        set.SetValue(9005, part(set.GetValue(5), a11));
    const bool with14 = used(14, a14);
    // Has to be done before accrual 13, whose last branch reads 9004 back from the set.
    if (with14 && !hasX)
        set.SetValue(9004, part(set.GetValue(4), a14));
    if (used(13, a13) && !hasX) {
        const long double c3 = set.GetValue(3);
        const long double c4 = set.GetValue(4);
        if (smetaFlag(cSmeta::spRecalcIncludedAccruals)) {
            set.SetValue(9003, c3 * a13 / (a13 + 100));
        } else if (contained) {
            const CcNachislenieView view14 = GetNachislenieView(14);
            // Asks only From() and not the full test in used, so accrual 14 may enter this formula
            // without 9004 having been computed.
            const long double present14 = view14.From() != 0 ? view14.GetValue() : 0.0L;
            // Takes accrual 13 out of the part without wages and accrual 14 out of the wages. With
            // c3 = 1310, c4 = 210, 10 and 5 percent: 1310 - 1100 * 100 / 110 = 310, less 210 * 100
            // / 105 = 200, leaves 110, which is 100 for the machines and 10 for the wages.
            set.SetValue(9003, (c3 - (c3 - c4) * 100 / (a13 + 100)) - c4 * 100 / (present14 + 100));
        } else {
            // Accrual 13 is reckoned on the part without wages, and the wages' share comes from
            // 9004: with c3 = 1000, c4 = 200, 10 percent and 9004 = 10 the result is 90.
            set.SetValue(9003, set.GetValue(9004) + (c3 - c4) * a13 * 0.01L);
        }
    }
}

} // namespace LocalSmetaCalculation
