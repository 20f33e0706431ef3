#pragma once
// "Выборка ресурсов (по старой технологии)..." (VyborkaResursItem1 of
// "Выпуск"): each norm of the range priced by the calculation engine in the
// current region, its labour, material and machine lines (open or closed as
// asked, with C1 when asked) summed by split code into one resource
// calculation, printed as the requirement list "PotrebResurs"
// ("PotrebResursEh" with ExtendedForm) through the output form dispatcher.
// The range by categories takes the collections whose categories are ticked,
// as the selection dialog shows. The window's record and rows are put back
// after each norm; the current region stays.
//
// May call: the calculation's gathering and pricing, the range of zamena,
// secondbase's WNormBase, the output form dispatcher.

#include "comparison/ZamenaRange.h"

class SampleDialogPort;
class TForm1;
namespace LocalSmetaCalculation {
class CcResCalc;
}

struct OldSampleParams {
    zamena::Choice choice;
    int otkrZakr = 2; // 0 open, 1 closed, else all
    bool checkC1 = false;
    bool kodGesn = false;
    bool extended = false;
};

class TForm1VyborkaResursOld {
public:
    explicit TForm1VyborkaResursOld(TForm1& form) : m_form(form) {}

    // The six price-type intervals (З 0-999 Г, З 1000-9999 Ж, Х И, М from 401
    // М, П М, С М) and the default price types of the requirement list.
    static void SetPriceTypes(LocalSmetaCalculation::CcResCalc& calc);

    // The requirement list of the range in the current region; false when
    // the base cannot be read or the user cancelled. The engine's CcExc
    // passes through.
    bool BuildPotreb(const OldSampleParams& params, LocalSmetaCalculation::CcResCalc& calc);

    // The compact dialog, then the list. -1 when the user ended it, 0 when no
    // document was written, 1 written.
    int VyborkaResursItem1Click(SampleDialogPort& dialogs);

private:
    TForm1& m_form;
};
