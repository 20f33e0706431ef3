/*
 * Prints a collection tree as table rows, in a one-zone and a several-zone form. Widths lists the
 * columns a kind can have; SetParamKeys and RegisterParams turn that list into parameters, and
 * WriteColumnHead picks the columns to print, filling Printed, Position and ColumnKeys.
 * PrepareHeadPage and the row writers read those three, so the column head must come before the
 * content. WriteContent then walks the tree parent first, WriteNode sorts nodes by letter, and
 * WriteNormaRow fills one prepared row of a fresh page and outputs it. The several-zone form also
 * carries LastCode from row to row, to join lines of one norm.
 */
#include "reports/collections/CtOutFrmSbor.h"

#include "reportengine/RayonsFromFile.h"

using namespace nsPrintSbor;
namespace Texts = nsPrintSbor::SborFormTexts;

namespace {

// The field of each ColKeys column.
constexpr int kTreeField[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, MassKey};
const QString kTreeEmpty = QStringLiteral("#EMPTY#");
const QString kTreeC999 = QStringLiteral("С999");
const QString kTreeC999Mass = QStringLiteral("С999-9999");

Str::CStr treeRightTrimmed(Str::CStr text)
{
    // The empty test ends the loop for a text made of blanks alone.
    while (!text.isEmpty() &&
           (text.endsWith(u' ') || text.endsWith(u'\t') || text.endsWith(u'\r') || text.endsWith(u'\n')))
        text.chop(1);
    return text;
}

void treeBorders(CtCell& cell, const Texts::TBorders& b)
{
    cell.Borders().SetLeft(b.Left, 1);
    cell.Borders().SetRight(b.Right, 1);
    cell.Borders().SetTop(b.Top, 1);
    cell.Borders().SetBottom(b.Bottom, 1);
}

// Headings end at 'K' and rows begin at 'P', so a node with a letter from 'L' to 'O' prints
// nothing itself, though the walks still go down to its children.
bool treeHeading(char16_t letter)
{
    return letter >= u'A' && letter <= u'K';
}
// Letters of the upper half of the code page never make a row.
bool treeRow(char16_t letter)
{
    return letter >= u'P' && letter < 0x80;
}

} // namespace

namespace nsPrintSbor {

TZoneText ZoneText(const TValues& values, const RayonsFromFile* rayons)
{
    TZoneText out;
    // The first entry is dereferenced below, so an empty map has to leave here.
    if (values.empty())
        return out;
    auto it = values.lower_bound(1000);
    // With keys 1, 4, 12 and 1001 the bound stands at 1001 and field 12 is taken; with 1001 and
    // 1002 alone nothing lies before the bound and 1001 is taken.
    const Str::CStr& field = it == values.begin() ? values.begin()->second : std::prev(it)->second;
    out.Text = treeRightTrimmed(field);
    // A field "3, " is "3," by now and becomes "3". The character is cut whatever it is, so the
    // field is expected to end in a separator.
    if (!out.Text.isEmpty())
        out.Text.chop(1);
    // Without regions the text stays as it was cut and is not bold, even when it begins with "Ф".
    if (!rayons || rayons->IsEmpty())
        return out;
    // "7" is looked up as "7" and then as "07"; "III" or "12" is longer than one character and
    // passes unchanged.
    if (out.Text.size() == 1 && out.Text.at(0) >= u'0' && out.Text.at(0) <= u'9') {
        Str::CStr code = rayons->GetKodRayon(out.Text);
        if (code.isEmpty())
            code = rayons->GetKodRayon("0" + out.Text);
        out.Text = code;
    }
    // This looks at the text after the lookup, so a region code that begins with "Ф" makes the
    // zone bold as well.
    out.Bold = !out.Text.isEmpty() && (out.Text.startsWith(u'Ф') || out.Text == "III");
    return out;
}

std::vector<std::vector<TTreeHeadCell>> TreeHeadRows(int kind, const std::vector<int>& columns, bool multiZone)
{
    std::vector<std::vector<TTreeHeadCell>> rows;
    const int n = int(columns.size());
    if (kind == 2) {
        std::vector<TTreeHeadCell> row;
        for (int i = 0; i < n; ++i) {
            TTreeHeadCell c{i, 1, {}, 0};
            switch (columns[i]) {
            case Code:
                c.Text = "Шифр расценки";
                break;
            case Name:
                c.Text = "Наименование и техническая характеристика оборудования";
                c.Merge = 1;
                break;
            case Zone:
                c.Text = "Территориальные районы и подрайоны";
                c.Merge = 1;
                break;
            case PrPZ:
                c.Text = "Прямые затраты\n(оплта труда пусконаладочного персонала), руб.";
                break;
            case PrZtr:
                c.Text = "Затраты труда, чел.-ч";
                break;
            default:
                break;
            }
            row.push_back(c);
        }
        rows.push_back(row);
        return rows;
    }
    const auto word = [multiZone](const char* single, const char* multi) {
        return Str::CStr(multiZone ? multi : single);
    };
    for (int r = 0; r < 3; ++r) {
        std::vector<TTreeHeadCell> row;
        for (int i = 0; i < n; ++i) {
            const int col = columns[i];
            // A column outside the cost parts opens a vertical block in the first row, where its
            // text is set, and continues it below. Code and Name replace the third cell with a
            // text of their own and Merge 0, so their block is two rows high.
            TTreeHeadCell c{i, 1, {}, r == 0 ? 1 : 2};
            // The four cost parts: one cell over all in row 1, machines over two in row 2.
            if (col >= PrZPR && col <= PrNeuchtMat) {
                if (r == 0) {
                    int span = 0;
                    // The span counts neighbours in the printed list. For Code, Name, PrPZ, PrZPR,
                    // PrEMVsego, PrEMVTCHZPM, PrNeuchtMat, PrZtr it starts at position 3 and
                    // reaches 4; i is then set to 6 and the loop goes on with PrZtr at 7.
                    while (i + span < n && columns[i + span] >= PrZPR && columns[i + span] <= PrNeuchtMat)
                        ++span;
                    row.push_back({i, span, "В том числе, руб.", 0});
                    i += span - 1;
                    continue;
                }
                if (r == 1) {
                    if (col == PrZPR)
                        row.push_back({i, 1, word("Оплата труда рабочих", "оплата труда рабочих"), 1});
                    else if (col == PrNeuchtMat)
                        row.push_back({i, 1, word("Материалы", "материалы"), 0});
                    else {
                        // The machine cell covers two columns when the machinists' pay stands
                        // directly after the total; the second column is then stepped over, or it
                        // would get a cell of its own.
                        const int span = i + 1 < n && columns[i + 1] == PrEMVTCHZPM ? 2 : 1;
                        row.push_back({i, span, word("Эксплуатация машин", "эксплуатация машин"), 1});
                        i += span - 1;
                    }
                    continue;
                }
                // In the third row the workers' pay continues the block opened above it, while
                // both machine columns and the materials get separate cells under their second-row
                // headings.
                if (col == PrEMVsego)
                    row.push_back({i, 1, "всего", 0});
                else if (col == PrEMVTCHZPM)
                    row.push_back({i, 1, "в т.ч. оплата труда машинистов", 0});
                else if (col == PrNeuchtMat)
                    row.push_back({i, 1, word("Расход неучтенных материалов", "расход неучтенных материалов"), 0});
                else
                    row.push_back({i, 1, {}, 2});
                continue;
            }
            if (r == 0) {
                switch (col) {
                case Code:
                    c.Text = "Номера расценок";
                    break;
                case Name:
                    c.Text = kind == 1 ? "Наименование и характеристика монтажных работ и оборудования"
                                       : "Наименование и характеристика строительных работ и конструкций";
                    break;
                case Unit:
                    c.Text = "Единица измерения";
                    break;
                case Zone:
                    c.Text = "Территориальные районы и подрайоны";
                    break;
                case PrPZ:
                    c.Text = word("Прямые затраты, руб.", "Прямые затраты, руб");
                    break;
                case PrZtr:
                    c.Text = kind == 1 ? "Затраты труда рабочих-монтажников, чел.-ч"
                                       : "Затраты труда рабочих-строителей, чел.-ч";
                    break;
                case PrZtm:
                    c.Text = "Затраты труда ма-шинистов,чел.-ч";
                    break;
                case Mass:
                    c.Text = "Масса оборудования, т";
                    break;
                default:
                    break;
                }
            } else if (r == 2 && col == Code) {
                c = {i, 1, "Коды неучтенных материалов", 0};
            } else if (r == 2 && col == Name) {
                c = {i, 1, "Наименование и характеристика неучтенных расценками материалов, единица измерения", 0};
            }
            row.push_back(c);
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace nsPrintSbor

// The collection is kept by pointer and not copied, so it must live until the content has been
// written.
CtOutFrmSborTree::CtOutFrmSborTree(ui::Feedback& feedback, const Str::CStr& outFile, const TSbornik& sbornik)
    : CtOutFrmSborTree(feedback, outFile, &sbornik, sbornik.GetKind())
{
    Sbornik = &sbornik;
}

// Sbornik stays null on this path, and the WriteContent methods of both forms dereference it; they
// need the constructor that takes a TSbornik.
CtOutFrmSborTree::CtOutFrmSborTree(ui::Feedback& feedback, const Str::CStr& outFile, const void* data, signed char kind)
    : CtOutFrmSborBase(feedback, outFile, data), Kind(kind == 1 || kind == 2 ? kind : 0)
{
}

bool CtOutFrmSborTree::HeadRepeats() const
{
    return Flag("ShowOnPagesHeader") || Flag("ShowOnPagesHeaderNum");
}

std::vector<std::vector<TTreeHeadCell>> CtOutFrmSborTree::HeadRows() const
{
    return TreeHeadRows(Kind, Printed, MultiZone());
}

void CtOutFrmSborTree::SetParamKeys()
{
    CtOutFrmSborBase::SetParamKeys();
    for (const TWidth& w : Widths()) {
        // Zone is 100 while the other indexes run from 0 to 10, so its key goes into fields of its
        // own instead of indexing ColKeys.
        if (w.Index == Zone) {
            ZonesKey = w.Key;
            ZonesCaption = w.Caption;
        } else {
            ColKeys[w.Index] = w.Key;
            ColCaptions[w.Index] = w.Caption;
        }
    }
    // Neither form lists a unit, machinists' labour or mass column for kind 2, so it needs no show
    // keys.
    if (Kind == 2)
        return;
    EIShowKey = "00_EI_Show";
    EIShowCaption = "Единица измерения";
    PrZtmShowKey = "01_PrZtm_Show";
    PrZtmShowCaption = "Затраты труда машинистов";
    if (Kind == 1) {
        MassShowKey = MassShowName;
        MassShowCaption = "Масса оборудования";
    }
}

// Keys are registered bare, with the page format passed beside them. This has to run after
// SetParamKeys has filled the keys and before ApplyPageFormatSuffix lengthens them.
void CtOutFrmSborTree::RegisterParams()
{
    CtOutFrmSborBase::RegisterParams();
    for (const char* f : kPageFormats) {
        const QString format = QString::fromLatin1(f);
        if (Kind != 2) {
            Params.SetShow(EIShowKey, EIShowCaption, false, format);
            Params.SetShow(PrZtmShowKey, PrZtmShowCaption, false, format);
            Params.SetShow(MassShowKey, MassShowCaption, true, format);
        }
        for (const TWidth& w : Widths())
            Params.SetWidth(w.Key, w.Caption, format == "A4PT" ? w.A4PT : w.Other, format, w.Index == Name ? 1 : 0);
    }
    SetParamsSection(SectionName);
}

void CtOutFrmSborTree::ApplyPageFormatSuffix()
{
    // Noted before the base call and before Suffix is set: once a suffix is in place, a repeated
    // call returns early, so the keys do not get it twice.
    const bool first = Suffix.isEmpty();
    CtOutFrmSborBase::ApplyPageFormatSuffix();
    if (!first)
        return;
    Suffix = PageSizeCode + OrientCode;
    for (Str::CStr& key : ColKeys)
        if (!key.isEmpty())
            key += Suffix;
    // Empty keys stay empty. With a suffix added they would pass the empty test in Shown and be
    // looked up as if the kind had them.
    for (Str::CStr* key : {&ZonesKey, &EIShowKey, &PrZtmShowKey, &MassShowKey})
        if (!key->isEmpty())
            *key += Suffix;
}

bool CtOutFrmSborTree::Shown(const Str::CStr& key) const
{
    // The order matters: an unset key is rejected first, then an unregistered one, and Get runs
    // for keys known to be there.
    return !key.isEmpty() && Params.Shows().Contains(key) && Params.Shows().Get(key).IsShown();
}

CtCell* CtOutFrmSborTree::CellAt(CtPage& page, int row, int index)
{
    const auto it = Position.find(index);
    return it == Position.end() ? nullptr : &page.Cell(row, it->second);
}

Str::CStr CtOutFrmSborTree::Value(const TValues& values, int key)
{
    const auto it = values.find(key);
    return it == values.end() ? Str::CStr() : it->second;
}

// The code is upper-cased so that a lower-case spelling matches too, and the mark may stand
// anywhere in it. With SbrnNoShowC999 off, a kind 1 form that prints the mass column still drops
// the narrower "С999-9999" lines.
bool CtOutFrmSborTree::Skipped(const TValues& values) const
{
    const QString code = Value(values, 1).toUpper();
    if (Flag("SbrnNoShowC999") && code.contains(kTreeC999))
        return true;
    return Kind == 1 && Shown(MassShowKey) && code.contains(kTreeC999Mass);
}

Str::CStr CtOutFrmSborTree::NameText(const TValues& values, bool resource, bool& unitAdded) const
{
    Str::CStr name = Value(values, 2);
    Texts::ParseAtNumber(name);
    unitAdded = false;
    if (resource) {
        // A resource's unit goes to one of three places: its own column when that is printed, else
        // a separate row under the name when SbrnShowEIFromLines is set, else the end of the name
        // here. The row writers test the same two conditions, so a change must be made in both
        // places.
        if (!Flag("SbrnShowEIFromLines") && !UnitShown()) {
            const Str::CStr unit = Value(values, 3);
            if (!PlainEIJoin())
                name += Texts::MakeEIText(unit, Flags());
            else if (Flag("SbrnSelectEIBracket"))
                name += " (" + unit + ")";
            else
                name += (Flag("SbrnDelimeterEIComa") ? ", " : " / ") + unit;
            unitAdded = true;
        }
    } else if (Flag("SbrnShowObshChast") && !PendingGeneralName.isEmpty()) {
        name = PendingGeneralName + " " + name;
    }
    // Done last, so that the joined unit and the common name are cleaned along with the name.
    name.replace(u'<', u'"');
    name.replace(u'>', u'"');
    name.remove(u'\t');
    return name;
}

void CtOutFrmSborTree::PrintTableHeader()
{
    WriteColumnHead();
}

void CtOutFrmSborTree::WriteColumnHead()
{
    // All three lists are rebuilt together from the same loop, so a column's position, its key and
    // its place in Printed agree.
    Printed.clear();
    Position.clear();
    ColumnKeys.Clear();
    for (const TWidth& w : Widths()) {
        if (w.Index == Unit && !UnitShown())
            continue;
        if (w.Index == PrZtm && !Shown(PrZtmShowKey))
            continue;
        if (w.Index == Mass && (Kind != 1 || !Shown(MassShowKey)))
            continue;
        // The size before the push is the column's number. For kind 0 without the unit and
        // machinists' columns, Code is 0, Name 1, PrPZ 2 and PrZtr 7.
        Position[w.Index] = int(Printed.size());
        // The suffix is added here as in ApplyPageFormatSuffix; without it the comparisons with
        // ColKeys in PrepareHeadPage would fail.
        ColumnKeys.SetValue(int(Printed.size()), Str::CStr(w.Key) + Suffix);
        Printed.push_back(w.Index);
    }
    // HeadRows reads Printed, so the loop above must be finished first.
    WriteHeadRows(HeadRows(), ColKeys[Name], HeadRepeats(), HeadKeep);
}

// "Sbornik"

void CtOutFrmSbor::InitFormInfo()
{
    // RegisterParams passes this name to SetParamsSection, so it must be set before that runs.
    SectionName = "CtOutFrmSbor";
    CtOutFrmSborTree::InitFormInfo();
}

std::vector<CtOutFrmSborTree::TWidth> CtOutFrmSbor::Widths() const
{
    if (Kind == 2)
        return {{Code, "01_KodOKP", " Шифр", 2.4L, 2.4L},
                {Name, "02_Naim", " Наименование", 0, 0},
                {PrPZ, "03_PrPZ", " Прямые затраты", 2.0L, 2.0L},
                {PrZtr, "04_PrZtr", " Затраты труда рабочих, чел.-ч.", 1.5L, 1.5L}};
    // The order here is the order on paper. The columns from PrZPR to PrNeuchtMat must stay side
    // by side, with PrEMVTCHZPM right after PrEMVsego, or TreeHeadRows splits their common
    // headings.
    std::vector<TWidth> w = {
        {Code, "01_KodOKP", " Шифр", 2.4L, 2.4L},
        {Name, "02_Naim", " Наименование", 0, 0},
        {Unit, "03_EI", " Единица измерения", 1.0L, 1.0L},
        {PrPZ, "04_PrPZ", " Прямые затраты", 1.7L, 2.0L},
        {PrZPR, "05_PrZPR", " Оплата труда рабочих", 1.7L, 2.0L},
        {PrEMVsego, "06_PrEMVsego", " Эксплуатация машин. Всего", 1.5L, 1.9L},
        {PrEMVTCHZPM, "07_PrEMVTCHZPM", " Эксплуатация машин. В т.ч. оплата труда машинистов", 1.5L, 1.8L},
        {PrNeuchtMat, "08_PrNeuchtMat", " Материалы", 1.6L, 1.8L},
        {PrZtr, "09_PrZtr", " Затраты труда рабочих, чел.-ч.", 1.3L, 1.5L},
        {PrZtm, "10_PrZtm", " Затраты труда машинистов, чел.-ч.", 1.3L, 1.3L},
    };
    if (Kind == 1)
        w.push_back({Mass, "11_Mass", " Масса оборудования", 1.0L, 1.0L});
    return w;
}

void CtOutFrmSbor::PrepareHeadPage(CtPage& page, bool bold)
{
    constexpr int kNorm = 1, kResource = 100, kRule = 3000;
    // These calls tie each row kind to its row on the page; GetRowPos in WriteNormaRow relies on
    // them, so this method has to run first for every new page.
    SetRowPos(kNorm, 0);
    SetRowPos(kResource, 1);
    SetRowPos(kRule, 2);
    const Texts::TBorders grid = Texts::ApplyBorders({}, Flags());
    const bool italic = Flag("SbrnShowItalicForResurs");
    for (const auto& [column, key] : ColumnKeys.items()) {
        CtCell& norm = page.Cell(0, column);
        treeBorders(norm, grid);
        norm.Alignment().SetHorizontal(key == ColKeys[Name] ? 0 : 1);
        CtCell& res = page.Cell(1, column);
        SetGridBorders(res.Borders(), -1);
        if (key != ColKeys[Name])
            res.Alignment().SetHorizontal(1);
        if (italic && (key == ColKeys[Code] || key == ColKeys[Name]))
            res.Font().SetItalic(true);
        if (bold) {
            norm.Font().SetBold(true);
            res.Font().SetBold(true);
        }
    }
    MakeRuleRow(page.Row(2));
    // The layout is left with its rows hidden; the row writer then calls ClearRows with the one
    // kind it is about to fill.
    HideAllRows(page);
}

void CtOutFrmSbor::WriteContent()
{
    std::vector<const TNode*> nodes;
    for (const auto& node : Sbornik->GetNodes())
        nodes.push_back(node.get());
    for (const TNode* node : nodes) {
        WriteNode(*node, false, false);
        WriteChildNodes(*node);
    }
}

void CtOutFrmSbor::WriteChildNodes(const TNode& node)
{
    std::vector<const TNode*> children;
    for (const auto& child : node.GetChildren())
        children.push_back(child.get());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const TNode& c = *children[i];
        const bool lastChild = i + 1 == children.size();
        bool last = false, keep = false;
        if (c.GetLetter() == u'R') {
            last = lastChild;
        } else if (c.GetLetter() == u'P') {
            last = lastChild;
            // A norm with children keeps with the next row, so that a page break does not part it
            // from its first resource.
            keep = !c.GetChildren().empty();
        }
        WriteNode(c, last, keep);
        if (!c.GetChildren().empty())
            WriteChildNodes(c);
    }
}

void CtOutFrmSbor::WriteNode(const TNode& node, bool last, bool keepWithNext)
{
    const TValues& values = node.GetValues();
    // Returning here drops just the filler itself: its children are visited by the caller.
    if (Value(values, 1) == kTreeEmpty)
        return;
    if (treeHeading(node.GetLetter()))
        WriteTableHeader(node.GetLetter(), values);
    else if (treeRow(node.GetLetter()))
        WriteNormaRow(node.GetLetter(), values, last, keepWithNext);
}

void CtOutFrmSbor::WriteNormaRow(char16_t letter, const TValues& values, bool last, bool keepWithNext)
{
    // A skipped line loses its row but its table captions are still written.
    if (Skipped(values)) {
        WriteTableCaptions(values);
        return;
    }
    constexpr int kNorm = 1, kResource = 100;
    const bool resource = letter == u'R';
    const int kind = resource ? kResource : kNorm;
    CtPage page;
    page.CopyFormat(MainPage);
    PrepareHeadPage(page, false);
    ClearRows(page, {kind});
    const int row = GetRowPos(kind);
    // The default size belongs to 'P' alone. Other row letters use the norm layout, except 'R',
    // but all of them take the resource font size.
    const int size = letter == u'P'
                         ? int(page.DefaultFont().GetSize())
                         : Texts::NeuchtResFontSize(int(page.DefaultFont().GetSize()), Flag("NeuchtResFontAdj"));
    const Texts::TFlags flags = Flags();
    bool unitAdded = false;
    const Str::CStr name = NameText(values, resource, unitAdded);
    // The unit is then in its column or in a row of its own below, and the name row is kept with
    // whatever follows.
    if (resource && !unitAdded)
        keepWithNext = true;
    for (int index : Printed) {
        // Never null here, because Printed and Position hold the same columns.
        CtCell* cell = CellAt(page, row, index);
        // The first character of the code is dropped before formatting: "X01-02" goes in as
        // "01-02".
        if (index == Code)
            cell->Text() = Texts::FormatPrice(letter, Value(values, 1).mid(1), flags);
        else if (index == Name)
            cell->Text() = name;
        else if (index == Unit)
            cell->Text() = Value(values, 3);
        else
            cell->Text() = Texts::FormatPrice(letter, Value(values, kTreeField[index]), flags);
        cell->Font().SetSize(size);
    }
    page.Row(row).SetKeepWithNext(keepWithNext);
    // A norm with no resources after it closes the grid with its own bottom line; one that keeps
    // with the next row leaves it open.
    if (!resource && !keepWithNext && Flag("TablSetkaShowAll"))
        for (const auto& [c, key] : ColumnKeys.items())
            page.Cell(row, c).Borders().SetBottom(true, 1);
    OutputPage(page, 0);
    HideAllRows(page);
    // This row must come straight after the resource's page, since it carries the unit missing
    // from the name.
    if (resource && !UnitShown() && Flag("SbrnShowEIFromLines"))
        WriteNameOnlyRow(Value(values, 3), last);
    WriteTableCaptions(values);
}

// "MultiSbornik"

CtOutFrmSborMultiZon::CtOutFrmSborMultiZon(ui::Feedback& feedback, const Str::CStr& outFile, const TSbornik& sbornik,
                                           const RayonsFromFile* rayons)
    : CtOutFrmSborTree(feedback, outFile, sbornik), Rayons(rayons)
{
}

void CtOutFrmSborMultiZon::InitFormInfo()
{
    SectionName = "CtOutFrmSborMultiZon";
    CtOutFrmSborTree::InitFormInfo();
}

std::vector<CtOutFrmSborTree::TWidth> CtOutFrmSborMultiZon::Widths() const
{
    if (Kind == 2)
        return {{Code, "01_KodOKP", " Шифр", 2.4L, 2.4L},
                {Name, "02_Naim", " Наименование", 0, 0},
                {Zone, "03_Zones", " Зоны", 1.0L, 1.0L},
                {PrPZ, "04_PrPZ", " Прямые затраты", 2.0L, 2.0L},
                {PrZtr, "05_PrZtr", " Затраты труда рабочих, чел.-ч.", 1.5L, 1.5L}};
    // Two keys begin with "08" but differ in the rest, so they stay separate parameters. The key
    // is the parameter's name, and the printed order comes from the list alone.
    std::vector<TWidth> w = {
        {Code, "01_KodOKP", " Шифр", 2.5L, 2.5L},
        {Name, "02_Naim", " Наименование", 0, 0},
        {Unit, "03_EI", " Единица измерения", 1.0L, 1.0L},
        {Zone, "04_Zones", " Зоны", 1.0L, 1.0L},
        {PrPZ, "05_PrPZ", " Прямые затраты", 1.5L, 1.5L},
        {PrZPR, "06_PrZPR", " Оплата труда рабочих", 1.5L, 1.5L},
        {PrEMVsego, "07_PrEMVsego", " Эксплуатация машин. Всего", 1.5L, 1.5L},
        {PrEMVTCHZPM, "08_PrEMVTCHZPM", " Эксплуатация машин. В т.ч. Оплата труда машинистов", 1.5L, 1.5L},
        {PrNeuchtMat, "08_PrNeuchtMat", " Расход неучтенных материалов", 1.5L, 1.5L},
        {PrZtr, "10_PrZtr", " Затраты труда рабочих, чел.-ч.", 1.5L, 1.5L},
        {PrZtm, "11_PrZtm", " Затраты труда машинистов, чел.-ч.", 1.3L, 1.3L},
    };
    if (Kind == 1)
        w.push_back({Mass, "12_Mass", " Масса", 1.0L, 1.0L});
    return w;
}

void CtOutFrmSborMultiZon::PrepareHeadPage(CtPage& page, bool bold)
{
    // Kind 2 is the first zone row of a norm, 3 a further zone row, 100 a resource, 1 any other
    // row letter and 3000 the rule row.
    constexpr int kinds[] = {1, 2, 3, 100, 3000};
    for (int r = 0; r < 5; ++r)
        SetRowPos(kinds[r], r);
    MakeRuleRow(page.Row(4));
    const bool all = Flag("TablSetkaShowAll");
    const bool italic = Flag("SbrnShowItalicForResurs");
    for (int r = 0; r < 4; ++r) {
        const int kind = kinds[r];
        for (const auto& [column, key] : ColumnKeys.items()) {
            CtCell& cell = page.Cell(r, column);
            const int index = column < int(Printed.size()) ? Printed[column] : -1;
            if (kind == 2 && all) {
                cell.Borders().SetTop(true, 1);
                cell.Borders().SetLeft(true, 1);
                cell.Borders().SetRight(true, 1);
            } else if (kind == 3 && all) {
                cell.Borders().SetLeft(true, 1);
                cell.Borders().SetRight(true, 1);
            } else if (kind == 100 || kind == 1) {
                SetGridBorders(cell.Borders(), -1);
            }
            if (bold)
                cell.Font().SetBold(true);
            if (kind == 100) {
                if (index == Name)
                    cell.Font().SetItalic(italic);
                else if (index == Code) {
                    cell.Font().SetItalic(italic);
                    cell.Alignment().SetHorizontal(italic ? 2 : 1);
                } else {
                    cell.Alignment().SetHorizontal(1);
                }
            } else if (kind == 2 || kind == 3) {
                // These columns hold one value for the whole norm: the first zone row opens the
                // vertical merge and further rows continue it. PrZtm is not among them and is
                // printed for every zone.
                const bool merged = index == Code || index == Name || index == PrZtr || index == Mass || index == Unit;
                cell.Alignment().SetHorizontal(index == Name ? 0 : 1);
                if (index == PrZtr || index == Mass || index == Unit)
                    cell.Alignment().SetVertical(0);
                if (merged)
                    cell.SetVMerge(kind == 2 ? 1 : 2);
            }
        }
    }
    HideAllRows(page);
}

void CtOutFrmSborMultiZon::WriteContent()
{
    std::vector<const TNode*> nodes;
    for (const auto& node : Sbornik->GetNodes())
        nodes.push_back(node.get());
    ShowProgress("Выпуск сборника");
    SetProgressMax(int(nodes.size()));
    int done = 0;
    for (const TNode* node : nodes) {
        WriteNode(node->GetLetter(), node->GetValues(), {false, false});
        WriteChildNodes(*node);
        // Grouping must not run on into the next top-level node, even if its first norm has the
        // same code.
        LastCode.clear();
        SetProgressPos(++done);
    }
}

void CtOutFrmSborMultiZon::WriteChildNodes(const TNode& node)
{
    std::vector<const TNode*> children;
    for (const auto& child : node.GetChildren())
        children.push_back(child.get());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const TNode& c = *children[i];
        // A copy, because the repeated code and name are blanked below and the tree must stay as
        // read.
        TValues values = c.GetValues();
        TRowFlags flags;
        if (c.GetLetter() == u'P') {
            // LastCode still holds the previous row's code here. For codes A, A, B the first A
            // compares its neighbour with an empty code and gets EndsGroup although the group goes
            // on; the second A compares B with A and gets it rightly at the group's end.
            // WriteNormaRow therefore also looks at FirstOfGroup.
            flags.EndsGroup = i + 1 == children.size() || Value(children[i + 1]->GetValues(), 1) != LastCode;
            const Str::CStr code = Value(values, 1);
            if (!LastCode.isEmpty()) {
                if (code == LastCode) {
                    // The same code as the row before means another zone of the same norm, so this
                    // row becomes a continuation with empty code and name.
                    values[1].clear();
                    values[2].clear();
                    flags.FirstOfGroup = false;
                }
                LastCode = code;
            } else {
                LastCode = code;
            }
        }
        WriteNode(c.GetLetter(), values, flags);
        if (!c.GetChildren().empty())
            WriteChildNodes(c);
    }
}

void CtOutFrmSborMultiZon::WriteNode(char16_t letter, const TValues& values, const TRowFlags& flags)
{
    if (Value(values, 1) == kTreeEmpty)
        return;
    if (treeHeading(letter))
        WriteTableHeader(letter, values);
    else if (treeRow(letter))
        WriteNormaRow(letter, values, flags);
}

void CtOutFrmSborMultiZon::WriteNormaRow(char16_t letter, const TValues& values, const TRowFlags& flags)
{
    if (Skipped(values)) {
        WriteTableCaptions(values);
        return;
    }
    const bool resource = letter == u'R';
    const bool norm = letter == u'P';
    const int kind = norm ? (flags.FirstOfGroup ? 2 : 3) : resource ? 100 : 1;
    CtPage page;
    page.CopyFormat(MainPage);
    PrepareHeadPage(page, false);
    ClearRows(page, {kind});
    const int row = GetRowPos(kind);
    const Texts::TFlags textFlags = Flags();
    bool unitAdded = false;
    // A continuation row of a group prints nothing in its merged cells.
    const bool further = norm && !flags.FirstOfGroup;
    const Str::CStr name = further ? Str::CStr() : NameText(values, resource, unitAdded);
    TZoneText zone;
    if (norm)
        zone = ZoneText(values, Rayons);
    for (int index : Printed) {
        CtCell* cell = CellAt(page, row, index);
        if (index == Code)
            cell->Text() = Texts::FormatPrice(letter, Value(values, 1).mid(1), textFlags);
        else if (index == Name)
            cell->Text() = name;
        else if (index == Unit)
            cell->Text() = further ? Str::CStr() : Value(values, 3);
        else if (index == Zone) {
            cell->Text() = zone.Text;
            cell->Font().SetBold(zone.Bold);
        } else {
            cell->Text() = Texts::FormatPrice(letter, Value(values, kTreeField[index]), textFlags);
            // Code, Name, Unit and Zone are handled above, so this makes the direct costs and the
            // four cost parts bold along with the zone, but not labour or mass.
            if (index <= PrNeuchtMat)
                cell->Font().SetBold(zone.Bold);
        }
        // Both columns are merged over the group, and the first row already shows their value.
        if (further && (index == PrZtr || index == Mass))
            cell->Text().clear();
    }
    if (norm)
        page.Row(row).SetKeepWithNext(!flags.EndsGroup || flags.FirstOfGroup);
    OutputPage(page, 0);
    HideAllRows(page);
    if (resource && !UnitShown() && Flag("SbrnShowEIFromLines"))
        WriteNameOnlyRow(Value(values, 3), false);
    WriteTableCaptions(values);
}
