// The opening and closing blocks of an estimate document an RTF form prints:
// the title block, the notes under it (K coefficients, the ending's header
// lines, the technical-economic indicator, the price level), the heading of
// a local estimate inside an object estimate and the signatures.

#include "reportengine/CtBaseFormWord.h"

#include "core/Rounding.h"
#include "pricing/CcKonzovka.h"
#include "pricing/CcSmeta.h"
#include "pricing/CtSmetaInfo.h"

namespace {

QString headText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A cell of the row with its width, text and horizontal alignment (0 left,
// 1 centre, 2 right).
CtCell& put(CtPage& page, int row, int column, std::int32_t width, const Str::CStr& value, int align = 0)
{
    CtCell& cell = page.Cell(row, column);
    cell.SetWidth(width);
    cell.Text() = value;
    // Alignment 0 is not written, so the cell keeps the alignment it already has.
    if (align)
        cell.Alignment().SetHorizontal(static_cast<unsigned char>(align));
    return cell;
}

QString twoDigits(int n)
{
    // Pads to two places: 3 gives "03" and 12 stays "12".
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

// The rows are collected in one page and written by a single OutputPage at the end. r is the last
// row used, so it starts at -1 and the first ++r gives row 0. With UseKS2Shapka on, the KS-2 head
// replaces the whole block, including the basis line.
void CtBaseFormWord::PrintTitle(const CtSmetaInfo& info, bool act, int documentKind)
{
    if (flag("UseKS2Shapka")) {
        PrintKS2Head(info);
        return;
    }
    CtPage page;
    page.CopyFormat(MainPage);
    const auto width = std::int32_t(page.GetTextWidth());
    page.SetColumnWidth(0, width);
    int r = -1;
    bool something = false;
    // Adds a row with one cell across the text width and returns that cell, so a caller can go on
    // to make it bold.
    const auto full = [&](const Str::CStr& value, int align = 0) -> CtCell& {
        return put(page, ++r, 0, width, value, align);
    };
    // The parties depend on the member bAct, the wording of the titles further down on the
    // argument act; printDocument and printObject pass bAct for it.
    if (bAct) {
        for (const auto& [label, name] : {std::pair{headText("Заказчик:"), info.GetZakazchik()},
                                          std::pair{headText("Подрядчик:"), info.GetPodryadchik()}}) {
            put(page, ++r, 0, ColWidth[5], label);
            put(page, r, 1, width - ColWidth[5], name);
        }
        something = true;
    }
    // The Hide parameter wins over everything. Without it an empty number still prints its label,
    // as a line to fill in, unless the HideIfEmpty parameter is on too. The date, the names and
    // the basis follow the same rule.
    if (!flag("DogovorNumHide") && (!info.GetDogovorNumber().isEmpty() || !flag("DogovorNumHideIfEmpty"))) {
        full(headText("Номер договора: ") + info.GetDogovorNumber());
        something = true;
    }
    if (!flag("DogovorDateHide") && (!info.GetDogovorDate().isEmpty() || !flag("DogovorDateHideIfEmpty"))) {
        full(headText("Дата договора: ") + info.GetDogovorDate());
        something = true;
    }
    // The blank row only separates: with no parties and no contract lines above it, it is left
    // out.
    if (something)
        full(Str::CStr());
    page.SetColumnWidth(0, ColWidth[1]);
    page.SetColumnWidth(1, width - ColWidth[1]);
    const auto named = [&](const char* hide, const char* hideIfEmpty, const char* label, const Str::CStr& name) {
        if (flag(hide) || (name.isEmpty() && flag(hideIfEmpty)))
            return;
        // The blank row comes after the hide test, so a hidden name leaves no gap behind.
        full(Str::CStr());
        put(page, ++r, 0, ColWidth[1], headText(label), 2);
        put(page, r, 1, width - ColWidth[1], name);
    };
    named("NaimStroykaHide", "NaimStroykaHideIfEmpty", "Стройка:", info.GetStroykaNaim());
    named("NaimObjectHide", "NaimObjectHideIfEmpty", "Объект:", info.GetObjectNaim());
    page.SetColumnWidth(0, width);
    full(Str::CStr());
    // With AddToSmetaNaimNA on, a name such as "отопление" prints as "на отопление".
    const Str::CStr name = (flag("AddToSmetaNaimNA") ? headText("на ") : QString()) + info.GetSmetaNaim();
    // A document kind takes precedence; ReportKind is consulted only when documentKind is 0. Kinds
    // 1 to 5 index the table from 0, so kind 2 takes kinds[1]. A value outside the known ranges
    // leaves the title row empty.
    if (documentKind != 0 || ReportKind != 0) {
        static const char* const kinds[] = {"ВЕДОМОСТЬ ПОТРЕБНЫХ РЕСУРСОВ", "ЛОКАЛЬНЫЙ РЕСУРСНЫЙ СМЕТНЫЙ РАСЧЕТ",
                                            "ФАКТИЧЕСКИЙ РАСХОД РЕСУРСОВ",
                                            "ОТЧЕТ О РАСХОДЕ ОСНОВНЫХ МАТЕРИАЛОВ В СТРОИТЕЛЬСТВЕ В СОПОСТАВЛЕНИИ С "
                                            "РАСХОДОМ,",
                                            "ЛОКАЛЬНАЯ РЕСУРСНАЯ ВЕДОМОСТЬ"};
        Str::CStr title;
        if (documentKind >= 1 && documentKind <= 5)
            title = headText(kinds[documentKind - 1]);
        else if (documentKind == 0 && ReportKind == 1)
            title = headText("ОТЧЕТ");
        else if (documentKind == 0 && ReportKind == 2)
            title = headText("АКТ ПРИЕМКИ ВЫПОЛНЕННЫХ РАБОТ");
        else if (documentKind == 0 && ReportKind == 3)
            title = headText("АКТ ВЫПОЛНЕННЫХ РАБОТ");
        full(title, 1).Font().SetBold(true);
        // The title of kind 4 is one sentence split over two rows: the table holds the part up to
        // the comma and this row the rest.
        if (documentKind == 4)
            full(headText("ОПРЕДЕЛЕННЫМ ПО ПРОИЗВОДСТВЕННЫМ НОРМАМ"), 1).Font().SetBold(true);
        if (documentKind == 0 && ReportKind == 1) {
            full(headText("О РАСХОДЕ ОСНОВНЫХ РЕСУРСОВ В СТРОИТЕЛЬСТВЕ"), 1);
            // Four Latin capital H, as the form has always printed them.
            full(headText("В СОПОСТАВЛЕHИИ С РАСХОДОМ, ОПРЕДЕЛЕHHЫМ ПО HОРМАМ"), 1);
        }
        // An object with several local estimates has no single local number to name, so this line
        // is left out for it. An act names its plan number in any case.
        if (act || !bObjectMode || LocalSmetas.size() <= 1)
            full((act ? headText("  к Плану производства № ") : headText("  к Локальной смете № ")) +
                     info.GetSmetaNumber(),
                 1);
        full(name, 1);
    } else {
        full((act ? headText("АКТ ВЫПОЛНЕННЫХ РАБОТ № ") : headText("ЛОКАЛЬНАЯ СМЕТА № ")) + info.GetSmetaNumber(), 1)
            .Font()
            .SetBold(true);
        full(name, 1);
    }
    if (!flag("OsnovanieHide") && (!info.GetOsnovanie().isEmpty() || !flag("OsnovanieHideIfEmpty"))) {
        page.SetColumnWidth(0, width);
        full(headText("Основание: ") + info.GetOsnovanie());
    }
    OutputPage(page, 0);
}

// Gathers the notes in one page, with r as the last row used. A null ending skips both the header
// lines and the indicator. The choice of thousands made for the header lines carries over to the
// indicator; with AddToShapkaKonzLines off it stays at roubles.
void CtBaseFormWord::PrintHeadNotes(const CtSmetaInfo& info, const CcKonzovka* ending, unsigned char priceLevel,
                                    int calcMethod, bool act, bool act2, const CcSmeta& smeta)
{
    namespace lc = LocalSmetaCalculation;
    CtPage page;
    page.CopyFormat(MainPage);
    const auto width = std::int32_t(page.GetTextWidth());
    int r = -1;
    const auto full = [&](const Str::CStr& value) { put(page, ++r, 0, width, value); };
    // The legend applies only at price level 2 with calculation method 1 and a base that is not M.
    // With bK1Only one coefficient covers all direct costs, so its line replaces the three
    // separate ones.
    if (!BaseType.IsM() && bKNotes && priceLevel == 2 && calcMethod == 1) {
        if (bK1Only) {
            full(headText("К1 - коэффициент пересчета прямых затрат."));
        } else {
            full(headText("К2 - коэффициент пересчета основной заработной платы;"));
            full(headText("К3 - коэффициент пересчета эксплуатации строительных машин;"));
            full(headText("К5 - коэффициент пересчета стоимости материалов."));
        }
    }
    // The value and unit columns are fixed and the name takes the rest: 10000 - 2000 - 1000 = 7000
    // with the default widths.
    const std::int32_t nameWidth = width - ColWidth[3] - ColWidth[4];
    const auto valueRow = [&](const Str::CStr& name, const Str::CStr& value, const Str::CStr& unit) {
        put(page, ++r, 0, nameWidth, name, 2);
        put(page, r, 1, ColWidth[3], value, 2).Font().SetBold(true);
        put(page, r, 2, ColWidth[4], unit).Font().SetBold(true);
    };
    bool thousands = false;
    if (ending && flag("AddToShapkaKonzLines")) {
        const lc::CcShapka& shapka = ending->GetShapka();
        // The automatic choice is made over all lines before any is printed, so the block never
        // mixes scales. One line of 1000000 or more switches them all: 1200000 becomes 1200 and
        // 5000 becomes 5. If the largest is 999999, nothing is scaled.
        if (flag("ShapkaKonzLinesEIAuto")) {
            for (const auto& [key, line] : shapka.items())
                thousands = thousands || line.GetPrices(priceLevel).GetValue(1) >= 1000000;
        } else {
            thousands = flag("ShapkaKonzLinesEI1000");
        }
        for (const auto& [key, line] : shapka.items()) {
            long double v = line.GetPrices(priceLevel).GetValue(1);
            // Rounding comes before scaling and before the zero test, so an amount that rounds to
            // zero is left out as well.
            const bool rounded = line.GetKod().startsWith(u'C');
            if (rounded)
                v = rounding::RoundValue(v, 3);
            if (thousands)
                v *= 0.001L;
            // Leaving here, before valueRow advances r, means that a skipped line leaves no empty
            // row.
            if (v == 0)
                continue;
            Str::CStr unit = line.GetEdIzm();
            if (!thousands) {
                unit = unit.toUpper().trimmed();
                // The amount is not scaled in this branch, so the prefix for thousands must go:
                // "тыс. руб" is matched in capitals, loses its first four characters and prints as
                // "руб".
                if (unit.startsWith(headText("ТЫС.")))
                    unit = line.GetEdIzm().trimmed().mid(4).trimmed();
            }
            const Str::CStr value =
                thousands ? Str::FloatToStr(v, 3, Str::GroupDigits) : line.ValueText(v, rounded ? 1 : 5, priceLevel);
            valueRow(line.GetNaim(), value, unit);
        }
    }
    if (ending && flag("AddToShapkaEconomPokazat")) {
        const auto& p = smeta.GetParams();
        const long double q = p.Contains(lc::cSmeta::spPrintValue) ? p.GetNumber(lc::cSmeta::spPrintValue) : 0;
        // A missing or zero quantity skips the whole indicator, which also keeps q from being a
        // zero divisor below.
        if (q != 0) {
            full(Str::CStr());
            valueRow(headText("Технико-экономический показатель:"), Str::FloatToStr(q, 20),
                     p.Contains(lc::cSmeta::spPrintValueCaption) ? p.GetText(lc::cSmeta::spPrintValueCaption)
                                                                 : Str::CStr());
            const lc::CcShapka& shapka = ending->GetShapka();
            const lc::CcShapLine* total = nullptr;
            // A main line of -1 means that none is chosen, and the first line stands in. A chosen
            // number that is not in the block leaves total null.
            if (shapka.GetMainLine() == -1)
                total = shapka.Count() > 0 ? &shapka.items().begin()->second : nullptr;
            else if (shapka.Contains(shapka.GetMainLine()))
                total = &shapka.items().at(shapka.GetMainLine());
            const long double v = total ? total->GetPrices(priceLevel).GetValue(1) : 0;
            // A null total gives v = 0, so total is never dereferenced below when there is no
            // line. The quantity row above has been added by then and stays.
            if (v != 0) {
                // Example: a total of 2500000 over a quantity of 500 gives 5 in thousands of
                // roubles, or 5000 in roubles.
                if (thousands)
                    valueRow(headText("Расчетный показатель на единицу ТЭП:"),
                             Str::FloatToStr(v * 0.001L / q, 4, Str::GroupDigits), headText("тыс. руб"));
                else
                    valueRow(headText("Расчетный показатель на единицу ТЭП:"), total->ValueText(v / q, 1, priceLevel),
                             headText("руб"));
            }
        }
    }
    // r goes in by reference, so the price line lands under the last row and the closing row
    // follows it. With the price-level lines off, r comes back unchanged.
    if (BaseType.IsM())
        PrintPriceLevelM(page, r, info, act, act2);
    else
        PrintPriceLevel(page, r, info, act, act2);
    // A paragraph outside the table, in the smallest type, ends the table at almost no height and
    // keeps a table that follows from joining it.
    CtRow& last = page.Row(++r);
    last.SetTableRow(false);
    page.Cell(r, 0).Font().SetSize(1);
    OutputPage(page, 0);
}

void CtBaseFormWord::PrintPriceLevel(CtPage& page, int& row, const CtSmetaInfo& info, bool act, bool act2)
{
    if (!bPriceLevelLines)
        return;
    const int month = info.GetPricePeriod();
    Str::CStr date;
    // A period of 3 starts the date as "03.", ready for the year to follow. With 0 the date is
    // still empty when MakeQuarterText receives it.
    if (month != 0)
        date = twoDigits(month) + ".";
    MakeQuarterText(date, month, Str::CStr(), headText("-го"), headText(" квартала "));
    // The ending of the word agrees with the document: an act is masculine in Russian, an estimate
    // feminine.
    Str::CStr line = act || act2 ? headText("Составлен в ") : headText("Составлена в ");
    // Without a price year, or at price level 1 under the second calculation method, the line
    // speaks of basis prices and the date built above is not used.
    if (info.GetPriceYear() == 0 || (PriceLevel == 1 && bCalcMethod2))
        line += headText("базисных ценах.");
    else
        line += headText("ценах ") + date + QString::number(info.GetPriceYear()) + headText(" г.");
    put(page, ++row, 0, std::int32_t(page.GetTextWidth()), line);
}

void CtBaseFormWord::PrintPriceLevelM(CtPage& page, int& row, const CtSmetaInfo& info, bool act, bool act2)
{
    if (!bPriceLevelLines)
        return;
    Str::CStr line = act || act2 ? headText("Составлен в ") : headText("Составлена в ");
    // The current level is dated only when both year and month are set: month 3 of 2008 gives
    // "уровне цен по состоянию на 03.2008 г". The full stop is added once, after the branches.
    if (!bCurrentPrices)
        line += headText("базисном уровне цен 1998 года");
    else if (info.GetPriceDateYear() > 0 && info.GetPriceDateMonth() > 0)
        line += headText("уровне цен по состоянию на ") + twoDigits(info.GetPriceDateMonth()) + "." +
                QString::number(info.GetPriceDateYear()) + headText(" г");
    line += ".";
    put(page, ++row, 0, std::int32_t(page.GetTextWidth()), line);
}

void CtBaseFormWord::PrintLocalEstimateHeading(const CcSmeta& smeta)
{
    // Shading is on by default and can be switched off only in object mode, where a lone local
    // estimate has a parameter of its own.
    bool grey = true;
    if (bObjectMode)
        grey = flag(LocalSmetas.size() == 1 ? "GraySmetaPPSingle" : "GraySmetaPP");
    const CtSmetaInfo& info = smeta.GetSmetaInfo();
    CtPage page;
    page.CopyFormat(MainPage);
    const auto width = std::int32_t(page.GetTextWidth());
    // Keep-with-next on the blank row and on both text rows ties the heading to what follows, so a
    // page break does not leave it alone at the bottom.
    page.Row(0).SetKeepWithNext(true);
    page.Cell(0, 0).SetWidth(width);
    const Str::CStr texts[2] = {"N = < " + info.GetStroykaKod() + " * " + info.GetObjectKod() + " * " +
                                    info.GetSmetaNumber() + " >",
                                info.GetSmetaNaim()};
    for (int r = 1; r <= 2; ++r) {
        page.Row(r).SetKeepWithNext(true);
        CtCell& first = page.Cell(r, 0);
        if (grey)
            first.Shading().SetColor(16);
        // The first cell's width is not set here but read as the page supplies it; the bold cell
        // takes the rest of the line.
        const std::int32_t firstWidth = first.GetWidth();
        CtCell& cell = page.Cell(r, 1);
        cell.SetWidth(width - firstWidth);
        cell.Font().SetBold(true);
        if (grey)
            cell.Shading().SetColor(16);
        cell.Text() = texts[r - 1];
        // The name is indented by fifteen times the cell's present left spacing, which sets it off
        // from the number above; a spacing of 0 would stay 0.
        if (r == 2)
            cell.Spacing().SetLeft(cell.Spacing().GetLeft() * 15);
    }
    // The rows are held here, not written. printObject later tells from HeldPage whether the body
    // released them.
    OutputPage(page, 1, CtEmptyRow(), CtEmptyRow(true, true));
}

// Row 0 is a plain paragraph ahead of the table, and r is the last row used. Two signatures take
// rows 1 and 3 with the blank row 2 between them, and the closing paragraph becomes row 4.
void CtBaseFormWord::PrintSignatures(const CtSmetaInfo& info)
{
    CtPage page;
    page.CopyFormat(MainPage);
    const auto width = std::int32_t(page.GetTextWidth());
    page.SetColumnWidth(0, ColWidth[6]);
    page.SetColumnWidth(1, ColWidth[7]);
    page.SetColumnWidth(2, width - ColWidth[6] - ColWidth[7]);
    page.Row(0).SetTableRow(false);
    page.Cell(0, 0);
    int r = 0;
    bool any = false;
    const auto sign = [&](const QString& label, const Str::CStr& name) {
        // The gap goes before every signature but the first, so none trails after the last.
        // Touching the three cells gives the blank row the same columns as its neighbours.
        if (any) {
            ++r;
            for (int c = 0; c < 3; ++c)
                page.Cell(r, c);
        }
        ++r;
        page.Cell(r, 0).Text() = label;
        page.Cell(r, 0).Alignment().SetHorizontal(2);
        // The middle cell is created but left empty: it is the space to sign in.
        page.Cell(r, 1);
        page.Cell(r, 2).Text() = name;
        any = true;
    };
    const struct {
        const char* flag;
        const char* label;
        Str::CStr name;
    } signatures[] = {
        {"PodpisShowSostavlena", "Составлена:", info.GetSostavlena()},
        {"PodpisShowGlavInzhKomplProj", "Главный инженер комплексного проекта:", info.GetGlavInzhProekta()},
        {"PodpisShowGlavInzh", "Главный инженер:", info.GetGlavInzh()},
        {"PodpisShowSostavil", "Составил:", info.GetSostavil()},
        {"PodpisShowProveril", "Проверил:", info.GetProveril()},
    };
    // The order of the table is the order on paper. Only the parameter decides whether a line
    // prints; an empty name still gets its label and a place to sign.
    for (const auto& s : signatures)
        if (flag(s.flag))
            sign(headText(s.label), s.name);
    // The two lines for handing over and accepting the work belong to every act and have no
    // parameter to turn them off.
    if (bAct) {
        sign(headText("Работу сдал:"), info.GetRabotuSdal());
        sign(headText("Работу принял:"), info.GetRabotuPrinyal());
    }
    // With signatures, a tiny paragraph closes the table. Without any, row 0 is all there is, and
    // it is shrunk so that the block takes hardly any height.
    if (any) {
        page.Row(++r).SetTableRow(false);
        page.Cell(r, 0).Font().SetSize(1);
    } else {
        page.Cell(0, 0).Font().SetSize(1);
    }
    OutputPage(page, 0);
}

namespace {

void boxed(CtCell& cell)
{
    cell.Borders().SetLeft(true, 1);
    cell.Borders().SetRight(true, 1);
    cell.Borders().SetTop(true, 1);
    cell.Borders().SetBottom(true, 1);
}

} // namespace

// Builds the form as a grid of rows whose cell widths add up to the text width t. The boxes on the
// right have fixed widths and the left column absorbs the difference, so t has to exceed 8000 for
// the act's rows to have a left cell at all.
void CtBaseFormWord::PrintKS2Head(const CtSmetaInfo& info)
{
    CtPage page;
    page.CopyFormat(MainPage);
    // Cells are centred vertically by default; the form's helpers and a few cells override this
    // with 0 for top or 2 for bottom.
    page.DefaultAlignment().SetVertical(1);
    const auto t = std::int32_t(page.GetTextWidth());
    const auto cell = [&](int row, int column, std::int32_t width, const Str::CStr& value = Str::CStr(),
                          int align = 0) -> CtCell& { return put(page, row, column, width, value, align); };
    // The helpers return the cell they were given, so they can be wrapped around cell() and the
    // result can still be adjusted.
    const auto box = [&](CtCell& c) -> CtCell& {
        boxed(c);
        return c;
    };
    const auto underline = [&](CtCell& c) -> CtCell& {
        c.Borders().SetBottom(true, 1);
        return c;
    };
    const auto bottom = [&](CtCell& c) -> CtCell& {
        c.Alignment().SetVertical(2);
        return c;
    };
    // The form's name and approval.
    cell(0, 0, t - 6200).Alignment().SetVertical(0);
    cell(0, 1, 6200,
         headText("Унифицированная форма № KС-2") + u'\n' +
             headText("Утверждена постановлением Госкомстата России от 11.11.1999 № 100"));
    // The code boxes and the parties.
    const std::int32_t a = t - 4000, b = 1000, c = 3000;
    // a + b + c equals t. With t = 10000 the columns are 6000, 1000 and 3000. A row with a long
    // label joins the first two into 7000, so its box stays in the same right-hand column.
    cell(1, 0, a);
    cell(1, 1, b);
    box(cell(1, 2, c, headText("Kод"), 1));
    cell(2, 0, a + b, headText("Форма по ОKУД"), 2);
    box(cell(2, 1, c, "0322005", 1));
    // Each party takes two rows, the title and then the name with its box, which is why the calls
    // below step by 2 from row 3 and end at row 12. A number with a code label beside it is set
    // left, one without a label is centred.
    const auto party = [&](int row, const char* title, const Str::CStr& name, const char* code,
                           const Str::CStr& number) {
        bottom(cell(row, 0, t, headText(title)));
        underline(cell(row + 1, 0, a, name));
        cell(row + 1, 1, b, headText(code), 2);
        box(cell(row + 1, 2, c, number, *code ? 0 : 1));
    };
    // The investor's name is passed empty, which leaves an underlined blank to fill in.
    party(3, "Инвестор", Str::CStr(), "по ОKПО", Str::CStr());
    party(5, "Заказчик (Генподрядчик)", info.GetZakazchik(), "по ОKПО", Str::CStr());
    party(7, "Подрядчик(Субподрядчик)", info.GetPodryadchik(), "по ОKПО", Str::CStr());
    party(9, "Стройка:", info.GetStroykaNaim(), "", info.GetStroykaKod());
    party(11, "Объект:", info.GetObjectNaim(), "", info.GetObjectKod());
    cell(13, 0, a + b, headText("Вид деятельности по ОKДП"), 2);
    box(cell(13, 1, c));
    cell(14, 0, a, headText("Договор подряда (контракта)"), 2);
    box(cell(14, 1, b, headText("номер"), 1));
    box(cell(14, 2, c));
    cell(15, 0, a, Str::CStr(), 2);
    box(cell(15, 1, b, headText("дата"), 1));
    // The date box is split into three cells of 1000 that together match the 3000 box above.
    for (int i = 0; i < 3; ++i)
        box(cell(15, 2 + i, c / 3));
    cell(16, 0, a + b, headText("Вид операции"), 2);
    box(cell(16, 1, c));
    // The act's number, date and period.
    const std::int32_t a2 = t - 8000, b2 = 2000, c2 = 1000, d2 = 1500;
    // Vertical merge 1 starts a merged cell and 2 continues it, so "А К Т" covers rows 17 to 19.
    // The widths again add up to t: t - 8000, twice 2000, 1000 and twice 1500.
    CtCell& act = bottom(cell(17, 0, a2, headText("А К Т"), 2));
    act.Font().SetBold(true);
    act.Spacing().SetRight(200);
    act.SetVMerge(1);
    for (const auto& [column, label] : {std::pair{1, "Hомер документа"}, std::pair{2, "Дата составления"}}) {
        CtCell& head = box(cell(17, column, b2, headText(label), 1));
        head.Alignment().SetVertical(1);
        head.SetVMerge(1);
    }
    cell(17, 3, c2).SetVMerge(1);
    // The period heading is as wide as the two cells "с" and "по" that stand under it in row 18.
    CtCell& period = box(cell(17, 4, 2 * d2, headText("Отчетный период"), 1));
    period.Alignment().SetVertical(1);
    // Continuation cells repeat the widths of row 17, because a vertical merge needs the cell
    // edges to line up from row to row.
    for (int row = 18; row <= 19; ++row) {
        cell(row, 0, a2).SetVMerge(2);
        cell(row, 3, c2).SetVMerge(2);
    }
    // The number and date headings merge over rows 17 and 18 only; row 19 needs separate boxes for
    // the values.
    box(cell(18, 1, b2)).SetVMerge(2);
    box(cell(18, 2, b2)).SetVMerge(2);
    box(cell(18, 4, d2, headText("с"), 1));
    box(cell(18, 5, d2, headText("по"), 1));
    // Only the act's number is filled in; the date and both ends of the period stay as empty
    // boxes.
    box(cell(19, 1, b2, info.GetSmetaNumber(), 1));
    box(cell(19, 2, b2));
    box(cell(19, 4, d2));
    box(cell(19, 5, d2));
    // The title and the cost line.
    cell(20, 0, t, ReportKind == 3 ? headText("ВЫПОЛHЕHHЫХ РАБОТ") : headText("О ПРИЕМKЕ ВЫПОЛHЕHHЫХ РАБОТ"), 1)
        .Font()
        .SetBold(true);
    cell(21, 0, t, headText("Сметная (договорная) стоимость в соответствии с договором подряда (субподряда)"));
    // The underlined cell leaves room to write the amount and stops 500 short of the margin, where
    // "руб." follows on the same row.
    underline(cell(22, 0, t - 500));
    cell(22, 1, 500, headText("руб."));
    cell(23, 0, t);
    OutputPage(page, 0);
}
