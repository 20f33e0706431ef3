#include "transport/ui/TransportDialogs.h"

#include "platform/ui/DialogRunner.h"
#include "transport/ui/TTransportCalcDialog1.h"

bool TransportDialogs::runTransportCalcBook(QString& number, bool apply)
{
    TTransportCalcDialog1 dialog(m_form, m_owner);
    dialog.SetParams(number, apply);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    number = dialog.GetKtr();
    return true;
}
