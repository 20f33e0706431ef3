/*
 * Fills the colour dialog from the caller's colours and overwrites them only when the user
 * accepts; cancelling changes nothing.
 */
#include "contents/ui/KnigaDialogs.h"

#include "contents/ui/TOglavlColorTableDialog1.h"
#include "platform/ui/DialogRunner.h"

bool KnigaDialogs::runOglavlColorTable(KnigaNodeColors& colors)
{
    TOglavlColorTableDialog1 dialog(m_owner);
    dialog.SetColors(colors);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    colors = dialog.GetColors(colors);
    return true;
}
