#pragma once
// What the two reports of all adjustments print of one adjustment: the
// element of the report tree handed to the report library ("Сформировать
// отчет", template "BaseAdjust.xml"), and the cell texts of the columns 2 to 19
// of the RTF table ("Экспорт в Word"). Both read the adjustment only.

#include "adjustments/Adjustment.h"

#include <QString>

#include <functional>
#include <vector>

class CcReportElement;

namespace BasAdjust {

// The printable text of stored code parts, a norm's or a resource's
// (PrintableCodes of TMainAdjust.h); empty for no parts.
using ReportCodePrinter = std::function<QString(const CcKodSplit&, bool resource)>;

// The base of overhead and profit of an index: "от ФОТ", "от ПЗ", "от ОЗП",
// "от ЗПМ"; empty outside 0..3.
QString GetNRSPTypeName(int index);

// Row n of an adjustment's element: 0 the element itself, n the n-th child
// under the empty tag, made when first needed (`rows` holds those made).
CcReportElement& GetRowElement(int n, CcReportElement& element, std::vector<CcReportElement*>& rows);

// The attributes of the adjustment on its element and its rows, in the order
// ID, Code, Name, Note, the ranges (OtDo, Ot, Do), AdjName, AdjNote, AdjUnit,
// NR, SP, Opred, the resources (ResCodeOld, ResCodeNew, C1, C2, ResUnit,
// Formula), Nachisl, Poprav, Price; list k on row k.
void FillReportElement(const TAdjustment& adjustment, CcReportElement& element, const ReportCodePrinter& print);

// The cell texts of the RTF table, one function a column (its key in the
// comment). A list cell has a line a member ended by "\n", the last one by
// a blank instead; an empty list gives an empty text. Numbers: 7 decimals at
// most, 0 empty.
class AdjustReportTexts {
public:
    // noShowNumberSbornik: the report's "NoShowNumberSbornikForDiapason",
    // the ranges' codes without what stands before their first "-".
    AdjustReportTexts(ReportCodePrinter print, bool noShowNumberSbornik)
        : m_print(std::move(print)), m_noSbornik(noShowNumberSbornik)
    {
    }

    static QString TextKod(const TAdjustment& a);            // 02_Kod
    static QString TextName(const TAdjustment& a);           // 03_NAME
    static QString TextNameAdj(const TAdjustment& a);        // 04_NameAdj
    static QString TextPrimAdj(const TAdjustment& a);        // 05_PrimAdj
    QString TextRange(const TAdjustment& a) const;           // 06_Range
    QString TextKodesOldRes(const TAdjustment& a) const;     // 07_KodesOldRes
    QString TextKodesNewRes(const TAdjustment& a) const;     // 08_KodesNewRes
    static QString TextEdIzmRes(const TAdjustment& a);       // 09_EdIzmRes
    static QString TextFormulaRashRes(const TAdjustment& a); // 10_FormulaRashRes
    static QString TextC1Res(const TAdjustment& a);          // 11_C1Res
    static QString TextC2Res(const TAdjustment& a);          // 12_C2Res
    static QString TextNachisl(const TAdjustment& a);        // 13_Nachisl
    static QString TextEdIzmAdj(const TAdjustment& a);       // 14_EdIzmAdj
    static QString TextZCHRAdj(const TAdjustment& a);        // 15_ZCHRAdj
    static QString TextPoprAdj(const TAdjustment& a);        // 16_PoprAdj
    static QString TextOprAdj(const TAdjustment& a);         // 17_OprAdj
    static QString TextNaklAdj(const TAdjustment& a);        // 18_NaklAdj
    static QString TextSmetAdj(const TAdjustment& a);        // 19_SmetAdj

private:
    ReportCodePrinter m_print;
    bool m_noSbornik;
};

} // namespace BasAdjust
