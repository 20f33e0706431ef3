/*
 * Runs the modal price check dialog over the caller's flags, which are overwritten on acceptance
 * and left alone on cancel.
 */
#include "mainwindow/view/ui/ViewDialogs.h"

#include "mainwindow/view/ui/TCheckCenaDialog1.h"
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
