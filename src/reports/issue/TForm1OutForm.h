#pragma once
// TForm1OutForm: the output form dispatcher every printing command ends in
// (MakeOutForm). One table row a form key (keys compared exactly, in table
// order): the form it makes, the header it stamps with the program's version
// and contact line, and whether the dispatcher names, runs and opens an RTF
// document in SM_R/RAB/DOC or the form writes and shows its workbook itself.
//
// 1. Only an RTF row makes a unique document name (an empty file); a run that
//    fails or is cancelled removes it, so no empty or partial document stays.
// 2. A key no row has makes nothing and shows nothing.
// 3. The caller keeps its model, estimate and resource calculation; only the
//    two stamped texts of the row's header change.
// 4. SM_R/RAB/DOC is made with its parents; when it cannot be, one box
//    "Невозможно создать директорию: " and the folder, and nothing else.
// 5. The contact line is [Program] Contacts of kalmora.ini (empty when not set).
// 6. A model error of a form's run is one box "Ошибка" with its text, and no
//    document.

#include "core/CStr.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CtBaseFormMain;
class RayonsFromFile;
class TForm1;
class WorkHorizParamsEditor;
namespace ui {
class Feedback;
}
namespace LocalSmetaCalculation {
class CcSbornik;
class CcSmeta;
class CcResCalc;
class CtSmetaInfo;
} // namespace LocalSmetaCalculation
namespace PrintSbor {
class CSbornik;
class CSbornikMech;
} // namespace PrintSbor
namespace nsPrintSbor {
class TSbornik;
class TRazdSbornik;
} // namespace nsPrintSbor

// What a caller hands the dispatcher: the model its key prints.
struct OutFormInput {
    LocalSmetaCalculation::CcSbornik* priceList = nullptr; // "Forma1", "Forma1_Gorizont", "Forma1_Vertical"
    PrintSbor::CSbornik* collection = nullptr;             // "SbornikWRazdWithoutB8", its workbook
    LocalSmetaCalculation::CcSmeta* smeta = nullptr;       // "PotrebResurs", "PotrebResursEh"
    LocalSmetaCalculation::CcResCalc* resCalc = nullptr;   // the same two
    bool zones = false;                                    // the zone column, for the keys that read it
    bool spreadsheet = false;                              // "Forma1_Gorizont" as a workbook
    nsPrintSbor::TSbornik* release = nullptr;              // "Sbornik", "MultiSbornik": a release file read
    nsPrintSbor::TRazdSbornik* releaseRazd = nullptr;      // "SbornikWRazd", "SbornikWRazdMultiZon"
    QString priceDate;                                     // "SbornikEnlarge2": the base's price date, or none
    PrintSbor::CSbornikMech* machines = nullptr;           // "FormaMech"
};

// What a form is made from besides the caller's input.
struct OutFormContext {
    ui::Feedback& feedback;
    Str::CStr outFile; // the document (an RTF row) or the name whose folder the workbook goes to
    const RayonsFromFile& rayons;
    bool kodGesn = false;   // [PrintSbornik] KodGESN, for the workbooks
    Str::CStr settingsFile; // the program settings file
    WorkHorizParamsEditor* workHorizEditor = nullptr;
};

struct OutFormRow {
    enum class Output { Rtf, Workbook };
    enum class Sheet { Any, Off, On }; // the spreadsheet flag the row asks
    const char* key;
    Sheet sheet;
    Output output;
    // The header to stamp; null when the row stamps none or the input lacks it.
    std::function<LocalSmetaCalculation::CtSmetaInfo*(const OutFormInput&)> header;
    // The form, or null when the input lacks the model.
    std::function<std::unique_ptr<CtBaseFormMain>(const OutFormInput&, const OutFormContext&)> make;
};

// The rows in the order they are tried.
const std::vector<OutFormRow>& OutFormTable();
// The row of a key with the spreadsheet flag; null when none matches.
const OutFormRow* FindOutFormRow(const QString& key, bool spreadsheet);

class TForm1OutForm {
public:
    explicit TForm1OutForm(TForm1& form) : m_form(form) {}

    // The width dialog of the unit-rate workbook; none: its defaults stand.
    void SetWorkHorizEditor(WorkHorizParamsEditor* editor) { m_workHorizEditor = editor; }

    // Runs the form of the key over the input. True when a document was
    // written (an RTF document then opened), false otherwise. Exceptions of a
    // form pass to the caller after what was made here is released (and an
    // RTF row's document removed); a model error of a print model is one
    // box "Ошибка" with its text, and false.
    bool MakeOutForm(const OutFormInput& input, const QString& key);

    // The output folder SM_R/RAB/DOC (no trailing separator).
    QString OutputFolder() const;
    // The document an RTF run wrote last (empty before one, or when it failed).
    const QString& WrittenFile() const { return m_written; }

private:
    TForm1& m_form;
    WorkHorizParamsEditor* m_workHorizEditor = nullptr;
    QString m_written;
};
