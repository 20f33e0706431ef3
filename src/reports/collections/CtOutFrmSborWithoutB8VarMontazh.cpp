#include "reports/collections/CtOutFrmSborWithoutB8VarMontazh.h"

#include "reports/collections/SborFormTexts.h"

using namespace PrintSbor;
namespace Layout = nsPrintSbor::WithoutB8Layout;
namespace Texts = nsPrintSbor::SborFormTexts;

// Named apart from the base form's helpers: the unity build joins the files.
namespace {

constexpr const char* kMontazhFormats[] = {"A4PT", "A4LS", "A3PT", "A3LS"};
constexpr int kMontazhNormRow = 1;
// The column of ColKeys that holds the labour and the mass, and the machinists' labour.
constexpr int kMontazhMass = 10, kMontazhZtm = 9;

struct TMontazhColumn {
    int index;
    const char* key;
    const char* caption;
    long double cm;
};
// In the order they are registered.
const TMontazhColumn kMontazhColumns[] = {
    {0, "01_KodOKP", " Шифр", 2.4L},
    {1, "02_Naim", " Наименование", 0.0L},
    {2, "03_EI", " Единица измерения", 1.0L},
    {3, "04_PrPZ", " Прямые затраты", 2.0L},
    {4, "05_PrZPR", " Оплата труда рабочих", 2.0L},
    {5, "06_PrEMVsego", " Эксплуатация машин. Всего", 1.9L},
    {6, "07_PrEMVTCHZPM", " Эксплуатация машин. В т.ч. оплата труда машинистов", 1.8L},
    {7, "08_PrNeuchtMat", " Расход неучтенных материалов", 1.8L},
    {kMontazhMass, "09_Mass", " Затраты труда рабочих/Масса оборудования", 1.5L},
    {kMontazhZtm, "10_PrZtm", " Затраты труда машинистов, чел.-ч.", 1.3L},
};

Str::CStr montazhPrice(long double value, const Texts::TFlags& flags)
{
    Str::CStr text = Texts::FormatPrice(1, QString::number(double(value), 'f', 2), flags);
    text.replace(u'.', u',');
    return text;
}

long double montazhPriceOf(const CPrice& prices, EPriceType type)
{
    const auto it = prices.find(type);
    return it == prices.end() ? 0 : it->second;
}

} // namespace

void CtOutFrmSborWithoutB8VarMontazh::SetParamKeys()
{
    CtOutFrmSborModelBase::SetParamKeys();
    if (Zones) {
        ZonesKey = "02a_Zones";
        ZonesCaption = " Зоны";
    }
    for (const TMontazhColumn& c : kMontazhColumns) {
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
    auto& shows = Params.Shows();
    auto& widths = Params.Widths();
    for (const char* f : kMontazhFormats) {
        const QString format = QString::fromLatin1(f);
        const auto show = [&](const Str::CStr& key, const Str::CStr& caption, bool on) {
            shows.Set(key + format, CtFrmParamRow_Show(key + format, caption, on));
        };
        const auto width = [&](const Str::CStr& key, const Str::CStr& caption, long double cm, int flag) {
            widths.Set(key + format, CtFrmParamRow_Width(key + format, caption, cm, flag));
        };
        show(EIShowKey, EIShowCaption, false);
        show(PrZtmShowKey, PrZtmShowCaption, false);
        show(MassShowKey, MassShowCaption, true);
        for (const TMontazhColumn& c : kMontazhColumns) {
            width(c.key, c.caption, c.cm, c.index == 1 ? 1 : 0);
            if (c.index == 1 && Zones)
                width(ZonesKey, ZonesCaption, 1.5L, 0);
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
    const std::vector<Str::CStr> plain = Layout::MontazhColumnList(want);
    WriteHead(plain, Layout::MontazhHeadRows(plain));
}

void CtOutFrmSborWithoutB8VarMontazh::WriteNorma(const CNorma& norm, const Str::CStr& name)
{
    const Str::CStr massa = shown(MassShowKey) ? NormMass(norm) : norm.GetMassa();
    CRayonPrice regions = norm.GetPrices();
    // A norm without prices still prints its code and name.
    const bool noPrices = regions.empty();
    if (noPrices)
        regions[-1] = {};
    const long double labour = noPrices ? 0 : montazhPriceOf(regions.begin()->second, EPriceType::PrZtr);
    const Texts::TFlags flags = Flags();
    const Texts::TBorders grid = Texts::ApplyBorders({}, flags);
    bool first = true, resourceLines = false, massWritten = false;
    const bool single = regions.size() == 1;
    int remaining = int(regions.size());
    CtPage page;
    page.CopyFormat(MainPage);
    PrepareHeadPage(page, false);
    for (const auto& [region, prices] : regions) {
        --remaining;
        ClearRows(page, {kMontazhNormRow});
        const int row = GetRowPos(kMontazhNormRow);
        const int baseSize = int(page.DefaultFont().GetSize());
        const bool bold = WriteNormLeadCells(page, row, norm, name, region, first, noPrices);
        if (CtCell* cell = cellAt(page, row, 2)) {
            cell->Text() = norm.GetTable() ? norm.GetTable()->GetIzmeritel() : Str::CStr();
            cell->Font().SetSize(baseSize);
        }
        const std::pair<int, EPriceType> priceColumns[] = {
            {3, EPriceType::PrPZ},        {4, EPriceType::PrZPR},       {5, EPriceType::PrEMVsego},
            {6, EPriceType::PrEMVTCHZPM}, {7, EPriceType::PrNeuchtMat}, {kMontazhZtm, EPriceType::PrZtm}};
        for (const auto& [index, type] : priceColumns) {
            CtCell* cell = cellAt(page, row, index);
            if (!cell)
                continue;
            if (!noPrices)
                cell->Text() = montazhPrice(montazhPriceOf(prices, type), flags);
            cell->Font().SetSize(baseSize);
            cell->Font().SetBold(bold);
        }
        if (CtCell* cell = cellAt(page, row, kMontazhMass)) {
            Str::CStr mass = massa;
            mass.replace(u'.', u',');
            if (first) {
                Str::CStr text = noPrices      ? Str::CStr()
                                 : labour == 0 ? Str::CStr("-")
                                               : Texts::CutZeroKopecks(montazhPrice(labour, flags));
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
                cell->SetVMerge(2);
            }
            cell->Font().SetSize(baseSize);
            cell->Font().SetBold(false);
        }
        if (remaining == 0) {
            resourceLines = HasResourceLines(norm);
            page.Row(row).SetKeepWithNext(resourceLines);
        }
        for (const auto& [i, key] : ColumnKeys.items()) {
            CtCell& cell = page.Cell(row, i);
            Texts::TBorders b = grid;
            if (first)
                b.Top = true;
            if (remaining == 0 && norm.GetResources().empty())
                b.Bottom = true;
            if (resourceLines)
                b.Bottom = false;
            SetBorders(cell, b);
        }
        OutputPage(page, 0);
        HideAllRows(page);
        first = false;
    }
    if (resourceLines)
        WriteResources(norm);
}
