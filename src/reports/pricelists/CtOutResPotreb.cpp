#include "reports/pricelists/CtOutResPotreb.h"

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

bool InRequirementGroup(const CcResCalc& calc, const CcResource& resource, unsigned char priceType, bool equipment)
{
    const bool counted = resource.IsEquipment();
    if (resource.GetPriceType() != priceType && !(equipment && counted))
        return false;
    return equipment || !CtBaseForm::IsEquipmentApart(calc) || !counted;
}

} // namespace pricelists

CtOutResPotreb::CtOutResPotreb(ui::Feedback& feedback, const Str::CStr& outFile, CcResCalc* resCalc, CcSmeta* smeta)
    : CtBaseFormWord(feedback, outFile, smeta, resCalc)
{
    ResetState();
}

void CtOutResPotreb::ResetState()
{
    CtBaseFormWord::ResetState();
    bAskParams = true;
    bPriceLevelLines = false;
}

bool CtOutResPotreb::flag(const char* key) const
{
    const Str::CStr k = QString::fromLatin1(key);
    return Params.Params().Contains(k) && Params.Params().Get(k).AsBool();
}

Str::CStr CtOutResPotreb::DashIfEmpty(const Str::CStr& text) const
{
    return text.isEmpty() && flag("SbrnShowDeficeInsteadtZero") ? Str::CStr("-") : text;
}

void CtOutResPotreb::InitFormInfo()
{
    CtBaseFormWord::InitFormInfo();
    Section = "OutResPotreb";
    Title = "Ведомость потр.рес.";
    bShowProgress = true;
}

void CtOutResPotreb::SetParamKeys()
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
    CapPrSmetnaya = " 4. Цена по районам - сметная";
    CapPrOtpusknaya = " 5. Цена по районам - отпускная";
}

void CtOutResPotreb::RegisterParams()
{
    CtBaseFormWord::RegisterParams();
    for (const char* f : pricelists::kPageFormats) {
        const QString format = QString::fromLatin1(f);
        const auto width = [&](const Str::CStr& key, const Str::CStr& caption, long double cm, unsigned char flag) {
            Params.Widths().Set(key + format, CtFrmParamRow_Width(key + format, caption, cm, flag));
        };
        width(ColKeyKod, CapKod, 2.0L, 0);
        width(ColKeyNaim, CapNaim, 0.0L, 1);
        width(ColKeyEI, CapEI, 1.6L, 0);
        width(ColKeyPrSmetnaya, CapPrSmetnaya, 2.0L, 0);
        width(ColKeyPrOtpusknaya, CapPrOtpusknaya, 2.0L, 0);
    }
    for (const char* key : {"CenterPriseColumns", "SbrnShowDeficeInsteadtZero", "NoShowPricesCols"})
        Params.Params().Set(key, CtFrmParam(key, false));
    SetParamsSection(Section);
}

void CtOutResPotreb::RemoveUnusedParams()
{
    CtBaseFormWord::RemoveUnusedParams();
    pricelists::RemoveEstimateParams(Params.Params(), false, true);
    for (const char* key : {"DateCurrent", "DateDefine", "DateDefineMonth", "DateDefineYear"})
        Params.Params().Remove(key);
}

void CtOutResPotreb::ApplyPageFormatSuffix()
{
    const bool first = PageSizeCode.isEmpty();
    CtBaseFormWord::ApplyPageFormatSuffix();
    if (!first)
        return;
    const Str::CStr format = PageSizeCode + OrientCode;
    for (Str::CStr* key : {&ColKeyKod, &ColKeyNaim, &ColKeyEI, &ColKeyPrSmetnaya, &ColKeyPrOtpusknaya})
        *key += format;
}

bool CtOutResPotreb::Run()
{
    if (!SourceSmeta)
        return false;
    bPriceLevelLines = false;
    InitFormInfo();
    if (!PrepareParams() || !Smeta)
        return false;
    ShowProgress();
    ApplyPageParams(MainPage, 1.0L);
    PrepareLinePages(MainPage);
    return RunOutput(RtfWriter, OutFileName, MainPage, [this] {
        PrintTableHeader();
        PrintBody(*Smeta);
        DropHeldPages();
    });
}

void CtOutResPotreb::PrintTableHeader()
{
    const CtFrmParams& p = Params.Params();
    const bool prices = p.Contains("NoShowPricesCols") && !p.Get("NoShowPricesCols").AsBool();
    ColumnKeys.Clear();
    ColumnKeys.SetValue(0, ColKeyKod);
    ColumnKeys.SetValue(1, ColKeyNaim);
    ColumnKeys.SetValue(2, ColKeyEI);
    if (prices) {
        ColumnKeys.SetValue(3, ColKeyPrSmetnaya);
        ColumnKeys.SetValue(4, ColKeyPrOtpusknaya);
    }
    CtPage header;
    header.CopyFormat(MainPage);
    header.DefaultFont().SetSize(p.Get(FontSizeHeader).AsInt() * 2);
    SetHeaderLineBorders(header.DefaultBorders());
    header.DefaultAlignment().SetVertical(1);
    header.DefaultAlignment().SetHorizontal(1);
    const bool repeat = p.Get(ShowOnPagesHeader).AsBool() || p.Get(ShowOnPagesHeaderNum).AsBool();
    for (const auto& [i, key] : ColumnKeys.items())
        header.SetColumnWidth(i, TwipsFromCm(Params.Widths().Get(key).GetWidth()));
    if (Params.Widths().Get(ColKeyNaim).GetWidth() == 0)
        FitColumnWidth(ColKeyNaim, ColumnKeys, header);
    const std::int32_t priceWidth = prices ? header.GetColumnWidth(3) + header.GetColumnWidth(4) : 0;
    const char* const captions[] = {"Код ресурса", "Наименование", "Единица измерения"};
    for (int r = 0; r < 3; ++r) {
        header.Row(r).SetHeaderRow(repeat);
        for (int c = 0; c < 3; ++c) {
            CtCell& cell = header.Cell(r, c);
            cell.Font().SetBold(true);
            SetVMergedCell(cell, r == 0 ? Str::CStr(captions[c]) : Str::CStr(), r == 0);
        }
        if (!prices)
            continue;
        if (r < 2) {
            CtCell& cell = header.Cell(r, 3);
            cell.SetWidth(priceWidth);
            cell.Font().SetBold(true);
            cell.Text() = r == 0 ? Str::CStr("Цены по районам (зонам), руб") : Smeta->GetSmetaInfo().GetRayon();
        } else {
            for (int c : {3, 4}) {
                CtCell& cell = header.Cell(r, c);
                cell.Font().SetBold(true);
                cell.Text() = c == 3 ? "Сметная" : "Отпускная";
            }
        }
    }
    int last = 2, counter = 2;
    AddColumnNumbersRow(header, last, counter);
    OutputPage(header, 0);
    for (const auto& [i, key] : ColumnKeys.items())
        MainPage.SetColumnWidth(i, header.GetColumnWidth(i));
}

void CtOutResPotreb::SetupBodyPage(CtPage& page, bool bold)
{
    SetRowPos(kResourceRow, 0);
    const bool centre = flag("CenterPriseColumns");
    for (const auto& [i, key] : ColumnKeys.items()) {
        CtCell& cell = page.Cell(0, i);
        SetGridSideBorders(cell.Borders());
        cell.Font().SetBold(bold);
        const bool price = key == ColKeyPrSmetnaya || key == ColKeyPrOtpusknaya;
        cell.Alignment().SetHorizontal(key == ColKeyNaim ? 0 : price && !centre ? 2 : 1);
    }
    HideAllRows(page);
}

void CtOutResPotreb::PrintResourceGroup(const CcResCalc& resCalc, unsigned char priceType, CtPage& page, int& counter,
                                        bool equipment)
{
    ClearRows(page, {kResourceRow});
    const int row = GetRowPos(kResourceRow);
    const auto put = [&](const Str::CStr& key, const Str::CStr& text) {
        int at = -1;
        if (ColumnKeys.FindValue(key, &at))
            page.Cell(row, at).Text() = text;
    };
    for (const auto& [split, resource] : resCalc.items()) {
        if (!pricelists::InRequirementGroup(resCalc, resource, priceType, equipment))
            continue;
        ++counter;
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
