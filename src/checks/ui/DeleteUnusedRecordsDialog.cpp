/*
 * Shows the lines as a check list and returns the indexes of the ticked ones; disabled holds
 * indexes into the same list.
 */
#include "checks/ui/DeleteUnusedRecordsDialog.h"

#include "positions/ui/TCheckListBoxDialog1.h"

bool DeleteUnusedRecordsDialog::runDeleteUnusedRecords(const QString& caption, const QStringList& lines,
                                                       const QList<int>& disabled, QList<int>& ticked)
{
    TCheckListBoxDialog1 dialog(m_owner);
    dialog.setWindowTitle(caption);
    dialog.resize(700, dialog.height());
    for (int i = 0; i < lines.size(); ++i)
        dialog.AddItem(lines[i], false, !disabled.contains(i));
    if (dialog.Execute() != QDialog::Accepted)
        return false;
    // Reached only after acceptance, so a cancelled dialog leaves the caller's list as it was.
    ticked.clear();
    for (int i = 0; i < lines.size(); ++i)
        if (dialog.Checked(i))
            ticked << i;
    return true;
}
