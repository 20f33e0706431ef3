/*
 * Ties a number rule to a line edit through a small child object, and reads the box back under
 * that rule. Text fetches the rule, checks what was typed and shows a refusal; Value, AllTaken and
 * AllStored build on it. Grid cells have no box to carry a rule, so ColumnRule and CellText take
 * it as an argument.
 */
#include "core/ui/NumberBox.h"

#include "core/ui/BoxName.h"
#include "platform/ui/MessageService.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

// The rule a box was declared with, kept by the box itself.
class NumberRule : public QObject {
public:
    // Made a child of the box, so it is found among the box's children and freed together with it.
    NumberRule(QLineEdit* box, const TypedNumber& rule) : QObject(box), m_rule(rule) {}
    const TypedNumber& rule() const { return m_rule; }

private:
    TypedNumber m_rule;
};

// Uses dynamic_cast because NumberRule has no Q_OBJECT macro, which qobject_cast needs. A null box
// gives nullptr, as does one never declared.
const NumberRule* ruleOf(const QLineEdit* box)
{
    if (box)
        for (const QObject* child : box->children())
            if (const auto* rule = dynamic_cast<const NumberRule*>(child))
                return rule;
    return nullptr;
}

} // namespace

namespace numberbox {

void Declare(QLineEdit* box, const TypedNumber& rule)
{
    // The old rule must go first: ruleOf returns the first match among the children, so a leftover
    // would hide the new one.
    if (const NumberRule* old = ruleOf(box))
        delete old;
    new NumberRule(box, rule);
}

std::optional<TypedNumber> Rule(const QLineEdit* box)
{
    const NumberRule* r = ruleOf(box);
    if (!r)
        return std::nullopt;
    TypedNumber rule = r->rule();
    // The name is filled into a copy at each call, so a hint or label changed after Declare is
    // still picked up.
    if (rule.field.isEmpty())
        rule.field = BoxName(box);
    return rule;
}

QList<QLineEdit*> Boxes(const QWidget* dialog)
{
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
        if (ruleOf(box))
            boxes.append(box);
    return boxes;
}

std::optional<QString> Text(QLineEdit* box, const QString& caption)
{
    const std::optional<TypedNumber> rule = Rule(box);
    if (!rule)
        return box->text();
    try {
        return rule->Check(box->text());
    } catch (const ETypedNumber& e) {
        ui::messageBox(e.Message(), caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        box->setFocus();
        box->selectAll();
        return std::nullopt;
    }
}

std::optional<long double> Value(QLineEdit* box, const QString& caption)
{
    const std::optional<QString> text = Text(box, caption);
    if (!text)
        return std::nullopt;
    const std::optional<TypedNumber> rule = Rule(box);
    return rule ? rule->Value(*text) : 0;
}

TypedNumber ColumnRule(const QAbstractItemView* grid, int column, TypedNumber rule)
{
    if (rule.field.isEmpty() && grid && grid->model())
        rule.field = grid->model()->headerData(column, Qt::Horizontal).toString().trimmed();
    return rule;
}

std::optional<QString> CellText(const QAbstractItemView* grid, int column, TypedNumber rule, const QString& typed,
                                const QString& caption)
{
    try {
        return ColumnRule(grid, column, rule).Check(typed);
    } catch (const ETypedNumber& e) {
        ui::messageBox(e.Message(), caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return std::nullopt;
    }
}

namespace {

// Stops at the first refusal. With store set, the boxes taken before it already show their
// rewritten text.
bool checkShown(QWidget* dialog, const QString& caption, bool store)
{
    for (QLineEdit* box : Boxes(dialog)) {
        // isVisibleTo asks whether the box would show if the dialog did, so the check also works
        // before the dialog is on screen.
        if (!box->isEnabled() || !box->isVisibleTo(dialog))
            continue;
        const std::optional<QString> text = Text(box, caption);
        if (!text)
            return false;
        if (store)
            box->setText(*text);
    }
    return true;
}

} // namespace

bool AllTaken(QWidget* dialog, const QString& caption)
{
    return checkShown(dialog, caption, false);
}

bool AllStored(QWidget* dialog, const QString& caption)
{
    return checkShown(dialog, caption, true);
}

} // namespace numberbox
