#pragma once
// A table model over a dBASE table for every grid that shows one: rows in
// the order of an index tag, in record order, or in the order of a list of
// record numbers, under range and filter, read on demand in chunks around the
// rows asked for into a small cache. The model never copies the table.
//
// It reads through a handle of its own on the file (handles of one process
// share the open file and see each other's writes), so it never moves the
// caller's cursor. Rows map to records both ways (RecNo, RowOf), so a grid's
// current row and a table's cursor can follow each other (GotoRow).
//
// Staleness: the generation rises when a watched table posts, deletes or
// refreshes, or on Invalidate(); cached rows of an older generation are
// dropped, the row count is read again and the rows the views hold keep their
// records (a layout change). A write through an unwatched handle is noticed
// on the next read: cached rows are dropped at once and the layout change
// follows from the event loop.
//
// Memory: at most kCachedChunks chunks of kChunkRows rows, plus, for views
// that cannot be addressed by position (a filter in force, or record order
// over deleted records), one record number per kCheckpointRows rows. A list
// of record numbers is the caller's and is kept as given.

#include "platform/dbf/Table.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace grid {

// Reads the record the model's handle stands on.
using RecordText = std::function<QString(dbf::Table& record)>;
// A role's value (a QColor or QBrush, a QFont, a QIcon in a QVariant); an
// invalid QVariant leaves the view's default.
using RecordValue = std::function<QVariant(dbf::Table& record)>;

// What one column shows: a field's text, or the text a callback computes.
struct Column {
    QString field;
    dbf::TextCodec codec = dbf::TextCodec::Oem;
    RecordText text; // wins over `field`
    QString title;   // the field name when empty
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    RecordValue foreground;
    RecordValue background;
    RecordValue font;
    RecordValue icon;

    // A field shown as text: 1251 for names ending in "_W", 866 otherwise.
    static Column Field(const QString& name, const QString& title = {});
    static Column Computed(const QString& title, RecordText text);
};

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kChunkRows = 64;
    static constexpr int kCachedChunks = 8;
    static constexpr int kCheckpointRows = 1024;

    explicit TableModel(QObject* parent = nullptr);
    ~TableModel() override;

    // Without columns every field of the table is shown under its name.
    void SetColumns(QList<Column> columns);
    const QList<Column>& Columns() const { return m_columns; }
    void SetTitle(int column, const QString& title);

    // Opens the model's own handle on the file of `table` (or on `path`), in
    // record order without range and filter. Throws dbf::DbfError; the model
    // is then empty.
    void Open(const dbf::Table& table);
    void Open(const QString& path);
    // No rows; the handle is closed and the watched table let go.
    void Close();
    bool IsOpen() const;
    // The model's handle, for key searches and reads; set the view through the
    // calls below. Requires: IsOpen().
    dbf::Table& Handle() const { return *m_handle; }

    // The rows shown. Each resets the model and throws dbf::DbfError.
    // Requires: IsOpen().
    // "" is record order; drops the range.
    void SetIndex(const QString& tag);
    // Inclusive bounds over the active tag's leading fields (Table::SetRange).
    void SetRange(const QList<QByteArray>& start, const QList<QByteArray>& end);
    void CancelRange();
    // An empty text shows every record.
    void SetFilter(const QByteArray& filter, bool caseInsensitive = false);
    // The rows are these records in this order; index, range and filter are
    // dropped. A record that is gone shows blank cells. Any call above ends it.
    void SetRecNos(std::vector<quint32> recNos);
    bool ShowsRecNoList() const { return m_listMode; }

    // The record of a row (0 for none) and the row of a record (-1).
    quint32 RecNo(int row) const;
    int RowOf(quint32 recNo) const;
    // Places `table` (a handle of the same file) on the record of `row`;
    // false when there is none or `table` does not show it.
    bool GotoRow(dbf::Table& table, int row) const;
    // Calls `read` with the handle on the record of `row`; false when there is none.
    bool ReadRecord(int row, const std::function<void(dbf::Table& record)>& read) const;
    // The first row from `from` on whose record matches; -1 when none. Walks
    // the records, not the cache.
    int FindRow(const std::function<bool(dbf::Table& record)>& match, int from = 0) const;

    // Follows the writes of `table`: its AfterPost and AfterDelete invalidate
    // the model, its BeforeRefresh refreshes it. The handlers it had keep
    // running first. Until StopWatching, Close or the model's end; after that
    // the hooks stay on the table and only pass on to the handlers before them.
    void Watch(dbf::Table& table);
    void StopWatching();
    // Open(table) and Watch(table); a file that cannot be read leaves the
    // model empty and answers false (nothing thrown).
    bool OpenWatched(dbf::Table& table);

    quint64 Generation() const { return m_generation; }
    // The table changed: cached rows are dropped, the row count is read again,
    // rows held by views stay on their records (or keep their row number when
    // their record no longer shows).
    void Invalidate();
    // Takes in what other programs wrote (Table::Refresh), then Invalidate().
    void Refresh();

    // Rows held in the cache now.
    int CachedRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Slots {
        int base = 0; // display text
        int foreground = -1;
        int background = -1;
        int font = -1;
        int icon = -1;
    };
    struct CachedRow {
        quint32 recNo = 0;
        std::vector<QVariant> values;
    };
    struct Chunk {
        int first = 0;
        quint64 generation = 0;
        quint64 lastUse = 0;
        std::vector<CachedRow> rows;
    };

    void resetView(const std::function<void()>& change);
    void settle(std::exception_ptr& failure);
    void rebuild();
    qint64 buildCheckpoints() const;
    void layoutSlots();
    bool positionAt(int row) const;
    void readRow(CachedRow& out) const;
    const CachedRow* cachedRow(int row) const;
    const CachedRow* lookup(int row) const;
    void noticeForeignWrites() const;
    void dropCache() const;

    QList<Column> m_columns;
    bool m_columnsGiven = false;
    std::vector<Slots> m_slots;
    std::vector<const dbf::Field*> m_fields;
    int m_slotCount = 0;

    std::unique_ptr<dbf::Table> m_handle;
    bool m_listMode = false;
    std::vector<quint32> m_list;
    bool m_positional = false;
    int m_count = 0;
    quint64 m_generation = 1;
    mutable quint64 m_seenChange = 0;

    mutable std::vector<Chunk> m_chunks;
    mutable quint64 m_useTick = 0;
    mutable std::vector<quint32> m_checkpoints; // record of row i * kCheckpointRows
    mutable bool m_checkpointsValid = false;
    mutable bool m_invalidateQueued = false;
    mutable std::vector<std::pair<int, quint32>> m_heldRecNos; // cached rows when a write was noticed

    std::shared_ptr<int> m_watchToken;
};

} // namespace grid
