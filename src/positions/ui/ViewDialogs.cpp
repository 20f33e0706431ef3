/*
 * Runs the choice of price files and the text prompt for the views and reports by a bool whether
 * the user confirmed.
 */
#include "positions/ui/ViewDialogs.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "positions/ui/TCheckCenaDialog1.h"
#include "window/TForm1Window.h"

bool ViewDialogs::runCheckCenaDialog(std::array<bool, kPriceFilePlaces>& checked)
{
    TCheckCenaDialog1 dialog(m_owner);
    dialog.SetChecked(checked);
    // The ticks are kept in the settings of the main window that owns it.
    if (auto* window = qobject_cast<TForm1Window*>(m_owner))
        dialog.SetIniFileName(PartOf<MainWindowState>(window->form()).IniFileName);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    // Reached on acceptance alone: after a cancel the caller's array keeps the ticks it came with.
    checked = dialog.GetChecked();
    return true;
}

bool ViewDialogs::runInputBox(const QString& caption, const QString& prompt, QString& value)
{
    return ui::inputBox(caption, prompt, value);
}
