#include "prices/ui/DbfRowsGrid.h"

#include "platform/dbf/Table.h"
#include "prices/ui/DbfRowsModel.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

DbfRowsGrid::DbfRowsGrid(QWidget* owner, WDbfFile::TablePtr& table) : m_table(table)
{
    m_model = new DbfRowsModel(owner);
    m_box = new QGroupBox(owner);
    m_box->setObjectName(QStringLiteral("GroupBox1"));
    m_view = new QTableView(m_box);
    m_view->setObjectName(QStringLiteral("DBGridEh1"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->setVisible(false);
    m_view->setWordWrap(false);
    auto* layout = new QVBoxLayout(m_box);
    layout->addWidget(m_view);
}

int DbfRowsGrid::CurrentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DbfRowsGrid::SetCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_view->setCurrentIndex(m_model->index(row, 0));
    m_view->selectRow(row);
}

int DbfRowsGrid::RowCount() const
{
    return m_model->rowCount();
}

QString DbfRowsGrid::CellText(int row, int column) const
{
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

bool DbfRowsGrid::GotoRow(int row) const
{
    const quint32 recNo = m_model->RecNo(row);
    return m_table && recNo && m_table->GotoBookmark(dbf::Bookmark{recNo});
}

int DbfRowsGrid::RowOfSaved(int savedRow) const
{
    const int row = m_model->RowOf(quint32(savedRow + 1));
    return row >= 0 ? row : std::clamp(savedRow, 0, m_model->rowCount() - 1);
}

void DbfRowsGrid::Choose(int row)
{
    m_chosenRecNo = m_model->RecNo(row);
}

void DbfRowsGrid::Close(bool chosen, int& savedRow)
{
    if (chosen && m_chosenRecNo > 0)
        savedRow = int(m_chosenRecNo) - 1;
    m_model->Clear();
    WDbfFile().Close(m_table);
}

void DbfRowsGrid::StretchFirstColumn(bool besideOthers)
{
    if (m_model->columnCount() == 0)
        return;
    int others = 0;
    if (besideOthers) {
        for (int c = 1; c < m_model->columnCount(); ++c)
            others += m_view->columnWidth(c);
    }
    m_view->setColumnWidth(0, std::max(220, m_box->width() - others - 30));
}
