#include "prices/ui/DbfRowsModel.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

DbfRowsModel::DbfRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

DbfRowsModel::~DbfRowsModel() = default;

void DbfRowsModel::Clear()
{
    beginResetModel();
    m_handle.reset();
    m_recNos.clear();
    m_titles.clear();
    endResetModel();
}

void DbfRowsModel::Load(dbf::Table& source)
{
    beginResetModel();
    m_handle.reset();
    m_recNos.clear();
    m_titles.clear();
    try {
        auto handle = std::make_unique<dbf::Table>();
        handle->SetDatabaseName(source.DatabaseName());
        handle->SetTableName(source.TableName());
        handle->Open();
        for (handle->First(); !handle->Eof(); handle->Next())
            m_recNos.push_back(handle->RecNo());
        for (int i = 0; i < handle->FieldCount(); ++i)
            m_titles << handle->Fields(i)->FieldName();
        m_handle = std::move(handle);
    } catch (const dbf::DbfError&) {
        m_recNos.clear();
        m_titles.clear();
    }
    endResetModel();
}

void DbfRowsModel::SetTitle(int column, const QString& title)
{
    if (column < 0 || column >= m_titles.size())
        return;
    m_titles[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

quint32 DbfRowsModel::RecNo(int row) const
{
    return row >= 0 && size_t(row) < m_recNos.size() ? m_recNos[size_t(row)] : 0;
}

int DbfRowsModel::RowOf(quint32 recNo) const
{
    const auto it = std::lower_bound(m_recNos.begin(), m_recNos.end(), recNo);
    return it != m_recNos.end() && *it == recNo ? int(it - m_recNos.begin()) : -1;
}

void DbfRowsModel::RowChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DbfRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_recNos.size());
}

int DbfRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

bool DbfRowsModel::gotoRow(int row) const
{
    const quint32 recNo = RecNo(row);
    return m_handle && recNo && m_handle->GotoBookmark(dbf::Bookmark{recNo});
}

QVariant DbfRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !gotoRow(index.row()))
        return {};
    try {
        if (m_cellText) {
            if (std::optional<QString> text = m_cellText(*m_handle, index.column()))
                return *text;
        }
        const dbf::Field* field = m_handle->Fields(index.column());
        const bool ansi = field->FieldName().endsWith(QStringLiteral("_W"), Qt::CaseInsensitive);
        return field->AsText(ansi ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem);
    } catch (const dbf::DbfError&) {
        return {};
    }
}

QVariant DbfRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_titles.value(section);
    return {};
}
