/*
 * Lays a machine collection out as one table on top of the shared collection form. Columns() fixes
 * the column numbers: the header cells are placed by them, and the machine rows use them to turn a
 * page column back into its key. WriteContent writes the header first and then walks the model's
 * elements in order. For a machine, WriteMachine outputs a two-row page for each region, formatted
 * by PrepareHeadPage and filled from the region's price set. The keys tie the column and content
 * tables together, so a key renamed in one must be renamed in the other.
 */
#include "reports/enlarged/machines/CtOutFrmSbornikMech.h"

using namespace PrintSbor;
using nsPrintSbor::WithoutB8Layout::THeadCell;

namespace {

constexpr int kUpper = 2, kLower = 3;
const Str::CStr kZones = "02a_Zones";

struct TMechColumn {
    const char* key;
    const char* caption;
    long double cm;
};
// The order here is the print order; Columns() slots the zone column in after 02_Naim. Each key
// also becomes a settings name once a page format is appended to it.
const TMechColumn kMechColumns[] = {
    {"01_Shifr", "Код отраслевой", 1.3L},
    {"02_Naim", "Наименование машин и техническая характеристика", 0.0L},
    {"03_Ammort", "Амортизационные отчисления на полное восстановление, руб.", 1.5L},
    {"04_Remont", "на ремонт и техническое обслуживание, руб., в т.ч. оплата труда ремонтных рабочих, руб.", 1.5L},
    {"05_Zamena", "на замену быстроизнашивающихся частей, руб., в т.ч. оплата труда рабочих, руб.", 1.5L},
    {"06_Trud", "труда рабочих, управляющих машиной, и оплата труда, чел.-ч/руб.", 1.5L},
    {"07_Benzin", "бензин кг/руб.", 1.5L},
    {"08_Disel", "дизельное топливо, кг./руб.", 1.5L},
    {"09_Electro", "электроэнергия, кВт-ч/руб.", 1.5L},
    {"10_Air", "сжатый воздух, м3/руб.", 1.5L},
    {"11_Smazka", "на смазочные материалы, руб.", 1.5L},
    {"12_Hydravl", "на гидравлическую жидкость, кг/руб.", 1.5L},
    {"13_Perabaz", "Затраты на перебазировку - всего, руб., в т.ч. оплата труда, руб.", 1.5L},
    {"14_SmetPrice", "Сметная расценка, руб., в т.ч. оплата труда рабочих, управляющих машиной", 2.0L},
};

// A column's content: one value merged over both rows, or a pair.
struct TMechContent {
    const char* key;
    EPriceTypeMach upper;
    unsigned char upperFormat;
    int lower; // -1: a single value
};
// A pair's lower value has no format of its own: WriteMachine gives it format 1, as it does the
// single values, so upperFormat takes effect for pairs alone. 06_Trud, for example, shows ptmTrud
// in format 2 over ptmZarplata in format 1. The code, name and zone columns have no entry because
// they hold no prices.
const TMechContent kMechContents[] = {
    {"03_Ammort", EPriceTypeMach::ptmAmort, 1, -1},
    {"04_Remont", EPriceTypeMach::ptmRemont, 1, -1},
    {"05_Zamena", EPriceTypeMach::ptmZamena, 1, -1},
    {"06_Trud", EPriceTypeMach::ptmTrud, 2, int(EPriceTypeMach::ptmZarplata)},
    {"07_Benzin", EPriceTypeMach::ptmBenzinRash, 0, int(EPriceTypeMach::ptmBenzin)},
    {"08_Disel", EPriceTypeMach::ptmDiselRash, 0, int(EPriceTypeMach::ptmDisel)},
    {"09_Electro", EPriceTypeMach::ptmElectroRash, 0, int(EPriceTypeMach::ptmElectro)},
    {"10_Air", EPriceTypeMach::ptmAirRash, 0, int(EPriceTypeMach::ptmAir)},
    {"11_Smazka", EPriceTypeMach::ptmSmazka, 1, -1},
    {"12_Hydravl", EPriceTypeMach::ptmHydravlRash, 0, int(EPriceTypeMach::ptmHydravl)},
    {"13_Perabaz", EPriceTypeMach::ptmPerabaz, 1, -1},
    {"14_SmetPrice", EPriceTypeMach::ptmSmetPrice, 0, int(EPriceTypeMach::ptmZarplata)},
};

bool isLeadKey(const Str::CStr& plain)
{
    return plain == "01_Shifr" || plain == "02_Naim" || plain == kZones;
}

} // namespace

CtOutFrmSbornikMech::CtOutFrmSbornikMech(ui::Feedback& feedback, const Str::CStr& outFile, const CSbornikMech& model)
    : CtOutFrmSborWithRazdWithoutB8(feedback, outFile, model), m_mech(model)
{
}

void CtOutFrmSbornikMech::InitFormInfo()
{
    // The section name is in place before the base initialisation runs. The call names
    // CtOutFrmSborModelBase directly, so any override in the immediate base class is passed over;
    // the next three methods do the same.
    SectionName = "CtOutFrmSbornikMech";
    CtOutFrmSborModelBase::InitFormInfo();
}

void CtOutFrmSbornikMech::SetParamKeys()
{
    CtOutFrmSborModelBase::SetParamKeys();
    // RegisterParams takes the zone caption from the field set here, so this method has to run
    // before it.
    if (Zones) {
        ZonesKey = kZones;
        ZonesCaption = " Зоны";
    }
}

void CtOutFrmSbornikMech::RegisterParams()
{
    CtOutFrmSborModelBase::RegisterParams();
    auto& widths = Params.Widths();
    // Each column gets one width entry for each page format, keyed by column key plus format:
    // 01_Shifr in A3LS is stored as "01_ShifrA3LS". The zone column is 1.5 wide in A3LS and 1.2 in
    // the other formats.
    for (const char* f : kPageFormats) {
        const QString format = QString::fromLatin1(f);
        for (const TMechColumn& c : kMechColumns) {
            const Str::CStr key = Str::CStr(c.key) + format;
            widths.Set(key, CtFrmParamRow_Width(key, c.caption, c.cm, Str::CStr(c.key) == "02_Naim" ? 1 : 0));
            if (Zones && Str::CStr(c.key) == "02_Naim")
                widths.Set(kZones + format,
                           CtFrmParamRow_Width(kZones + format, ZonesCaption, format == u"A3LS" ? 1.5L : 1.2L, 0));
        }
    }
    SetParamsSection(SectionName);
}

void CtOutFrmSbornikMech::RemoveUnusedParams()
{
    CtOutFrmSborModelBase::RemoveUnusedParams();
    Params.Params().Remove("KolontitulShowTelFax");
}

std::vector<Str::CStr> CtOutFrmSbornikMech::Columns() const
{
    // An index in this list is the column number on the page. Without zones there are 14 columns
    // and 03_Ammort is number 2; with zones there are 15, 02a_Zones takes number 2 and everything
    // after it moves up by one.
    std::vector<Str::CStr> out;
    for (const TMechColumn& c : kMechColumns) {
        out.push_back(c.key);
        if (Zones && Str::CStr(c.key) == "02_Naim")
            out.push_back(kZones);
    }
    return out;
}

std::vector<std::vector<THeadCell>> CtOutFrmSbornikMech::HeadRows() const
{
    const std::vector<Str::CStr> cols = Columns();
    // Header positions are looked up by key because they shift with the zone column: 04_Remont is
    // 3 without it and 4 with it. The -1 would come back for a key missing from Columns(), so a
    // new header cell must use a key listed there.
    const auto at = [&](const char* key) {
        for (int i = 0; i < int(cols.size()); ++i)
            if (cols[size_t(i)] == key)
                return i;
        return -1;
    };
    const auto cell = [](int first, int span, const char* text, int merge, bool up) {
        THeadCell c;
        c.First = first;
        c.Span = span;
        c.Text = text;
        c.Merge = merge;
        c.Flow = up ? 1 : 0;
        return c;
    };
    const int z = Zones ? 1 : 0;
    // In the Merge field 1 starts a vertical merge, 2 continues the cell above and 0 leaves the
    // cell unmerged. Each row has to cover every column, spans included, for the merges to line
    // up.
    std::vector<std::vector<THeadCell>> rows(3);
    rows[0].push_back(cell(0, 1, "Код отраслевой", 1, true));
    rows[0].push_back(cell(1, 1, "Наименование машин и техническая характеристика", 1, false));
    if (Zones)
        rows[0].push_back(cell(2, 1, "Территориальные районы и подрайоны", 1, true));
    rows[0].push_back(cell(at("03_Ammort"), 1, "Амортизационные отчисления на полное восстановление, руб.", 1, true));
    // The span of 9 covers 04_Remont to 12_Hydravl. Adding or removing a column in that group
    // means changing this number, and likewise the 4 for the energy columns in the second row.
    rows[0].push_back(cell(at("04_Remont"), 9, "Переменные эксплуатационные затраты", 0, false));
    rows[0].push_back(
        cell(at("13_Perabaz"), 1, "Затраты на перебазировку - всего, руб., в т.ч. оплата труда, руб.", 1, true));
    rows[0].push_back(cell(at("14_SmetPrice"), 1,
                           "Сметная расценка, руб., в т.ч. оплата труда рабочих, управляющих машиной", 1, true));
    // Continues the code, name, zone (when present) and 03_Ammort cells begun in the first row,
    // which are columns 0 to 2 or 0 to 3.
    for (int i = 0; i < 3 + z; ++i)
        rows[1].push_back(cell(i, 1, "", 2, false));
    for (const char* key : {"04_Remont", "05_Zamena", "06_Trud"})
        for (const TMechColumn& c : kMechColumns)
            if (Str::CStr(c.key) == key)
                rows[1].push_back(cell(at(key), 1, c.caption, 1, true));
    rows[1].push_back(cell(at("07_Benzin"), 4, "на энергоносители", 0, false));
    rows[1].push_back(cell(at("11_Smazka"), 1, "на смазочные материалы, руб.", 1, true));
    rows[1].push_back(cell(at("12_Hydravl"), 1, "на гидравлическую жидкость, кг/руб.", 1, true));
    rows[1].push_back(cell(at("13_Perabaz"), 1, "", 2, false));
    rows[1].push_back(cell(at("14_SmetPrice"), 1, "", 2, false));
    // Only the four energy columns have captions of their own in the third row. Any other column
    // keeps an empty text and so continues the merge from above, whether it began in the first row
    // or, as for 04_Remont, in the second.
    for (int i = 0; i < int(cols.size()); ++i) {
        const char* text = "";
        for (const char* key : {"07_Benzin", "08_Disel", "09_Electro", "10_Air"})
            if (cols[size_t(i)] == key)
                for (const TMechColumn& c : kMechColumns)
                    if (Str::CStr(c.key) == key)
                        text = c.caption;
        rows[2].push_back(*text ? cell(i, 1, text, 0, true) : cell(i, 1, "", 2, false));
    }
    return rows;
}

void CtOutFrmSbornikMech::WriteTableHead()
{
    WriteHead(Columns(), HeadRows());
}

void CtOutFrmSbornikMech::WriteTable(const CTable&)
{
    throw ModelError("ошибка типа элемента сборника");
}

void CtOutFrmSbornikMech::WriteContent()
{
    const VElementSbor elements = Model.GetElementsCopy();
    // Progress counts elements, not rows: a machine printed for many regions is still one step.
    SetProgressMax(int(elements.size()));
    ShowProgress("Выпуск сборника");
    WriteTableHead();
    int done = 0;
    for (const CBaseElement* element : elements) {
        // The casts trust the type number, and 5 is the one CMachine passes to its base
        // constructor. A new element kind needs its own number and case; otherwise it throws here,
        // when the header and the elements before it have already been written.
        switch (element->GetType()) {
        case 0:
            WriteOglav(*static_cast<const COglav*>(element));
            break;
        case 2:
            WriteGeneralPartName(static_cast<const CGeneralPartName*>(element)->GetName());
            break;
        case 5:
            WriteMachine(*static_cast<const CMachine*>(element));
            break;
        default:
            throw ModelError("ошибка типа элемента сборника");
        }
        SetProgressPos(++done);
    }
}

void CtOutFrmSbornikMech::PrepareHeadPage(CtPage& page, bool)
{
    SetRowPos(kUpper, 0);
    SetRowPos(kLower, 1);
    const std::vector<Str::CStr> cols = Columns();
    for (const auto& [column, key] : ColumnKeys.items()) {
        const Str::CStr plain = cols.at(size_t(column));
        bool single = isLeadKey(plain);
        // A column is merged over both rows if it is a lead column or its content has no lower
        // value: 03_Ammort is merged, while 07_Benzin keeps two cells.
        for (const TMechContent& c : kMechContents)
            single = single || (plain == c.key && c.lower < 0);
        CtCell& upper = page.Cell(0, column);
        upper.Alignment().SetHorizontal(isLeadKey(plain) ? 0 : 2);
        if (single) {
            upper.Alignment().SetVertical(1);
            upper.SetVMerge(1);
        }
        // The top line goes on the upper cell and the bottom line on the lower one. No line is set
        // between them, so the two rows read as one framed block.
        upper.Borders().SetTop(true, 1);
        upper.Borders().SetLeft(true, 1);
        upper.Borders().SetRight(true, 1);
        CtCell& lower = page.Cell(1, column);
        lower.Alignment().SetHorizontal(2);
        if (single)
            lower.SetVMerge(2);
        lower.Borders().SetBottom(true, 1);
        lower.Borders().SetLeft(true, 1);
        lower.Borders().SetRight(true, 1);
    }
    // The page is left with its rows hidden; WriteMachine calls ClearRows for both row kinds
    // before it fills them.
    HideAllRows(page);
}

void CtOutFrmSbornikMech::WritePricePair(const TPriceCell& upper, const TPriceCell& lower)
{
    // The test uses the raw values, before formatting, and needs both to be 0. With 0 over 12.5
    // both numbers are still printed, the upper one underlined. The merge is set here because
    // PrepareHeadPage leaves pair columns unmerged.
    if (upper.value == 0 && lower.value == 0) {
        upper.cell->SetVMerge(1);
        upper.cell->Alignment().SetVertical(1);
        upper.cell->Text() = "-";
        lower.cell->SetVMerge(2);
        return;
    }
    upper.cell->Font().SetUnderline(true);
    upper.cell->Text() = FormatPrintValue(double(upper.value), upper.format);
    lower.cell->Text() = FormatPrintValue(double(lower.value), lower.format);
}

void CtOutFrmSbornikMech::WriteMachine(const CMachine& machine)
{
    const std::vector<Str::CStr> cols = Columns();
    Str::CStr code = machine.GetKod();
    // The first character is dropped, then every hyphen: "M12-34-5" becomes "12-34-5" and prints
    // as "12345". An empty code stays empty.
    if (!code.isEmpty())
        code.remove(0, 1);
    code.remove(u'-');
    for (int i = 0; i < m_mech.GetRayonCount(); ++i) {
        // A new page is formatted for each region, so the merges and underlines that
        // WritePricePair sets for one region do not carry over to the next.
        CtPage page;
        page.CopyFormat(MainPage);
        PrepareHeadPage(page, false);
        // The copy is deliberately not const: operator[] below adds an absent kind as 0, so a pair
        // absent on both sides prints "-". A region without a price set throws here, after the
        // rows of the earlier regions have been output.
        CPriceMach prices = machine.GetRegionPricesCopy(i);
        ClearRows(page, {kUpper, kLower});
        const int up = GetRowPos(kUpper), down = GetRowPos(kLower);
        // Ties the upper row to the lower one so that a page break does not part a value from its
        // pair.
        page.Row(up).SetKeepWithNext(true);
        for (const auto& [column, key] : ColumnKeys.items()) {
            const Str::CStr plain = cols.at(size_t(column));
            CtCell& upper = page.Cell(up, column);
            CtCell& lower = page.Cell(down, column);
            if (plain == "01_Shifr" || plain == "02_Naim") {
                if (i == 0)
                    upper.Text() = plain == "01_Shifr" ? code : Quoted(machine.GetName());
                // Region 0 starts the merge and later regions continue it, while the lower cells
                // already continue it from PrepareHeadPage. With 3 regions the code and name thus
                // span 6 rows, their text written once.
                upper.SetVMerge(i == 0 ? 1 : 2);
                continue;
            }
            if (plain == kZones) {
                upper.Text() = m_mech.GetRayonKod(i).trimmed();
                upper.Alignment().SetHorizontal(1);
                continue;
            }
            for (const TMechContent& c : kMechContents) {
                if (plain != c.key)
                    continue;
                if (c.lower < 0)
                    upper.Text() = FormatPrintValue(double(prices[c.upper]), 1);
                else
                    WritePricePair({prices[c.upper], c.upperFormat, &upper},
                                   {prices[EPriceTypeMach(c.lower)], 1, &lower});
            }
        }
        OutputPage(page, 0);
        HideAllRows(page);
    }
}
