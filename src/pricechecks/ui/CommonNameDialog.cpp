#include "pricechecks/ui/CommonNameDialog.h"

#include "editor/ui/TDictonaryDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/ui/TCommonPartyNameDialog1.h"
#include "platform/ui/DialogRunner.h"

bool CommonNameDialog::runCommonPartyName(std::vector<CommonPartyName::stNorma>& records, const QStringList& words,
                                          QString& common)
{
    TCommonPartyNameDialog1 dialog(m_owner);
    dialog.SetParams(records, words, PartOf<MainWindowState>(m_form).Install.PathNB);
    dialog.ShowDictonary = [this, &dialog](const QString& text) {
        TDictonaryDialog1 dictionary(m_form, &dialog);
        dictionary.ShowOnText(text);
    };
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetResult(records, common);
    return true;
}
