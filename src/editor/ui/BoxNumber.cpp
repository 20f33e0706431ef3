/*
 * Finds the name to show for an input box by trying its hint, then the label whose buddy it is,
 * then its object name.
 */
#include "editor/ui/BoxNumber.h"

#include <QLabel>
#include <QLineEdit>

QString BoxName(const QLineEdit* box)
{
    if (!box)
        return {};
    if (!box->toolTip().trimmed().isEmpty())
        return box->toolTip().trimmed();
    if (const QWidget* top = box->window())
        for (const QLabel* label : top->findChildren<QLabel*>())
            if (label->buddy() == box) {
                QString text = label->text().remove(u'&').trimmed();
                // "&Код::" becomes "Код".
                while (text.endsWith(u':'))
                    text.chop(1);
                return text;
            }
    return box->objectName();
}
