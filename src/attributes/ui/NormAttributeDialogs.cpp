/*
 * Opens the side-table dialogs of a norm on behalf of the position editor. Each method builds its
 * dialog on the stack, sets its parameters and then runs it modally, so nothing of the dialog
 * outlives the call. No result is passed back to the caller.
 */
#include "attributes/ui/NormAttributeDialogs.h"

#include "attributes/ui/TLimitZatratDialog1.h"
#include "attributes/ui/TProchieResursDialog1.h"
#include "attributes/ui/TTechPokazatelDialog1.h"
#include "platform/ui/DialogRunner.h"

#include <QApplication>

QWidget* NormAttributeDialogs::owner() const
{
    // Over the dialog that asked (the position editor), else the window.
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_owner;
}

void NormAttributeDialogs::LimitZatratDialog(const PositionKey& key, const QList<PositionKey>& selected, bool readOnly)
{
    TLimitZatratDialog1 dialog(m_form, owner());
    dialog.SetParams(key, readOnly);
    dialog.SetSelectedPositions(selected);
    ui::execDialog(dialog);
}

void NormAttributeDialogs::TechPokazatelDialog(const PositionKey& key, bool currentPrices)
{
    TTechPokazatelDialog1 dialog(m_form, owner());
    dialog.SetParams(key);
    // The flag becomes the dialog's number: 1 for current prices, otherwise 0.
    dialog.SetRayonBase(currentPrices ? 1 : 0);
    ui::execDialog(dialog);
}

void NormAttributeDialogs::ProchieResursDialog(const PositionKey& key)
{
    TProchieResursDialog1 dialog(m_form, owner());
    std::vector<TProchieResursDialog1::stResurs> list;
    // The rows are read through the dialog's own loader and set before it is shown; a position
    // without rows gives an empty list.
    dialog.LoadProchieResurs(key, list);
    dialog.SetResursList(list, 0);
    ui::execDialog(dialog);
}
