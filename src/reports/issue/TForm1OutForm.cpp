/*
 * Turns a form key and a set of print models into a finished document. A static table pairs a key
 * and the spreadsheet flag with two callbacks: one finds the header to stamp, the other builds the
 * form. MakeOutForm looks the row up, prepares the folder and file name, stamps the header, builds
 * the form and runs it. The header must be stamped before the form is built and run, and the form
 * must be gone before its file is opened or deleted. The callbacks answer null when the input
 * lacks their model, which ends the run without a document.
 */
#include "reports/issue/TForm1OutForm.h"

#include "core/WDirFile.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "pricing/CcSmeta.h"
#include "reportengine/COutFile.h"
#include "reportengine/RayonsFromFile.h"
#include "reports/collections/CtExcelOutFrmVypuskWorkHoriz.h"
#include "reports/collections/CtOutFrmSbor.h"
#include "reports/collections/CtOutFrmSborWithRazd.h"
#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"
#include "reports/collections/CtOutFrmSborWithoutB8VarMontazh.h"
#include "reports/collections/PrintSborModel.h"
#include "reports/collections/ReleaseReaders.h"
#include "reports/enlarged/CtOutFrmSborEnlarg2.h"
#include "reports/enlarged/CtOutFrmSborEnlarge.h"
#include "reports/enlarged/machines/CtOutFrmSbornikMech.h"
#include "reports/pricelists/CcSbornik.h"
#include "reports/pricelists/CtExcelOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/CtOutFrmVypusk.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayon.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/CtOutResPotreb.h"
#include "reports/pricelists/CtOutResPotrebEx.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>

using LocalSmetaCalculation::CtSmetaInfo;
using Output = OutFormRow::Output;
using Sheet = OutFormRow::Sheet;

namespace {

// The five header functions have one shape so that a table row can name them directly. A missing
// model gives null, which MakeOutForm takes as nothing to stamp. The pointer refers into the
// caller's model, so stamping changes that model and not a copy.
CtSmetaInfo* priceListHeader(const OutFormInput& in)
{
    return in.priceList ? &in.priceList->GetSmetaInfo() : nullptr;
}
CtSmetaInfo* collectionHeader(const OutFormInput& in)
{
    return in.collection ? &in.collection->GetSmetaInfo() : nullptr;
}
CtSmetaInfo* smetaHeader(const OutFormInput& in)
{
    return in.smeta ? &in.smeta->GetSmetaInfo() : nullptr;
}
CtSmetaInfo* releaseHeader(const OutFormInput& in)
{
    return in.release ? &in.release->GetSmetaInfo() : nullptr;
}
CtSmetaInfo* releaseRazdHeader(const OutFormInput& in)
{
    return in.releaseRazd ? &in.releaseRazd->GetSmetaInfo() : nullptr;
}

// Returns the base pointer type whatever form is built. The row lambdas need this: it gives both
// branches of their conditional one type, the null branch included, and that type matches the
// signature of OutFormRow::make.
template <typename Form, typename... Args> std::unique_ptr<CtBaseFormMain> made(Args&&... args)
{
    return std::make_unique<Form>(std::forward<Args>(args)...);
}

// Rows are tried in the order they are pushed here, and the first that fits the key and the flag
// wins. A Sheet::Any row placed before an Off or On row of the same key would therefore hide it.
// The make callbacks test their model pointer before dereferencing it, and a new row must do the
// same.
std::vector<OutFormRow> makeTable()
{
    std::vector<OutFormRow> rows;
    rows.push_back(
        {"Forma1", Sheet::Any, Output::Rtf, priceListHeader, [](const OutFormInput& in, const OutFormContext& c) {
             return in.priceList ? made<CtOutFrmVypusk>(c.feedback, c.outFile, *in.priceList, c.settingsFile) : nullptr;
         }});
    // This key has two rows. With the spreadsheet flag off it builds the RTF form here, with the
    // flag on the workbook form of the next row, which also takes the KodGESN setting.
    rows.push_back({"Forma1_Gorizont", Sheet::Off, Output::Rtf, priceListHeader,
                    [](const OutFormInput& in, const OutFormContext& c) {
                        return in.priceList
                                   ? made<CtOutFrmVypuskWithRayonHoriz>(c.feedback, c.outFile, *in.priceList, &c.rayons)
                                   : nullptr;
                    }});
    rows.push_back({"Forma1_Gorizont", Sheet::On, Output::Workbook, priceListHeader,
                    [](const OutFormInput& in, const OutFormContext& c) {
                        return in.priceList ? made<CtExcelOutFrmVypuskWithRayonHoriz>(
                                                  c.feedback, c.outFile, *in.priceList, &c.rayons, c.kodGesn)
                                            : nullptr;
                    }});
    rows.push_back({"Forma1_Vertical", Sheet::Any, Output::Rtf, priceListHeader,
                    [](const OutFormInput& in, const OutFormContext& c) {
                        return in.priceList
                                   ? made<CtOutFrmVypuskWithRayon>(c.feedback, c.outFile, *in.priceList, &c.rayons)
                                   : nullptr;
                    }});
    // Both resource-need rows test the estimate alone. The resource calculation is handed on as
    // the pointer the caller gave, so a caller of these keys has to set both fields.
    rows.push_back(
        {"PotrebResurs", Sheet::Any, Output::Rtf, smetaHeader, [](const OutFormInput& in, const OutFormContext& c) {
             return in.smeta ? made<CtOutResPotreb>(c.feedback, c.outFile, in.resCalc, in.smeta) : nullptr;
         }});
    rows.push_back(
        {"PotrebResursEh", Sheet::Any, Output::Rtf, smetaHeader, [](const OutFormInput& in, const OutFormContext& c) {
             return in.smeta ? made<CtOutResPotrebEx>(c.feedback, c.outFile, in.resCalc, in.smeta) : nullptr;
         }});
    rows.push_back(
        {"Sbornik", Sheet::Any, Output::Rtf, releaseHeader, [](const OutFormInput& in, const OutFormContext& c) {
             return in.release ? made<CtOutFrmSbor>(c.feedback, c.outFile, *in.release) : nullptr;
         }});
    rows.push_back(
        {"MultiSbornik", Sheet::Any, Output::Rtf, releaseHeader, [](const OutFormInput& in, const OutFormContext& c) {
             return in.release ? made<CtOutFrmSborMultiZon>(c.feedback, c.outFile, *in.release, &c.rayons) : nullptr;
         }});
    // The zone column follows the caller's flag in this row, while the next row passes true to the
    // same form class.
    rows.push_back({"SbornikWRazd", Sheet::Any, Output::Rtf, releaseRazdHeader,
                    [](const OutFormInput& in, const OutFormContext& c) {
                        return in.releaseRazd ? made<CtOutFrmSborWithRazd>(c.feedback, c.outFile, *in.releaseRazd,
                                                                           in.zones, &c.rayons)
                                              : nullptr;
                    }});
    // The zone column whatever the caller's flag.
    rows.push_back({"SbornikWRazdMultiZon", Sheet::Any, Output::Rtf, releaseRazdHeader,
                    [](const OutFormInput& in, const OutFormContext& c) {
                        return in.releaseRazd
                                   ? made<CtOutFrmSborWithRazd>(c.feedback, c.outFile, *in.releaseRazd, true, &c.rayons)
                                   : nullptr;
                    }});
    rows.push_back({"SbornikWRazdWithoutB8", Sheet::Any, Output::Rtf, collectionHeader,
                    [](const OutFormInput& in, const OutFormContext& c) {
                        // The empty pointer is spelled out with its type because the lambda has
                        // several return statements: a bare nullptr would give them different
                        // deduced types and not compile.
                        if (!in.collection)
                            return std::unique_ptr<CtBaseFormMain>();
                        // A collection of equipment mounting has its own variant.
                        if (in.collection->GetTypeSbornik() == 1)
                            return made<CtOutFrmSborWithoutB8VarMontazh>(c.feedback, c.outFile, *in.collection);
                        return made<CtOutFrmSborWithRazdWithoutB8>(c.feedback, c.outFile, *in.collection);
                    }});
    rows.push_back({"SbornikWRazdWithoutB8_LorvikExcel", Sheet::Any, Output::Workbook, collectionHeader,
                    [](const OutFormInput& in, const OutFormContext& c) {
                        return in.collection
                                   ? made<CtExcelOutFrmVypuskWorkHoriz>(c.feedback, c.outFile, *in.collection,
                                                                        &c.rayons, c.kodGesn, c.workHorizEditor)
                                   : nullptr;
                    }});
    // The enlarged form needs the derived CSbornikE model, but the input carries the base pointer.
    // The cast yields null both for no model and for a collection of another class, and either way
    // no form is made. The header callback looks at the base pointer alone, so a collection of
    // another class is still stamped before the run ends.
    rows.push_back({"SbornikEnlarge", Sheet::Any, Output::Rtf, collectionHeader,
                    [](const OutFormInput& in, const OutFormContext& c) {
                        const auto* enlarged = dynamic_cast<const PrintSbor::CSbornikE*>(in.collection);
                        return enlarged ? made<CtOutFrmSborEnlarge>(c.feedback, c.outFile, *enlarged) : nullptr;
                    }});
    rows.push_back({"SbornikEnlarge2", Sheet::Any, Output::Rtf, collectionHeader,
                    [](const OutFormInput& in, const OutFormContext& c) {
                        return in.collection
                                   ? made<CtOutFrmSborEnlarg2>(c.feedback, c.outFile, *in.collection, in.priceDate)
                                   : nullptr;
                    }});
    // The machine collection stamps no header.
    rows.push_back({"FormaMech", Sheet::Any, Output::Rtf, nullptr, [](const OutFormInput& in, const OutFormContext& c) {
                        return in.machines ? made<CtOutFrmSbornikMech>(c.feedback, c.outFile, *in.machines) : nullptr;
                    }});
    return rows;
}

} // namespace

// The table is built on the first call and kept until the program ends. Since it is const and
// never resized, the row pointers FindOutFormRow hands out stay valid.
const std::vector<OutFormRow>& OutFormTable()
{
    static const std::vector<OutFormRow> table = makeTable();
    return table;
}

const OutFormRow* FindOutFormRow(const QString& key, bool spreadsheet)
{
    for (const OutFormRow& row : OutFormTable()) {
        if (key != QLatin1String(row.key))
            continue;
        // An Any row fits either flag value; otherwise On must meet true and Off must meet false.
        // For "Forma1_Gorizont" with the flag true, the Off row gives false == true and is passed
        // over, then the On row gives true == true and is returned.
        if (row.sheet == Sheet::Any || (row.sheet == Sheet::On) == spreadsheet)
            return &row;
    }
    return nullptr;
}

QString TForm1OutForm::OutputFolder() const
{
    QString smr = PartOf<MainWindowState>(m_form).SmrDir;
    // Removes every trailing slash so that the join below adds exactly one: "D:/SM_R//" becomes
    // "D:/SM_R/RAB/DOC".
    while (smr.endsWith(u'/'))
        smr.chop(1);
    return smr + QStringLiteral("/RAB/DOC");
}

bool TForm1OutForm::MakeOutForm(const OutFormInput& input, const QString& key)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Cleared before the first possible return, so WrittenFile cannot show the document of an
    // earlier run after an unknown key, a failure or a workbook run.
    m_written.clear();
    const OutFormRow* row = FindOutFormRow(key, input.spreadsheet);
    if (!row)
        return false;
    const QString folder = OutputFolder();
    // Qt's mkpath also succeeds when the folder already exists, so the box appears just for a
    // folder that really cannot be made.
    if (!QDir().mkpath(folder)) {
        ui::messageBox(QStringLiteral("Невозможно создать директорию: ") + folder, state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    const bool rtf = row->output == Output::Rtf;
    // An RTF name is reserved as a unique file in the folder. A workbook row gets a plain path
    // such as ".../RAB/DOC/Forma1_Gorizont", and no file is made for it here.
    const QString outFile = rtf ? MakeUniqueOutFileName(folder, key, QStringLiteral(".rtf")) : folder + u'/' + key;
    // Whatever ends the run, a document that was not written leaves no file.
    bool written = false;
    // The guard holds references, so it sees the value "written" has when the function ends, not
    // the false it starts with. It is declared before the form and is therefore destroyed after
    // it, also when an exception passes through: the form is released before its file is deleted.
    struct Removal {
        const QString& path;
        const bool& written;
        bool rtf;
        ~Removal()
        {
            if (rtf && !written && !path.isEmpty())
                QFile::remove(path);
        }
    } removal{outFile, written, rtf};

    RayonsFromFile rayons;
    rayons.Load(state.Base.File(schema::TableId::Rayon).str());
    QString contacts;
    WIniFile().ReadString(state.IniFileName, QStringLiteral("Program"), QStringLiteral("Contacts"), contacts);
    bool kodGesn = false;
    if (!rtf)
        WIniFile().ReadBool(state.IniFileName, QStringLiteral("PrintSbornik"), QStringLiteral("KodGESN"), kodGesn);
    // Two tests are needed: the row's callback may itself be empty, as for "FormaMech", and
    // calling an empty std::function throws; a callback that exists may still answer null.
    if (CtSmetaInfo* header = row->header ? row->header(input) : nullptr) {
        header->SetVersion(state.ProgramVersion);
        header->SetContact(contacts);
    }
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString(), true);
    const OutFormContext context{*progress, outFile, rayons, kodGesn, state.IniFileName, m_workHorizEditor};
    // A null form means the input lacks the model for this key. Returning here lets the guard
    // remove the RTF name already reserved.
    std::unique_ptr<CtBaseFormMain> form = row->make(input, context);
    if (!form)
        return false;
    form->SetParamFiles(state.IniFileName, state.IniFileName);
    try {
        written = form->Run();
    } catch (const PrintSbor::ModelError& e) {
        // The form is released before the box, so it does not stay alive while the user reads the
        // message. The guard deletes the document after the box is closed, as the function
        // returns.
        form.reset();
        ui::messageBox(e.Text(), QStringLiteral("Ошибка"), ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return false;
    }
    // The form must be destroyed before OpenFile starts another program on the document it has
    // been writing.
    form.reset();
    // A workbook row ends here: its form shows the result itself, and m_written stays empty.
    if (!rtf)
        return written;
    if (written) {
        m_written = outFile;
        WDirFile().OpenFile(outFile);
    }
    return written;
}
