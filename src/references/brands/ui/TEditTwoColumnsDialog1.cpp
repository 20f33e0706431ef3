/*
 * Edits a table of codes and names through a grid, with m_list making the changes and m_model
 * showing them. SetParams must run first, since it creates m_list and stores the table;
 * FormActivate then passes the starting code to the list and builds the model. The commands change
 * the table or its sort order and call refresh(), which reads the position and the index back from
 * the table. GetKod returns the starting code until OK stores the selected one.
 */
#include "references/brands/ui/TEditTwoColumnsDialog1.h"

#include "platform/grid/ui/GridView.h"
#include "references/brands/FragmentBooks.h"
#include "references/brands/ui/DialogParts.h"
#include "references/brands/ui/EditableTableModel.h"

#include "platform/ui/Choice.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TEditTwoColumnsDialog1::TEditTwoColumnsDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("EditTwoColumnsDialog1"));
    DBGrid1 = new QTableView(this);
    DBGrid1->installEventFilter(this);
    auto* sortBox =
        brands_ui::SortBox(this, QStringLiteral("По наименованию"), SortKodRadioButton1, SortNaimRadioButton1);
    brands_ui::InsertDeleteLabels(this, InsertLabel1, DeleteLabel1);
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    const auto [insert, remove] = brands_ui::InsertDeleteActions(DBGrid1);
    brands_ui::GridWithSide(this, DBGrid1, sortBox,
                            {InsertLabel1, DeleteLabel1, OkButton1, CancelButton1, HelpButton1});
    const auto add = [this] {
        if (!m_list || !m_model)
            return;
        current();
        m_list->AddKod(); // a code in the list makes its row current
        refresh();
    };
    const auto del = [this] {
        if (m_list && m_list->DeleteKod())
            refresh();
    };
    connect(InsertLabel1, &QPushButton::clicked, this, add);
    connect(insert, &QAction::triggered, this, add);
    connect(DeleteLabel1, &QPushButton::clicked, this, del);
    connect(remove, &QAction::triggered, this, del);
    // current() comes first so that the record selected in the grid, not an earlier one, is still
    // selected after the order changes.
    connect(SortKodRadioButton1, &QRadioButton::clicked, this, [this] {
        current();
        m_list->SetSortByName(false);
        refresh();
    });
    connect(SortNaimRadioButton1, &QRadioButton::clicked, this, [this] {
        current();
        m_list->SetSortByName(true);
        refresh();
    });
    connect(OkButton1, &QPushButton::clicked, this, [this] {
        current();
        m_kod = m_list->GetKod();
        accept();
    });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 420);
}

// The table is kept by pointer and not owned, so it must outlive the dialog's use of it.
void TEditTwoColumnsDialog1::SetParams(const QString& caption, dbf::Table& table, const QString& codeTag,
                                       const QString& nameTag, const CodeUsers& users, const QByteArray& kod)
{
    setWindowTitle(caption);
    m_table = &table;
    m_codeTag = codeTag;
    m_nameTag = nameTag;
    m_kod = kod;
    m_list = std::make_unique<TwoColumnsList>(m_form, caption, table, codeTag, nameTag, users);
}

void TEditTwoColumnsDialog1::FormActivate()
{
    m_list->Activate(m_kod);
    m_model = new EditableTableModel(this);
    m_model->SetColumns(
        {grid::Column::Computed(
             QStringLiteral("Код"),
             [](dbf::Table& t) {
                 return FragmentBooks::UnpackCode(t.Fields(0)->AsString(), t.Fields(0)->Size()).trimmed();
             }),
         grid::Column::Computed(QStringLiteral("Наименование"),
                                [](dbf::Table& t) { return t.Fields(1)->AsText().trimmed(); })});
    m_model->editable = {1};
    // The column argument is ignored because column 1, the name, is the only editable one. SetName
    // runs only if the table could be moved to the edited row.
    m_model->store = [this](int row, int, const QString& text) {
        return m_model->GotoRow(*m_table, row) && m_list->SetName(text);
    };
    m_model->Open(*m_table);
    refresh();
    DBGrid1->setFocus();
}

void TEditTwoColumnsDialog1::current()
{
    const int row = grid::CurrentRow(*DBGrid1);
    if (row >= 0)
        m_model->GotoRow(*m_table, row);
}

// Rebuilds the view in the table's present index order and selects the same record again. An empty
// table gives recNo 0 and so row 0; a record at row 3 by code may stand at row 8 by name and is
// found by its number.
void TEditTwoColumnsDialog1::refresh()
{
    const quint32 recNo = m_table->RecordCount() > 0 ? m_table->RecNo() : 0;
    m_model->SetIndex(m_table->IndexName());
    grid::SetUpView(*DBGrid1, *m_model);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Double-click is not among the triggers; a name is edited by the edit key or by typing.
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid::SetCurrentRow(*DBGrid1, std::max(0, recNo ? m_model->RowOf(recNo) : 0));
    DeleteLabel1->setEnabled(m_table->RecordCount() > 0);
}

bool TEditTwoColumnsDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && m_model) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter changes the code only in column 0. It is consumed there even when EditKod changes
        // nothing, so it does not go on to the dialog and press a button.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && DBGrid1->currentIndex().column() == 0) {
            current();
            if (m_list->EditKod())
                refresh();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
