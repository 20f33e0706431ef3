#pragma once
// "Сравнение ресурсных частей..." (CompareResursPartyItem1 of the menu
// "Проверка"): norm by norm over the chosen range, the resource part of the
// open base (the ТЕР side) against that of a second base (the ГЭСН side),
// handed to the report library with "NBRplNorms.xml": a collection element
// (`Name`), a norm element (`Code`) and one row element a difference. A row
// with both sides for a resource of the same display code (compared lower-
// cased) whose consumption differs by more than 1e-8 or whose unit (trimmed,
// lower-cased) differs; then for "З", "С", "Х" the rows left without a match:
// one row pairing them when each side has exactly one, else one row a side.
// A norm the second base lacks is skipped. Both bases are read through
// read-only readers; the window's position, collection and region stay.
//
// May call: edits' TForm1RplNorms rows, the range of ZamenaRange, secondbase's
// WNormBase and SecondBase, the port ReportLibrary.

#include "comparison/ZamenaRange.h"
#include "core/CcReportElement.h"
#include "edits/TForm1RplNorms.h"
#include "ground/PositionRecords.h"
#include "secondbase/SecondBase.h"

#include <memory>
#include <vector>

class ComparisonDialogPort;
class ReportLibrary;
class TForm1;

// The replacement-table dialog as a caller sets it up.
struct ZamenaDialogParams {
    bool switchOn = false, switchEnabled = true, switchVisible = true;
    QString caption, switchCaption, section;
};

class TForm1CompareResursParty {
public:
    TForm1CompareResursParty(TForm1& form, ReportLibrary& library) : m_form(form), m_library(library) {}

    static const QString kTemplate; // "NBRplNorms.xml"
    static ZamenaDialogParams DialogParams();

    // The second base's rows of a norm as they are compared: their display
    // codes lower-cased and their consumptions beside the rows; kept across
    // norms so their room is reused.
    struct OtherRows {
        std::vector<TForm1RplNorms::stRV> rows;
        std::vector<QString> lowerKod;
        std::vector<long double> rash;
        void Add(TForm1RplNorms::stRV row, long double value);
        void Clear();
    };
    // The first row of `other` whose display code equals the row's, both
    // lower-cased: both marked matched, `found` its index; true when the
    // consumptions are within 1e-8 and the units agree trimmed and
    // lower-cased. False with `found` -1 without such a row.
    static bool FindResursInParty(PositionRecords::RV& row, OtherRows& other, int& found);

    // The tree over the range; null when a base cannot be read or the run
    // was cancelled.
    std::unique_ptr<CcReportElement> BuildCompareResursParty(const zamena::Choice& choice, const SecondBase& second);
    // The tree handed to the report library: false when there is none, or
    // when the library fails ("Ошибка при выпуске формы").
    bool CompareResursParty(const zamena::Choice& choice, const SecondBase& second);
    // The command: the dialog, the second base (kept in Install2/Rayon2),
    // the run. -1 when the user ended it, else 1 handed over, 0 not.
    int CompareResursPartyItem1Click(ComparisonDialogPort& dialogs);

private:
    TForm1& m_form;
    ReportLibrary& m_library;
};
