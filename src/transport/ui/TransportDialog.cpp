#include "transport/ui/TransportDialog.h"

#include <QKeyEvent>

void TransportDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_F1)
        return;
    QDialog::keyPressEvent(event);
}
