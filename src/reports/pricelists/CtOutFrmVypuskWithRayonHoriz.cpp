#include "reports/pricelists/CtOutFrmVypuskWithRayonHoriz.h"

#include "platform/ui/MessageService.h"
#include "reportengine/CtFrmParameters.h"
#include "reports/pricelists/PriceListParams.h"

using namespace LocalSmetaCalculation;

namespace {

// The two resource rows and the separator row of the body page.
constexpr int kAcrossFirstRow = 2;
constexpr int kAcrossSecondRow = 3;
constexpr int kAcrossLineRow = 3000;

} // namespace

CtOutFrmVypuskWithRayonHoriz::CtOutFrmVypuskWithRayonHoriz(ui::Feedback& feedback, const Str::CStr& outFile,
                                                           const CcSbornik& sbornik, const RayonsFromFile* rayons)
    : CtBaseFrmVypusk(feedback, outFile, sbornik), RayonCount(sbornik.GetRayonCount()), RayonList(rayons)
{
    CollectRayonCodes();
}

Str::CStr CtOutFrmVypuskWithRayonHoriz::RayonKey(int index)
{
    const int n = index + 6;
    return (n <= 10 ? QStringLiteral("0%1_Rayon") : QStringLiteral("%1_Rayon")).arg(n);
}

Str::CStr CtOutFrmVypuskWithRayonHoriz::RayonCaption(int index)
{
    return QStringLiteral("%1. Район").arg(index + 6);
}

Str::CStr CtOutFrmVypuskWithRayonHoriz::PriceText(long double value)
{
    return Str::FloatToStr(value, 2, Str::EmptyZero | Str::GroupDigits);
}

Str::CStr CtOutFrmVypuskWithRayonHoriz::FormatPriceText(const Str::CStr& text, bool dash)
{
    QString out = QString(text).trimmed();
    if (dash && out.isEmpty())
        return "-";
    out.replace(u'.', u',');
    return out;
}

void CtOutFrmVypuskWithRayonHoriz::CollectRayonCodes()
{
    RayonCodes.clear();
    const CcSbornikElements& elements = Sbornik.GetElements();
    for (unsigned i = 0; i < elements.Count(); ++i) {
        if (const auto* res = dynamic_cast<const CcSbornikResource*>(elements.At(i))) {
            for (const auto& [key, rayon] : res->GetRayons().items())
                RayonCodes << QString(rayon.GetKod());
            return;
        }
    }
}

void CtOutFrmVypuskWithRayonHoriz::InitFormInfo()
{
    CtBaseFrmVypusk::InitFormInfo();
    Title = pricelists::LetterTitle(ResKind);
    Section = "CtOutFrmVypuskWithRayonHoriz";
    bShowProgress = true;
    bAskParams = true;
    MinColumnWidth = 1000;
}

void CtOutFrmVypuskWithRayonHoriz::SetParamKeys()
{
    CtBaseFrmVypusk::SetParamKeys();
    const bool mat = ResKind == kLetterMaterials, mash = ResKind == kLetterMachines, trud = ResKind == kLetterLabour;
    ColKeyPosNumber = "01_PosNumberPor";
    CapPosNumber = " 1.  Номер по порядку";
    ColKeyKod = "02_KodOKP";
    CapKod = " 2.  Код ОКП, код отраслевой";
    ColKeyNaim = "03_Naim";
    CapNaim = " 3.  Наименование";
    if (!trud) {
        ColKeyEI = "04_EI";
        CapEI = " 4.  Единица измерения";
        KeyEIShow = "04_EIShow";
        CapEIShow = "Единица измерения";
    }
    if (mat) {
        ColKeyMassa = "05_Massa";
        CapMassa = " 5.  Масса нетто, кг";
        KeyMassaShow = "04_Massa_Show";
        CapMassaShow = "Масса";
    }
    KeyPosNumberShow = "01_PosNumberPorShow";
    CapPosNumberShow = "Номер по порядку";
    if (mat || mash) {
        KeyReleaseShow = "05_PrcOtpusknaya";
        CapReleaseShow = mat ? "Отпускная цена" : "в т.ч. оплата труда машинистов";
        KeyEstimateShow = "06_PrcSmetnaya";
        CapEstimateShow = mat ? "Сметная цена" : "Сметная стоимость маш.-ч";
    }
    RayonKeys.clear();
    RayonCaptions.clear();
    for (int i = 0; i < RayonCount; ++i) {
        RayonKeys << QString(RayonKey(i));
        RayonCaptions << QString(RayonCaption(i));
    }
    CentrNaimRazdel = "CentrNaimRazdel";
    DashKey = "SbrnShowDeficeInsteadtZero";
}

void CtOutFrmVypuskWithRayonHoriz::RegisterParams()
{
    CtBaseFrmVypusk::RegisterParams();
    const bool mat = ResKind == kLetterMaterials;
    auto& shows = Params.Shows();
    auto& widths = Params.Widths();
    for (const char* f : pricelists::kPageFormats) {
        const QString format = QString::fromLatin1(f);
        const auto show = [&](const Str::CStr& key, const Str::CStr& caption, bool on) {
            if (!key.isEmpty())
                shows.Set(key + format, CtFrmParamRow_Show(key + format, caption, on));
        };
        const auto width = [&](const Str::CStr& key, const Str::CStr& caption, long double cm, unsigned char flag) {
            if (!key.isEmpty())
                widths.Set(key + format, CtFrmParamRow_Width(key + format, caption, cm, flag));
        };
        show(KeyPosNumberShow, CapPosNumberShow, mat);
        show(KeyEIShow, CapEIShow, mat);
        show(KeyReleaseShow, CapReleaseShow, true);
        show(KeyEstimateShow, CapEstimateShow, true);
        show(KeyMassaShow, CapMassaShow, true);
        width(ColKeyPosNumber, CapPosNumber, 0.7L, 0);
        width(ColKeyKod, CapKod, 1.3L, 0);
        width(ColKeyNaim, CapNaim, 0.0L, 1);
        width(ColKeyEI, CapEI, 0.9L, 0);
        width(ColKeyMassa, CapMassa, 1.8L, 0);
        for (int i = 0; i < RayonKeys.size(); ++i)
            width(RayonKeys[i], RayonCaptions[i], 1.1L, 0);
    }
    Params.Params().Set(CentrNaimRazdel, CtFrmParam(CentrNaimRazdel, false));
    RegisterElementFonts();
    Params.Params().Set(DashKey, CtFrmParam(DashKey, false));
    SetParamsSection(Section);
}

void CtOutFrmVypuskWithRayonHoriz::RemoveUnusedParams()
{
    CtBaseFrmVypusk::RemoveUnusedParams();
    pricelists::RemoveEstimateParams(Params.Params(), false);
}

void CtOutFrmVypuskWithRayonHoriz::RemoveDateParams()
{
    pricelists::RemoveDateParams(Params.Params());
}

void CtOutFrmVypuskWithRayonHoriz::ApplyPageFormatSuffix()
{
    const bool first = PageSizeCode.isEmpty();
    CtBaseFrmVypusk::ApplyPageFormatSuffix();
    if (!first)
        return;
    const Str::CStr format = PageSizeCode + OrientCode;
    for (Str::CStr* key : {&ColKeyPosNumber, &ColKeyKod, &ColKeyNaim, &ColKeyEI, &ColKeyMassa, &KeyEIShow,
                           &KeyPosNumberShow, &KeyReleaseShow, &KeyEstimateShow, &KeyMassaShow})
        if (!key->isEmpty())
            *key += format;
    for (QString& key : RayonKeys)
        key += QString(format);
}

void CtOutFrmVypuskWithRayonHoriz::SetProgressStep()
{
    ProgressMax = int(Sbornik.GetElements().Count());
}

bool CtOutFrmVypuskWithRayonHoriz::shown(const Str::CStr& key) const
{
    return !key.isEmpty() && Params.Shows().Contains(key) && Params.Shows().Get(key).IsShown();
}

bool CtOutFrmVypuskWithRayonHoriz::dash() const
{
    return Params.Params().Contains(DashKey) && Params.Params().Get(DashKey).AsBool();
}

bool CtOutFrmVypuskWithRayonHoriz::releaseOn() const
{
    return (ResKind == kLetterMaterials || ResKind == kLetterMachines) && shown(KeyReleaseShow);
}

bool CtOutFrmVypuskWithRayonHoriz::estimateOn() const
{
    return (ResKind == kLetterMaterials || ResKind == kLetterMachines) && shown(KeyEstimateShow);
}

bool CtOutFrmVypuskWithRayonHoriz::TwoRowMode() const
{
    return ResKind != kLetterLabour && releaseOn() && estimateOn();
}

Str::CStr CtOutFrmVypuskWithRayonHoriz::RayonTitle(const Str::CStr& code) const
{
    if (RayonList && !RayonList->IsEmpty()) {
        const Str::CStr name = RayonList->GetKodRayon(code);
        if (!name.isEmpty())
            return name;
    }
    return code;
}

void CtOutFrmVypuskWithRayonHoriz::PrepareCollection(const CcSbornik& sbornik)
{
    CtPage page;
    page.CopyFormat(MainPage);
    CtCell& cell = page.Cell(0, 0);
    cell.Font().SetBold(true);
    const CcSbornikElements& elements = sbornik.GetElements();
    for (unsigned i = 0; i < elements.Count(); ++i) {
        const auto* res = dynamic_cast<const CcSbornikResource*>(elements.At(i));
        if (!res)
            continue;
        CtFrmParamRow_Width& width = Params.Widths().Get(ColKeyKod);
        long double needed = 0;
        if (MeasureTextWidth(width.GetWidth(), cell, res->GetKod(), &needed))
            width.SetWidth(needed - 0.2L);
    }
}

void CtOutFrmVypuskWithRayonHoriz::PrintTableHeader()
{
    const bool mat = ResKind == kLetterMaterials, mash = ResKind == kLetterMachines, trud = ResKind == kLetterLabour;
    const bool known = mat || mash || trud;
    const bool release = mat && shown(KeyReleaseShow), estimate = mat && shown(KeyEstimateShow);
    const bool mass = mat && shown(KeyMassaShow);
    ColumnKeys.Clear();
    int n = 0;
    if (shown(KeyPosNumberShow))
        ColumnKeys.SetValue(n++, ColKeyPosNumber);
    ColumnKeys.SetValue(n++, ColKeyKod);
    ColumnKeys.SetValue(n++, ColKeyNaim);
    if (!trud && shown(KeyEIShow))
        ColumnKeys.SetValue(n++, ColKeyEI);
    if (mass)
        ColumnKeys.SetValue(n++, ColKeyMassa);
    for (const QString& key : RayonKeys)
        ColumnKeys.SetValue(n++, key);

    CtPage header;
    header.CopyFormat(MainPage);
    header.DefaultFont().SetSize(Params.Params().Get(FontSizeHeader).AsInt() * 2);
    SetHeaderLineBorders(header.DefaultBorders());
    header.DefaultAlignment().SetVertical(1);
    header.DefaultAlignment().SetHorizontal(1);
    for (const auto& [i, key] : ColumnKeys.items())
        header.SetColumnWidth(i, TwipsFromCm(Params.Widths().Get(key).GetWidth()));
    if (Params.Widths().Get(ColKeyNaim).GetWidth() == 0)
        FitColumnWidth(ColKeyNaim, ColumnKeys, header);
    const bool repeat =
        Params.Params().Get(ShowOnPagesHeader).AsBool() || Params.Params().Get(ShowOnPagesHeaderNum).AsBool();
    const auto isRayon = [&](const Str::CStr& key) { return RayonKeys.contains(QString(key)); };
    const auto text = [&](const Str::CStr& key) -> Str::CStr {
        if (key == ColKeyPosNumber)
            return "№п/п";
        if (key == ColKeyKod)
            return trud ? "Код ресурса" : known ? "Код ОКП, код отраслевой" : "";
        if (key == ColKeyNaim)
            return mat    ? "Строительные материалы, изделия и конструкции"
                   : mash ? "Наименование машин"
                   : trud ? "Наименование"
                          : "";
        if (key == ColKeyEI)
            return "Единица измерения";
        if (key == ColKeyMassa)
            return "Масса нетто, кг";
        return {};
    };

    // First row: the region columns joined under the region title.
    header.Row(0).SetHeaderRow(repeat);
    int c = 0, firstRayon = -1;
    for (const auto& [i, key] : ColumnKeys.items()) {
        if (isRayon(key)) {
            if (firstRayon < 0) {
                firstRayon = c;
                CtCell& cell = header.Cell(0, c++);
                std::int32_t sum = 0;
                for (const auto& [j, other] : ColumnKeys.items())
                    if (isRayon(other))
                        sum += header.GetColumnWidth(j);
                cell.SetWidth(sum);
                cell.Text() = release && !estimate   ? "Отпускная цена по районам (руб.)"
                              : estimate && !release ? "Сметная цена по районам (руб.)"
                                                     : "Цена (руб.) по районам";
            }
            continue;
        }
        SetVMergedCell(header.Cell(0, c++), text(key), true);
    }
    // Further rows: one cell a column, the resource columns merged on.
    const auto row = [&](int r, const auto& rayonText) {
        header.Row(r).SetHeaderRow(repeat);
        int j = 0;
        for (const auto& [i, key] : ColumnKeys.items()) {
            CtCell& cell = header.Cell(r, i);
            if (isRayon(key))
                cell.Text() = rayonText(j++);
            else
                SetVMergedCell(cell, {}, false);
        }
    };
    row(1, [&](int j) -> Str::CStr { return j < RayonCodes.size() ? RayonTitle(RayonCodes[j]) : Str::CStr(); });
    int last = 1;
    if (TwoRowMode()) {
        row(2, [&](int) -> Str::CStr { return mat ? "Сметная" : "Сметная стоимость маш.-ч"; });
        row(3, [&](int) -> Str::CStr { return mat ? "Отпускная" : "в т.ч. оплата труда машинистов"; });
        last = 3;
    }
    int counter = last;
    AddColumnNumbersRow(header, last, counter);
    OutputPage(header, 0);
    for (const auto& [i, key] : ColumnKeys.items())
        MainPage.SetColumnWidth(i, header.GetColumnWidth(i));
}

void CtOutFrmVypuskWithRayonHoriz::SetupBodyPage(CtPage& page, bool bold)
{
    SetRowPos(kAcrossFirstRow, 0);
    SetRowPos(kAcrossSecondRow, 1);
    SetRowPos(kAcrossLineRow, 2);
    MakeRuleRow(page.Row(2));
    for (const auto& [i, key] : ColumnKeys.items()) {
        const bool rayon = QString(key).contains(QStringLiteral("Rayon"));
        const bool left = key == ColKeyPosNumber || key == ColKeyKod || key == ColKeyNaim;
        for (int r : {0, 1}) {
            CtCell& cell = page.Cell(r, i);
            SetGridSideBorders(cell.Borders());
            cell.Font().SetBold(bold);
            if (!rayon)
                cell.SetVMerge(r == 0 ? 1 : 2);
            cell.Alignment().SetVertical(left ? 0 : cell.Alignment().GetVertical());
            cell.Alignment().SetHorizontal(left ? 0 : 1);
        }
    }
    HideAllRows(page);
}

void CtOutFrmVypuskWithRayonHoriz::MakeHeadingPage(unsigned char kind, const Str::CStr& text, CtPage& page)
{
    const CtFrmParamFont_Size& param = Params.FontSizes().Get(ElementKeys[kind - 1]);
    const FontCut font = param.GetFont();
    page.CopyFormat(MainPage);
    page.Row(0).SetKeepWithNext(false);
    CtCell& cell = page.Cell(0, 0);
    cell.SetWidth(std::int32_t(page.GetTextWidth()));
    cell.Font().SetSize(font.GetSize() * 2);
    cell.Font().SetBold(font.IsBold());
    cell.Font().SetItalic(font.IsItalic());
    cell.Font().SetUnderline(font.IsUpper());
    cell.Alignment().SetHorizontal(Params.Params().Get(CentrNaimRazdel).AsBool() ? 1 : 0);
    cell.Text() = text;
    SetGridSideBorders(cell.Borders());
    page.DefaultShading().SetColor(0);
    CtItemTableOfContents& toc = cell.TocItem();
    toc.Font() = cell.Font();
    toc.Text() = text;
    toc.Level() = kind;
}

void CtOutFrmVypuskWithRayonHoriz::PrintCollection(const CcSbornik& sbornik)
{
    CtPage page;
    page.CopyFormat(MainPage);
    SetupBodyPage(page, false);
    const bool two = TwoRowMode(), withDash = dash();
    const int oneRowKey = releaseOn() ? 2 : 1;
    int counter = 0;
    const CcSbornikElements& elements = sbornik.GetElements();
    for (unsigned n = 0; n < elements.Count(); ++n) {
        const CcSbornikElement* e = elements.At(n);
        StepProgress(false);
        if (IsHeadingKind(e->GetKind())) {
            if (n + 1 < elements.Count() && elements.At(n + 1)->GetKind() == e->GetKind())
                continue;
            try {
                CtPage heading;
                MakeHeadingPage(e->GetKind(), e->GetNaim(), heading);
                OutputPage(heading, 0);
                DropHeldPages();
            } catch (const CcExc_OutFormAbortedByCancel&) {
                throw;
            } catch (const std::exception&) {
                ui::messageBox(QStringLiteral("Ошибка вывода разделов"), Title, ui::MsgButtons::Ok, ui::MsgIcon::Error);
            }
            continue;
        }
        const auto* res = dynamic_cast<const CcSbornikResource*>(e);
        if (!res)
            continue;
        if (two)
            ClearRows(page, {kAcrossFirstRow, kAcrossSecondRow});
        else
            ClearRows(page, {kAcrossFirstRow});
        const int first = GetRowPos(kAcrossFirstRow), second = GetRowPos(kAcrossSecondRow);
        page.Row(first).SetKeepWithNext(two);
        const int fill = res->IsMarked() ? 16 : 0;
        const auto cellOf = [&](int row, const Str::CStr& key) -> CtCell* {
            int at = -1;
            if (key.isEmpty() || !ColumnKeys.FindValue(key, &at))
                return nullptr;
            return &page.Cell(row, at);
        };
        const auto put = [&](const Str::CStr& key, const Str::CStr& text) -> CtCell* {
            CtCell* cell = cellOf(first, key);
            if (cell) {
                cell->Text() = text;
                cell->Shading().SetColor(fill);
            }
            return cell;
        };
        if (CtCell* cell = put(ColKeyPosNumber, Str::IntToStr(++counter))) {
            cell->Alignment().SetHorizontal(1);
            cell->Alignment().SetVertical(0);
        }
        if (CtCell* cell = put(ColKeyKod, bUseGESNKodes ? GetGESNKod(res->GetKod()) : res->GetKod())) {
            cell->Alignment().SetHorizontal(1);
            cell->Alignment().SetVertical(0);
        }
        put(ColKeyNaim, res->GetNaim());
        put(ColKeyEI, Str::TrimCopy(res->GetEdIzm()));
        put(ColKeyMassa, Str::TrimCopy(res->GetMassa()));
        for (const auto& [index, rayon] : res->GetRayons().items()) {
            if (index < 0 || index >= RayonKeys.size())
                continue;
            const Str::CStr key = RayonKeys[index];
            const auto& prices = rayon.GetPrices();
            const Str::CStr text = FormatPriceText(PriceText(prices.GetValue(two ? 1 : oneRowKey)), withDash);
            if (CtCell* cell = put(key, text)) {
                cell->Alignment().SetHorizontal(2);
                if (two)
                    cell->Borders().SetBottom(false, 0);
                else
                    cell->Borders().SetBottom(true, 1);
                cell->Font().SetUnderline(two && text != QStringLiteral("-"));
            }
            if (two) {
                if (CtCell* cell = cellOf(second, key)) {
                    cell->Text() = FormatPriceText(PriceText(prices.GetValue(2)), withDash);
                    SetGridBorders(cell->Borders(), 1);
                    cell->Alignment().SetHorizontal(2);
                    cell->Shading().SetColor(fill);
                }
            }
        }
        OutputPage(page, 0);
    }
}
