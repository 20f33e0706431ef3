#pragma once
// "Выпуск дополнений по таблицам замены ресурсов..." (VypuskDopTableZamenaResursItem1
// of "Выпуск"): the norms whose replacements are new ("Add"), changed
// ("Change") or gone ("Delete") against a previous edition of the base, each
// with the rows of its effective replacements (as the print of replacement
// tables lists them), handed to the report library with "NBRplNorms.xml".
// Both bases are read through read-only readers; a base without
// ZEN\r_zamena.dbf counts as an empty history and nothing is created there.
//
// May call: the row test of ZamenaTables, the range of ZamenaRange,
// secondbase's WNormBase and CompareZamenaPoz, the port ReportLibrary.

#include "comparison/ZamenaRange.h"
#include "core/CcReportElement.h"
#include "secondbase/SecondBase.h"

#include <memory>

class ComparisonDialogPort;
class ReportLibrary;
class TForm1;
struct ZamenaDialogParams;

class TForm1VypuskDopTableZamenaResurs {
public:
    TForm1VypuskDopTableZamenaResurs(TForm1& form, ReportLibrary& library) : m_form(form), m_library(library) {}

    static const QString kSection; // "PrintDopTableZamenaResurs"

    // The tree over the range: first pass over the open base ("Change" when
    // both histories hold the norm and their net replacements differ, "Add"
    // when only the open base's does; written only with a listed row), then
    // over the previous edition ("Delete": only its history holds the norm).
    // Basket positions are skipped on both sides. The root gets IsAddon "1".
    // Null when a base cannot be read or the run was cancelled.
    std::unique_ptr<CcReportElement> BuildVypuskDopTableZamenaResurs(const zamena::Choice& choice,
                                                                     const SecondBase& previous);

    static ZamenaDialogParams DialogParams();
    // The opening of the additions' commands: the previous edition and its
    // region, then the range dialog of `params` and the choice it stored.
    // False when the user ended it.
    static bool ChoosePreviousAndRange(TForm1& form, ComparisonDialogPort& dialogs, const ZamenaDialogParams& params,
                                       SecondBase& previous, zamena::Choice& choice);
    // The command: the previous edition and its region, the range dialog,
    // then the tree to the report library. -1 when the user ended it; 0 when
    // nothing was handed over (the library failing: "Ошибка при выпуске
    // формы"); 1 handed over.
    int VypuskDopTableZamenaResursItem1Click(ComparisonDialogPort& dialogs);

private:
    TForm1& m_form;
    ReportLibrary& m_library;
};
