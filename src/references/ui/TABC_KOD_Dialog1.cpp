/*
 * Shows the ABC table as a list sorted by code or by name, with searches in both, and returns the
 * chosen code. The grid and the main window share one table: its current record is what the memo,
 * the choice and the deletion work on, so each move in the grid moves that record and each search
 * moves both. The first showing binds the model and remembers the table's index, and done() puts
 * that index back. A second dialog collects and checks the fields of a new code, while the writing
 * is left to the book window, which then rebuilds its order by name.
 */
#include "references/ui/TABC_KOD_Dialog1.h"

#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "core/WIniFile.h"
#include "editor/TAddResursLists.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/grid/ui/GridView.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "undo/RunCommand.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The two captions also name the undo steps of deleting and adding, not only the windows and
// boxes.
const QString kAbcCaption = QStringLiteral("Коды АВС");
const QString kNewCaption = QStringLiteral("Добавление нового кода АВС");
const QString kSection = QStringLiteral("ABC");
const QString kSortKey = QStringLiteral("VidSortirovki");

QPushButton* plainButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = ui::named(new QPushButton(text, parent), name);
    // Keeps Enter in the edit fields from pressing a button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---- TNewABCKodDialog1 ----

TNewABCKodDialog1::TNewABCKodDialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_state(PartOf<MainWindowState>(form))
{
    setObjectName(QStringLiteral("NewABCKodDialog1"));
    setWindowTitle(kNewCaption);
    auto edit = [this](const char* name, const QString& label, const QString& text = {}) {
        auto* e = ui::named(new QLineEdit(text, this), name);
        e->setAccessibleName(label);
        return e;
    };
    KodABCEdit1 = edit("KodABCEdit1", QStringLiteral("Код АВС:"));
    KodResursEdit1 = edit("KodResursEdit1", QStringLiteral("Код ресурса:"));
    KPrivABCEdit1 = edit("KPrivABCEdit1", QStringLiteral("К прив. ресурса:"), QStringLiteral("1.0"));
    Memo1 = ui::named(new QPlainTextEdit(this), "Memo1");
    Memo1->setAccessibleName(QStringLiteral("Наименование:"));
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    ComboBox1->setAccessibleName(QStringLiteral("Ед. измерения:"));
    MassaEdit1 = edit("MassaEdit1", QStringLiteral("Масса:"));
    KodOKPEdit1 = edit("KodOKPEdit1", QStringLiteral("Код ОКП:"));
    KodOKPEdit1->setMaxLength(10);
    KPrivOKPEdit1 = edit("KPrivOKPEdit1", QStringLiteral("К прив. ОКП:"), QStringLiteral("0.0"));
    AddButton1 = plainButton(this, "AddButton1", QStringLiteral("Принять"));
    CancelButton1 = plainButton(this, "CancelButton1", QStringLiteral("Отменить"));
    HelpButton1 = plainButton(this, "HelpButton1", QStringLiteral("Справка"));

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one grid line: label and field, and optionally a second pair to the right for the
    // factor that belongs to the code. The buddies make the labels name their fields.
    auto add = [&](const QString& label, QWidget* w, QWidget* beside = nullptr, const QString& besideLabel = {}) {
        auto* l = new QLabel(label, this);
        l->setBuddy(w);
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row, 1);
        if (beside) {
            auto* b = new QLabel(besideLabel, this);
            b->setBuddy(beside);
            grid->addWidget(b, row, 2);
            grid->addWidget(beside, row, 3);
        }
        ++row;
    };
    add(QStringLiteral("Код АВС:"), KodABCEdit1);
    add(QStringLiteral("Код ресурса:"), KodResursEdit1, KPrivABCEdit1, QStringLiteral("К прив.:"));
    add(QStringLiteral("Наименование:"), Memo1);
    add(QStringLiteral("Ед. измерения:"), ComboBox1);
    add(QStringLiteral("Масса:"), MassaEdit1);
    add(QStringLiteral("Код ОКП:"), KodOKPEdit1, KPrivOKPEdit1, QStringLiteral("К прив.:"));
    auto* buttons = ui::RightAlignedRow({AddButton1, CancelButton1, HelpButton1});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(AddButton1, &QPushButton::clicked, this, [this] { AddButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, [this] { reject(); });
}

void TNewABCKodDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Fills the unit list on the first showing only, so showing the dialog again keeps what was
// chosen.
void TNewABCKodDialog1::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    ComboBox1->clear();
    QStringList names;
    // Only the names go into the list; the matching unit code is looked up again by name when the
    // entry is accepted.
    if (m_state.ED_IZM_Table.Active())
        for (const auto& [name, kei] : TAddResursLists::UnitNames(*m_state.ED_IZM_Table))
            names << name;
    names.sort();
    ComboBox1->addItems(names);
    // Two or more names preselect the second, a single name gives index 0, and an empty list gives
    // -1, no selection.
    ComboBox1->setCurrentIndex(names.size() > 1 ? 1 : names.size() - 1);
    KodABCEdit1->setFocus();
}

// Checks the entry and stores it for GetValues(); nothing is written to the tables here. Every
// failed check leaves the dialog open with its fields untouched.
void TNewABCKodDialog1::AddButton1Click()
{
    dbf::Table* abc = m_state.ABC_0_Table.get();
    dbf::Table* rest = m_state.ABC_N_Table.get();
    if (KodABCEdit1->text().trimmed().isEmpty() || !abc || !abc->Active() || !rest || !rest->Active() ||
        !m_state.CommonDll)
        return;
    TAbcBook::NewCode v;
    v.kod = KodABCEdit1->text().trimmed();
    v.resursKod = KodResursEdit1->text();
    v.kPriv = KPrivABCEdit1->text();
    v.naim = Memo1->toPlainText();
    v.massa = MassaEdit1->text();
    v.kodOkp = KodOKPEdit1->text();
    v.kPrivOkp = KPrivOKPEdit1->text();
    const TAbcBook book(*m_state.CommonDll);
    // The checks of the values come before the search for a duplicate, so a key is made only from
    // a code that has passed them.
    if (const QString why = book.Refusal(v, *abc, *rest, m_state.Install.TipNB); !why.isEmpty()) {
        ui::messageBox(why, kNewCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    bool exists = false;
    {
        // The inner block ends the busy cursor before the box about the duplicate can appear.
        ui::BusyCursor busy;
        exists = book.Exists(*abc, book.MakeKodKey(v.kod));
    }
    if (exists) {
        ui::messageBox(QStringLiteral("Код АВС: ") + v.kod + QStringLiteral(" уже существует!"), kNewCaption,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    dbf::Table* units = m_state.ED_IZM_Table.get();
    // With the units table closed the code is a single blank instead of an empty value.
    v.kei = units && units->Active() ? TAddResursLists::GetKeiByName(*units, ComboBox1->currentText().trimmed())
                                     : QByteArray(" ");
    // Set only after all checks, so the caller may read the values once the dialog was accepted.
    m_values = v;
    accept();
}

// ---- TABC_KOD_Dialog1 ----

TABC_KOD_Dialog1::TABC_KOD_Dialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_state(PartOf<MainWindowState>(form)),
      m_model(std::make_unique<grid::TableModel>())
{
    setObjectName(QStringLiteral("ABC_KOD_Dialog1"));
    setWindowTitle(kAbcCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // m_book stays empty without CommonDll; the column functions and the handlers test for that.
    if (m_state.CommonDll)
        m_book = std::make_unique<TAbcBook>(*m_state.CommonDll);
    FindEdit1 = ui::named(new QLineEdit(this), "FindEdit1");
    FindEdit1->setAccessibleName(QStringLiteral("По коду:"));
    NameEdit1 = ui::named(new QLineEdit(this), "NameEdit1");
    NameEdit1->setAccessibleName(QStringLiteral("По имени:"));
    RadioButton1 = ui::named(new QRadioButton(QStringLiteral("По коду"), this), "RadioButton1");
    RadioButton2 = ui::named(new QRadioButton(QStringLiteral("По имени"), this), "RadioButton2");
    ui::Choice(this, {RadioButton1, RadioButton2});
    RadioButton1->setChecked(true);
    DBGrid1 = ui::named(new QTableView(this), "DBGrid1");
    DBGrid1->setAccessibleName(kAbcCaption);
    DBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: teal; color: white; font-weight: bold; }"));
    Memo1 = ui::named(new QPlainTextEdit(this), "Memo1");
    Memo1->setAccessibleName(QStringLiteral("Наименование"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(255, 251, 240); }"));
    AddKodButton1 = plainButton(this, "AddKodButton1", QStringLiteral("Добавить"));
    DeleteKodButton1 = plainButton(this, "DeleteKodButton1", QStringLiteral("Удалить"));
    OkButton1 = plainButton(this, "OkButton1", QStringLiteral("Принять"));
    CancelButton1 = plainButton(this, "CancelButton1", QStringLiteral("Отменить"));
    HelpButton1 = plainButton(this, "HelpButton1", QStringLiteral("Справка"));

    auto* search = new QGroupBox(QStringLiteral("Поиск"), this);
    auto* searchRow = new QHBoxLayout(search);
    auto* kodLabel = new QLabel(QStringLiteral("По &коду:"), search);
    kodLabel->setBuddy(FindEdit1);
    auto* nameLabel = new QLabel(QStringLiteral("По &имени:"), search);
    nameLabel->setBuddy(NameEdit1);
    searchRow->addWidget(kodLabel);
    searchRow->addWidget(FindEdit1);
    searchRow->addWidget(nameLabel);
    searchRow->addWidget(NameEdit1, 1);
    auto* sort = new QGroupBox(QStringLiteral("Сортировка"), this);
    auto* sortRow = new QHBoxLayout(sort);
    sortRow->addWidget(RadioButton1);
    sortRow->addWidget(RadioButton2);
    auto* top = new QHBoxLayout;
    top->addWidget(search, 1);
    top->addWidget(sort);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(DBGrid1);
    splitter->addWidget(Memo1);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({400, 66});
    auto* edits = new QHBoxLayout;
    edits->addWidget(AddKodButton1);
    edits->addWidget(DeleteKodButton1);
    edits->addStretch();
    auto* bottom = ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(edits);
    layout->addLayout(bottom);
    resize(750, 565);

    // clicked comes only from the user. FormActivate() and SetSortByName() set the buttons with
    // setChecked(), which does not start a new sort from here.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { SetSortByName(false); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { SetSortByName(true); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, [this] { reject(); });
    connect(AddKodButton1, &QPushButton::clicked, this, [this] { AddKodButton1Click(); });
    connect(DeleteKodButton1, &QPushButton::clicked, this, [this] { DeleteKodButton1Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { OkButton1Click(); });
    // The characters are replaced one for one, so the text keeps its length and the old cursor
    // position stays valid. It has to be restored because setText() moves the cursor to the end.
    connect(FindEdit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        QString shown = text;
        for (QChar& c : shown)
            c = TAbcBook::TypedChar(c);
        if (shown != text) {
            const int at = FindEdit1->cursorPosition();
            FindEdit1->setText(shown);
            FindEdit1->setCursorPosition(at);
        }
    });
    for (QWidget* w :
         {static_cast<QWidget*>(FindEdit1), static_cast<QWidget*>(NameEdit1), static_cast<QWidget*>(DBGrid1)})
        w->installEventFilter(this);
}

// Covers a dialog destroyed without done() having run: the model must let go of the shared table.
TABC_KOD_Dialog1::~TABC_KOD_Dialog1()
{
    m_model->Close();
}

// Switches the book between editing and mere choosing. The click handlers test the same enabled
// state, so calling them directly changes nothing either.
void TABC_KOD_Dialog1::SetEditable(bool editable)
{
    AddKodButton1->setEnabled(editable);
    DeleteKodButton1->setEnabled(editable);
}

void TABC_KOD_Dialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Runs at each showing. The model is bound once, while the sort order and the position are set
// anew each time. SetIniFileName() has to come before, as the order is read from that file.
void TABC_KOD_Dialog1::FormActivate()
{
    dbf::Table* abc = m_state.ABC_0_Table.get();
    if (!abc) {
        ui::messageBox(QStringLiteral("InsertRecordDialog1->ABC_0_Table == 0!"), kAbcCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
        return;
    }
    if (!abc->Active()) {
        ui::messageBox(QStringLiteral("Таблица ABC_0_Table не активна!"), kAbcCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
        return;
    }
    if (!m_activated) {
        m_activated = true;
        // Remembered before the window changes the index, for done() to restore.
        m_tag = abc->IndexName();
        MainWindowState& state = m_state;
        // The column functions keep this bare pointer; it stays valid because m_book belongs to
        // the dialog and the model is closed in its destructor.
        const TAbcBook* book = m_book.get();
        QList<grid::Column> columns;
        columns << grid::Column::Computed(QStringLiteral("Код АВС"),
                                          [book](dbf::Table& r) { return book ? book->VisibleCode(r) : QString(); });
        columns << grid::Column::Computed(QStringLiteral("Наименование"), [book, &state](dbf::Table& r) {
            return book ? book->GetFullName(r, state.ABC_N_Table.get()) : QString();
        });
        grid::Column unit = grid::Column::Computed(QStringLiteral("Ед. изм."), [&state](dbf::Table& r) {
            return WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), r.FieldByName("KEI").AsString());
        });
        unit.alignment = Qt::AlignCenter;
        columns << unit;
        m_model->SetColumns(columns);
        // On failure m_bound stays false, which turns the searches, the choice and the editing
        // into no-ops. As m_activated is already set, the binding is not tried again.
        if (!m_model->OpenWatched(*abc))
            return;
        m_bound = true;
        grid::SetUpView(*DBGrid1, *m_model);
        DBGrid1->setColumnWidth(0, 113);
        DBGrid1->setColumnWidth(1, 478);
        DBGrid1->setColumnWidth(2, 73);
        // Can be connected only now: the view gets the selection model for this data when it is
        // set up. The handler moves the shared table to the selected row first, because follow()
        // reads the table and not the grid.
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& now, const QModelIndex&) {
                    if (now.isValid() && m_state.ABC_0_Table.Active())
                        m_model->GotoRow(*m_state.ABC_0_Table, now.row());
                    follow();
                });
    }
    if (!m_bound)
        return;
    // 0 means by code, any other value by name; done() writes 0 or 1.
    int sort = 0;
    WIniFile().ReadInteger(m_iniFile, kSection, kSortKey, sort);
    (sort != 0 ? RadioButton2 : RadioButton1)->setChecked(true);
    order();
    abc->SetIndexName(QStringLiteral("ABC_IND"));
    // Starts at the first record of the order in force. The order by name is not an index of the
    // table, so its first record is taken from the list; an empty list falls back to First().
    if (RadioButton2->isChecked() && !byName().empty())
        abc->GotoBookmark(dbf::Bookmark{byName().front().second});
    else
        abc->First();
    showRecord(abc->RecNo());
    follow();
    DBGrid1->setFocus();
}

// Gives pairs of upper-case full name and record number, sorted by name. The list is built on
// first use by walking the whole table, and kept until reorder() drops it.
const std::vector<std::pair<QString, quint32>>& TABC_KOD_Dialog1::byName()
{
    // The order by name, made once: NAIM_IND is not in the shipped index.
    if (!m_namesMade && m_book && m_state.ABC_0_Table.Active()) {
        // Set apart from the list itself, so that an empty table is not walked again at each call.
        m_namesMade = true;
        dbf::Table& abc = *m_state.ABC_0_Table;
        // The walk moves the shared cursor, so the position is put back at the end; callers rely
        // on the current record staying the same.
        const dbf::Bookmark at = abc.GetBookmark();
        for (abc.First(); !abc.Eof(); abc.Next())
            m_names.emplace_back(m_book->GetFullName(abc, m_state.ABC_N_Table.get()).toUpper(), abc.RecNo());
        // Stable, so codes with equal names keep the order in which they were walked.
        std::stable_sort(m_names.begin(), m_names.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        abc.GotoBookmark(at);
    }
    return m_names;
}

// Applies the chosen order to the model alone: by name it gets the ready list of record numbers,
// by code the table's index.
void TABC_KOD_Dialog1::order()
{
    if (RadioButton2->isChecked()) {
        std::vector<quint32> recNos;
        for (const auto& [name, recNo] : byName())
            recNos.push_back(recNo);
        m_model->SetRecNos(std::move(recNos));
    } else {
        m_model->SetIndex(QStringLiteral("ABC_IND"));
    }
}

// Selects the row of a record on which the table already stands. It does not update the memo;
// callers that changed the record call follow() themselves.
void TABC_KOD_Dialog1::showRecord(quint32 recNo)
{
    const int row = m_model->RowOf(recNo);
    if (row >= 0) {
        // With signals on, the row change would run the handler that moves the table and refreshes
        // the memo again. The view misses the signal too, hence the explicit repaint.
        const QSignalBlocker quiet(DBGrid1->selectionModel());
        grid::SetCurrentRow(*DBGrid1, row);
        DBGrid1->viewport()->update();
    }
}

// Shows the full name of the table's current record. The table has to be positioned before the
// call; an empty table or one standing past its end clears the memo.
void TABC_KOD_Dialog1::follow()
{
    dbf::Table* abc = m_state.ABC_0_Table.get();
    const bool row = abc && abc->Active() && abc->RecordCount() > 0 && !abc->Eof() && m_book;
    Memo1->setPlainText(row ? m_book->GetFullName(*abc, m_state.ABC_N_Table.get()) : QString());
    Memo1->verticalScrollBar()->setValue(0);
}

void TABC_KOD_Dialog1::SetSortByName(bool byNameOrder)
{
    (byNameOrder ? RadioButton2 : RadioButton1)->setChecked(true);
    if (!m_bound)
        return;
    order();
    // The record stays the same and only its row changes, so the memo needs no refresh.
    showRecord(m_state.ABC_0_Table->RecNo());
    DBGrid1->setFocus();
}

// Goes to the typed code or the nearest one after it. This works in either sort order, because the
// search uses the table's index and the grid then looks up the row by record number.
void TABC_KOD_Dialog1::FindEdit1KeyUp()
{
    dbf::Table* abc = m_state.ABC_0_Table.get();
    if (FindEdit1->text().trimmed().isEmpty() || !m_bound || !m_book)
        return;
    const QByteArray key = m_book->MakeKodKey(FindEdit1->text());
    if (key.isEmpty())
        return;
    ui::BusyCursor busy;
    abc->SetIndexName(QStringLiteral("ABC_IND"));
    abc->FindNearest({key});
    // A code beyond the last one leaves the table at its end, where there is no record to show;
    // the last record is taken instead.
    if (abc->Eof())
        abc->Last();
    showRecord(abc->RecNo());
    follow();
}

// Jumps to the first name not less than the typed text. The text is put in upper case because the
// names in the list are; in any other case the comparison would go wrong.
void TABC_KOD_Dialog1::NameEdit1KeyUp()
{
    const QString typed = NameEdit1->text().trimmed().toUpper();
    if (typed.isEmpty() || !m_bound)
        return;
    ui::BusyCursor busy;
    const auto& names = byName();
    // With the names "БЕТОН" and "КИРПИЧ", typing "К" finds "КИРПИЧ"; typing "Я" runs past the end
    // and the last name is taken. The binary search needs the list sorted exactly as byName()
    // sorts it.
    auto at = std::lower_bound(names.begin(), names.end(), typed,
                               [](const std::pair<QString, quint32>& a, const QString& t) { return a.first < t; });
    if (at == names.end()) {
        if (names.empty())
            return;
        at = names.end() - 1;
    }
    m_state.ABC_0_Table->GotoBookmark(dbf::Bookmark{at->second});
    showRecord(at->second);
    follow();
}

// Takes the code from the table's current record, which the grid and the searches keep in step.
// With no record to take, the window stays open.
void TABC_KOD_Dialog1::OkButton1Click()
{
    dbf::Table* abc = m_state.ABC_0_Table.get();
    if (!m_bound || !m_book || abc->RecordCount() == 0 || abc->Eof())
        return;
    m_kod = m_book->VisibleCode(*abc);
    accept();
}

void TABC_KOD_Dialog1::DeleteKodButton1Click()
{
    dbf::Table* abc = m_state.ABC_0_Table.get();
    if (!m_bound || !m_book || !DeleteKodButton1->isEnabled() || abc->RecordCount() == 0 || abc->Eof())
        return;
    const QString code = m_book->VisibleCode(*abc);
    if (ui::messageBox(QStringLiteral("Удалить код АВС: ") + code + u'?', kAbcCaption, ui::MsgButtons::YesNoCancel,
                       ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    // Read before the deletion, since the row is gone from the order afterwards.
    const int row = grid::CurrentRow(*DBGrid1);
    const dbf::StepGroupPause own;
    // The rest of its name stays in abc_n.dbf: other codes address it by number.
    const bool written = RunCommand(m_form, kAbcCaption, [abc] { abc->Delete(); });
    if (!written)
        return;
    // The rows and the list of names still contain the deleted record, so both are rebuilt before
    // a row is selected.
    reorder();
    const int rows = m_model->rowCount();
    if (rows > 0) {
        // With ten rows and the last one (9) deleted, min(9, 8) selects row 8. Further up, the
        // same row number now holds the next code.
        grid::SetCurrentRow(*DBGrid1, qMin(row, rows - 1));
        // The table is moved explicitly: if the row number has not changed, the selection sends no
        // signal that would do it.
        m_model->GotoRow(*abc, qMin(row, rows - 1));
    }
    follow();
}

// Needed after a record was added or deleted: drops the names, makes the model forget its rows and
// applies the order again. By name, this means a new walk through the whole table.
void TABC_KOD_Dialog1::reorder()
{
    m_names.clear();
    m_namesMade = false;
    m_model->Invalidate();
    order();
}

// Asks for the new code and appends it as one command. Both tables have to be open, since a name
// may continue in the second one.
void TABC_KOD_Dialog1::AddKodButton1Click()
{
    dbf::Table* abc = m_state.ABC_0_Table.get();
    dbf::Table* rest = m_state.ABC_N_Table.get();
    if (!m_bound || !m_book || !AddKodButton1->isEnabled() || !rest || !rest->Active())
        return;
    TNewABCKodDialog1 dialog(m_form, this);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return;
    const TAbcBook::NewCode values = dialog.GetValues();
    const dbf::StepGroupPause own;
    quint32 added = 0;
    const bool written = RunCommand(m_form, kNewCaption, [&] {
        m_book->Append(*abc, *rest, values, m_state.Install.TipNB);
        // The record number is taken inside the command, while the appended record is still
        // current; it is the one handle that stays valid when the order is rebuilt.
        added = abc->RecNo();
    });
    if (!written)
        return;
    reorder();
    // The new record can be anywhere in the order, so table, row and memo are brought to it in
    // that sequence.
    abc->GotoBookmark(dbf::Bookmark{added});
    showRecord(added);
    follow();
}

bool TABC_KOD_Dialog1::eventFilter(QObject* watched, QEvent* event)
{
    // The searches run on release, when the line edit has already taken in the pressed key and its
    // text is complete.
    if (event->type() == QEvent::KeyRelease) {
        if (watched == FindEdit1)
            FindEdit1KeyUp();
        else if (watched == NameEdit1)
            NameEdit1KeyUp();
    }
    if (event->type() == QEvent::KeyPress && watched == DBGrid1) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter chooses the code only from the grid; in the search fields it merely repeats the
        // search on release.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OkButton1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TABC_KOD_Dialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        OkButton1Click();
        return;
    }
    if (event->key() == Qt::Key_F1)
        return; // no help topic
    QDialog::keyPressEvent(event);
}

// The name column takes what the other two leave. At a grid width of 750 with columns of 113 and
// 73 it gets 750 - 113 - 73 - 30 = 534, and never less than 20.
void TABC_KOD_Dialog1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The first resize can come before FormActivate() has given the view its model, when there are
    // no columns to set.
    if (DBGrid1->model())
        DBGrid1->setColumnWidth(1, qMax(20, DBGrid1->width() - DBGrid1->columnWidth(0) - DBGrid1->columnWidth(2) - 30));
}

// Both accepting and cancelling end here, so the clean-up does not depend on how the window is
// closed. The sort order is saved in either case.
void TABC_KOD_Dialog1::done(int result)
{
    // Without a successful activation m_tag holds no index to restore, and m_closed keeps the
    // clean-up from running twice.
    if (!m_closed && m_activated) {
        m_closed = true;
        // The model lets go of the table before its index is changed back for the main window.
        m_model->Close();
        if (dbf::Table* abc = m_state.ABC_0_Table.get(); abc && abc->Active())
            abc->SetIndexName(m_tag);
        WIniFile().WriteInteger(m_iniFile, kSection, kSortKey, RadioButton1->isChecked() ? 0 : 1);
    }
    QDialog::done(result);
}
