/*
 * Shows the price rows of one brand in a grid and turns keys, buttons and double-clicks into calls
 * on m_list, which holds the table. SetParams must come first, then FormActivate, which opens the
 * list and builds the model that refresh() needs. A command on a row follows one path: current()
 * moves the table to the grid's row, m_list makes the change, and refresh() rebuilds the view
 * around the same record and updates the memo and buttons through follow(). Closing goes through
 * done(), which asks the list first.
 */
#include "references/brands/ui/TCenaZavodDialog1.h"

#include "platform/grid/ui/GridView.h"
#include "platform/ui/DialogRunner.h"
#include "references/brands/ui/EditableTableModel.h"
#include "references/brands/ui/TZavodDialog1.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

const QStringList TCenaZavodDialog1::kColumns = {QStringLiteral("*"),
                                                 QStringLiteral("Базисная цена"),
                                                 QStringLiteral("Текущая цена"),
                                                 QStringLiteral("Формула пересчета"),
                                                 QStringLiteral("Наименование завода (предприятия)"),
                                                 QStringLiteral("Наименование города")};

TCenaZavodDialog1::TCenaZavodDialog1(TForm1& form, BrandBookDialogs& dialogs, QWidget* owner)
    : QDialog(owner), m_form(form), m_dialogs(dialogs), m_list(form)
{
    setObjectName(QStringLiteral("CenaZavodDialog1"));
    setWindowTitle(CenaZavodList::kCaption);
    DBGrid1 = new QTableView(this);
    DBGrid1->setAccessibleName(QStringLiteral("Цены заводов"));
    ZavodMemo1 = new QPlainTextEdit(this);
    ZavodMemo1->setReadOnly(true);
    ZavodMemo1->setAccessibleName(QStringLiteral("Наименование завода"));
    ZavodButton1 = new QPushButton(QStringLiteral("F10 - Завод"), this);
    PriorityButton1 = new QPushButton(QStringLiteral("F5 - * (приоритет)"), this);
    PriorityButton1->setToolTip(QStringLiteral("Приоритет"));
    InsertButton1 = new QPushButton(QStringLiteral("Ins - Добавить"), this);
    DeleteButton1 = new QPushButton(QStringLiteral("Ctrl+Del - Удалить"), this);
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    const auto action = [this](const char* text, QKeySequence key) {
        auto* a = new QAction(QString::fromUtf8(text), this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    QAction* insert = action("Добавить", QKeySequence(Qt::Key_Insert));
    QAction* remove = action("Удалить", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    QAction* zavod = action("Завод", QKeySequence(Qt::Key_F10));
    QAction* priority = action("Приоритет", QKeySequence(Qt::Key_F5));
    DBGrid1->addAction(insert);
    DBGrid1->addAction(remove);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b :
         {ZavodButton1, PriorityButton1, InsertButton1, DeleteButton1, OkButton1, CancelButton1, HelpButton1}) {
        b->setAutoDefault(false);
        commands->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(ZavodMemo1);
    layout->addLayout(commands);
    connect(ZavodButton1, &QPushButton::clicked, this, &TCenaZavodDialog1::ZavodButton1Click);
    connect(zavod, &QAction::triggered, this, &TCenaZavodDialog1::ZavodButton1Click);
    connect(PriorityButton1, &QPushButton::clicked, this, &TCenaZavodDialog1::TogglePriority);
    connect(priority, &QAction::triggered, this, &TCenaZavodDialog1::TogglePriority);
    connect(InsertButton1, &QPushButton::clicked, this, &TCenaZavodDialog1::InsertButton1Click);
    connect(insert, &QAction::triggered, this, &TCenaZavodDialog1::InsertButton1Click);
    connect(DeleteButton1, &QPushButton::clicked, this, &TCenaZavodDialog1::DeleteButton1Click);
    connect(remove, &QAction::triggered, this, &TCenaZavodDialog1::DeleteButton1Click);
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            TogglePriority();
        else if (i.column() >= 4)
            ZavodButton1Click();
    });
    resize(900, 420);
}

void TCenaZavodDialog1::SetParams(const QString& setFolder, const QByteArray& metka)
{
    m_folder = setFolder;
    m_metka = metka;
}

// False means that the list did not open; m_model is then still null, so the dialog must not be
// run.
bool TCenaZavodDialog1::FormActivate()
{
    if (!m_list.Open(m_folder, m_metka))
        return false;
    m_model = new EditableTableModel(this);
    // The returned getter keeps the pointer and not a copy, so field has to be a string literal or
    // otherwise outlive the model.
    const auto text = [](const char* field) {
        return [field](dbf::Table& t) { return t.FieldByName(field).AsText().trimmed(); };
    };
    QList<grid::Column> columns = {
        grid::Column::Computed(kColumns[0], text("DA_NET")),
        grid::Column::Computed(kColumns[1], text("C5_O")),
        grid::Column::Computed(kColumns[2], text("C5_TEK")),
        grid::Column::Computed(kColumns[3], text("FORMULA")),
        grid::Column::Computed(kColumns[4], [this](dbf::Table& t) { return zavodName(t, false); }),
        grid::Column::Computed(kColumns[5], [this](dbf::Table& t) { return zavodName(t, true); }),
    };
    columns[1].alignment = columns[2].alignment = Qt::AlignRight | Qt::AlignVCenter;
    m_model->SetColumns(columns);
    // These numbers are positions in kColumns and have to agree with the branches in store below:
    // 1 is the base price, 2 the current price, and what remains, 3, is the formula.
    m_model->editable = {1, 2, 3};
    m_model->store = [this](int row, int column, const QString& typed) {
        if (!m_model->GotoRow(*m_list.Table(), row))
            return false;
        const bool done = column == 1   ? m_list.SetBasePrice(typed)
                          : column == 2 ? m_list.SetCurrentPrice(typed)
                                        : m_list.SetFormula(typed);
        // Queued, so the view is rebuilt after the grid has finished committing the cell rather
        // than in the middle of it. It runs for a refused value too, and the cell then shows what
        // the table holds.
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
        return done;
    };
    m_model->Open(*m_list.Table());
    refresh();
    DBGrid1->setFocus();
    return true;
}

QString TCenaZavodDialog1::zavodName(dbf::Table& t, bool city) const
{
    return city ? m_list.GorodNameOf(t.FieldByName("KOD_ZAV").AsString())
                : m_list.ZavodNameOf(t.FieldByName("KOD_ZAV").AsString());
}

// Moves the table to the row selected in the grid. With no selected row, or before FormActivate
// made the model, the table stays where it is.
void TCenaZavodDialog1::current()
{
    const int row = grid::CurrentRow(*DBGrid1);
    if (row >= 0 && m_model)
        m_model->GotoRow(*m_list.Table(), row);
}

// Runs on a move of the current cell and at the end of refresh(). The table is moved first,
// because GetZavodName takes no row and relies on the position already set.
void TCenaZavodDialog1::follow()
{
    current();
    ZavodMemo1->setPlainText(m_list.GetZavodName());
    const bool any = m_list.Count() > 0;
    ZavodButton1->setEnabled(any);
    DeleteButton1->setEnabled(any);
    PriorityButton1->setEnabled(any);
}

void TCenaZavodDialog1::refresh()
{
    if (!m_list.Table())
        return;
    dbf::Table& t = *m_list.Table();
    // The record number is kept because row numbers can change when the index and range are set
    // again. Record 17 is looked up by RowOf(17) and selected wherever it now stands; 0 for an
    // empty table, or a negative row, ends in row 0.
    const quint32 recNo = t.RecordCount() > 0 ? t.RecNo() : 0;
    m_model->SetIndex(QStringLiteral("METKA_IND"));
    m_model->SetRange({m_metka}, {m_metka});
    grid::SetUpView(*DBGrid1, *m_model);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // refresh() runs after every command; UniqueConnection stops it from connecting follow() twice
    // to the same selection model.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TCenaZavodDialog1::follow,
            Qt::UniqueConnection);
    grid::SetCurrentRow(*DBGrid1, std::max(0, recNo ? m_model->RowOf(recNo) : 0));
    // Called directly as well, since currentChanged is not emitted when the current cell stays the
    // same.
    follow();
}

// kod is written only when the factory dialog is accepted; on false the caller's value is
// untouched.
bool TCenaZavodDialog1::chooseZavod(QByteArray& kod)
{
    TZavodDialog1 dialog(m_form, m_dialogs, this);
    dialog.SetFolder(m_folder);
    if (!dialog.FormActivate() || ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    kod = dialog.GetKodZavod();
    return true;
}

void TCenaZavodDialog1::ZavodButton1Click()
{
    current();
    QByteArray kod;
    if (m_list.Count() > 0 && chooseZavod(kod))
        m_list.SetZavod(kod);
    refresh();
}

// No row is needed here, so unlike the other commands it neither calls current() nor depends on
// the row count.
void TCenaZavodDialog1::InsertButton1Click()
{
    QByteArray kod;
    if (chooseZavod(kod))
        m_list.AddRow(kod);
    refresh();
}

void TCenaZavodDialog1::DeleteButton1Click()
{
    current();
    m_list.DeleteRow();
    refresh();
}

void TCenaZavodDialog1::TogglePriority()
{
    current();
    m_list.TogglePriority();
    refresh();
}

// accept() and reject() both end here, so Cancel, Escape and the window's close button are held to
// the same check as OK.
void TCenaZavodDialog1::done(int result)
{
    if (!m_closed && !m_list.CloseQuery())
        return; // a formula that does not evaluate keeps the dialog open
    m_closed = true;
    QDialog::done(result);
}
