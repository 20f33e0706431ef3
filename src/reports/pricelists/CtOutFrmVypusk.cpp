#include "reports/pricelists/CtOutFrmVypusk.h"

#include "core/WIniFile.h"
#include "platform/ui/MessageService.h"
#include "reportengine/CtFrmParameters.h"
#include "reports/pricelists/PriceListParams.h"

#include <cmath>

using namespace LocalSmetaCalculation;

namespace {

// Data row and separator row of the body page.
constexpr int kDataRow = 1;
constexpr int kLineRow = 3000;

} // namespace

Str::CStr FormatPriceText(long double value, int decimals)
{
    if (value == 0)
        return {};
    QString text = QString::number(double(value), 'f', decimals < 0 ? 0 : decimals);
    if (decimals < 0) {
        // The value's significant digits, the binary tail left out.
        text = QString::number(double(value), 'g', 15);
        if (text.contains(u'e'))
            text = QString::number(double(value), 'f', 10);
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
    }
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    QString out = (negative ? QStringLiteral("-") : QString()) + whole;
    if (!fraction.isEmpty())
        out += u',' + fraction;
    return out;
}

CtOutFrmVypusk::CtOutFrmVypusk(ui::Feedback& feedback, const Str::CStr& outFile, const CcSbornik& sbornik,
                               const Str::CStr& settingsFile)
    : CtBaseFrmVypusk(feedback, outFile, sbornik), SettingsFile(settingsFile)
{
}

bool CtOutFrmVypusk::isMaterials() const
{
    return ResKind == kLetterMaterials;
}

void CtOutFrmVypusk::InitFormInfo()
{
    CtBaseFrmVypusk::InitFormInfo();
    Title = "Сборник";
    Section = "CtOutFrmVypusk";
    bShowProgress = false;
    bAskParams = true;
    MinColumnWidth = 1000;
}

void CtOutFrmVypusk::SetParamKeys()
{
    CtBaseFrmVypusk::SetParamKeys();
    const bool mat = ResKind == kLetterMaterials, mash = ResKind == kLetterMachines, trud = ResKind == kLetterLabour;
    if (mat || mash || trud) {
        ColKeyPosNumber = "01_PosNumberPor";
        CapPosNumber = " 1.  Номер по порядку";
        ColKeyKod = trud ? "02_Kod" : "02_KodOKP";
        CapKod = trud ? " 2.  Код ресурса" : " 2.  Код ОКП, код отраслевой";
        ColKeyNaim = "03_Naim";
        CapNaim = mat    ? " 3.  Строительные материалы, изделия и конструкции"
                  : mash ? " 3.  Наименование машин"
                         : " 3.  Наименование";
        ColKeyEI = "04_EI";
        CapEI = " 4.  Единица измерения";
    }
    if (mat) {
        ColKeyMassa = "05_Massa";
        CapMassa = " 5.  Масса брутто, кг";
        ColKeyPriceA = "07_PrcOtpusknaya";
        CapPriceA = " 7.  Отпускная цена";
        ColKeyPriceB = "08_PrcSmetnaya";
        CapPriceB = " 8.  Сметная цена";
    } else if (mash) {
        ColKeyPriceA = "05_PrcExpl";
        CapPriceA = " 5.  Сметная стоимость маш.-ч";
        ColKeyPriceB = "06_PrcZP";
        CapPriceB = " 6.  В т.ч. оплата труда машинистов";
    } else if (trud) {
        ColKeyPriceA = "05_Prc";
        CapPriceA = " 5.  Cтоимость чел.-час в рублях";
    }
    KeyEIShow = "02_EI_Show";
    CapEIShow = "Единица измерения";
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
}

void CtOutFrmVypusk::RegisterParams()
{
    CtBaseFrmVypusk::RegisterParams();
    const bool mat = isMaterials(), trud = ResKind == kLetterLabour;
    if (!ColKeyKod.isEmpty()) {
        auto& shows = Params.Shows();
        auto& widths = Params.Widths();
        for (const char* f : pricelists::kPageFormats) {
            const QString format = QString::fromLatin1(f);
            const bool a3ls = format == QStringLiteral("A3LS");
            const auto show = [&](const Str::CStr& key, const Str::CStr& caption, bool on) {
                shows.Set(key + format, CtFrmParamRow_Show(key + format, caption, on));
            };
            const auto width = [&](const Str::CStr& key, const Str::CStr& caption, long double cm, unsigned char flag) {
                widths.Set(key + format, CtFrmParamRow_Width(key + format, caption, cm, flag));
            };
            show(KeyPosNumberShow, CapPosNumberShow, mat);
            show(KeyEIShow, CapEIShow, mat);
            width(ColKeyPosNumber, CapPosNumber, 0.8L, 0);
            width(ColKeyKod, CapKod, trud && !a3ls ? 3.0L : 2.0L, 0);
            width(ColKeyNaim, CapNaim, 0.0L, 1);
            width(ColKeyEI, CapEI, 1.6L, 0);
            if (mat) {
                show(KeyReleaseShow, CapReleaseShow, true);
                show(KeyEstimateShow, CapEstimateShow, true);
                show(KeyMassaShow, CapMassaShow, true);
                width(ColKeyMassa, CapMassa, 1.5L, 0);
            }
            width(ColKeyPriceA, CapPriceA, trud && !a3ls ? 3.0L : 2.5L, 0);
            if (!trud)
                width(ColKeyPriceB, CapPriceB, 2.5L, 0);
        }
    }
    RegisterElementFonts();
    Params.Params().Set(CentrNaimRazdel, CtFrmParam(CentrNaimRazdel, false));
    SetParamsSection(Section);
}

void CtOutFrmVypusk::RegisterElementFonts()
{
    CtBaseFrmVypusk::RegisterElementFonts();
    LevelSet.clear();
    m_levelsKnown = false;
    const CcSbornikElements& elements = Sbornik.GetElements();
    for (unsigned i = 0; i < elements.Count(); ++i) {
        const CcSbornikElement* e = elements.At(i);
        if (IsHeadingKind(e->GetKind()) && e->GetLevel() != -1)
            m_levelsKnown = true;
    }
    // Without levels every kind keeps its element font.
    if (!m_levelsKnown)
        return;
    for (unsigned i = 0; i < elements.Count(); ++i) {
        const CcSbornikElement* e = elements.At(i);
        if (e->GetKind() == kSbornikResource || !IsHeadingKind(e->GetKind()))
            continue;
        RazdelInfo info;
        info.SetKind(e->GetKind());
        info.SetLevel(e->GetLevel());
        LevelSet.insert(info);
    }
    AssignLevelFontSizes(LevelSet);
    for (const RazdelInfo& info : LevelSet) {
        const Str::CStr key = info.MakeKey();
        Params.FontSizes().Set(key,
                               CtFrmParamFont_Size(key, info.GetCaption(),
                                                   FontCut(false, false, false, info.GetFontSize()), info.GetKind()));
    }
}

void CtOutFrmVypusk::RemoveUnusedParams()
{
    CtBaseFrmVypusk::RemoveUnusedParams();
    pricelists::RemoveEstimateParams(Params.Params(), true);
}

void CtOutFrmVypusk::RemoveDateParams()
{
    pricelists::RemoveDateParams(Params.Params());
}

void CtOutFrmVypusk::ApplyPageFormatSuffix()
{
    const bool first = PageSizeCode.isEmpty();
    CtBaseFrmVypusk::ApplyPageFormatSuffix();
    if (!first)
        return;
    const Str::CStr format = PageSizeCode + OrientCode;
    for (Str::CStr* key :
         {&ColKeyPosNumber, &ColKeyKod, &ColKeyNaim, &ColKeyEI, &ColKeyMassa, &ColKeyPriceA, &ColKeyPriceB, &KeyEIShow,
          &KeyPosNumberShow, &KeyReleaseShow, &KeyEstimateShow, &KeyMassaShow})
        if (!key->isEmpty())
            *key += format;
}

bool CtOutFrmVypusk::shown(const Str::CStr& key) const
{
    return !key.isEmpty() && Params.Shows().Contains(key) && Params.Shows().Get(key).IsShown();
}

int CtOutFrmVypusk::priceKeyOf(const Str::CStr& column) const
{
    if (column.isEmpty())
        return 0;
    if (column == ColKeyPriceA)
        return isMaterials() ? 2 : 1;
    if (column == ColKeyPriceB)
        return isMaterials() ? 1 : 2;
    return 0;
}

void CtOutFrmVypusk::widen(const Str::CStr& key, const CtCell& cell, const Str::CStr& text)
{
    CtFrmParamRow_Width& width = Params.Widths().Get(key);
    long double needed = 0;
    if (MeasureTextWidth(width.GetWidth(), cell, text, &needed))
        width.SetWidth(needed - 0.2L);
}

void CtOutFrmVypusk::PrepareCollection(const CcSbornik& sbornik)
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
        for (const auto& [index, rayon] : res->GetRayons().items()) {
            widen(ColKeyPriceA, cell, FormatPriceText(rayon.GetPrices().GetValue(priceKeyOf(ColKeyPriceA)), -1));
            if (!ColKeyPriceB.isEmpty())
                widen(ColKeyPriceB, cell, FormatPriceText(rayon.GetPrices().GetValue(priceKeyOf(ColKeyPriceB)), -1));
        }
    }
}

void CtOutFrmVypusk::PrintTableHeader()
{
    const bool mat = isMaterials(), mash = ResKind == kLetterMachines;
    const bool showRelease = mat && shown(KeyReleaseShow), showEstimate = mat && shown(KeyEstimateShow);
    const bool showMass = mat && shown(KeyMassaShow);
    ColumnKeys.Clear();
    if (ColKeyKod.isEmpty())
        return;
    int n = 0;
    if (shown(KeyPosNumberShow))
        ColumnKeys.SetValue(n++, ColKeyPosNumber);
    ColumnKeys.SetValue(n++, ColKeyKod);
    ColumnKeys.SetValue(n++, ColKeyNaim);
    if (shown(KeyEIShow))
        ColumnKeys.SetValue(n++, ColKeyEI);
    if (showMass)
        ColumnKeys.SetValue(n++, ColKeyMassa);
    if (showRelease || !mat)
        ColumnKeys.SetValue(n++, ColKeyPriceA);
    if (showEstimate || mash)
        ColumnKeys.SetValue(n++, ColKeyPriceB);

    CtPage header;
    header.CopyFormat(MainPage);
    header.DefaultFont().SetSize(Params.Params().Get(FontSizeHeader).AsInt() * 2);
    SetHeaderLineBorders(header.DefaultBorders());
    header.DefaultAlignment().SetVertical(1);
    header.DefaultAlignment().SetHorizontal(1);
    const auto setWidths = [&] {
        for (const auto& [i, key] : ColumnKeys.items())
            header.SetColumnWidth(i, TwipsFromCm(Params.Widths().Get(key).GetWidth()));
        if (Params.Widths().Get(ColKeyNaim).GetWidth() == 0)
            FitColumnWidth(ColKeyNaim, ColumnKeys, header);
    };
    setWidths();

    const bool joined = showRelease && showEstimate;
    const bool repeat =
        Params.Params().Get(ShowOnPagesHeader).AsBool() || Params.Params().Get(ShowOnPagesHeaderNum).AsBool();
    const auto text = [&](const Str::CStr& key) -> Str::CStr {
        if (key == ColKeyPosNumber)
            return "№ п/п";
        if (key == ColKeyKod)
            return ResKind == kLetterLabour ? "Код ресурса" : "Код ОКП, код отраслевой";
        if (key == ColKeyNaim)
            return mat ? "Строительные материалы, изделия и конструкции" : mash ? "Наименование машин" : "Наименование";
        if (key == ColKeyEI)
            return "Единица измерения";
        if (key == ColKeyMassa)
            return "Масса брутто, кг";
        if (key == ColKeyPriceA && !mat)
            return mash ? "Сметная стоимость маш.-ч" : "Стоимость чел.-час в рублях";
        if (key == ColKeyPriceB && mash)
            return "в т.ч. оплата труда машинистов";
        return {};
    };
    const auto merged = [&](const Str::CStr& key) {
        return key == ColKeyPosNumber || key == ColKeyKod || key == ColKeyNaim || key == ColKeyEI || key == ColKeyMassa;
    };

    header.Row(0).SetHeaderRow(repeat);
    int c = 0;
    for (const auto& [i, key] : ColumnKeys.items()) {
        if (joined && key == ColKeyPriceB)
            continue;
        CtCell& cell = header.Cell(0, c++);
        cell.Font().SetBold(true);
        if (joined && key == ColKeyPriceA) {
            cell.SetWidth(header.GetColumnWidth(i) + header.GetColumnWidth(i + 1));
            cell.Text() = "Цена на 01.01.2000г., руб.";
        } else if (mat && merged(key)) {
            SetVMergedCell(cell, text(key), true);
        } else {
            cell.Text() = text(key);
        }
    }
    int last = 0;
    if (mat) {
        header.Row(1).SetHeaderRow(repeat);
        for (const auto& [i, key] : ColumnKeys.items()) {
            CtCell& cell = header.Cell(1, i);
            cell.Font().SetBold(true);
            if (merged(key))
                SetVMergedCell(cell, {}, false);
            else if (key == ColKeyPriceA)
                cell.Text() = "Отпускная";
            else if (key == ColKeyPriceB)
                cell.Text() = "Сметная";
        }
        last = 1;
    }
    int counter = last;
    AddColumnNumbersRow(header, last, counter);
    OutputPage(header, 0);
    for (const auto& [i, key] : ColumnKeys.items())
        MainPage.SetColumnWidth(i, header.GetColumnWidth(i));
}

void CtOutFrmVypusk::SetupBodyPage(CtPage& page, bool bold)
{
    SetRowPos(kDataRow, 0);
    SetRowPos(kLineRow, 1);
    MakeRuleRow(page.Row(1));
    for (const auto& [i, key] : ColumnKeys.items()) {
        CtCell& cell = page.Cell(0, i);
        SetGridSideBorders(cell.Borders());
        cell.Font().SetBold(bold);
        const bool left = key == ColKeyNaim || key == ColKeyKod;
        const bool right = key == ColKeyPriceA || key == ColKeyPriceB;
        cell.Alignment().SetHorizontal(left ? 0 : right ? 2 : 1);
    }
    HideAllRows(page);
}

bool CtOutFrmVypusk::ReadColorMarker() const
{
    bool on = false;
    if (!SettingsFile.isEmpty() && !WIniFile().ReadBool(SettingsFile, "PrintSbornik", "ColorMarker", on))
        return false;
    return on;
}

void CtOutFrmVypusk::PrintCollection(const CcSbornik& sbornik)
{
    CtPage page;
    page.CopyFormat(MainPage);
    SetupBodyPage(page, false);
    ColorMarker = ReadColorMarker();
    m_pending = {};
    const CcSbornikElements& elements = sbornik.GetElements();
    for (unsigned n = 0; n < elements.Count(); ++n) {
        const CcSbornikElement* e = elements.At(n);
        StepProgress(false);
        ClearRows(page, {kDataRow});
        const int row = GetRowPos(kDataRow);
        if (IsHeadingKind(e->GetKind())) {
            m_pending.Push(e, e->GetLevel());
            continue;
        }
        if (const auto* res = dynamic_cast<const CcSbornikResource*>(e)) {
            WritePendingHeadings();
            const auto cellOf = [&](const Str::CStr& key) -> CtCell* {
                int at = -1;
                if (key.isEmpty() || !ColumnKeys.FindValue(key, &at))
                    return nullptr;
                return &page.Cell(row, at);
            };
            const auto put = [&](const Str::CStr& key, const Str::CStr& text) {
                if (CtCell* cell = cellOf(key))
                    cell->Text() = text;
            };
            put(ColKeyPosNumber, res->GetNomerPP());
            put(ColKeyKod, bUseGESNKodes ? GetGESNKod(res->GetKod()) : res->GetKod());
            put(ColKeyNaim, res->GetNaim());
            put(ColKeyEI, res->GetEdIzm());
            put(ColKeyMassa, res->GetMassa());
            for (const auto& [index, rayon] : res->GetRayons().items()) {
                put(ColKeyPriceA, FormatPriceText(rayon.GetPrices().GetValue(priceKeyOf(ColKeyPriceA)), 2));
                if (!ColKeyPriceB.isEmpty())
                    put(ColKeyPriceB, FormatPriceText(rayon.GetPrices().GetValue(priceKeyOf(ColKeyPriceB)), 2));
            }
            if (ColorMarker)
                for (const auto& [i, key] : ColumnKeys.items())
                    page.Cell(row, i).Shading().SetColor(res->IsMarked() ? 16 : 0);
        }
        OutputPage(page, 0);
        HideAllRows(page);
    }
}

void CtOutFrmVypusk::WritePendingHeadings()
{
    for (const CcSbornikElement* heading : m_pending.Take()) {
        try {
            WriteHeading(*heading);
        } catch (const CcExc_OutFormAbortedByCancel&) {
            throw;
        } catch (const std::exception&) {
            ui::messageBox(QStringLiteral("Ошибка вывода разделов"), Title, ui::MsgButtons::Ok, ui::MsgIcon::Error);
        }
    }
}

void CtOutFrmVypusk::WriteHeading(const CcSbornikElement& heading)
{
    const unsigned char kind = heading.GetKind();
    Str::CStr key = m_levelsKnown ? FindKeyByKind(LevelSet, kind) : Str::CStr();
    int level = m_levelsKnown ? FindLevelByKind(LevelSet, kind) : -1;
    if (key.isEmpty())
        key = ElementKeys[kind - 1];
    const CtFrmParamFont_Size& param = Params.FontSizes().Get(key);
    if (level < 1)
        level = param.GetValue();
    const FontCut font = param.GetFont();

    CtPage page;
    page.CopyFormat(MainPage);
    page.DefaultShading().SetColor(0);
    CtCell& cell = page.Cell(0, 0);
    cell.SetWidth(std::int32_t(page.GetTextWidth()));
    cell.Font().SetSize(font.GetSize() * 2);
    cell.Font().SetBold(font.IsBold());
    cell.Font().SetItalic(font.IsItalic());
    cell.Font().SetUnderline(font.IsUpper());
    cell.Alignment().SetHorizontal(Params.Params().Get(CentrNaimRazdel).AsBool() ? 1 : 0);
    cell.Text() = heading.GetNaim();
    CtItemTableOfContents& toc = cell.TocItem();
    toc.Font() = cell.Font();
    toc.Text() = heading.GetNaim();
    toc.Level() = std::uint32_t(level);
    SetGridSideBorders(cell.Borders());
    OutputPage(page, 0);
}
