#include "positions/ui/ViewDialogs.h"

#include "positions/ui/TCheckCenaDialog1.h"
#include "positions/ui/TInputBoxDialog1.h"
#include "platform/ui/DialogRunner.h"

bool ViewDialogs::runCheckCenaDialog(std::array<bool, kPriceFilePlaces>& checked)
{
    TCheckCenaDialog1 dialog(m_owner);
    dialog.SetChecked(checked);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    checked = dialog.GetChecked();
    return true;
}

bool ViewDialogs::runInputBox(const QString& caption, const QString& prompt, QString& value)
{
    TInputBoxDialog1 dialog(m_owner);
    dialog.SetParams(caption, prompt, value);
    if (dialog.Execute() != QDialog::Accepted)
        return false;
    value = dialog.GetValue();
    return true;
}
