/*
 * Drives the Word estimate engine through its overrides and leaves two traces: the strings in
 * calls and the rows handed to OutputPage. Section overrides record themselves first and then
 * write a simple row or, with fullDocument, use the engine's own printing. SelectEnding stores the
 * estimate's name for OnEstimateReady and PrintEnding, which receive no information record, so it
 * has to run before them for the right name to appear. The public fields choose what is printed
 * and are read when the matching override runs. In full mode the body, its cost lines and the
 * numbered heading share the six columns set up by BuildRowTemplate.
 */
#include "TestEstimateForm.h"

#include "pricing/CcKonzovka.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "pricing/CtSmetaInfo.h"

TestEstimateForm::TestEstimateForm(ui::Feedback& feedback, const Str::CStr& out, CcSmeta* smeta, CcResCalc* resCalc)
    : CtBaseFormWord(feedback, out, smeta, resCalc)
{
}

void TestEstimateForm::InitFormInfo()
{
    Section = "TestEstimateForm";
    Title = "Test estimate";
    // Copied once, so askParams has to be set before InitFormInfo runs; a later change does not
    // reach bAskParams.
    bAskParams = askParams;
    bShowProgress = true;
}

void TestEstimateForm::RegisterParams()
{
    // The base registers its parameters first so that the two lists below have the last word. A
    // key named in both lists ends up on, because flagsOn is applied second.
    CtBaseFormWord::RegisterParams();
    for (const QString& key : flagsOff)
        Params.Params().Set(key, CtFrmParam(key, false));
    for (const QString& key : flagsOn)
        Params.Params().Set(key, CtFrmParam(key, true));
    SetParamsSection(Section);
}

bool TestEstimateForm::EditParams()
{
    calls << "EditParams";
    // No dialog is opened: the field answers in place of the user, and false plays a cancelled
    // dialog.
    return dialogAnswer;
}

const CtBaseFormWord::CcKonzovka* TestEstimateForm::SelectEnding(const CcSmeta& smeta)
{
    m_endingOf = smeta.GetSmetaInfo().GetSmetaNaim();
    return CtBaseFormWord::SelectEnding(smeta);
}

void TestEstimateForm::OnEstimateReady(const CcKonzovka*)
{
    calls << "Ready:" + m_endingOf;
}

void TestEstimateForm::PrintPageHeader(CtPage& page, const CtSmetaInfo& info, bool withNumber)
{
    // The flag is recorded as a number, so an estimate named A with numbering gives
    // "PageHeader:A:1".
    calls << QString("PageHeader:%1:%2").arg(info.GetSmetaNaim()).arg(withNumber);
    CtBaseFormWord::PrintPageHeader(page, info, withNumber);
}

void TestEstimateForm::PrintTitle(const CtSmetaInfo& info, bool act, int kind)
{
    calls << QString("Title:%1:%2").arg(info.GetSmetaNaim()).arg(kind);
    // engineTitle brings in the engine's title alone, while the other sections stay in their
    // simple form.
    if (engineTitle || fullDocument)
        CtBaseFormWord::PrintTitle(info, act, kind);
}

void TestEstimateForm::PrintHeadNotes(const CtSmetaInfo& info, const CcKonzovka* ending, unsigned char priceLevel,
                                      int method, bool act, bool act2, const CcSmeta& smeta)
{
    calls << "HeadNotes:" + info.GetSmetaNaim();
    if (fullDocument)
        CtBaseFormWord::PrintHeadNotes(info, ending, priceLevel, method, act, act2, smeta);
}

void TestEstimateForm::PrintTableHeader()
{
    calls << "TableHeader";
    // The six-column heading needs both flags. fullDocument without columnNumbers still gets the
    // single HEADER row.
    if (!fullDocument || !columnNumbers) {
        writeRow("HEADER", 0);
        return;
    }
    CtPage keys; // the column keys of the template
    // Called for its side effect: it fills CtBaseFormMain::ColumnKeys with the six keys. The page
    // itself is never output.
    BuildRowTemplate(keys, 0, 0);
    CtPage page;
    page.CopyFormat(MainPage);
    // These widths repeat those in BuildRowTemplate, 9900 in total. Change both arrays together,
    // or the heading no longer lines up with the body.
    static const std::int32_t widths[] = {500, 1800, 4000, 900, 1200, 1500};
    static const char* const names[] = {"N", "KOD", "NAIM", "ED", "KOL", "COST"};
    for (int c = 0; c < 6; ++c) {
        page.SetColumnWidth(c, widths[c]);
        page.Cell(0, c).Text() = names[c];
        SetGridBorders(page.Cell(0, c).Borders(), -1);
    }
    // The map this points to was filled by the BuildRowTemplate call above, so that call has to
    // stay ahead of the numbers row.
    CtPageOutput::ColumnKeys = &this->CtBaseFormMain::ColumnKeys;
    int last = -1, counter = 0;
    AddColumnNumbersRow(page, last, counter);
    OutputPage(page, 0);
}

void TestEstimateForm::OnTableHeaderDone()
{
    calls << "TableHeaderDone";
}

void TestEstimateForm::PrintBody(const CcSmeta& smeta)
{
    const QString name = smeta.GetSmetaInfo().GetSmetaNaim();
    calls << "Body:" + name;
    // The modes are tried in a fixed order: resource list, full document, sections, plain rows.
    // The first that applies prints alone, so resourceList wins even when fullDocument is set.
    if (resourceList) {
        PrintResourceList();
        return;
    }
    if (fullDocument) {
        printElements(smeta);
        return;
    }
    // An entry with an empty vector still counts as found and prints nothing, not even the HEADING
    // row. {2, 0} for A gives SECTION A 1, ROW A 1.1, ROW A 1.2 and SECTION A 2, plus an END row
    // for each section where IsEndingWanted agrees.
    if (const auto found = sections.find(name); found != sections.end()) {
        for (std::size_t k = 0; k < found->second.size(); ++k) {
            const int section = int(k) + 1;
            writeRow(QString("SECTION %1 %2").arg(name).arg(section), 3, CtEmptyRow(true));
            for (int i = 0; i < found->second[k]; ++i)
                writeRow(QString("ROW %1 %2.%3").arg(name).arg(section).arg(i + 1), 0, CtEmptyRow(true),
                         CtEmptyRow(true));
            if (IsEndingWanted(section, false))
                writeRow(QString("END OF SECTION %1").arg(section), 0, CtEmptyRow(true), CtEmptyRow(true));
        }
        return;
    }
    writeRow("HEADING " + name, 1);
    const auto found = rows.find(name);
    // An estimate without an entry prints its heading and no rows; the found test also keeps the
    // end iterator from being read.
    for (int i = 0; found != rows.end() && i < found->second; ++i) {
        // The request is made before StepProgress and before the row is written: with cancelAtRow
        // 3, rows 1 and 2 are already out.
        if (i + 1 == cancelAtRow)
            Feedback().cancel();
        StepProgress(false);
        writeRow(QString("ROW %1 %2").arg(name).arg(i + 1), 0);
    }
}

void TestEstimateForm::PrintLocalEstimateHeading(const CcSmeta& smeta)
{
    calls << "LocalHeading:" + smeta.GetSmetaInfo().GetSmetaNaim();
    if (fullDocument)
        CtBaseFormWord::PrintLocalEstimateHeading(smeta);
}

void TestEstimateForm::PrintEnding(const CcKonzovka* ending, int section, bool final)
{
    calls << QString("Ending:%1:%2:%3").arg(m_endingOf).arg(section).arg(final);
    if (fullDocument) {
        // A null ending is recorded in calls but prints nothing in full mode; the simple mode
        // never looks at the pointer.
        if (ending)
            printEndingLines(*ending, section);
        return;
    }
    writeRow("ENDING " + m_endingOf, 0);
}

void TestEstimateForm::PrintSignatures(const CtSmetaInfo& info)
{
    calls << "Signatures:" + info.GetSmetaNaim();
    if (fullDocument)
        CtBaseFormWord::PrintSignatures(info);
}

void TestEstimateForm::BuildRowTemplate(CtPage& page, int, int)
{
    page.CopyFormat(MainPage);
    if (!fullDocument)
        return;
    static const char* const keys[] = {"Num", "Kod", "Naim", "Ed", "Kol", "Cost"};
    static const std::int32_t widths[] = {500, 1800, 4000, 900, 1200, 1500};
    // The template is built again for every norm, so the keys are cleared and refilled with the
    // same six values each time.
    CtBaseFormMain::ColumnKeys.Clear();
    for (int c = 0; c < 6; ++c) {
        CtBaseFormMain::ColumnKeys.SetValue(c, keys[c]);
        page.SetColumnWidth(c, widths[c]);
    }
    int row = 0;
    // The position in this list is the row number: 15 takes row 0, 585 row 1 and 1001 row 18.
    // printElements relies on row 0 being the main line of a norm.
    for (const int kind : {15, 585, 586, 587, 16, 17, 52, 53, 54, 55, 56, 11, 12, 13, 14, 590, 501, 502, 1001}) {
        for (int c = 0; c < 6; ++c)
            SetGridSideBorders(page.Cell(row, c).Borders());
        // Rows start hidden, so an unused kind leaves no blank line; whoever fills a row has to
        // make it visible.
        page.Row(row).SetVisible(false);
        SetRowPos(kind, row++);
    }
}

void TestEstimateForm::printElements(const CcSmeta& smeta)
{
    // This local page hides the member map of the same name. It is the working template shared by
    // the lines that follow each norm.
    CtPage rows;
    BuildRowTemplate(rows, 0, 0);
    const auto& list = smeta.GetElements();
    int section = 0;
    int number = 0;
    for (int i = 0; i < int(list.Count()); ++i) {
        const CcSmetaElement& e = *list.At(i);
        // Skipped before the counter moves, so hidden norms leave no gap in the numbering.
        if (e.IsHidden())
            continue;
        switch (e.GetKind()) {
        case CcSmetaElement::kRazdel:
            PrintSection(smeta, section, e, "Num");
            break;
        case CcSmetaElement::kIndex:
            PrintIndexCoefficients(e, rows, "Num");
            break;
        case CcSmetaElement::kNorma: {
            // The cast is unchecked and rests on GetKind alone: an element of kind kNorma has to
            // be a CcNorma.
            const auto& norma = static_cast<const LocalSmetaCalculation::CcNorma&>(e);
            const LocalSmetaCalculation::CcPrices& total = norma.GetQuantityPrices(PriceLevel);
            CtPage line;
            BuildRowTemplate(line, 0, 0);
            line.Row(0).SetVisible(true);
            // The texts stand in the order of the column keys, Num to Cost. Only norms raise the
            // number; sections and index lines do not.
            const Str::CStr texts[] = {QString::number(++number),
                                       GetNormaKodWithNote(norma),
                                       norma.GetNaim(),
                                       norma.GetEdIzm(),
                                       norma.RoundToText(norma.GetValue(-10), 1001, PriceLevel),
                                       norma.RoundToText(total.GetValue(1), 1014, PriceLevel)};
            for (int c = 0; c < 6; ++c)
                line.Cell(0, c).Text() = texts[c];
            OutputPage(line, 0);
            PrintVolumeFormula(norma, rows, "Naim");
            PrintPopravki(rows, norma, "Naim");
            PrintExcludedResources(rows, norma, "Naim");
            LocalSmetaCalculation::CcValues values;
            for (const auto& [key, value] : total.items())
                values.SetValue(key, value);
            FillNormaCostRows(norma, values, rows, 2, 3, 5, -1, PriceLevel, false);
            OutputPage(rows, 0);
            // The same page serves the next norm, so its rows are hidden again once they are out;
            // otherwise the old cost lines would be printed a second time.
            HideAllRows(rows);
            PrintNormaSplitLine(rows, i, list, false);
            break;
        }
        default:
            break;
        }
    }
    // Closes the last section, which has no following section heading to do it. It runs for an
    // empty estimate too, with section still 0.
    PrintSectionEnding(smeta, section);
}

void TestEstimateForm::printEndingLines(const CcKonzovka& ending, int section)
{
    CtPage page;
    page.CopyFormat(MainPage);
    const auto width = std::int32_t(page.GetTextWidth());
    page.Cell(0, 0).SetWidth(width);
    page.Cell(0, 0).Text() = MakeTotalTitle(QString::fromUtf8("ИТОГО ПО СМЕТЕ"), false, bAct, section);
    page.Cell(0, 0).Font().SetBold(true);
    int r = 0;
    const bool hideZero = Params.Params().Get("KonzHideIfZeroValue").AsBool();
    for (const auto& [key, line] : ending.items()) {
        if (!IsEndingLineWanted(line, section))
            continue;
        const long double value = line.GetRazdelPrices(section, PriceLevel).GetValue(1);
        // The unrounded value is compared, so only an exact zero is dropped.
        if (hideZero && value == 0)
            continue;
        // Raised only after both filters, so skipped lines leave no empty rows; row 0 is the
        // title, and the first wanted line lands in row 1.
        ++r;
        page.Cell(r, 0).SetWidth(width - 2000);
        page.Cell(r, 0).Text() = AccrualValueText(AddAccrualInfo(line.GetNaim(), line, section, PriceLevel), line, ",");
        page.Cell(r, 1).SetWidth(2000);
        page.Cell(r, 1).Alignment().SetHorizontal(2);
        page.Cell(r, 1).Text() = ending.ValueText(value, 1014, PriceLevel, false);
    }
    OutputPage(page, 0, CtEmptyRow(true), CtEmptyRow(true));
}

void TestEstimateForm::PrintResourceGroup(const CcResCalc& resCalc, unsigned char priceType, CtPage&, int& counter,
                                          bool equipment)
{
    QStringList codes;
    const bool apart = IsEquipmentApart(resCalc);
    for (const auto& [split, resource] : resCalc.items()) {
        // For the equipment group the price type is ignored. For the other groups equipment is
        // left out only when it is listed apart; otherwise it stays with its price type, so no
        // resource drops out of the list.
        if (equipment ? !resource.IsEquipment()
                      : resource.GetPriceType() != priceType || (apart && resource.IsEquipment()))
            continue;
        codes << resource.GetKod();
        // The counter belongs to the caller and runs on: after a group of two rows the next group
        // starts at RES 3.
        writeRow(QString("RES %1").arg(++counter), 0);
    }
    // Recorded even for an empty group, which leaves nothing after the last colon. Both texts are
    // put in by one arg call, so a percent sign in a code is not taken for a placeholder.
    calls << QString("Group:%1:%2").arg(equipment ? QString("equipment") : QString::number(priceType), codes.join(','));
}

void TestEstimateForm::writeRow(const QString& text, int mode, CtEmptyRow before, CtEmptyRow after)
{
    CtPage page;
    page.CopyFormat(MainPage);
    page.Cell(0, 0).Text() = text;
    OutputPage(page, mode, before, after);
}
