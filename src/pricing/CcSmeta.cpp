/*
 * Keeps an estimate's elements as owned copies and runs the operations that go over them.
 * InsertElement makes a copy bound to this estimate, and changes to the list drop the calculated
 * state. Calc settles the ending's rounding sets and leaves the work to CalcElements. The work
 * plan, accruals, resource requirement and price index all walk the norms in list order through
 * forEachNorma. MakeNormaFromExchanges is apart from the list: it builds a temporary norm from
 * records and writes one result back into them.
 */
#include "pricing/CcSmeta.h"

#include "core/CcExc.h"
#include "core/NumberText.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/ClResExchange.h"

#include <memory>

namespace LocalSmetaCalculation {
// The cast rests on the kind alone. It holds because InsertElement stores an element of kind
// kNorma only as a CcNorma.
template <typename F> void CcSmeta::forEachNorma(F f)
{
    for (unsigned i = 0; i < Elements.Count(); ++i) {
        if (Elements.At(i)->GetKind() == CcSmetaElement::kNorma)
            f(static_cast<CcNorma&>(*Elements.At(i)));
    }
}

CcSmeta::CcSmeta()
{
    CcSmeta::Reset();
}

// The default constructor has finished before the assignment starts, so if copying an element
// throws, the destructor still runs and deletes the elements copied so far.
CcSmeta::CcSmeta(const CcSmeta& other) : CcSmeta()
{
    *this = other;
}

CcSmeta::~CcSmeta()
{
    ClearElements();
}

CcSmeta& CcSmeta::operator=(const CcSmeta& other)
{
    if (this != &other) {
        CcSmetaBase::operator=(other);
        BaseType = other.BaseType;
        Koefs = other.Koefs;
        ResourceIndexes = other.ResourceIndexes;
        // Replacing the elements resets the calculated state, in ClearElements and again with each
        // insertion, so the source's flag has to be taken over after this call.
        AssignElements(other.Elements);
        // Copies of calculated norms: the copy is as calculated as its source.
        SetCalculatedFlag(other.IsCalculated());
    }
    return *this;
}

void CcSmeta::Clear()
{
    CcSmeta::ClearContents();
    CcSmetaBase::Clear();
    // The base's Clear runs its own ClearContents, which resets the parameters, so the values
    // ClearContents wrote above are gone and must be written again.
    resetOwn();
}

void CcSmeta::Reset()
{
    CcSmetaBase::Reset();
    resetOwn();
}

void CcSmeta::ClearContents()
{
    ClearElements();
    Koefs.Clear();
    ResourceIndexes.Clear();
    CcSmetaBase::ClearContents();
    resetOwn();
}

void CcSmeta::resetOwn()
{
    BaseType = 0;
    EditParams().SetFlag(cSmeta::spX40, 0);
    EditParams().SetFlag(cSmeta::spX40InEffect, 0);
    EditParams().SetFlag(cSmeta::spVarMontagMaterial, 0);
}

void CcSmeta::SetCalculated(bool calculated)
{
    // The base's setters reach this override through the virtual call, so changing one parameter
    // there also marks the norms as not calculated.
    SetCalculatedFlag(calculated);
    forEachNorma([&](CcNorma& norma) { norma.SetCalcFlag(calculated); });
}

void CcSmeta::SetNBCalcOptions(char baseType, bool x40, bool x40InEffect, bool varMontagMaterial)
{
    SetCalculated(false);
    BaseType = baseType;
    EditParams().SetFlag(cSmeta::spX40, x40 ? 1 : 0);
    EditParams().SetFlag(cSmeta::spX40InEffect, x40InEffect ? 1 : 0);
    EditParams().SetFlag(cSmeta::spVarMontagMaterial, varMontagMaterial ? 1 : 0);
}

void CcSmeta::CopyParamsToResCalc(CcResCalc& resCalc) const
{
    const CcSmetaParams& p = GetParams();
    resCalc.SetNBCalcOptions(BaseType.GetLetter(), p.GetFlag(cSmeta::spX40), p.GetFlag(cSmeta::spX40InEffect));
    PassRoundSets(resCalc);
    resCalc.SetBase4Options(p.GetFlag(cSmeta::spBase4WagesPerMachine), p.GetFlag(cSmeta::spBase4WagesOnMachines),
                            p.GetNumber(cSmeta::spBase4MachinePercent), p.GetNumber(cSmeta::spBase4MachineFactor),
                            p.GetFlag(cSmeta::spBase4ZtmFromMachines));
    resCalc.SetResCalcFlags(p.GetFlag(cSmeta::spResCalcFlag16), p.GetFlag(cSmeta::spEquipmentApart));
}

CcValues CcSmeta::GetIndexValuesFor(const CcSmetaElement& element, Str::CStr* kod) const
{
    if (kod)
        kod->clear();
    for (int i = FindElement(&element) - 1; i >= 0; --i) {
        const CcSmetaElement& above = GetElement(i);
        if (above.GetKind() != CcSmetaElement::kIndex)
            continue;
        if (kod)
            *kod = above.GetKod();
        return static_cast<const CcSmetaIndex&>(above).GetValues();
    }
    return {};
}

void CcSmeta::SetCalcOptions(unsigned char level, unsigned char levelCount, int p14, int p15, bool p13, bool p9,
                             bool p10, int p0)
{
    // The last argument false makes a change of level or level count go through SetCalculated, so
    // the norms lose their flags as well as the estimate.
    StoreCalcOptions(level, levelCount, p14, p15, p13, p9, p10, p0, false);
}

CcSmetaElement& CcSmeta::InsertElement(const CcSmetaElement& element, int position)
{
    if (position < -1 || position > static_cast<int>(Elements.Count()))
        throw CcExc_SmetaElementsOutOfRange();
    std::unique_ptr<CcSmetaElement> copy;
    switch (element.GetKind()) {
    case CcSmetaElement::kNorma:
        // An element whose kind says norm but whose type is not CcNorma leaves the copy null and
        // is refused below like an unknown kind. The resource case works the same way.
        if (const auto* norma = dynamic_cast<const CcNorma*>(&element))
            copy = std::make_unique<CcNorma>(*norma, this);
        break;
    case CcSmetaElement::kResource:
        if (const auto* resource = dynamic_cast<const CcResource*>(&element)) {
            auto line = std::make_unique<CcResource>(*resource);
            line->SetSmeta(this);
            copy = std::move(line);
        }
        break;
    case CcSmetaElement::kIndex:
        copy = std::make_unique<CcSmetaIndex>(element);
        break;
    case CcSmetaElement::kRazdel:
        copy = std::make_unique<CcSmetaRazdel>();
        *copy = element;
        break;
    case CcSmetaElement::kPrimechanie:
        copy = std::make_unique<CcSmetaPrimechanie>();
        *copy = element;
        break;
    default:
        break;
    }
    if (!copy)
        throw CcExc_SmetaElementsBadElement();
    // This waits until the position and the element have been accepted, so a refused insertion
    // leaves the calculated state as it was.
    ResetCalculated();
    copy->SetSmeta(this);
    // The smart pointer still owns the copy during the insertion and frees it if the list throws;
    // ownership passes to the list with the release afterwards.
    Elements.Insert(copy.get(), position);
    return *copy.release();
}

void CcSmeta::DeleteElement(int position)
{
    ResetCalculated();
    if (position < 0 || position >= static_cast<int>(Elements.Count()))
        throw CcExc_SmetaElementsOutOfRange();
    delete Elements.At(static_cast<unsigned>(position));
    Elements.Delete(static_cast<unsigned>(position));
}

void CcSmeta::ClearElements()
{
    ResetCalculated();
    // Counts down without letting the unsigned index go below zero: three elements are deleted at
    // 2, 1 and 0. Taking the last one first leaves the positions still to be visited unchanged.
    for (unsigned i = Elements.Count(); i-- > 0;) {
        delete Elements.At(i);
        Elements.Delete(i);
    }
}

void CcSmeta::AssignElements(const CcSmetaElements& elements)
{
    // Without this test, assigning the list to itself would delete the elements before they could
    // be copied.
    if (&elements == &Elements)
        return;
    ClearElements();
    for (unsigned i = 0; i < elements.Count(); ++i)
        InsertElement(*const_cast<CcSmetaElements&>(elements).At(i), -1).SetSmeta(this);
}

CcSmetaElement& CcSmeta::GetElement(int position)
{
    if (position < 0 || position >= static_cast<int>(Elements.Count()))
        throw CcExc_SmetaElementsOutOfRange();
    return *Elements.At(static_cast<unsigned>(position));
}

const CcSmetaElement& CcSmeta::GetElement(int position) const
{
    return const_cast<CcSmeta*>(this)->GetElement(position);
}

int CcSmeta::FindElement(const CcSmetaElement* element) const
{
    // Compares addresses, not contents. The object given to InsertElement is therefore not found
    // here; the reference it returned is.
    for (int i = static_cast<int>(Elements.Count()) - 1; i >= 0; --i) {
        if (&GetElement(i) == element)
            return i;
    }
    return -1;
}

void CcSmeta::Calc(bool force)
{
    if (IsCalculated() && !force)
        return;
    // The flag goes down before the work and up after it, so an exception from CalcElements leaves
    // the estimate marked as not calculated.
    SetCalculatedFlag(false);
    // An ending that has its own three sets keeps them; otherwise it gets the estimate's before
    // any element is calculated.
    if (CcKonzovka* konzovka = GetKonzovka(); konzovka && !konzovka->HasRoundSets())
        konzovka->SetRoundSets(GetRoundSets());
    CalcElements(force);
    SetCalculatedFlag(true);
}

void CcSmeta::ApplyPlan()
{
    forEachNorma([&](CcNorma& norma) { norma.CalcQuantityByExecutors(GetExecutors(), GetMonths()); });
}

void CcSmeta::ApplyAccruals()
{
    forEachNorma([](CcNorma& norma) { norma.ApplyAllAccruals(); });
}

bool CcSmeta::CalcPotreb(CcResCalc& target, bool byPrice)
{
    // The scope object must be named: it lives until the function returns, also by an exception,
    // while a temporary would end before the first norm.
    const CcResCalc::PotrebBatchScope batch(target);
    forEachNorma([&](CcNorma& norma) { norma.CalcPotreb(&target, byPrice); });
    return true;
}

void CcSmeta::AddCalcIndexTo(CcCalcIndexCollector& collector)
{
    if (!collector.HasRoundSets())
        PassRoundSets(collector);
    CcPrices level1;
    CcPrices level2;
    long double overheads = 0;
    long double profit = 0;
    bool first = true;
    forEachNorma([&](CcNorma& norma) {
        // Runs once, before the first norm is calculated, so overheads and profit are read from
        // the values it holds on entry. The options set here then apply to all norms; an estimate
        // without norms keeps its values and options.
        if (first) {
            first = false;
            overheads = norma.GetLevelValues(0).GetValue(301);
            profit = norma.GetLevelValues(0).GetValue(302);
            CcValues values = GetValues();
            values.SetValue(301, overheads);
            values.SetValue(302, profit);
            SetValues(values);
            const CcSmetaParams& p = GetParams();
            SetCalcOptions(GetPriceLevel(), GetPriceLevelCount(), p.GetInt(cSmeta::spIndexSource),
                           p.GetInt(cSmeta::spMachineIndexMode), p.GetFlag(cSmeta::spOneIndex) != 0,
                           p.GetFlag(cSmeta::spIndexValuesReplace) != 0, true, p.GetInt(cSmeta::spCorrectionsVariant));
        }
        norma.Calc(true);
        for (int k = 1; k <= 5; ++k) {
            level1.SetValue(k, level1.GetValue(k) + norma.GetQuantityPrices(1).GetValue(k));
            level2.SetValue(k, level2.GetValue(k) + norma.GetQuantityPrices(2).GetValue(k));
        }
    });
    CcValues index;
    // A component whose level 1 sum is zero gets no index, which avoids the division. Sums of 200
    // at level 1 and 1500 at level 2 give 7.5, then rounded under code 1005.
    for (const auto& [key, value] : level2.items()) {
        const long double base = level1.GetValue(key);
        if (base != 0)
            index.SetValue(key, collector.Round(value / base, 1005, 0));
    }
    index.SetValue(301, overheads);
    index.SetValue(302, profit);
    const CtSmetaInfo& info = GetSmetaInfo();
    CcCalcIndex calcIndex(&collector, info.GetSmetaNumber(), info.GetSmetaNaim(), index);
    const CcCalcIndexRazdel razdel(info.GetObjectKod(), info.GetObjectNaim());
    AddCalcIndex(collector, info.GetSmetaNumber(), calcIndex, razdel);
}

bool CcSmeta::MakeNormaFromExchanges(ClResExchanges& records, const Str::CStr& kod)
{
    if (records.empty())
        return true;
    const Str::CStr labourKod("З1000-0001");
    CcNorma norma(this);
    norma.Set(kod, CcKodSplit(), "", 0, "", false);
    bool hasLabour = false;
    for (const ClResExchange& record : records)
        hasLabour = hasLabour || record.GetKod() == labourKod;
    // The labour record is appended after the search loop, since adding to the list while
    // iterating over it could invalidate the iterators. It must come before the lines are made, so
    // that it gets a line too.
    if (!hasLabour)
        records.Add(labourKod, CcKodSplit("З", "1000", "0001", ""), 0, "", "", "", "");
    const auto number = [](const Str::CStr& text) { return NumberText::readFloatPrefix(QStringView(text)); };
    constexpr unsigned char kPlaceholderUpper = 0xD3; // У
    constexpr unsigned char kPlaceholderLower = 0xF3; // у
    CcResources& lines = norma.GetResources();
    lines.Reserve(records.Count());
    for (const ClResExchange& record : records) {
        // Made in place: the norm is dropped whole if a line fails.
        CcResource& line = lines.Emplace(this, &norma);
        const unsigned char kind = record.GetKindLetter();
        if (kind == kPlaceholderUpper || kind == kPlaceholderLower) {
            // A placeholder record still gets a blank line with zero consumption, because the
            // result is written back by position and line i must belong to record i.
            line.Set(" ", CcKodSplit(" ", "", "", ""), "", "", 0, false, 0);
        } else {
            const long double consumption = number(record.GetRashod());
            line.Set(record.GetKod(), record.GetKodSplit(), "", "", consumption, false, 0);
            line.SetValue(consumption, -1);
            CcPrices& prices = line.EditSourcePrices(0);
            prices.SetValue(1, number(record.GetCena1()));
            prices.SetValue(2, number(record.GetCena2()));
            prices.SetValue(10, number(record.GetZTM()));
        }
    }
    int labourLine = -1;
    const long double ztm = norma.CalcZTM(&labourLine);
    // The labour line's position is also its record's position. It stays -1 when CalcZTM sets
    // none, and then the records are left without a result.
    if (labourLine >= 0 && labourLine < records.Count())
        records[static_cast<std::size_t>(labourLine)].Rashod = Str::FloatToStr(ztm, 20);
    return true;
}

} // namespace LocalSmetaCalculation
