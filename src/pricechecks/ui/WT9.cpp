/*
 * Keeps a word list pop-up inside a host widget and completes the word at the caret of a memo from
 * it. SetTarget and LoadWords prepare the memo, the mode, the settings file and the words;
 * ShowList then matches the typed letters and builds the controls when there are none. Keys and
 * double clicks in the list lead to ChooseWord, which edits the memo through InsertWord and gives
 * the focus back through Hide. The controls belong to the host, so they are held by guarded
 * pointers that turn null if the host deletes them first.
 */
#include "pricechecks/ui/WT9.h"

#include "core/WIniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("Dictionary");
const QString kKey = QStringLiteral("UseDictionaryWord");

} // namespace

WT9::WT9(QObject* parent) : QObject(parent) {}

WT9::~WT9()
{
    // The panel is a child of the host, not of this object, and would otherwise outlive it.
    Close();
}

void WT9::Close()
{
    if (!m_panel)
        return;
    // Later, so that a handler of the list may close it.
    m_panel->hide();
    m_panel->deleteLater();
    m_panel = nullptr;
    m_header = nullptr;
    m_close = nullptr;
    m_check = nullptr;
    m_list = nullptr;
}

// Call it before the first ShowList: Build places the panel by the memo and reads the tick from
// the ini file.
void WT9::SetTarget(QPlainTextEdit* memo, int mode, const QString& iniFile)
{
    m_memo = memo;
    m_mode = mode;
    m_ini = iniFile;
}

bool WT9::LoadWords(const QString& path)
{
    if (path.trimmed().toLower() == m_path.trimmed().toLower())
        return true;
    // Stored before the file is opened, so a later call with the same path returns true at once,
    // even if this open fails.
    m_path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_words.Set(t9::ReadWords(file.readAll()));
    return true;
}

int WT9::ShowList(const QString& typed, QWidget* host)
{
    const QStringList found = m_words.Match(typed);
    if (found.isEmpty() || !host)
        return 0;
    if (!m_panel)
        Build(host);
    m_list->addItems(found);
    return m_list->count();
}

void WT9::Build(QWidget* host)
{
    QPoint at(0, 0);
    if (m_memo) {
        const QRect caret = m_memo->cursorRect();
        // mapTo needs the host to be an ancestor of the memo. The offset puts the corner 10 pixels
        // right of the caret's top left and 16 below it; without a memo the corner is the host's
        // origin.
        at = m_memo->viewport()->mapTo(host, caret.topLeft() + QPoint(10, 16));
    }
    const QRect place = t9::PopupRect(at, host->contentsRect().size());

    m_panel = new QFrame(host);
    m_panel->setObjectName(QStringLiteral("T9Panel1"));
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setGeometry(place);
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new QFrame(m_panel);
    m_header->setObjectName(QStringLiteral("T9HeaderPanel1"));
    m_header->setFixedHeight(16);
    m_header->setAutoFillBackground(true);
    QPalette headerColour = m_header->palette();
    headerColour.setColor(QPalette::Window, QColor(255, 128, 64));
    m_header->setPalette(headerColour);
    layout->addWidget(m_header);

    QFont small = m_header->font();
    small.setPointSize(8);
    m_close = new QToolButton(m_header);
    m_close->setObjectName(QStringLiteral("T9CloseButton1"));
    m_close->setText(QStringLiteral("X"));
    m_close->setFont(small);
    m_close->setGeometry(place.width() - 15 - 1, 1, 15, 14);
    connect(m_close, &QToolButton::clicked, this, [this] { Hide(); });

    m_check = new QCheckBox(QStringLiteral("Как в словаре"), m_header);
    m_check->setObjectName(QStringLiteral("T9CheckBox1"));
    m_check->setFont(small);
    m_check->move(3, 0);
    m_check->setToolTip(QStringLiteral("Использовать написание слова как в словаре"));
    // Clicking the box takes the focus from the list, so it is handed back for the arrow keys and
    // Enter to go on working.
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_mode = on ? 0 : 1;
        WIniFile().WriteBool(m_ini, kSection, kKey, on);
        if (m_list)
            m_list->setFocus();
    });

    m_list = new QListWidget(m_panel);
    m_list->setObjectName(QStringLiteral("T9ListBox1"));
    m_list->setAccessibleName(QStringLiteral("Словарь T9"));
    QPalette listColour = m_list->palette();
    listColour.setColor(QPalette::Base, QColor(255, 219, 202));
    m_list->setPalette(listColour);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { ChooseWord(); });
    m_list->installEventFilter(this);

    bool ticked = false;
    WIniFile().ReadBool(m_ini, kSection, kKey, ticked);
    {
        // Without the blocker a stored tick would fire toggled, writing the setting just read back
        // to the file and moving the focus to the list.
        const QSignalBlocker quiet(m_check);
        m_check->setChecked(ticked);
    }
    // Only a tick overrides the mode; without one the mode given to SetTarget stays.
    if (ticked)
        m_mode = 0;
    m_panel->show();
    m_panel->raise();
}

bool WT9::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list)
        return false;
    if (event->type() == QEvent::KeyPress) {
        // Taken here, so that Enter does not confirm the host dialog and
        // Escape does not leave it.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseWord();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Hide();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Qt has already set the new focus widget when FocusOut arrives. Moving to the check box
        // must keep the panel open, or the box could not be used.
        if (m_panel && QApplication::focusWidget() != m_check)
            m_panel->hide();
    }
    return false;
}

int WT9::GetWordStart(const QPlainTextEdit& memo)
{
    return t9::GetWordStart(memo.toPlainText(), memo.textCursor().position());
}

bool WT9::IsShown() const
{
    return m_panel && m_panel->isVisible();
}

void WT9::FocusList()
{
    if (!m_list)
        return;
    m_list->setFocus();
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void WT9::Hide()
{
    if (m_panel)
        m_panel->hide();
    if (m_memo)
        m_memo->setFocus();
}

void WT9::ChooseWord()
{
    if (!m_list)
        return;
    const int row = m_list->currentRow();
    // The row is -1 while no item is current; the memo and the panel then stay as they are.
    if (row < 0 || row >= m_list->count())
        return;
    InsertWord(m_list->item(row)->text(), m_mode);
    Hide();
}

void WT9::InsertWord(const QString& word, int mode)
{
    if (!m_memo)
        return;
    // One edit of the typed part, so that the memo's undo keeps working.
    QPointer<QPlainTextEdit> memo = m_memo;
    const QString text = memo->toPlainText();
    const int caret = memo->textCursor().position();
    const t9::Completed done = t9::InsertWord(text, caret, word, mode);
    // The start counts from 1 and cursor positions from 0. Example: with "см бет", caret 6, start
    // 4 and a completed "см бетон" with caret 8, positions 3 to 6 are replaced by the 5 characters
    // "бетон". A start below 1 becomes caret + 1, which selects nothing and makes this a plain
    // insertion.
    int start = t9::GetWordStart(text, caret);
    if (start < 1)
        start = caret + 1;
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(start - 1);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    cursor.insertText(done.text.mid(start - 1, done.caret - (start - 1)));
    // insertText runs the handlers of the memo's change signals, and one of them may delete the
    // memo.
    if (!memo)
        return;
    memo->document()->setModified(true);
    memo->setFocus();
    cursor.setPosition(done.caret);
    memo->setTextCursor(cursor);
}
