/*
 * Runs each export dialog modally as a local object and copies the answer out before it is
 * destroyed; the integer the first dialog ends with is turned into an ExportChoice by the dialog
 * itself.
 */
#include "export/ui/ExportDialogs.h"

#include "export/ui/TFormExportSbornikOrBazaA.h"
#include "export/ui/TFormSelectFolderA.h"
#include "platform/ui/DialogRunner.h"

namespace ImpEx {

ExportChoice ExportDialogs::ChooseWhat(const QString& showCode, const NCommon::CcBaza& baza,
                                       const NCommon::CcCommon& common, const QList<TIP_NAIM>& tipNaim)
{
    TFormExportSbornikOrBazaA dialog(m_owner, showCode, common, baza, tipNaim);
    const int outcome = ui::execDialog(dialog);
    return dialog.Choice(outcome);
}

bool ExportDialogs::SelectFolder(const QString& prompt, QString& folder)
{
    TFormSelectFolderA dialog(m_owner, folder, prompt);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    // Written on acceptance only, so a cancel leaves the caller's folder as it was.
    folder = dialog.Folder();
    return true;
}

} // namespace ImpEx
