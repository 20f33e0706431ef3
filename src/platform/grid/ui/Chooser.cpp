/*
 * Runs a modal chooser step: a button press, a double click on the grid or Esc becomes a result
 * number in the caller's variable, and the dialog is then closed. Chooser hands its row check to
 * ChooserSteps as the accept callback, so every route to Next passes through acceptRow before the
 * run can end. The chosen record number is held from there until Finish, which needs the result to
 * be set already and closes the model last.
 */
#include "platform/grid/ui/Chooser.h"

#include "platform/grid/ui/GridView.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace grid {
namespace {

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1StringView(name));
    // Buttons in a QDialog are auto-default otherwise, and Enter on a focused Back or Cancel would
    // press it instead of the default Next.
    b->setAutoDefault(false);
    return b;
}

} // namespace

ChooserSteps::ChooserSteps(QDialog& dialog, int& result, QPushButton* next, QPushButton* back, QPushButton* cancel)
    : m_dialog(dialog), m_result(result)
{
    connect(next, &QPushButton::clicked, this, &ChooserSteps::Next);
    connect(back, &QPushButton::clicked, this, &ChooserSteps::Back);
    connect(cancel, &QPushButton::clicked, this, &ChooserSteps::Cancel);
    dialog.installEventFilter(this);
}

void ChooserSteps::Next()
{
    // A refusal returns before the leaving callback, so that callback runs only when the dialog
    // really closes.
    if (m_accept && !m_accept())
        return;
    if (m_leaving)
        m_leaving();
    leave(1);
}

void ChooserSteps::Back()
{
    if (m_leaving)
        m_leaving();
    leave(0);
}

void ChooserSteps::Cancel()
{
    leave(-1);
}

void ChooserSteps::leave(int result)
{
    // Stored before done() ends the modal loop. Back and Cancel both give Rejected, so only this
    // number tells them apart.
    m_result = result;
    m_dialog.done(result == 1 ? QDialog::Accepted : QDialog::Rejected);
}

bool ChooserSteps::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_dialog && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Returning true keeps the key from QDialog, whose own Esc handling would reject without
        // setting the result.
        leave(0);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

Chooser::Chooser(QDialog& dialog, int& result, const ChooserNames& names)
    : m_dialog(dialog), m_model(new TableModel(&dialog)), m_grid(new QTableView(&dialog)),
      m_next(button(names.next, QStringLiteral("Далее"), &dialog)),
      m_back(button(names.back, QStringLiteral("Назад"), &dialog)),
      m_cancel(button(names.cancel, QStringLiteral("Отменить"), &dialog)),
      m_steps(dialog, result, m_next, m_back, m_cancel)
{
    m_grid->setObjectName(QLatin1StringView(names.grid));
    SetUpView(*m_grid, *m_model);
    m_next->setDefault(true);
    m_steps.SetAccept([this] { return acceptRow(); });
    connect(m_grid, &QTableView::doubleClicked, this, &Chooser::Next);
    // Qt runs the filter installed last first, so this one sees a key before the filter of
    // m_steps.
    dialog.installEventFilter(this);
}

void Chooser::SetSearch(QLineEdit* box, SearchFn find, int againKey)
{
    m_searchBox = box;
    m_find = std::move(find);
    m_againKey = againKey;
    if (box)
        connect(box, &QLineEdit::textEdited, this, [this] { Search(false); });
}

void Chooser::Start()
{
    m_steps.Start();
    m_chosen = 0;
}

// Undoes the bias Finish added: with bias -1, record 5 is stored as 4 and read back as 4 + 1 = 5.
// The 64-bit subtraction and the test for > 0 keep a negative value from wrapping into a huge
// record number. For an unlisted record with unlistedKeepsRow, a slot of 40 in a list of 10 rows
// gives row 9.
void Chooser::GotoRemembered()
{
    const int count = RowCount();
    if (count == 0)
        return;
    int row = -1;
    if (const int* slot = m_remembered.slot) {
        const qint64 recNo = qint64(*slot) - m_remembered.bias;
        if (recNo > 0)
            row = m_model->RowOf(quint32(recNo));
        if (row < 0 && m_remembered.unlistedKeepsRow)
            row = std::clamp(*slot, 0, count - 1);
    }
    SetCurrentRow(std::max(row, 0));
}

void Chooser::Finish()
{
    // Back, Cancel or a Next without a record leave the remembered value as it was.
    if (m_steps.Result() == 1 && m_chosen != 0 && m_remembered.slot)
        *m_remembered.slot = int(m_chosen) + m_remembered.bias;
    m_model->Close();
}

void Chooser::Next()
{
    m_steps.Next();
}

// An accepted -1 ends the run with record 0, while nullopt keeps the dialog open and m_chosen
// unchanged.
bool Chooser::acceptRow()
{
    const int row = CurrentRow();
    const std::optional<int> accepted = m_accept ? m_accept(row) : (row >= 0 ? std::optional<int>(row) : std::nullopt);
    if (!accepted)
        return false;
    m_chosen = *accepted >= 0 ? m_model->RecNo(*accepted) : 0;
    if (*accepted >= 0)
        SetCurrentRow(*accepted);
    return true;
}

void Chooser::Back()
{
    m_steps.Back();
}

void Chooser::Cancel()
{
    m_steps.Cancel();
}

void Chooser::Search(bool fromNext)
{
    if (!m_find || !m_searchBox)
        return;
    // Without a current row, -1 + 1 starts the repeat search at row 0. A miss leaves the cursor
    // where it is.
    const int row = m_find(m_searchBox->text(), fromNext ? CurrentRow() + 1 : 0);
    if (row >= 0)
        SetCurrentRow(row);
}

int Chooser::CurrentRow() const
{
    return grid::CurrentRow(*m_grid);
}

void Chooser::SetCurrentRow(int row)
{
    grid::SetCurrentRow(*m_grid, row);
}

int Chooser::RowCount() const
{
    return m_model->rowCount();
}

QString Chooser::CellText(int row, int column) const
{
    return grid::CellText(*m_grid, row, column);
}

bool Chooser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_dialog && event->type() == QEvent::KeyPress && m_againKey != 0 &&
        static_cast<QKeyEvent*>(event)->key() == m_againKey) {
        // The key is consumed even when nothing is found.
        Search(true);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

ChooserDialog::ChooserDialog(QWidget* owner, const ChooserNames& names)
    : QDialog(owner), m_chooser(*this, Result, names)
{
}

void ChooserDialog::KeepFirstColumnStretched(QWidget* frame, bool besideOthers)
{
    m_stretchFrame = frame;
    m_stretchBesideOthers = besideOthers;
}

void ChooserDialog::StretchFirstColumn()
{
    if (m_stretchFrame)
        grid::StretchFirstColumn(*m_chooser.Grid(), m_stretchFrame->width(), m_stretchBesideOthers);
}

void ChooserDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    StretchFirstColumn();
}

} // namespace grid
