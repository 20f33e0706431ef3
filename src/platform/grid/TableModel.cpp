/*
 * Shows the rows of a table to Qt views through a handle of its own, so that reading for display
 * does not move the cursor of the table it was opened from. A row number becomes a record in one
 * of three ways: from a given list, by position, or from the nearest checkpoint followed by a
 * short walk. Cell values are read in chunks of neighbouring rows and kept until the view, the
 * columns or the data change. Changes of view go through a model reset, while writes lead to
 * Invalidate(), which recounts the rows and moves the views' persistent indexes along with their
 * records. The const readers move the shared handle too, so code here positions it anew before
 * reading and does not rely on where it was left.
 */
#include "platform/grid/TableModel.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/RowPositions.h"

#include <QMetaObject>

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace grid {

using dbf::RowPositions;

Column Column::Field(const QString& name, const QString& title)
{
    Column c;
    c.field = name;
    // The suffix of the field name picks the codec, in either case of the letter: NAME_W and
    // name_w are read as Ansi, NAME as Oem.
    c.codec = name.endsWith(QStringLiteral("_W"), Qt::CaseInsensitive) ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem;
    c.title = title;
    return c;
}

Column Column::Computed(const QString& title, RecordText text)
{
    Column c;
    c.title = title;
    c.text = std::move(text);
    return c;
}

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent) {}

TableModel::~TableModel() = default;

// ---- columns ----

void TableModel::SetColumns(QList<Column> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    // An empty list brings back the default, in which layoutSlots() makes a column for each field
    // of the open table.
    m_columnsGiven = !m_columns.isEmpty();
    // Cached values are addressed by slot number, so they must go before the slots are laid out
    // anew.
    dropCache();
    layoutSlots();
    endResetModel();
}

void TableModel::SetTitle(int column, const QString& title)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TableModel::layoutSlots()
{
    if (!m_columnsGiven)
        m_columns.clear();
    if (!m_columnsGiven && m_handle) {
        for (int i = 0; i < m_handle->FieldCount(); ++i)
            m_columns.append(Column::Field(m_handle->Fields(i)->FieldName()));
    }
    // Each column gets one slot for its text and one more for each callback it has, numbered in a
    // single run. With a font on column 0 and nothing extra on column 1, the slots are 0 (text)
    // and 1 (font), then 2 (text), and m_slotCount is 3.
    m_slots.assign(size_t(m_columns.size()), Slots{});
    m_fields.assign(size_t(m_columns.size()), nullptr);
    int next = 0;
    for (int c = 0; c < m_columns.size(); ++c) {
        const Column& col = m_columns[c];
        Slots& s = m_slots[size_t(c)];
        s.base = next++;
        if (col.foreground)
            s.foreground = next++;
        if (col.background)
            s.background = next++;
        if (col.font)
            s.font = next++;
        if (col.icon)
            s.icon = next++;
        // These pointers belong to the current handle, so layoutSlots() has to run again whenever
        // the handle is replaced or dropped. A column with a text callback needs no field, as
        // readRow() asks the callback first.
        if (m_handle && !col.text && !col.field.isEmpty())
            m_fields[size_t(c)] = m_handle->FindField(col.field);
    }
    m_slotCount = next;
}

// ---- open, close, views ----

void TableModel::Open(const dbf::Table& table)
{
    Open(table.FilePath());
}

void TableModel::Open(const QString& path)
{
    beginResetModel();
    StopWatching();
    // The old handle goes before the new one is tried, so a failed open leaves the model closed
    // and without rows instead of showing the former table.
    m_handle.reset();
    m_listMode = false;
    m_list.clear();
    dropCache();
    std::exception_ptr failure;
    try {
        auto handle = std::make_unique<dbf::Table>();
        handle->SetTableName(path);
        handle->Open();
        // Handed over only once Open() has succeeded: a half-opened table never becomes m_handle.
        m_handle = std::move(handle);
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs after a failure as well, so that no field pointer into the dropped handle remains.
    layoutSlots();
    settle(failure);
    endResetModel();
    // Thrown after endResetModel(), or the views would be left in the middle of a reset.
    if (failure)
        std::rethrow_exception(failure);
}

void TableModel::Close()
{
    beginResetModel();
    StopWatching();
    dropCache();
    m_handle.reset();
    m_listMode = false;
    m_list.clear();
    layoutSlots();
    rebuild();
    endResetModel();
}

bool TableModel::IsOpen() const
{
    return m_handle && m_handle->Active();
}

void TableModel::resetView(const std::function<void()>& change)
{
    if (!IsOpen())
        throw dbf::DbfError(dbf::ErrorKind::InvalidState, QStringLiteral("The grid has no table"));
    beginResetModel();
    dropCache();
    // The failure is held back until the reset has ended. Rows are rebuilt even then, because the
    // change may have been carried out in part and the count must match what the handle now shows.
    std::exception_ptr failure;
    try {
        change();
    } catch (...) {
        failure = std::current_exception();
    }
    settle(failure);
    endResetModel();
    if (failure)
        std::rethrow_exception(failure);
}

// Rows for the view as it now is; a failure leaves no rows (and is kept when
// it is the first).
void TableModel::settle(std::exception_ptr& failure)
{
    try {
        rebuild();
    } catch (...) {
        m_count = 0;
        m_checkpoints.clear();
        if (!failure)
            failure = std::current_exception();
    }
}

void TableModel::SetIndex(const QString& tag)
{
    resetView([&] {
        // Clearing the mode is enough: the old list stays in m_list, but nothing reads it outside
        // list mode.
        m_listMode = false;
        m_handle->SetIndexName(tag);
    });
}

void TableModel::SetRange(const QList<QByteArray>& start, const QList<QByteArray>& end)
{
    resetView([&] {
        m_listMode = false;
        m_handle->SetRange(start, end);
    });
}

void TableModel::CancelRange()
{
    resetView([&] {
        m_listMode = false;
        m_handle->CancelRange();
    });
}

void TableModel::SetFilter(const QByteArray& filter, bool caseInsensitive)
{
    resetView([&] {
        m_listMode = false;
        m_handle->SetFilterCaseInsensitive(caseInsensitive);
        m_handle->SetFilter(filter);
        // A filter of nothing but blanks switches filtering off.
        m_handle->SetFiltered(!filter.trimmed().isEmpty());
    });
}

void TableModel::SetRecNos(std::vector<quint32> recNos)
{
    resetView([&] {
        // Every live record must be reachable by bookmark.
        m_handle->SetFiltered(false);
        m_handle->SetIndexName(QString());
        m_list = std::move(recNos);
        m_listMode = true;
    });
}

void TableModel::rebuild()
{
    m_checkpoints.clear();
    m_checkpointsValid = false;
    m_positional = false;
    m_count = 0;
    if (!IsOpen())
        return;
    // Noted before the rows are counted, so a write that comes later shows up as a difference at
    // the next read.
    m_seenChange = RowPositions::ChangeCount(*m_handle);
    if (m_listMode) {
        m_count = int(std::min<size_t>(m_list.size(), INT_MAX));
        return;
    }
    m_positional = RowPositions::Positional(*m_handle);
    // In a positional view the record count is the row count and no walk is needed. Qt numbers
    // rows with int, hence the cap.
    const qint64 count = m_positional ? m_handle->RecordCount() : buildCheckpoints();
    m_count = int(std::min<qint64>(count, INT_MAX));
}

// One walk over the rows, keeping the record of every kCheckpointRows-th;
// returns the number of rows.
qint64 TableModel::buildCheckpoints() const
{
    m_checkpoints.clear();
    // Set for an empty view too, where the empty list of checkpoints is the right answer and need
    // not be sought again.
    m_checkpointsValid = true;
    m_handle->First();
    if (m_handle->Eof())
        return 0;
    for (qint64 row = 0;; row += kCheckpointRows) {
        m_checkpoints.push_back(m_handle->RecNo());
        // A short move means the end was reached. If kCheckpointRows were 100, a view of 250 rows
        // would keep rows 0, 100 and 200; the last move makes 49 steps and the result is 200 + 49
        // + 1 = 250. With exactly 200 rows the move from row 100 makes 99 steps, so no checkpoint
        // is added past the end.
        const int moved = m_handle->MoveBy(kCheckpointRows);
        if (moved < kCheckpointRows)
            return row + moved + 1;
    }
}

// ---- rows and records ----

bool TableModel::positionAt(int row) const
{
    if (!IsOpen() || row < 0)
        return false;
    dbf::Table& h = *m_handle;
    // A listed record that can no longer be reached gives false, and cachedRow() then shows the
    // row blank while the rows after it keep their numbers.
    if (m_listMode)
        return size_t(row) < m_list.size() && h.GotoBookmark(dbf::Bookmark{m_list[size_t(row)]});
    if (m_positional) {
        const quint32 recNo = RowPositions::RecNoAt(h, row);
        return recNo != 0 && h.GotoBookmark(dbf::Bookmark{recNo});
    }
    // Checkpoints dropped by noticeForeignWrites() are made again here, on the first read that
    // needs them.
    if (!m_checkpointsValid)
        buildCheckpoints();
    const size_t c = size_t(row / kCheckpointRows);
    if (c >= m_checkpoints.size() || !h.GotoBookmark(dbf::Bookmark{m_checkpoints[c]}))
        return false;
    // With 100 rows to a checkpoint, row 253 starts at checkpoint 2 and moves 53 rows. A shorter
    // move means the view has fewer rows than expected, and the row counts as not found.
    const int steps = row % kCheckpointRows;
    return h.MoveBy(steps) == steps;
}

void TableModel::readRow(CachedRow& out) const
{
    dbf::Table& h = *m_handle;
    // The caller must have put the handle on the record. The number is kept both for RecNo() and
    // to find the way back after the callbacks.
    out.recNo = h.RecNo();
    out.values.assign(size_t(m_slotCount), QVariant());
    for (int c = 0; c < m_columns.size(); ++c) {
        const Column& col = m_columns[c];
        const Slots& s = m_slots[size_t(c)];
        if (col.text)
            out.values[size_t(s.base)] = col.text(h);
        else if (const dbf::Field* f = m_fields[size_t(c)])
            out.values[size_t(s.base)] = f->AsText(col.codec);
        if (col.foreground)
            out.values[size_t(s.foreground)] = col.foreground(h);
        if (col.background)
            out.values[size_t(s.background)] = col.background(h);
        if (col.font)
            out.values[size_t(s.font)] = col.font(h);
        if (col.icon)
            out.values[size_t(s.icon)] = col.icon(h);
        // A callback may have moved the handle.
        if (h.RecNo() != out.recNo)
            h.GotoBookmark(dbf::Bookmark{out.recNo});
    }
}

const TableModel::CachedRow* TableModel::lookup(int row) const
{
    for (Chunk& c : m_chunks) {
        // A chunk answers for the rows it holds, and only within the generation it was read in.
        // The tick marks it as recently used, which keeps it longest when room is needed.
        if (c.generation == m_generation && row >= c.first && row - c.first < int(c.rows.size())) {
            c.lastUse = ++m_useTick;
            return &c.rows[size_t(row - c.first)];
        }
    }
    return nullptr;
}

void TableModel::noticeForeignWrites() const
{
    if (!IsOpen() || RowPositions::ChangeCount(*m_handle) == m_seenChange)
        return;
    // Another handle wrote: what the cache holds may be stale. Remember which
    // records the views' rows stood on, then read afresh; the row count and
    // the views follow once the event loop runs.
    for (const Chunk& c : m_chunks) {
        if (c.generation == m_generation)
            for (size_t i = 0; i < c.rows.size(); ++i)
                m_heldRecNos.emplace_back(c.first + int(i), c.rows[i].recNo);
    }
    // The rows must be noted above before this, as they are all Invalidate() has to tell which
    // record a view's row stood on.
    dropCache();
    m_checkpointsValid = false;
    // Without this the same write would be noticed again at each read and the fresh cache thrown
    // away every time. m_count stays as it is until Invalidate(), since the views have to be told
    // when it changes.
    m_seenChange = RowPositions::ChangeCount(*m_handle);
    // One queued call serves however many writes are noticed before it runs. It is queued because
    // this code runs inside reads such as data(), where a layout change would reach a view in the
    // middle of its work. If Invalidate() is called directly first, it clears the flag and the
    // queued call does nothing.
    if (!m_invalidateQueued) {
        m_invalidateQueued = true;
        auto* self = const_cast<TableModel*>(this);
        QMetaObject::invokeMethod(
            self,
            [self] {
                if (self->m_invalidateQueued)
                    self->Invalidate();
            },
            Qt::QueuedConnection);
    }
}

const TableModel::CachedRow* TableModel::cachedRow(int row) const
{
    if (row < 0 || row >= m_count || !IsOpen())
        return nullptr;
    try {
        // Comes before the lookup, or a chunk read before the write would still be handed out.
        noticeForeignWrites();
        if (const CachedRow* r = lookup(row))
            return r;
        // Filled aside and moved into the cache when complete, so a read that throws halfway
        // leaves no partial chunk behind.
        Chunk chunk;
        // Chunks start at multiples of kChunkRows. If that were 64, row 150 would load the chunk
        // starting at 128, and with 170 rows in all it would hold 42.
        chunk.first = row - row % kChunkRows;
        chunk.generation = m_generation;
        const int n = std::min(kChunkRows, m_count - chunk.first);
        chunk.rows.resize(size_t(n));
        if (m_listMode) {
            // Listed records need not be neighbours in the table, so each row is positioned by
            // itself.
            for (int i = 0; i < n; ++i) {
                if (positionAt(chunk.first + i))
                    readRow(chunk.rows[size_t(i)]);
                else
                    chunk.rows[size_t(i)].values.assign(size_t(m_slotCount), QVariant());
            }
        } else {
            int i = 0;
            // Here the rows follow each other in the handle's order: one positioning serves the
            // whole chunk and Next() does the rest. The test for n comes before Next(), which
            // saves a step past the last row wanted.
            if (positionAt(chunk.first)) {
                for (;;) {
                    readRow(chunk.rows[size_t(i)]);
                    if (++i == n)
                        break;
                    m_handle->Next();
                    if (m_handle->Eof())
                        break;
                }
            }
            // Fewer rows than counted: the table shrank before the count was read again.
            for (; i < n; ++i)
                chunk.rows[size_t(i)].values.assign(size_t(m_slotCount), QVariant());
        }
        chunk.lastUse = ++m_useTick;
        if (int(m_chunks.size()) >= kCachedChunks) {
            // At the limit the chunk unused for longest is overwritten in place. The pointer
            // returned is good until the cache next changes, so callers take what they need at
            // once.
            auto oldest = std::min_element(m_chunks.begin(), m_chunks.end(),
                                           [](const Chunk& a, const Chunk& b) { return a.lastUse < b.lastUse; });
            *oldest = std::move(chunk);
            return &oldest->rows[size_t(row - oldest->first)];
        }
        m_chunks.push_back(std::move(chunk));
        return &m_chunks.back().rows[size_t(row - m_chunks.back().first)];
    } catch (const std::exception&) {
        // Unreadable rows show blank; the next read tries again.
        return nullptr;
    }
}

void TableModel::dropCache() const
{
    m_chunks.clear();
}

int TableModel::CachedRows() const
{
    int n = 0;
    for (const Chunk& c : m_chunks)
        n += int(c.rows.size());
    return n;
}

quint32 TableModel::RecNo(int row) const
{
    const CachedRow* r = cachedRow(row);
    // 0 stands for no record: the row is out of range or could not be read.
    return r ? r->recNo : 0;
}

int TableModel::RowOf(quint32 recNo) const
{
    if (!IsOpen() || recNo == 0)
        return -1;
    try {
        if (m_listMode) {
            // A record listed twice is found at its first row.
            const auto it = std::find(m_list.begin(), m_list.end(), recNo);
            return it == m_list.end() ? -1 : int(it - m_list.begin());
        }
        dbf::Table& h = *m_handle;
        if (m_positional) {
            const qint64 row = RowPositions::RowOf(h, recNo);
            return row < m_count ? int(row) : -1;
        }
        // Turns away records the view cannot go to before any walk is made.
        if (!h.BookmarkValid(dbf::Bookmark{recNo}))
            return -1;
        if (!m_checkpointsValid)
            buildCheckpoints();
        // The last checkpoint at or before the record in the handle's order, then a walk.
        const qint64 order = RowPositions::OrderOf(h, recNo);
        // The search needs checkpoints in rising order, which holds because they were gathered by
        // walking this same handle from its first row.
        const auto after = std::partition_point(m_checkpoints.begin(), m_checkpoints.end(),
                                                [&](quint32 r) { return RowPositions::OrderOf(h, r) <= order; });
        // The record sorts before the first row, so it is not in the view.
        if (after == m_checkpoints.begin())
            return -1;
        const size_t c = size_t(after - m_checkpoints.begin()) - 1;
        if (!h.GotoBookmark(dbf::Bookmark{m_checkpoints[c]}))
            return -1;
        // One stretch is enough, as the next checkpoint already sorts after the record. With 100
        // rows to a checkpoint, a record met 7 steps after checkpoint 2 is row 207; one not met in
        // the stretch is not shown and gives -1.
        for (int step = 0; step < kCheckpointRows; ++step) {
            if (h.RecNo() == recNo) {
                const qint64 row = qint64(c) * kCheckpointRows + step;
                // The walk may see rows added since the last count; the views do not know them
                // yet, so they are not reported.
                return row < m_count ? int(row) : -1;
            }
            h.Next();
            if (h.Eof())
                break;
        }
        return -1;
    } catch (const dbf::DbfError&) {
        return -1;
    }
}

bool TableModel::GotoRow(dbf::Table& table, int row) const
{
    // Only the record number is carried over, so the table given has to be one on the same file.
    const quint32 recNo = RecNo(row);
    try {
        return recNo != 0 && table.Active() && table.GotoBookmark(dbf::Bookmark{recNo});
    } catch (const dbf::DbfError&) {
        return false;
    }
}

bool TableModel::ReadRecord(int row, const std::function<void(dbf::Table& record)>& read) const
{
    if (row < 0 || row >= m_count)
        return false;
    try {
        if (!positionAt(row))
            return false;
        // The callback gets the model's own handle, past the cache, and may move it. A DbfError it
        // throws also ends in false; other exceptions pass through to the caller.
        read(*m_handle);
        return true;
    } catch (const dbf::DbfError&) {
        return false;
    }
}

int TableModel::FindRow(const std::function<bool(dbf::Table& record)>& match, int from) const
{
    from = std::max(from, 0);
    if (from >= m_count)
        return -1;
    try {
        if (m_listMode) {
            // Each row is positioned afresh, so a match callback that moves the handle does no
            // harm here.
            for (int row = from; row < m_count; ++row)
                if (positionAt(row) && match(*m_handle))
                    return row;
            return -1;
        }
        if (!positionAt(from))
            return -1;
        for (int row = from; row < m_count; ++row) {
            const quint32 recNo = m_handle->RecNo();
            if (match(*m_handle))
                return row;
            // The scan steps on from the current record, so a handle moved by the callback is put
            // back first; otherwise rows would be skipped or tested twice.
            if (m_handle->RecNo() != recNo)
                m_handle->GotoBookmark(dbf::Bookmark{recNo});
            m_handle->Next();
            if (m_handle->Eof())
                break;
        }
    } catch (const dbf::DbfError&) {
    }
    return -1;
}

// ---- generations ----

bool TableModel::OpenWatched(dbf::Table& table)
{
    try {
        Open(table);
        // Has to follow Open(), which stops any watching and would drop the token made here.
        Watch(table);
        return true;
    } catch (const dbf::DbfError&) {
        return false;
    }
}

void TableModel::Watch(dbf::Table& table)
{
    StopWatching();
    // The model holds the one lasting reference to the token. The hooks stay in the table after
    // StopWatching() or the end of the model, but with the token expired they just call the
    // earlier hook and no longer touch the model.
    m_watchToken = std::make_shared<int>(0);
    const std::weak_ptr<int> token = m_watchToken;
    auto chain = [this, token](std::function<void(dbf::Table&)> previous, bool refresh) {
        return [this, token, previous = std::move(previous), refresh](dbf::Table& t) {
            // The hook found in the table runs first, so watching does not displace it. The token
            // is tested after it, because that hook may itself have ended the watching.
            if (previous)
                previous(t);
            if (token.expired())
                return;
            if (refresh)
                Refresh();
            else
                Invalidate();
        };
    };
    table.AfterPost = chain(std::move(table.AfterPost), false);
    table.AfterDelete = chain(std::move(table.AfterDelete), false);
    table.BeforeRefresh = chain(std::move(table.BeforeRefresh), true);
}

void TableModel::StopWatching()
{
    m_watchToken.reset();
}

void TableModel::Refresh()
{
    if (IsOpen()) {
        try {
            m_handle->Refresh();
        } catch (const dbf::DbfError&) {
        }
    }
    // Runs even when the handle could not be refreshed, so the views are still brought in line
    // with what can be read.
    Invalidate();
}

void TableModel::Invalidate()
{
    m_invalidateQueued = false;
    // The records of the rows as the views know them: rows read before a
    // write was noticed come first, then the rows cached now.
    std::unordered_map<int, quint32> before;
    // emplace() keeps the first record stored for a row. Held rows go in before cached ones, so
    // the record a view last knew wins over one read after the write.
    for (const auto& [row, recNo] : m_heldRecNos)
        before.emplace(row, recNo);
    m_heldRecNos.clear();
    for (const Chunk& c : m_chunks)
        for (size_t i = 0; i < c.rows.size(); ++i)
            before.emplace(c.first + int(i), c.rows[i].recNo);
    ++m_generation;
    dropCache();
    if (IsOpen())
        m_seenChange = RowPositions::ChangeCount(*m_handle);

    emit layoutAboutToBeChanged();
    // Asked for after the signal, since a selection or view may create persistent indexes in
    // answer to it.
    const QModelIndexList held = persistentIndexList();
    try {
        rebuild();
    } catch (const dbf::DbfError&) {
        m_count = 0;
    }
    // Views may have read rows while handling the signal, under the old count; those must not
    // outlive the rebuild.
    dropCache();
    QModelIndexList moved;
    moved.reserve(held.size());
    for (const QModelIndex& old : held) {
        const auto it = before.find(old.row());
        // An index follows its record: if row 5 held record 42 and a row was added before it, the
        // index moves to row 6.
        int row = it != before.end() ? RowOf(it->second) : -1;
        if (row < 0)
            row = std::min(old.row(), m_count - 1);
        moved.append(row >= 0 && old.column() < columnCount() ? index(row, old.column()) : QModelIndex());
    }
    // The two lists are matched by place, which is why the loop appends an entry for every old
    // index, invalid ones included.
    changePersistentIndexList(held, moved);
    emit layoutChanged();
}

// ---- QAbstractTableModel ----

int TableModel::rowCount(const QModelIndex& parent) const
{
    // The model is flat: a cell has no rows or columns beneath it.
    return parent.isValid() ? 0 : m_count;
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Slots& s = m_slots[size_t(index.column())];
    int slot = -1;
    switch (role) {
    case Qt::DisplayRole:
        slot = s.base;
        break;
    case Qt::TextAlignmentRole:
        // Alignment belongs to the column, so it is answered without reading a record.
        return int(m_columns[index.column()].alignment);
    case Qt::ForegroundRole:
        slot = s.foreground;
        break;
    case Qt::BackgroundRole:
        slot = s.background;
        break;
    case Qt::FontRole:
        slot = s.font;
        break;
    case Qt::DecorationRole:
        slot = s.icon;
        break;
    default:
        return {};
    }
    // The column has no callback for this role. Leaving here avoids loading a chunk for nothing.
    if (slot < 0)
        return {};
    const CachedRow* r = cachedRow(index.row());
    return r ? r->values[size_t(slot)] : QVariant();
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const Column& c = m_columns[section];
    // A column without a title is headed by its field name.
    return c.title.isEmpty() ? c.field : c.title;
}

} // namespace grid
