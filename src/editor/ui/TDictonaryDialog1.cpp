/*
 * Shows the dictionary of common name parts, lets the user search, add, edit, delete and export
 * entries, and hands back the code of the chosen one in KodNaim. Each showing reloads m_names from
 * N_POZ_Table and selects the entry whose code is in KodNaim. Changes go to the table through
 * write(), and only after it succeeds are they repeated in m_names and the list rebuilt by
 * fillList. List rows and m_names entries share their indexes, so one must not change without the
 * other while the dialog is in use. Callers learn the outcome from the field Accepted together
 * with KodNaim.
 */
#include "editor/ui/TDictonaryDialog1.h"

#include "core/TWriteGuard.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

TDictonaryDialog1* DictonaryDialog1 = nullptr;

namespace {

const QString kCaption = QStringLiteral("Словарь наименований (префиксов)");
// The section and key under which the state of the case check box is kept in the ini file;
// changing either loses the users' saved setting.
const QString kSection = QStringLiteral("DictonaryDialog");
const QString kCaseKey = QStringLiteral("RegisterCheckBox");

// An entry's text as shown and saved: without the blank the join rule puts
// after a last short piece.
QString shown(const WNameDictionary::Entry& e)
{
    QString text = e.text;
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

TNewNaimDialog1::TNewNaimDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("NewNaimDialog1"));
    setWindowTitle(QStringLiteral("Общая часть наименования"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Наименование:"), this));
    Memo1 = new QPlainTextEdit(this);
    layout->addWidget(Memo1);
    auto* buttons = new QHBoxLayout;
    AddButton1 = new QPushButton(QStringLiteral("Принять"), this);
    AddButton1->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отменить"), this);
    buttons->addStretch();
    buttons->addWidget(AddButton1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(AddButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Follows the cleaned text, not the raw one: a memo holding only blanks or line breaks keeps
    // the button disabled, so an accepted dialog returns a non-empty name.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { AddButton1->setEnabled(!GetText().isEmpty()); });
    AddButton1->setEnabled(false);
}

// An empty text leaves the memo as it is; the flag affects only the window title.
void TNewNaimDialog1::SetText(const QString& text, bool adding)
{
    if (!text.isEmpty())
        Memo1->setPlainText(text);
    setWindowTitle(adding ? QStringLiteral("Добавление общей части наименования")
                          : QStringLiteral("Редактирование общей части наименования"));
}

QString TNewNaimDialog1::GetText() const
{
    QString text = Memo1->toPlainText();
    // Line breaks are dropped without putting a blank in their place: "ab", a break and "cd" give
    // "abcd". Outer blanks go afterwards.
    text.remove(u'\r').remove(u'\n');
    return text.trimmed();
}

TDictonaryDialog1::TDictonaryDialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_state(PartOf<MainWindowState>(form))
{
    setObjectName(QStringLiteral("DictonaryDialog1"));
    setWindowTitle(kCaption);
    setMinimumSize(652, 300);
    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new QListWidget(this);
    layout->addWidget(DBGrid1, 3);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("F3 - Поиск:"), this));
    Edit1 = new QLineEdit(this);
    search->addWidget(Edit1, 1);
    RegisterCheckBox1 = new QCheckBox(QStringLiteral("Искать с учетом регистра"), this);
    RegisterCheckBox1->setChecked(true);
    search->addWidget(RegisterCheckBox1);
    layout->addLayout(search);
    auto* buttons = new QHBoxLayout;
    AddNameButton1 = new QPushButton(QStringLiteral("Ins - Добавить"), this);
    EditNameButton1 = new QPushButton(QStringLiteral("F2 - Изменить"), this);
    DeleteNameButton1 = new QPushButton(QStringLiteral("Del - Удалить"), this);
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    OkButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    for (QPushButton* b : {AddNameButton1, EditNameButton1, DeleteNameButton1})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    layout->addLayout(buttons);

    connect(AddNameButton1, &QPushButton::clicked, this, &TDictonaryDialog1::AddNameButton1Click);
    connect(EditNameButton1, &QPushButton::clicked, this, &TDictonaryDialog1::EditNameButton1Click);
    connect(DeleteNameButton1, &QPushButton::clicked, this, &TDictonaryDialog1::DeleteNameButton1Click);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    AddNameItem1 = PopupMenu1->addAction(QStringLiteral("&Добавить\tIns"));
    EditNameItem1 = PopupMenu1->addAction(QStringLiteral("&Изменить\tF2"));
    DeleteNameItem1 = PopupMenu1->addAction(QStringLiteral("&Удалить\tDel"));
    PopupMenu1->addSeparator();
    SaveToFileItem1 = PopupMenu1->addAction(QStringLiteral("Сохранить в файл..."));
    connect(AddNameItem1, &QAction::triggered, this, &TDictonaryDialog1::AddNameButton1Click);
    connect(EditNameItem1, &QAction::triggered, this, &TDictonaryDialog1::EditNameButton1Click);
    connect(DeleteNameItem1, &QAction::triggered, this, &TDictonaryDialog1::DeleteNameButton1Click);
    connect(SaveToFileItem1, &QAction::triggered, this, &TDictonaryDialog1::SaveToFileItem1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TDictonaryDialog1::PopupMenu1Popup);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list reports the point in coordinates of its viewport, so the viewport does the mapping
    // to the screen.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    connect(OkButton1, &QPushButton::clicked, this, &TDictonaryDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, [this] {
        // Accepted here is the dialog's own field and hides the enumerator of QDialog, which is
        // why results are compared with the qualified QDialog::Accepted.
        Accepted = false;
        reject();
    });
    connect(DBGrid1, &QListWidget::currentRowChanged, this, &TDictonaryDialog1::ShowCurrentName);
    connect(DBGrid1, &QListWidget::itemDoubleClicked, this, &TDictonaryDialog1::OkButton1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TDictonaryDialog1::FindByEdit);
    // Bound to clicked, not toggled: setting the box from the ini file in FormActivate then
    // neither writes the setting back nor starts a search.
    connect(RegisterCheckBox1, &QCheckBox::clicked, this, &TDictonaryDialog1::RegisterCheckBox1Click);
    // Must come after all controls are created, since findChildren sees only those that exist now.
    // It lets the function keys work whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // Held in a replaceable function, so the export can run with another source of the path. An
    // empty result means that the user cancelled.
    ChooseExportFile = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("Текстовый файл(*.txt)"));
    };
}

void TDictonaryDialog1::showEvent(QShowEvent* event)
{
    // Every showing goes through FormActivate, so values set before it, such as KodNaim, take
    // effect while an earlier Accepted does not survive.
    QDialog::showEvent(event);
    FormActivate();
}

void TDictonaryDialog1::FormActivate()
{
    Accepted = false;
    // Emptied first, so that without a table the dialog shows an empty list and not the entries of
    // the last showing.
    m_names = {};
    if (dbf::Table* t = m_state.N_POZ_Table.get())
        m_names.Load(*t);
    fillList(KodNaim);
    bool caseSensitive = true;
    WIniFile().ReadBool(m_state.IniFileName, kSection, kCaseKey, caseSensitive);
    RegisterCheckBox1->setChecked(caseSensitive);
    UpdateButtons();
    DBGrid1->setFocus();
}

void TDictonaryDialog1::RegisterCheckBox1Click()
{
    WIniFile().WriteBool(m_state.IniFileName, kSection, kCaseKey, RegisterCheckBox1->isChecked());
    FindByEdit();
}

void TDictonaryDialog1::PopupMenu1Popup()
{
    UpdateButtons();
}

// Returns true when the key was used up; on false the caller passes the event on to the usual
// handling.
bool TDictonaryDialog1::FormKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier));
    switch (key) {
    case Qt::Key_F2:
        EditNameButton1Click();
        return true;
    case Qt::Key_F3:
        Edit1->setFocus();
        return true;
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        // In the search box Ins and Del belong to text editing, and with Ctrl or Shift they are
        // left alone everywhere.
        if (!plain || Edit1->hasFocus())
            return false;
        if (key == Qt::Key_Insert)
            AddNameButton1Click();
        else
            DeleteNameButton1Click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only Ctrl+Enter accepts here; plain Enter is left to the dialog's default button.
        if (!(modifiers & Qt::ControlModifier))
            return false;
        OkButton1Click();
        return true;
    default:
        return false;
    }
}

void TDictonaryDialog1::keyReleaseEvent(QKeyEvent* event)
{
    if (!FormKeyUp(event->key(), event->modifiers()))
        QDialog::keyReleaseEvent(event);
}

bool TDictonaryDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && FormKeyUp(key->key(), key->modifiers()))
            return true;
    } else if (event->type() == QEvent::KeyPress && watched == DBGrid1) {
        // A letter or digit typed into the list starts the search with it.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows and function keys carry no text and fail the length test; Ctrl and Alt
        // combinations stay free for shortcuts.
        if (key->text().size() == 1 && key->text().front().isLetterOrNumber() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Edit1->setFocus();
            // Replaces any earlier search text and, through textChanged, runs FindByEdit at once.
            // The typed character is put in by hand because the key press itself never reaches the
            // search box.
            Edit1->setText(key->text());
            Edit1->setCursorPosition(1);
            // Stops the list from also running its own keyboard search on this key.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDictonaryDialog1::fillList(const QByteArray& current)
{
    // Clearing and refilling would fire currentRowChanged in half-built states, so signals are
    // blocked and ShowCurrentName is called once at the end.
    QSignalBlocker block(DBGrid1);
    DBGrid1->clear();
    // Row 0 is the fallback when the code is not found, and -1 means no selection in an empty
    // list. With codes A, B, C and current C the loop ends on row 2.
    int row = m_names.Entries().isEmpty() ? -1 : 0;
    for (int i = 0; i < m_names.Entries().size(); ++i) {
        const WNameDictionary::Entry& e = m_names.Entries()[i];
        DBGrid1->addItem(shown(e));
        if (e.code == current)
            row = i;
    }
    DBGrid1->setCurrentRow(row);
    block.unblock();
    ShowCurrentName();
}

// Relies on row i showing entry i. An empty result means that nothing is selected, and the
// handlers take it as a reason to stop.
QByteArray TDictonaryDialog1::CurrentKod() const
{
    const int row = DBGrid1->currentRow();
    return row >= 0 && row < m_names.Entries().size() ? m_names.Entries()[row].code : QByteArray();
}

void TDictonaryDialog1::ShowCurrentName()
{
    const int row = DBGrid1->currentRow();
    Memo1->setPlainText(row >= 0 && row < m_names.Entries().size() ? shown(m_names.Entries()[row]) : QString());
}

void TDictonaryDialog1::UpdateButtons()
{
    // Adding is left out here, because it must remain possible in an empty dictionary.
    const bool any = !m_names.Entries().isEmpty();
    EditNameButton1->setEnabled(any);
    DeleteNameButton1->setEnabled(any);
    EditNameItem1->setEnabled(any);
    DeleteNameItem1->setEnabled(any);
}

void TDictonaryDialog1::FindByEdit()
{
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty())
        return;
    // The case option applies to this prefix search only; the fallback below compares with the
    // plain string order.
    int row = m_names.FindPrefix(text, RegisterCheckBox1->isChecked());
    if (row < 0) {
        // Nearest: the first entry not before the text.
        const auto& entries = m_names.Entries();
        // The binary search needs the entries sorted by text in this same order. If all three of
        // three entries precede the text, it gives 3, which is cut to row 2; in an empty list it
        // gives 0, which becomes -1, and the selection is left alone.
        row = int(std::lower_bound(entries.begin(), entries.end(), text,
                                   [](const WNameDictionary::Entry& e, const QString& t) { return e.text < t; }) -
                  entries.begin());
        if (row >= entries.size())
            row = int(entries.size()) - 1;
    }
    if (row >= 0)
        DBGrid1->setCurrentRow(row);
}

// Common path of all changes to the dictionary. It returns false without a table or when the
// command fails, and callers then leave m_names as it was; ChangeCount grows only after a success.
bool TDictonaryDialog1::write(const std::function<void()>& save)
{
    if (!m_state.N_POZ_Table.get())
        return false;
    if (!RunCommand(m_form, kCaption, save))
        return false;
    ++m_state.ChangeCount;
    return true;
}

void TDictonaryDialog1::AddNameButton1Click()
{
    dbf::Table* t = m_state.N_POZ_Table.get();
    if (!t)
        return;
    TNewNaimDialog1 input(this);
    // The last text entered or edited is offered again, which makes a series of similar names
    // quicker to type. Trailing blanks are cut as in the list.
    QString last = LastNaim;
    while (last.endsWith(u' '))
        last.chop(1);
    input.SetText(last, true);
    if (ui::execDialog(input) != QDialog::Accepted)
        return;
    const QString text = input.GetText();
    // Remembered before the duplicate check, so after a refusal the next adding starts from the
    // refused text.
    LastNaim = text;
    const QByteArray existing = m_names.FindName(text);
    if (!existing.isEmpty()) {
        ui::messageBox(QStringLiteral("Наименование \"%1\" уже существует в словаре!").arg(text), kCaption,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        // A duplicate is not written; the entry that already has this text is selected instead.
        fillList(existing);
        return;
    }
    const QByteArray code = addEntry(text);
    if (!code.isEmpty())
        fillList(code);
    UpdateButtons();
}

// Takes a free code and writes the name under it in one command. Returns the new code, or an empty
// one when the write failed. Callers check for a table and for duplicates first, as neither is
// done here.
QByteArray TDictonaryDialog1::addEntry(const QString& text)
{
    dbf::Table* t = m_state.N_POZ_Table.get();
    QByteArray code;
    const bool ok = write([&] {
        code = WNameDictionary::NewKodNaim(*t, *m_state.CommonDll, NextKodNumber);
        // Thrown inside the command, so that running out of codes or an overlong name ends it
        // before ChangeCount is raised.
        if (code.isEmpty())
            throw std::runtime_error("В словаре нет свободных кодов");
        if (!WNameDictionary::WriteName(*t, code, text))
            throw std::runtime_error("Наименование длиннее 64 строк словаря");
    });
    if (!ok)
        return {};
    // The name is read back from the table, so m_names holds it in the form a later reading gives
    // and not as it was typed.
    m_names.Put(code, WNameDictionary::GetName(*t, code));
    return code;
}

// Gives the code for a text without showing the dialog: that of an existing entry, or of one added
// now. Empty means no table, a blank text or a failed write.
QByteArray TDictonaryDialog1::AddNameRows(const QString& text)
{
    dbf::Table* t = m_state.N_POZ_Table.get();
    if (!t || text.trimmed().isEmpty())
        return {};
    // Reloaded because the dialog may never have been shown, or the table may have changed since;
    // the duplicate search must see its present content.
    m_names.Load(*t);
    const QByteArray found = m_names.FindName(text.trimmed());
    return found.isEmpty() ? addEntry(text.trimmed()) : found;
}

void TDictonaryDialog1::ShowOnText(const QString& text)
{
    // A code to fall back on when the text is not found. If no entry has it, fillList selects the
    // first row.
    KodNaim = QByteArray(3, char(254));
    if (dbf::Table* t = m_state.N_POZ_Table.get(); t && !text.trimmed().isEmpty()) {
        m_names.Load(*t);
        // KodNaim must be set before the dialog runs, because FormActivate passes it to fillList
        // as the entry to select.
        if (const QByteArray found = m_names.FindName(text.trimmed()); !found.isEmpty())
            KodNaim = found;
    }
    Accepted = false;
    ui::execDialog(*this);
}

void TDictonaryDialog1::EditNameButton1Click()
{
    dbf::Table* t = m_state.N_POZ_Table.get();
    const QByteArray code = CurrentKod();
    if (!t || code.isEmpty())
        return;
    LastNaim = Memo1->toPlainText();
    TNewNaimDialog1 input(this);
    input.SetText(LastNaim, false);
    if (ui::execDialog(input) != QDialog::Accepted)
        return;
    const QString text = input.GetText();
    LastNaim = text;
    const bool ok = write([&] {
        // The old name is removed and the new one written under the same code in one command, so
        // positions that refer to the code now get the new text.
        WNameDictionary::DeleteName(*t, code);
        if (!WNameDictionary::WriteName(*t, code, text))
            throw std::runtime_error("Наименование длиннее 64 строк словаря");
    });
    if (!ok)
        return;
    m_names.Put(code, WNameDictionary::GetName(*t, code));
    fillList(code);
    UpdateButtons();
}

// Counts the positions that use the code by reading the whole O_POZ_Table, so the time grows with
// its size. The count only adds a line to the delete question and does not forbid deleting;
// without the table it is 0.
int TDictonaryDialog1::UsageCount(const QByteArray& code) const
{
    dbf::Table* p = m_state.O_POZ_Table.get();
    if (!p)
        return 0;
    // The scan moves the table's current record, which other code may be using, so the place is
    // marked here and restored after the loop.
    const dbf::Bookmark mark = p->GetBookmark();
    // The byte is given in ANSI and converted, because the field is compared in the OEM encoding
    // of the table.
    const QByteArray first(1, char(CodePage::ansiToOemByte(192)));
    int count = 0;
    for (p->First(); !p->Eof(); p->Next())
        if (p->FieldByName("ROST").AsString() == first && p->FieldByName("KOD_NAIM").AsString() == code)
            ++count;
    if (p->BookmarkValid(mark))
        p->GotoBookmark(mark);
    return count;
}

void TDictonaryDialog1::DeleteNameButton1Click()
{
    dbf::Table* t = m_state.N_POZ_Table.get();
    const QByteArray code = CurrentKod();
    if (!t || code.isEmpty())
        return;
    // Taken before the deletion, while row and entry still match; it also decides which entry is
    // selected afterwards.
    const int row = DBGrid1->currentRow();
    QString question = QStringLiteral("Удалить наименование: \"%1\"?").arg(shown(m_names.Entries()[row]));
    if (const int used = UsageCount(code); used > 0)
        question += QStringLiteral("\nНа него ссылаются позиции: %1.").arg(used);
    // Anything but Yes, including closing the box, keeps the entry.
    if (ui::messageBox(question, kCaption, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return;
    if (!write([&] { WNameDictionary::DeleteName(*t, code); }))
        return;
    m_names.Remove(code);
    // Selects the entry that moved into the freed row, or the new last one. Of five entries,
    // deleting row 1 leaves 1 and deleting row 4 gives min(4, 3) = 3; deleting the only entry
    // gives -1 and an empty code.
    const int next = std::min(row, int(m_names.Entries().size()) - 1);
    fillList(next >= 0 ? m_names.Entries()[next].code : QByteArray());
    UpdateButtons();
}

void TDictonaryDialog1::SaveToFileItem1Click()
{
    QString path = ChooseExportFile ? ChooseExportFile() : QString();
    if (path.isEmpty())
        return;
    if (!path.contains(u'.'))
        path += QStringLiteral(".txt");
    // The whole text is built first, one entry per line in list order and in ANSI, so its size can
    // be compared with what was written.
    QByteArray bytes;
    for (const WNameDictionary::Entry& e : m_names.Entries())
        bytes += CodePage::toAnsi(shown(e)) + "\r\n";
    QFile file(path);
    // The flush is part of the test because QFile buffers: a full disk may show only when the
    // buffer is written out.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        ui::messageBox(QStringLiteral("Ошибка при создании файла: %1!").arg(path), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
    }
}

void TDictonaryDialog1::OkButton1Click()
{
    const QByteArray code = CurrentKod();
    // With nothing selected the dialog still closes, but Accepted stays false from FormActivate
    // and KodNaim is unchanged. Callers should therefore look at Accepted, not at the result of
    // the dialog.
    if (!code.isEmpty()) {
        Accepted = true;
        KodNaim = code;
    }
    accept();
}
