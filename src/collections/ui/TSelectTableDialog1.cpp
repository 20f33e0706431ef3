/*
 * Shows the tables of one collection in a grid, returns the key of the chosen one and lets the
 * user add, edit, delete, copy and paste tables. SetParams names the collection first; showing the
 * dialog then runs FormActivate, which fills Tables, the source of the grid's model. Moving
 * through the rows refreshes the name and unit boxes, while typing in Edit1 moves the current row.
 * The editing commands write through TForm1SbornikUpkeep, set Modified and call refill to read the
 * list again. Closing the dialog closes Tables, so the next show fills it anew.
 */
#include "collections/ui/TSelectTableDialog1.h"

#include "collections/TForm1SbornikUpkeep.h"
#include "collections/ui/TAddNewSbornikDialog1.h"
#include "collections/ui/TInputNormaDialog1.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/grid/ui/GridView.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

TSelectTableDialog1* SelectTableDialog1 = nullptr;

TSelectTableDialog1::TSelectTableDialog1(TForm1& form, QWidget* owner) : QDialog(owner), Tables(form), m_form(form)
{
    // destroyed is sent from the QObject destructor, when the derived part is already gone, so the
    // handler does no more than compare the address. The comparison leaves the global alone when
    // it points to another dialog.
    connect(this, &QObject::destroyed, [this] {
        if (SelectTableDialog1 == this)
            SelectTableDialog1 = nullptr;
    });
    setObjectName(QStringLiteral("SelectTableDialog1"));
    setWindowTitle(QStringLiteral("Выбор таблицы"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    grid::SetUpView(*DBGrid1, Tables.Model());
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: teal; color: white; font-weight: bold; }"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(58);
    Memo1->setStyleSheet(QStringLiteral("background: #F0FBFF;"));
    EdIzmEdit1 = new QLineEdit(this);
    EdIzmEdit1->setObjectName(QStringLiteral("EdIzmEdit1"));
    EdIzmEdit1->setReadOnly(true);
    EdIzmEdit1->setStyleSheet(QStringLiteral("background: #C0DCC0;"));
    Label1 = new QLabel(QStringLiteral("&Шифр (F3):"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    // Room for a whole position code, so that its start never scrolls away.
    Edit1->setMinimumWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("Ж00-00-000-000")) + 24);

    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
    // then take Enter. Turning that off leaves Enter to NextButton1, the default button set below.
    auto button = [this](QPushButton*& member, const char* name, const QString& text) {
        member = new QPushButton(text, this);
        member->setObjectName(QLatin1StringView(name));
        member->setAutoDefault(false);
    };
    button(AddTableButton1, "AddTableButton1", QStringLiteral("Ins - Добавить таблицу"));
    button(EditTableButton1, "EditTableButton1", QStringLiteral("F2 - Редактировать таблицу"));
    button(DeleteTableButton1, "DeleteTableButton1", QStringLiteral("Del - Удалить таблицу"));
    button(PrevButton1, "PrevButton1", QStringLiteral("Назад"));
    button(NextButton1, "NextButton1", QStringLiteral("Далее"));
    button(CancelButton1, "CancelButton1", QStringLiteral("Отменить"));
    button(HelpButton1, "HelpButton1", QStringLiteral("Справка"));
    NextButton1->setDefault(true);

    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {AddTableButton1, EditTableButton1, DeleteTableButton1})
        commands->addWidget(b);
    commands->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addWidget(Edit1, 1);
    for (QPushButton* b : {PrevButton1, NextButton1, CancelButton1, HelpButton1})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Memo1);
    layout->addWidget(EdIzmEdit1);
    layout->addLayout(commands);
    layout->addLayout(bottom);
    setMinimumSize(std::max(550, layout->minimumSize().width()), 400);
    resize(740, 570);

    connect(NextButton1, &QPushButton::clicked, this, &TSelectTableDialog1::NextButton1Click);
    connect(PrevButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited does not fire for setText, so the collection prefix that FormActivate puts into
    // Edit1 starts no search.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) { FindTable(text); });
    // Row changes are watched through the view's selection model, which setModel may replace. The
    // connection is therefore requested after each reset, and UniqueConnection keeps
    // Table1AfterScroll from being called twice for one move.
    connect(&Tables.Model(), &QAbstractItemModel::modelReset, this, [this] {
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &TSelectTableDialog1::Table1AfterScroll, Qt::UniqueConnection);
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, &TSelectTableDialog1::EditTableButton1Click);
    connect(AddTableButton1, &QPushButton::clicked, this, &TSelectTableDialog1::AddTableButton1Click);
    connect(EditTableButton1, &QPushButton::clicked, this, &TSelectTableDialog1::EditTableButton1Click);
    connect(DeleteTableButton1, &QPushButton::clicked, this, &TSelectTableDialog1::DeleteTableButton1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each command is also added to the grid with a widget-wide shortcut. Del, Ctrl+C and Ctrl+V
    // thus act on tables while the grid has the focus and keep their usual text meaning in Edit1.
    auto item = [this](QAction*& member, const char* name, const QString& text, QList<QKeySequence> keys,
                       void (TSelectTableDialog1::*handler)()) {
        member = PopupMenu1->addAction(text);
        member->setObjectName(QLatin1StringView(name));
        member->setShortcuts(keys);
        member->setShortcutContext(Qt::WidgetShortcut);
        DBGrid1->addAction(member);
        connect(member, &QAction::triggered, this, handler);
    };
    item(AddTableItem1, "AddTableItem1", QStringLiteral("Добавить таблицу"), {QKeySequence(Qt::Key_Insert)},
         &TSelectTableDialog1::AddTableButton1Click);
    item(EditTableItem1, "EditTableItem1", QStringLiteral("Редактировать таблицу"), {QKeySequence(Qt::Key_F2)},
         &TSelectTableDialog1::EditTableButton1Click);
    item(DeleteTableItem1, "DeleteTableItem1", QStringLiteral("Удалить таблицу"),
         {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_Delete)},
         &TSelectTableDialog1::DeleteTableButton1Click);
    PopupMenu1->addSeparator();
    item(CopyItem1, "CopyItem1", QStringLiteral("Копировать таблицу"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
         &TSelectTableDialog1::CopyItem1Click);
    item(PasteItem1, "PasteItem1", QStringLiteral("Вставить таблицу"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
         &TSelectTableDialog1::PasteItem1Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The states are worked out again just before the menu opens, so it matches the present rows
    // and HasCopy.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        EnableCommands();
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    Edit1->installEventFilter(this);
    // finished comes after acceptance and rejection alike. Clearing m_activated makes the next
    // showEvent fill the list again; without it the dialog would reopen over closed Tables.
    connect(this, &QDialog::finished, this, [this] {
        Tables.Close();
        m_activated = false;
    });
    EnableCommands();
}

// Must run before the dialog is shown, because FormActivate fills from these values. Tip and Sbor
// are set here too, so GetSelected names the collection even before a table is chosen; Tabl is
// left as it was.
void TSelectTableDialog1::SetParams(char tipNB, const QString& pathNB, const QByteArray& tip, const QByteArray& sbor)
{
    Tables.SetParams(tipNB, pathNB, tip, sbor);
    Tip = tip;
    Sbor = sbor;
}

void TSelectTableDialog1::GetSelected(QByteArray& tip, QByteArray& sbor, QByteArray& tabl) const
{
    tip = Tip;
    sbor = Sbor;
    tabl = Tabl;
}

void TSelectTableDialog1::FormActivate()
{
    // Set first, so that a caller who runs FormActivate before showing the dialog does not get a
    // second fill from showEvent.
    m_activated = true;
    Modified = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Tables.Fill();
    QGuiApplication::restoreOverrideCursor();
    DBGrid1->setModel(&Tables.Model());
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TSelectTableDialog1::Table1AfterScroll, Qt::UniqueConnection);
    // An empty collection is allowed: no row is made current, and the commands that need a row go
    // off in EnableCommands below.
    if (Tables.RowCount() > 0)
        grid::SetCurrentRow(*DBGrid1, 0);
    grid::StretchFirstColumn(*DBGrid1, 105, true);
    // The field starts with the collection's code and a dash, so only the table's part remains to
    // be typed.
    Edit1->setText(Tables.MakeKodSbornika() + u'-');
    // Called directly because the row change signal cannot be relied on here: with no rows,
    // nothing becomes current and the boxes would keep their old text.
    Table1AfterScroll();
    EnableCommands();
    DBGrid1->setFocus();
}

void TSelectTableDialog1::showEvent(QShowEvent* event)
{
    // The fill comes before the base handler, so the window appears with its rows. It is skipped
    // when FormActivate has already run since the last close.
    if (!m_activated)
        FormActivate();
    QDialog::showEvent(event);
}

int TSelectTableDialog1::currentRow() const
{
    return grid::CurrentRow(*DBGrid1);
}

void TSelectTableDialog1::Table1AfterScroll()
{
    const int row = currentRow();
    Memo1->setPlainText(Tables.NameOfRow(row));
    // A name longer than the fixed height of the box is shown from its beginning.
    Memo1->moveCursor(QTextCursor::Start);
    const QString unit = Tables.EdIzmOfRow(row);
    EdIzmEdit1->setText(unit);
    EdIzmEdit1->setToolTip(unit.trimmed());
}

// Editing, deleting and copying need a row. Adding stays on for an empty list, and pasting depends
// on HasCopy alone, so a copied table can go into an empty collection.
void TSelectTableDialog1::EnableCommands()
{
    const bool rows = Tables.RowCount() > 0;
    for (QPushButton* b : {EditTableButton1, DeleteTableButton1})
        b->setEnabled(rows);
    for (QAction* a : {EditTableItem1, DeleteTableItem1, CopyItem1})
        a->setEnabled(rows);
    AddTableButton1->setEnabled(true);
    AddTableItem1->setEnabled(true);
    PasteItem1->setEnabled(HasCopy);
}

void TSelectTableDialog1::NextButton1Click()
{
    QByteArray tip, sbor, tabl;
    // Without a key for the current row the dialog stays open and the previous selection is
    // untouched.
    if (!Tables.KeyOfRow(currentRow(), tip, sbor, tabl))
        return;
    Tip = tip;
    Sbor = sbor;
    Tabl = tabl;
    // Comes last: accept() sends finished, which closes Tables, so the key has to be read before
    // it.
    accept();
}

// Moves to the row matching the typed code; without a match the current row stays. The result says
// that a search was made, not that it found something: false means blank text.
bool TSelectTableDialog1::FindTable(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return false;
    const int row = Tables.FindTable(typed);
    if (row >= 0) {
        grid::SetCurrentRow(*DBGrid1, row);
        Table1AfterScroll();
    }
    return true;
}

// Turns a Latin key into the Cyrillic letter on the same key of the Russian layout, so codes can
// be typed without switching. For example 'w' becomes 'Ц' and ';' becomes 'Ж'. A character outside
// the table comes back in upper case: 'ж' gives 'Ж', while '5' and '-' are unchanged.
QChar TSelectTableDialog1::MapKey(QChar typed)
{
    static const struct {
        char16_t latin, code;
    } keys[] = {{u'W', u'Ц'}, {u'T', u'Е'}, {u'P', u'З'}, {u'[', u'Х'}, {u'F', u'А'}, {u'J', u'О'}, {u'C', u'С'},
                {u';', u'Ж'}, {u'G', u'П'}, {u'H', u'Р'}, {u'E', u'У'}, {u'V', u'М'}, {u'/', u'.'}};
    const QChar upper = typed.toUpper();
    for (const auto& k : keys)
        if (upper == QChar(k.latin))
            return QChar(k.code);
    return upper;
}

bool TSelectTableDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter is consumed here. Passed on, it would reach the dialog and press the default
        // button, which is the same command again.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            NextButton1Click();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Ctrl and Alt combinations are left to the field, so its copy and paste keys still work.
        if (key->text().size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QChar typed = key->text().at(0);
            const QChar wanted = MapKey(typed);
            // Digits, the dash and Backspace map to themselves and go on to the field as usual. A
            // changed character is inserted by hand, and the key event is swallowed so that the
            // typed one does not appear as well.
            if (wanted != typed) {
                Edit1->insert(QString(wanted));
                FindTable(Edit1->text());
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3)
        Edit1->setFocus();
    return QDialog::eventFilter(watched, event);
}

// ---- table upkeep ----

namespace {

// Returns the stored bytes undecoded, fit for writing back. A base whose table has no such column
// gives an empty value instead of an error.
QByteArray fieldBytes(dbf::Table& r, const char* name)
{
    const dbf::Field* f = r.FindField(name);
    return f ? f->AsString() : QByteArray();
}

// The two names are columns of different encodings for the same text. The ANSI one is read only
// when the OEM column does not exist; an existing but empty OEM column still wins.
QString fieldText(dbf::Table& r, const char* oem, const char* ansi)
{
    if (const dbf::Field* f = r.FindField(oem))
        return f->AsText(dbf::TextCodec::Oem).trimmed();
    if (const dbf::Field* f = r.FindField(ansi))
        return f->AsText(dbf::TextCodec::Ansi).trimmed();
    return {};
}

} // namespace

bool TSelectTableDialog1::question(const QString& text)
{
    // No and Cancel both count as a refusal.
    return ui::messageBox(text, windowTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) ==
           ui::MsgResult::Yes;
}

// The first row is made current before the search, so an empty or unmatched `kod` still leaves a
// usable row. It also serves after Tables.Close(), since Fill reads the rows again.
void TSelectTableDialog1::refill(const QString& kod)
{
    Tables.Fill();
    if (Tables.RowCount() > 0)
        grid::SetCurrentRow(*DBGrid1, 0);
    if (!kod.isEmpty())
        FindTable(kod);
    Table1AfterScroll();
    EnableCommands();
    DBGrid1->setFocus();
}

// Asks for the new table in TAddNewSbornikDialog1 and stores its rows as one named command. `kod`
// and `name` are written only on success, so on false the caller must not use them.
bool TSelectTableDialog1::AddTable(const QString& baseType, const QString& baseFolder, QString& kod, QString& name,
                                   QByteArray& id)
{
    TAddNewSbornikDialog1 dialog(m_form, this);
    dialog.SetMode(baseType, baseFolder, 1, 0);
    if (!dialog.FormActivate() || ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    TForm1SbornikUpkeep upkeep(m_form);
    const TAddNewSbornikDialog1::Values v = dialog.GetValues();
    TForm1SbornikUpkeep::TableRows rows;
    rows.TIP = v.TIP;
    rows.SBOR = v.SBOR;
    rows.TABL = v.TABL;
    rows.Name = v.Name;
    rows.KEI = v.KEI;
    // The dialog holds KEI_0 in its unpacked form, while the rows store it packed; EditTable makes
    // the reverse step when it fills the dialog.
    rows.KEI_0 = upkeep.PackKei0(v.KEI_0);
    rows.KEI_1 = v.KEI_1;
    rows.KEI_2 = v.KEI_2;
    rows.Prefix = QStringLiteral("Таблица");
    // The printed code drops the first character of the full one: "Е01-02-003" would give
    // "01-02-003".
    rows.PrintedKod = v.Kod.trimmed().mid(1);
    RunCommand(m_form, QStringLiteral("Добавить таблицу"), [&] { id = upkeep.AddTableRows(rows); });
    // An empty identifier after the command is taken as nothing added.
    if (id.isEmpty())
        return false;
    kod = v.Kod.trimmed();
    name = v.Name;
    return true;
}

// After a successful add the list is read again and stands on the new table. After a cancel the
// rows are not reloaded, and just the focus returns to the grid.
void TSelectTableDialog1::AddTableButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    QString kod, name;
    QByteArray id;
    if (AddTable(state.Install.TipNB, Tables.PathNB, kod, name, id)) {
        Modified = true;
        refill(kod);
        return;
    }
    EnableCommands();
    DBGrid1->setFocus();
}

// Reads the stored rows of the table, lets the user change the name and the KEI values, and
// replaces the rows. False covers a missing CommonDll, a table not found, a cancel and a failed
// replacement; `kod` and `name` are then left unwritten.
bool TSelectTableDialog1::EditTable(const QString& baseType, const QString& baseFolder, const QByteArray& tip,
                                    const QByteArray& sbor, const QByteArray& tabl, QString& kod, QString& name)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll)
        return false;
    TForm1SbornikUpkeep upkeep(m_form);
    // The rows as stored: what the new rows keep.
    TForm1SbornikUpkeep::TableRows rows;
    {
        // The handle lives only in this inner block, so this method no longer holds n_tabl.dbf
        // open when the dialog runs and the rows are replaced.
        WDbfFile::TablePtr contents;
        OpenBase::Options o;
        o.index = QStringLiteral("TSTR_IND");
        if (!OpenBase::OpenFile(contents, NativePath::fromStored(baseFolder).file(u"ZEN\\n_tabl.dbf").str(), o))
            return false;
        bool found = false;
        try {
            // SetKey starts an exact search by the index chosen above, the four fields supply the
            // key and GotoKey runs it. The letter for 0 in ROST leads to the first row of the
            // table's name.
            contents->SetKey();
            contents->FieldByName("TIP").SetAsString(tip);
            contents->FieldByName("SBOR").SetAsString(sbor);
            contents->FieldByName("TABL").SetAsString(tabl);
            contents->FieldByName("ROST").SetAsString(growth::Letter(0));
            found = contents->GotoKey();
            if (found) {
                dbf::Table& r = *contents;
                // The three values are taken together or not at all: if one column is absent, all
                // three stay empty.
                if (r.FindField("KEI_0") && r.FindField("KEI_1") && r.FindField("KEI_2")) {
                    rows.KEI_0 = fieldBytes(r, "KEI_0");
                    rows.KEI_1 = fieldBytes(r, "KEI_1");
                    rows.KEI_2 = fieldBytes(r, "KEI_2");
                }
                rows.Prefix = fieldText(r, "TABL_PREF", "TABLPREF_W");
                rows.PrintedKod = fieldText(r, "TABL_KOD", "TABL_KOD_W");
                rows.SRC_KOD = fieldBytes(r, "SRC_KOD");
                rows.PRINT_TT = fieldBytes(r, "PRINT_TT");
                rows.PRINT = fieldBytes(r, "PRINT");
                rows.PORYADOK = fieldBytes(r, "PORYADOK");
                rows.DED = fieldBytes(r, "DED");
                rows.ID = fieldBytes(r, "ID");
                rows.Name = TablesOfSbornik::GetTableName(*contents, tip, sbor, tabl);
            }
        } catch (const dbf::DbfError&) {
            // A read error counts as not found, so the edit ends before anything is asked or
            // written.
            found = false;
        }
        if (!found)
            return false;
    }
    const bool mtsn = WNormBaseInfo::IsMtsn(baseType);
    TAddNewSbornikDialog1 dialog(m_form, this);
    dialog.SetMode(baseType, baseFolder, 1, 1);
    // The check for an empty type comes first because baseType[0] needs at least one character.
    const char kind = baseType.isEmpty() ? '\0' : baseType[0].toLatin1();
    dialog.SetTableValues(TablesOfSbornik::MakeKodTablicy(*state.CommonDll, baseType, tip, sbor, tabl, kind), rows.Name,
                          mtsn ? QString() : upkeep.UnpackKei0(rows.KEI_0), mtsn ? QByteArray() : rows.KEI_1,
                          mtsn ? QByteArray() : rows.KEI_2);
    if (!dialog.FormActivate() || ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    const TAddNewSbornikDialog1::Values v = dialog.GetValues();
    // The key comes from the arguments, not from the dialog, so the rows are replaced under the
    // key they were read by. Fields not overwritten here, such as ID, DED, PORYADOK and PRINT, go
    // back as stored.
    rows.TIP = tip;
    rows.SBOR = sbor;
    rows.TABL = tabl;
    rows.Name = v.Name;
    rows.KEI = v.KEI;
    rows.KEI_0 = upkeep.PackKei0(v.KEI_0);
    rows.KEI_1 = v.KEI_1;
    rows.KEI_2 = v.KEI_2;
    rows.NumberMode = false;
    bool replaced = false;
    // Both results matter: the command may fail as a whole, or run while ReplaceTableRows reports
    // that it replaced nothing.
    if (!RunCommand(m_form, QStringLiteral("Редактировать таблицу"),
                    [&] { replaced = upkeep.ReplaceTableRows(rows); }) ||
        !replaced)
        return false;
    kod = v.Kod.trimmed();
    name = v.Name;
    return true;
}

// Also reached by a double click in the grid, which can happen with no valid row; the key check
// then ends it quietly.
void TSelectTableDialog1::EditTableButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    QByteArray tip, sbor, tabl;
    if (!Tables.KeyOfRow(currentRow(), tip, sbor, tabl))
        return;
    QString kod, name;
    if (EditTable(state.Install.TipNB, Tables.PathNB, tip, sbor, tabl, kod, name)) {
        Modified = true;
        refill(kod);
        return;
    }
    EnableCommands();
    DBGrid1->setFocus();
}

void TSelectTableDialog1::DeleteTableButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (Tables.RowCount() == 0 || !state.CommonDll)
        return;
    QList<int> rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        rows << i.row();
    const bool several = rows.size() > 1;
    // With none or one row selected the current row is deleted, so the command works without a
    // selection. Two or more selected rows are deleted as a batch.
    if (!several)
        rows = {currentRow()};
    QList<TForm1SbornikUpkeep::Key> keys;
    QByteArray ded;
    for (int row : rows) {
        TForm1SbornikUpkeep::Key k;
        if (!Tables.KeyOfRow(row, k.TIP, k.SBOR, k.TABL))
            continue;
        // DED is taken from the first row that yields a key and is passed on for the whole batch.
        // It has to be read now, because Tables is closed before the deletion.
        if (keys.isEmpty())
            Tables.Model().ReadRecord(row, [&](dbf::Table& r) { ded = fieldBytes(r, "DED"); });
        keys << k;
    }
    if (keys.isEmpty())
        return;
    if (several) {
        // Both questions need a Yes; the second is not asked when the first is refused.
        if (!question(QStringLiteral("Удалить выделенные таблицы?")) ||
            !question(QStringLiteral("Вы уверены что хотите удалить выделенные таблицы?")))
            return;
    } else {
        const QString kod = TablesOfSbornik::MakeKodTablicy(*state.CommonDll, state.Install.TipNB, keys[0].TIP,
                                                            keys[0].SBOR, keys[0].TABL, Tables.TipNB);
        if (!question(QStringLiteral("Удалить таблицу ") + kod + u'?') ||
            !question(QStringLiteral("Вы уверены что хотите удалить таблицу ") + kod + u'?'))
            return;
    }
    TForm1SbornikUpkeep upkeep(m_form);
    // Set before the command runs, so it is true even if the deletion does not complete.
    Modified = true;
    // The grid is disabled while its table is closed, so no command can be started from it.
    DBGrid1->setEnabled(false);
    {
        ui::BusyCursor busy;
        // The list lets go of the contents table while its rows go.
        Tables.Close();
        RunCommand(m_form, several ? QStringLiteral("Удалить таблицы") : QStringLiteral("Удалить таблицу"),
                   [&] { upkeep.DeleteTables(keys, ded); });
    }
    // Must come before refill, which gives the grid the focus: a disabled widget cannot take it.
    DBGrid1->setEnabled(true);
    refill(QString());
}

// Keeps the values of the current table rather than a reference to its row, so pasting still works
// after the list is refilled. KEI_0 stays in its stored, packed form, and PasteItem1Click
// therefore writes it without packing.
void TSelectTableDialog1::CopyItem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const int row = currentRow();
    QByteArray tip, sbor, tabl;
    if (!state.CommonDll || !Tables.KeyOfRow(row, tip, sbor, tabl))
        return;
    HasCopy = true;
    CopyKod = TablesOfSbornik::MakeKodTablicy(*state.CommonDll, QString(), tip, sbor, tabl, Tables.TipNB);
    Tables.Model().ReadRecord(row, [&](dbf::Table& r) {
        CopyKei = fieldBytes(r, "KEI");
        CopyKei0 = fieldBytes(r, "KEI_0");
        CopyKei1 = fieldBytes(r, "KEI_1");
        CopyKei2 = fieldBytes(r, "KEI_2");
    });
    CopyName = Tables.NameOfRow(row);
    // Turns the paste command on now that HasCopy is set.
    EnableCommands();
}

// Asks for the code of the new table, offering the copied one, and adds rows with the copied name
// and KEI values under it. HasCopy is not cleared, so one copy can be pasted several times.
void TSelectTableDialog1::PasteItem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!HasCopy)
        return;
    TInputNormaDialog1 own(m_form, this);
    // The shared dialog is used when it exists, otherwise the local one, which lives until this
    // method returns.
    TInputNormaDialog1& input = InputNormaDialog1 ? *InputNormaDialog1 : own;
    PrepareInputNormaDialog(input, CopyKod, state.Install.TipNB, true);
    input.FormActivate();
    if (ui::execDialog(input) != QDialog::Accepted)
        return;
    QString kod;
    TForm1SbornikUpkeep::TableRows rows;
    PositionKey read;
    ReadInputNormaDialog(input, kod, read);
    rows.TIP = read.tip;
    rows.SBOR = read.sbor;
    rows.TABL = read.tabl;
    // Remembered before the check below, so even after a refusal the next paste offers the code
    // typed last.
    CopyKod = kod;
    TForm1SbornikUpkeep upkeep(m_form);
    // An existing table is never pasted over: the user is warned, and Modified and the list stay
    // as they were.
    if (upkeep.TableExists({rows.TIP, rows.SBOR, rows.TABL})) {
        ui::messageBox(QStringLiteral("Таблица ") + CopyKod + QStringLiteral(" уже существует!"), windowTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return;
    }
    Modified = true;
    rows.Name = CopyName;
    rows.KEI = CopyKei;
    rows.KEI_0 = CopyKei0;
    rows.KEI_1 = CopyKei1;
    rows.KEI_2 = CopyKei2;
    upkeep.AddTableRows(rows);
    refill(CopyKod);
}
