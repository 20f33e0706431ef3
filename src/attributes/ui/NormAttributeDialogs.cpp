#include "attributes/ui/NormAttributeDialogs.h"

#include "attributes/ui/TLimitZatratDialog1.h"
#include "platform/ui/DialogRunner.h"

#include <QApplication>

void NormAttributeDialogs::LimitZatratDialog(const PositionKey& key, const QList<PositionKey>& selected, bool readOnly)
{
    // Over the dialog that asked (the position editor), else the window.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_owner;
    TLimitZatratDialog1 dialog(m_form, owner);
    dialog.SetParams(key, readOnly);
    dialog.SetSelectedPositions(selected);
    ui::execDialog(dialog);
}
