/*
 * Prints the collection by walking the model's elements in order: headings go to the base class, a
 * table through its title, measure line and norms, and a norm through its title, resource rows and
 * cost table. A block is built on its own CtPage and handed to OutputPage. The column keys tie the
 * steps together: SetParamKeys sets them bare, RegisterParams registers a width for each page
 * format, and ApplyPageFormatSuffix extends them for the run. PrepareColumns relies on the
 * extended keys and comes before the first block.
 */
#include "reports/enlarged/CtOutFrmSborEnlarge.h"

#include "reportengine/CtBaseForm.h"
#include "reports/collections/SborFormTexts.h"

#include <array>

using namespace PrintSbor;
namespace Texts = nsPrintSbor::SborFormTexts;

namespace {

// In twips, like the text width it is subtracted from: 3402 / 1440 * 2.54 is about 6 cm.
constexpr std::int32_t kTitleCell = 3402;

// The position in this array is the column index used throughout the form. The 0.0 of the second
// entry is no real width: SetColumns takes 0 as the sign to fit that column. The other six add up
// to 12.9 cm.
const struct {
    const char* key;
    const char* caption;
    long double cm;
} kColumnDefs[CtOutFrmSborEnlarge::kColumns] = {
    {"01_Shifr", "1. Шифр", 2.4L},    {"02_Naim", "2. Наименование", 0.0L}, {"03_EI", "3. Ед.изм.", 2.5L},
    {"04_Rash", "4. Кол-во.", 2.0L},  {"05_Price", "5. Цена", 2.0L},        {"06_PriceUr", "6. Стоимость", 2.0L},
    {"07_Udves", "7. Уд. вес", 2.0L},
};

Str::CStr number(long double value)
{
    return FormatPrintValue(double(value), 1);
}

// The leading number of a text ("," or "." as the decimal point); 0 when it
// does not begin with one.
long double leadingValue(const Str::CStr& text)
{
    const QString t = QString(text).trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (!point && (t[end] == u'.' || t[end] == u',')))) {
        point = point || !t[end].isDigit();
        ++end;
    }
    QString head = t.left(end);
    head.replace(u',', u'.');
    bool ok = false;
    const double v = head.toDouble(&ok);
    return ok ? v : 0;
}

void borders(CtCell& cell, bool left, bool right, bool top, bool bottom)
{
    cell.Borders().SetLeft(left, 1);
    cell.Borders().SetRight(right, 1);
    cell.Borders().SetTop(top, 1);
    cell.Borders().SetBottom(bottom, 1);
}

long double component(const CPrice& prices, EPriceType type)
{
    const auto it = prices.find(type);
    return it == prices.end() ? 0 : it->second;
}

} // namespace

CtOutFrmSborEnlarge::CtOutFrmSborEnlarge(ui::Feedback& feedback, const Str::CStr& outFile, const CSbornikE& model)
    : CtOutFrmSborModelBase(feedback, outFile, model)
{
}

void CtOutFrmSborEnlarge::InitFormInfo()
{
    SectionName = "CtOutFrmSborEnlarge";
    CtOutFrmSborModelBase::InitFormInfo();
    Title = "Сборник укрупненных расценок";
}

void CtOutFrmSborEnlarge::SetParamKeys()
{
    CtOutFrmSborModelBase::SetParamKeys();
    for (int i = 0; i < kColumns; ++i) {
        ColKeys[i] = kColumnDefs[i].key;
        ColCaptions[i] = kColumnDefs[i].caption;
    }
}

void CtOutFrmSborEnlarge::RegisterParams()
{
    CtOutFrmSborModelBase::RegisterParams();
    auto& widths = Params.Widths();
    // ColumnWidth later asks for the bare key plus the run's suffix, so that suffix has to be
    // among kPageFormats for the lookup to find a width registered here.
    for (const char* f : kPageFormats)
        for (int i = 0; i < kColumns; ++i) {
            const Str::CStr key = ColKeys[i] + f;
            widths.Set(key, CtFrmParamRow_Width(key, ColCaptions[i], kColumnDefs[i].cm, i == 1 ? 1 : 0));
        }
    Params.Params().Set(FontSizeBasic, CtFrmParam(FontSizeBasic, 9));
    SetParamsSection(SectionName);
}

void CtOutFrmSborEnlarge::ApplyPageFormatSuffix()
{
    CtOutFrmSborModelBase::ApplyPageFormatSuffix();
    // The keys are extended in place, so a second pass would append the suffix twice and the width
    // lookups would miss. A non-empty m_suffix marks the work as done.
    if (!m_suffix.isEmpty())
        return;
    m_suffix = PageSizeCode + OrientCode;
    for (int i = 0; i < kColumns; ++i)
        ColKeys[i] += m_suffix;
}

std::int32_t CtOutFrmSborEnlarge::ColumnWidth(int i) const
{
    return TwipsFromCm(Params.Widths().Get(ColKeys[i]).GetWidth());
}

void CtOutFrmSborEnlarge::SetColumns(CtPage& page)
{
    for (int i = 0; i < kColumns; ++i)
        page.SetColumnWidth(i, ColumnWidth(i));
    // A width other than 0 is kept as given. FitColumnWidth is handed ColumnKeys, which is why
    // PrepareColumns fills that list before it calls this method.
    if (Params.Widths().Get(ColKeys[1]).GetWidth() == 0)
        FitColumnWidth(ColKeys[1], ColumnKeys, page);
}

void CtOutFrmSborEnlarge::PrepareColumns()
{
    ColumnKeys.Clear();
    for (int i = 0; i < kColumns; ++i)
        ColumnKeys.SetValue(i, ColKeys[i]);
    SetColumns(MainPage);
}

void CtOutFrmSborEnlarge::WriteContent()
{
    const VElementSbor elements = Model.GetElementsCopy();
    SetProgressMax(int(elements.size()));
    ShowProgress("Выпуск сборника");
    PrepareColumns();
    int done = 0;
    for (const CBaseElement* element : elements) {
        // The type number alone decides the cast, so 0 must mean a COglav and 1 a CTable. An
        // element of another type prints nothing but still advances the progress.
        if (element->GetType() == 0) {
            WriteOglav(*static_cast<const COglav*>(element));
            // Headings follow one another without the side rules of a
            // heading written after a table head: this form has none.
            OglavSinceHead = false;
        } else if (element->GetType() == 1) {
            WriteTable(*static_cast<const CTable*>(element));
        }
        SetProgressPos(++done);
    }
}

void CtOutFrmSborEnlarge::WriteTable(const CTable& table)
{
    int size = 13;
    bool bold = false, italic = false, upper = false;
    // Only the size and the capitals are taken from the level's font. Both cells are bold in any
    // case, and the capitals apply to the title, not to the name.
    GetLevelFont(nsPrintSbor::eTable, size, bold, italic, upper);
    CtPage page;
    page.CopyFormat(MainPage);
    page.Row(0).SetKeepWithNext(true);
    CtCell& title = page.Cell(0, 0);
    title.SetWidth(kTitleCell);
    title.Font().SetSize(size);
    title.Font().SetBold(true);
    title.Alignment().SetHorizontal(0);
    const Str::CStr text = Texts::FormatTableTitle("Таблица " + table.GetKod(), Flags());
    title.Text() = upper ? text.toUpper() : QString(text);
    SetTocEntry(title, title.Text(), nsPrintSbor::eTable);
    CtCell& name = page.Cell(0, 1);
    name.SetWidth(std::int32_t(page.GetTextWidth()) - kTitleCell);
    name.Font().SetSize(size);
    name.Font().SetBold(true);
    name.Alignment().SetHorizontal(0);
    name.Text() = table.GetName();
    OutputPage(page, 0);
    WriteIzmeritel(table.GetIzmeritel());

    // The names run parallel to the norms, not to all elements, so n advances only on type 3. In a
    // table holding a norm, another element and a norm, the second norm takes names[1].
    const std::vector<Str::CStr> names = JoinGeneralPartNames(table);
    std::size_t n = 0;
    for (const CBaseTableElement* element : table.GetElements())
        if (element->GetType() == 3)
            WriteNorma(*static_cast<const CNormaE*>(element), names[n++]);
}

Str::CStr CtOutFrmSborEnlarge::IzmeritelValue(const Str::CStr& text) const
{
    Texts::TFlags flags = Flags();
    if (Flag("NotChangedIzmeritel"))
        flags.Add1WithSpace = flags.Delete1WithSpace = false;
    return Texts::IzmeritelText(text, flags);
}

void CtOutFrmSborEnlarge::WriteIzmeritel(const Str::CStr& text)
{
    CtPage page;
    page.CopyFormat(MainPage);
    page.DefaultShading().SetColor(0);
    page.Row(0).SetKeepWithNext(true);
    CtCell& first = page.Cell(0, 0);
    first.SetWidth(TwipsFromCm(0.75L));
    CtCell& value = page.Cell(0, 1);
    value.SetWidth(std::int32_t(page.GetTextWidth()) - first.GetWidth());
    value.Font().SetBold(true);
    value.Alignment().SetVertical(1);
    value.Text() = "Измеритель: " + IzmeritelValue(text);
    OutputPage(page, 0);
    HideAllRows(page);
}

void CtOutFrmSborEnlarge::WriteNorma(const CNormaE& norm, const Str::CStr& name)
{
    CtPage page;
    page.CopyFormat(MainPage);
    // Row 0 has no text and font size 2: a thin gap before the norm, whose title is row 1.
    page.Row(0).SetTableRow(false);
    page.Cell(0, 0).Font().SetSize(2);
    page.Row(1).SetKeepWithNext(true);
    CtCell& code = page.Cell(1, 0);
    code.SetWidth(ColumnWidth(0));
    code.Alignment().SetHorizontal(0);
    Str::CStr kod = norm.GetKod();
    // The first character of a norm's code is not printed: "Х12-3" comes out as "12-3". Resource
    // codes are printed whole.
    if (!kod.isEmpty())
        kod.remove(0, 1);
    code.Text() = kod;
    CtCell& title = page.Cell(1, 1);
    title.SetWidth(std::int32_t(page.GetTextWidth()) - code.GetWidth());
    title.Alignment().SetHorizontal(0);
    title.Text() = name;
    OutputPage(page, 0);
    WriteResources(norm);
    WriteCostTable(norm);
}

void CtOutFrmSborEnlarge::WriteColumnHeader()
{
    CtPage page;
    FormatHeadPage(page);
    SetColumns(page);
    static const char* const kHeads[kColumns] = {
        "Шифр", "Наименование элемента затрат", "Ед. изм.", "Кол-во", "Цена\nруб.", "Стоимость\nруб.", "Уд. вес\n%"};
    for (int i = 0; i < kColumns; ++i) {
        CtCell& cell = page.Cell(0, i);
        cell.SetWidth(page.GetColumnWidth(i));
        cell.Text() = kHeads[i];
    }
    OutputPage(page, 0);
}

void CtOutFrmSborEnlarge::WriteResources(const CNormaE& norm)
{
    WriteColumnHeader();
    VResourcesE labour, machines, materials, rest;
    for (const CResourceE& line : norm.GetResourcesE()) {
        // Kinds 1, 2 and 3 form the sorted groups. Other kinds, the machinists' 4 among them, stay
        // in the norm's order and are searched only for the machinists' line.
        switch (line.GetResKind()) {
        case 3:
            labour.push_back(line);
            break;
        case 1:
            machines.push_back(line);
            break;
        case 2:
            materials.push_back(line);
            break;
        default:
            rest.push_back(line);
        }
    }
    // Each group is computed by itself, so a share is a part of its group's cost, not of the
    // norm's: machines costing 300 and 100 print 75 and 25 whatever the materials cost.
    for (VResourcesE* group : {&labour, &machines, &materials})
        SortResourcesByShare(*group, 0);

    // One row of the seven columns; align: 0 left, 1 centre, 2 right.
    struct Cell {
        Str::CStr text;
        unsigned char align = 1;
        bool bold = false;
    };
    const auto fill = [this](CtPage& page, int row, const std::array<Cell, kColumns>& cells, bool all) {
        for (int i = 0; i < kColumns; ++i) {
            CtCell& cell = page.Cell(row, i);
            cell.SetWidth(page.GetColumnWidth(i));
            cell.Text() = cells[size_t(i)].text;
            cell.Alignment().SetHorizontal(cells[size_t(i)].align);
            cell.Font().SetBold(cells[size_t(i)].bold);
            // Ordinary rows get side rules only. The line below a group comes from the top rule of
            // what follows it: the next heading, the machinists' row or the first row of the cost
            // table.
            borders(cell, true, true, all, all);
        }
    };
    const auto line = [](const Str::CStr& code, bool bold, const CResourceE& r) {
        const TPriceResE& p = r.GetRegionPrice(0);
        return std::array<Cell, kColumns>{Cell{code, 1, bold},     Cell{r.GetName(), 0},     Cell{r.GetEdIzm(), 1},
                                          Cell{r.GetRashod(), 1},  Cell{number(p.Price), 2}, Cell{number(p.Cost), 2},
                                          Cell{number(p.Share), 1}};
    };
    const auto newPage = [this](CtPage& page) {
        page.CopyFormat(MainPage);
        page.DefaultShading().SetColor(0);
        SetColumns(page);
    };
    // A group under its heading row, each line with its code as the base
    // holds it.
    const auto section = [&](const VResourcesE& group, const char* digit, const char* heading) {
        // An empty group leaves out its heading too. The digits are fixed, so a norm without a
        // machinists' line goes from 1 to 3.
        if (group.empty())
            return;
        CtPage page;
        newPage(page);
        page.Row(0).SetKeepWithNext(true);
        CtCell& first = page.Cell(0, 0);
        first.SetWidth(ColumnWidth(0));
        first.Text() = digit;
        first.Alignment().SetHorizontal(1);
        first.Font().SetBold(true);
        borders(first, true, true, true, true);
        CtCell& second = page.Cell(0, 1);
        second.SetWidth(std::int32_t(page.GetTextWidth()) - first.GetWidth());
        second.Text() = heading;
        second.Alignment().SetHorizontal(0);
        second.Font().SetBold(true);
        borders(second, false, true, true, true);
        int row = 1;
        for (const CResourceE& r : group)
            fill(page, row++, line(r.GetKod(), false, r), false);
        OutputPage(page, 0);
    };
    section(labour, "1", "ЗАТРАТЫ ТРУДА РАБОЧИХ-СТРОИТЕЛЕЙ");
    const CResourceE* machinists = nullptr;
    for (const CResourceE& r : rest)
        if (r.GetResKind() == kResKindMachinists) {
            machinists = &r;
            break;
        }
    if (machinists) {
        CtPage page;
        newPage(page);
        // The cost is the norm's own wage component, and the price is worked back from it: wages
        // of 50 at a consumption of "2,5" give 20. With a consumption of 0 no price is computed,
        // which avoids dividing by zero, but the cost is still printed. The share is a fixed 100
        // because this line is a group by itself.
        const long double wages = component(norm.GetRegionPricesCopy(0), EPriceType::PrEMVTCHZPM);
        const long double q = leadingValue(machinists->GetRashod());
        fill(page, 0,
             {Cell{"2", 1, true}, Cell{machinists->GetName(), 0}, Cell{machinists->GetEdIzm(), 1},
              Cell{machinists->GetRashod(), 1}, Cell{q == 0 ? Str::CStr() : number(wages / q), 2},
              Cell{number(wages), 2}, Cell{number(100), 1}},
             true);
        OutputPage(page, 0);
    }
    section(machines, "3", "МАШИНЫ И МЕХАНИЗМЫ");
    section(materials, "4", "МАТЕРИАЛЫ");
}

void CtOutFrmSborEnlarge::WriteCostTable(const CNormaE& norm)
{
    const CPrice prices = norm.GetRegionPricesCopy(0);
    const TPriceVals vals = norm.GetPercentPrices(0);
    const auto P = [&prices](int k) { return component(prices, EPriceType(k)); };
    // P(3) is left out because its row is a part of P(2). With 100, 200 (50 of it wages) and 300
    // the direct costs are 600; overheads of 60 and profit of 40 make 700, and limited costs of 14
    // make 714.
    const long double direct = P(1) + P(2) + P(4);
    const long double nr = vals.GetNR().GetValue(), sp = vals.GetSP().GetValue(), pr = vals.GetPR().GetValue();
    struct Row {
        const char* label;
        bool bold;
        bool percent;
        long double rate;
        long double value;
    };
    const Row rows[] = {
        {"Оплата труда рабочих-строителей", true, false, 0, P(1)},
        {"Эксплуатация машин", true, false, 0, P(2)},
        {"     в том числе оплата труда машинистов", false, false, 0, P(3)},
        {"Материальные ресурсы", true, false, 0, P(4)},
        {"Всего, прямые затраты", true, false, 0, direct},
        {"Накладные расходы", false, true, vals.GetNR().GetPercent(), nr},
        {"Сметная прибыль", false, true, vals.GetSP().GetPercent(), sp},
        {"В С Е Г О", true, false, 0, direct + nr + sp},
        {"Лимитированные затраты", false, true, vals.GetPR().GetPercent(), pr},
        {"Всего с лимитированными затратами", true, false, 0, direct + nr + sp + pr},
    };
    CtPage page;
    page.CopyFormat(MainPage);
    page.DefaultShading().SetColor(0);
    // The first column is 1 cm here, not the code column's width. Columns 2 to 6 keep their widths
    // from the settings and the label column takes what is left, so the figures stand under those
    // of the resource rows.
    std::int32_t widths[kColumns] = {TwipsFromCm(1.0L), 0};
    std::int32_t others = widths[0];
    for (int i = 2; i < kColumns; ++i) {
        widths[i] = ColumnWidth(i);
        others += widths[i];
    }
    widths[1] = std::int32_t(page.GetTextWidth()) - others;
    for (int r = 0; r < int(std::size(rows)); ++r) {
        const Row& row = rows[r];
        for (int i = 0; i < kColumns; ++i) {
            CtCell& cell = page.Cell(r, i);
            cell.SetWidth(widths[i]);
            cell.Font().SetBold(row.bold);
            cell.Alignment().SetHorizontal(i == 1 ? 0 : i == 2 ? 1 : 2);
        }
        page.Cell(r, 1).Text() = row.label;
        if (row.percent) {
            page.Cell(r, 2).Text() = "%";
            page.Cell(r, 3).Text() = number(row.rate);
        }
        page.Cell(r, 5).Text() = number(row.value);
        // The rules below depend on the order of rows: a row inserted there shifts 5, 9 and 10.
        // Columns 0 and 1 have no rule between them and read as one label cell. The line between
        // rows 9 and 10 is shared out: row 9 draws it under column 0 and from column 2 on, row 10
        // above column 1 and again from column 2 on.
        const int n = r + 1;
        for (int i = 0; i < kColumns; ++i) {
            CtCell& cell = page.Cell(r, i);
            const bool side = i >= 2;
            if (n == 1)
                borders(cell, i == 0 || side, i >= 1, true, false);
            else if (n == 9)
                borders(cell, i == 0 || side, i >= 1, true, i == 0 || side);
            else if (n == 10)
                borders(cell, i == 0 || side, i >= 1, side || i == 1, true);
            else
                borders(cell, i == 0 || side, i >= 1, false, n == 5);
        }
    }
    OutputPage(page, 0);
}
