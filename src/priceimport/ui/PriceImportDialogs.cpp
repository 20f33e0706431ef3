/*
 * Runs the file choosers and modal dialogs around the price converter and hands back their
 * answers, an empty string or false standing for a cancel. runPriceConverter opens the outer
 * dialog and passes this object to it as its port, so the form can call the other methods here
 * while it is still open. owner then makes the converter the parent of those inner dialogs.
 * Resource codes are generated through a callback to a TForm1ResursKods that lives for the one
 * run.
 */
#include "priceimport/ui/PriceImportDialogs.h"

#include "priceimport/TForm1ResursKods.h"
#include "priceimport/ui/TPriceConverterForm.h"

#include "attributes/ui/TGetEmkostiDialog1.h"
#include "attributes/ui/TGetKodResursForDiapasonDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"

#include <QApplication>
#include <QFileDialog>

namespace {

const QStringList kDbfFilters{QStringLiteral("DBF файлы (*.dbf *.DBF)"), QStringLiteral("Все файлы (*)")};

QString runFileDialog(QWidget* owner, const char* name, const QString& title, QFileDialog::AcceptMode mode,
                      const QString& fileName, const QStringList& filters = kDbfFilters)
{
    QFileDialog dialog(owner, title);
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists, while saving must also accept a name that is not on disk
    // yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectFile(fileName);
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

// Asked anew for each dialog, because the modal window changes during a run. As a child of the
// converter an inner dialog stays above it; m_owner serves when nothing modal is open.
QWidget* PriceImportDialogs::owner() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : m_owner;
}

QString PriceImportDialogs::runOpenDictTemplateDialog(const QString& fileName)
{
    return runFileDialog(owner(), "OpenDBFDialog",
                         QStringLiteral("Укажите путь к шаблону справочника внесённых шифров "),
                         QFileDialog::AcceptOpen, fileName);
}

QString PriceImportDialogs::runSaveDictDialog(const QString& fileName)
{
    return runFileDialog(owner(), "SaveDBFDialog", QStringLiteral("Путь к справочнику внесённых шифров"),
                         QFileDialog::AcceptSave, fileName);
}

QString PriceImportDialogs::runSaveXlsxCopyDialog(const QString& fileName)
{
    // The last argument replaces the default DBF filters.
    return runFileDialog(owner(), "SaveXlsxDialog", QStringLiteral("Книга Excel для записанных шифров"),
                         QFileDialog::AcceptSave, fileName,
                         {QStringLiteral("Книги Excel (*.xlsx *.XLSX)"), QStringLiteral("Все файлы (*)")});
}

// kod and blockSize carry the starting values in and are written back only after an accept.
bool PriceImportDialogs::runKodMaskDialog(QString& kod, int& blockSize)
{
    TGetKodResursForDiapasonDialog1 dialog(m_form, m_view, m_protocols, owner());
    dialog.SetParams(kod, blockSize);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetParams(kod, blockSize);
    return true;
}

bool PriceImportDialogs::runEmkostiDialog(const QString& kod, const std::vector<TGetEmkosti::stTSTP>& taken,
                                          int minCount, int blockSize, std::vector<TGetEmkosti::stTSTP>& kods)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The dialog's constructor needs the object itself, so without CommonDll nothing is shown and
    // the caller gets the same false as for a cancel.
    if (!state.CommonDll)
        return false;
    TGetEmkostiDialog1 dialog(*state.CommonDll, owner());
    dialog.SetParams(state.Install.PathNB, state.Install.TipNB, kod, taken, minCount, blockSize,
                     state.GetIniFileName());
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetKodList(kods);
    return true;
}

bool PriceImportDialogs::runPriceConverter(const PriceConverterRequest& request, std::vector<CsPrice>& prices)
{
    // Declared before form on purpose of lifetime: the callback holds kods by reference, and
    // locals are destroyed in reverse order, so kods outlives the form that calls it.
    TForm1ResursKods kods(m_form, *this);
    TPriceConverterForm form(
        owner(), *this,
        [&kods](QString& start, int n, const std::vector<TGetEmkosti::stTSTP>& taken,
                std::vector<TGetEmkosti::stTSTP>& result) { return kods.GenerateResursKods(start, n, taken, result); });
    form.SetReplaceMode(request.replaceMode);
    form.SetSalaryCodes(request.salaryCodes);
    form.SetIniFileName(request.iniFileName);
    form.State.Converter.EdIzmByKod = request.unitOf;
    // In replace mode neither template reaches the form, so the request's codeTemplate and
    // dictTemplateFileName have no effect there.
    if (!request.replaceMode) {
        form.SetCodeTemplate(request.codeTemplate);
        form.SetDictTemplateFileName(request.dictTemplateFileName);
    }
    // Settings go in before this call, which blocks until the form closes; prices is filled only
    // after an accept.
    if (ui::execDialog(form) != QDialog::Accepted)
        return false;
    form.GetPrices(prices);
    return true;
}
