#include "indices/ui/IndexesDialogs.h"

#include "indices/ui/IndexFileDialog.h"
#include "indices/ui/TCompareFileIndexsesDialog1.h"
#include "platform/ui/DialogRunner.h"

QString IndexesDialogs::openIndexFile()
{
    return ChooseIndexFile(m_owner, QString());
}

bool IndexesDialogs::runCompareFileIndexsesDialog(CompareFileIndexsesParams& params)
{
    TCompareFileIndexsesDialog1 dialog(m_owner);
    dialog.SetParams(params);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    params = dialog.GetParams();
    return true;
}
