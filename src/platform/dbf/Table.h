#pragma once
// A handle on one dBASE table: a cursor with its own active index, range,
// filter, edit buffer and events, over the file's shared Store.
//
// May call: Store, Tag, Filter, DbfFormat. Never draws, never shows a box:
// failures are DbfError exceptions.
//
// Cursor rules:
//  - RecNo() is the physical record number from 1; RecordCount() counts the
//    records visible under range and filter, deleted records excluded.
//  - Next() on the last visible record sets Eof() and stays on it; Prior() on the
//    first sets Bof() and stays. First() on an empty view sets both.
//  - The cursor continues from (key, record number) of the record it stands on,
//    so another handle may move or delete that record without derailing it.
//  - Moving while in Edit or Insert state posts the record first.
//
// Invariants (checked in debug builds after every state change):
//  1. Active() == (store != nullptr); fields exist only while active.
//  2. In Browse state with a current record, RecNo() is within the file.
//  3. A range is set only while an index is active.

#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/Store.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace dbf {

class Filter;
class Table;

enum class DataSetState { Inactive, Browse, Edit, Insert, SetKey };
enum class TextCodec { Oem, Ansi };

enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2 };
using LocateOptions = int;

// Identifies a record: survives index, range and filter changes.
struct Bookmark {
    quint32 recNo = 0;
    bool isNull() const { return recNo == 0; }
};

// One field of an open table. Reads and writes go to the record the table stands
// on (its edit buffer in Edit/Insert state, its key buffer in SetKey state).
class Field {
public:
    Field(Table* table, int index, const FieldDef& def)
        : m_table(table), m_index(index), m_def(def), m_numeric(def.isNumeric())
    {
    }

    const QString& FieldName() const { return m_def.name; }
    dbf::DataType DataType() const { return m_def.dataType(); }
    // The width of a character field; 0 for every other type.
    int Size() const { return m_def.type == 'C' ? m_def.width : 0; }
    const FieldDef& Def() const { return m_def; }
    int Index() const { return m_index; }

    // The stored bytes without trailing blanks (a number also without leading
    // ones). Valid until the table moves or is written.
    inline QByteArrayView Bytes() const;
    QByteArray AsString() const { return Bytes().toByteArray(); }
    // Requires: State() is Edit, Insert or SetKey. Truncates to the width, pads with blanks.
    void SetAsString(QByteArrayView value);

    // Text in a code page; ReadText reuses out's buffer.
    QString AsText(TextCodec codec = TextCodec::Oem) const;
    void ReadText(QString& out, TextCodec codec = TextCodec::Oem) const;
    void SetAsText(QStringView text, TextCodec codec = TextCodec::Oem);

    double AsFloat() const;
    void SetAsFloat(double value); // throws ValueTooLong when it does not fit
    qint64 AsInteger() const { return qint64(AsFloat()); }
    void SetAsInteger(qint64 value) { SetAsFloat(double(value)); }
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QDate AsDate() const;
    void SetAsDate(const QDate& date);

    // All blank (a blank character field is empty and NULL).
    bool IsNull() const;
    void Clear();

private:
    inline const char* data() const;
    char* writable();

    Table* m_table;
    int m_index;
    FieldDef m_def;
    bool m_numeric;
};

class Table {
public:
    Table();
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // ---- properties; set while closed ----
    void SetDatabaseName(const QString& folder);
    const QString& DatabaseName() const { return m_databaseName; }
    void SetTableName(const QString& name);
    const QString& TableName() const { return m_tableName; }
    // The file: DatabaseName()/TableName() resolved without regard to letter case;
    // a name without extension gets ".dbf".
    QString FilePath() const;
    void SetExclusive(bool exclusive);
    bool Exclusive() const { return m_exclusive; }

    // ---- open and close ----
    // Requires: !Active(). Leaves the cursor on the first visible record. Throws DbfError.
    void Open();
    // Cancels an unposted edit. No-op when closed.
    void Close();
    bool Active() const { return m_store != nullptr; }
    DataSetState State() const { return m_state; }

    // ---- navigation; each requires Active() ----
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves by n visible records; returns the number actually moved (signed).
    int MoveBy(int n);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty();
    qint64 RecordCount();
    // Physical number of the current record, 0 when there is none.
    quint32 RecNo() const { return m_state == DataSetState::Insert ? 0 : m_recNo; }

    Bookmark GetBookmark() const { return Bookmark{m_recNo}; }
    // False (nothing moves) when the record is gone or hidden by range or filter.
    bool GotoBookmark(const Bookmark& bookmark);
    bool BookmarkValid(const Bookmark& bookmark);
    void FreeBookmark(Bookmark& bookmark) { bookmark = Bookmark{}; }

    // ---- fields; require Active() ----
    int FieldCount() const { return int(m_fields.size()); }
    // Requires: 0 <= i < FieldCount(). Valid while the table stays open.
    Field* Fields(int i) { return m_fields[size_t(i)].get(); }
    // nullptr when absent; names compared without regard to letter case.
    Field* FindField(QAnyStringView name);
    // Throws DbfError(NotFound) naming the field.
    Field& FieldByName(QAnyStringView name);
    const QList<FieldDef>& FieldDefs() const;
    const Header& TableHeader() const;
    // Moves whenever the file's records, count or tags change (through any
    // handle of this process, or found changed on disk) and never repeats,
    // not even for another opening of the file: what was read under one
    // stamp still holds while it stays. Requires: Active().
    quint64 ChangeStamp() const;

    // ---- index tags ----
    const QString& IndexName() const { return m_indexName; }
    // "" is record order. Keeps the current record, drops the range. Throws NotFound.
    void SetIndexName(const QString& name);
    // The tags of the table, open or closed.
    QList<IndexDef> IndexDefs() const;
    // Ascending, non-unique, maintained tag over "F1+F2+..."; open or closed table.
    void AddIndex(const QString& name, const QString& expression);
    // Handles standing on the tag fall back to record order. Throws NotFound.
    void DeleteIndex(const QString& name);

    // ---- key search on the active index ----
    // Requires: an active index. Field writes then go to the key buffer.
    void SetKey();
    // As SetKey, keeping the values assigned before.
    void EditKey();
    // Exact search over the assigned leading fields; the first match in index order
    // among the visible records. On a miss nothing moves.
    bool GotoKey();
    // First visible record whose key is >= the key, the last assigned field compared
    // over its assigned length; past the last key: the last visible record.
    void GotoNearest();
    // SetKey, the values assigned to the tag's leading fields in order, GotoKey / GotoNearest.
    bool FindKey(const QList<QByteArray>& values);
    // FindKey from the values' bytes, no list made.
    bool FindKeyBytes(std::initializer_list<QByteArrayView> values);
    // FindKeyBytes for a key that sorts after the current record's: the record
    // after the current one is compared first, and the tag is searched only when
    // it sorts before the key. Same result and moves as FindKeyBytes.
    bool FindKeyBytesAhead(std::initializer_list<QByteArrayView> values);
    void FindNearest(const QList<QByteArray>& values);

    // ---- ranges on the active index (inclusive; leading fields up to the last assigned) ----
    // Requires: an active index. Field writes then go to the bound's key buffer
    // (cleared by Set..., kept by Edit...).
    void SetRangeStart();
    void SetRangeEnd();
    void EditRangeStart();
    void EditRangeEnd();
    // Goes to the first record of the range.
    void ApplyRange();
    // Keeps the current record when it still shows.
    void CancelRange();
    // SetRangeStart, start values, SetRangeEnd, end values, ApplyRange.
    void SetRange(const QList<QByteArray>& start, const QList<QByteArray>& end);

    // ---- filter ----
    // Throws DbfError(Syntax) on an invalid text when the table is open.
    void SetFilter(const QByteArray& text);
    const QByteArray& Filter() const { return m_filterText; }
    // Switching goes to the first record.
    void SetFiltered(bool on);
    bool Filtered() const { return m_filtered; }
    // Letter case ignored in comparisons (866 and ASCII letters).
    void SetFilterCaseInsensitive(bool on);
    bool FilterCaseInsensitive() const { return m_filterCaseInsensitive; }

    // Fields "A;B" with one value each; moves to the first visible match in the
    // current order. False (nothing moves) when none matches.
    bool Locate(const QString& fields, const QList<QByteArray>& values, LocateOptions options = 0);

    // ---- editing ----
    // Requires: Active(). Takes the record lock. No-op in Edit or Insert state;
    // on an empty view it appends.
    void Edit();
    // A blank record, added at the end of the file by Post().
    void Append();
    // Same as Append(): dBASE adds records at the end.
    void Insert() { Append(); }
    // Writes the edit buffer; the cursor follows the record to its place in the index.
    // Throws when the write fails (the state stays Edit/Insert) or the record was
    // deleted meanwhile.
    void Post();
    // Drops the edit buffer or leaves key mode; releases the record lock.
    void Cancel();
    // Marks the current record deleted; the cursor moves to the record that followed
    // it, or to the new last record with Eof() set.
    void Delete();

    // Requires: open exclusively, or closed (it then opens the file exclusively).
    void EmptyTable();
    // Requires: !Active(). Deletes the file and its .mdx.
    void DeleteTable();
    // Re-reads what other programs wrote; keeps the current record when it still shows.
    void Refresh();
    // Writes buffered data to the disk.
    void FlushBuffers();

    // ---- events ----
    std::function<void(Table&)> AfterScroll;
    std::function<void(Table&)> BeforeRefresh;
    std::function<void(Table&)> AfterPost;
    std::function<void(Table&)> AfterDelete;
    // Runs AfterScroll as a move does (after moves made with controls
    // disabled); while controls are disabled it runs when they are enabled again.
    void RunAfterScroll()
    {
        if (ControlsDisabled()) {
            m_scrollPending = true;
            return;
        }
        if (AfterScroll)
            AfterScroll(*this);
    }
    void DisableControls() { ++m_disableCount; }
    void EnableControls()
    {
        if (m_disableCount > 0 && --m_disableCount == 0 && m_scrollPending) {
            m_scrollPending = false;
            RunAfterScroll();
        }
    }
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // Problems of the file and of every built tag (empty: sound). Requires: Active().
    QStringList CheckIntegrity();

private:
    friend class Field;
    friend class detail::Store;
    friend class BatchMove;
    friend class RowPositions;

    struct KeyBuffer {
        QByteArray record;
        std::vector<int> assigned; // per field: assigned length, -1 unassigned
        std::vector<int> touched;  // the fields assigned since the last reset
        void reset(int recordLength, const std::vector<std::unique_ptr<Field>>& fields);
    };
    enum class KeyTarget { Search, RangeStart, RangeEnd };

    void requireActive() const;
    void requireBrowse();
    void requireIndex(const char* what) const;
    void checkInvariants() const;
    void scrolled();
    // The bytes the fields read: the edit or key buffer, or the current record
    // straight from the read cache when it holds it.
    const char* currentRecord()
    {
        if (m_state == DataSetState::Browse && m_recNo - m_cache.first < m_cache.count)
            return m_cache.data.data() + size_t(m_recNo - m_cache.first) * size_t(m_recordLength);
        return currentRecordSlow();
    }
    const char* currentRecordSlow();
    const char* recordBytes(quint32 recno);
    bool passesFilter(const char* record) const;
    bool inRange(const char* key) const;
    bool visible(quint32 recno);
    void tagRemoved(Tag* tag);
    // The store cut records off (a rollback): a cursor past the end moves back.
    void recordsCut();
    void applyFilterText();
    void setEmpty();
    // A visible record found by a search that does not move the cursor.
    struct Hit {
        quint32 recno = 0;
        Tag::Pos pos;
        explicit operator bool() const { return recno != 0; }
    };
    void setCurrent(const Hit& hit);
    Hit hitAt(quint32 recno);
    Hit scanForward(Tag::Pos p);
    Hit scanBackward(Tag::Pos p);
    Hit scanForwardPhysical(quint32 recno);
    Hit scanBackwardPhysical(quint32 recno);
    Hit firstVisible();
    Hit lastVisible();
    Hit afterCurrent();
    Hit beforeCurrent();
    // To the next or prior visible record; at the end the end's flag is set.
    bool step(bool forward);
    // To the first or the last visible record.
    void toEnd(bool first);
    Tag::Pos rangeLow();
    Tag::Pos rangeHigh();
    void invalidateView();
    bool posBefore(Tag::Pos a, Tag::Pos b) const { return a.block < b.block || (a.block == b.block && a.idx < b.idx); }
    void startKey(KeyTarget target, bool clear);
    KeyBuffer& keyBuffer(KeyTarget target)
    {
        if (target == KeyTarget::Search && m_searchPending > 0)
            fillSearchBuffer();
        return m_keys[int(target)];
    }
    // A search from bytes makes its key in m_searchKey straight from the
    // values; the search buffer gets them only when something reads it.
    int directSearchKey(std::initializer_list<QByteArrayView> values);
    void fillSearchBuffer();
    bool gotoSearchKey(const char* key, int len);
    int assignedParts(const KeyBuffer& buffer) const;
    QByteArray keyOf(const KeyBuffer& buffer) const;
    // The key of the search buffer in m_searchKey (kept between searches).
    const char* searchKey(const KeyBuffer& buffer);
    void assignKeyValues(KeyTarget target, const QList<QByteArray>& values);
    void assignKeyBytes(std::initializer_list<QByteArrayView> values);
    void leaveKeyState();
    void reposition(bool follow);
    void writeField(int index, QByteArrayView bytes, int assignedLength);
    char* writableField(int index, int assignedLength);

    // properties
    QString m_databaseName;
    QString m_tableName;
    bool m_exclusive = false;
    QString m_indexName;
    QByteArray m_filterText;
    bool m_filtered = false;
    bool m_filterCaseInsensitive = false;

    // open state
    std::shared_ptr<detail::Store> m_store;
    bool m_attachedExclusive = false;
    detail::ReadCache m_cache;
    int m_recordLength = 0;
    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QByteArray, int> m_fieldIndex; // upper-case name -> index
    std::unique_ptr<dbf::Filter> m_filter;
    Tag* m_tag = nullptr;
    DataSetState m_state = DataSetState::Inactive;

    // cursor
    quint32 m_recNo = 0;
    QByteArray m_key; // key of the current record in the active tag when it was read
    Tag::Pos m_pos;
    quint64 m_posGeneration = 0;
    bool m_eof = true;
    bool m_bof = true;

    // range
    bool m_rangeActive = false;
    QByteArray m_rangeLow;
    QByteArray m_rangeHigh;
    Tag::Pos m_lowPos;
    Tag::Pos m_highPos;
    quint64 m_boundsGeneration = 0;

    // edit and key buffers
    QByteArray m_buffer;
    quint32 m_editRecNo = 0;
    bool m_recordLocked = false;
    KeyBuffer m_keys[3];
    QByteArray m_searchKey;
    KeyTarget m_keyTarget = KeyTarget::Search;
    struct PendingPart {
        int field = 0;
        int keyOffset = 0;
        int assigned = 0;
    };
    static constexpr int kPendingParts = 8;
    PendingPart m_pendingParts[kPendingParts];
    int m_searchPending = 0; // 1 + the parts of m_searchKey not in the buffer yet; 0: none

    // record count cache
    qint64 m_countCache = -1;
    quint64 m_countGeneration = 0;
    quint64 m_countView = 0;
    quint64 m_viewGeneration = 1; // bumps when filter, range or index change
    QByteArray m_blank;

    int m_disableCount = 0;
    bool m_scrollPending = false;
};

inline const char* Field::data() const
{
    return m_table->currentRecord() + m_def.offset;
}

inline QByteArrayView Field::Bytes() const
{
    const char* d = data();
    int width = m_def.width;
    if (m_numeric) {
        while (width > 0 && *d == ' ') {
            ++d;
            --width;
        }
    }
    return trimmedView(d, width);
}

} // namespace dbf
