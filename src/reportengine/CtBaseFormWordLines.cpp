// The lines of an estimate body an RTF form prints around its norms: section
// and subsection headings, the separator after a norm, formula lines,
// corrections; the cost rows under a norm and the rows of an index line.

#include "reportengine/CtBaseFormWord.h"

#include "core/CFormula.h"
#include "pricing/CcKonzovka.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResources.h"
#include "pricing/CcSmeta.h"

namespace {

// Decodes the UTF-8 literals explicitly and yields a QString, so label pieces can be joined with +
// to values; two bare char pointers could not be.
QString lineText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A coefficient as the K rows print it: 1 for 0, every significant decimal.
Str::CStr koef(long double value)
{
    return Str::FloatToStr(value == 0 ? 1.0L : value, 20);
}

// "К1 = k1" or "К2 = k2; К3 = k3; К5 = k5" from the values by key.
template <typename Get> Str::CStr koefsText(bool k1Only, Get get)
{
    // get is asked for key 1 alone, or for keys 2, 3 and 5. Values of 2, 0 and 3 give "К2 = 2; К3
    // = 1; К5 = 3", because koef turns the 0 into 1.
    if (k1Only)
        return lineText("К1 = ") + koef(get(1));
    return lineText("К2 = ") + koef(get(2)) + lineText("; К3 = ") + koef(get(3)) + lineText("; К5 = ") + koef(get(5));
}

// Calc has to succeed before IsFormula is asked, so text that does not evaluate is rejected
// without looking further. The evaluator lives for one call and carries nothing from one text to
// the next.
bool isFormula(const Str::CStr& text, bool strict)
{
    CFormula evaluator(strict);
    return evaluator.Calc(text) && evaluator.IsFormula();
}

} // namespace

// Picks one of three parameter names. Outside object mode it is ls; in object mode it is single
// for exactly one local estimate and pp for any other number, zero included.
const char* CtBaseFormWord::byMode(const char* ls, const char* single, const char* pp) const
{
    if (!bObjectMode)
        return ls;
    return LocalSmetas.size() == 1 ? single : pp;
}

// Hiding the rows right after output lets callers go on using the same page: the next line they
// fill is not printed together with the ones already written.
void CtBaseFormWord::writeAndHide(CtPage& page)
{
    OutputPage(page, 0);
    HideAllRows(page);
}

// Shared last step of the formula, correction, accrual and excluded-resource lines. A form without
// the key column prints no such line, and the page is then left untouched.
void CtBaseFormWord::writeNote(CtPage& page, int kind, const Str::CStr& key, const Str::CStr& text)
{
    const int column = columnOf(key);
    if (column < 0)
        return;
    ClearRows(page, {kind});
    page.Cell(GetRowPos(kind), column).Text() = text;
    writeAndHide(page);
}

// Returns the cell right of the key column, widened to take what is left of the text width. With
// two leading cells of 500 and 1500 and a text width of 10000 it becomes 8000 wide. If the key has
// no column, columnOf gives -1, n is 0 and the first cell takes the full width. The sum is kept in
// 64 bits and narrowed once at the end.
CtCell& CtBaseFormWord::spanRest(CtPage& page, const Str::CStr& key)
{
    const int n = columnOf(key) + 1;
    std::int64_t sum = 0;
    for (int c = 0; c < n; ++c) {
        CtCell& cell = page.Cell(0, c);
        SetGridBorders(cell.Borders(), -1);
        sum += cell.GetWidth();
    }
    CtCell& rest = page.Cell(0, n);
    rest.SetWidth(std::int32_t(std::int64_t(page.GetTextWidth()) - sum));
    SetGridBorders(rest.Borders(), -1);
    return rest;
}

void CtBaseFormWord::PrintSection(const CcSmeta& smeta, int& counter, const CcSmetaElement& element,
                                  const Str::CStr& key)
{
    // The ending of the previous section is printed here, before the counter moves on, so it still
    // gets that section's number: with counter at 1 the ending is printed for 1 and the new
    // heading becomes 2.
    if (bRazdelKonzPending) {
        PrintEnding(SelectEnding(smeta), counter, false);
        bRazdelKonzPending = false;
    }
    ++counter;
    CtPage page;
    page.CopyFormat(MainPage);
    const auto& elements = smeta.GetElements();
    // Compares addresses, so element must be the very object held in the estimate's list and not a
    // copy. Such a section, first in its estimate in object mode, gets a default CtEmptyRow before
    // it; other headings ask for one with both arguments set.
    const bool firstOfObject =
        bObjectMode && DocumentKind == 0 && !LocalSmetas.empty() && elements.Count() > 0 && elements.At(0) == &element;
    const CtEmptyRow before = firstOfObject ? CtEmptyRow() : CtEmptyRow(true, true);
    if (flag(byMode("GrayRazdelLS", "GrayRazdelPPSingle", "GrayRazdelPP")))
        page.DefaultShading().SetColor(16);
    const int n = columnOf(key) + 1;
    // Keeps the heading on the same page as the row that follows it, so it is not left alone at
    // the bottom.
    page.Row(0).SetKeepWithNext(true);
    std::int64_t sum = 0;
    for (int c = 0; c < n; ++c) {
        CtCell& cell = page.Cell(0, c);
        SetGridBorders(cell.Borders(), -1);
        sum += cell.GetWidth();
    }
    CtCell& name = page.Cell(0, n);
    name.SetWidth(std::int32_t(std::int64_t(page.GetTextWidth()) - sum));
    name.Font().SetBold(true);
    name.Font().SetUnderline(true);
    if (flag("RazdelCenter"))
        name.Alignment().SetHorizontal(1);
    name.Text() = lineText("Раздел ") + QString::number(counter) + lineText(".  ") + element.GetNaim();
    page.DefaultShading().SetColor(0);
    // Only marks the ending as due, since the section's own lines are still to come. The next
    // PrintSection or a call of PrintSectionEnding prints it and clears the mark.
    if (const CcKonzovka* ending = SelectEnding(smeta); ending && ending->GetLastRazdel() > 0)
        bRazdelKonzPending = true;
    OutputPage(page, flag("RazdelShowIfEmpty") ? 0 : 3, before, CtEmptyRow(true, true));
}

// Closes a section when no further heading does it. The mark is cleared even if the form's flag
// suppresses the ending; otherwise the next PrintSection would print it after all.
void CtBaseFormWord::PrintSectionEnding(const CcSmeta& smeta, int section)
{
    if (bRazdelKonzPending && flag(byMode("ShowRazdelKonzLS", "ShowRazdelKonzPPSingle", "ShowRazdelKonzPP")))
        PrintEnding(SelectEnding(smeta), section, false);
    bRazdelKonzPending = false;
}

void CtBaseFormWord::PrintSubsection(const CcSmeta& smeta, const CcSmetaElement& element, const Str::CStr& key)
{
    CtPage page;
    page.CopyFormat(MainPage);
    CtCell& name = spanRest(page, key);
    name.Font().SetItalic(true);
    name.Text() = element.GetNaim();
    const auto& elements = smeta.GetElements();
    // True when this subsection is the first element and a section follows it directly. The count
    // is tested first because At(1) needs a second element.
    const bool first =
        elements.Count() > 1 && elements.At(0) == &element && elements.At(1)->GetKind() == CcSmetaElement::kRazdel;
    OutputPage(page, first ? 2 : 4);
}

// Looks ahead from index to decide whether another line of the same run follows the norm. A norm
// or a note found before any stopping element makes the separator due; reaching the end of the
// list does not.
void CtBaseFormWord::PrintNormaSplitLine(CtPage& page, int index, const LocalSmetaCalculation::CcSmetaElements& list,
                                         bool flag)
{
    // The bool parameter hides the method of the same name, so the form's flag has to be asked
    // through this.
    if (!this->flag("NormaSplitByRow"))
        return;
    bool due = false;
    for (int i = index + 1; i < int(list.Count()); ++i) {
        const CcSmetaElement& e = *list.At(i);
        // Hidden elements neither call for a separator nor stop the search: a norm followed by a
        // hidden norm and then a section gets none.
        if (e.IsHidden())
            continue;
        const unsigned char kind = e.GetKind();
        if (kind == CcSmetaElement::kNorma || kind == CcSmetaElement::kPrimechanie) {
            due = true;
            break;
        }
        // A section ends the run. An index line ends it only when the caller passes flag as true
        // and is otherwise passed over, like the remaining kinds.
        if (kind == CcSmetaElement::kRazdel || (kind == CcSmetaElement::kIndex && flag))
            break;
    }
    if (!due)
        return;
    // A fresh page with the format of the norm's page is output, so the rows the caller holds in
    // page are not touched.
    CtPage empty;
    empty.CopyFormat(page);
    OutputPage(empty, 4, CtEmptyRow(true));
}

// Elements that are not norms are ignored. The quantity text is tested with the non-strict
// evaluator, unlike the other formula lines here, and a text that does not pass as a formula
// prints nothing.
void CtBaseFormWord::PrintVolumeFormula(const CcSmetaElement& element, CtPage& page, const Str::CStr& key)
{
    const auto* norma = dynamic_cast<const LocalSmetaCalculation::CcNorma*>(&element);
    if (!norma || !flag("ShowObiemFormula"))
        return;
    const Str::CStr formula = norma->GetRashodText();
    if (isFormula(formula, false))
        writeNote(page, 15, key, lineText("Объем: ") + formula);
}

void CtBaseFormWord::PrintFormulaInColumn(const Str::CStr& formula, CtPage& page, int kind, const Str::CStr& key)
{
    if (isFormula(formula, true))
        writeNote(page, kind, key, formula);
}

// With write set, the row is cleared, filled, output and hidden in one go. Without it the text is
// only placed in the cell, and the caller must prepare the row beforehand and output it later.
// False means that nothing on the page was changed.
bool CtBaseFormWord::PrintFormulaInCell(const Str::CStr& formula, CtPage& page, int kind, int column, bool write)
{
    if (!isFormula(formula, true))
        return false;
    if (write)
        ClearRows(page, {kind});
    page.Cell(GetRowPos(kind), column).Text() = formula;
    if (write)
        writeAndHide(page);
    return true;
}

// Collects the norm's corrections into one line, such as "Поправки: ОЗП: ...;  ЭМ: ...". With
// UseCNotation the same two components are labelled C2 and C3.
void CtBaseFormWord::PrintPopravki(CtPage& page, const CcSmetaElement& element, const Str::CStr& key)
{
    const auto* norma = dynamic_cast<const LocalSmetaCalculation::CcNorma*>(&element);
    if (!norma || bCalcMethod2 || BaseType.IsM() || !flag("ShowPopravsToNorma"))
        return;
    const bool c = flag("UseCNotation");
    const auto label = [&](int component) -> QString {
        switch (component) {
        case 1:
            return c ? "C1" : lineText("ПЗ");
        case 2:
            return c ? "C2" : lineText("ОЗП");
        case 3:
            return c ? "C3" : lineText("ЭМ");
        case 4:
            return c ? "C4" : lineText("ЗПМ");
        case 5:
            return c ? "C5" : lineText("М");
        case 6:
            return c ? "C6" : BaseType.IsG() ? lineText("ОтпЦ") : lineText("Тр");
        case 8:
            return c ? "TRUD2" : lineText("ЗТР");
        case 9:
            return c ? "C9" : lineText("ЭМС");
        case 10:
            return c ? "TRUD4" : lineText("ЗТМ");
        default:
            return QString();
        }
    };
    Str::CStr list;
    bool first = true;
    for (const auto& [component, poprav] : norma->GetPopravs().items()) {
        // An operation of 0 or a blank means there is no correction to show. Component 7 is left
        // out because its text goes into the formula of the return row, built in
        // FillNormaCostRows.
        if (poprav.operation == 0 || poprav.operation == ' ' || component == 7)
            continue;
        if (!first)
            list += lineText(";  ");
        first = false;
        list += label(component) + lineText(": ") + poprav.text;
    }
    if (!list.isEmpty())
        writeNote(page, 585, key, lineText("Поправки: ") + list);
}

// Needs a form that has the ShowNachislNone parameter and has it switched off. If both other flags
// are on, ShowNachislSeparateGlobal wins, and the norm's text is then taken with mode 2 instead of
// 3. With neither flag on the list stays empty and no line is written.
void CtBaseFormWord::PrintNachisl(CtPage& page, const CcSmetaElement& element, const Str::CStr& key)
{
    const auto* norma = dynamic_cast<const LocalSmetaCalculation::CcNorma*>(&element);
    const CtFrmParams& p = Params.Params();
    if (!norma || BaseType.IsM() || !p.Contains("ShowNachislNone") || flag("ShowNachislNone"))
        return;
    Str::CStr list;
    if (flag("ShowNachislSeparateGlobal"))
        list = norma->GetHHText(2, bCalcMethod2);
    else if (flag("ShowNachislAllToNorma"))
        list = norma->GetHHText(3, bCalcMethod2);
    if (!list.isEmpty())
        writeNote(page, 586, key, lineText("Начисления: ") + list);
}

// Lists the resource lines for which IsIncluded is false, with code and cost text. The code is the
// shown one when bUseGESNKodes is set, else the plain one, in upper case either way.
void CtBaseFormWord::PrintExcludedResources(CtPage& page, const CcSmetaElement& element, const Str::CStr& key)
{
    const auto* norma = dynamic_cast<const LocalSmetaCalculation::CcNorma*>(&element);
    if (!norma || bCalcMethod2 || BaseType.IsM() || !flag("ShowExcludedResourcesToNorma"))
        return;
    const bool byLine = flag("ExcludedResourcesSplitByLine");
    const bool words = !flag("UseCNotation");
    Str::CStr list;
    const auto& lines = norma->GetResources();
    for (int i = 0; i < lines.Count(); ++i) {
        const auto& line = lines.Get(i);
        if (line.IsIncluded())
            continue;
        // By line, each entry starts with a line feed, the first one too, so the label stands on a
        // line of its own. Otherwise the first entry follows two spaces and later ones a
        // semicolon: "Вычт.ресурсы:  A:[ x ];  B:[ y ]".
        if (byLine)
            list += QChar(10);
        else
            list += list.isEmpty() ? lineText("  ") : lineText(";  ");
        list += (bUseGESNKodes ? line.GetShowKod() : line.GetKod()).toUpper() + lineText(":[ ") +
                line.GetCostText(words) + lineText(" ]");
    }
    if (!list.isEmpty())
        writeNote(page, 587, key, lineText("Вычт.ресурсы:") + list);
}

// Gathers the accruals of kind 1 from the visible norms into one line for the whole estimate. It
// prints under the same flag that makes PrintNachisl use mode 2 for the single norms.
void CtBaseFormWord::PrintGlobalAccruals(const CcSmeta& smeta, const Str::CStr& key)
{
    const CtFrmParams& p = Params.Params();
    if (BaseType.IsM() || !p.Contains("ShowNachislNone") || flag("ShowNachislNone") ||
        !flag("ShowNachislSeparateGlobal"))
        return;
    LocalSmetaCalculation::CcHHs global;
    const auto& list = smeta.GetElements();
    for (int i = 0; i < int(list.Count()); ++i) {
        const auto* norma = dynamic_cast<const LocalSmetaCalculation::CcNorma*>(list.At(i));
        if (!norma || norma->IsHidden())
            continue;
        // The first norm that carries an accrual number decides its entry; the same number met in
        // later norms is ignored, so an accrual shared by many norms is listed once.
        for (const auto& [number, item] : norma->GetHHs().items())
            if (item.GetKind() == 1 && !global.Contains(number))
                global.SetValue(number, item);
    }
    const Str::CStr accruals = global.GetText(1, bCalcMethod2);
    if (accruals.isEmpty())
        return;
    CtPage page;
    page.CopyFormat(MainPage);
    CtCell& cell = spanRest(page, key);
    cell.Font().SetBold(true);
    cell.Text() = lineText("Глобальные начисления: ") + accruals;
    OutputPage(page, 2, CtEmptyRow(), CtEmptyRow(true, true));
}

// Prints up to three extra lines of the estimate's ending, leaving out zero values. a and c are
// the name and value columns, and -1 means the form lacks that column.
void CtBaseFormWord::PrintEndingExtraLines(CtPage& page, CtPage& pendingPage, const CcSmeta& smeta, int a, int c,
                                           bool& pending)
{
    const CcKonzovka* ending = smeta.GetKonzovka();
    // The whole estimate's value of the line of the type, at level 1; 0 without one.
    const auto value = [&](int code) -> long double {
        // Line keys are offset by 127 from the codes used below, so code 12 is looked up as 139. A
        // negative result means there is no such line, and the value counts as 0.
        const int key = ending ? ending->FindLineKey(static_cast<unsigned char>(code + 127)) : -1;
        return key < 0 ? 0 : ending->GetLine(key).GetRazdelPrices(-1, 1).GetValue(1);
    };
    const auto print = [&](const char* label, long double v) {
        ClearRows(page, {1001});
        if (a != -1)
            page.Cell(GetRowPos(1001), a).Text() = lineText(label);
        if (c != -1)
            page.Cell(GetRowPos(1001), c).Text() = smeta.RoundToText(v, 1014, 1);
        // The caller's held-back page has to come out ahead of the first extra line, and just
        // once. If no extra line is printed, pending stays true and the caller can tell that the
        // page is still waiting.
        if (pending) {
            OutputPage(pendingPage, 0);
            pending = false;
        }
        writeAndHide(page);
    };
    const CtFrmParams& p = Params.Params();
    if (p.Contains("KonzShowNRSPofZPR")) {
        const long double overheads = value(12), profit = value(14);
        if (BaseType.IsG() && flag("KonzShowNRSPofZPR")) {
            if (overheads != 0)
                print("Накладные расходы от оплаты труда рабочих", overheads);
            if (profit != 0)
                print("Сметная прибыль от оплаты труда рабочих", profit);
        }
    }
    if (p.Contains("KonzShowVozvrat")) {
        const long double back = value(11);
        if (back != 0 && flag("KonzShowVozvrat"))
            print("Возврат", back);
    }
}

// While accumulating, a row already visible keeps its cells, so a later pass that uses another
// value column adds its figure beside the earlier one.
void CtBaseFormWord::clearCostRow(CtPage& page, int kind, bool accumulate)
{
    if (!accumulate || !IsRowVisible(page, kind))
        ClearRows(page, {kind});
}

// Fills the cost rows under a norm but outputs nothing; that is left to the caller. Columns a, b,
// c and d take the name, the rate, the amount and the coefficients, and -1 stands for a missing
// column. Without a the named rows are skipped, while the coefficient row depends on d alone.
void CtBaseFormWord::FillNormaCostRows(const CcSmetaElement& element, const LocalSmetaCalculation::CcValues& v,
                                       CtPage& page, int a, int b, int c, int d, unsigned char priceLevel,
                                       bool accumulate)
{
    const auto* priced = dynamic_cast<const LocalSmetaCalculation::CcSmetaElementCalc*>(&element);
    const auto* norma = dynamic_cast<const LocalSmetaCalculation::CcNorma*>(&element);
    // Elements without price data of their own have no rounding rules to apply, so their amounts
    // are shown with 2 decimals.
    const auto money = [&](long double value) {
        return priced ? priced->RoundToText(value, 1014, priceLevel) : Str::FloatToStr(value, 2);
    };
    const auto nameCell = [&](int kind, const QString& name) {
        CtCell& cell = page.Cell(GetRowPos(kind), a);
        cell.Text() = name;
        cell.Font().SetItalic(true);
    };
    const auto valueCell = [&](int kind, int column, const Str::CStr& value) {
        if (column != -1)
            page.Cell(GetRowPos(kind), column).Text() = value;
    };
    // 1. The return and its formula.
    if (a != -1 && v.GetValue(7) != 0) {
        // Asked before row 16 is touched, so it tells whether an earlier accumulating pass already
        // filled the row. In that case the formula of that pass stays.
        const bool keepFormula = accumulate && IsRowVisible(page, 16);
        clearCostRow(page, 16, accumulate);
        nameCell(16, lineText("Возврат"));
        valueCell(16, c, money(v.GetValue(7)));
        if (!keepFormula && priced) {
            ClearRows(page, {17});
            // Builds "=( k correction) * value", leaving out a zero price or an empty correction.
            // With price 5, correction "*2" and value 10 the text is "=( 5 *2 ) * 10".
            Str::CStr formula = "=(";
            if (const long double k = priced->GetPrices(0).GetValue(7); k != 0)
                formula += " " + priced->RoundToText(k, 1004, priceLevel) + " ";
            if (norma && norma->GetPopravs().Contains(7) && !norma->GetPopravs().GetValue(7).text.isEmpty())
                formula += norma->GetPopravs().GetValue(7).text + " ";
            formula += ") * " + priced->RoundToText(element.GetValue(-10), 1001, priceLevel);
            // Row 17 was cleared just above, so if the text is no formula the row is hidden again
            // instead of being output blank.
            if (!PrintFormulaInCell(formula, page, 17, 1, false))
                page.Row(GetRowPos(17)).SetVisible(false);
        }
    }
    // 2. The cost rows.
    const struct {
        int kind;
        const char* param;
        int key;
        const char* name;
    } rows[] = {{52, "ShowZPR", 2, "Зарплата рабочих"},
                {53, "ShowMash", 3, "Эксплуатация машин"},
                {54, "ShowZPM", 4, "в т.ч. зарплата машинистов"},
                {55, "ShowMater", 5, "Материалы"},
                {56, "ShowMaterVspomMontazh", 8005, "в т.ч. Вспомогательные материалы на монтаж"}};
    // A row needs both its flag on the form and a nonzero value.
    for (const auto& r : rows) {
        if (a == -1 || !flag(r.param) || v.GetValue(r.key) == 0)
            continue;
        clearCostRow(page, r.kind, accumulate);
        nameCell(r.kind, lineText(r.name));
        valueCell(r.kind, c, money(v.GetValue(r.key)));
    }
    // 3. Overheads and profit with their rates.
    bool nrsp = false;
    const struct {
        short key;
        const char* param;
        int kind;
    } rates[] = {{301, "ShowNakl", 11}, {302, "ShowPlan", 12}};
    for (const auto& r : rates) {
        if (!flag(r.param) || !norma)
            continue;
        // The rate decides first: a zero rate drops the row. With a rate but a zero amount the row
        // still prints for an ordinary norm and is dropped for a resource-like one.
        const long double rate = norma->GetAccrualRate(r.key, priceLevel);
        if (rate == 0)
            continue;
        const long double amount = v.GetValue(r.key);
        if (amount == 0 && norma->IsResourceLike())
            continue;
        if (a == -1)
            continue;
        nrsp = true;
        clearCostRow(page, r.kind, accumulate);
        nameCell(r.kind, r.key == 301 ? lineText("Накладные расходы")
                         : BaseType.Is4() ? lineText("Плановые накопления / Сметная прибыль")
                                          : lineText("Сметная прибыль"));
        valueCell(r.kind, b, Str::FloatToStr(rate, 20) + "%");
        valueCell(r.kind, c, money(amount));
    }
    // 4. The total with them.
    if (nrsp && a != -1 && flag("ShowTotalWithNRSP")) {
        // Adds both amounts even if just one of the two rate rows was printed: 1000 with overheads
        // of 120 and profit of 80 gives 1200. nrsp makes sure that at least one of those rows
        // stands above the total.
        const long double total = v.GetValue(1) + v.GetValue(301) + v.GetValue(302);
        if (total != 0) {
            clearCostRow(page, 13, accumulate);
            nameCell(13, lineText("Всего с НР и СП"));
            valueCell(13, c, money(total));
        }
    }
    // 5. The coefficients.
    if (d >= 0 && priced) {
        clearCostRow(page, 590, accumulate);
        const LocalSmetaCalculation::CcPrices& k = priced->GetPrices(0);
        page.Cell(GetRowPos(590), d).Text() =
            lineText("  - ") + koefsText(bK1Only, [&](int key) { return k.GetValue(key); });
    }
}

// Outputs rows 501 and 502 as a pair, the code and name above the coefficients, in the cell right
// of the key column. Both are kept with the next row so that a page break does not part them from
// it.
void CtBaseFormWord::PrintIndexCoefficients(const CcSmetaElement& element, CtPage& page, const Str::CStr& key)
{
    const int n = columnOf(key) + 1;
    ClearRows(page, {501, 502});
    page.Row(GetRowPos(501)).SetKeepWithNext(true);
    page.Row(GetRowPos(502)).SetKeepWithNext(true);
    page.Cell(GetRowPos(501), n).Text() = GetNormaKod(element) + "  " + element.GetNaim();
    // An element that is no index line yields 0 for every key, which koefsText prints as
    // coefficients of 1.
    const auto* index = dynamic_cast<const LocalSmetaCalculation::CcSmetaIndex*>(&element);
    page.Cell(GetRowPos(502), n).Text() =
        koefsText(bK1Only, [&](int k) { return index ? index->GetValues().GetValue(k) : 0.0L; });
    OutputPage(page, 0, CtEmptyRow(true, true), CtEmptyRow(true, true));
    HideAllRows(page);
}
