/*
 * Keeps the widgets of one page and a PositionEditorModel in step, both ways, by object name. The
 * constructor binds the boxes the model knows and pulls their values in; after that a user's edit
 * reaches the model through the box's signals, a state set on a box by other code through the
 * event filter, and each fieldChanged comes back through show. m_updating names the box being read
 * or written, and these paths test it, so a value does not bounce between box and model.
 */
#include "editor/ui/PositionEditorBinder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QToolButton>

using Mark = PositionEditorModel::Mark;

namespace {

bool isToggle(const QWidget* w)
{
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && b->isCheckable();
}

// RedBox wins over read-only: a read-only box so marked gets a red base with white text. RedText
// colours the text alone, so with read-only it is red on the button colour.
void paint(QWidget* w, Mark mark, bool readOnly)
{
    QPalette p = w->palette();
    const QPalette& app = QApplication::palette();
    p.setColor(QPalette::Base, mark == Mark::RedBox ? QColor(Qt::red)
                               : readOnly           ? app.color(QPalette::Button)
                                                    : app.color(QPalette::Base));
    p.setColor(QPalette::Text, mark == Mark::RedText  ? QColor(Qt::red)
                               : mark == Mark::RedBox ? QColor(Qt::white)
                                                      : QColor(Qt::black));
    w->setPalette(p);
}

// Shown unless hidden on purpose (a box of a window not shown yet counts as shown).
bool shownState(const QWidget* w)
{
    // isVisible() would not do: it is false for a box on a page whose window is not open, and the
    // model would take it as hidden.
    return !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
}

void setBold(QWidget* w, bool bold)
{
    QFont f = w->font();
    if (f.bold() != bold) {
        f.setBold(bold);
        w->setFont(f);
    }
}

} // namespace

PositionEditorBinder::PositionEditorBinder(QWidget& root, PositionEditorModel& model, const QWidget* skip)
    : QObject(&root), m_model(model)
{
    QList<QWidget*> all = root.findChildren<QWidget*>();
    all.prepend(&root);
    for (QWidget* w : all) {
        // Of two boxes with one name the first found is bound, the other is left out.
        const QString name = w->objectName();
        if (!PositionEditorModel::Holds(name) || m_boxes.count(name))
            continue;
        if (skip && (w == skip || skip->isAncestorOf(w)))
            continue;
        bind(w);
    }
    connect(&m_model, &PositionEditorModel::fieldChanged, this, [this](const QString& name) {
        if (m_boxes.count(name))
            show(name);
    });
    Pull();
}

QWidget* PositionEditorBinder::Box(const QString& name) const
{
    const auto it = m_boxes.find(name);
    return it == m_boxes.end() ? nullptr : it->second;
}

void PositionEditorBinder::bind(QWidget* w)
{
    const QString name = w->objectName();
    m_boxes[name] = w;
    w->installEventFilter(this);
    // The box's own signals while the model is shown on it are no edit.
    auto guarded = [this, w](auto edit) {
        return [this, w, edit](auto&&...) {
            if (m_updating != w)
                edit();
        };
    };
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // m_updating is not set during Edit, so a rule that alters the typed text still reaches
        // this box through show.
        connect(e, &QLineEdit::textChanged, this, guarded([this, e, name] { m_model.Edit(name, e->text()); }));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        auto edit = guarded([this, c, name] {
            m_model.EditList(name, c->currentIndex(), c->currentText(), c->currentData().toByteArray());
        });
        // Both signals are needed: typing a text found in no row fires editTextChanged alone, and
        // a list without an edit line fires only currentIndexChanged.
        connect(c, &QComboBox::currentIndexChanged, this, edit);
        connect(c, &QComboBox::editTextChanged, this, edit);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        connect(t, &QPlainTextEdit::textChanged, this,
                guarded([this, t, name] { m_model.Edit(name, t->toPlainText()); }));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
        // A toggle's rule runs on the click (the page's handler); its state follows here.
        connect(b, &QAbstractButton::toggled, this, guarded([this, b, name] {
                    m_model.SetDown(name, b->isChecked());
                    if (qobject_cast<QToolButton*>(b))
                        setBold(b, b->isChecked());
                }));
    }
}

// m_updating covers the whole read: a fieldChanged raised by an early setter would otherwise run
// show, which would write the model's old values over those not yet read from the box.
void PositionEditorBinder::pull(QWidget* w)
{
    const QString name = w->objectName();
    const QScopedValueRollback updating(m_updating, w);
    // WA_ForceDisabled marks a box switched off itself, not one that is off because its parent is.
    m_model.SetEnabled(name, !w->testAttribute(Qt::WA_ForceDisabled));
    m_model.SetVisible(name, shownState(w));
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        m_model.Set(name, e->text());
        m_model.SetReadOnly(name, e->isReadOnly());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        m_model.SetList(name, c->currentIndex(), c->currentText(), c->currentData().toByteArray());
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        m_model.Set(name, t->toPlainText());
    } else if (isToggle(w)) {
        m_model.SetDown(name, static_cast<QAbstractButton*>(w)->isChecked());
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        m_model.Set(name, l->text());
    }
}

void PositionEditorBinder::Pull()
{
    for (const auto& [name, w] : m_boxes)
        pull(w);
}

bool PositionEditorBinder::eventFilter(QObject* watched, QEvent* event)
{
    // States the page's loaders set on a box become the model's.
    const QEvent::Type type = event->type();
    // EnabledChange also arrives when only a parent is switched; the attribute then stays as it
    // was, and so does the field.
    if (type == QEvent::EnabledChange || type == QEvent::ShowToParent || type == QEvent::HideToParent)
        if (auto* w = qobject_cast<QWidget*>(watched); w && m_updating != w) {
            const QScopedValueRollback updating(m_updating, w);
            m_model.SetEnabled(w->objectName(), !w->testAttribute(Qt::WA_ForceDisabled));
            m_model.SetVisible(w->objectName(), shownState(w));
        }
    return QObject::eventFilter(watched, event);
}

// The name must be bound, as at() throws otherwise. Values are written only where they differ,
// since setText or setPlainText with the same text would still move the cursor while the user
// types.
void PositionEditorBinder::show(const QString& name)
{
    QWidget* w = m_boxes.at(name);
    if (m_updating == w)
        return;
    const PositionEditorModel::Field& f = m_model.field(name);
    const QScopedValueRollback updating(m_updating, w);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != f.text)
            e->setText(f.text);
        if (e->isReadOnly() != f.readOnly)
            e->setReadOnly(f.readOnly);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // The index goes first: setCurrentIndex rewrites the edit line, so with index -1 and a
        // typed text the reverse order would lose the text.
        if (c->currentIndex() != f.index)
            c->setCurrentIndex(f.index);
        if (c->isEditable() && c->currentText() != f.text)
            c->setEditText(f.text);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        if (t->toPlainText() != f.text)
            t->setPlainText(f.text);
    } else if (isToggle(w)) {
        auto* b = static_cast<QAbstractButton*>(w);
        if (b->isChecked() != (f.index == 1))
            b->setChecked(f.index == 1);
        // The toggled handler is held off by m_updating here, so the bold face is set by hand.
        if (qobject_cast<QToolButton*>(b))
            setBold(b, b->isChecked());
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text() != f.text)
            l->setText(f.text);
    }
    // Equal values mean a mismatch: WA_ForceDisabled true with enabled true is a box that is off
    // while the model has it on.
    if (w->testAttribute(Qt::WA_ForceDisabled) == f.enabled)
        w->setEnabled(f.enabled);
    if (shownState(w) != f.visible)
        w->setVisible(f.visible);
    // A new entry stands for no mark, not read-only and no hint, so a box keeps its own palette
    // until its field first departs from that.
    Shown& shown = m_shown[name];
    if (shown.mark != f.mark || shown.readOnly != f.readOnly) {
        shown.mark = f.mark;
        shown.readOnly = f.readOnly;
        paint(w, f.mark, f.readOnly);
    }
    if (shown.hint != f.hint) {
        shown.hint = f.hint;
        w->setToolTip(f.hint);
    }
}
