/*
 * Takes one estimate from its parameters to a finished RTF document and, separately, lists the
 * resources of a calculation by kind. Run prepares the parameters and MainPage before any output,
 * because the blocks printed later copy their format from that page, and then picks the
 * single-estimate or the object path inside the RunOutput callback. Both paths share the held
 * heading rows with the page output: HeldPage still having rows after a body means that the body
 * printed nothing. The printing hooks therefore depend on the order of calls kept here.
 */
#include "reportengine/CtBaseFormWord.h"

#include "pricing/CcKonzovka.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "pricing/CtSmetaInfo.h"

// CtBaseForm must stay the first base: Params has to be constructed before CtPageOutput receives
// the parameter set taken from it.
CtBaseFormWord::CtBaseFormWord(ui::Feedback& feedback, const Str::CStr& outFile, CcSmeta* smeta, CcResCalc* resCalc)
    : CtBaseForm(feedback, smeta, resCalc), CtPageOutput(Params.Params()), OutFileName(outFile)
{
    CtPageOutput::RtfFile = &RtfWriter;
    CtPageOutput::ColumnKeys = &(CtBaseFormMain::ColumnKeys);
    CtPageOutput::PrintedColumns = &(CtBaseFormMain::PrintedColumns);
    // Virtual dispatch stops at this class during construction, so a derived form has to reset its
    // own fields itself.
    CtBaseFormWord::ResetState();
}

void CtBaseFormWord::ResetState()
{
    CtBaseForm::ResetState();
    bLineWritten = false;
    bRazdelKonzPending = false;
    ReportKind = 0;
    bPriceLevelLines = true;
    bKNotes = true;
}

void CtBaseFormWord::SetParamKeys()
{
    CtBaseForm::SetParamKeys();
    static constexpr std::int32_t widths[8] = {3000, 2000, 3000, 2000, 1000, 1200, 3900, 2000};
    // All eight widths are overwritten, so a form that wants other values sets them after this
    // call.
    for (int i = 0; i < 8; ++i)
        ColWidth[i] = widths[i];
}

void CtBaseFormWord::RegisterParams()
{
    CtBaseForm::RegisterParams();
    Params.Params().Set("KonzShowVozvrat", CtFrmParam("KonzShowVozvrat", false));
    Params.Params().Set("KonzShowNRSPofZPR", CtFrmParam("KonzShowNRSPofZPR", false));
    Params.Params().Set("AutoEnlargePriceColumnWidth", CtFrmParam("AutoEnlargePriceColumnWidth", true));
}

bool CtBaseFormWord::IsEndingWanted(int section, bool flag)
{
    if (!CtBaseForm::IsEndingWanted(section, flag))
        return false;
    // Section -1 is the estimate's own ending and needs no page test. For another section, rows
    // left in SectionPage mean that nothing has printed under its heading yet.
    return section == -1 || SectionPage.RowCount() == 0;
}

void CtBaseFormWord::SetProgressStep()
{
    CtBaseForm::SetProgressStep();
    // The interval is derived from ProgressMax, so the base step has to run first.
    ProgressInterval = ProgressIntervalFor(ProgressMax);
}

const CtBaseFormWord::CcKonzovka* CtBaseFormWord::SelectEnding(const CcSmeta& smeta)
{
    return smeta.GetKonzovka();
}

void CtBaseFormWord::PrintPageHeader(CtPage& page, const CtSmetaInfo& info, bool withNumber)
{
    CtRow& row = page.NewRunningTitleRow();
    CtCell& number = row.Cell(0);
    number.Font().SetSize(16);
    number.SetWidth(ColWidth[0]);
    if (withNumber)
        number.Text() =
            "< " + info.GetStroykaKod() + " * " + info.GetObjectKod() + " * " + info.GetSmetaNumber() + " >";
    CtCell& program = row.Cell(1);
    program.Font().SetSize(14);
    // The middle cell takes what the outer two leave: a text width of 10000 gives 10000 - 3000 -
    // 3000 = 4000.
    program.SetWidth(std::int32_t(page.GetTextWidth()) - ColWidth[0] - ColWidth[2]);
    program.Alignment().SetHorizontal(2);
    program.Text() = QString::fromUtf8("ПК КЛМ (вер.") + ProgramVersion + ")";
    if (Params.Params().Contains("KolontitulShowTelFax") && Params.Params().Get("KolontitulShowTelFax").AsBool())
        program.Text() += " " + info.Contact;
    CtCell& title = row.Cell(2);
    title.Font().SetSize(16);
    title.SetWidth(ColWidth[2]);
    title.Alignment().SetHorizontal(2);
    title.Text() = Title;
    RtfWriter.WriteHeaderFooter(page);
}

bool CtBaseFormWord::Run()
{
    if (!SourceSmeta)
        return false;
    InitFormInfo();
    // Smeta, not SourceSmeta, is dereferenced from here on, so it is tested once PrepareParams has
    // run.
    if (!PrepareParams() || !Smeta)
        return false;
    ShowProgress();
    ApplyPageParams(MainPage, 1.0L);
    PrepareLinePages(MainPage);
    OnEstimateReady(SelectEnding(*Smeta));
    return RunOutput(RtfWriter, OutFileName, MainPage, [this] {
        PrintPageHeader(MainPage, Smeta->GetSmetaInfo(), true);
        if (bObjectMode)
            printObject();
        else
            printDocument();
    });
}

void CtBaseFormWord::printDocument()
{
    const CtSmetaInfo& info = Smeta->GetSmetaInfo();
    PrintTitle(info, bAct, DocumentKind);
    PrintHeadNotes(info, SelectEnding(*Smeta), PriceLevel, bCalcMethod2 ? 2 : 1, bAct, bAct2, *Smeta);
    PrintTableHeader();
    OnTableHeaderDone();
    PrintBody(*Smeta);
    DropHeldPages();
    PrintEnding(SelectEnding(*Smeta), -1, false);
    PrintSignatures(info);
}

void CtBaseFormWord::printObject()
{
    const CtSmetaInfo& info = Smeta->GetSmetaInfo();
    const int count = int(LocalSmetas.size());
    PrintTitle(info, bAct, DocumentKind);
    // An object without local estimates gets only its title and signatures.
    if (count > 0) {
        PrintHeadNotes(info, SelectEnding(*Smeta), PriceLevel, bCalcMethod2 ? 2 : 1, bAct, bAct2, *Smeta);
        PrintTableHeader();
        OnTableHeaderDone();
        if (DocumentKind != 0) {
            // A statement or act of an object takes its body from the first local estimate but its
            // ending from the object estimate.
            PrintBody(*LocalSmetas.front());
            PrintEnding(SelectEnding(*Smeta), -1, true);
        } else {
            for (int i = 0; i < count; ++i) {
                const CcSmeta& local = *LocalSmetas[std::size_t(i)];
                CurrentLocal = i;
                DropHeldPages();
                PrintLocalEstimateHeading(local);
                PrintBody(local);
                // A lone local estimate closes the document with its own ending; the object's
                // ending below is skipped for it, so the totals do not print twice.
                if (count == 1) {
                    DropHeldPages();
                    PrintEnding(SelectEnding(local), -1, true);
                } else if (Params.Params().Get("ShowSmetaKonzPP").AsBool()) {
                    // Read this before the drop: dropping discards the held rows, and afterwards
                    // an estimate that printed nothing would look printed.
                    const bool printed = HeldPage.RowCount() == 0;
                    DropHeldPages();
                    if (printed)
                        PrintEnding(SelectEnding(local), -1, false);
                }
            }
            CurrentLocal = -1;
            if (count > 1)
                PrintEnding(SelectEnding(*Smeta), -1, true);
        }
    }
    PrintSignatures(info);
}

void CtBaseFormWord::PrintResourceList()
{
    CtPage rows;
    rows.CopyFormat(MainPage);
    // The template is built before the test for resources, so BuildRowTemplate runs even when the
    // list stays empty.
    BuildRowTemplate(rows, 0, 0);
    if (!ResCalc)
        return;
    const LocalSmetaCalculation::CcResCalc calc(*ResCalc);
    if (calc.Count() == 0)
        return;
    CtPage heading;
    heading.CopyFormat(MainPage);
    const auto textWidth = std::int32_t(heading.GetTextWidth());
    // The label column takes its width from the template, which lines the group titles up with the
    // resource rows below them.
    const std::int32_t labelWidth = rows.GetColumnWidth(0);
    heading.Cell(0, 0).SetWidth(textWidth);
    heading.Cell(1, 0).SetWidth(labelWidth);
    heading.Cell(1, 0).Shading().SetColor(16);
    heading.Cell(1, 1).SetWidth(textWidth - labelWidth);
    heading.Cell(1, 1).Shading().SetColor(16);
    heading.Cell(1, 1).Font().SetBold(true);
    heading.Cell(1, 1).Font().SetUnderline(true);
    heading.Cell(2, 0).SetWidth(textWidth);

    const CtFrmParams& p = Params.Params();
    const bool showEmpty = p.Contains("RazdelShowIfEmpty") && p.Get("RazdelShowIfEmpty").AsBool();
    int counter = 0;
    // The counter is passed on by reference, so numbering continues from one group to the next.
    // The drop at the end discards a heading whose group printed nothing.
    const auto group = [&](const char* title, unsigned char priceType, bool equipment) {
        heading.Cell(1, 1).Text() = QString::fromUtf8(title);
        OutputPage(heading, 3);
        PrintResourceGroup(calc, priceType, rows, counter, equipment);
        DropHeldPages();
    };
    static const char* const titles[5] = {"Затраты труда рабочих-строителей", "Затраты труда машинистов",
                                          "Машины и механизмы", "Материальные ресурсы",
                                          "Транспортировка грунта по проекту"};
    for (int kind = 1; kind <= 5; ++kind) {
        // Kinds count from 1 and titles from 0: kind 3 takes titles[2], "Машины и механизмы",
        // while its price type comes from the calculation's own table.
        const unsigned char priceType = calc.GetDefPriceTypes().Get(kind);
        if (showEmpty || CountResourcesOfType(calc, priceType) > 0)
            group(titles[kind - 1], priceType, false);
    }
    if (IsEquipmentApart(calc) && (showEmpty || CountEquipment(calc) > 0))
        group("Оборудование", 0, true);
}
