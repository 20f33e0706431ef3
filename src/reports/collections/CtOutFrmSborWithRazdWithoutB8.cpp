/*
 * Prints the norm tables of a collection model as page rows: head, table title, norm rows with one
 * line per price region, then resource lines. Columns go by a fixed logical index from 0 to 10;
 * SetParamKeys gives each index a settings key, ApplyPageFormatSuffix completes the keys, and
 * WriteHead turns them into printed positions. Every cell writer finds its column through those
 * positions, so a head has to be written before any norm row. WriteTable drives one table,
 * WriteNormRows walks the regions and lets a callback fill the value cells, and WriteResources
 * follows and closes the block's frame.
 */
#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"

#include "reports/collections/WithoutB8Layout.h"

#include <algorithm>

using namespace PrintSbor;
namespace Layout = nsPrintSbor::WithoutB8Layout;
namespace Texts = nsPrintSbor::SborFormTexts;

namespace {

// Row identifiers handed to ClearRows and GetRowPos, not positions on the page; the real row index
// is whatever GetRowPos returns for them.
constexpr int kNormRow = 1, kResourceRow = 100;

using TColumn = CtOutFrmSborWithRazdWithoutB8::TColumn;
// Kinds 0 and 1 (mass only for 1).
const TColumn kColumns[] = {
    {0, "01_KodOKP", " Шифр", 2.4L},
    {1, "02_Naim", " Наименование", 0.0L},
    {2, "03_EI", " Единица измерения", 1.0L},
    {3, "04_PrPZ", " Прямые затраты", 2.0L},
    {4, "05_PrZPR", " Оплата труда рабочих", 2.0L},
    {5, "06_PrEMVsego", " Эксплуатация машин. Всего", 1.9L},
    {6, "07_PrEMVTCHZPM", " Эксплуатация машин. В т.ч. оплата труда машинистов", 1.8L},
    {7, "08_PrNeuchtMat", " Расход неучтенных материалов", 1.8L},
    {8, "09_PrZtr", " Затраты труда рабочих, чел.-ч.", 1.5L},
    {9, "10_PrZtm", " Затраты труда машинистов, чел.-ч.", 1.3L},
    {10, "11_Mass", " Масса оборудования", 1.5L},
};
// Kind 2 numbers its keys differently but keeps the logical indexes: direct costs are index 3
// under "03_PrPZ" here and under "04_PrPZ" above. Code that addresses cells by index therefore
// works for all kinds, while a key must be taken from ColKeys and not written out.
const TColumn kColumns2[] = {
    {0, "01_KodOKP", " Шифр", 2.4L},
    {1, "02_Naim", " Наименование", 0.0L},
    {3, "03_PrPZ", " Прямые затраты", 2.0L},
    {8, "04_PrZtr", " Затраты труда рабочих, чел.-ч.", 1.5L},
};

} // namespace

// The span views an array of static lifetime, so callers may keep it. It is the full list with the
// mass column, whatever the kind of the form.
std::span<const TColumn> CtOutFrmSborWithRazdWithoutB8::Columns()
{
    return kColumns;
}

// Zones is settled once from the model: one region or none means no zones key, hence no zones
// column.
CtOutFrmSborWithRazdWithoutB8::CtOutFrmSborWithRazdWithoutB8(ui::Feedback& feedback, const Str::CStr& outFile,
                                                             const CBaseSbornik& model)
    : CtOutFrmSborModelBase(feedback, outFile, model), Zones(model.GetRayonCount() > 1)
{
}

void CtOutFrmSborWithRazdWithoutB8::InitFormInfo()
{
    // The section name has to be in place before the base set-up runs, and RegisterParams uses it
    // again at its end.
    SectionName = "CtOutFrmSborWithRazd_2";
    CtOutFrmSborModelBase::InitFormInfo();
}

// The base call comes first so that the keys assigned here are the ones that stand. A key left
// empty marks a column or switch the form does not have; shown, cellAt and cellOf all treat it as
// absent.
void CtOutFrmSborWithRazdWithoutB8::SetParamKeys()
{
    CtOutFrmSborModelBase::SetParamKeys();
    EIShowKey = "00_EI_Show";
    EIShowCaption = "Единица измерения";
    if (Zones) {
        ZonesKey = "02a_Zones";
        ZonesCaption = " Зоны";
    }
    if (kind() == 2) {
        for (const TColumn& c : kColumns2) {
            ColKeys[c.index] = c.key;
            ColCaptions[c.index] = c.caption;
        }
        return;
    }
    for (const TColumn& c : kColumns) {
        // Without a key, column 10 gets position -1 in WriteHead, so WriteNorma skips the mass
        // cell for kinds other than 1.
        if (c.index == 10 && kind() != 1)
            continue;
        ColKeys[c.index] = c.key;
        ColCaptions[c.index] = c.caption;
    }
    if (kind() == 1) {
        MassShowKey = "02_Mass_Show";
        MassShowCaption = "Масса оборудования";
    }
    PrZtmShowKey = "02_PrZtm_Show";
    PrZtmShowCaption = "Затраты труда машинистов";
    ZtrShowKey = "01_PrZtr_Show";
    ZtrShowCaption = "Затраты труда рабочих";
}

void CtOutFrmSborWithRazdWithoutB8::RegisterParams()
{
    CtOutFrmSborModelBase::RegisterParams();
    // Every switch and width is registered once per page format under the plain key; the format's
    // suffix joins the keys only later, in ApplyPageFormatSuffix. Adding it earlier would register
    // names that carry it already.
    for (const char* f : kPageFormats) {
        const QString format = QString::fromLatin1(f);
        const auto width = [&](const Str::CStr& key, const Str::CStr& caption, long double cm) {
            // Of all the columns only the name column passes 1 as the last argument; its width is
            // also the one given as 0.
            Params.SetWidth(key, caption, cm, format, key == ColKeys[1] ? 1 : 0);
        };
        if (kind() != 2) {
            Params.SetShow(EIShowKey, EIShowCaption, false, format);
            Params.SetShow(PrZtmShowKey, PrZtmShowCaption, false, format);
            Params.SetShow(ZtrShowKey, ZtrShowCaption, true, format);
            Params.SetShow(MassShowKey, MassShowCaption, true, format);
        }
        const auto own = [&](int index, long double cm) { width(ColKeys[index], ColCaptions[index], cm); };
        own(0, 2.4L);
        own(1, 0.0L);
        width(ZonesKey, ZonesCaption, 1.5L);
        // Indexes 0 and 1 are registered above so that the zones column comes between the name and
        // the rest, which is why the loop starts from index 2.
        for (const TColumn& c : kColumns)
            if (c.index >= 2)
                own(c.index, c.cm);
    }
    Params.Params().Set("ShowHeaderFirstOnly", CtFrmParam("ShowHeaderFirstOnly", false));
    Params.Params().Set("ShowKolontitul", CtFrmParam("ShowKolontitul", false));
    SetParamsSection(SectionName);
}

void CtOutFrmSborWithRazdWithoutB8::ApplyPageFormatSuffix()
{
    // Whether this is the first call must be read before the base call, which may set the suffix
    // itself. On a second call the keys already end in the suffix, and appending again would give
    // names that match no registered parameter.
    const bool first = m_suffix.isEmpty();
    CtOutFrmSborModelBase::ApplyPageFormatSuffix();
    if (!first)
        return;
    m_suffix = PageSizeCode + OrientCode;
    // Empty keys stay empty: a bare suffix would look like a real key to the isEmpty tests
    // elsewhere.
    for (Str::CStr& key : ColKeys)
        if (!key.isEmpty())
            key += m_suffix;
    for (Str::CStr* key : {&ZonesKey, &EIShowKey, &PrZtmShowKey, &ZtrShowKey, &MassShowKey})
        if (!key->isEmpty())
            *key += m_suffix;
}

bool CtOutFrmSborWithRazdWithoutB8::shown(const Str::CStr& key) const
{
    // A show key the kind does not register (kind 2 has none) reads as off.
    return !key.isEmpty() && Params.Shows().Contains(key) && Params.Shows().Get(key).IsShown();
}

// Reads a flag that may not be registered: the Contains test comes first, and a missing flag
// counts as off.
bool CtOutFrmSborWithRazdWithoutB8::registeredOn(const char* key) const
{
    return Params.Params().Contains(key) && Flag(key);
}

// Index -1 stands for the zones column, which has no logical index of its own. The result is null
// when the current head lacks the column, so callers test it before use. The pointer refers into
// the given page.
CtCell* CtOutFrmSborWithRazdWithoutB8::cellAt(CtPage& page, int row, int index)
{
    const int column = index < 0 ? m_zonesPosition : m_position[index];
    return column < 0 ? nullptr : &page.Cell(row, column);
}

// Angle brackets serve as quotation marks in the names: <A> prints as "A". Tabs are dropped.
Str::CStr CtOutFrmSborWithRazdWithoutB8::Quoted(Str::CStr text)
{
    text.replace(u'<', u'"');
    text.replace(u'>', u'"');
    text.remove(u'\t');
    return text;
}

void CtOutFrmSborWithRazdWithoutB8::SetBorders(CtCell& cell, const Texts::TBorders& b)
{
    cell.Borders().SetLeft(b.Left, 1);
    cell.Borders().SetRight(b.Right, 1);
    cell.Borders().SetTop(b.Top, 1);
    cell.Borders().SetBottom(b.Bottom, 1);
}

// Fills code, name and zone of one region row and returns whether the row is bold, which the
// caller applies to the value cells. Code and name are written on the first row only; there
// SetVMerge(1) opens the vertical merge and later rows continue it with 2. Without a zones column
// the result is false.
bool CtOutFrmSborWithRazdWithoutB8::WriteNormLeadCells(CtPage& page, int row, const CNorma& norm, const Str::CStr& name,
                                                       int region, bool first, bool noPrices)
{
    const int baseSize = int(page.DefaultFont().GetSize());
    if (CtCell* cell = cellAt(page, row, 0)) {
        if (first) {
            cell->Font().SetSize(baseSize);
            cell->SetVMerge(1);
            Str::CStr code = norm.GetKod();
            // Drops at most one leading character that is not a digit, so "E01-02" prints as
            // "01-02"; a code that starts with a digit is kept whole.
            if (!code.isEmpty() && !code.at(0).isDigit())
                code.remove(0, 1);
            SetVMergedCell(*cell, code, true);
        } else {
            SetVMergedCell(*cell, Str::CStr(), false);
        }
    }
    if (CtCell* cell = cellAt(page, row, 1)) {
        if (first) {
            cell->Text() = Quoted(name);
            cell->Font().SetSize(baseSize);
            cell->SetVMerge(1);
        } else {
            cell->SetVMerge(2);
        }
    }
    bool bold = false;
    // A norm without prices is walked with the placeholder region -1, which must not be looked up
    // as a zone.
    if (CtCell* cell = cellAt(page, row, -1); cell && !noPrices) {
        Str::CStr zone = norm.GetRayonKod(region);
        // Trailing blanks go first, otherwise "III " would fail the exact comparison below and
        // lose its bold type.
        while (zone.endsWith(u' '))
            zone.chop(1);
        bold = zone.startsWith(u'Ф') || zone == "III";
        cell->Text() = zone;
        cell->Font().SetBold(bold);
    }
    return bold;
}

// Looks a column up by its full key at the time of the call, for columns named by Layout and not
// by index. Null means an empty key or a column outside the current head.
CtCell* CtOutFrmSborWithRazdWithoutB8::cellOf(CtPage& page, int row, const Str::CStr& key)
{
    int column = -1;
    if (key.isEmpty() || !ColumnKeys.FindValue(key, &column))
        return nullptr;
    return &page.Cell(row, column);
}

// Only the columns switched on are asked for. The list and the head rows use plain names;
// WriteHead turns them into the stored keys through keyOf.
void CtOutFrmSborWithRazdWithoutB8::WriteTableHead()
{
    Layout::TShown want;
    want.Zones = Zones;
    want.EI = shown(EIShowKey);
    want.Ztr = shown(ZtrShowKey);
    want.Ztm = shown(PrZtmShowKey);
    want.Mass = shown(MassShowKey);
    const std::vector<Str::CStr> plain = Layout::ColumnList(kind(), want);
    WriteHead(plain, Layout::HeadRows(kind(), plain));
}

// Rebuilds the key-to-position map and the position arrays together, since cellAt reads the arrays
// and the border loops read the map. With the plain columns 01_KodOKP, 02_Naim and 04_PrPZ,
// m_position[3] becomes 2 and m_position[2] becomes -1.
void CtOutFrmSborWithRazdWithoutB8::WriteHead(const std::vector<Str::CStr>& plain,
                                              const std::vector<std::vector<Layout::THeadCell>>& rows)
{
    ColumnKeys.Clear();
    for (int i = 0; i < int(plain.size()); ++i)
        ColumnKeys.SetValue(i, keyOf(plain[i]));
    // The empty-key test forces -1 even if the lookup succeeded, so a column the kind lacks can
    // never take over a printed one.
    for (int c = 0; c < ColumnCount; ++c)
        if (!ColumnKeys.FindValue(ColKeys[c], &m_position[c]) || ColKeys[c].isEmpty())
            m_position[c] = -1;
    if (!ColumnKeys.FindValue(ZonesKey, &m_zonesPosition) || ZonesKey.isEmpty())
        m_zonesPosition = -1;

    const bool repeat = Flag("ShowOnPagesHeader") || Flag("ShowOnPagesHeaderNum") || Flag("ShowHeaderFirstOnly");
    WriteHeadRows(rows, keyOf("02_Naim"), repeat, true);
    HeadWritten = true;
    OglavSinceHead = false;
}

// Prints the title as a one-cell row as wide as the text area. No bottom border is set here, and
// the row is kept with the next one so that a title does not stay alone at the foot of a page.
void CtOutFrmSborWithRazdWithoutB8::WriteTableTitle(const CTable& table, bool topBorder)
{
    int size = 13;
    bool bold = false, italic = false, upper = false;
    GetLevelFont(nsPrintSbor::eTable, size, bold, italic, upper);
    CtPage page;
    page.CopyFormat(MainPage);
    CtCell& cell = page.Cell(0, 0);
    cell.SetWidth(std::int32_t(page.GetTextWidth()));
    cell.Font().SetSize(size);
    cell.Font().SetItalic(italic);
    page.Row(0).SetKeepWithNext(true);
    cell.Alignment().SetHorizontal(0);
    const Str::CStr title = Texts::FormatTableTitle("Таблица " + table.GetKod() + ". " + table.GetName(), Flags());
    cell.Font().SetBold(true);
    cell.Borders().SetTop(topBorder, 1);
    cell.Borders().SetLeft(true, 1);
    cell.Borders().SetRight(true, 1);
    cell.Text() = upper ? title.toUpper() : QString(title);
    // The contents entry takes the title in its own case, even when the printed cell is in upper
    // case.
    SetTocEntry(cell, title, nsPrintSbor::eTable);
    page.DefaultShading().SetColor(0);
    OutputPage(page, 0);
}

void CtOutFrmSborWithRazdWithoutB8::WriteTable(const CTable& table)
{
    WriteTableTitle(table, true);
    // The measuring unit gets a line of its own under the title when no unit column shows it; kind
    // 2 has no such column.
    if (kind() == 2 || !shown(EIShowKey))
        WriteIzmeritel(table.GetIzmeritel());
    WriteTableBody(table);
}

// When general parts are not printed as lines, their text goes into the norm names, prepared for
// the whole table beforehand. The joined names are counted by norms, not elements: for types 2, 3,
// 3, 2, 3 the norms take entries 0, 1 and 2. An unknown type throws after the rows before it have
// already been output.
void CtOutFrmSborWithRazdWithoutB8::WriteTableBody(const CTable& table)
{
    std::vector<Str::CStr> joined;
    if (!GeneralPartLines)
        joined = JoinGeneralPartNames(table);
    std::size_t norm = 0;
    for (const CBaseTableElement* element : table.GetElements()) {
        if (element->GetType() == 2) {
            WriteGeneralPart(*element);
        } else if (element->GetType() == 3) {
            WriteNorma(*static_cast<const CNorma*>(element), GeneralPartLines ? NormName(*element) : joined[norm]);
            ++norm;
        } else {
            throw ModelError("Неверный тип элемента таблицы");
        }
    }
}

void CtOutFrmSborWithRazdWithoutB8::WriteGeneralPart(const CBaseTableElement& line)
{
    if (GeneralPartLines)
        WriteGeneralPartName(line.GetName());
}

// Passes on the same switch by which WriteResources skips marked lines. WriteNormRows relies on
// the answer to leave the frame open, so the two tests have to agree.
bool CtOutFrmSborWithRazdWithoutB8::HasResourceLines(const CNorma& norm) const
{
    return Layout::HasResourceLines(norm, registeredOn("SbrnNoShowC999"));
}

// For kind 1 with the mass column on, the first marked resource in the norm's own order supplies
// the mass; otherwise, or if there is none, the norm's own mass is used.
Str::CStr CtOutFrmSborWithRazdWithoutB8::NormMass(const CNorma& norm) const
{
    if (kind() == 1 && shown(MassShowKey))
        for (const CResource& r : norm.GetResources())
            if (Layout::IsMarkedResource(r.GetKod()))
                return r.GetRashod();
    return norm.GetMassa();
}

// FormatPrice receives the number with a point and two decimals, 1234.5 as "1234.50"; the comma is
// put in only after it has run.
Str::CStr CtOutFrmSborWithRazdWithoutB8::PriceText(long double value, const Texts::TFlags& flags)
{
    Str::CStr text = Texts::FormatPrice(1, QString::number(double(value), 'f', 2), flags);
    text.replace(u'.', u',');
    return text;
}

// An absent price type reads as 0, and the lookup adds nothing to the map.
long double CtOutFrmSborWithRazdWithoutB8::PriceOf(const CPrice& prices, EPriceType type)
{
    const auto it = prices.find(type);
    return it == prices.end() ? 0 : it->second;
}

// Prints one row per region and leaves the value cells to the callback, which runs after the lead
// cells and before the borders. Resource lines follow once all region rows are out.
void CtOutFrmSborWithRazdWithoutB8::WriteNormRows(const CNorma& norm, const Str::CStr& name,
                                                  const std::function<void(const TNormRow&)>& values)
{
    CRayonPrice regions = norm.GetPrices();
    // A norm without prices still prints its code and name.
    const bool noPrices = regions.empty();
    // The regions are a local copy, so the placeholder that makes the loop run once does not reach
    // the norm.
    if (noPrices)
        regions[-1] = {};
    const Texts::TFlags flags = Flags();
    const Texts::TBorders grid = Texts::ApplyBorders({}, flags);
    bool first = true, resourceLines = false;
    int remaining = int(regions.size());
    // One work page for the norm's rows: each row sets every mark it uses.
    CtPage page;
    page.CopyFormat(MainPage);
    PrepareHeadPage(page, false);
    for (const auto& [region, prices] : regions) {
        --remaining;
        // The work page is shared by all rows, so the row is cleared before filling and hidden
        // after output; otherwise text or marks of the previous region would carry over.
        ClearRows(page, {kNormRow});
        const int row = GetRowPos(kNormRow);
        const int baseSize = int(page.DefaultFont().GetSize());
        const bool bold = WriteNormLeadCells(page, row, norm, name, region, first, noPrices);
        if (CtCell* cell = cellAt(page, row, 2)) {
            cell->Text() = norm.GetTable() ? norm.GetTable()->GetIzmeritel() : Str::CStr();
            cell->Font().SetSize(baseSize);
        }
        values({page, row, baseSize, bold, first, noPrices, prices, flags});
        // Counted down before use, so 0 means the last region: with three regions the values are
        // 2, 1, 0. Only that row needs to hold on to the resource lines below it.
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
            // Comes last so that it overrides the bottom line set before. With two regions and
            // resource lines, the first row gets the top line, the second no bottom line, and
            // WriteResources closes the frame.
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

void CtOutFrmSborWithRazdWithoutB8::WriteNorma(const CNorma& norm, const Str::CStr& name)
{
    const Str::CStr massa = NormMass(norm);
    WriteNormRows(norm, name, [&](const TNormRow& r) {
        const std::pair<int, EPriceType> priceColumns[] = {{3, EPriceType::PrPZ},        {4, EPriceType::PrZPR},
                                                           {5, EPriceType::PrEMVsego},   {6, EPriceType::PrEMVTCHZPM},
                                                           {7, EPriceType::PrNeuchtMat}, {8, EPriceType::PrZtr},
                                                           {9, EPriceType::PrZtm}};
        for (const auto& [index, type] : priceColumns) {
            CtCell* cell = cellAt(r.page, r.row, index);
            if (!cell)
                continue;
            // The cells stay empty for a norm without prices; PriceOf would return 0 and print it
            // as a real amount.
            if (!r.noPrices) {
                Str::CStr text = PriceText(PriceOf(r.prices, type), r.flags);
                // Only the labour columns, 8 and 9, get this extra pass; the money columns 3 to 7
                // keep what PriceText returns.
                if (index >= 8)
                    text = Texts::CutZeroKopecks(text);
                cell->Text() = text;
            }
            cell->Font().SetSize(r.baseSize);
            cell->Font().SetBold(r.bold);
            // Workers' labour is merged down the region rows like the code and name, while
            // machinists' labour in column 9 stays separate for each region.
            if (index == 8)
                cell->SetVMerge(r.first ? 1 : 2);
        }
        if (CtCell* cell = cellAt(r.page, r.row, 10)) {
            if (r.first) {
                Str::CStr text = massa;
                text.replace(u'.', u',');
                cell->Text() = text;
            }
            cell->Font().SetSize(r.baseSize);
            cell->Font().SetBold(r.bold);
            cell->SetVMerge(r.first ? 1 : 2);
        }
    });
}

void CtOutFrmSborWithRazdWithoutB8::WriteResources(const CNorma& norm)
{
    std::vector<const CResource*> lines;
    for (const CResource& r : norm.GetResources())
        lines.push_back(&r);
    // Sorts pointers, so the norm's own order is untouched; the stable sort keeps lines that
    // compare equal in that order.
    std::stable_sort(lines.begin(), lines.end(), [](const CResource* a, const CResource* b) { return *a < *b; });
    const bool noC999 = registeredOn("SbrnNoShowC999");
    const bool eiShown = shown(EIShowKey);
    const bool eiLines = registeredOn("SbrnShowEIFromLines");
    // Not the opposite of eiLines: an unregistered switch leaves both false. With the unit column
    // off, a switch that is on puts the unit on a row below the name, one registered as off
    // appends it to the name, and an unregistered one prints no unit.
    const bool eiLinesOff = Params.Params().Contains("SbrnShowEIFromLines") && !Flag("SbrnShowEIFromLines");
    const bool dashes = registeredOn("ResShowDeficeInsteadtZero");
    const Texts::TFlags flags = Flags();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CResource& line = *lines[i];
        if (noC999 && Layout::IsMarkedResource(line.GetKod()))
            continue;
        CtPage page;
        page.CopyFormat(MainPage);
        PrepareHeadPage(page, false);
        ClearRows(page, {kResourceRow});
        const int row = GetRowPos(kResourceRow);
        const int size = Texts::NeuchtResFontSize(int(page.DefaultFont().GetSize()), Flag("NeuchtResFontAdj"));
        if (CtCell* cell = cellAt(page, row, 0)) {
            cell->Font().SetSize(size);
            cell->SetVMerge(1);
            SetVMergedCell(*cell, Texts::FormatPrice(13, Layout::ResourceCodeText(line.GetKod()), flags), true);
            cell->Borders().SetTop(false, 1);
            cell->Borders().SetBottom(false, 1);
        }
        if (CtCell* cell = cellAt(page, row, 1)) {
            Str::CStr name = line.GetName();
            // Works on the name in place and must run before the unit is appended, so that it sees
            // only the resource's own name.
            Texts::ParseAtNumber(name);
            if (eiLinesOff && !eiShown)
                name += Texts::MakeEIText(line.GetEdIzm(), flags);
            cell->Text() = Quoted(name);
            cell->Font().SetSize(size);
            cell->SetVMerge(1);
        }
        if (CtCell* cell = cellAt(page, row, 2)) {
            cell->Text() = line.GetEdIzm();
            cell->Font().SetSize(size);
        }
        // The resource kind decides which single column takes the consumption; an empty column
        // name means the line prints no value.
        const Str::CStr valueColumn = Layout::ResourceValueColumn(line.GetResKind());
        if (CtCell* cell = valueColumn.isEmpty() ? nullptr : cellOf(page, row, keyOf(valueColumn))) {
            cell->Text() = Texts::FormatPrice(13, line.GetRashod(), flags);
            cell->Font().SetSize(size);
        }
        // Dashes fill the empty cells from direct costs rightwards, so this must run after the
        // value is written. With direct costs at position 3 and the value at 7, positions 3 to 6
        // and those after 7 get "-". Without a direct costs column nothing is filled.
        if (dashes) {
            int from = -1;
            if (ColumnKeys.FindValue(ColKeys[3], &from))
                for (const auto& [c, key] : ColumnKeys.items())
                    if (c >= from && page.Cell(row, c).Text().isEmpty())
                        page.Cell(row, c).Text() = "-";
        }
        const bool last = i + 1 == lines.size();
        // The unit row belongs to this line, so the two are kept on one page. The bottom line is
        // not drawn here, as another row follows; the last-line flag is handed to that row
        // instead.
        if (!eiShown && eiLines) {
            page.Row(row).SetKeepWithNext(true);
            OutputPage(page, 0);
            HideAllRows(page);
            WriteNameOnlyRow(line.GetEdIzm(), last);
        } else {
            if (last)
                for (const auto& [c, key] : ColumnKeys.items())
                    page.Cell(row, c).Borders().SetBottom(true, 1);
            OutputPage(page, 0);
            HideAllRows(page);
        }
    }
}
