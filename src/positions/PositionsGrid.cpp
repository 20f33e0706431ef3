/*
 * Keeps the positions grid's model in step with the window's positions table and fills its
 * columns. The rows come in one of two ways: Follow copies the table's index, range and filter to
 * the model, while FollowOrdinal hands it a ready list of record numbers. SetColumns turns the
 * column table into functions the model calls with a record. Record numbers link the model and the
 * window's table, as each has its own cursor.
 */
#include "positions/PositionsGrid.h"

#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "positions/TNormRes.h"

#include <algorithm>
#include <array>

void PositionsGrid::Follow(dbf::Table& positions, const QList<QByteArray>& range, const QByteArray& filter)
{
    // The model is reopened only when the file differs; otherwise its handle is used again with
    // new settings.
    if (!m_model.IsOpen() || m_model.Handle().FilePath() != positions.FilePath())
        m_model.Open(positions);
    // The filter goes last: a filtered view is walked once when it is set.
    m_model.SetFilter({});
    m_model.SetIndex(positions.IndexName());
    // The same key at both ends limits the view to records matching it. The index must be set
    // before this, since the range is expressed in that index's key.
    if (!range.isEmpty())
        m_model.SetRange(range, range);
    if (!filter.isEmpty())
        m_model.SetFilter(filter);
}

void PositionsGrid::FollowOrdinal(dbf::Table& positions, const QByteArray& tip, const QByteArray& sbor,
                                  const QByteArray& rowLetter, const QByteArray& tablPrefix)
{
    // The list is made before the model is touched, so if reading throws, the model still shows
    // what it showed before.
    std::vector<quint32> recNos = OrdinalRecNos(positions.FilePath(), tip, sbor, rowLetter, tablPrefix);
    if (!m_model.IsOpen() || m_model.Handle().FilePath() != positions.FilePath())
        m_model.Open(positions);
    m_model.SetRecNos(std::move(recNos));
}

std::vector<quint32> PositionsGrid::OrdinalRecNos(const QString& path, const QByteArray& tip, const QByteArray& sbor,
                                                  const QByteArray& rowLetter, const QByteArray& tablPrefix)
{
    // A table object of its own, so the pass below moves no cursor that the grid or window uses.
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    t.SetIndexName(QStringLiteral("TSTPR_IND"));
    t.SetRange({tip, sbor}, {tip, sbor});
    // The tag's key: the fields' stored bytes, blank-padded to their widths.
    std::array<const dbf::Field*, 6> parts{};
    const char* names[] = {"NP0", "NP1", "TIP", "SBOR", "TABL", "POZ"};
    // The fields are looked up once; during the pass their Bytes() give the values of the current
    // record.
    for (size_t i = 0; i < parts.size(); ++i)
        parts[i] = &t.FieldByName(names[i]);
    const dbf::Field& rost = t.FieldByName("ROST");
    const dbf::Field& tabl = *parts[4];
    qsizetype width = 0;
    for (const dbf::Field* p : parts)
        width += p->Size();

    struct Row {
        QByteArray key;
        quint32 recNo;
    };
    std::vector<Row> rows;
    for (t.First(); !t.Eof(); t.Next()) {
        // An empty tablPrefix lets every TABL through, as any bytes start with an empty prefix.
        if (rost.Bytes() != rowLetter || !tabl.Bytes().startsWith(tablPrefix))
            continue;
        QByteArray key;
        key.reserve(width);
        for (const dbf::Field* p : parts) {
            const QByteArrayView b = p->Bytes();
            key.append(b.data(), b.size());
            // Padding keeps each part at a fixed offset. Without it "7" followed by "1" and "71"
            // followed by nothing would make the same key.
            key.append(p->Size() - b.size(), ' ');
        }
        rows.push_back({std::move(key), t.RecNo()});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const int c = a.key.compare(b.key);
        // Record numbers settle equal keys, so the order does not depend on how std::sort treats
        // ties.
        return c != 0 ? c < 0 : a.recNo < b.recNo;
    });
    std::vector<quint32> recNos;
    recNos.reserve(rows.size());
    for (const Row& r : rows)
        recNos.push_back(r.recNo);
    return recNos;
}

int PositionsGrid::RowOf(const dbf::Table& positions) const
{
    return positions.Active() && positions.RecNo() ? m_model.RowOf(positions.RecNo()) : -1;
}

std::vector<quint32> PositionsGrid::RecNos(const QList<int>& rows) const
{
    std::vector<quint32> recNos;
    // Rows with record number 0 are skipped, so the result can be shorter than `rows` and must not
    // be matched to it by position.
    for (int row : rows)
        if (const quint32 r = m_model.RecNo(row))
            recNos.push_back(r);
    return recNos;
}

std::array<int, 4> PositionsGrid::WorkKindCounts(TForm1& form, const PositionKey& key)
{
    const TNormRes* index = PartOf<PositionState>(form).NormRes.get();
    if (!index)
        return {};
    // The order matters: workKindCount and countsDisagree pick these by index, with the total
    // last.
    return {index->GetNormCountOfType(key, 5), index->GetNormCountOfType(key, 6), index->GetNormCountOfType(key, 7),
            index->GetNormCount(key)};
}

void PositionsGrid::SetColumns(TForm1& form, const QVariant& mismatchForeground,
                               const std::vector<PositionColumn>& table)
{
    QStringList& titles = PartOf<MainWindowState>(form).ListColumnTitles;
    titles.clear();
    QList<grid::Column> columns;
    for (const PositionColumn& c : table) {
        titles << c.title;
        // The function pointer is copied, so `table` may go after this call; the form is held by
        // reference and must outlive the columns.
        grid::Column column =
            grid::Column::Computed(c.title, [&form, text = c.text](dbf::Table& r) { return text(form, r); });
        column.alignment = c.alignment;
        if (c.mismatch && mismatchForeground.isValid())
            column.foreground = [&form, mismatch = c.mismatch, mismatchForeground](dbf::Table& r) {
                return mismatch(form, r) ? mismatchForeground : QVariant();
            };
        columns << column;
    }
    m_model.SetColumns(columns);
}
