#include "TestEstimateForm.h"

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
    bAskParams = askParams;
    bShowProgress = true;
}

void TestEstimateForm::RegisterParams()
{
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
    calls << QString("PageHeader:%1:%2").arg(info.GetSmetaNaim()).arg(withNumber);
    CtBaseFormWord::PrintPageHeader(page, info, withNumber);
}

void TestEstimateForm::PrintTitle(const CtSmetaInfo& info, bool act, int kind)
{
    calls << QString("Title:%1:%2").arg(info.GetSmetaNaim()).arg(kind);
    if (engineTitle)
        CtBaseFormWord::PrintTitle(info, act, kind);
}

void TestEstimateForm::PrintHeadNotes(const CtSmetaInfo& info, const CcKonzovka*, unsigned char, int, bool, bool,
                                      const CcSmeta&)
{
    calls << "HeadNotes:" + info.GetSmetaNaim();
}

void TestEstimateForm::PrintTableHeader()
{
    calls << "TableHeader";
    writeRow("HEADER", 0);
}

void TestEstimateForm::OnTableHeaderDone()
{
    calls << "TableHeaderDone";
}

void TestEstimateForm::PrintBody(const CcSmeta& smeta)
{
    const QString name = smeta.GetSmetaInfo().GetSmetaNaim();
    calls << "Body:" + name;
    if (resourceList) {
        PrintResourceList();
        return;
    }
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
    for (int i = 0; found != rows.end() && i < found->second; ++i) {
        if (i + 1 == cancelAtRow)
            Feedback().cancel();
        StepProgress(false);
        writeRow(QString("ROW %1 %2").arg(name).arg(i + 1), 0);
    }
}

void TestEstimateForm::PrintLocalEstimateHeading(const CcSmeta& smeta)
{
    calls << "LocalHeading:" + smeta.GetSmetaInfo().GetSmetaNaim();
}

void TestEstimateForm::PrintEnding(const CcKonzovka*, int section, bool final)
{
    calls << QString("Ending:%1:%2:%3").arg(m_endingOf).arg(section).arg(final);
    writeRow("ENDING " + m_endingOf, 0);
}

void TestEstimateForm::PrintSignatures(const CtSmetaInfo& info)
{
    calls << "Signatures:" + info.GetSmetaNaim();
}

void TestEstimateForm::BuildRowTemplate(CtPage& page, int, int)
{
    page.CopyFormat(MainPage);
}

void TestEstimateForm::PrintResourceGroup(const CcResCalc& resCalc, unsigned char priceType, CtPage&, int& counter,
                                          bool equipment)
{
    QStringList codes;
    const bool apart = IsEquipmentApart(resCalc);
    for (const auto& [split, resource] : resCalc.items()) {
        if (equipment ? !resource.IsEquipment()
                      : resource.GetPriceType() != priceType || (apart && resource.IsEquipment()))
            continue;
        codes << resource.GetKod();
        writeRow(QString("RES %1").arg(++counter), 0);
    }
    calls << QString("Group:%1:%2").arg(equipment ? QString("equipment") : QString::number(priceType), codes.join(','));
}

void TestEstimateForm::writeRow(const QString& text, int mode, CtEmptyRow before, CtEmptyRow after)
{
    CtPage page;
    page.CopyFormat(MainPage);
    page.Cell(0, 0).Text() = text;
    OutputPage(page, mode, before, after);
}
