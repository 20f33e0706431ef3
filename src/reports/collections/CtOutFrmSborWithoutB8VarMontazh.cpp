/*
 * Prints the equipment-mounting variant by overriding four steps of the base form. SetParamKeys
 * fills ColKeys and the show keys, and RegisterParams registers show flags and widths under those
 * same keys. WriteTableHead turns the flags into a column list and hands it to WriteHead.
 * WriteNorma then fills value cells from a callback that WriteNormRows runs for a region row,
 * finding them by ColKeys index, so the indexes in montazhColumns must agree with the ones used
 * there.
 */
#include "reports/collections/CtOutFrmSborWithoutB8VarMontazh.h"

#include "reports/collections/SborFormTexts.h"

using namespace PrintSbor;
namespace Layout = nsPrintSbor::WithoutB8Layout;
namespace Texts = nsPrintSbor::SborFormTexts;

// Named apart from the base form's helpers: the unity build joins the files.
namespace {

// The column of ColKeys that holds the labour and the mass, and the machinists' labour.
constexpr int kMontazhMass = 10, kMontazhZtm = 9;

// The base form's first eight columns, then the labour-and-mass column and the machinists' labour.
std::vector<CtOutFrmSborWithRazdWithoutB8::TColumn> montazhColumns()
{
    // The shared entries bring their own ColKeys indexes along. The two added ones are listed as
    // 10, then 9, because list order is the order of registration while the index only names the
    // slot in ColKeys.
    const auto shared = CtOutFrmSborWithRazdWithoutB8::Columns().first(8);
    std::vector<CtOutFrmSborWithRazdWithoutB8::TColumn> columns(shared.begin(), shared.end());
    columns.push_back({kMontazhMass, "09_Mass", " Затраты труда рабочих/Масса оборудования", 1.5L});
    columns.push_back({kMontazhZtm, "10_PrZtm", " Затраты труда машинистов, чел.-ч.", 1.3L});
    return columns;
}

} // namespace

void CtOutFrmSborWithoutB8VarMontazh::SetParamKeys()
{
    CtOutFrmSborModelBase::SetParamKeys();
    if (Zones) {
        ZonesKey = "02a_Zones";
        ZonesCaption = " Зоны";
    }
    // Keys are stored by c.index, not by loop position: "09_Mass" goes to slot 10 and "10_PrZtm"
    // to slot 9, where WriteNorma looks for them.
    for (const TColumn& c : montazhColumns()) {
        ColKeys[c.index] = c.key;
        ColCaptions[c.index] = c.caption;
    }
    EIShowKey = "00_EI_Show";
    EIShowCaption = "Единица измерения";
    MassShowKey = "02_Mass_Show";
    MassShowCaption = "Затраты труда рабочих/Масса оборудования";
    PrZtmShowKey = "03_PrZtm_Show";
    PrZtmShowCaption = "Затраты труда машинистов";
}

void CtOutFrmSborWithoutB8VarMontazh::RegisterParams()
{
    CtOutFrmSborModelBase::RegisterParams();
    for (const char* f : kPageFormats) {
        const QString format = QString::fromLatin1(f);
        Params.SetShow(EIShowKey, EIShowCaption, false, format);
        Params.SetShow(PrZtmShowKey, PrZtmShowCaption, false, format);
        Params.SetShow(MassShowKey, MassShowCaption, true, format);
        for (const TColumn& c : montazhColumns()) {
            // Column 1 alone passes 1 as the last argument. The zones width is registered straight
            // after it, and only when there is more than one region.
            Params.SetWidth(c.key, c.caption, c.cm, format, c.index == 1 ? 1 : 0);
            if (c.index == 1 && Zones)
                Params.SetWidth(ZonesKey, ZonesCaption, 1.5L, format);
        }
    }
    Params.Params().Set("ShowHeaderFirstOnly", CtFrmParam("ShowHeaderFirstOnly", false));
    Params.Params().Set("ShowKolontitul", CtFrmParam("ShowKolontitul", false));
    SetParamsSection(SectionName);
}

void CtOutFrmSborWithoutB8VarMontazh::WriteTableHead()
{
    Layout::TShown want;
    want.Zones = Zones;
    want.EI = shown(EIShowKey);
    want.Ztm = shown(PrZtmShowKey);
    want.Mass = shown(MassShowKey);
    // Both the column list and the header rows come from this one vector, so a hidden column drops
    // out of both together.
    const std::vector<Str::CStr> plain = Layout::MontazhColumnList(want);
    WriteHead(plain, Layout::MontazhHeadRows(plain));
}

void CtOutFrmSborWithoutB8VarMontazh::WriteNorma(const CNorma& norm, const Str::CStr& name)
{
    const Str::CStr massa = shown(MassShowKey) ? NormMass(norm) : norm.GetMassa();
    const CRayonPrice& regions = norm.GetPrices();
    // The map is ordered by region index, so begin() is the lowest region present. The empty check
    // must come first, as begin() of an empty map cannot be read.
    const long double labour = regions.empty() ? 0 : PriceOf(regions.begin()->second, EPriceType::PrZtr);
    // A norm without prices prints one row too.
    const bool single = regions.size() <= 1;
    // Kept outside the callback because it must last from row to row of one norm. The lambda holds
    // it by reference.
    bool massWritten = false;
    WriteNormRows(norm, name, [&](const TNormRow& r) {
        const std::pair<int, EPriceType> priceColumns[] = {
            {3, EPriceType::PrPZ},        {4, EPriceType::PrZPR},       {5, EPriceType::PrEMVsego},
            {6, EPriceType::PrEMVTCHZPM}, {7, EPriceType::PrNeuchtMat}, {kMontazhZtm, EPriceType::PrZtm}};
        for (const auto& [index, type] : priceColumns) {
            CtCell* cell = cellAt(r.page, r.row, index);
            if (!cell)
                continue;
            // A row without prices leaves the text alone, but its font is still set below.
            if (!r.noPrices)
                cell->Text() = PriceText(PriceOf(r.prices, type), r.flags);
            cell->Font().SetSize(r.baseSize);
            cell->Font().SetBold(r.bold);
        }
        // Three regions with labour 12.5 and mass "0.8" give "12,50" in row one, "0,8" opening a
        // second merged block in row two, and a continuation in row three. With an empty mass,
        // rows two and three continue the labour block instead. A single region gives "12,50", a
        // line break and "0,8" in one cell.
        if (CtCell* cell = cellAt(r.page, r.row, kMontazhMass)) {
            Str::CStr mass = massa;
            mass.replace(u'.', u',');
            if (r.first) {
                Str::CStr text = r.noPrices    ? Str::CStr()
                                 : labour == 0 ? Str::CStr("-")
                                               : Texts::CutZeroKopecks(PriceText(labour, r.flags));
                // One row alone holds the mass under the labour.
                if (single && !mass.isEmpty()) {
                    text += "\n" + mass;
                    massWritten = true;
                }
                cell->Text() = text;
                cell->SetVMerge(1);
            } else if (!mass.isEmpty() && !massWritten) {
                cell->Text() = mass;
                cell->SetVMerge(1);
                massWritten = true;
            } else {
                // Reached when there is no mass or it has already been written; the cell carries
                // on the block above.
                cell->SetVMerge(2);
            }
            cell->Font().SetSize(r.baseSize);
            // Not bold even in a bold zone's row, unlike the price cells.
            cell->Font().SetBold(false);
        }
    });
}
