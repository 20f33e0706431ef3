#include "positions/ui/ViewDialogs.h"

#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "positions/ui/TCheckCenaDialog1.h"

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
    return ui::inputBox(caption, prompt, value);
}
