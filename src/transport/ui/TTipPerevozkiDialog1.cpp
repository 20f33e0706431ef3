/*
 * Lists the ranges of the table in a grid and lets the user add, edit and delete them. The table
 * is opened after the dialog is first shown, and the model then reads from it. Buttons, menu
 * items, double clicks and keys all lead to the same few methods, which write through m_table,
 * invalidate the model, restore the current row and refresh the enabled states. Writes happen at
 * once, so the accept and cancel buttons merely close the dialog.
 */
#include "transport/ui/TTipPerevozkiDialog1.h"

#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "transport/ui/TTipDiapasonPerevozkiDialog1.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TTipPerevozkiDialog1::TTipPerevozkiDialog1(TForm1& form, QWidget* owner)
    : TransportDialog(owner), m_table(form), m_model(std::make_unique<grid::TableModel>())
{
    setObjectName(QStringLiteral("TTipPerevozkiDialog1"));
    setWindowTitle(TipPerevozki::kCaption);
    DBGrid1 = ui::named(new QTableView(this), "DBGrid1");
    DBGrid1->setAccessibleName(TipPerevozki::kCaption);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    const auto button = [this](const char* name, const QString& text) {
        auto* b = ui::named(new QPushButton(text, this), name);
        b->setAutoDefault(false);
        return b;
    };
    AddButton1 = button("AddButton1", QStringLiteral("F5 - Добавить"));
    EditButton1 = button("EditButton1", QStringLiteral("Правка"));
    DeleteButton1 = button("DeleteButton1", QStringLiteral("Ctrl+Del - Удалить"));
    PopupMenu1 = ui::named(new QMenu(this), "PopupMenu1");
    EditItem1 = PopupMenu1->addAction(QStringLiteral("Правка"));
    AddItem1 = PopupMenu1->addAction(QStringLiteral("Добавить"));
    AddItem1->setShortcut(QKeySequence(Qt::Key_F5));
    DeleteItem1 = PopupMenu1->addAction(QStringLiteral("Удалить"));
    DeleteItem1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ui::MakeAcceptCancelHelp(this, OkButton1, CancelButton1, HelpButton1);
    // Enter is meant for editing the current row, so the accept button must not take it as the
    // dialog's default.
    OkButton1->setDefault(false);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {AddButton1, EditButton1, DeleteButton1})
        side->addWidget(b);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(DBGrid1, 1);
    middle->addLayout(side);
    auto* buttons = ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(560, 400);

    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(AddButton1, &QPushButton::clicked, this, [this] { AddButton1Click(); });
    connect(AddItem1, &QAction::triggered, this, [this] { AddButton1Click(); });
    connect(EditButton1, &QPushButton::clicked, this, [this] { EditButton1Click(); });
    connect(EditItem1, &QAction::triggered, this, [this] { EditButton1Click(); });
    connect(DeleteButton1, &QPushButton::clicked, this, [this] { DeleteButton1Click(); });
    connect(DeleteItem1, &QAction::triggered, this, [this] { DeleteButton1Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (Rows() > 0)
            EditButton1Click();
    });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    // The grid has the focus and would handle keys itself before the dialog's keyPressEvent sees
    // them.
    DBGrid1->installEventFilter(this);
    // Nothing is open yet: accept stays off until FormActivate has succeeded, and the row buttons
    // are off because Rows gives 0 for a closed model.
    OkButton1->setEnabled(false);
    SetEnabledButtons();
}

TTipPerevozkiDialog1::~TTipPerevozkiDialog1()
{
    // The model reads from the table, so it is closed before the table it depends on.
    m_model->Close();
    m_table.Close();
}

void TTipPerevozkiDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Opening waits until the show event has been handled. Should two calls be queued, the second
    // one finds m_activated set and does no work.
    if (!m_activated)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

bool TTipPerevozkiDialog1::FormActivate()
{
    // A repeated call only reports whether the table is open; a failed opening is not tried again
    // in this dialog.
    if (m_activated)
        return m_table.IsOpen();
    m_activated = true;
    OkButton1->setEnabled(false);
    if (!m_table.Open())
        return false;
    // The column functions keep this and use m_table, so they must not be called once the dialog
    // is gone. The destructor closes the model for that reason too.
    grid::Column from =
        grid::Column::Computed(QStringLiteral("Код от"), [this](dbf::Table& r) { return m_table.KodOt(r); });
    grid::Column to =
        grid::Column::Computed(QStringLiteral("Код до"), [this](dbf::Table& r) { return m_table.KodDo(r); });
    grid::Column kind = grid::Column::Computed(QStringLiteral("Тип перевозки"),
                                               [](dbf::Table& r) { return TipPerevozki::KindName(r); });
    m_model->SetColumns({from, to, kind});
    if (!m_model->OpenWatched(m_table.Table()))
        return false;
    // Rows follow this index and not the record numbers, so a row has to be translated with RecNo,
    // and a record with RowOf.
    m_model->SetIndex(QStringLiteral("TSTPOT_IND"));
    DBGrid1->setModel(m_model.get());
    if (Rows() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 0));
    // Reached only when both the table and the model have opened; every earlier return leaves the
    // accept button off.
    OkButton1->setEnabled(true);
    SetEnabledButtons();
    DBGrid1->setFocus();
    return true;
}

int TTipPerevozkiDialog1::Rows() const
{
    // Gives 0 for a closed model, so callers can test for rows without asking first whether
    // anything is open.
    return m_model->IsOpen() ? m_model->rowCount() : 0;
}

void TTipPerevozkiDialog1::SetEnabledButtons()
{
    // Editing and deleting need a row, while adding needs only the open table, so an empty table
    // still offers the add button.
    const bool rows = Rows() > 0;
    for (QWidget* w : {static_cast<QWidget*>(EditButton1), static_cast<QWidget*>(DeleteButton1)})
        w->setEnabled(rows);
    EditItem1->setEnabled(rows);
    DeleteItem1->setEnabled(rows);
    AddButton1->setEnabled(m_table.IsOpen());
    AddItem1->setEnabled(m_table.IsOpen());
}

// Gives 0 when no row is current.
quint32 TTipPerevozkiDialog1::currentRecNo() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? m_model->RecNo(current.row()) : 0;
}

// Serves both adding and editing. Adding starts from empty codes and kind 0; editing first loads
// the current record and gives up before showing the dialog if it cannot be read.
void TTipPerevozkiDialog1::edit(bool add)
{
    if (!m_table.IsOpen() || (!add && Rows() == 0))
        return;
    // Taken before the dialog runs, so the edit goes to the record that was chosen. For an
    // addition the 0 is not used.
    const quint32 recno = add ? 0 : currentRecNo();
    QString from, to;
    int kind = 0;
    if (!add && !m_model->ReadRecord(DBGrid1->currentIndex().row(), [&](dbf::Table& r) {
            from = m_table.KodOt(r);
            to = m_table.KodDo(r);
            kind = TipPerevozki::KindIndex(r);
        }))
        return;
    TTipDiapasonPerevozkiDialog1 dialog(m_table, this);
    dialog.SetParams(from, to, kind);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return;
    const bool done = add ? m_table.Add(dialog.GetParams()) : m_table.Edit(recno, dialog.GetParams());
    // Done even when the write failed, so the grid shows what the table really holds.
    m_model->Invalidate();
    if (done && add && m_model->rowCount() > 0) {
        // the new range is the last record
        const int row = m_model->RowOf(quint32(m_table.Table().TableHeader().recordCount));
        // The index may place the new record anywhere: with 12 records the new one has number 12
        // but can stand in row 3. A negative answer from RowOf falls back to row 0.
        DBGrid1->setCurrentIndex(m_model->index(qMax(0, row), 0));
    }
    SetEnabledButtons();
    DBGrid1->setFocus();
}

void TTipPerevozkiDialog1::AddButton1Click()
{
    edit(true);
}

void TTipPerevozkiDialog1::EditButton1Click()
{
    edit(false);
}

void TTipPerevozkiDialog1::DeleteButton1Click()
{
    if (Rows() == 0)
        return;
    // Only an explicit Yes deletes; No and Cancel leave the record alone.
    if (ui::messageBox(QStringLiteral("Удалить запись?"), windowTitle(), ui::MsgButtons::YesNoCancel,
                       ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return;
    // Remembered before the deletion, because the current row cannot be relied on after the model
    // is invalidated.
    const int row = DBGrid1->currentIndex().row();
    m_table.Delete(currentRecNo());
    m_model->Invalidate();
    // Keeps the selection at the same height. Deleting row 4 of five leaves four rows, and
    // qBound(0, 4, 3) selects row 3; deleting row 1 selects the record that moved up into it.
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(qBound(0, row, m_model->rowCount() - 1), 0));
    SetEnabledButtons();
    DBGrid1->setFocus();
}

void TTipPerevozkiDialog1::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F1:
        return; // the help button does nothing
    case Qt::Key_F5:
        AddButton1Click();
        return;
    // Delete without Ctrl is not a command here and goes on to the base class.
    case Qt::Key_Delete:
        if (event->modifiers() & Qt::ControlModifier) {
            DeleteButton1Click();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool TTipPerevozkiDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (Rows() > 0)
                EditButton1Click();
            // Enter is consumed even when the grid is empty, so it never travels on to the
            // dialog's buttons.
            return true;
        }
        if (key->key() == Qt::Key_F5 || (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier))) {
            // Hands the key to the dialog's own handler, which keeps the meaning of these keys in
            // one place, and then stops it so that the grid does not act on it as well.
            keyPressEvent(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
