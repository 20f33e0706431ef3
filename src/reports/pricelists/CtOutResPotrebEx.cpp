/*
 * Prints the resources of a calculation as several tables, one per resource kind, each with its
 * own title and columns. WriteResourceBody goes through the kinds, writes the header that suits
 * each and then its rows. WriteHeader replaces ColumnKeys and the column widths of MainPage, and
 * the row pages copy their format from MainPage, so a header must come before the page for its
 * rows is made. Labour can instead be shown as a fixed table of grades and hourly costs. One
 * counter is passed through all the groups.
 */
#include "reports/pricelists/CtOutResPotrebEx.h"

#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "reports/pricelists/PriceListParams.h"

using namespace LocalSmetaCalculation;

namespace {

constexpr int kExResourceRow = 100;
// TarifGradeTenths steps from column to column by the same 17, so the two must change together or
// grades would be repeated or left out.
constexpr int kTarifRows = 17;

} // namespace

CtOutResPotrebEx::CtOutResPotrebEx(ui::Feedback& feedback, const Str::CStr& outFile, CcResCalc* resCalc, CcSmeta* smeta)
    : CtBaseResPotreb(feedback, outFile, resCalc, smeta)
{
}

int CtOutResPotrebEx::TarifGradeTenths(int row, int column)
{
    // Grades run down a column and go on at the top of the next. In tenths, row 0 of column 0 is
    // 10 (1.0), row 16 is 26 (2.6), row 0 of column 1 is 27 (2.7), and row 16 of column 2 is 60
    // (6.0).
    return 10 + 17 * column + row;
}

Str::CStr CtOutResPotrebEx::GradeKey(int tenths)
{
    // The form with a point is the lookup key and has to match the grade text that WriteTarifRows
    // takes from a resource code; 25 gives "2.5". GradeText gives "2,5" for print.
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

Str::CStr CtOutResPotrebEx::GradeText(int tenths)
{
    return QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}

void CtOutResPotrebEx::InitFormInfo()
{
    CtBaseResPotreb::InitFormInfo();
    Section = "OutResPotrebEx";
    Title = "Выборка ресурсов расширенная";
    bShowProgress = true;
}

void CtOutResPotrebEx::SetParamKeys()
{
    CtBaseResPotreb::SetParamKeys();
    for (int i = 0; i < 3; ++i) {
        // Grade and cost columns alternate, with two-digit numbers padded by a zero: 07 and 08 for
        // the first pair, 09 and 10 for the second, 11 and 12 for the third.
        ColKeyRazr[i] = QStringLiteral("%1_SredRazrRab_%2").arg(7 + 2 * i, 2, 10, QLatin1Char('0')).arg(i + 1);
        ColKeyStoim[i] = QStringLiteral("%1_StoimChChas_%2").arg(8 + 2 * i, 2, 10, QLatin1Char('0')).arg(i + 1);
    }
    CapPrSmetnaya = " 4. Цена сметная";
    CapPrOtpusknaya = " 5. Цена отпускная";
    CapRazr = "7. Средний разряд работ";
    CapStoim = "8. Стоимость чел.-час в руб.";
    KeyShowPrOtpusknaya = "05_ShowPrOtpusknaya";
    CapShowPrOtpusknaya = "Отпускная цена (материалы)";
}

void CtOutResPotrebEx::RegisterParams()
{
    CtBaseResPotreb::RegisterParams();
    for (const char* f : kPageFormats) {
        const QString format = QString::fromLatin1(f);
        // The release price of materials is shown unless the user switches it off;
        // WriteMaterialHeader reads this switch.
        Params.SetShow(KeyShowPrOtpusknaya, CapShowPrOtpusknaya, true, format);
        RegisterColumnWidths(format);
        for (int i = 0; i < 3; ++i) {
            Params.SetWidth(ColKeyRazr[i], CapRazr, 3.0L, format);
            Params.SetWidth(ColKeyStoim[i], CapStoim, 3.0L, format);
        }
    }
    RegisterSwitches({"CenterPriseColumns", "SbrnShowDeficeInsteadtZero", "ShowTarif", "NoShowPricesCols"});
}

void CtOutResPotrebEx::RemoveUnusedParams()
{
    CtBaseResPotreb::RemoveUnusedParams();
    RemoveListParams(false);
}

void CtOutResPotrebEx::AppendPageFormat(const Str::CStr& format)
{
    // Parameters are registered per format, so the keys this class adds need the same suffix as
    // those of the base. A new key field has to be added here as well, or its lookup would use the
    // bare name.
    CtBaseResPotreb::AppendPageFormat(format);
    KeyShowPrOtpusknaya += format;
    for (int i = 0; i < 3; ++i) {
        ColKeyRazr[i] += format;
        ColKeyStoim[i] += format;
    }
}

void CtOutResPotrebEx::WriteHeader(const Str::CStr& title, const std::vector<std::pair<Str::CStr, Str::CStr>>& columns)
{
    // The previous table may have had more columns, so the list is emptied before the new keys go
    // in.
    ColumnKeys.Clear();
    for (size_t i = 0; i < columns.size(); ++i)
        ColumnKeys.SetValue(int(i), columns[i].first);
    const CtFrmParams& p = Params.Params();
    CtPage header;
    header.CopyFormat(MainPage);
    SetHeaderLineBorders(header.DefaultBorders());
    header.DefaultAlignment().SetVertical(1);
    header.DefaultAlignment().SetHorizontal(1);
    const auto textWidth = std::int32_t(header.GetTextWidth());
    // Makes a row of plain text outside the table: full text width, no borders, its cell returned
    // for more formatting.
    const auto paragraph = [&](int r, const Str::CStr& text) -> CtCell& {
        header.Row(r).SetTableRow(false);
        CtCell& cell = header.Cell(r, 0);
        cell.SetWidth(textWidth);
        cell.Borders() = {};
        cell.Text() = text;
        return cell;
    };
    // Rows 0 to 2 are paragraphs: a blank one to set the table off from what precedes it, the
    // title, and a spacer in a tiny font. The column header is therefore row 3.
    paragraph(0, " ");
    CtCell& titleCell = paragraph(1, title);
    titleCell.Font().SetSize(header.DefaultFont().GetSize() + 8);
    titleCell.Font().SetBold(true);
    titleCell.Font().SetItalic(true);
    paragraph(2, {}).Font().SetSize(2);
    for (const auto& [i, key] : ColumnKeys.items())
        header.SetColumnWidth(i, TwipsFromCm(Params.Widths().Get(key).GetWidth()));
    int naim = -1;
    // The grade table has no name column, so its presence is checked before a width of 0 is taken
    // as a request to fit it.
    if (ColumnKeys.FindValue(ColKeyNaim, &naim) && Params.Widths().Get(ColKeyNaim).GetWidth() == 0)
        FitColumnWidth(ColKeyNaim, ColumnKeys, header);
    // Repeating applies to the column header row and not to the title paragraphs above it.
    header.Row(3).SetHeaderRow(p.Get(ShowOnPagesHeader).AsBool() || p.Get(ShowOnPagesHeaderNum).AsBool());
    for (size_t i = 0; i < columns.size(); ++i) {
        CtCell& cell = header.Cell(3, int(i));
        cell.Font().SetBold(true);
        cell.Alignment().SetHorizontal(1);
        cell.Text() = columns[i].second;
    }
    int last = 3, counter = 3;
    AddColumnNumbersRow(header, last, counter);
    OutputPage(header, 0);
    // Hands the final widths to MainPage, from which the body page of this table is copied next.
    for (const auto& [i, key] : ColumnKeys.items())
        MainPage.SetColumnWidth(i, header.GetColumnWidth(i));
}

void CtOutResPotrebEx::WriteTrudHeader()
{
    std::vector<std::pair<Str::CStr, Str::CStr>> columns = {
        {ColKeyKod, "Код ресурса"}, {ColKeyNaim, "Наименование"}, {ColKeyEI, "Единица измерения"}};
    // Labour has one price, so no second price column is offered here.
    if (WithPrices())
        columns.emplace_back(ColKeyPrSmetnaya, "Стоимость чел.-час в рублях");
    WriteHeader("ПОКАЗАТЕЛИ ЧАСОВОЙ ОПЛАТЫ ТРУДА РАБОЧИХ-СТРОИТЕЛЕЙ В СООТВЕТСТВИИ СО СРЕДНИМ РАЗРЯДОМ РАБОТ", columns);
}

void CtOutResPotrebEx::WriteTarifHeader()
{
    std::vector<std::pair<Str::CStr, Str::CStr>> columns;
    // Three pairs of grade and cost make the six columns that SetupTarifPage formats. WithPrices
    // is not asked, since costs are the point of this table.
    for (int i = 0; i < 3; ++i) {
        columns.emplace_back(ColKeyRazr[i], "Средний разряд работы");
        columns.emplace_back(ColKeyStoim[i], "Стоимость чел.-час в рублях");
    }
    WriteHeader("ПОКАЗАТЕЛИ ЧАСОВОЙ ОПЛАТЫ ТРУДА РАБОЧИХ-СТРОИТЕЛЕЙ В СООТВЕТСТВИИ СО СРЕДНИМ РАЗРЯДОМ РАБОТ", columns);
}

void CtOutResPotrebEx::WriteMashineHeader()
{
    std::vector<std::pair<Str::CStr, Str::CStr>> columns = {
        {ColKeyKod, "Код ресурса"}, {ColKeyNaim, "Наименование"}, {ColKeyEI, "Единица измерения"}};
    if (WithPrices()) {
        columns.emplace_back(ColKeyPrSmetnaya, "Базисная цена/руб.");
        columns.emplace_back(ColKeyPrOtpusknaya, "Оплата труда рабочих, управляющих машинами");
    }
    WriteHeader("СМЕТНЫЕ РАСЦЕНКИ НА ЭКСПЛУАТАЦИЮ СТРОИТЕЛЬНЫХ МАШИН И МЕХАНИЗМОВ", columns);
}

void CtOutResPotrebEx::WriteMaterialHeader(const Str::CStr& title)
{
    std::vector<std::pair<Str::CStr, Str::CStr>> columns = {
        {ColKeyKod, "Код ресурса"}, {ColKeyNaim, "Наименование"}, {ColKeyEI, "Единица измерения"}};
    if (WithPrices()) {
        columns.emplace_back(ColKeyPrSmetnaya, "Сметная цена/руб.");
        // Presence is tested before Get, so a switch missing from the settings counts as not
        // shown.
        if (Params.Shows().Contains(KeyShowPrOtpusknaya) && Params.Shows().Get(KeyShowPrOtpusknaya).IsShown())
            columns.emplace_back(ColKeyPrOtpusknaya, "Отпускная цена/руб.");
    }
    WriteHeader(title, columns);
}

void CtOutResPotrebEx::writeRows(const CcResCalc& calc, unsigned char priceType, int& counter, bool equipment)
{
    CtPage page;
    // A new page for each group, because the header just written has changed the widths in
    // MainPage.
    page.CopyFormat(MainPage);
    SetupBodyPage(page, false);
    PrintResourceGroup(calc, priceType, page, counter, equipment);
}

void CtOutResPotrebEx::WriteResourceBody()
{
    if (!ResCalc)
        return;
    const CcResCalc calc(*ResCalc);
    if (calc.Count() == 0)
        return;
    int counter = 0;
    for (int kind = 1; kind <= 5; ++kind) {
        const unsigned char type = calc.GetDefPriceTypes().Get(kind);
        // Kind 2 gets no table in this form, and a kind without resources gets no title or header
        // either.
        if (kind == 2 || CountResourcesOfType(calc, type) == 0)
            continue;
        if (kind == 1) {
            // The grade table takes the place of the ordinary labour rows, so continue passes over
            // both WriteTrudHeader and writeRows.
            if (Flag("ShowTarif")) {
                WriteTarifHeader();
                CtPage page;
                page.CopyFormat(MainPage);
                SetupTarifPage(page, false);
                WriteTarifRows(calc, type, page, counter, false);
                continue;
            }
            WriteTrudHeader();
        } else if (kind == 3) {
            WriteMashineHeader();
        } else if (kind == 4) {
            WriteMaterialHeader("СМЕТНЫЕ ЦЕНЫ НА МАТЕРИАЛЫ, ИЗДЕЛИЯ И КОНСТРУКЦИИ");
        } else {
            // Kind 5 uses the material columns under an empty title.
            WriteMaterialHeader({});
        }
        writeRows(calc, type, counter, false);
    }
    // Equipment held apart forms a last table, selected by the equipment flag with price type 0,
    // and its numbering goes on from the groups before it.
    if (IsEquipmentApart(calc) && CountEquipment(calc) > 0) {
        WriteMaterialHeader("Оборудование");
        writeRows(calc, 0, counter, true);
    }
}

void CtOutResPotrebEx::SetupBodyPage(CtPage& page, bool bold)
{
    SetupRowPage(page, bold, false);
}

void CtOutResPotrebEx::SetupTarifPage(CtPage& page, bool bold)
{
    // The row id is tied to row 0, the single row of this page; WriteTarifRows fills and outputs
    // it again and again.
    SetRowPos(kExResourceRow, 0);
    const bool centre = Flag("CenterPriseColumns");
    for (int i = 0; i < 6; ++i) {
        CtCell& cell = page.Cell(0, i);
        SetGridSideBorders(cell.Borders());
        cell.Font().SetBold(bold);
        cell.Alignment().SetHorizontal(centre ? 1 : 2);
    }
    HideAllRows(page);
}

void CtOutResPotrebEx::WriteTarifRows(const CcResCalc& resCalc, unsigned char priceType, CtPage& page, int& counter,
                                      bool equipment)
{
    // The grade's cost; the costs of one grade add up.
    std::map<QString, long double> costs;
    // The map sorts its keys, so this list keeps the grades in the order they were first met, for
    // the lines printed after the table.
    std::vector<QString> order;
    for (const auto& [split, resource] : resCalc.items()) {
        if (!pricelists::InRequirementGroup(resCalc, resource, priceType, equipment))
            continue;
        // Counts resources and not grades, so the next group's numbering moves on by the whole
        // labour group even though no numbers are printed here.
        ++counter;
        const QString grade = CtBaseForm::GetGESNKodTrud(resource.GetKod());
        // Tested before the addition below, because operator[] creates the entry, starting from
        // zero. Two resources of grade 2.5 at 10 and 12 are listed once in order and give 22.
        if (!costs.count(grade))
            order.push_back(grade);
        costs[grade] += pricelists::RequirementPrices(resource).GetValue(1);
    }
    ClearRows(page, {kExResourceRow});
    const int row = GetRowPos(kExResourceRow);
    std::map<QString, bool> inTable;
    // Prints the full grid of 51 grades from 1.0 to 6.0, whether or not the calculation uses them.
    // All six cells are overwritten on each pass, so clearing the row once is enough.
    for (int k = 0; k < kTarifRows; ++k) {
        for (int c = 0; c < 3; ++c) {
            const int tenths = TarifGradeTenths(k, c);
            const QString key = GradeKey(tenths);
            inTable[key] = true;
            const auto it = costs.find(key);
            page.Cell(row, 2 * c).Text() = GradeText(tenths);
            // A grade with no resource passes an empty text to DashIfEmpty instead of a price of
            // zero.
            page.Cell(row, 2 * c + 1).Text() =
                DashIfEmpty(it == costs.end() ? Str::CStr() : pricelists::RequirementPriceText(it->second));
        }
        OutputPage(page, 0);
    }
    HideAllRows(page);
    for (const QString& grade : order) {
        // Grades that the grid does not hold, such as 6.5, would otherwise vanish from the output;
        // they follow the table as separate lines.
        if (inTable.count(grade))
            continue;
        CtPage line;
        line.CopyFormat(MainPage);
        // Written as plain text across the page, since the line has no place in the six columns.
        line.Row(0).SetTableRow(false);
        CtCell& cell = line.Cell(0, 0);
        cell.SetWidth(std::int32_t(line.GetTextWidth()));
        cell.Text() = QStringLiteral("Разряд вне таблицы: ") + QString(grade).replace(u'.', u',');
        OutputPage(line, 0);
    }
}
