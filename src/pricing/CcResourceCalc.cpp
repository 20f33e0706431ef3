// The calculation of a resource line: consumption after accruals, and per
// level the unit prices U, the prices per norm unit N and the total prices T.
//
// 1. Calls only the line's owners (norm, estimate, resource calculation) and
//    the rounding of the line (Rnd: level 0, the line's own level byte).
// 2. The sets are reached through the members, not the Edit getters: the
//    calculation writes them without telling the norm that it changed.
// 3. Accrual records go to the norm under 4001 labour, 4003 materials,
//    4004 machines and 4005 the share of accrual 46.

#include "core/CcExc.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcResource.h"
#include "pricing/CcRoundBaseFast.h"
#include "pricing/CcSmeta.h"

namespace LocalSmetaCalculation {

namespace {

constexpr unsigned char kLetterEsLower = 0xF1; // с

} // namespace

// CcResource::Round at level 0 without its calls: through the resource
// calculation's rounding when the line has one, else the estimate's.
[[gnu::always_inline]] inline long double CcResource::rnd(long double value, short code) const
{
    const CcRoundBase* rounding = mResCalc ? static_cast<const CcRoundBase*>(mResCalc) : Smeta;
    if (!rounding)
        throw CcExc_RoundSetOutOfRange();
    return rounding->RoundFast(value, code, PriceLevel, false);
}

CcResource::CalcKind CcResource::calcKind() const
{
    const CcDefPriceTypes& types = GetDefPriceTypes();
    if (PriceType == types.Get(3))
        return CalcKind::Machine;
    if (PriceType == types.Get(4))
        return CalcKind::Material;
    if (PriceType == types.Get(1))
        return CalcKind::Workers;
    if (PriceType == types.Get(2))
        return CalcKind::Machinists;
    return CalcKind::Other;
}

CcNachislenieView CcResource::normaAccrual(int number) const
{
    static const CcNachis kNone;
    const CcNachis& own = mNorma ? mNorma->GetNachis() : kNone;
    return CcNachislenieView(own, Smeta ? Smeta->GetNachis() : kNone, number);
}

void CcResource::recordAccrual(int number, int component, long double value) const
{
    if (mNorma)
        mNorma->RecordAccrual(number, static_cast<cNorma::ENormaPriceC>(component), value, true);
}

void CcResource::ApplyAccruals(int fromKey, int toKey)
{
    if (mResCalc)
        return;
    long double x = GetValue(fromKey);
    if (IsDefPriceType4()) {
        if (fromKey == -2)
            CcSmetaElement::SetValue(x, -3);
        const CcNachislenieView accrual = normaAccrual(41);
        if (IsNachislenieActive(accrual, 41)) {
            recordAccrual(41, 4003, x);
            x = x * accrual.GetValue();
        }
    } else if (IsDefPriceType3()) {
        const CcNachislenieView accrual = normaAccrual(3);
        if (ownerFlag(cSmeta::spAccruals3And4) && IsNachislenieActive(accrual, 3)) {
            recordAccrual(3, 4004, x);
            x = x * accrual.GetValue();
        }
    } else if (PriceType == GetDefPriceTypes().Get(1) && !GetBaseType().Is4()) {
        const CcNachislenieView accrual = normaAccrual(5);
        if (IsNachislenieActive(accrual, 5)) {
            recordAccrual(5, 4001, x);
            x = x * accrual.GetValue();
        }
    }
    if (!Smeta)
        throw CcExc_RoundSetOutOfRange();
    CcSmetaElement::SetValue(Smeta->RoundFast(x, 1001, 0, false), toKey);
}

void CcResource::ApplyAllAccruals()
{
    ApplyAccruals(-2, -1);
    ApplyAccruals(-4, -5);
}

void CcResource::Calc(bool force)
{
    CalcAllLevels(force, true, true, false);
}

bool CcResource::CalcAllLevels(bool force, bool invalidate, bool bothLevels, bool onlyPriceAndLabour)
{
    if (Calculated && !force)
        return true;
    if (!IsIncluded()) {
        SetCalcFlag(true);
        return true;
    }
    SetCalcFlag(false);
    if (invalidate)
        InvalidateOwner();
    ApplyAccruals(-2, -1);
    if (GetValue(-4) != 0)
        ApplyAccruals(-4, -5);
    if (IsDefPriceType4()) {
        // The release price moves to component 6.
        for (CcPrices* source : {&PricesLevel1, &PricesLevel2}) {
            const long double release = source->GetValue(2);
            if (release != 0) {
                source->SetValue(6, release);
                source->SetValue(2, 0);
            }
        }
    }
    if (GetBaseType().IsM() && mNorma && Smeta) {
        for (const unsigned char level : {2, 1}) {
            if (level == 2 && Smeta->GetPriceLevel() != 2)
                continue;
            const CcValues& from = mNorma->GetLevelValues(level);
            CcValues& to = level == 1 ? LevelValues1 : LevelValues2;
            to.SetValue(501, from.GetValue(501));
            to.SetValue(402, from.GetValue(402));
        }
    }
    if (bothLevels) {
        if (Smeta && Smeta->GetPriceLevel() == 2) {
            PriceLevel = 2;
            CalcLevel(force, onlyPriceAndLabour);
        }
        PriceLevel = 1;
        CalcLevel(force, onlyPriceAndLabour);
        PriceLevel = 0;
    } else {
        CalcLevel(force, onlyPriceAndLabour);
    }
    SetCalcFlag(true);
    return true;
}

unsigned char CcResource::workLevel() const
{
    return SelectLevel(ownLevel(0));
}

bool CcResource::takeResCalcPrices(bool onlyPriceAndLabour)
{
    const unsigned char normaLevels = mNorma ? mNorma->GetLevelCount() : 0;
    const bool twoLevels = normaLevels == 2 || (normaLevels == 0 && Smeta && Smeta->GetPriceLevelCount() == 2);
    const CcResCalc* resCalc = Smeta ? Smeta->GetResCalc() : nullptr;
    if (!twoLevels || !resCalc)
        return false;
    const auto entry = resCalc->items().find(KodSplit);
    if (entry == resCalc->items().end())
        return false;
    const unsigned char level = workLevel();
    const CcPrices& other = entry->second.GetCalcPrices(level);
    CcPrices& own = level == 1 ? mRare.edit().calc1 : mRare.edit().calc2;
    if (onlyPriceAndLabour) {
        own.SetValue(1, other.GetValue(1));
        own.SetValue(10, other.GetValue(10));
    } else {
        own = other;
    }
    return true;
}

bool CcResource::CalcLevel(bool force, bool onlyPriceAndLabour)
{
    if (Calculated && !force)
        return true;
    const bool fromResCalc = takeResCalcPrices(onlyPriceAndLabour);
    const unsigned char level = workLevel();
    const CcPrices& p =
        fromResCalc ? (level == 1 ? rare().calc1 : rare().calc2) : (level == 1 ? PricesLevel1 : PricesLevel2);
    CcPrices& u = level == 1 ? Prices2Level1 : Prices2Level2;
    CcPrices& n = level == 1 ? Prices3Level1 : Prices3Level2;
    CcPrices& t = level == 1 ? mTotalPrices1 : mTotalPrices2;
    u.Clear();
    n.Clear();
    t.Clear();

    const long double r = normaAccrual(46).GetValue();
    if (r != 100)
        recordAccrual(46, 4005, 0);
    const CalcKind kind = calcKind();
    const long double normaQuantity = mNorma ? mNorma->GetValue(-10) : 0;
    long double c2 = GetValue(-10);
    long double q = rnd(normaQuantity * c2, 1001);
    CcSmetaElement::SetValue(q, -110);
    if (!fromResCalc && kind == CalcKind::Material) {
        c2 = GetValue(-3);
        q = rnd(normaQuantity * c2, 1001);
    }

    const long double w = r * 0.01L;
    // The line's components (at most two), each with its unit price, price
    // per norm unit and price in the whole norm; the sets are filled in key
    // order afterwards, so that every entry is appended.
    struct Part {
        int component;
        long double prices[3];
    };
    Part parts[2];
    int count = 0;
    const auto put = [&](int component, long double unitPrice, short code) {
        Part& part = parts[count++];
        part.component = component;
        part.prices[0] = unitPrice;
        part.prices[1] = rnd(unitPrice * w * c2, code);
        part.prices[2] = rnd(unitPrice * w * q, 1014);
    };
    switch (kind) {
    case CalcKind::Machine:
        put(3, rnd((p.GetValue(1) - p.GetValue(2)) * mIndex1 + p.GetValue(2), 1004), 1004);
        put(4, rnd(p.GetValue(2) * mIndex2, 1004), 1004);
        break;
    case CalcKind::Material:
        put(5, rnd(p.GetValue(1) * mIndex1, 1004), 1004);
        if (FirstLetterLower == kLetterEsLower && !GetBaseType().IsM()) {
            // The release price is in 6 once the line has moved it there.
            const long double release = fromResCalc ? p.GetValue(2) : p.GetValue(6);
            put(6, rnd(release * mIndex2, 1004), 1004);
        }
        break;
    case CalcKind::Workers:
        put(2, rnd(p.GetValue(1) * mIndex1, 1003), 1003);
        break;
    case CalcKind::Machinists:
        put(4, rnd(p.GetValue(2) * mIndex1, 1003), 1003);
        break;
    case CalcKind::Other:
        put(5, rnd(p.GetValue(1) * mIndex1, 1004), 1004);
        break;
    }
    CcPrices* sets[3] = {&u, &n, &t};
    for (int i = 0; i < 3; ++i) {
        const auto value = [&](int component) {
            for (int k = 0; k < count; ++k) {
                if (parts[k].component == component)
                    return parts[k].prices[i];
            }
            return 0.0L;
        };
        CcPrices& set = *sets[i];
        set.SetValue(1, value(5) + (value(3) + value(2)));
        for (int k = 0; k < count; ++k)
            set.SetValue(parts[k].component, parts[k].prices[i]);
    }
    if (GetBaseType().IsM() && u.Contains(5))
        ApplyMtsnFactors();
    return true;
}

bool CcResource::ApplyMtsnFactors()
{
    const unsigned char level = workLevel();
    const CcValues& values = level == 1 ? LevelValues1 : LevelValues2;
    const long double f501 = GetKoefValue(values, 501);
    const long double f402 = ownerFlag(cSmeta::spNoGeneralKoefs) ? 1.0L : GetKoefValue(values, 402);
    const long double f503 = GetKoefValue(values, 503);
    for (CcPrices* set : {level == 1 ? &Prices3Level1 : &Prices3Level2, level == 1 ? &mTotalPrices1 : &mTotalPrices2}) {
        long double materials = rnd(f501 * set->GetValue(5) * f402, 1004);
        materials = rnd(f503 * materials, 1004);
        set->SetValue(5, materials);
        set->SetValue(1, set->GetValue(3) + set->GetValue(2) + materials);
    }
    return true;
}

bool CcResource::SubtractFromPrices(CcPrices& set) const
{
    CcSmeta* smeta = mNorma && mNorma->GetSmeta() ? mNorma->GetSmeta() : Smeta;
    // Forced rounding for the duration, as it was afterwards.
    struct ForceRound {
        CcSmeta* smeta;
        bool was;
        explicit ForceRound(CcSmeta* s) : smeta(s), was(s && s->GetForceRound())
        {
            if (smeta)
                smeta->SetForceRound(true);
        }
        ~ForceRound()
        {
            if (smeta)
                smeta->SetForceRound(was);
        }
    } force(smeta);

    const long double a = GetValue(-2);
    const CcPrices& p = GetSourcePrices(0);
    const bool c999 = IsRequirementExcluded();
    const auto take = [&](int component, long double cost) { set.SetValue(component, set.GetValue(component) - cost); };
    switch (calcKind()) {
    case CalcKind::Machine:
        take(3, rnd(p.GetValue(1) * a, 1004));
        take(4, rnd(p.GetValue(2) * a, 1004));
        break;
    case CalcKind::Workers:
        take(2, rnd(p.GetValue(1) * a, 1003));
        break;
    case CalcKind::Machinists:
        take(4, rnd(p.GetValue(2) * a, 1003));
        break;
    case CalcKind::Material:
    case CalcKind::Other:
        if (!c999)
            take(5, rnd(p.GetValue(1) * a, 1004));
        break;
    }
    set.SetValue(1, set.GetValue(5) + (set.GetValue(3) + set.GetValue(2)));
    return true;
}

Str::CStr CcResource::GetCostText(bool namedLabels) const
{
    const long double q = GetValue(-2);
    const Str::CStr qText = RoundToText(q, 1001, 0);
    const CcPrices& p = GetSourcePrices(0);
    Str::CStr text;
    const auto item = [&](const char* named, const char* coded, int component, short code) {
        const long double cost = rnd(p.GetValue(component) * q, code);
        if (cost == 0)
            return;
        if (!text.isEmpty())
            text += ", ";
        text += Str::CStr(namedLabels ? named : coded) + "-(" + RoundToText(cost, code, 0) + "=" +
                RoundToText(p.GetValue(component), 1004, 0) + "*" + qText + ")";
    };
    switch (calcKind()) {
    case CalcKind::Machine:
        item("ЭМ", "C3", 1, 1004);
        item("ЗПМ", "C4", 2, 1004);
        break;
    case CalcKind::Material:
    case CalcKind::Other:
        item("М", "C5", 1, 1004);
        break;
    case CalcKind::Workers:
        item("ОЗП", "C2", 1, 1003);
        break;
    case CalcKind::Machinists:
        item("ЗПМ", "C4", 2, 1003);
        break;
    }
    return text;
}

} // namespace LocalSmetaCalculation
