#include "editor/ui/BoxNumber.h"

#include "core/TypedNumber.h"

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
                while (text.endsWith(u':'))
                    text.chop(1);
                return text;
            }
    return box->objectName();
}

long double BoxNumber(const QLineEdit* box, bool negative)
{
    if (!box)
        return 0;
    TypedNumber rule;
    rule.field = BoxName(box);
    rule.negative = negative;
    rule.empty = true;
    return rule.Value(box->text());
}

void CheckBoxNumber(const QLineEdit* box, bool negative)
{
    BoxNumber(box, negative);
}
