#pragma once
// "Выпуск таблиц замены ресурсов..." (PrintTableZamenaResursItem1 of
// "Выпуск"): norm by norm over the chosen range, every resource row whose
// replacement chain started from another resource or consumption, handed to
// the report library with "NBRplNorms.xml": a collection element
// (`SbornikType` when one applies, `SbornikNumber`, `Name`), a norm element
// (`Code`, `Name`) and one row element a listed row (the row's side as TER,
// the replaced resource as GESN). Without a replacement history of the open
// base the command says so and issues nothing. The base is read through a
// read-only reader; the window's position, collection and region stay.
//
// May call: the row test of ZamenaTables, the range of ZamenaRange,
// secondbase's WNormBase, the port ReportLibrary.

#include "comparison/ZamenaRange.h"
#include "core/CcReportElement.h"
#include "secondbase/SecondBase.h"

#include <memory>

class ComparisonDialogPort;
class ReportLibrary;
class TForm1;
struct ZamenaDialogParams;

class TForm1PrintTableZamenaResurs {
public:
    TForm1PrintTableZamenaResurs(TForm1& form, ReportLibrary& library) : m_form(form), m_library(library) {}

    static const QString kNoHistory; // "В текущей нормативной базе нет протокола замены ресурсов."

    // The tree over the range; null when the base or its history cannot be
    // read, or the run was cancelled. `noHistory` tells the base has none.
    // With `second` (the ФЕР side) the root gets UseEtalonNB "1" and a row
    // whose replaced resource the second base's history replaces by another
    // one that the second base holds gets FERCode, FERRash, FERUnit and
    // FERName; a second base without its history gives no ФЕР side.
    std::unique_ptr<CcReportElement> BuildPrintTableZamenaResurs(const zamena::Choice& choice,
                                                                 bool* noHistory = nullptr,
                                                                 const SecondBase* second = nullptr);

    static ZamenaDialogParams DialogParams();
    // The command: the range dialog, with bUseEtalonNB of its section the
    // second base through the port (kept in Install2/Rayon2), then the tree handed to the report
    // library with "NBRplNorms.xml". -1 when the user ended it; 0 when
    // nothing was handed over (no history: its box; the library failing:
    // "Ошибка при выпуске формы"); 1 handed over.
    int PrintTableZamenaResursItem1Click(ComparisonDialogPort& dialogs);

private:
    TForm1& m_form;
    ReportLibrary& m_library;
};
