/*
 * Prints a price list with the regions side by side, one column per region. The constructor fixes
 * the number of regions and collects their codes; SetParamKeys builds a key and a caption for
 * each, and AppendPageFormat adds the format suffix to the keys. PrintTableHeader lists the
 * resource columns followed by the region columns in ColumnKeys, and PrintCollection fills one
 * reused page per resource, taking the column for a price from the region's index. RayonKeys,
 * RayonCaptions and RayonCodes are all read by that index, so their order must agree. Header and
 * body both ask TwoRowMode whether the prices take one row or two.
 */
#include "reports/pricelists/CtOutFrmVypuskWithRayonHoriz.h"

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
    : CtBaseFrmVypusk(feedback, outFile, sbornik, rayons), RayonCount(sbornik.GetRayonCount())
{
    KeepTelFax = false;
    // This reads Sbornik, which comes from the base class, so it can run only once the base
    // constructor is done.
    CollectRayonCodes();
}

Str::CStr CtOutFrmVypuskWithRayonHoriz::RayonKey(int index)
{
    // Region columns follow five numbered resource columns, hence the 6: index 0 gives "06_Rayon"
    // and index 5 gives "11_Rayon". The word "Rayon" in the key matters too, since SetupBodyPage
    // recognises a region column by it.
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
    // Trimming comes before the empty test, so a text of blanks also becomes "-" when dash is set.
    // Otherwise the point is replaced, as in "1 234.50" to "1 234,50".
    QString out = QString(text).trimmed();
    if (dash && out.isEmpty())
        return "-";
    out.replace(u'.', u',');
    return out;
}

void CtOutFrmVypuskWithRayonHoriz::CollectRayonCodes()
{
    RayonCodes.clear();
    pricelists::FirstResourceRayonCodes(Sbornik, RayonCodes);
}

void CtOutFrmVypuskWithRayonHoriz::InitFormInfo()
{
    InitPriceList(pricelists::LetterTitle(ResKind), "CtOutFrmVypuskWithRayonHoriz", true);
}

void CtOutFrmVypuskWithRayonHoriz::SetParamKeys()
{
    CtBaseFrmVypusk::SetParamKeys();
    const bool mat = ResKind == kLetterMaterials, mash = ResKind == kLetterMachines, trud = ResKind == kLetterLabour;
    pricelists::SetLeadColumns(ColKeyPosNumber, CapPosNumber, ColKeyKod, CapKod, ColKeyNaim, CapNaim);
    // The unit column is left out for labour alone, so an unknown letter has it too; the mass
    // below is for materials only.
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
    // For machines the same two switches carry other prices: the release switch stands for the
    // operators' pay (price key 2) and the estimate switch for the cost of a machine hour (price
    // key 1).
    if (mat || mash) {
        KeyReleaseShow = "05_PrcOtpusknaya";
        CapReleaseShow = mat ? "Отпускная цена" : "в т.ч. оплата труда машинистов";
        KeyEstimateShow = "06_PrcSmetnaya";
        CapEstimateShow = mat ? "Сметная цена" : "Сметная стоимость маш.-ч";
    }
    // Both lists are rebuilt from nothing, so a repeated call leaves RayonCount entries rather
    // than doubling them, and the keys are again without a format suffix.
    RayonKeys.clear();
    RayonCaptions.clear();
    for (int i = 0; i < RayonCount; ++i) {
        RayonKeys << QString(RayonKey(i));
        RayonCaptions << QString(RayonCaption(i));
    }
}

void CtOutFrmVypuskWithRayonHoriz::RegisterParams()
{
    CtBaseFrmVypusk::RegisterParams();
    for (const char* f : kPageFormats) {
        const QString format = QString::fromLatin1(f);
        RegisterResourceParams(format, 0.7L, 1.3L, 0.9L, 1.8L);
        // Keys and captions are filled in the same loop of SetParamKeys, so one index is valid for
        // both lists.
        for (int i = 0; i < RayonKeys.size(); ++i)
            Params.SetWidth(RayonKeys[i], RayonCaptions[i], 1.1L, format);
    }
    FinishParams(true);
}

void CtOutFrmVypuskWithRayonHoriz::AppendPageFormat(const Str::CStr& format)
{
    // The keys are changed in place. RegisterParams passes the bare key and the format separately,
    // so it has to run before this; a second call without SetParamKeys in between would add the
    // suffix twice.
    for (QString& key : RayonKeys)
        key += QString(format);
}

bool CtOutFrmVypuskWithRayonHoriz::releaseOn() const
{
    return (ResKind == kLetterMaterials || ResKind == kLetterMachines) && IsShown(KeyReleaseShow);
}

bool CtOutFrmVypuskWithRayonHoriz::estimateOn() const
{
    return (ResKind == kLetterMaterials || ResKind == kLetterMachines) && IsShown(KeyEstimateShow);
}

// The header uses this to add the two price-kind rows and the body to print two rows a resource,
// so both must keep asking the same method or the headings would no longer describe the rows.
bool CtOutFrmVypuskWithRayonHoriz::TwoRowMode() const
{
    return ResKind != kLetterLabour && releaseOn() && estimateOn();
}

void CtOutFrmVypuskWithRayonHoriz::PrintTableHeader()
{
    const bool mat = ResKind == kLetterMaterials;
    // These flags are narrower than releaseOn and estimateOn, which also accept machines. They
    // only choose the joined title, so machines get the general "Цена (руб.) по районам" whatever
    // is switched on.
    const bool release = mat && IsShown(KeyReleaseShow), estimate = mat && IsShown(KeyEstimateShow);
    int n = ListResourceColumns();
    for (const QString& key : RayonKeys)
        ColumnKeys.SetValue(n++, key);

    CtPage header;
    BeginColumnHeader(header);
    const bool repeat = HeaderRowsRepeat();
    const auto isRayon = [&](const Str::CStr& key) { return RayonKeys.contains(QString(key)); };
    const auto text = [&](const Str::CStr& key) -> Str::CStr {
        if (key == ColKeyPosNumber)
            return "№п/п";
        if (key == ColKeyMassa)
            return "Масса нетто, кг";
        return ResourceColumnTitle(key);
    };

    // First row: the region columns joined under the region title.
    header.Row(0).SetHeaderRow(repeat);
    // c counts the cells of row 0 and not the columns, because all region columns share one cell
    // there. With 5 resource columns and 3 regions the row has 6 cells, the last as wide as
    // columns 5 to 7 together. firstRayon shows that this cell has already been made.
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
    // The number of columns and the list of codes are obtained separately, so the index is
    // checked; a column without a code gets an empty heading.
    row(1, [&](int j) -> Str::CStr { return j < RayonCodes.size() ? RayonTitle(RayonCodes[j]) : Str::CStr(); });
    int last = 1;
    // Estimate stands above release here because the body prints price key 1 in its first row and
    // key 2 in its second. last is the index of the final header row, 1 or 3.
    if (TwoRowMode()) {
        row(2, [&](int) -> Str::CStr { return mat ? "Сметная" : "Сметная стоимость маш.-ч"; });
        row(3, [&](int) -> Str::CStr { return mat ? "Отпускная" : "в т.ч. оплата труда машинистов"; });
        last = 3;
    }
    EndColumnHeader(header, last);
}

void CtOutFrmVypuskWithRayonHoriz::SetupBodyPage(CtPage& page, bool bold)
{
    // Body rows are addressed by fixed ids, and these calls tie the ids to rows 0, 1 and 2 of the
    // page. PrintCollection gets the positions back through GetRowPos.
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
            // Resource columns are merged over the two price rows, row 0 starting the merge and
            // row 1 continuing it; region columns stay split to hold two prices.
            if (!rayon)
                cell.SetVMerge(r == 0 ? 1 : 2);
            cell.Alignment().SetVertical(left ? 0 : cell.Alignment().GetVertical());
            cell.Alignment().SetHorizontal(left ? 0 : 1);
        }
    }
    // The rows are left hidden, and PrintCollection names to ClearRows the one or two rows it
    // fills for a resource.
    HideAllRows(page);
}

void CtOutFrmVypuskWithRayonHoriz::MakeHeadingPage(unsigned char kind, const Str::CStr& text, CtPage& page)
{
    // The base fills the page first; the borders and shading are then adjusted on its result.
    CtBaseFrmVypusk::MakeHeadingPage(kind, text, page);
    SetGridSideBorders(page.Cell(0, 0).Borders());
    page.DefaultShading().SetColor(0);
}

void CtOutFrmVypuskWithRayonHoriz::PrintCollection(const CcSbornik& sbornik)
{
    // One page serves all resources, so formatting that depends on the resource, such as fill and
    // underline, has to be set again each time or it would carry over from the previous one.
    CtPage page;
    page.CopyFormat(MainPage);
    SetupBodyPage(page, false);
    const bool two = TwoRowMode(), withDash = DashOn();
    // Used when a resource has one row. Key 1 is also the choice when neither switch is on, and
    // for labour or an unknown letter, where releaseOn is false.
    const int oneRowKey = releaseOn() ? 2 : 1;
    int counter = 0;
    WriteRegionsBody(sbornik, [&](const CcSbornikResource& resource) {
        const CcSbornikResource* res = &resource;
        if (two)
            ClearRows(page, {kAcrossFirstRow, kAcrossSecondRow});
        else
            ClearRows(page, {kAcrossFirstRow});
        const int first = GetRowPos(kAcrossFirstRow), second = GetRowPos(kAcrossSecondRow);
        // Ties the estimate row to the release row below it, so that a page break does not part
        // the two prices of a resource.
        page.Row(first).SetKeepWithNext(two);
        const int fill = res->IsMarked() ? 16 : 0;
        // Writes to the first row and returns the cell for further formatting, or null when the
        // column is not shown.
        const auto put = [&](const Str::CStr& key, const Str::CStr& text) -> CtCell* {
            CtCell* cell = ColumnCell(page, first, key);
            if (cell) {
                cell->Text() = text;
                cell->Shading().SetColor(fill);
            }
            return cell;
        };
        // The counter is raised in the argument, so it advances even if the number column is
        // hidden. It lives outside the callback and thus runs on across headings.
        if (CtCell* cell = put(ColKeyPosNumber, Str::IntToStr(++counter))) {
            cell->Alignment().SetHorizontal(1);
            cell->Alignment().SetVertical(0);
        }
        if (CtCell* cell = put(ColKeyKod, ResourceCode(*res))) {
            cell->Alignment().SetHorizontal(1);
            cell->Alignment().SetVertical(0);
        }
        put(ColKeyNaim, res->GetNaim());
        put(ColKeyEI, Str::TrimCopy(res->GetEdIzm()));
        put(ColKeyMassa, Str::TrimCopy(res->GetMassa()));
        for (const auto& [index, rayon] : res->GetRayons().items()) {
            // A resource may hold more regions than there are columns; prices beyond the last
            // column are passed over.
            if (index < 0 || index >= RayonKeys.size())
                continue;
            const Str::CStr key = RayonKeys[index];
            const auto& prices = rayon.GetPrices();
            const Str::CStr text = FormatPriceText(PriceText(prices.GetValue(two ? 1 : oneRowKey)), withDash);
            if (CtCell* cell = put(key, text)) {
                cell->Alignment().SetHorizontal(2);
                // With two rows the line between the prices is removed, so both read as one box;
                // with one row the bottom line is drawn.
                if (two)
                    cell->Borders().SetBottom(false, 0);
                else
                    cell->Borders().SetBottom(true, 1);
                // The underline separates the estimate price from the release price below, and a
                // dash goes without it. It is set to false as well as true because the cell is
                // reused.
                cell->Font().SetUnderline(two && text != QStringLiteral("-"));
            }
            if (two) {
                if (CtCell* cell = ColumnCell(page, second, key)) {
                    cell->Text() = FormatPriceText(PriceText(prices.GetValue(2)), withDash);
                    SetGridBorders(cell->Borders(), 1);
                    cell->Alignment().SetHorizontal(2);
                    cell->Shading().SetColor(fill);
                }
            }
        }
        OutputPage(page, 0);
    });
}
