/*
 * Lets the user pick one crew from a folder's crew table and change the crews and their members.
 * After SetParams, Activate opens two cursors on the crew file, one for the list of codes and one
 * narrowed to the selected crew, plus a cursor on the professions. FillListZveno fills the list
 * and passes the selected code to ShowSostav, which fills the grid and records each row's record
 * number, so currentMember can find the record again. Every write goes through CrewCommand, after
 * which the views are read again from the tables and UpdateButtons follows.
 */
#include "attributes/ui/TSostavZvenaDialog1.h"

#include "attributes/TJobTime.h"
#include "attributes/ui/CrewCommand.h"
#include "attributes/ui/TProfessiaDialog1.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kZvenoCaption = QStringLiteral("Бригадные звенья");

// Makes a menu entry that belongs to the given list or grid. Adding it to the widget's actions
// puts it in the context menu, since both widgets use ActionsContextMenu, and also makes its
// shortcut work there.
QAction* popupItem(QWidget* owner, const char* name, const QString& text, QKeySequence key = {})
{
    auto* a = ui::named(new QAction(text, owner), name);
    a->setShortcut(key);
    // Insert and Delete are each used twice, once for the crew list and once for the member grid.
    // Limited to the widget, a key acts only where the focus is; with the default window-wide
    // context the two would be ambiguous.
    a->setShortcutContext(Qt::WidgetShortcut);
    owner->addAction(a);
    return a;
}

} // namespace

// Builds the widgets and connections only; no table is touched until Activate, so the lists are
// empty and the button states unset before then.
TSostavZvenaDialog1::TSostavZvenaDialog1(TForm1& form, QWidget* owner) : OnceActivatedDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("SostavZvenaDialog1"));
    setWindowTitle(kZvenoCaption);
    ListBox1 = ui::named(new QListWidget(this), "ListBox1");
    ListBox1->setAccessibleName(QStringLiteral("Код звена:"));
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1 = ui::named(new QTableWidget(0, 3, this), "DBGrid1");
    DBGrid1->setAccessibleName(QStringLiteral("Состав звена:"));
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Наименование профессии"), QStringLiteral("Кол-во"), QStringLiteral("Уд. вес")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(0, 266);
    DBGrid1->setColumnWidth(1, 64);
    DBGrid1->setColumnWidth(2, 64);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->setMinimumWidth(420);

    // Several buttons show the same word, so the accessible name carries the difference, for
    // example adding a crew against adding to a crew's members.
    auto button = [this](const char* name, const char* text, const char* accessible) {
        auto* b = ui::named(new QPushButton(QString::fromUtf8(text), this), name);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the list
        // or grid would then press one of them.
        b->setAutoDefault(false);
        b->setAccessibleName(QString::fromUtf8(accessible));
        return b;
    };
    AddZvenoSpeedButton1 = button("AddZvenoSpeedButton1", "Добавить", "Добавить звено");
    DeleteZvenoSpeedButton1 = button("DeleteZvenoSpeedButton1", "Удалить", "Удалить звено");
    AddNameSpeedButton1 = button("AddNameSpeedButton1", "Добавить", "Добавить в состав звена");
    EditNameSpeedButton1 = button("EditNameSpeedButton1", "Редактировать", "Редактировать");
    DeleteNameSpeedButton1 = button("DeleteNameSpeedButton1", "Удалить", "Удалить из состава звена");
    OkButton1 = button("OkButton1", "Принять", "Принять");
    CancelButton1 = button("CancelButton1", "Отменить", "Отменить");
    HelpButton1 = button("HelpButton1", "Справка", "Справка");
    AddZvenoItem1 = popupItem(ListBox1, "AddZvenoItem1", QStringLiteral("Добавить"), QKeySequence(Qt::Key_Insert));
    DeleteZvenoItem1 = popupItem(ListBox1, "DeleteZvenoItem1", QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete));
    AddNameItem1 = popupItem(DBGrid1, "AddNameItem1", QStringLiteral("Добавить"), QKeySequence(Qt::Key_Insert));
    EditNameItem1 = popupItem(DBGrid1, "EditNameItem1", QStringLiteral("Редактировать"));
    DeleteNameItem1 = popupItem(DBGrid1, "DeleteNameItem1", QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete));

    auto* left = new QVBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("Код звена:"), this);
    listLabel->setBuddy(ListBox1);
    left->addWidget(listLabel);
    left->addWidget(ListBox1, 1);
    auto* crewButtons = new QHBoxLayout;
    crewButtons->addWidget(AddZvenoSpeedButton1);
    crewButtons->addWidget(DeleteZvenoSpeedButton1);
    left->addLayout(crewButtons);
    auto* right = new QVBoxLayout;
    auto* gridLabel = new QLabel(QStringLiteral("Состав звена:"), this);
    gridLabel->setBuddy(DBGrid1);
    right->addWidget(gridLabel);
    right->addWidget(DBGrid1, 1);
    auto* memberButtons = new QHBoxLayout;
    memberButtons->addWidget(AddNameSpeedButton1);
    memberButtons->addWidget(EditNameSpeedButton1);
    memberButtons->addWidget(DeleteNameSpeedButton1);
    memberButtons->addStretch();
    right->addLayout(memberButtons);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1}));
    setFixedSize(620, 360);

    // Joins a signal to a handler without arguments; the bool that clicked and triggered carry is
    // dropped. A button and its menu entry share one handler, so both ways run the same checks.
    auto on = [this](auto* sender, auto signal, void (TSostavZvenaDialog1::*slot)()) {
        connect(sender, signal, this, [this, slot] { (this->*slot)(); });
    };
    on(AddZvenoSpeedButton1, &QPushButton::clicked, &TSostavZvenaDialog1::AddZvenoSpeedButton1Click);
    on(AddZvenoItem1, &QAction::triggered, &TSostavZvenaDialog1::AddZvenoSpeedButton1Click);
    on(DeleteZvenoSpeedButton1, &QPushButton::clicked, &TSostavZvenaDialog1::DeleteZvenoSpeedButton1Click);
    on(DeleteZvenoItem1, &QAction::triggered, &TSostavZvenaDialog1::DeleteZvenoSpeedButton1Click);
    on(AddNameSpeedButton1, &QPushButton::clicked, &TSostavZvenaDialog1::AddNameSpeedButton1Click);
    on(AddNameItem1, &QAction::triggered, &TSostavZvenaDialog1::AddNameSpeedButton1Click);
    on(EditNameSpeedButton1, &QPushButton::clicked, &TSostavZvenaDialog1::EditNameSpeedButton1Click);
    on(EditNameItem1, &QAction::triggered, &TSostavZvenaDialog1::EditNameSpeedButton1Click);
    on(DeleteNameSpeedButton1, &QPushButton::clicked, &TSostavZvenaDialog1::DeleteNameSpeedButton1Click);
    on(DeleteNameItem1, &QAction::triggered, &TSostavZvenaDialog1::DeleteNameSpeedButton1Click);
    on(OkButton1, &QPushButton::clicked, &TSostavZvenaDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // Moving through the list shows the members of the new crew. While mActivated is false the
    // signal is ignored, which FillListZveno uses to rebuild the list without a read at each step.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (!mActivated)
            return;
        ShowSostav(selectedCode());
        UpdateButtons();
    });
    // A double click counts as the accept button and obeys its enabled state.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        if (OkButton1->isEnabled())
            OkButton1Click();
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        if (EditNameSpeedButton1->isEnabled())
            EditNameSpeedButton1Click();
    });
    // Needed for Enter in the grid, which eventFilter turns into editing the member.
    DBGrid1->installEventFilter(this);
}

// Covers a dialog destroyed without passing through done(). After a normal closing the tables are
// closed a second time here, so closeTables has to work on tables already closed.
TSostavZvenaDialog1::~TSostavZvenaDialog1()
{
    closeTables();
}

// Must come before the dialog is shown, because Activate reads both values. The code given here
// stays the result of GetKodZvena unless the user accepts another.
void TSostavZvenaDialog1::SetParams(const QString& path, const QString& kodZvena)
{
    mPath = path;
    mKodZvena = kodZvena;
}

// Opens everything the dialog needs or gives up as a whole: one failed step closes what was
// already opened and rejects the dialog.
void TSostavZvenaDialog1::Activate()
{
    // The rejection is queued, so it runs from the event loop after Activate has returned and not
    // in the middle of it.
    auto fail = [this] { QTimer::singleShot(0, this, [this] { reject(); }); };
    mFileName = TJobTime::FileName(mPath, schema::TableId::Zveno);
    const QString tag = QString::fromLatin1(TJobTime::kZvenoTag);
    // The checks stop at the first failure, so their order matters: each file is ensured before it
    // is opened. The crew file is opened twice because the list walks all records while the grid's
    // cursor has a range set on it.
    if (!TJobTime::EnsureTable(mPath, schema::TableId::Zveno, kZvenoCaption) ||
        !(mTableZveno = TJobTime::OpenTable(mPath, schema::TableId::Zveno, tag)) ||
        !(mTableSostav = TJobTime::OpenTable(mPath, schema::TableId::Zveno, tag)) ||
        !TJobTime::EnsureTable(mPath, schema::TableId::Prof, kZvenoCaption) ||
        !(mTableProf = TJobTime::OpenTable(mPath, schema::TableId::Prof, QString::fromLatin1(TJobTime::kIdProfTag)))) {
        closeTables();
        fail();
        return;
    }
    FillListZveno(mKodZvena);
    UpdateButtons();
    ListBox1->setFocus();
}

void TSostavZvenaDialog1::closeTables()
{
    WDbfFile dbf;
    dbf.Close(mTableZveno);
    dbf.Close(mTableSostav);
    dbf.Close(mTableProf);
}

// The list's text is the crew code itself; an empty list gives an empty string.
QString TSostavZvenaDialog1::selectedCode() const
{
    const QListWidgetItem* it = ListBox1->currentItem();
    return it ? it->text() : QString();
}

// Rebuilds the crew list and selects the given code. A code not found, such as one just deleted,
// gives index -1, which qMax turns into row 0; an empty list gets no current row.
void TSostavZvenaDialog1::FillListZveno(const QString& code)
{
    QStringList codes;
    if (!mTableZveno || !mTableSostav)
        return;
    mTableZveno->Refresh();
    for (mTableZveno->First(); !mTableZveno->Eof(); mTableZveno->Next()) {
        const QString kod = CodePage::fromOem(mTableZveno->FieldByName("KOD_ZVENA").AsString());
        // A crew has a record for each member, so its code can repeat in the file. Records with
        // codes 1, 1, 2 give the list 1, 2.
        if (!codes.contains(kod))
            codes.append(kod);
    }
    const bool activated = mActivated;
    mActivated = false; // the list's own signal shows nothing meanwhile
    ListBox1->clear();
    ListBox1->addItems(codes);
    const int at = codes.indexOf(code);
    ListBox1->setCurrentRow(codes.isEmpty() ? -1 : qMax(at, 0));
    // The earlier value is put back rather than true, so a call made before activation has
    // finished does not switch the signal on early.
    mActivated = activated;
    // The list's signal was ignored during the rebuild, so the members are shown by this direct
    // call.
    ShowSostav(selectedCode());
}

// The id is passed as the stored bytes, without conversion. With the professions closed the name
// is empty, so the grid can still be filled.
QString TSostavZvenaDialog1::GetNameProf(const QByteArray& id)
{
    return mTableProf ? TJobTime::GetNameProf(*mTableProf, id) : QString();
}

// Fills the grid with one crew's members. The row number is remembered before the grid is emptied,
// so an edit or a deletion leaves the selection at about the same place.
void TSostavZvenaDialog1::ShowSostav(const QString& code)
{
    if (!mTableSostav)
        return;
    const int row = DBGrid1->currentRow();
    // The code is turned back into the table's OEM bytes, since the range is compared with stored
    // keys.
    const QByteArray oem = CodePage::toOem(code);
    mTableSostav->Refresh();
    mTableSostav->CancelRange();
    // The same key as lower and upper bound leaves just the records of this crew; the previous
    // crew's range is cancelled first.
    mTableSostav->SetRange({oem}, {oem});
    m_members.clear();
    DBGrid1->setRowCount(0);
    for (mTableSostav->First(); !mTableSostav->Eof(); mTableSostav->Next()) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        DBGrid1->setItem(r, 0, new QTableWidgetItem(GetNameProf(mTableSostav->FieldByName("ID_PROF").AsString())));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(CodePage::fromOem(mTableSostav->FieldByName("KOL").AsString())));
        DBGrid1->setItem(r, 2,
                         new QTableWidgetItem(CodePage::fromOem(mTableSostav->FieldByName("UDEL_VES").AsString())));
        // Grows in step with the grid: entry r is the record number of row r. currentMember and
        // UpdateButtons depend on this, so every inserted row needs its entry.
        m_members.push_back(mTableSostav->RecNo());
    }
    // With four rows and the last one, row 3, deleted, three remain and qBound gives row 2. A
    // former row of -1 becomes row 0.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(qBound(0, row, DBGrid1->rowCount() - 1), 0);
}

// Accepting, deleting a crew and adding a member need a crew; editing and deleting a member need a
// filled grid. Call it after each refill, because m_members and the list's count decide.
void TSostavZvenaDialog1::UpdateButtons()
{
    const bool crews = mTableZveno && !mTableZveno->IsEmpty() && ListBox1->count() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{OkButton1, DeleteZvenoSpeedButton1, AddNameSpeedButton1})
        w->setEnabled(crews);
    DeleteZvenoItem1->setEnabled(crews);
    AddNameItem1->setEnabled(crews);
    const bool members = !m_members.empty();
    EditNameSpeedButton1->setEnabled(members);
    DeleteNameSpeedButton1->setEnabled(members);
    EditNameItem1->setEnabled(members);
    DeleteNameItem1->setEnabled(members);
}

// Moves the member cursor to the record behind the current grid row. Handlers call it right before
// they read or change the record, since the refill leaves the cursor at the end of the range.
bool TSostavZvenaDialog1::currentMember()
{
    const int row = DBGrid1->currentRow();
    if (!mTableSostav || row < 0 || row >= int(m_members.size()))
        return false;
    return mTableSostav->GotoBookmark(dbf::Bookmark{m_members[size_t(row)]});
}

void TSostavZvenaDialog1::AddZvenoSpeedButton1Click()
{
    // Asks again after a blank or an existing code; the loop ends with a cancelled input, a
    // missing table or an attempted addition. Each turn starts with an empty input.
    for (;;) {
        if (!mTableZveno)
            return;
        QString value;
        if (!ui::inputBox(QStringLiteral("Добавление кода звена"), QStringLiteral("Код звена:"), value))
            return;
        const QString code = value.trimmed();
        if (code.isEmpty())
            continue;
        if (mTableZveno->FindKey({CodePage::toOem(code)})) {
            ui::messageBox(QStringLiteral("Код звена \"") + code + QStringLiteral("\" уже существует в справочнике."),
                           windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
            continue;
        }
        const bool ok = CrewCommand(
            m_form, QStringLiteral("Добавление звена"),
            [&] {
                TJobTime::AppendZveno(*mTableZveno, code);
                return true;
            },
            mTableZveno.get());
        // The new crew is selected if the command succeeded, otherwise the one selected before.
        // That code is read before FillListZveno clears the list.
        FillListZveno(ok ? code : selectedCode());
        UpdateButtons();
        return;
    }
}

void TSostavZvenaDialog1::DeleteZvenoSpeedButton1Click()
{
    const int row = ListBox1->currentRow();
    // The handler is public and can be called without the button, so it checks the button's state
    // itself.
    if (row < 0 || !DeleteZvenoSpeedButton1->isEnabled())
        return;
    const QString code = selectedCode();
    if (ui::messageBox(QStringLiteral("Удалить звено \"") + code + QStringLiteral("\"?"), windowTitle(),
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return;
    // Taken before the deletion, while the rows are still in place. For the first row it is empty,
    // and FillListZveno then falls back to the first crew left.
    const QString above = row > 0 ? ListBox1->item(row - 1)->text() : QString();
    // The exception leaves the command's body before the tables are closed and packed, so a failed
    // deletion packs nothing.
    deleteAndPack(QStringLiteral("Удаление звена"), [&] {
        if (!TJobTime::DeleteZveno(mFileName, code))
            throw EAbort();
    });
    FillListZveno(above);
    UpdateButtons();
}

void TSostavZvenaDialog1::AddNameSpeedButton1Click()
{
    if (!AddNameSpeedButton1->isEnabled())
        return;
    // Kept in a variable so that the append and the later refill concern the same crew.
    const QString code = selectedCode();
    CrewCommand(
        m_form, QStringLiteral("Добавление в состав звена"),
        [&] {
            // Only the crew's code is given here; profession, number and share are entered
            // afterwards by editing the row.
            TJobTime::AppendMember(*mTableSostav, code);
            return true;
        },
        mTableSostav.get());
    ShowSostav(code);
    DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, 0);
    UpdateButtons();
}

// The values go to the profession dialog as copies and come back through GetParams; the record is
// written only after acceptance and in its own command.
void TSostavZvenaDialog1::EditNameSpeedButton1Click()
{
    if (!currentMember())
        return;
    dbf::Table& t = *mTableSostav;
    TProfessiaDialog1 dialog(m_form, this);
    // Reads the profession id and the two texts from the record currentMember has just found, with
    // the field sizes alongside. This has to happen before the other dialog runs.
    dialog.SetParams(mPath, t.FieldByName("ID_PROF").AsString(), CodePage::fromOem(t.FieldByName("KOL").AsString()),
                     t.FieldByName("KOL").Size(), CodePage::fromOem(t.FieldByName("UDEL_VES").AsString()),
                     t.FieldByName("UDEL_VES").Size());
    // The professions are the other dialog's meanwhile (it packs them after a deletion).
    WDbfFile().Close(mTableProf);
    const int result = ui::execDialog(dialog);
    // Opened again whatever the result was, because ShowSostav needs the names. If it fails, the
    // profession column is blank.
    mTableProf = TJobTime::OpenTable(mPath, schema::TableId::Prof, QString::fromLatin1(TJobTime::kIdProfTag));
    if (result == QDialog::Accepted) {
        QByteArray id;
        QString kol, udelVes;
        dialog.GetParams(id, kol, udelVes);
        // The record is looked up again, since the other dialog ran its own event loop in between.
        if (currentMember())
            CrewCommand(
                m_form, QStringLiteral("Изменение состава звена"),
                [&] {
                    TJobTime::EditMember(*mTableSostav, id, kol, udelVes);
                    return true;
                },
                mTableSostav.get());
    }
    ShowSostav(selectedCode());
    UpdateButtons();
}

void TSostavZvenaDialog1::DeleteNameSpeedButton1Click()
{
    if (!currentMember())
        return;
    const QString name = GetNameProf(mTableSostav->FieldByName("ID_PROF").AsString()).trimmed();
    if (ui::messageBox(QStringLiteral("Удалить \"") + name + QStringLiteral("\"?"), windowTitle(),
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return;
    // Looked up again after the question for the same reason; if the record can no longer be
    // found, nothing is deleted.
    if (currentMember())
        deleteAndPack(QStringLiteral("Удаление из состава звена"), [&] { mTableSostav->Delete(); });
    ShowSostav(selectedCode());
    UpdateButtons();
}

// The result is stored before accept(), which closes the tables through done().
void TSostavZvenaDialog1::OkButton1Click()
{
    mKodZvena = selectedCode();
    accept();
}

// Enter in the grid edits the current member and is consumed, so the grid and the dialog do not
// see it. Without a member the key takes its normal way.
bool TSostavZvenaDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && EditNameSpeedButton1->isEnabled()) {
            EditNameSpeedButton1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TSostavZvenaDialog1::deleteAndPack(const QString& caption, const std::function<void()>& deletes)
{
    // The pack goes with the deletion, in its command: all or nothing, and
    // its undo step gives the rows back.
    const bool ok = CrewCommand(
        m_form, caption,
        [&] {
            // Runs first because the member deletion uses the open mTableSostav, which the next
            // lines close.
            deletes();
            WDbfFile dbf;
            // Both cursors are on the file to be packed and must let go of it; the professions are
            // another file and stay open.
            dbf.Close(mTableZveno);
            dbf.Close(mTableSostav);
            dbf::packTable(mFileName);
            return true;
        },
        mTableSostav.get());
    const QString tag = QString::fromLatin1(TJobTime::kZvenoTag);
    // The cursors are reopened after a failed command too, as it may have stopped before or after
    // closing them. If that fails, the dialog is left with no tables, which FillListZveno,
    // ShowSostav and UpdateButtons allow for, until the queued rejection closes it.
    if (!(mTableZveno = TJobTime::OpenTable(mPath, schema::TableId::Zveno, tag)) ||
        !(mTableSostav = TJobTime::OpenTable(mPath, schema::TableId::Zveno, tag))) {
        closeTables();
        QTimer::singleShot(0, this, [this] { reject(); });
    }
    return ok;
}

// accept() and reject() both end here, so the tables are released however the dialog is closed.
void TSostavZvenaDialog1::done(int result)
{
    closeTables();
    QDialog::done(result);
}
