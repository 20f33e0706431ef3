#pragma once
// "Выборка ресурсов..." (VyborkaResursNewItem1 of "Выпуск"): the regions, the
// selection dialog, then the sample of the range (ResourceSample.h) handed to
// the report library with "NBSampleRes.xml".
//
// May call: the sample's walk, the port ReportLibrary.

#include "reports/issue/sample/ResourceSample.h"

class SampleDialogPort;
class ReportLibrary;
class TForm1;

class TForm1VyborkaResurs {
public:
    TForm1VyborkaResurs(TForm1& form, ReportLibrary& library) : m_form(form), m_library(library) {}

    static const QString kSection;  // "VyborkaResurs"
    static const QString kTemplate; // "NBSampleRes.xml"

    // The settings of the section after the dialog, with the chosen collections.
    static resource_sample::Params ReadParams(const TForm1& form, const std::vector<stSborniki>& chosen);

    // -1 when the user ended it (no region, several not confirmed, the
    // dialog cancelled, the walk cancelled); 0 when nothing went out ("Ошибка
    // при выпуске формы" said so); 1 handed to the library.
    int VyborkaResursNewItem1Click(SampleDialogPort& dialogs);

    // The tree to the library, "Ошибка при выпуске формы" on any failure.
    static bool Issue(TForm1& form, ReportLibrary& library, const CcReportElement& root);

private:
    TForm1& m_form;
    ReportLibrary& m_library;
};
