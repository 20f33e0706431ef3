#pragma once
// "Протокол  сравнения двух НБ" (menu "Выпуск"): the chosen protocol files of
// a comparison of two bases, one report tree each (CcCustomReports), handed in
// their order to the report library in one run with the template
// "CustomPartCompare.xml", its settings folder, RAB/DOC and the folder of the
// first chosen file; each document is named after its file. A file that
// exists but cannot be read gets one box naming its path and no document; so
// does one that holds no line of a protocol (its document would be empty).
// When the library fails, "Ошибка при выпуске формы".
//
// May call: CcCustomReports, the port ReportLibrary, TForm1PrintIndexses'
// folders.

#include <QString>

class ComparisonDialogPort;
class ReportLibrary;
class TForm1;

class TForm1ProtocolCompareNB {
public:
    TForm1ProtocolCompareNB(TForm1& form, ReportLibrary& library) : m_form(form), m_library(library) {}

    static const QString kTemplate;   // "CustomPartCompare.xml"
    static const QString kUnreadable; // "Ошибка при чтении файла: " before the path
    static const QString kNothing; // "В файле нет ни одной строки протокола …" before the path

    // The trees handed to the library in one call (one document each); 0
    // when none could be read or the library failed; -1 when no file was
    // chosen.
    int ProtocolComapeNBItem1Click(ComparisonDialogPort& dialogs);

private:
    TForm1& m_form;
    ReportLibrary& m_library;
};
