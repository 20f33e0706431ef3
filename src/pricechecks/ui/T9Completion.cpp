#include "pricechecks/ui/T9Completion.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>

T9Completion::T9Completion(Sources sources, QObject* parent) : QObject(parent), m_sources(std::move(sources)) {}

void T9Completion::ShowT9Words(QWidget* host, QPlainTextEdit* memo, const QString& typed)
{
    if (!m_sources.enabled || !m_sources.enabled())
        return;
    m_t9.Close();
    if (typed.size() < 2)
        return;
    m_t9.SetTarget(memo, 1, m_sources.iniFile ? m_sources.iniFile() : QString());
    m_t9.LoadWords(m_sources.wordFile ? m_sources.wordFile() : QString());
    m_t9.ShowList(typed, host);
}

void T9Completion::Attach(QWidget& host, QPlainTextEdit& memo)
{
    QPointer<QWidget> owner(&host);
    QPointer<QPlainTextEdit> edit(&memo);
    connect(&memo, &QPlainTextEdit::textChanged, this, [this, owner, edit] {
        if (!owner || !edit)
            return;
        const int start = WT9::GetWordStart(*edit);
        if (start <= 0)
            return;
        const int caret = edit->textCursor().position();
        ShowT9Words(owner, edit, edit->toPlainText().mid(start - 1, caret - start + 1));
    });
    memo.installEventFilter(this);
    memo.viewport()->installEventFilter(this);
    host.installEventFilter(this);
}

bool T9Completion::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (qobject_cast<QPlainTextEdit*>(watched ? watched->parent() : nullptr))
            m_t9.Close();
        break;
    case QEvent::Hide:
    case QEvent::Close:
        if (watched && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            m_t9.Close();
        break;
    case QEvent::KeyPress: {
        if (!qobject_cast<QPlainTextEdit*>(watched) || !m_t9.IsShown())
            break;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F2) {
            m_t9.FocusList();
            return true;
        }
        if (key == Qt::Key_Escape) {
            m_t9.Close();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
