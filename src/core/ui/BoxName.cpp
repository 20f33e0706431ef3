#include "core/ui/BoxName.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QString labelText(const QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label)
        return {};
    QString text = label->text().remove(u'&').trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

// The label laid out before the box: left of it in a grid row, before it
// in a row of boxes, or the label of its form row (or of the form row whose
// field is its row of boxes).
QString labelBefore(const QWidget* box)
{
    const QWidget* parent = box->parentWidget();
    if (!parent)
        return {};
    QList<QLayout*> layouts = parent->findChildren<QLayout*>();
    if (parent->layout())
        layouts.prepend(parent->layout());
    for (QLayout* layout : layouts) {
        const int at = layout->indexOf(box);
        if (at < 0)
            continue;
        if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            if (QWidget* label = form->labelForField(const_cast<QWidget*>(box)))
                return labelText(label);
        } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            for (int c = column - 1; c >= 0; --c)
                if (QLayoutItem* item = grid->itemAtPosition(row, c); item && item->widget()) {
                    const QString text = labelText(item->widget());
                    if (!text.isEmpty())
                        return text;
                    break;
                }
        } else if (qobject_cast<QBoxLayout*>(layout)) {
            for (int i = at - 1; i >= 0; --i)
                if (QLayoutItem* item = layout->itemAt(i); item && item->widget()) {
                    const QString text = labelText(item->widget());
                    if (!text.isEmpty())
                        return text;
                    break;
                }
            // A row of boxes laid out as the field of a form row: that row's label.
            for (QLayout* outer : layouts)
                if (auto* form = qobject_cast<QFormLayout*>(outer))
                    if (QWidget* label = form->labelForField(layout))
                        return labelText(label);
        }
    }
    return {};
}

} // namespace

QString BoxName(const QWidget* box)
{
    if (!box)
        return {};
    if (!box->toolTip().trimmed().isEmpty())
        return box->toolTip().trimmed();
    if (const QWidget* top = box->window())
        for (const QLabel* label : top->findChildren<QLabel*>())
            if (label->buddy() == box && !labelText(label).isEmpty())
                return labelText(label);
    if (const QString before = labelBefore(box); !before.isEmpty())
        return before;
    if (!box->accessibleName().trimmed().isEmpty())
        return box->accessibleName().trimmed();
    return box->objectName();
}
