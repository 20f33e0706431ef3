/*
 * Shows one protocol in a read-only editor and lets the user leave it with a code to jump to. The
 * caller first gives the file and caret through SetFile; showing the window then runs
 * FormActivate, which applies the saved highlight setting and places the caret. Enter, a click
 * with Ctrl or Alt, and the popup menu all look up the code at the caret, store it with its start
 * and close with OK. Other ways of closing store the plain caret instead. After the run the caller
 * reads GetKod and GetCaret.
 */
#include "protocols/ui/TProtokolDialog1.h"

#include "core/TaskModalBox.h"
#include "core/WIniFile.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "protocols/ui/FindTextDialog.h"
#include "protocols/ui/ProtocolEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TProtokolDialog1* ProtokolDialog1 = nullptr;

namespace {

const QString kSection = QStringLiteral("ProtokolDialog");
const QString kKey = QStringLiteral("DrawColortLatSymbol");

QAction* item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys = {})
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(keys);
    return a;
}

} // namespace

TProtokolDialog1::TProtokolDialog1(Services services, QWidget* owner) : QDialog(owner), m_services(std::move(services))
{
    setObjectName(QStringLiteral("ProtokolDialog1"));
    setWindowTitle(QStringLiteral("Протокол"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAccessibleName(QStringLiteral("Текст протокола"));
    RichEdit1->setReadOnly(true);
    // setReadOnly resets these flags, so it has to come first. Keyboard selection lets the arrow
    // keys move the caret, which the jump by Enter depends on.
    RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses reach the editor itself but mouse events go to its viewport, so eventFilter has
    // to watch both.
    RichEdit1->installEventFilter(this);
    RichEdit1->viewport()->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    CopyItem1 = item(PopupMenu1, "CopyItem1", QStringLiteral("Копировать"), QKeySequence(QStringLiteral("Ctrl+C")));
    SelectAllItem1 =
        item(PopupMenu1, "SelectAllItem1", QStringLiteral("Выделить все"), QKeySequence(QStringLiteral("Ctrl+A")));
    PopupMenu1->addSeparator();
    ClearProtocolItem1 = item(PopupMenu1, "ClearProtocolItem1", QStringLiteral("Очистить протокол..."));
    CheckLatSymbolItem1 = item(PopupMenu1, "CheckLatSymbolItem1", QStringLiteral("Проверка на латинские символы"));
    PopupMenu1->addSeparator();
    FindItem1 = item(PopupMenu1, "FindItem1", QStringLiteral("Поиск..."), QKeySequence(QStringLiteral("Ctrl+F")));
    GotoItem1 = item(PopupMenu1, "GotoItem1", QStringLiteral("Перейти на выделенную позицию [Enter]"));
    // Actions that sit only in a popup menu do not answer their shortcuts; adding them to the
    // dialog makes Ctrl+C, Ctrl+A and Ctrl+F work while the menu is closed.
    addActions(PopupMenu1->actions());
    connect(CopyItem1, &QAction::triggered, RichEdit1, &QTextEdit::copy);
    connect(SelectAllItem1, &QAction::triggered, RichEdit1, &QTextEdit::selectAll);
    connect(ClearProtocolItem1, &QAction::triggered, this, &TProtokolDialog1::ClearProtocolItem1Click);
    connect(CheckLatSymbolItem1, &QAction::triggered, this, &TProtokolDialog1::CheckLatSymbolItem1Click);
    connect(FindItem1, &QAction::triggered, this, &TProtokolDialog1::FindItem1Click);
    // Accepting is enough here: PopupMenu1Popup ran before the menu opened and has already stored
    // the code and its start, or disabled this item.
    connect(GotoItem1, &QAction::triggered, this, &QDialog::accept);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Must come before popup(), so that the menu opens with the captions and states for the
        // clicked place.
        PopupMenu1Popup(p);
        PopupMenu1->popup(RichEdit1->viewport()->mapToGlobal(p));
    });

    DrawColortLatSymbolCheckBox1 = new QCheckBox(QStringLiteral("Подсвечивать латинские символы"), this);
    DrawColortLatSymbolCheckBox1->setObjectName(QStringLiteral("DrawColortLatSymbolCheckBox1"));
    // Bound to clicked, not toggled, so that setting the box from code neither writes the setting
    // nor reloads the file.
    connect(DrawColortLatSymbolCheckBox1, &QCheckBox::clicked, this,
            &TProtokolDialog1::DrawColortLatSymbolCheckBox1Click);
    BitBtn1 = new QPushButton(QStringLiteral("Закрыть"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Печать"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    SaveButton1 = new QPushButton(QStringLiteral("Сохранить"), this);
    SaveButton1->setObjectName(QStringLiteral("SaveButton1"));
    auto* help = new QPushButton(QStringLiteral("Справка"), this);
    help->setObjectName(QStringLiteral("HelpButton1"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { ProtocolEditor::PrintWithDialog(*RichEdit1, windowTitle(), this); });
    connect(SaveButton1, &QPushButton::clicked, this, [this] { ProtocolEditor::SaveAs(*RichEdit1, this); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DrawColortLatSymbolCheckBox1);
    bottom->addStretch();
    bottom->addWidget(BitBtn2);
    bottom->addWidget(SaveButton1);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(bottom);
    resize(760, 520);
}

// Call before the window is shown, since FormActivate uses the caret and the load flag. Without
// load the editor keeps the text it already has, and the name is still taken for later reloads and
// clearing.
void TProtokolDialog1::SetFile(const QString& name, int caret, bool load)
{
    m_fileName = name;
    m_caret = caret;
    m_load = load;
    if (load)
        ProtocolEditor::Load(*RichEdit1, name);
}

void TProtokolDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TProtokolDialog1::FormActivate()
{
    // Drops the code of an earlier run, as the same window can be shown again.
    m_kod.clear();
    bool on = false;
    WIniFile().ReadBool(m_services.iniFile, kSection, kKey, on);
    DrawColortLatSymbolCheckBox1->setChecked(on); // clicked() is not sent
    // Text that was not loaded anew keeps the colours it had, so it is not scanned again.
    if (on && m_load)
        DrawLatSymbols();
    // Used up by this activation: if the window is shown again without SetFile, the text is not
    // coloured a second time.
    m_load = false;
    QTextCursor c = RichEdit1->textCursor();
    // The remembered caret may lie beyond a file that has become shorter. characterCount includes
    // the final paragraph mark, so "abc" counts 4 and a caret of 10 becomes 3; an empty text
    // counts 1 and gives 0.
    c.setPosition(std::clamp(m_caret, 0, int(RichEdit1->document()->characterCount()) - 1));
    RichEdit1->setTextCursor(c);
    RichEdit1->ensureCursorVisible();
    RichEdit1->setFocus();
}

void TProtokolDialog1::FormClose()
{
    m_caret = RichEdit1->textCursor().position();
}

// Accept and reject both pass through here. After OK, m_caret already holds the start of the
// chosen code and must not be overwritten by the caret's position inside the word.
void TProtokolDialog1::done(int result)
{
    if (result != QDialog::Accepted)
        FormClose();
    QDialog::done(result);
}

int TProtokolDialog1::DrawLatSymbols()
{
    return ProtocolEditor::DrawLatSymbols(*RichEdit1);
}

void TProtokolDialog1::CheckLatSymbolItem1Click()
{
    // Counting also colours the letters, whatever the check box says.
    const int count = DrawLatSymbols();
    showTaskModalBox(count <= 0 ? QStringLiteral("В протоколе нет латинских символов.")
                                : QStringLiteral("Латинских символов: ") + QString::number(count),
                     windowTitle(), ui::MsgIcon::Information);
}

// Loads the file again and returns the caret to its old position, limited to the new length
// because the file may have changed meanwhile.
void TProtokolDialog1::reload()
{
    const int caret = RichEdit1->textCursor().position();
    ProtocolEditor::Load(*RichEdit1, m_fileName);
    QTextCursor c = RichEdit1->textCursor();
    c.setPosition(std::clamp(caret, 0, int(RichEdit1->document()->characterCount()) - 1));
    RichEdit1->setTextCursor(c);
}

void TProtokolDialog1::DrawColortLatSymbolCheckBox1Click()
{
    const bool on = DrawColortLatSymbolCheckBox1->isChecked();
    // Stored at once, so the next activation, which reads the setting again, agrees with the box.
    WIniFile().WriteBool(m_services.iniFile, kSection, kKey, on);
    reload();
    if (on)
        DrawLatSymbols();
}

void TProtokolDialog1::ClearProtocolItem1Click()
{
    // Any answer other than Yes leaves the editor, the panel and the file untouched.
    if (ui::messageBox(QStringLiteral("Очистить протокол?"), windowTitle(), ui::MsgButtons::YesNoCancel,
                       ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return;
    RichEdit1->clear();
    if (m_services.cleared)
        m_services.cleared();
    if (!m_fileName.isEmpty() && QFile::exists(m_fileName))
        QFile::remove(m_fileName);
}

// Works on the character under the mouse. If text is selected, the caret stays and no code is
// found, so copying is offered and the jump is not.
void TProtokolDialog1::PopupMenu1Popup(const QPoint& viewportPos)
{
    ProtocolEditor::SetCaretToMouse(*RichEdit1, viewportPos);
    CopyItem1->setEnabled(RichEdit1->textCursor().hasSelection());
    GotoItem1->setText(QStringLiteral("Перейти на позицию"));
    GotoItem1->setEnabled(false);
    int start = -1;
    const QString kod = ProtocolEditor::KodAtCaret(*RichEdit1, &start);
    // Without the kodExists service the jump stays disabled. The stored code counts only if the
    // window then closes with OK, because dismissing the menu does not clear it.
    if (!kod.isEmpty() && m_services.kodExists && m_services.kodExists(kod)) {
        m_kod = kod;
        m_caret = start;
        GotoItem1->setText(QStringLiteral("Перейти на позицию ") + kod + QStringLiteral(" [Enter]"));
        GotoItem1->setEnabled(true);
    }
}

void TProtokolDialog1::GotoSelectedKod()
{
    int start = -1;
    const QString kod = ProtocolEditor::KodAtCaret(*RichEdit1, &start);
    if (kod.isEmpty() || !m_services.kodExists || !m_services.kodExists(kod))
        return;
    m_kod = kod;
    // The start of the word rather than the caret, so that the next showing returns to the
    // beginning of the code.
    m_caret = start;
    accept();
}

bool TProtokolDialog1::Find(const QString& text, bool matchCase, bool wholeWord)
{
    QTextCursor c = RichEdit1->textCursor();
    if (c.hasSelection()) {
        // Goes on one character after the start of the current hit, not after its end, so
        // overlapping hits are found: for "aa" in "aaa" the first hit is at 0 and the next at 1.
        const int from = c.selectionStart() + 1;
        c.clearSelection();
        c.setPosition(from);
    }
    QTextDocument::FindFlags flags;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWord)
        flags |= QTextDocument::FindWholeWords;
    const QTextCursor hit = RichEdit1->document()->find(text, c, flags);
    RichEdit1->setFocus();
    if (hit.isNull()) {
        showTaskModalBox(QStringLiteral("Поиск закончен."), QStringLiteral("Текстовый редактор: Поиск"),
                         ui::MsgIcon::Information);
        return false;
    }
    // The hit becomes the selection, which is what the next search steps past.
    RichEdit1->setTextCursor(hit);
    return true;
}

void TProtokolDialog1::FindItem1Click()
{
    FindTextDialog find(this);
    const QTextCursor c = RichEdit1->textCursor();
    if (c.hasSelection())
        find.FindEdit1->setText(c.selectedText());
    // Cancelling or an empty text starts no search and shows no message.
    if (ui::execDialog(find) == QDialog::Accepted && !find.FindEdit1->text().isEmpty())
        Find(find.FindEdit1->text(), find.MatchCaseCheckBox1->isChecked(), find.WholeWordCheckBox1->isChecked());
}

bool TProtokolDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichEdit1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            GotoSelectedKod();
            // Swallowed even when no code was found; otherwise Enter would reach the default
            // button and close the window.
            return true;
        }
    }
    if (watched == RichEdit1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // By the time of the release, the press has already put the caret at the clicked place.
        // The event then goes on to the editor as usual.
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            GotoSelectedKod();
    }
    return QDialog::eventFilter(watched, event);
}
