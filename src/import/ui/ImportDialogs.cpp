/*
 * Lets the user match the regions of an exchange table with those of the base, and turns the
 * dialog's end into one of the port's three answers.
 */
#include "import/ui/ImportDialogs.h"

#include "platform/ui/DialogRunner.h"
#include "regions/ui/TFormMapFieldsB.h"

namespace ImpEx {

ImportDialogPort::Mapping ImportDialogs::runMapFieldsDialog(dbf::Table& exchange, dbf::Table& base,
                                                            QMap<QString, QString>& map, bool& askAgain)
{
    TFormMapFieldsB dialog(m_owner, exchange, base, nullptr, nullptr, map, QStringLiteral("Район из Базы"),
                           QStringLiteral("Район из Сборника"), QStringLiteral("Районы из Сборника"));
    // No window appears here, and askAgain keeps the caller's value. After a shown dialog it is
    // set even on Cancel.
    if (!dialog.Needed())
        return Mapping::NothingToMap;
    const int outcome = ui::execDialog(dialog);
    askAgain = dialog.AskAgain();
    return outcome == QDialog::Rejected ? Mapping::Cancelled : Mapping::Accepted;
}

} // namespace ImpEx
