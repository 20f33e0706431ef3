/*
 * Registers the columns and switches of a requirement list and prints its resource rows into an
 * RTF table. Run checks the estimate, asks for the parameters and hands over to WriteList, which
 * fixes the page and then prints header and body inside RunOutput. The five column keys are the
 * shared state: they are registered bare, get the page format appended once, and must afterwards
 * equal the entries of ColumnKeys, by which the row code finds its cells.
 */
#include "reports/pricelists/CtBaseResPotreb.h"

#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "reports/pricelists/PriceListParams.h"

using namespace LocalSmetaCalculation;

namespace {

// The resource row of the body page.
constexpr int kResourceRow = 100;
// Price types Г (workers' labour) and И (machines) by their Windows-1251 bytes.
constexpr unsigned char kTypeLabour = 0xC3;
constexpr unsigned char kTypeMachines = 0xC8;

} // namespace

namespace pricelists {

Str::CStr RequirementPriceText(long double value)
{
    QString text = Str::FloatToStr(value, 2, Str::EmptyZero | Str::GroupDigits);
    text.replace(u'.', u',');
    return text;
}

// The type is the group's, not the resource's own: equipment taken into a group despite a
// different price type is converted by the group's rule.
Str::CStr RequirementCode(const Str::CStr& code, unsigned char priceType, bool gesn)
{
    if (!gesn)
        return code;
    if (priceType == kTypeLabour)
        return CtBaseForm::GetGESNKodTrud(code);
    if (priceType == kTypeMachines)
        return CtBaseForm::GetGESNKodMash(code);
    return CtBaseForm::GetGESNKodOther(code);
}

int ReleaseComponent(const CcResource& resource)
{
    return resource.IsDefPriceType4() ? 6 : 2;
}

const CcPrices& RequirementPrices(const CcResource& resource)
{
    return resource.GetCalcPrices(1);
}

// With equipment set, an item of equipment passes whatever its price type, and a matching type
// passes too. Without it the type has to match, and equipment is left out when IsEquipmentApart
// holds, so that it does not show up both here and in the equipment group.
bool InRequirementGroup(const CcResCalc& calc, const CcResource& resource, unsigned char priceType, bool equipment)
{
    const bool counted = resource.IsEquipment();
    if (resource.GetPriceType() != priceType && !(equipment && counted))
        return false;
    return equipment || !CtBaseForm::IsEquipmentApart(calc) || !counted;
}

} // namespace pricelists

CtBaseResPotreb::CtBaseResPotreb(ui::Feedback& feedback, const Str::CStr& outFile, CcResCalc* resCalc, CcSmeta* smeta)
    : CtBaseFormWord(feedback, outFile, smeta, resCalc)
{
    // During construction this call reaches the version in this class, not an override of a
    // derived form, which has to reset its own state itself.
    ResetState();
}

void CtBaseResPotreb::ResetState()
{
    CtBaseFormWord::ResetState();
    bAskParams = true;
    bPriceLevelLines = false;
}

bool CtBaseResPotreb::Flag(const char* key) const
{
    const Str::CStr k = QString::fromLatin1(key);
    return Params.Params().Contains(k) && Params.Params().Get(k).AsBool();
}

bool CtBaseResPotreb::WithPrices() const
{
    // Not the negation of Flag: an unregistered switch gives false there, and negating it would
    // turn the prices on.
    return Params.Params().Contains("NoShowPricesCols") && !Params.Params().Get("NoShowPricesCols").AsBool();
}

Str::CStr CtBaseResPotreb::DashIfEmpty(const Str::CStr& text) const
{
    return text.isEmpty() && Flag("SbrnShowDeficeInsteadtZero") ? Str::CStr("-") : text;
}

void CtBaseResPotreb::SetParamKeys()
{
    CtBaseFormWord::SetParamKeys();
    ColKeyKod = "01_Kod";
    ColKeyNaim = "02_Naim";
    ColKeyEI = "03_EI";
    ColKeyPrSmetnaya = "04_PrSmetnaya";
    ColKeyPrOtpusknaya = "05_PrOtpusknaya";
    CapKod = " 1. Код ресурса";
    CapNaim = " 2. Наименование";
    CapEI = " 3. Единица измерения";
}

void CtBaseResPotreb::RegisterColumnWidths(const QString& format)
{
    Params.SetWidth(ColKeyKod, CapKod, 2.0L, format);
    Params.SetWidth(ColKeyNaim, CapNaim, 0.0L, format, 1);
    Params.SetWidth(ColKeyEI, CapEI, 1.6L, format);
    Params.SetWidth(ColKeyPrSmetnaya, CapPrSmetnaya, 2.0L, format);
    Params.SetWidth(ColKeyPrOtpusknaya, CapPrOtpusknaya, 2.0L, format);
}

void CtBaseResPotreb::RegisterSwitches(std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        Params.Params().Set(key, CtFrmParam(key, false));
    SetParamsSection(Section);
}

void CtBaseResPotreb::RemoveListParams(bool keepShowIfEmpty)
{
    RemoveEstimateParams(Params.Params(), {.showIfEmpty = keepShowIfEmpty});
    for (const char* key : {"DateCurrent", "DateDefine", "DateDefineMonth", "DateDefineYear"})
        Params.Params().Remove(key);
}

void CtBaseResPotreb::ApplyPageFormatSuffix()
{
    // Read before the base step, so that a PageSizeCode filled there still counts as the first
    // call. On later calls the keys already carry the format, and appending it again would match
    // no column.
    const bool first = PageSizeCode.isEmpty();
    CtBaseFormWord::ApplyPageFormatSuffix();
    if (first)
        AppendPageFormat(PageSizeCode + OrientCode);
}

void CtBaseResPotreb::AppendPageFormat(const Str::CStr& format)
{
    for (Str::CStr* key : {&ColKeyKod, &ColKeyNaim, &ColKeyEI, &ColKeyPrSmetnaya, &ColKeyPrOtpusknaya})
        *key += format;
}

bool CtBaseResPotreb::Run()
{
    if (!SourceSmeta)
        return false;
    bPriceLevelLines = false;
    InitFormInfo();
    // WriteList dereferences Smeta, which is a different pointer from the SourceSmeta tested
    // above, so it is checked once the parameters are ready.
    if (!PrepareParams() || !Smeta)
        return false;
    ShowProgress();
    return WriteList();
}

bool CtBaseResPotreb::WriteList()
{
    ApplyPageParams(MainPage, 1.0L);
    PrepareLinePages(MainPage);
    return RunOutput(RtfWriter, OutFileName, MainPage, [this] {
        PrintTableHeader();
        PrintBody(*Smeta);
        DropHeldPages();
    });
}

void CtBaseResPotreb::SetupBodyPage(CtPage& page, bool bold)
{
    SetupRowPage(page, bold, true);
}

void CtBaseResPotreb::SetupRowPage(CtPage& page, bool bold, bool nameLeft)
{
    // Ties row kind 100 to row 0. The loop below writes to a literal row 0 while
    // PrintResourceGroup asks GetRowPos, so both have to change together.
    SetRowPos(kResourceRow, 0);
    const bool centre = Flag("CenterPriseColumns");
    for (const auto& [i, key] : ColumnKeys.items()) {
        CtCell& cell = page.Cell(0, i);
        SetGridSideBorders(cell.Borders());
        cell.Font().SetBold(bold);
        const bool price = key == ColKeyPrSmetnaya || key == ColKeyPrOtpusknaya;
        if (key == ColKeyNaim) {
            if (nameLeft)
                cell.Alignment().SetHorizontal(0);
        } else {
            cell.Alignment().SetHorizontal(price && !centre ? 2 : 1);
        }
    }
    HideAllRows(page);
}

void CtBaseResPotreb::PrintResourceGroup(const CcResCalc& resCalc, unsigned char priceType, CtPage& page, int& counter,
                                         bool equipment)
{
    ClearRows(page, {kResourceRow});
    const int row = GetRowPos(kResourceRow);
    const auto put = [&](const Str::CStr& key, const Str::CStr& text) {
        int at = -1;
        // FindValue fails for a column that is not listed, and its text is then dropped, so a list
        // without price columns can run the same code.
        if (ColumnKeys.FindValue(key, &at))
            page.Cell(row, at).Text() = text;
    };
    for (const auto& [split, resource] : resCalc.items()) {
        if (!pricelists::InRequirementGroup(resCalc, resource, priceType, equipment))
            continue;
        ++counter;
        // The same page row serves every resource, so empty values are put as well: skipping one
        // would leave the previous resource's text in the cell.
        put(ColKeyKod, pricelists::RequirementCode(resource.GetKod(), priceType, bUseGESNKodes));
        put(ColKeyNaim, resource.GetNaim());
        put(ColKeyEI, resource.GetEdIzm());
        const CcPrices& prices = pricelists::RequirementPrices(resource);
        put(ColKeyPrSmetnaya, DashIfEmpty(pricelists::RequirementPriceText(prices.GetValue(1))));
        put(ColKeyPrOtpusknaya,
            DashIfEmpty(pricelists::RequirementPriceText(prices.GetValue(pricelists::ReleaseComponent(resource)))));
        OutputPage(page, 0);
    }
    HideAllRows(page);
}
