/*
 * Prints a collection held as a flat list of typed lines, with an optional zone column.
 * WriteContent goes through the list once and sends each line by its kind to a heading, a norm or
 * resource row, blank lines or a page break. It looks at the neighbouring lines to tell where a
 * norm begins, whether a resource follows and when a new column head is due, and passes these
 * findings to WriteNormLine. That method relies on m_flags, filled before the loop, and on the row
 * page cached in m_data, which WriteTableHead discards.
 */
#include "reports/collections/CtOutFrmSborWithRazd.h"

using namespace nsPrintSbor;
namespace Texts = nsPrintSbor::SborFormTexts;

namespace {

// The field of each ColKeys column.
constexpr int kRazdField[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, MassKey};
// The resource kind has to stay 100, because WriteNameOnlyRow in the shared base looks up its row
// under that number.
constexpr int kRazdNorm = 1, kRazdResource = 100, kRazdRule = 3000;

Str::CStr razdValue(const TValues& values, int key)
{
    // A missing field reads as empty text, so callers need no check of their own and the line's
    // values stay unchanged.
    const auto it = values.find(key);
    return it == values.end() ? Str::CStr() : it->second;
}

bool isNormLine(EType kind)
{
    // Norms and their resources share one path in WriteContent; the other kinds are treated as
    // layout.
    return kind == eNorma || kind == ResourceKind;
}

} // namespace

CtOutFrmSborWithRazd::CtOutFrmSborWithRazd(ui::Feedback& feedback, const Str::CStr& outFile,
                                           const TRazdSbornik& sbornik, bool zones, const RayonsFromFile* rayons)
    : CtOutFrmSborTree(feedback, outFile, &sbornik, sbornik.Kind), Zones(zones), m_lines(sbornik), m_rayons(rayons)
{
    MassShowName = "02_Mass_Show";
    HeadKeep = true;
}

void CtOutFrmSborWithRazd::InitFormInfo()
{
    // SectionName comes first because the shared base copies it into Section during InitFormInfo.
    // The progress setting comes last so that the inherited one does not override it.
    SectionName = "CtOutFrmSborWithRazd";
    CtOutFrmSborTree::InitFormInfo();
    bShowProgress = true;
}

std::vector<CtOutFrmSborTree::TWidth> CtOutFrmSborWithRazd::Widths() const
{
    // The name column has width 0, which marks it as the one to be fitted to the space left.
    std::vector<TWidth> w = {{Code, "01_KodOKP", " Шифр", 2.4L, 2.4L}, {Name, "02_Naim", " Наименование", 0, 0}};
    if (Zones)
        w.push_back({Zone, "02a_Zones", " Зоны", 1.5L, 1.5L});
    // This kind has four columns, or five with zones. The number in a key follows the layout, so
    // the same column is "04_PrZtr" here and "09_PrZtr" below; code that fills rows should go by
    // the column index, not the key.
    if (Kind == 2) {
        w.push_back({PrPZ, "03_PrPZ", " Прямые затраты", 2.0L, 2.0L});
        w.push_back({PrZtr, "04_PrZtr", " Затраты труда рабочих, чел.-ч.", 1.5L, 1.5L});
        return w;
    }
    const TWidth rest[] = {
        {Unit, "03_EI", " Единица измерения", 1.0L, 1.0L},
        {PrPZ, "04_PrPZ", " Прямые затраты", 2.0L, 2.0L},
        {PrZPR, "05_PrZPR", " Оплата труда рабочих", 2.0L, 2.0L},
        {PrEMVsego, "06_PrEMVsego", " Эксплуатация машин. Всего", 1.9L, 1.9L},
        {PrEMVTCHZPM, "07_PrEMVTCHZPM", " Эксплуатация машин. В т.ч. оплата труда машинистов", 1.8L, 1.8L},
        {PrNeuchtMat, "08_PrNeuchtMat", " Расход неучтенных материалов", 1.8L, 1.8L},
        {PrZtr, "09_PrZtr", " Затраты труда рабочих, чел.-ч.", 1.5L, 1.5L},
        {PrZtm, "10_PrZtm", " Затраты труда машинистов, чел.-ч.", 1.3L, 1.3L},
    };
    w.insert(w.end(), std::begin(rest), std::end(rest));
    // The other kinds have ten columns, kind 1 an eleventh, and zones add one more to either.
    if (Kind == 1)
        w.push_back({Mass, "11_Mass", " Масса оборудования", 1.5L, 1.5L});
    return w;
}

void CtOutFrmSborWithRazd::RegisterParams()
{
    CtOutFrmSborTree::RegisterParams();
    for (int i = 1; i <= m_lines.Ranges.IsEmpty(); ++i) {
        const Str::CStr key = QString::number(i) + "_Level" + QString::number(i);
        Params.FontSizes().Set(
            key, CtFrmParamFont_Size(key, QString::number(i) + ". Уровень", FontCut(false, false, false, 13 - i), i));
    }
    Params.Params().Set("ShowHeaderFirstOnly", CtFrmParam("ShowHeaderFirstOnly", false));
    // Comes after the last parameter is added, so that the level fonts and ShowHeaderFirstOnly
    // fall in the form's section too.
    SetParamsSection(SectionName);
}

bool CtOutFrmSborWithRazd::HeadRepeats() const
{
    // Any one of the three flags is enough to make the head repeat.
    return Flag("ShowOnPagesHeader") || Flag("ShowOnPagesHeaderNum") || Flag("ShowHeaderFirstOnly");
}

std::vector<std::vector<TTreeHeadCell>> CtOutFrmSborWithRazd::HeadRows() const
{
    auto rows = TreeHeadRows(Kind, Printed, false);
    // The commissioning head is one row without merges.
    if (Kind == 2)
        for (TTreeHeadCell& cell : rows[0])
            cell.Merge = 0;
    return rows;
}

Str::CStr CtOutFrmSborWithRazd::RunningHeadText(const TSbornikInfo& info)
{
    // With number "01" and name "Работы" the text is "ОЕР-РФ-2001-01 Работы Часть 1."
    return "ОЕР-РФ-2001-" + info.Number + " " + info.Name + " Часть 1.";
}

void CtOutFrmSborWithRazd::PrintTableHeader()
{
    CtPage page;
    page.CopyFormat(MainPage);
    // The text goes into a running title row and is sent through WriteHeaderFooter, not
    // OutputPage, so it does not become a line of the body. The column head follows later from
    // WriteContent.
    CtRow& row = page.NewRunningTitleRow();
    CtCell& cell = row.Cell(0);
    cell.SetWidth(std::int32_t(page.GetTextWidth()));
    cell.Alignment().SetHorizontal(2);
    cell.Font().SetUnderline(true);
    cell.Text() = RunningHeadText(m_lines.Info);
    RtfWriter.WriteHeaderFooter(page);
}

void CtOutFrmSborWithRazd::WriteTableHead()
{
    WriteColumnHead();
    HeadWritten = true;
    // The cached row page was copied from MainPage, whose column widths can change when a head is
    // written. Dropping it makes the next norm line build a page with the current widths.
    m_data.reset();
}

void CtOutFrmSborWithRazd::GetLevelFont(EType kind, int& size, bool& bold, bool& italic, bool& upper) const
{
    // When the kind has no font parameter the outputs stay as they are, so each caller sets
    // defaults first.
    LevelFontAt(m_lines.Ranges.IndexOf(kind), size, bold, italic, upper);
}

Str::CStr CtOutFrmSborWithRazd::MakeTocText(const Str::CStr& text)
{
    // The test ignores case, but the replacement works on the original text, so the contents entry
    // keeps its spelling.
    if (!text.toUpper().contains(QStringLiteral("ТАБЛИЦА")))
        return text;
    QString toc = text;
    toc.replace(QStringLiteral(". "), QString(10, u' '));
    return toc;
}

void CtOutFrmSborWithRazd::WriteContent()
{
    const std::size_t count = m_lines.size();
    SetProgressMax(int(count));
    bool newNorm = true;
    int lastKind = -1;
    // The flags are read once here and not for each line. WriteNormLine uses only this copy, so it
    // must be filled before the loop.
    m_flags.NoC999 = Flag("SbrnNoShowC999");
    m_flags.MassShown = Kind == 1 && Shown(MassShowKey);
    m_flags.EIShown = UnitShown();
    m_flags.EIFromLines = Flag("SbrnShowEIFromLines");
    m_flags.ObshChast = Flag("SbrnShowObshChast");
    m_flags.ShowAll = Flag("TablSetkaShowAll");
    m_flags.SmallResources = Flag("NeuchtResFontAdj");
    m_flags.Texts = Flags();
    const bool noC999 = m_flags.NoC999;
    const bool massShown = m_flags.MassShown;
    for (std::size_t i = 0; i < count; ++i) {
        SetProgressPos(int(i));
        const TLineSbornik& line = m_lines[i];
        const EType kind = line.Kind;
        if (isNormLine(kind)) {
            lastKind = kind;
            // The last line has no successor; null then makes it the end of its block.
            const TLineSbornik* next = i + 1 < count ? &m_lines[i + 1] : nullptr;
            const bool nextResource = next && next->Kind == ResourceKind;
            bool skippedNext = false;
            if (nextResource && (noC999 || massShown))
                skippedNext = razdValue(next->Values, 1).toUpper().contains(QStringLiteral("С999"));
            const bool resource = kind == ResourceKind;
            // A resource block ends when no resource follows; a norm's also ends when the resource
            // that follows is to be left out. With SbrnNoShowC999, a norm followed by a С999
            // resource gets endOfBlock true and nextIsResource false.
            const bool endOfBlock = resource ? !nextResource : (!nextResource || skippedNext);
            const bool nextIsResource = nextResource && !skippedNext;
            bool keepZone = true;
            const Str::CStr code = razdValue(line.Values, 1);
            if (!newNorm && !resource) {
                // Norm lines with the same code are further lines of one norm. For codes A, A, B
                // the first is new, the second is not, and the third is new again because its code
                // differs from the one before. The second also loses keepZone, as the norm ends
                // there and the page may break after it.
                newNorm = i > 0 && razdValue(m_lines[i - 1].Values, 1) != code;
                if (next && razdValue(next->Values, 1) != code)
                    keepZone = false;
            }
            WriteNormLine(kind, line.Values, endOfBlock, nextIsResource, newNorm, keepZone);
            // A resource row does not depend on newNorm. Whatever value a run of resources leaves
            // here, the next norm line is recognised: either the flag is already true, or its code
            // is compared with the line before.
            if (newNorm)
                newNorm = false;
            else if (resource)
                newNorm = true;
            continue;
        }
        if (kind == eTable) {
            // A table directly after a norm, a resource or another table continues under the
            // present head. After a heading, or at the start, it gets one if none exists yet or if
            // ShowHeaderFirstOnly asks for a new one.
            if (lastKind != eNorma && lastKind != eTable && lastKind != ResourceKind &&
                (Flag("ShowHeaderFirstOnly") || !HeadWritten)) {
                WriteTableHead();
                lastKind = eTable;
            }
        }
        // The range test relies on the numeric order of the kinds: eTable and everything up to 10
        // are headings.
        if (kind >= eTable && kind <= EType(10)) {
            WriteHeading(kind, line.Values);
            newNorm = true;
            lastKind = kind;
        } else if (kind == EType(16)) {
            WriteBlankLines(kind, line.Values);
            newNorm = true;
            // Blank lines count as a change of kind, so with ShowHeaderFirstOnly a table after
            // them gets a new head. The page break below leaves lastKind alone and has no such
            // effect.
            lastKind = kind;
        } else if (kind == EType(17)) {
            WritePageBreak();
            newNorm = true;
        }
    }
}

void CtOutFrmSborWithRazd::WriteHeading(EType kind, TValues fields)
{
    int size = 13;
    bool bold = false, italic = false, upper = false;
    GetLevelFont(kind, size, bold, italic, upper);
    CtPage page;
    page.CopyFormat(MainPage);
    CtCell& cell = page.Cell(0, 0);
    cell.SetWidth(std::int32_t(page.GetTextWidth()));
    cell.Font().SetSize(size);
    page.Row(0).SetKeepWithNext(true);
    // Refers into the method's own copy of the fields, so the reformatted title is also what
    // WriteTableCaptions receives, while the stored line is unchanged. A missing text is added as
    // empty.
    Str::CStr& text = fields[1];
    // Decided before FormatTableTitle rewrites the text. The comparison is case sensitive, so only
    // the word in capitals makes a table title.
    const bool table = text.contains(QStringLiteral("ТАБЛИЦА"));
    if (!table) {
        cell.Font().SetBold(bold);
        cell.Font().SetItalic(italic);
        cell.Alignment().SetHorizontal(1);
        cell.Borders().SetTop(true, 1);
        cell.Borders().SetBottom(true, 1);
    } else {
        // Ends the previous table's general name; WriteTableCaptions at the end may then set a new
        // one, so the order matters.
        PendingGeneralName.clear();
        cell.Alignment().SetHorizontal(0);
        text = Texts::FormatTableTitle(text, Flags());
        cell.Font().SetBold(true);
        if (Flag("TablSetkaShowAll")) {
            cell.Borders().SetTop(true, 1);
            cell.Borders().SetLeft(true, 1);
            cell.Borders().SetRight(true, 1);
        }
    }
    cell.Text() = upper ? Str::CStr(text.toUpper()) : text;
    CtItemTableOfContents& toc = cell.TocItem();
    // The font is copied once bold, italic and size are final. The entry text is taken without the
    // capitals that the level's font may force on the printed line.
    toc.Font() = cell.Font();
    toc.Text() = MakeTocText(text);
    int level = m_lines.Ranges.IndexOf(kind);
    // A kind without a range falls back to its zero-based place in LevelsMet. If it is not there
    // either, the result is the length of that list.
    if (level == -1) {
        const auto& met = m_lines.LevelsMet;
        level = int(std::find(met.begin(), met.end(), kind) - met.begin());
    }
    toc.Level() = std::uint32_t(level);
    page.DefaultShading().SetColor(0);
    OutputPage(page, 0);
    if (!table && Flag("ShowHeaderFirstOnly"))
        WriteSpacer(1);
    WriteTableCaptions(fields);
}

void CtOutFrmSborWithRazd::WriteBlankLines(EType kind, const TValues& fields)
{
    int size = 13;
    bool bold = false, italic = false, upper = false;
    GetLevelFont(kind, size, bold, italic, upper);
    const QString text = razdValue(fields, 1).trimmed();
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    // Only the leading digits count: "12 строк" gives 12, "5000" is cut to 1000, and text without
    // digits gives 0. Digits too long for an int also give 0, as toInt returns 0 on overflow.
    WriteEmptyLines(digits ? std::min(text.left(digits).toInt(), 1000) : 0, bold, italic);
}

void CtOutFrmSborWithRazd::PrepareHeadPage(CtPage& page, bool bold)
{
    SetRowPos(kRazdNorm, 0);
    SetRowPos(kRazdNorm, 1);
    SetRowPos(kRazdResource, 2);
    SetRowPos(kRazdRule, 3);
    const bool italic = Flag("SbrnShowItalicForResurs");
    for (int r = 0; r < 3; ++r) {
        for (const auto& [column, key] : ColumnKeys.items()) {
            CtCell& cell = page.Cell(r, column);
            // ColumnKeys counts printed columns, while Name, Code and the like are fixed indexes;
            // Printed translates between them. A column beyond its end gets -1 and matches no
            // special case.
            const int index = column < int(Printed.size()) ? Printed[column] : -1;
            if (bold)
                cell.Font().SetBold(true);
            if (r == 2) {
                SetGridBorders(cell.Borders(), -1);
                if (index == Name) {
                    // The name cell gets no alignment here and keeps the one from the page format,
                    // while the other resource cells are centred.
                    cell.Font().SetItalic(italic);
                } else {
                    cell.Alignment().SetHorizontal(1);
                    if (index == Code || index == PrNeuchtMat)
                        cell.Font().SetItalic(italic);
                }
            } else {
                cell.Alignment().SetHorizontal(index == Name ? 0 : 1);
            }
        }
    }
    MakeRuleRow(page.Row(3));
    HideAllRows(page);
}

void CtOutFrmSborWithRazd::WriteNormLine(EType kind, const TValues& fields, bool endOfBlock, bool nextIsResource,
                                         bool newNorm, bool keepZone)
{
    const TLineFlags& f = m_flags;
    const QString upperCode = razdValue(fields, 1).toUpper();
    // A left-out line still hands on its captions, so its measure and general name are not lost
    // with the row.
    if ((f.NoC999 && upperCode.contains(QStringLiteral("С999"))) ||
        (f.MassShown && upperCode.contains(QStringLiteral("С999-9999")))) {
        WriteTableCaptions(fields);
        return;
    }
    const bool resource = kind == ResourceKind;
    const int rowKind = resource ? kRazdResource : kRazdNorm;
    // One page serves all norm and resource lines up to the next column head. Only the row of the
    // current kind is cleared and refilled, so a cell property that varies between lines must be
    // set on every line.
    if (!m_data) {
        m_data = std::make_unique<CtPage>();
        m_data->CopyFormat(MainPage);
        PrepareHeadPage(*m_data, false);
        // The grid of the code cells, as every line would set it again.
        const auto code = Position.find(Code);
        if (code != Position.end())
            for (int k : {kRazdNorm, kRazdResource})
                SetGridBorders(m_data->Cell(GetRowPos(k), code->second).Borders(), -1);
    }
    CtPage& page = *m_data;
    ClearRows(page, {rowKind});
    const int row = GetRowPos(rowKind);
    const int size = resource ? Texts::NeuchtResFontSize(int(page.DefaultFont().GetSize()), f.SmallResources)
                              : int(page.DefaultFont().GetSize());
    // A resource always counts as a first line. A norm does so only when its code changes; its
    // further lines carry just the values that differ by zone.
    const bool first = resource || newNorm;
    const char16_t priceKind = resource ? char16_t(ResourceKind) : char16_t(1);
    TZoneText zone;
    if (!resource)
        zone = ZoneText(fields, m_rayons);
    for (int index : Printed) {
        CtCell& cell = *CellAt(page, row, index);
        switch (index) {
        case Code:
            cell.Font().SetSize(size);
            // The first character of the code is dropped before formatting, so "Е01-01" goes in as
            // "01-01".
            if (first)
                cell.Text() = Texts::FormatPrice(priceKind, razdValue(fields, 1).mid(1), f.Texts);
            // 1 starts a vertically merged cell and 2 continues it, so a norm with three zone
            // lines shows its code once across three rows.
            cell.SetVMerge(first ? 1 : 2);
            cell.Borders().SetTop(false, 1);
            cell.Borders().SetBottom(false, 1);
            break;
        case Name:
            if (first) {
                Str::CStr name = razdValue(fields, 2);
                Texts::ParseAtNumber(name);
                // The unit is added to a resource's name only when it appears neither in its own
                // column nor on a line of its own.
                if (resource && !f.EIFromLines && !f.EIShown)
                    name += Texts::MakeEIText(razdValue(fields, 3), f.Texts);
                else if (!resource && f.ObshChast && !PendingGeneralName.isEmpty())
                    name = PendingGeneralName + " " + name;
                // The replacements come last so that they also cover the added unit text and the
                // pending general name.
                name.replace(u'<', u'"');
                name.replace(u'>', u'"');
                name.remove(u'\t');
                cell.Text() = name;
                cell.Font().SetSize(size);
                cell.SetVMerge(1);
            } else {
                cell.SetVMerge(2);
            }
            break;
        case Zone:
            if (!resource) {
                cell.Text() = zone.Text;
                cell.Font().SetBold(zone.Bold);
                // Ties the zone lines of one norm together; keepZone is false on its last further
                // line, where a page may end.
                page.Row(row).SetKeepWithNext(keepZone);
            }
            break;
        case Unit:
            cell.Text() = razdValue(fields, 3);
            cell.Font().SetSize(size);
            break;
        default:
            // The equipment mass is the norm's, not its lines'.
            if (!(resource && index == Mass))
                cell.Text() = Texts::FormatPrice(priceKind, razdValue(fields, kRazdField[index]), f.Texts);
            cell.Font().SetSize(size);
            cell.Font().SetBold(zone.Bold);
            if (index == PrZtr) {
                // The value holds for the whole norm, so it is merged over the zone lines in the
                // same way as the code, and the text of continued cells is emptied.
                cell.SetVMerge(first ? 1 : 2);
                if (!first)
                    cell.Text().clear();
            }
            break;
        }
    }
    // Without zones a norm is tied to the next row only when a resource that will be printed
    // follows it.
    if (!resource && !Zones)
        page.Row(row).SetKeepWithNext(nextIsResource);
    if (!resource && f.ShowAll)
        for (const auto& [c, key] : ColumnKeys.items()) {
            CtBorders& b = page.Cell(row, c).Borders();
            b.SetLeft(true, 1);
            b.SetRight(true, 1);
            // The code cell's top is off on a further line.
            if (first || c != Position[Code])
                b.SetTop(first, 1);
        }
    OutputPage(page, 0);
    HideAllRows(page);
    // The unit follows its resource as a separate row, which is why it comes after OutputPage.
    // endOfBlock lets the last such row draw the closing bottom border.
    if (resource && !f.EIShown && f.EIFromLines)
        WriteNameOnlyRow(razdValue(fields, 3), endOfBlock);
    // Only a line with a measure or a general name has captions.
    if (fields.count(MeasureKey) || fields.count(CommonNameKey))
        WriteTableCaptions(fields);
}
