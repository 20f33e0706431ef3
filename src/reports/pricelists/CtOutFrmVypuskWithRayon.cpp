#include "reports/pricelists/CtOutFrmVypuskWithRayon.h"

#include "platform/ui/MessageService.h"
#include "reportengine/CtFrmParameters.h"
#include "reports/pricelists/PriceListParams.h"

using namespace LocalSmetaCalculation;

CtOutFrmVypuskWithRayon::CtOutFrmVypuskWithRayon(ui::Feedback& feedback, const Str::CStr& outFile,
                                                 const CcSbornik& sbornik, const RayonsFromFile* rayons)
    : CtBaseFrmVypusk(feedback, outFile, sbornik), RayonList(rayons)
{
}

Str::CStr CtOutFrmVypuskWithRayon::PriceText(long double value, bool dash)
{
    Str::CStr text = Str::FloatToStr(value, 2, Str::EmptyZero | Str::GroupDigits);
    if (dash && text.isEmpty())
        return "-";
    return text;
}

bool CtOutFrmVypuskWithRayon::IsBoldRayon(const Str::CStr& text)
{
    return !text.isEmpty() && (text.startsWith(u'Ф') || text == QStringLiteral("III"));
}

void CtOutFrmVypuskWithRayon::InitFormInfo()
{
    CtBaseFrmVypusk::InitFormInfo();
    Title = pricelists::LetterTitle(ResKind);
    Section = "CtOutFrmVypuskWithRayon";
    bShowProgress = true;
    bAskParams = true;
    MinColumnWidth = 1000;
}

void CtOutFrmVypuskWithRayon::SetParamKeys()
{
    CtBaseFrmVypusk::SetParamKeys();
    const bool mat = ResKind == kLetterMaterials, mash = ResKind == kLetterMachines, trud = ResKind == kLetterLabour;
    if (mat || mash || trud) {
        ColKeyPosNumber = "01_PosNumberPor";
        CapPosNumber = " 1.  Номер по порядку";
        ColKeyKod = "02_KodOKP";
        CapKod = trud ? " 2.  Код" : " 2.  Код ОКП, код отраслевой";
        ColKeyNaim = "03_Naim";
        CapNaim = mat    ? " 3.  Строительные материалы, изделия и конструкции"
                  : mash ? " 3.  Наименование машин"
                         : " 3.  Наименование";
        if (!trud) {
            ColKeyEI = "04_EI";
            CapEI = " 4.  Единица измерения";
        }
        if (mat) {
            ColKeyMassa = "05_Massa";
            CapMassa = " 5.  Масса брутто, кг";
            ColKeyRayon = "06_Rayon";
            CapRayon = " 6.  Район";
            ColKeyPriceA = "07_PrcOtpusknaya";
            CapPriceA = " 7.  Отпускная цена";
            ColKeyPriceB = "08_PrcSmetnaya";
            CapPriceB = " 8.  Сметная цена";
        } else if (mash) {
            ColKeyRayon = "05_Rayon";
            CapRayon = " 5.  Район";
            ColKeyPriceA = "06_PrcOtpusknaya";
            CapPriceA = " 6.  Сметная стоимость маш.-ч";
            ColKeyPriceB = "07_PrcSmetnaya";
            CapPriceB = " 7.  В т.ч. оплата труда машинистов";
        } else {
            ColKeyRayon = "05_Rayon";
            CapRayon = " 4.  Район";
            ColKeyPriceB = "06_PrcZP";
            CapPriceB = " 5.  Стоимость";
        }
    }
    if (!trud) {
        KeyEIShow = "04_EI_Show";
        CapEIShow = "Единица измерения";
    }
    KeyPosNumberShow = "01_PosNumberPor_Show";
    CapPosNumberShow = "Номер по порядку";
    if (mat) {
        KeyReleaseShow = "07_PrcOtpusknaya";
        CapReleaseShow = "Отпускная цена";
        KeyEstimateShow = "08_PrcSmetnaya";
        CapEstimateShow = "Сметная цена";
        KeyMassaShow = "05_Massa_Show";
        CapMassaShow = "Масса";
    }
    CentrNaimRazdel = "CentrNaimRazdel";
    DashKey = "SbrnShowDeficeInsteadtZero";
}

void CtOutFrmVypuskWithRayon::RegisterParams()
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
        width(ColKeyPosNumber, CapPosNumber, 1.2L, 0);
        width(ColKeyKod, CapKod, 2.1L, 0);
        width(ColKeyNaim, CapNaim, 0.0L, 1);
        width(ColKeyEI, CapEI, 1.8L, 0);
        width(ColKeyMassa, CapMassa, 1.5L, 0);
        width(ColKeyRayon, CapRayon, 1.5L, 0);
        width(ColKeyPriceA, CapPriceA, 2.0L, 0);
        width(ColKeyPriceB, CapPriceB, 2.0L, 0);
    }
    RegisterElementFonts();
    Params.Params().Set(CentrNaimRazdel, CtFrmParam(CentrNaimRazdel, false));
    Params.Params().Set(DashKey, CtFrmParam(DashKey, false));
    SetParamsSection(Section);
}

void CtOutFrmVypuskWithRayon::RemoveUnusedParams()
{
    CtBaseFrmVypusk::RemoveUnusedParams();
    pricelists::RemoveEstimateParams(Params.Params(), true);
}

void CtOutFrmVypuskWithRayon::RemoveDateParams()
{
    pricelists::RemoveDateParams(Params.Params());
}

void CtOutFrmVypuskWithRayon::ApplyPageFormatSuffix()
{
    const bool first = PageSizeCode.isEmpty();
    CtBaseFrmVypusk::ApplyPageFormatSuffix();
    if (!first)
        return;
    const Str::CStr format = PageSizeCode + OrientCode;
    for (Str::CStr* key :
         {&ColKeyPosNumber, &ColKeyKod, &ColKeyNaim, &ColKeyEI, &ColKeyMassa, &ColKeyRayon, &ColKeyPriceA,
          &ColKeyPriceB, &KeyEIShow, &KeyPosNumberShow, &KeyReleaseShow, &KeyEstimateShow, &KeyMassaShow})
        if (!key->isEmpty())
            *key += format;
}

void CtOutFrmVypuskWithRayon::SetProgressStep()
{
    ProgressMax = int(Sbornik.GetElements().Count());
}

bool CtOutFrmVypuskWithRayon::shown(const Str::CStr& key) const
{
    return !key.isEmpty() && Params.Shows().Contains(key) && Params.Shows().Get(key).IsShown();
}

int CtOutFrmVypuskWithRayon::priceKeyOf(const Str::CStr& column) const
{
    if (column.isEmpty())
        return 0;
    if (column == ColKeyPriceA)
        return ResKind == kLetterMaterials ? 2 : 1;
    if (column == ColKeyPriceB)
        return ResKind == kLetterMachines ? 2 : 1;
    return 0;
}

Str::CStr CtOutFrmVypuskWithRayon::RayonTitle(const Str::CStr& code) const
{
    if (RayonList && !RayonList->IsEmpty()) {
        const Str::CStr name = RayonList->GetKodRayon(code);
        if (!name.isEmpty())
            return name;
    }
    return code;
}

void CtOutFrmVypuskWithRayon::widen(const Str::CStr& key, const CtCell& cell, const Str::CStr& text)
{
    if (key.isEmpty())
        return;
    CtFrmParamRow_Width& width = Params.Widths().Get(key);
    long double needed = 0;
    if (MeasureTextWidth(width.GetWidth(), cell, text, &needed))
        width.SetWidth(needed - 0.2L);
}

void CtOutFrmVypuskWithRayon::PrepareCollection(const CcSbornik& sbornik)
{
    if (ColKeyKod.isEmpty())
        return;
    CtPage page;
    page.CopyFormat(MainPage);
    CtCell& cell = page.Cell(0, 0);
    cell.Font().SetBold(true);
    const CcSbornikElements& elements = sbornik.GetElements();
    for (unsigned i = 0; i < elements.Count(); ++i) {
        const auto* res = dynamic_cast<const CcSbornikResource*>(elements.At(i));
        if (!res)
            continue;
        widen(ColKeyKod, cell, res->GetKod());
        for (const auto& [index, rayon] : res->GetRayons().items())
            for (const Str::CStr* key : {&ColKeyPriceA, &ColKeyPriceB})
                if (!key->isEmpty())
                    widen(*key, cell,
                          Str::FloatToStr(rayon.GetPrices().GetValue(priceKeyOf(*key)), 20,
                                          Str::EmptyZero | Str::GroupDigits));
    }
}

void CtOutFrmVypuskWithRayon::PrintTableHeader()
{
    const bool mat = ResKind == kLetterMaterials, mash = ResKind == kLetterMachines, trud = ResKind == kLetterLabour;
    const bool release = mat && shown(KeyReleaseShow), estimate = mat && shown(KeyEstimateShow);
    const bool mass = mat && shown(KeyMassaShow);
    ColumnKeys.Clear();
    if (ColKeyKod.isEmpty())
        return;
    int n = 0;
    if (shown(KeyPosNumberShow))
        ColumnKeys.SetValue(n++, ColKeyPosNumber);
    ColumnKeys.SetValue(n++, ColKeyKod);
    ColumnKeys.SetValue(n++, ColKeyNaim);
    if (!trud && shown(KeyEIShow))
        ColumnKeys.SetValue(n++, ColKeyEI);
    if (mass)
        ColumnKeys.SetValue(n++, ColKeyMassa);
    ColumnKeys.SetValue(n++, ColKeyRayon);
    if ((mat && release) || mash)
        ColumnKeys.SetValue(n++, ColKeyPriceA);
    if ((mat && estimate) || mash || trud)
        ColumnKeys.SetValue(n++, ColKeyPriceB);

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
    const auto merged = [&](const Str::CStr& key) {
        return key == ColKeyPosNumber || key == ColKeyKod || key == ColKeyNaim || key == ColKeyEI ||
               key == ColKeyMassa || key == ColKeyRayon;
    };
    const auto text = [&](const Str::CStr& key) -> Str::CStr {
        if (key == ColKeyPosNumber)
            return "№ п/п";
        if (key == ColKeyKod)
            return trud ? "Код ресурса" : "Код ОКП, код отраслевой";
        if (key == ColKeyNaim)
            return mat ? "Строительные материалы, изделия и конструкции" : mash ? "Наименование машин" : "Наименование";
        if (key == ColKeyEI)
            return "Единица измерения";
        if (key == ColKeyMassa)
            return "Масса брутто, кг";
        if (key == ColKeyRayon)
            return "Код района";
        if (key == ColKeyPriceA)
            return mat ? "Отпускная цена (руб.)" : "Сметная стоимость маш.-ч";
        if (key == ColKeyPriceB)
            return mat    ? "Сметная цена (руб.)"
                   : mash ? "в т.ч. оплата труда машинистов"
                          : "Стоимость чел.-час в рублях";
        return {};
    };

    const bool joined = mat && release && estimate;
    header.Row(0).SetHeaderRow(repeat);
    int c = 0;
    for (const auto& [i, key] : ColumnKeys.items()) {
        if (joined && key == ColKeyPriceB)
            continue;
        CtCell& cell = header.Cell(0, c++);
        cell.Font().SetBold(true);
        if (joined && key == ColKeyPriceA) {
            cell.SetWidth(header.GetColumnWidth(i) + header.GetColumnWidth(i + 1));
            cell.Text() = "Цена (руб.)";
        } else if (merged(key)) {
            SetVMergedCell(cell, text(key), true);
        } else {
            cell.Text() = text(key);
        }
    }
    int last = 0;
    if (joined) {
        header.Row(1).SetHeaderRow(repeat);
        for (const auto& [i, key] : ColumnKeys.items()) {
            CtCell& cell = header.Cell(1, i);
            cell.Font().SetBold(true);
            if (merged(key))
                SetVMergedCell(cell, {}, false);
            else
                cell.Text() = key == ColKeyPriceA ? "Отпускная" : "Сметная";
        }
        last = 1;
    }
    int counter = last;
    AddColumnNumbersRow(header, last, counter);
    OutputPage(header, 0);
    for (const auto& [i, key] : ColumnKeys.items())
        MainPage.SetColumnWidth(i, header.GetColumnWidth(i));
}

void CtOutFrmVypuskWithRayon::MakeHeadingPage(unsigned char kind, const Str::CStr& text, CtPage& page)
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
    CtItemTableOfContents& toc = cell.TocItem();
    toc.Font() = cell.Font();
    toc.Text() = text;
    toc.Level() = kind;
}

void CtOutFrmVypuskWithRayon::PrintCollection(const CcSbornik& sbornik)
{
    const bool withDash = Params.Params().Contains(DashKey) && Params.Params().Get(DashKey).AsBool();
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
        if (!res || ColumnKeys.Count() == 0)
            continue;
        CtPage page;
        page.CopyFormat(MainPage);
        const int fill = res->IsMarked() ? 16 : 0;
        int row = 0;
        for (const auto& [index, rayon] : res->GetRayons().items()) {
            const bool first = row == 0;
            const Str::CStr title = RayonTitle(rayon.GetKod());
            const bool bold = IsBoldRayon(title);
            const auto cellOf = [&](const Str::CStr& key) -> CtCell* {
                int at = -1;
                if (key.isEmpty() || !ColumnKeys.FindValue(key, &at))
                    return nullptr;
                return &page.Cell(row, at);
            };
            // h: 0 left, 1 centred, 2 right.
            const auto mergedCell = [&](const Str::CStr& key, const Str::CStr& text, unsigned char h) {
                if (CtCell* cell = cellOf(key)) {
                    SetVMergedCell(*cell, text, first);
                    SetGridSideBorders(cell->Borders());
                    cell->Alignment().SetHorizontal(h);
                    cell->Alignment().SetVertical(0);
                    cell->Shading().SetColor(fill);
                }
            };
            const auto ownCell = [&](const Str::CStr& key, const Str::CStr& text, unsigned char h) {
                if (CtCell* cell = cellOf(key)) {
                    cell->Text() = text;
                    SetGridSideBorders(cell->Borders());
                    cell->Alignment().SetHorizontal(h);
                    cell->Font().SetBold(bold);
                    cell->Shading().SetColor(fill);
                }
            };
            mergedCell(ColKeyPosNumber, res->GetNomerPP(), 2);
            mergedCell(ColKeyKod, bUseGESNKodes ? GetGESNKod(res->GetKod()) : res->GetKod(), 1);
            mergedCell(ColKeyNaim, res->GetNaim(), 0);
            mergedCell(ColKeyEI, res->GetEdIzm(), 1);
            mergedCell(ColKeyMassa, res->GetMassa(), 1);
            ownCell(ColKeyRayon, title, 1);
            for (const Str::CStr* key : {&ColKeyPriceA, &ColKeyPriceB})
                if (!key->isEmpty())
                    ownCell(*key, PriceText(rayon.GetPrices().GetValue(priceKeyOf(*key)), withDash), 2);
            ++row;
        }
        OutputPage(page, 0);
    }
}
