#include "mainwindow/view/PositionsGrid.h"

#include "platform/dbf/Table.h"

void PositionsGrid::Follow(dbf::Table& positions, const QList<QByteArray>& range, const QByteArray& filter)
{
    if (!m_model.IsOpen() || m_model.Handle().FilePath() != positions.FilePath())
        m_model.Open(positions);
    // The filter goes last: a filtered view is walked once when it is set.
    m_model.SetFilter({});
    m_model.SetIndex(positions.IndexName());
    if (!range.isEmpty())
        m_model.SetRange(range, range);
    if (!filter.isEmpty())
        m_model.SetFilter(filter);
}

int PositionsGrid::RowOf(const dbf::Table& positions) const
{
    return positions.Active() && positions.RecNo() ? m_model.RowOf(positions.RecNo()) : -1;
}

std::vector<quint32> PositionsGrid::RecNos(const QList<int>& rows) const
{
    std::vector<quint32> recNos;
    for (int row : rows)
        if (const quint32 r = m_model.RecNo(row))
            recNos.push_back(r);
    return recNos;
}
