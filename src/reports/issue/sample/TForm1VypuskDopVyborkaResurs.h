#pragma once
// "Выпуск дополнений по выборкам ресурсов..." (DopVyborkaResursNewItem1 of
// "Выпуск"): the closed labour, material and machine resources the norms of a
// range use, in the open base and in a previous edition of it, as added,
// changed or deleted, handed to the report library with "NBSampleRes.xml".
//
// 1. Both bases are read through read-only readers: nothing of the previous
//    edition is written, no index of it verified or built.
// 2. A resource the edition's norms use but which has no position there is
//    absent from it: the open base's resource is an addition.
// 3. Codes compare as their 1251 bytes; prices within 1e-8 are equal
//    (labour and materials C1, machines C1 and C2).
//
// May call: secondbase's WNormBase, the range of zamena, the sample tree,
// the port ReportLibrary.

#include "comparison/ZamenaRange.h"
#include "core/CcReportElement.h"
#include "secondbase/SecondBase.h"

#include <memory>

class ComparisonDialogPort;
class ReportLibrary;
class TForm1;

class TForm1VypuskDopVyborkaResurs {
public:
    TForm1VypuskDopVyborkaResurs(TForm1& form, ReportLibrary& library) : m_form(form), m_library(library) {}

    // The tree over the range in the window's current region; null when a
    // base cannot be read or the user cancelled.
    std::unique_ptr<CcReportElement> BuildVypuskDopVyborkaResurs(const zamena::Choice& choice,
                                                                 const SecondBase& previous);

    // The command: the previous edition and its region, the range dialog,
    // then the tree to the report library. -1 when the user ended it; 0 when
    // nothing went out ("Ошибка при выпуске формы"); 1 handed over.
    int DopVyborkaResursNewItem1Click(ComparisonDialogPort& dialogs);

private:
    TForm1& m_form;
    ReportLibrary& m_library;
};
