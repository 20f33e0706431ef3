/*
 * Each key goes to ui::TakeDialogKey first; QDialog gets what it declines.
 */
#include "transport/ui/TransportDialog.h"

#include "platform/ui/ButtonRow.h"

#include <QKeyEvent>

void TransportDialog::keyPressEvent(QKeyEvent* event)
{
    if (!ui::TakeDialogKey(*this, *event))
        QDialog::keyPressEvent(event);
}
