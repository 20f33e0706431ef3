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

#include <algorithm>
#include <exception>

namespace LocalSmetaCalculation {

namespace {

constexpr unsigned char kLetterEsLower = 0xF1; // с

// Stands in for the accruals of an absent norm or estimate, because a view is built from both sets
// at once.
const CcNachis kNoAccruals;

// Whether the line's notice would change a mark: a norm already marked changed
// with its estimate (every line of the norm's own calculation after the first)
// is not told again.
inline bool noticeChangesOwner(const CcResource& line)
{
    // A line of a resource calculation, or one without a norm, has no marks to look at here, so
    // the notice goes out each time.
    if (line.GetResCalc() || !line.GetNorma())
        return true;
    const CcNorma& norma = *line.GetNorma();
    // One of the two still marked calculated is enough: a changed norm under an estimate still
    // marked calculated gives true, since the change has yet to reach the estimate.
    return norma.IsCalculated() || (norma.GetSmeta() && norma.GetSmeta()->IsCalculated());
}

} // namespace

// CcResource::Round at level 0 without its calls: through the resource
// calculation's rounding when the line has one, else the estimate's.
[[gnu::always_inline]] inline const CcRoundBase& CcResource::rounding() const
{
    // The cast gives both branches the common base type. A line with neither owner has no rounding
    // rules and throws instead of going on with an unrounded value.
    const CcRoundBase* rounding = mResCalc ? static_cast<const CcRoundBase*>(mResCalc) : Smeta;
    if (!rounding)
        throw CcExc_RoundSetOutOfRange();
    return *rounding;
}

[[gnu::always_inline]] inline long double CcResource::rnd(long double value, short code) const
{
    // PriceLevel is the raw byte, which beginAllLevels sets to 2 and then 1 while it calculates
    // both levels, so the same call follows the level in work.
    return rounding().RoundFast(value, code, PriceLevel, false);
}

CcLineWalk::CcLineWalk(const CcResource& line) : CcLineWalk(line.GetNorma(), line.GetSmeta(), CcLineOwners(line)) {}

CcLineWalk::CcLineWalk(const CcNorma& norma) : CcLineWalk(&norma, norma.GetSmeta(), CcLineOwners(norma)) {}

// The Active flags are worked out from the views, which the class declares ahead of them. Members
// are initialised in declaration order, so moving a flag above its view would read a view not yet
// built.
CcLineWalk::CcLineWalk(const CcNorma* norma, const CcSmeta* smeta, const CcLineOwners& lineOwners)
    : owners(lineOwners), materials41(accrual(norma, smeta, 41)), machines3(accrual(norma, smeta, 3)),
      workers5(accrual(norma, smeta, 5)), share46(accrual(norma, smeta, 46)),
      materials41Active(IsNachislenieActive(materials41, 41)), machines3Active(IsNachislenieActive(machines3, 3)),
      workers5Active(IsNachislenieActive(workers5, 5)), normaQuantity(norma ? norma->GetValue(-10) : 0),
      smetaLevel(smeta ? smeta->GetPriceLevel() : 0)
{
    const unsigned char normaLevels = norma ? norma->GetLevelCount() : 0;
    // The norm's own count wins and 0 leaves the choice to the estimate: norm 1 with estimate 2
    // gives one level, norm 0 with estimate 2 gives two.
    const bool twoLevels = normaLevels == 2 || (normaLevels == 0 && smeta && smeta->GetPriceLevelCount() == 2);
    twoLevelResCalc = twoLevels && smeta ? smeta->GetResCalc() : nullptr;
}

CcNachislenieView CcLineWalk::accrual(const CcNorma* norma, const CcSmeta* smeta, int number)
{
    return CcNachislenieView(norma ? norma->GetNachis() : kNoAccruals, smeta ? smeta->GetNachis() : kNoAccruals,
                             number);
}

CcResource::CalcKind CcResource::calcKind(const CcLineOwners& owners) const
{
    // The first match wins when two default types are equal. Type throws for a missing default, so
    // a machine line gets by without defaults 4, 1 and 2, while a line of another type needs the
    // ones tested before its own. Unlike IsWorkersLabour and IsMachinistsLabour, this looks at the
    // price type alone, also in base "4".
    if (PriceType == owners.Type(3))
        return CalcKind::Machine;
    if (PriceType == owners.Type(4))
        return CalcKind::Material;
    if (PriceType == owners.Type(1))
        return CalcKind::Workers;
    if (PriceType == owners.Type(2))
        return CalcKind::Machinists;
    return CalcKind::Other;
}

void CcResource::recordAccrual(int number, int component, long double value) const
{
    // A line outside a norm has nowhere to record to and is calculated without a record.
    if (mNorma)
        mNorma->RecordAccrual(number, static_cast<cNorma::ENormaPriceC>(component), value, true);
}

void CcResource::ApplyAccruals(int fromKey, int toKey)
{
    applyAccruals(CcLineWalk(*this), fromKey, toKey);
}

void CcResource::applyAccruals(const CcLineWalk& walk, int fromKey, int toKey)
{
    // Returns before anything is written, so toKey keeps what it held.
    if (mResCalc)
        return;
    const CcLineOwners& owners = walk.owners;
    long double x = GetValue(fromKey);
    if (PriceType == owners.Type(4)) {
        // Keeps the consumption from before the accrual; beginLevel prices a material by it unless
        // the prices came from a resource calculation.
        if (fromKey == -2)
            CcSmetaElement::SetValue(x, -3);
        if (walk.materials41Active) {
            // The record takes the consumption from before the multiplication, so it has to come
            // first; the records of accruals 3 and 5 below follow the same order.
            recordAccrual(41, 4003, x);
            // The value is a plain factor: 10 with 1.15 gives 11.5. Accrual 46 differs, being a
            // percentage that beginLevel multiplies by 0.01.
            x = x * walk.materials41.GetValue();
        }
    } else if (PriceType == owners.Type(3)) {
        if (owners.Flag(cSmeta::spAccruals3And4) && walk.machines3Active) {
            recordAccrual(3, 4004, x);
            x = x * walk.machines3.GetValue();
        }
    } else if (PriceType == owners.Type(1) && !owners.Base().Is4()) {
        if (walk.workers5Active) {
            recordAccrual(5, 4001, x);
            x = x * walk.workers5.GetValue();
        }
    }
    if (!Smeta)
        throw CcExc_RoundSetOutOfRange();
    // The second quantity (-4) is seldom there: rounded without a memo. The
    // walk's rule is the estimate's at its level, as level 0 reads it.
    const long double rounded =
        fromKey == -2
            ? CcRoundBase::RoundBy(walk.rules.Get(*Smeta, Smeta->GetPriceLevel(), 1001), x, mMemos[kMemoAccrued])
            : Smeta->RoundFast(x, 1001, 0, false);
    CcSmetaElement::SetValue(rounded, toKey);
}

void CcResource::ApplyAllAccruals()
{
    // One walk serves both calls, so the owners are read once. The second quantity is handled here
    // even when it is 0, whereas beginAllLevels skips it then.
    const CcLineWalk walk(*this);
    applyAccruals(walk, -2, -1);
    applyAccruals(walk, -4, -5);
}

void CcResource::Calc(bool force)
{
    CalcAllLevels(force, true, true, false);
}

bool CcResource::CalcAllLevels(bool force, bool invalidate, bool bothLevels, bool onlyPriceAndLabour)
{
    // Tested before the walk is built, which spares a line already calculated from reading its
    // owners.
    if (Calculated && !force)
        return true;
    return CalcAllLevels(CcLineWalk(*this), force, invalidate, bothLevels, onlyPriceAndLabour);
}

// What the roundings of a line's level take, and what the end of its
// calculation writes: its sets, the one or two components priced, each
// set's component 1 their sum.
struct CcResource::LevelStage {
    long double w;  // the share of accrual 46
    long double c2; // the consumption per norm unit
    long double q;  // the consumption in the whole norm
    CcRoundRule byPrice;
    CcRoundRule byTotal;
    LevelResults* results;
    int first;
    int second;      // 0: one component
    int firstPriced; // its first component's place in the pass's array
};

// One priced component of a line's level: its unit price before and after
// the rounding, its price per norm unit and in the whole norm.
struct CcResource::PricedComponent {
    // Points at the stage of the caller, so a stage must stay in place, neither moved nor copied
    // away, until roundComponents has run.
    const LevelStage* line;
    long double in;
    long double unit;
    long double perNorma;
    long double total;
};

bool CcResource::CalcAllLevels(const CcLineWalk& walk, bool force, bool invalidate, bool bothLevels,
                               bool onlyPriceAndLabour)
{
    LevelStage stage;
    // Two places are enough, as beginLevel prices one or two components for each kind.
    PricedComponent priced[2];
    int pricedCount = 0;
    // False means that nothing is left to round: the line was calculated already, is excluded, or
    // was calculated through a walk of its own.
    if (!beginAllLevels(walk, force, invalidate, bothLevels, onlyPriceAndLabour, stage, priced, pricedCount))
        return true;
    roundComponents(priced, pricedCount);
    endAllLevels(walk, bothLevels, stage, priced);
    return true;
}

int CcResource::CalcAllLevels(const CcLineWalk& walk, CcResource* const* lines, int count, bool force, bool bothLevels,
                              std::exception_ptr& failure)
{
    LevelStage stages[kLinesAtOnce];
    PricedComponent priced[2 * kLinesAtOnce];
    bool staged[kLinesAtOnce];
    int pricedCount = 0;
    int begun = 0;
    // Lines past kLinesAtOnce are not touched; the caller sees from the returned count where to go
    // on.
    count = std::min(count, kLinesAtOnce);
    try {
        for (; begun < count; ++begun) {
            // Taken before the line adds its components. For a machine, an excluded line and a
            // labour line the places are 0, 2 and 2: the excluded one adds none and is not staged.
            stages[begun].firstPriced = pricedCount;
            staged[begun] = lines[begun]->beginAllLevels(walk, force, true, bothLevels, false, stages[begun],
                                                         priced + pricedCount, pricedCount);
        }
    } catch (...) {
        // begun is now the index of the line that threw. Its components were not added to
        // pricedCount, so the lines before it are still rounded and finished below, as if they had
        // been calculated one by one.
        failure = std::current_exception();
    }
    roundComponents(priced, pricedCount);
    for (int i = 0; i < begun; ++i) {
        if (staged[i])
            lines[i]->endAllLevels(walk, bothLevels, stages[i], priced + stages[i].firstPriced);
    }
    return begun;
}

bool CcResource::beginAllLevels(const CcLineWalk& walk, bool force, bool invalidate, bool bothLevels,
                                bool onlyPriceAndLabour, LevelStage& stage, PricedComponent* priced, int& pricedCount)
{
    if (Calculated && !force)
        return false;
    // An excluded line is marked calculated with its prices and consumption left as they are, and
    // its owner is not told.
    if (!IsIncluded()) {
        SetCalcFlag(true);
        return false;
    }
    // A line with other owners is calculated completely with its own walk. The false returned then
    // keeps the caller from rounding and ending it a second time.
    if (!walk.owners.Serves(*this)) {
        CalcAllLevels(CcLineWalk(*this), force, invalidate, bothLevels, onlyPriceAndLabour);
        return false;
    }
    // Cleared before any step that can throw, so a line that fails part way is not taken for
    // calculated.
    SetCalcFlag(false);
    if (invalidate && noticeChangesOwner(*this))
        InvalidateOwner();
    applyAccruals(walk, -2, -1);
    // Without a second quantity the value under -5 is not written.
    if (GetValue(-4) != 0)
        applyAccruals(walk, -4, -5);
    if (PriceType == walk.owners.Type(4)) {
        // The release price moves to component 6.
        PricesLevel1.MoveValue(2, 6);
        // Both levels' sets are changed, whichever level is calculated below; beginLevel reads
        // component 6 from these sets.
        PricesLevel2.MoveValue(2, 6);
    }
    if (walk.owners.Base().IsM() && mNorma && Smeta) {
        for (const unsigned char level : {2, 1}) {
            // The norm's level 2 factors are taken when the estimate stands at level 2, those of
            // level 1 in either case.
            if (level == 2 && walk.smetaLevel != 2)
                continue;
            const CcValues& from = mNorma->GetLevelValues(level);
            CcValues& to = level == 1 ? LevelValues1 : LevelValues2;
            // applyMtsnFactors reads the factors from the line's own level values, so they must be
            // here before the level ends. Factor 503 is not copied and stays the line's own.
            to.SetValue(501, from.GetValue(501));
            to.SetValue(402, from.GetValue(402));
        }
    }
    if (bothLevels) {
        if (Smeta && walk.smetaLevel == 2) {
            // Level 2 is finished here, roundings included; level 1 is left staged for the caller.
            // With the estimate at level 1 this step is skipped.
            PriceLevel = 2;
            calcLevel(walk, force, onlyPriceAndLabour);
        }
        // Stays 1 until endAllLevels, because the roundings and the level lookup at the end of the
        // level still read it.
        PriceLevel = 1;
    }
    // Added after beginLevel returns, so a throw leaves the caller's count as it was.
    pricedCount += beginLevel(walk, onlyPriceAndLabour, stage, priced);
    return true;
}

void CcResource::endAllLevels(const CcLineWalk& walk, bool bothLevels, const LevelStage& stage,
                              const PricedComponent* priced)
{
    endLevel(walk, stage, priced);
    // Reset after endLevel, whose factors for base type "M" find their level through PriceLevel.
    if (bothLevels)
        PriceLevel = 0;
    SetCalcFlag(true);
}

inline unsigned char CcResource::workLevel() const
{
    // The own level when set, as ownLevel and SelectLevel read it.
    if (PriceLevel == 1 || PriceLevel == 2)
        return PriceLevel;
    return SelectLevel(ownLevel(0));
}

bool CcResource::takeResCalcPrices(const CcLineWalk& walk, bool onlyPriceAndLabour)
{
    const CcResCalc* resCalc = walk.twoLevelResCalc;
    if (!resCalc)
        return false;
    // Looked up before the line's own sets are opened for writing, so a line without a counterpart
    // does not create them.
    const auto entry = resCalc->items().find(KodSplit);
    if (entry == resCalc->items().end())
        return false;
    const unsigned char level = workLevel();
    const CcPrices& other = entry->second.GetCalcPrices(level);
    CcPrices& own = level == 1 ? mRare.edit().calc1 : mRare.edit().calc2;
    if (onlyPriceAndLabour) {
        // Components 1 and 10 alone are replaced; the others stay as an earlier calculation left
        // them.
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
    // Applies no accruals and sets no calculated mark; CalcAllLevels does both around the level.
    return calcLevel(CcLineWalk(*this), force, onlyPriceAndLabour);
}

bool CcResource::calcLevel(const CcLineWalk& walk, bool force, bool onlyPriceAndLabour)
{
    if (Calculated && !force)
        return true;
    LevelStage stage;
    PricedComponent priced[2];
    // beginLevel, as an argument, runs first and fills the stage and the components that the
    // rounding then reads.
    roundComponents(priced, beginLevel(walk, onlyPriceAndLabour, stage, priced));
    endLevel(walk, stage, priced);
    return true;
}

int CcResource::beginLevel(const CcLineWalk& walk, bool onlyPriceAndLabour, LevelStage& stage, PricedComponent* priced)
{
    // Has to come before the choice of p, as it fills the calculation prices that p then refers
    // to.
    const bool fromResCalc = takeResCalcPrices(walk, onlyPriceAndLabour);
    const unsigned char level = workLevel();
    const CcPrices& p =
        fromResCalc ? (level == 1 ? rare().calc1 : rare().calc2) : (level == 1 ? PricesLevel1 : PricesLevel2);
    // The level's sets empty until its end writes them.
    stage.results = &mResults[level - 1];
    stage.results->count = 0;
    // Level 1 uses mResults[0] and bit 1, level 2 uses mResults[1] and bit 2, so one level can be
    // held while the other is already in its sets.
    mResultsHeld |= resultsBit(level);

    const long double r = walk.share46.GetValue();
    // 100 percent means that the whole amount counts and nothing is recorded.
    if (r != 100)
        recordAccrual(46, 4005, 0);
    const CalcKind kind = calcKind(walk.owners);
    const long double normaQuantity = walk.normaQuantity;
    const CcRoundBase& rounding = this->rounding();
    walk.rules.Hold(rounding, PriceLevel);
    const CcRoundRule byQuantity = walk.rules.Held(rounding, PriceLevel, 1001);
    long double c2 = GetValue(-10);
    long double q = CcRoundBase::RoundBy(byQuantity, normaQuantity * c2, mMemos[kMemoPerNorma]);
    // Stored before the change for materials below, so -110 follows -10 even where the price is
    // worked out with -3.
    CcSmetaElement::SetValue(q, -110);
    // A material priced from its source prices counts by the consumption before accrual 41. With a
    // norm quantity of 5, 2.2 under -10 and 2 under -3, the line stores 11 under -110 but is
    // priced with q = 10. The separate memo keeps the two products from displacing each other.
    if (!fromResCalc && kind == CalcKind::Material) {
        c2 = GetValue(-3);
        q = CcRoundBase::RoundBy(byQuantity, normaQuantity * c2, mMemos[kMemoPerNormaAsEntered]);
    }
    const bool labour = kind == CalcKind::Workers || kind == CalcKind::Machinists;
    // From percent to a factor: 80 gives 0.8.
    stage.w = r * 0.01L;
    stage.c2 = c2;
    stage.q = q;
    stage.byPrice = walk.rules.Held(rounding, PriceLevel, labour ? 1003 : 1004);
    stage.byTotal = walk.rules.Held(rounding, PriceLevel, 1014);
    int count = 0;
    const auto add = [&](int component, long double unitPrice) {
        if (count == 0)
            stage.first = component;
        else
            stage.second = component;
        PricedComponent& one = priced[count++];
        one.line = &stage;
        one.in = unitPrice;
    };
    // The stage arrives uninitialised and endLevel reads 0 here as one component, so this is set
    // before add can overwrite it.
    stage.second = 0;
    switch (kind) {
    case CalcKind::Machine: {
        const long double p1 = p.GetValue(1);
        const long double p2 = p.GetValue(2);
        // Index 1 applies to the price less its component 2, which is then added back as it is,
        // and index 2 to component 2 alone. With prices 100 and 30 and indexes 5 and 7, component
        // 3 is 70 * 5 + 30 = 380 and component 4 is 30 * 7 = 210.
        add(3, (p1 - p2) * mIndex1 + p2);
        add(4, p2 * mIndex2);
        break;
    }
    case CalcKind::Material:
        add(5, p.GetValue(1) * mIndex1);
        if (FirstLetterLower == kLetterEsLower && !walk.owners.Base().IsM()) {
            // The release price is in 6 once the line has moved it there.
            const long double release = fromResCalc ? p.GetValue(2) : p.GetValue(6);
            add(6, release * mIndex2);
        }
        break;
    case CalcKind::Workers:
        add(2, p.GetValue(1) * mIndex1);
        break;
    case CalcKind::Machinists:
        // The price comes from component 2 but takes index 1, unlike component 4 of a machine,
        // which takes index 2.
        add(4, p.GetValue(2) * mIndex1);
        break;
    case CalcKind::Other:
        // Priced like a material but by the consumption under -10, and without a component 6.
        add(5, p.GetValue(1) * mIndex1);
        break;
    }
    return count;
}

// The unit prices of every component, then their amounts: the roundings of
// one component wait on each other, those of different components do not.
void CcResource::roundComponents(PricedComponent* priced, int count)
{
    // The amounts below multiply the rounded unit price, so this pass must be complete before they
    // start. A count of 0 passes through all three loops.
    for (int i = 0; i < count; ++i)
        priced[i].unit = CcRoundBase::RoundBy(priced[i].line->byPrice, priced[i].in);
    for (int i = 0; i < count; ++i) {
        PricedComponent& c = priced[i];
        c.perNorma = CcRoundBase::RoundBy(c.line->byPrice, c.unit * c.line->w * c.line->c2);
    }
    for (int i = 0; i < count; ++i) {
        PricedComponent& c = priced[i];
        // Worked out from q and not from perNorma, whose rounding would grow with the quantity.
        // With two decimals, a unit price of 0.33, w = 1, c2 = 0.1 and a norm quantity of 10,
        // perNorma is 0.03, but the total is 0.33 * 1 = 0.33 and not 0.30.
        c.total = CcRoundBase::RoundBy(c.line->byTotal, c.unit * c.line->w * c.line->q);
    }
}

void CcResource::endLevel(const CcLineWalk& walk, const LevelStage& stage, const PricedComponent* priced)
{
    // Each set holds component 1 (5 + (3 + 2), a component the kind has not
    // reading 0; the second component is 4 or 6), then the kind's one or two,
    // in key order.
    const PricedComponent& a = priced[0];
    const int first = stage.first;
    const int count = stage.second ? 3 : 2;
    LevelResults& r = *stage.results;
    r.keys[0] = 1;
    r.keys[1] = first;
    r.keys[2] = stage.second;
    const auto write = [&](long double* values, long double va, long double vb) {
        // At most one term differs from 0: component 1 equals the first component when that is 2,
        // 3 or 5, and is 0 for a machinists' line, whose first is 4. Components 4 and 6 in second
        // place stay out of the sum, so a machine with 380 and 210 has 380 here.
        values[0] = (first == 5 ? va : 0.0L) + ((first == 3 ? va : 0.0L) + (first == 2 ? va : 0.0L));
        values[1] = va;
        values[2] = vb;
    };
    // With one component the next array place is either unset or belongs to the next line of the
    // batch, so it must not be read.
    const PricedComponent* b = count == 3 ? &priced[1] : nullptr;
    write(r.unit, a.unit, b ? b->unit : 0.0L);
    write(r.perNorma, a.perNorma, b ? b->perNorma : 0.0L);
    write(r.total, a.total, b ? b->total : 0.0L);
    // Set before the factors are applied, which write these results out to the sets.
    r.count = count;
    if (walk.owners.Base().IsM() && first == 5)
        applyMtsnFactors(walk.owners);
}

bool CcResource::ApplyMtsnFactors()
{
    // Multiplies the amounts as they stand, so a second call without a new calculation applies the
    // factors again. The base type is not tested here; endLevel does that for its own call.
    return applyMtsnFactors(CcLineOwners(*this));
}

bool CcResource::applyMtsnFactors(const CcLineOwners& owners)
{
    // The held results must reach the sets first: written out later, they would replace the
    // amounts with the factors applied.
    settleResults();
    const unsigned char level = workLevel();
    const CcValues& values = level == 1 ? LevelValues1 : LevelValues2;
    const long double f501 = GetKoefValue(values, 501);
    const long double f402 = owners.Flag(cSmeta::spNoGeneralKoefs) ? 1.0L : GetKoefValue(values, 402);
    const long double f503 = GetKoefValue(values, 503);
    for (CcPrices* set : {level == 1 ? &Prices3Level1 : &Prices3Level2, level == 1 ? &mTotalPrices1 : &mTotalPrices2}) {
        // Rounded once after 501 and 402 and again after 503, with code 1004 for the totals too.
        // With two decimals, 100 at 1.05, 1.1 and 1.02 gives 115.50 and then 117.81.
        long double materials = rnd(f501 * set->GetValue(5) * f402, 1004);
        materials = rnd(f503 * materials, 1004);
        set->SetValue(5, materials);
        // Component 1 is rebuilt from its parts, since component 5 has changed under it. The unit
        // prices keep their values.
        set->SetValue(1, set->GetValue(3) + set->GetValue(2) + materials);
    }
    return true;
}

bool CcResource::SubtractFromPrices(CcPrices& set) const
{
    // The norm's estimate comes first, the line's own serves when there is no norm or the norm has
    // none.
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
        // Restores the earlier setting on every way out, also when a rounding or a missing default
        // price type throws.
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
    switch (calcKind(CcLineOwners(*this))) {
    case CalcKind::Machine:
        // The full price goes off component 3 and its component 2 off component 4 as well, without
        // the indexes and the share of accrual 46 that beginLevel applies.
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
        // For the excluded code component 5 stays whole, yet component 1 is still rebuilt below.
        if (!c999)
            take(5, rnd(p.GetValue(1) * a, 1004));
        break;
    }
    // Component 4 is left out, because a machine's component 3 already contains it.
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
        // A cost that rounds to 0 gives no item, so the text can be empty. The separator depends
        // on the text so far and not on the item's place, so a skipped first item leaves no
        // leading comma.
        if (cost == 0)
            return;
        if (!text.isEmpty())
            text += ", ";
        // The label becomes a CStr first, since two plain character pointers cannot be added. A
        // machine with prices 100 and 30 and consumption 2 reads C3-(200=100*2), C4-(60=30*2),
        // with decimals as the rounding rules give them.
        text += Str::CStr(namedLabels ? named : coded) + "-(" + RoundToText(cost, code, 0) + "=" +
                RoundToText(p.GetValue(component), 1004, 0) + "*" + qText + ")";
    };
    switch (calcKind(CcLineOwners(*this))) {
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
