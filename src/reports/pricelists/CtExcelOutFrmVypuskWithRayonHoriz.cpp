/*
 * Builds an Excel workbook from a price collection: one sheet for each resource category that
 * occurs, one price column for each region. Run asks for the parameters, fills all sheets in
 * memory and writes the file last. On a sheet the column definitions come first, then the header
 * rows, then the body; rows are appended, so the order of calls is the order on the sheet. The
 * region codes are read at construction and head the columns, while a resource's prices are placed
 * by position alone, so both must follow the same region order.
 */
#include "reports/pricelists/CtExcelOutFrmVypuskWithRayonHoriz.h"

#include "platform/ui/MessageService.h"
#include "reportengine/CExcelToXml.h"
#include "reports/pricelists/PriceListParams.h"

#include <stdexcept>

using namespace LocalSmetaCalculation;
using namespace nExcel;

namespace {

constexpr double kInchesPerCm = 0.39370078740157;

// The sheets in the order they are built.
const unsigned char kSheetLetters[] = {kLetterLabour, kLetterMachines, kLetterMaterials, kLetterNone};

CCell headerTemplate()
{
    CCell c;
    c.Borders().SetAll(true, 1);
    c.Font().SetName("Times New Roman");
    c.Font().SetSize(8);
    c.Alignment().Horizontal().SetCenter();
    c.Alignment().Vertical().SetCenter();
    c.Alignment().WrapText() = true;
    c.Data().SetTypeString();
    return c;
}

CCell headerCell(const Str::CStr& text)
{
    CCell c = headerTemplate();
    c.Data().SetString(text);
    return c;
}

CCell resourceTemplate(bool marked)
{
    CCell c;
    c.Borders().SetAll(true, 1);
    c.Font().SetName("Times New Roman");
    c.Font().SetSize(8);
    c.Font().SetBold(false);
    c.Alignment().Vertical().SetCenter();
    c.Alignment().WrapText() = true;
    // A marked resource is grey across its whole width, because each cell of its rows starts as a
    // copy of this one.
    if (marked) {
        c.Style().Interior().colour = "#B2B2B2";
        c.Style().Interior().pattern = 1;
    }
    return c;
}

CRow& appendRow(CTable& table)
{
    // The keys run from 0 without gaps, so the count is the next free key: with rows 0, 1 and 2
    // present, Get(3) makes the fourth.
    return table.Rows().Get(std::uint32_t(table.Rows().Count()));
}

} // namespace

CtExcelOutFrmVypuskWithRayonHoriz::CtExcelOutFrmVypuskWithRayonHoriz(ui::Feedback& feedback, const Str::CStr& outName,
                                                                     const CcSbornik& sbornik,
                                                                     const RayonsFromFile* rayons, bool kodGesn)
    : CtBaseForm(feedback, nullptr, nullptr), OutName(outName), Sbornik(sbornik), RayonCount(sbornik.GetRayonCount()),
      SbornikLetter(sbornik.GetLetter()), RayonList(rayons), KodGESN(kodGesn)
{
    // Throws when no region codes are found, so an object for such a collection never comes into
    // being and the caller must be ready for the exception.
    FillRayonCodes();
}

// Compares with Cyrillic capitals only; a Latin C or X of the same look, like an empty code, falls
// to kLetterNone and so to the sheet of other resources.
unsigned char CtExcelOutFrmVypuskWithRayonHoriz::GetResourceCategory(const Str::CStr& code)
{
    if (code.isEmpty())
        return kLetterNone;
    const QChar first = code.at(0);
    if (first == u'З')
        return kLetterLabour;
    if (first == u'С')
        return kLetterMaterials;
    if (first == u'Х')
        return kLetterMachines;
    return kLetterNone;
}

// Zero comes back from FloatToStr as an empty string and is turned into "-"; 12.5 gives "12,50".
Str::CStr CtExcelOutFrmVypuskWithRayonHoriz::PriceCellText(long double value)
{
    QString text = Str::FloatToStr(value, 2, Str::EmptyZero | Str::GroupDigits);
    if (text.isEmpty())
        return "-";
    text.replace(u'.', u',');
    return text;
}

Str::CStr CtExcelOutFrmVypuskWithRayonHoriz::SheetName(unsigned char letter)
{
    switch (letter) {
    case kLetterLabour:
        return "Заработная плата";
    case kLetterMachines:
        return "Машины и механизмы";
    case kLetterMaterials:
        return "Материалы";
    case kLetterNone:
        return "Прочие";
    default:
        return {};
    }
}

void CtExcelOutFrmVypuskWithRayonHoriz::FillRayonCodes()
{
    if (!pricelists::FirstResourceRayonCodes(Sbornik, RayonCodes))
        throw std::runtime_error("Не найдено ни одного ресурса!");
}

// Only resources count, by the first letter of their code; a heading with the letter but no such
// resource does not bring a sheet into being.
bool CtExcelOutFrmVypuskWithRayonHoriz::HasCategory(unsigned char letter) const
{
    const CcSbornikElements& elements = Sbornik.GetElements();
    for (unsigned i = 0; i < elements.Count(); ++i)
        if (const auto* res = dynamic_cast<const CcSbornikResource*>(elements.At(i)))
            if (GetResourceCategory(res->GetKod()) == letter)
                return true;
    return false;
}

void CtExcelOutFrmVypuskWithRayonHoriz::InitFormInfo()
{
    CtBaseForm::InitFormInfo();
    Title = pricelists::LetterTitle(SbornikLetter);
    Section = "CtExcelOutFrmVypuskWithRayonHoriz";
    bShowProgress = true;
    bAskParams = true;
}

void CtExcelOutFrmVypuskWithRayonHoriz::SetParamKeys()
{
    CtBaseForm::SetParamKeys();
    // The keys stay bare here; ApplyPageFormatSuffix adds the page format later, and the widths
    // and visibilities are then looked up with the full key.
    pricelists::SetLeadColumns(ColKeyPosNumber, CapPosNumber, ColKeyKod, CapKod, ColKeyNaim, CapNaim);
    ColKeyEI = "04_EI";
    CapEI = " 4.  Единица измерения";
    ColKeyMassa = "05_Massa";
    CapMassa = " 5.  Масса нетто, кг (материалы)";
    ColKeyRayon = "06_Rayon";
    CapRayon = " 6.  Район";
    KeyPosNumberShow = "01_PosNumberPorShow";
    CapPosNumberShow = "Номер по порядку";
    KeyReleaseShow = "05_PrcOtpusknaya";
    CapReleaseShow = "Отпускная цена (материалы)";
    KeyEstimateShow = "06_PrcSmetnaya";
    CapEstimateShow = "Сметная цена (материалы)";
    KeyMassaShow = "04_Massa_Show";
    CapMassaShow = "Масса";
    CentrNaimRazdel = "CentrNaimRazdel";
    DashKey = "SbrnShowDeficeInsteadtZero";
}

void CtExcelOutFrmVypuskWithRayonHoriz::RegisterSectionFonts()
{
    const struct {
        const char* key;
        const char* caption;
        int size;
        int value;
    } fonts[] = {{"01_Razdel", "Раздел", 12, 1}, {"02_SubRazdel", "Подраздел", 11, 2}, {"03_Group", "Группа", 10, 3}};
    for (const auto& f : fonts)
        Params.FontSizes().Set(
            f.key, CtFrmParamFont_Size(f.key, Str::CStr(f.caption), FontCut(false, false, false, f.size), f.value));
}

void CtExcelOutFrmVypuskWithRayonHoriz::RegisterParams()
{
    CtBaseForm::RegisterParams();
    for (const char* f : kPageFormats) {
        const QString format = QString::fromLatin1(f);
        const auto show = [&](const Str::CStr& key, const Str::CStr& caption, bool on) {
            Params.SetShow(key, caption, on, format);
        };
        const auto width = [&](const Str::CStr& key, const Str::CStr& caption, long double cm, unsigned char flag) {
            Params.SetWidth(key, caption, cm, format, flag);
        };
        show(KeyPosNumberShow, CapPosNumberShow, SbornikLetter == kLetterMaterials);
        show(KeyReleaseShow, CapReleaseShow, true);
        show(KeyEstimateShow, CapEstimateShow, true);
        show(KeyMassaShow, CapMassaShow, true);
        width(ColKeyPosNumber, CapPosNumber, 1.2L, 0);
        width(ColKeyKod, CapKod, 2.1L, 0);
        // The name needs a real width: defineColumns turns the number straight into the column
        // width, and 0 would make the column vanish.
        width(ColKeyNaim, CapNaim, 4.0L, 1);
        width(ColKeyEI, CapEI, 1.5L, 0);
        width(ColKeyMassa, CapMassa, 1.8L, 0);
        width(ColKeyRayon, CapRayon, 2.0L, 0);
    }
    Params.Params().Set(CentrNaimRazdel, CtFrmParam(CentrNaimRazdel, false));
    RegisterSectionFonts();
    Params.Params().Set(DashKey, CtFrmParam(DashKey, false));
    SetParamsSection(Section);
}

void CtExcelOutFrmVypuskWithRayonHoriz::RemoveUnusedParams()
{
    CtBaseForm::RemoveUnusedParams();
    RemoveEstimateParams(Params.Params(), {.telFax = true});
}

void CtExcelOutFrmVypuskWithRayonHoriz::ApplyPageFormatSuffix()
{
    // Taken before the base step, which may fill PageSizeCode. The suffix must be added exactly
    // once, or shown would find no entry and report the switches as off.
    const bool first = PageSizeCode.isEmpty();
    CtBaseForm::ApplyPageFormatSuffix();
    if (!first)
        return;
    const Str::CStr format = PageSizeCode + OrientCode;
    for (Str::CStr* key : {&ColKeyPosNumber, &ColKeyKod, &ColKeyNaim, &ColKeyEI, &ColKeyMassa, &ColKeyRayon,
                           &KeyPosNumberShow, &KeyReleaseShow, &KeyEstimateShow, &KeyMassaShow})
        *key += format;
}

bool CtExcelOutFrmVypuskWithRayonHoriz::shown(const Str::CStr& key) const
{
    return Params.Shows().Contains(key) && Params.Shows().Get(key).IsShown();
}

bool CtExcelOutFrmVypuskWithRayonHoriz::materialsTwoRows() const
{
    // writeMaterialsHeader works out the same condition for its header rows; the two have to
    // agree, or headings and price rows would no longer match.
    return shown(KeyReleaseShow) && shown(KeyEstimateShow);
}

Str::CStr CtExcelOutFrmVypuskWithRayonHoriz::rayonHeading(const QString& code) const
{
    return pricelists::RayonTitle(RayonList, code);
}

void CtExcelOutFrmVypuskWithRayonHoriz::SetupPage(CWorksheetOptions& options)
{
    CPageSetup& page = options.PageSetup();
    CtFrmParams& p = Params.Params();
    if (p.Get(OrientPortrait).AsBool())
        page.Layout().SetPortrait();
    else
        page.Layout().SetLandscape();
    const auto inches = [&](const Str::CStr& key) { return double(p.Get(key).AsFloat()) * kInchesPerCm; };
    page.PageMargins().SetLeft(inches(MarginLeftWidth));
    page.PageMargins().SetRight(inches(MarginRightWidth));
    page.PageMargins().SetTop(inches(MarginTopWidth));
    page.PageMargins().SetBottom(inches(MarginBottomWidth));
    // The ampersands and quotes are already XML entities, so this text must reach the file without
    // a second escaping.
    page.Header().SetData("&amp;Л&amp;&quot;Times New Roman,обычный&quot;&amp;UОСБСЦ-РФ-2001 Часть 1");
    page.Header().SetMargin(inches(MarginHeaderyWidth));
    page.Footer().SetData("&amp;Л&amp;С");
    page.Footer().SetMargin(inches(MarginFooteryWidth));
}

void CtExcelOutFrmVypuskWithRayonHoriz::defineColumns(CTable& table, bool materials)
{
    std::uint32_t n = 0;
    const auto column = [&](const Str::CStr& key, bool hidden) {
        CColumn c;
        c.SetAutoFitWidth(false);
        c.SetHidden(hidden);
        // Centimetres become hundredths of an inch, cut to a whole number: 2.1 cm gives about 82.7
        // and is stored as 82.
        c.SetWidth(std::uint32_t(double(Params.Widths().Get(key).GetWidth()) * kInchesPerCm * 100));
        table.Columns().SetValue(n++, c);
    };
    column(ColKeyPosNumber, false);
    column(ColKeyKod, false);
    column(ColKeyNaim, false);
    column(ColKeyEI, false);
    // The mass column is hidden rather than left out, so the first region stays the sixth column,
    // as the header rows and writeResource assume.
    if (materials)
        column(ColKeyMassa, !shown(KeyMassaShow));
    for (int i = 0; i < RayonCount; ++i)
        column(ColKeyRayon, false);
}

void CtExcelOutFrmVypuskWithRayonHoriz::WriteSheetHeader(CTable& table, unsigned char letter)
{
    if (letter == kLetterLabour)
        writeLabourHeader(table);
    else if (letter == kLetterMachines)
        writeMachinesHeader(table);
    else if (letter == kLetterMaterials)
        writeMaterialsHeader(table);
}

namespace {

// The cells of the first header row, the resource columns merged down.
void firstHeaderRow(CTable& table, std::initializer_list<const char*> titles, int mergeDown, const Str::CStr& price,
                    int rayonCount)
{
    CRow& row = appendRow(table);
    std::uint32_t key = 0;
    for (const char* t : titles) {
        CCell c = headerCell(t);
        // MergeDown counts the rows added below: 1 for a title row over the region headings, 3
        // when two price rows follow.
        c.SetMergeDown(mergeDown);
        row.SetValue(key++, c);
    }
    CCell c = headerCell(price);
    // MergeAcross counts the cells added to the first, hence the minus one: five regions give 4.
    c.SetMergeAcross(rayonCount - 1);
    row.SetValue(key, c);
}

// A row of one text a region column, the first placed at column first.
void repeatedRow(CTable& table, const QStringList& texts, int first)
{
    CRow& row = appendRow(table);
    for (int i = 0; i < texts.size(); ++i) {
        CCell c = headerCell(texts[i]);
        // The columns to the left are covered by the cells merged down from the first row, so the
        // first cell names its sheet column, counted from 1; the others follow it.
        if (i == 0)
            c.SetIndex(first);
        row.SetValue(std::uint32_t(i), c);
    }
}

void numberingRow(CTable& table, int n)
{
    CRow& row = appendRow(table);
    // The first cell stays blank and the numbers start in the second: n = 7 gives a blank, then 1
    // to 6.
    for (int i = 0; i < n; ++i)
        row.SetValue(std::uint32_t(i), headerCell(i == 0 ? QString() : QString::number(i)));
}

} // namespace

void CtExcelOutFrmVypuskWithRayonHoriz::writeLabourHeader(CTable& table)
{
    defineColumns(table, false);
    firstHeaderRow(table, {"№ п.п.", "Код ресурса", "Наименование", "Единица измерения"}, 1,
                   "Стоимость чел.-час в рублях", RayonCount);
    QStringList headings;
    for (const QString& code : RayonCodes)
        headings << QString(rayonHeading(code));
    repeatedRow(table, headings, 5);
    // Four leading columns plus the regions. The title above spans RayonCount columns while this
    // counts RayonCodes, so both must be the same number.
    numberingRow(table, int(RayonCodes.size()) + 4);
}

void CtExcelOutFrmVypuskWithRayonHoriz::writeMachinesHeader(CTable& table)
{
    defineColumns(table, false);
    firstHeaderRow(table, {"№ п.п.", "Код ресурса", "Наименование", "Единица измерения"}, 3, "Цена (руб.) по районам",
                   RayonCount);
    QStringList headings, basic, wage;
    for (const QString& code : RayonCodes)
        headings << QString(rayonHeading(code));
    // Two price kinds under each region, the basic price over the wage, in the order in which
    // writeResource puts components 1 and 2.
    for (int i = 0; i < RayonCount; ++i) {
        basic << QStringLiteral("Базисная цена/руб.");
        wage << QStringLiteral("Оплата труда рабочих, управляющих машинами");
    }
    repeatedRow(table, headings, 5);
    repeatedRow(table, basic, 5);
    repeatedRow(table, wage, 5);
    numberingRow(table, int(RayonCodes.size()) + 4);
}

void CtExcelOutFrmVypuskWithRayonHoriz::writeMaterialsHeader(CTable& table)
{
    defineColumns(table, true);
    const bool release = shown(KeyReleaseShow), estimate = shown(KeyEstimateShow), two = release && estimate;
    const Str::CStr title = two        ? "Цена (руб.) по районам"
                            : estimate ? "Сметные цены по районам и подрайонам (руб.)"
                            : release ? "Отпускные цены по районам и подрайонам (руб.)"
                                      : "";
    // Four header rows when both prices are shown, otherwise two; the columns merged down have to
    // cover exactly the rows appended before the numbering.
    firstHeaderRow(table,
                   {"№ п.п.", "Код ОКП, код отраслевой", "Строительные материалы, изделия и конструкции",
                    "Единица измерения", "Масса нетто, кг"},
                   two ? 3 : 1, title, RayonCount);
    QStringList headings;
    for (const QString& code : RayonCodes)
        headings << QString(rayonHeading(code));
    repeatedRow(table, headings, 6);
    if (two) {
        QStringList estimates, releases;
        for (int i = 0; i < RayonCount; ++i) {
            estimates << QStringLiteral("Сметная");
            releases << QStringLiteral("Отпускная");
        }
        // Estimate above release, matching component 1 in the upper row and 2 in the lower row of
        // a resource.
        repeatedRow(table, estimates, 6);
        repeatedRow(table, releases, 6);
    }
    numberingRow(table, int(RayonCodes.size()) + 5);
}

void CtExcelOutFrmVypuskWithRayonHoriz::WriteSectionRow(unsigned char kind, const Str::CStr& name, CTable& table,
                                                        unsigned char letter)
{
    CCell c;
    c.Borders().SetAll(true, 1);
    c.Font().SetName("Times New Roman");
    c.Font().SetSize(kind == kSbornikSubRazdel ? 11 : 12);
    c.Font().SetBold(kind != kSbornikGroup);
    c.Font().SetItalic(kind == kSbornikGroup);
    c.Alignment().Horizontal().SetLeft();
    c.Alignment().Vertical().SetCenter();
    c.Data().SetTypeString();
    CRow& row = appendRow(table);
    row.SetValue(0, c);
    c.Data().SetString(name);
    // The name spans every column but the first. For materials with five regions, 5 + 3 = 8 cells
    // are added to the second one, which makes nine of the ten columns.
    c.SetMergeAcross(RayonCount + (letter == kLetterMaterials ? 3 : 2));
    row.SetValue(1, c);
}

void CtExcelOutFrmVypuskWithRayonHoriz::WriteSheetBody(CTable& table, unsigned char letter)
{
    const CcSbornikElements& elements = Sbornik.GetElements();
    SetProgressMax(int(elements.Count()));
    for (unsigned n = 0; n < elements.Count(); ++n) {
        const CcSbornikElement* e = elements.At(n);
        StepProgress(false);
        const unsigned char kind = e->GetKind();
        if (kind == kSbornikRazdel || kind == kSbornikSubRazdel || kind == kSbornikGroup) {
            // A heading belongs to a sheet by its own letter, a resource by the first letter of
            // its code.
            if (e->GetLetter() != letter)
                continue;
            // A heading directly followed by one of its own kind has nothing under it and is
            // dropped: of two sections in a row only the second is written. A heading followed by
            // another kind, or last in the collection, is kept.
            if (n + 1 < elements.Count() && elements.At(n + 1)->GetKind() == kind)
                continue;
            // A failing heading shows a box and the body goes on; StepProgress stays outside, so
            // an exception from it still leaves the loop.
            try {
                WriteSectionRow(kind, e->GetNaim(), table, letter);
            } catch (const std::exception&) {
                ui::messageBox(QStringLiteral("Ошибка вывода разделов"), Title, ui::MsgButtons::Ok, ui::MsgIcon::Error);
            }
        } else if (const auto* res = dynamic_cast<const CcSbornikResource*>(e)) {
            if (GetResourceCategory(res->GetKod()) == letter)
                writeResource(table, *res, letter);
        }
    }
}

void CtExcelOutFrmVypuskWithRayonHoriz::writeResource(CTable& table, const CcSbornikResource& res, unsigned char letter)
{
    const bool materials = letter == kLetterMaterials;
    const bool two = letter == kLetterMachines || (materials && materialsTwoRows());
    // Picks the one price of a single-row material: component 2 when only release prices are
    // shown, otherwise 1.
    const bool releaseOnly = materials && !two && shown(KeyReleaseShow);
    const CCell base = resourceTemplate(res.IsMarked());
    CRow& a = appendRow(table);
    // The reference a is still in use after this append, so the row container must keep references
    // valid when it grows.
    CRow* b = two ? &appendRow(table) : nullptr;
    const auto put = [&](std::uint32_t key, const Str::CStr& text, bool centre) {
        CCell c = base;
        // With two price rows the leading cells stretch over both, which is why row b holds prices
        // only.
        c.SetMergeDown(two ? 1 : 0);
        if (centre)
            c.Alignment().Horizontal().SetCenter();
        else
            c.Alignment().Horizontal().SetLeft();
        c.Data().SetString(text);
        a.SetValue(key, c);
        return key;
    };
    put(0, res.GetNomerPP(), true);
    put(1, bUseGESNKodes ? GetGESNKod(res.GetKod()) : res.GetKod(), true);
    put(2, res.GetNaim(), false);
    put(3, Str::TrimCopy(res.GetEdIzm()), true);
    if (materials) {
        put(4, Str::TrimCopy(res.GetMassa()), true);
        // A mass that reads as a number is written as one.
        CCell& mass = a.Get(4);
        QString text = mass.Data().GetValue();
        text.replace(u',', u'.');
        bool number = false;
        text.toDouble(&number);
        if (number) {
            mass.Data().Value() = text;
            mass.Data().SetTypeNumber();
        }
    }
    std::uint32_t j = 0;
    for (const auto& [index, rayon] : res.GetRayons().items()) {
        ++j;
        // Keys 0 to 3, or 0 to 4 with the mass, are taken, so the first region gets key 4 or 5.
        // The running count j decides, not the map's index, so each resource must list the same
        // regions in the same order as the headings.
        const std::uint32_t key = j + (materials ? 4 : 3);
        const auto& prices = rayon.GetPrices();
        CCell c = base;
        c.Alignment().Horizontal().SetRight();
        c.Alignment().Vertical().SetTop();
        c.Data().SetString(PriceCellText(prices.GetValue(releaseOnly ? 2 : 1)));
        // The two prices look like one box split by the underline: the border between the rows is
        // removed from both cells.
        if (two) {
            c.Font().SetUnderline(true);
            c.Borders().SetBottom(false, 0);
            CCell second = base;
            second.Borders().SetTop(false, 0);
            second.Alignment().Horizontal().SetRight();
            second.Alignment().Vertical().SetTop();
            second.Data().SetString(PriceCellText(prices.GetValue(2)));
            // Row b has no cells under the merged columns, so its first price names its sheet
            // column, counted from 1: 6 after five leading columns, 5 after four.
            if (j == 1)
                second.SetIndex(materials ? 6 : 5);
            b->SetValue(key, second);
        }
        a.SetValue(key, c);
    }
}

bool CtExcelOutFrmVypuskWithRayonHoriz::Run()
{
    InitFormInfo();
    if (!PrepareParams())
        return false;
    PrepareEstimate();
    CExcel excel;
    // All sheets are built inside this step; when it fails, Run ends before the writer exists and
    // no file is written.
    if (!RunStep([&] {
            ShowProgress("Сборник по материалам");
            for (unsigned char letter : kSheetLetters) {
                if (!HasCategory(letter))
                    continue;
                CWorksheet sheet;
                sheet.SetName(SheetName(letter));
                sheet.SetWorkbook(&excel.Workbook());
                SetupPage(sheet.Options());
                WriteSheetHeader(sheet.Table(), letter);
                WriteSheetBody(sheet.Table(), letter);
                excel.Workbook().Worksheets().SetValue(sheet.Name(), sheet);
            }
        }))
        return false;
    CExcelToXml writer(OutName);
    if (!writer.Write(&excel))
        return false;
    WrittenFile = writer.FileName();
    writer.Show();
    return true;
}
