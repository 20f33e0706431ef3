#pragma once
// "Протокол  сравнения двух НБ" (menu "Выпуск"): the chosen protocol files of
// a comparison of two bases, one report tree each (CcCustomReports), handed in
// their order to the report library with the template
// "CustomPartCompare.xml", its settings folder and RAB/DOC. Without the
// library, or when it fails, "Ошибка при выпуске формы" and nothing more.
//
// May call: CcCustomReports, the port ReportLibrary, TForm1PrintIndexses'
// folders.

#include <QString>

class ComparisonDialogPort;
class TForm1;

class TForm1ProtocolCompareNB {
public:
    explicit TForm1ProtocolCompareNB(TForm1& form) : m_form(form) {}

    static const QString kTemplate; // "CustomPartCompare.xml"

    // The documents made; -1 when no file was chosen.
    int ProtocolComapeNBItem1Click(ComparisonDialogPort& dialogs);

private:
    TForm1& m_form;
};
