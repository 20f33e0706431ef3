/*
 * Runs the resource-order dialog modally for the position display and writes the caller's order
 * back only when the user accepts it.
 */
#include "positions/ui/PositionDialogs.h"

#include "ground/PositionRecords.h"
#include "platform/ui/DialogRunner.h"
#include "positions/ui/TSortResursDialog1.h"

bool PositionDialogs::runSortResursDialog(PositionRecords::stResursOrder& order, const QString& baseType)
{
    TSortResursDialog1 dialog(m_owner);
    dialog.SetParams(order, baseType);
    dialog.FormActivate();
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    order = dialog.GetParams();
    return true;
}
