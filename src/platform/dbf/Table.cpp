/*
 * Gives cursor-style access to one dbf table: opening, moving, searching, filtering, editing and
 * deleting. Records come from a shared Store through the table's own read cache, and a Field reads
 * and writes whichever bytes the current state selects: the stored record, the edit buffer or a
 * key buffer. With a Tag selected, movement follows its keys and an optional range; without one it
 * follows record numbers. Most positioning goes through a Hit (record number plus tag position)
 * that setCurrent makes current. Saved positions, range bounds and the record count are reused
 * only while their generation numbers still match, so a change to the filter, range or tag must
 * call invalidateView before moving.
 */
#include "platform/dbf/Table.h"

#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Filter.h"

#include <QFileInfo>
#include <QLocale>

#include <cstring>
#include <type_traits>

namespace dbf {

using detail::Store;

namespace {

// storeBytes for a key part: parts are a few bytes, moved without a call.
inline void putKeyPart(QByteArrayView value, char* out, int width)
{
    const qsizetype n = value.size();
    const char* in = value.data();
    // A short value is filled up with spaces and a long one is cut: "AB" at width 4 gives "AB" and
    // two spaces.
    for (int i = 0; i < width; ++i)
        out[i] = i < n ? in[i] : ' ';
}

} // namespace

// ---- Field ----

void Field::SetAsString(QByteArrayView value)
{
    // The number of bytes really given, capped at the field width. It matters for key buffers,
    // where GotoNearest compares a partly typed value only over these bytes.
    const int assigned = int(std::min<qsizetype>(value.size(), m_def.width));
    // A number is parsed and written again in the field's own format, not stored as typed. A blank
    // value skips this and blanks the field.
    if (m_def.isNumeric() && !value.trimmed().isEmpty()) {
        bool ok = false;
        const double v = parseNumber(value, &ok);
        if (!ok)
            throw DbfError(ErrorKind::Syntax, QStringLiteral("'%1' is not a valid number for field %2")
                                                  .arg(QString::fromLatin1(value.toByteArray()), m_def.name));
        SetAsFloat(v);
        return;
    }
    // A numeric field reports its full width as assigned even when blank, because a number cannot
    // be matched by its first few digits.
    storeBytes(value, m_table->writableField(m_index, m_def.isNumeric() ? m_def.width : assigned), m_def.width);
}

QString Field::AsText(TextCodec codec) const
{
    QString out;
    ReadText(out, codec);
    return out;
}

void Field::ReadText(QString& out, TextCodec codec) const
{
    const QByteArrayView b = Bytes();
    // The old text is dropped but the string can keep its allocation, which helps a caller that
    // reads many fields into one string.
    out.resize(0);
    if (codec == TextCodec::Oem)
        CodePage::appendOem(out, b.data(), b.size());
    else
        CodePage::appendAnsi(out, b.data(), b.size());
}

void Field::SetAsText(QStringView text, TextCodec codec)
{
    SetAsString(codec == TextCodec::Oem ? CodePage::toOem(text) : CodePage::toAnsi(text));
}

double Field::AsFloat() const
{
    return parseNumber(Bytes());
}

void Field::SetAsFloat(double value)
{
    if (!m_def.isNumeric()) {
        // A non-numeric field gets the shortest text that reads back as the same number, so 0.1
        // becomes "0.1". SetAsString does not come back here for such a field, so the two cannot
        // call each other endlessly.
        SetAsString(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
        return;
    }
    char buf[256];
    const int decimals = m_def.isNumeric() ? m_def.decimals : 0;
    if (!formatNumber(value, m_def.width, decimals, buf))
        throw DbfError(ErrorKind::ValueTooLong,
                       QStringLiteral("Value %1 does not fit field %2").arg(double(value)).arg(m_def.name));
    // The field is touched only once formatting has succeeded, so a value that does not fit leaves
    // the record as it was.
    std::memcpy(m_table->writableField(m_index, m_def.width), buf, size_t(m_def.width));
}

bool Field::AsBoolean() const
{
    // Only the first byte counts, and one that parseLogical cannot interpret reads as false.
    return parseLogical(data()[0]).value_or(false);
}

void Field::SetAsBoolean(bool value)
{
    char* p = m_table->writableField(m_index, m_def.width);
    std::memset(p, ' ', size_t(m_def.width));
    p[0] = value ? 'T' : 'F';
}

QDate Field::AsDate() const
{
    // A date takes eight bytes. A narrower field yields a null QDate instead of reading into the
    // next field.
    return m_def.width >= 8 ? parseDate(QByteArrayView(data(), 8)) : QDate();
}

void Field::SetAsDate(const QDate& date)
{
    char* p = m_table->writableField(m_index, m_def.width);
    std::memset(p, ' ', size_t(m_def.width));
    if (m_def.width >= 8)
        formatDate(date, p);
}

bool Field::IsNull() const
{
    return isBlank(data(), m_def.width);
}

void Field::Clear()
{
    // The assigned length 0 differs from not assigned (-1): in a key buffer the field still takes
    // part in the search as a blank, but adds no typed bytes to the prefix used by GotoNearest.
    std::memset(m_table->writableField(m_index, 0), ' ', size_t(m_def.width));
}

// ---- Table: properties, open, close ----

Table::Table() = default;

Table::~Table()
{
    // An edit still open at this point is discarded, since Close cancels and does not post.
    Close();
}

void Table::SetDatabaseName(const QString& folder)
{
    if (Active())
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("Cannot change the folder of an open table"));
    m_databaseName = folder;
}

void Table::SetTableName(const QString& name)
{
    if (Active())
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("Cannot change the name of an open table"));
    m_tableName = name;
}

void Table::SetExclusive(bool exclusive)
{
    if (Active())
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("Cannot change the sharing of an open table"));
    m_exclusive = exclusive;
}

QString Table::FilePath() const
{
    QString name = m_tableName;
    // The extension is added only when the name has none: "clients" becomes "clients.dbf", while
    // "clients.old" stays. An absolute name then ignores the folder.
    if (QFileInfo(StoredPath::toNative(name)).suffix().isEmpty())
        name += QStringLiteral(".dbf");
    if (m_databaseName.isEmpty() || StoredPath::isAbsolute(name))
        return StoredPath::resolve(name);
    return StoredPath::resolve(StoredPath::withSlash(StoredPath::toNative(m_databaseName)) +
                               StoredPath::toNative(name));
}

void Table::Open()
{
    if (Active())
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("Table %1 is already open").arg(FilePath()));
    // The store stays in a local variable until attach has succeeded, so a refused attach leaves
    // m_store unset and nothing to undo.
    std::shared_ptr<Store> store = Store::open(FilePath(), m_exclusive);
    store->attach(this, m_exclusive);
    m_store = std::move(store);
    // Kept so that Close detaches with the same mode that was used to attach.
    m_attachedExclusive = m_exclusive;
    m_store->attachCache(&m_cache);
    m_recordLength = m_store->recordLength();
    m_state = DataSetState::Browse;
    try {
        const Header& h = m_store->header();
        for (int i = 0; i < h.fields.size(); ++i) {
            m_fields.push_back(std::make_unique<Field>(this, i, h.fields[i]));
            // Names are stored in upper case, and FindField upper-cases what it is asked for,
            // which makes lookups case-insensitive.
            m_fieldIndex.insert(h.fields[i].name.toUpper().toLatin1(), i);
        }
        m_blank = QByteArray(h.recordLength, ' ');
        for (KeyBuffer& k : m_keys) {
            // Replacing the buffer first forces reset to build it anew. Otherwise a buffer from an
            // earlier opening with equal sizes would be blanked at the new field offsets, not at
            // those it was filled with.
            k = KeyBuffer();
            k.reset(h.recordLength, m_fields);
        }
        m_searchPending = 0;
        applyFilterText();
        // An index name set while the table was closed is checked only here.
        if (!m_indexName.isEmpty()) {
            m_tag = m_store->tag(m_indexName);
            if (!m_tag)
                throw DbfError(ErrorKind::NotFound,
                               QStringLiteral("Index %1 not found in %2").arg(m_indexName, m_store->path()));
        }
    } catch (...) {
        // By now the store is attached and the state is Browse, so a bad filter or a missing index
        // has to be undone by a full Close before the error goes on.
        Close();
        throw;
    }
    invalidateView();
    m_recNo = 0;
    if (Hit h = firstVisible()) {
        setCurrent(h);
        // Must follow setCurrent, which clears both end flags.
        m_bof = true;
    } else {
        setEmpty();
    }
    scrolled();
}

void Table::Close()
{
    if (!Active())
        return;
    // The cancel comes first because releasing a record lock needs the store, which is let go
    // below.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Cancel();
    m_store->detachCache(&m_cache);
    m_store->detach(this, m_attachedExclusive);
    m_store.reset();
    m_cache = detail::ReadCache{};
    m_fields.clear();
    m_fieldIndex.clear();
    // The parsed filter was built from this store's header and goes with it. Its text and the
    // index name stay, so the next Open applies them again.
    m_filter.reset();
    m_tag = nullptr;
    m_rangeActive = false;
    m_state = DataSetState::Inactive;
    m_recNo = 0;
    m_eof = m_bof = true;
    // A negative count means that nothing is cached.
    m_countCache = -1;
}

void Table::requireActive() const
{
    if (!Active())
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("Table %1 is not open").arg(m_tableName));
}

// Brings the table to Browse before a move. An unfinished edit is written, not dropped, so a move
// can fail with the errors of Post, and then the position does not change.
void Table::requireBrowse()
{
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    else if (m_state == DataSetState::SetKey)
        leaveKeyState();
}

void Table::requireIndex(const char* what) const
{
    requireActive();
    if (!m_tag)
        throw DbfError(ErrorKind::InvalidState,
                       QStringLiteral("%1 needs an active index on %2").arg(QLatin1String(what), m_store->path()));
}

void Table::checkInvariants() const
{
#ifndef NDEBUG
    Q_ASSERT(Active() == (m_state != DataSetState::Inactive));
    Q_ASSERT(!Active() || m_fields.size() == size_t(m_store->header().fields.size()));
    Q_ASSERT(!Active() || m_recNo <= m_store->recordCount());
    Q_ASSERT(!m_rangeActive || m_tag);
#endif
}

void Table::scrolled()
{
    checkInvariants();
    if (AfterScroll)
        AfterScroll(*this);
}

const QList<FieldDef>& Table::FieldDefs() const
{
    requireActive();
    return m_store->header().fields;
}

const Header& Table::TableHeader() const
{
    requireActive();
    return m_store->header();
}

quint64 Table::ChangeStamp() const
{
    requireActive();
    return m_store->generation();
}

// Returns null for an unknown name and also for one that is too long or not ASCII, without
// allocating memory for the lookup.
Field* Table::FindField(QAnyStringView name)
{
    // Field names are at most 11 ASCII characters: upper-case them on the stack.
    char buf[16];
    int n = 0;
    bool fits = name.size() <= qsizetype(sizeof buf);
    if (fits) {
        name.visit([&](auto view) {
            for (auto ch : view) {
                // The view may hold UTF-16, Latin-1 or UTF-8 units. Going through unsigned char
                // keeps a byte above 127 from turning into a negative value, so the ASCII test
                // below rejects it in each encoding.
                char16_t c = 0;
                using C = std::decay_t<decltype(ch)>;
                if constexpr (std::is_same_v<C, QChar> || std::is_same_v<C, QLatin1Char>)
                    c = ch.unicode();
                else
                    c = char16_t(static_cast<unsigned char>(ch));
                // Upper-cases ASCII letters only: 'n' is 110 and becomes 78, 'N'.
                if (c >= u'a' && c <= u'z')
                    c = char16_t(c - 32);
                if (c > 0x7F) {
                    fits = false;
                    return;
                }
                buf[n++] = char(c);
            }
        });
    }
    if (!fits)
        return nullptr;
    // fromRawData wraps the stack buffer without copying it, which is fine because the key is used
    // only during this lookup.
    const auto it = m_fieldIndex.constFind(QByteArray::fromRawData(buf, n));
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[size_t(*it)].get();
}

Field& Table::FieldByName(QAnyStringView name)
{
    Field* f = FindField(name);
    if (!f)
        throw DbfError(ErrorKind::NotFound, QStringLiteral("Field '%1' not found in %2")
                                                .arg(name.toString(), Active() ? m_store->path() : m_tableName));
    return *f;
}

// ---- record access ----

const char* Table::recordBytes(quint32 recno)
{
    return m_store->record(m_cache, recno);
}

// The state decides which bytes the fields see: the edit buffer, the key buffer being filled, or
// the stored record. In Browse without a current record it is an all-blank record, so fields read
// as empty instead of failing.
const char* Table::currentRecordSlow()
{
    switch (m_state) {
    case DataSetState::Edit:
    case DataSetState::Insert:
        return m_buffer.constData();
    case DataSetState::SetKey:
        return keyBuffer(m_keyTarget).record.constData();
    case DataSetState::Browse:
        if (m_recNo != 0 && m_recNo <= m_store->recordCount())
            return recordBytes(m_recNo);
        return m_blank.constData();
    case DataSetState::Inactive:
        break;
    }
    throw DbfError(ErrorKind::InvalidState, QStringLiteral("Table %1 is not open").arg(m_tableName));
}

// Hands out the place where a field may be written, and refuses in Browse and Inactive. The
// assigned length is used only for key buffers.
char* Table::writableField(int index, int assignedLength)
{
    const FieldDef& def = m_fields[size_t(index)]->Def();
    const int offset = def.offset;
    switch (m_state) {
    case DataSetState::Edit:
    case DataSetState::Insert:
        // The memo's text lies in the .dbt, which this engine neither reads nor writes.
        if (def.isMemo())
            throw DbfError(ErrorKind::InvalidState,
                           QStringLiteral("Field %1 of %2 is a memo field: its block number is not written")
                               .arg(def.name, m_store->path()));
        return m_buffer.data() + offset;
    case DataSetState::SetKey: {
        KeyBuffer& k = keyBuffer(m_keyTarget);
        // A field enters the touched list once, at its first assignment, and KeyBuffer::reset
        // later blanks just the fields on that list.
        if (k.assigned[size_t(index)] < 0)
            k.touched.push_back(index);
        k.assigned[size_t(index)] = assignedLength;
        return k.record.data() + offset;
    }
    default:
        break;
    }
    throw DbfError(
        ErrorKind::InvalidState,
        QStringLiteral("Table %1 is not in edit or insert mode").arg(Active() ? m_store->path() : m_tableName));
}

// A parsed filter has no effect until filtering is switched on, so both conditions are needed.
bool Table::passesFilter(const char* record) const
{
    return !m_filtered || !m_filter || m_filter->matches(record);
}

// Compares only as many bytes as each bound has. With the bounds "AB" and "AD", the key "ADZZ" is
// inside because its first two bytes equal the upper bound. An empty bound leaves its side open.
bool Table::inRange(const char* key) const
{
    if (!m_rangeActive)
        return true;
    if (!m_rangeLow.isEmpty() && std::memcmp(key, m_rangeLow.constData(), size_t(m_rangeLow.size())) < 0)
        return false;
    if (!m_rangeHigh.isEmpty() && std::memcmp(key, m_rangeHigh.constData(), size_t(m_rangeHigh.size())) > 0)
        return false;
    return true;
}

bool Table::visible(quint32 recno)
{
    // Record numbers start at 1, and 0 stands for no record. A bookmark may also point past the
    // end after records were removed.
    if (recno == 0 || recno > m_store->recordCount())
        return false;
    const char* rec = recordBytes(recno);
    if (rec[0] == kDeletedFlag || !passesFilter(rec))
        return false;
    return !m_tag || inRange(m_tag->keyOf(recno));
}

// ---- positioning ----

void Table::invalidateView()
{
    // The new view generation expires the cached record count. The zeros make the saved range
    // bounds and position look outdated, which holds as long as no tag reports generation 0.
    ++m_viewGeneration;
    m_boundsGeneration = 0;
    m_posGeneration = 0;
}

Tag::Pos Table::rangeLow()
{
    // Both bounds are looked up together and kept until the tag changes or invalidateView resets
    // the generation.
    if (m_boundsGeneration != m_tag->generation()) {
        m_lowPos = m_rangeActive && !m_rangeLow.isEmpty()
                       ? m_tag->lowerBound(m_rangeLow.constData(), int(m_rangeLow.size()))
                       : m_tag->begin();
        // The upper end is exclusive: upperBound gives the first position after the keys that
        // begin with the high bound, so scans run while they are before it.
        m_highPos = m_rangeActive && !m_rangeHigh.isEmpty()
                        ? m_tag->upperBound(m_rangeHigh.constData(), int(m_rangeHigh.size()))
                        : m_tag->end();
        m_boundsGeneration = m_tag->generation();
    }
    return m_lowPos;
}

Tag::Pos Table::rangeHigh()
{
    // Called for its effect: it brings m_highPos up to date as well.
    rangeLow();
    return m_highPos;
}

void Table::setCurrent(const Hit& hit)
{
    m_recNo = hit.recno;
    if (m_tag) {
        // The key is copied because the record may later change or leave the tag. With the key and
        // record number, afterCurrent and beforeCurrent can still find the neighbours.
        m_key.resize(m_tag->keyLength());
        std::memcpy(m_key.data(), m_tag->keyOf(hit.recno), size_t(m_tag->keyLength()));
        m_pos = hit.pos;
        m_posGeneration = m_tag->generation();
    }
    // Callers that stop at an end of the view must set their flag after this call.
    m_eof = m_bof = false;
}

void Table::setEmpty()
{
    m_recNo = 0;
    m_eof = m_bof = true;
}

Table::Hit Table::hitAt(quint32 recno)
{
    Hit h{recno, {}};
    // Several records can share a key, so the lookup takes the record number as well.
    if (m_tag)
        h.pos = m_tag->find(m_tag->keyOf(recno), recno);
    return h;
}

// Finds the first record at or after p that lies in the range and passes the filter. An empty Hit
// means there is none. A start before the range is moved up to its first position.
Table::Hit Table::scanForward(Tag::Pos p)
{
    const Tag::Pos lo = rangeLow();
    const Tag::Pos hi = rangeHigh();
    if (posBefore(p, lo))
        p = lo;
    const bool filtering = m_filtered && m_filter;
    for (; posBefore(p, hi); p = m_tag->next(p)) {
        const quint32 r = m_tag->recAt(p);
        if (!filtering || m_filter->matches(recordBytes(r)))
            return Hit{r, p};
    }
    return {};
}

Table::Hit Table::scanBackward(Tag::Pos p)
{
    // An end position also stands for having stepped back past the first entry, so there is
    // nothing further back to look at.
    if (m_tag->isEnd(p))
        return {};
    const Tag::Pos lo = rangeLow();
    const Tag::Pos hi = rangeHigh();
    // The high bound is exclusive, so a start on or beyond it is moved to the entry just before
    // it.
    if (!posBefore(p, hi)) {
        p = m_tag->prior(hi);
        if (m_tag->isEnd(p))
            return {};
    }
    const bool filtering = m_filtered && m_filter;
    while (!m_tag->isEnd(p) && !posBefore(p, lo)) {
        const quint32 r = m_tag->recAt(p);
        if (!filtering || m_filter->matches(recordBytes(r)))
            return Hit{r, p};
        p = m_tag->prior(p);
    }
    return {};
}

Table::Hit Table::scanForwardPhysical(quint32 recno)
{
    const quint32 count = m_store->recordCount();
    // Starting at 0 is treated as starting at record 1.
    for (quint32 r = std::max<quint32>(recno, 1); r <= count; ++r) {
        const char* rec = recordBytes(r);
        if (rec[0] != kDeletedFlag && passesFilter(rec))
            return Hit{r, {}};
    }
    return {};
}

Table::Hit Table::scanBackwardPhysical(quint32 recno)
{
    // The counter is unsigned, but numbering starts at 1: the loop ends when r reaches 0, before
    // another decrement could wrap around.
    for (quint32 r = std::min(recno, m_store->recordCount()); r >= 1; --r) {
        const char* rec = recordBytes(r);
        if (rec[0] != kDeletedFlag && passesFilter(rec))
            return Hit{r, {}};
    }
    return {};
}

Table::Hit Table::firstVisible()
{
    return m_tag ? scanForward(rangeLow()) : scanForwardPhysical(1);
}

Table::Hit Table::lastVisible()
{
    // The last candidate is the entry before the exclusive upper end.
    return m_tag ? scanBackward(m_tag->prior(rangeHigh())) : scanBackwardPhysical(m_store->recordCount());
}

Table::Hit Table::afterCurrent()
{
    if (!m_tag)
        return scanForwardPhysical(m_recNo + 1);
    // The saved position is good only while the tag is unchanged. Otherwise the place is found
    // again from the saved key and record number, which also works when the record itself has left
    // the tag, as after Delete.
    const Tag::Pos p =
        m_posGeneration == m_tag->generation() ? m_tag->next(m_pos) : m_tag->after(m_key.constData(), m_recNo);
    return scanForward(p);
}

Table::Hit Table::beforeCurrent()
{
    // The test for 1 keeps the subtraction away from record 0.
    if (!m_tag)
        return m_recNo > 1 ? scanBackwardPhysical(m_recNo - 1) : Hit{};
    const Tag::Pos p =
        m_posGeneration == m_tag->generation() ? m_tag->prior(m_pos) : m_tag->before(m_key.constData(), m_recNo);
    return scanBackward(p);
}

bool Table::step(bool forward)
{
    // With no current record, a step lands on the first or last visible record and counts as a
    // move.
    if (m_recNo == 0) {
        if (Hit h = forward ? firstVisible() : lastVisible()) {
            setCurrent(h);
            return true;
        }
        setEmpty();
        return false;
    }
    if (Hit h = forward ? afterCurrent() : beforeCurrent()) {
        setCurrent(h);
        return true;
    }
    (forward ? m_eof : m_bof) = true;
    // At the end the current record stays where it is and only the flag changes. Next on the last
    // record therefore leaves the same record current with m_eof set.
    return false;
}

void Table::toEnd(bool first)
{
    requireBrowse();
    if (Hit h = first ? firstVisible() : lastVisible()) {
        setCurrent(h);
        (first ? m_bof : m_eof) = true;
    } else {
        setEmpty();
    }
    scrolled();
}

void Table::First()
{
    toEnd(true);
}

void Table::Last()
{
    toEnd(false);
}

void Table::Next()
{
    // Record order without a filter or a listener: the next live record
    // straight from the read cache.
    if (m_state == DataSetState::Browse && !m_tag && !(m_filtered && m_filter) && m_recNo != 0 && !AfterScroll) {
        const char* data = m_cache.data.data();
        // One unsigned comparison checks both ends of the cached block. With first 100 and count
        // 50, r = 149 gives 49 and passes, 150 gives 50 and stops, and 99 wraps to a huge number
        // and stops.
        for (quint32 r = m_recNo + 1; r - m_cache.first < m_cache.count; ++r) {
            const char* rec = data + size_t(r - m_cache.first) * size_t(m_recordLength);
            if (rec[0] == kLiveFlag) {
                // m_key and m_pos are left alone, just as setCurrent leaves them when there is no
                // tag.
                m_recNo = r;
                m_eof = m_bof = false;
                checkInvariants();
                return;
            }
            // Any flag that means neither live nor deleted is passed to the store's check, with
            // the record number and path for its message.
            if (rec[0] != kDeletedFlag) [[unlikely]]
                detail::checkFlags(rec, r, 1, m_recordLength, m_store->path());
        }
    }
    // Reached when the cached block holds no further live record or the conditions above do not
    // apply. The search then starts again from the unchanged current record.
    requireBrowse();
    step(true);
    scrolled();
}

void Table::Prior()
{
    requireBrowse();
    step(false);
    scrolled();
}

// Returns the signed number of steps made. MoveBy(5) with three records left returns 3 and sets
// m_eof; MoveBy(-2) returns -2 if both steps succeed. AfterScroll runs once at the end, not for
// each step.
int Table::MoveBy(int n)
{
    requireBrowse();
    int moved = 0;
    while (n > 0 && step(true)) {
        --n;
        ++moved;
    }
    while (n < 0 && step(false)) {
        ++n;
        --moved;
    }
    scrolled();
    return moved;
}

bool Table::IsEmpty()
{
    requireActive();
    // Empty means that nothing is visible through the filter and range, even if the file holds
    // records. The position does not change.
    return !firstVisible();
}

qint64 Table::RecordCount()
{
    requireActive();
    // The cached count holds only while both the stored data and the view (filter, range, tag) are
    // unchanged.
    if (m_countCache >= 0 && m_countGeneration == m_store->generation() && m_countView == m_viewGeneration)
        return m_countCache;
    qint64 count = 0;
    if (!(m_filtered && m_filter)) {
        // Without a filter no record has to be read here: a range is counted as the distance
        // between the ordinals of its two ends, and otherwise the store's live count serves, with
        // or without a tag.
        if (m_tag && m_rangeActive)
            count = std::max<qint64>(0, m_tag->ordinal(rangeHigh()) - m_tag->ordinal(rangeLow()));
        else
            count = m_store->liveCount();
    } else {
        const int len = m_store->recordLength();
        const quint32 total = m_store->recordCount();
        // Records are read in blocks of about 512 KB, at least one record each: at 200 bytes per
        // record that is 2621 records. The separate buffer leaves the read cache on the records
        // around the cursor.
        const quint32 chunk = quint32(std::max(1, (512 * 1024) / len));
        std::vector<char> buf(size_t(std::min(chunk, std::max<quint32>(total, 1))) * size_t(len));
        for (quint32 r = 1; r <= total; r += chunk) {
            // The last block is shorter: with 6000 records in blocks of 2621, the third starts at
            // 5243 and holds 758.
            const quint32 n = std::min(chunk, total - r + 1);
            m_store->readRecords(r, n, buf.data());
            for (quint32 i = 0; i < n; ++i) {
                const char* rec = buf.data() + size_t(i) * size_t(len);
                if (rec[0] != kDeletedFlag && m_filter->matches(rec) &&
                    (!m_tag || !m_rangeActive || inRange(m_tag->keyOf(r + i))))
                    ++count;
            }
        }
    }
    m_countCache = count;
    m_countGeneration = m_store->generation();
    m_countView = m_viewGeneration;
    return count;
}

bool Table::BookmarkValid(const Bookmark& bookmark)
{
    requireActive();
    // A bookmark holds a record number, and it is valid only while that record is visible through
    // the current filter and range.
    return visible(bookmark.recNo);
}

bool Table::GotoBookmark(const Bookmark& bookmark)
{
    requireBrowse();
    // A hidden or missing record gives false and leaves the current record in place.
    if (!visible(bookmark.recNo))
        return false;
    setCurrent(hitAt(bookmark.recNo));
    scrolled();
    return true;
}

// Settles the cursor after the view or the data changed. The current record is kept if it is still
// visible. If not, follow chooses a neighbour, the next one first, then the previous one with
// m_eof set; without follow the first visible record is taken. SetIndexName needs false because
// the saved key still belongs to the former tag.
void Table::reposition(bool follow)
{
    if (m_recNo != 0 && visible(m_recNo)) {
        setCurrent(hitAt(m_recNo));
        return;
    }
    if (m_recNo != 0 && follow) {
        if (Hit h = afterCurrent()) {
            setCurrent(h);
            return;
        }
        if (Hit h = beforeCurrent()) {
            setCurrent(h);
            m_eof = true;
            return;
        }
        setEmpty();
        return;
    }
    if (Hit h = firstVisible()) {
        setCurrent(h);
        m_bof = true;
    } else {
        setEmpty();
    }
}

// ---- index tags ----

void Table::SetIndexName(const QString& name)
{
    // A closed table only remembers the name; Open looks it up.
    if (!Active()) {
        m_indexName = name;
        return;
    }
    requireBrowse();
    Tag* tag = nullptr;
    if (!name.isEmpty()) {
        // The tag is looked up before anything is changed, so an unknown name leaves the current
        // index and range in force.
        tag = m_store->tag(name);
        if (!tag)
            throw DbfError(ErrorKind::NotFound, QStringLiteral("Index %1 not found in %2").arg(name, m_store->path()));
    }
    m_indexName = name;
    m_tag = tag;
    // The range bounds are key bytes of the former tag and mean nothing in another one.
    m_rangeActive = false;
    invalidateView();
    reposition(false);
    scrolled();
}

// Drops a tag that is about to become unusable, so that m_tag does not dangle. The table goes on
// in record order, where the current record number is still valid.
void Table::tagRemoved(Tag* tag)
{
    if (m_tag != tag)
        return;
    m_tag = nullptr;
    m_indexName.clear();
    m_rangeActive = false;
    invalidateView();
}

void Table::recordsCut()
{
    // An edit whose record no longer exists cannot be posted, so it is given up before the cursor
    // is moved.
    if (m_state == DataSetState::Edit && m_editRecNo > m_store->recordCount())
        Cancel();
    if (m_recNo > m_store->recordCount())
        reposition(true);
}

QList<IndexDef> Table::IndexDefs() const
{
    // An open table asks its store. A closed one uses the index list kept for the file path, which
    // AddIndex and DeleteIndex change in the same way.
    return Active() ? m_store->indexDefs() : knownIndexes(FilePath());
}

void Table::AddIndex(const QString& name, const QString& expression)
{
    if (Active())
        m_store->addTag(IndexDef{name, expression});
    else
        registerIndex(FilePath(), IndexDef{name, expression});
}

void Table::DeleteIndex(const QString& name)
{
    if (Active())
        m_store->removeTag(name);
    else
        unregisterIndex(FilePath(), name);
}

// ---- key search and ranges ----

void Table::KeyBuffer::reset(int recordLength, const std::vector<std::unique_ptr<Field>>& fields)
{
    // The buffer of the last search: only the fields assigned since are blanked.
    if (record.size() == recordLength && assigned.size() == fields.size()) {
        char* bytes = record.data();
        for (const int i : touched) {
            const FieldDef& def = fields[size_t(i)]->Def();
            std::memset(bytes + def.offset, ' ', size_t(def.width));
            // -1 marks a field as not assigned, while 0 or more is the number of bytes given, so
            // an assigned empty value still counts.
            assigned[size_t(i)] = -1;
        }
    } else {
        record = QByteArray(recordLength, ' ');
        assigned.assign(fields.size(), -1);
    }
    touched.clear();
}

void Table::startKey(KeyTarget target, bool clear)
{
    requireIndex("A key search");
    // A pending edit is written before the state changes to SetKey, because field writes then go
    // to the key buffer instead of the edit buffer.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    if (clear) {
        if (target == KeyTarget::Search)
            m_searchPending = 0;
        // Starting afresh blanks the buffer. The Edit variants take the other branch and keep the
        // earlier values, so a caller can change one part and search again.
        m_keys[int(target)].reset(m_store->recordLength(), m_fields);
    } else {
        keyBuffer(target);
    }
    m_keyTarget = target;
    m_state = DataSetState::SetKey;
}

void Table::SetKey()
{
    startKey(KeyTarget::Search, true);
}

void Table::EditKey()
{
    startKey(KeyTarget::Search, false);
}

void Table::SetRangeStart()
{
    startKey(KeyTarget::RangeStart, true);
}

void Table::SetRangeEnd()
{
    startKey(KeyTarget::RangeEnd, true);
}

void Table::EditRangeStart()
{
    startKey(KeyTarget::RangeStart, false);
}

void Table::EditRangeEnd()
{
    startKey(KeyTarget::RangeEnd, false);
}

void Table::leaveKeyState()
{
    if (m_state == DataSetState::SetKey)
        m_state = DataSetState::Browse;
}

// Returns the position of the last assigned part, not how many are assigned. If only the second
// part is set the result is 2, and the first part is compared as blanks.
int Table::assignedParts(const KeyBuffer& buffer) const
{
    const auto& parts = m_tag->key().parts();
    int n = 0;
    for (int i = 0; i < parts.size(); ++i)
        if (buffer.assigned[size_t(parts[i].field)] >= 0)
            n = i + 1;
    return n;
}

QByteArray Table::keyOf(const KeyBuffer& buffer) const
{
    QByteArray key(m_tag->keyLength(), '\0');
    m_tag->key().compute(buffer.record.constData(), key.data());
    return key;
}

// The key is built in a buffer shared by all searches, so the returned pointer is good only until
// the next search builds its own.
const char* Table::searchKey(const KeyBuffer& buffer)
{
    if (m_searchKey.size() != m_tag->keyLength())
        m_searchKey = QByteArray(m_tag->keyLength(), '\0');
    char* key = m_searchKey.data();
    m_tag->key().compute(buffer.record.constData(), key);
    return key;
}

bool Table::GotoKey()
{
    requireIndex("GotoKey");
    leaveKeyState();
    const KeyBuffer& kb = keyBuffer(KeyTarget::Search);
    const int parts = assignedParts(kb);
    // The comparison covers the parts up to the last assigned one. With nothing assigned the whole
    // blank key is searched for.
    const int len = parts > 0 ? m_tag->key().prefixLength(parts) : m_tag->keyLength();
    return gotoSearchKey(searchKey(kb), len);
}

// Seeks the first key that matches in its first len bytes, then walks through the equal keys until
// a record passes the filter. On failure the current record and the end flags stay as they were.
bool Table::gotoSearchKey(const char* key, int len)
{
    Tag::Pos p = m_tag->lowerBound(key, len);
    const Tag::Pos lo = rangeLow();
    const Tag::Pos hi = rangeHigh();
    if (posBefore(p, lo))
        p = lo;
    for (; posBefore(p, hi); p = m_tag->next(p)) {
        const quint32 r = m_tag->recAt(p);
        if (std::memcmp(m_tag->keyOf(r), key, size_t(len)) != 0)
            break;
        if (passesFilter(recordBytes(r))) {
            setCurrent(Hit{r, p});
            scrolled();
            return true;
        }
    }
    return false;
}

void Table::GotoNearest()
{
    requireIndex("GotoNearest");
    leaveKeyState();
    const KeyBuffer& kb = keyBuffer(KeyTarget::Search);
    const int parts = assignedParts(kb);
    int len = 0;
    if (parts > 0) {
        const KeyExpr::Part& last = m_tag->key().parts()[parts - 1];
        // The last assigned part is compared only over its typed bytes. In a text key with parts
        // of 6 and 4 bytes, a full first part and "AB" in the second give 6 + 2 = 8 bytes. A
        // numeric key uses the whole part.
        const int typed =
            m_tag->key().isNumeric() ? last.width : std::clamp(kb.assigned[size_t(last.field)], 0, last.width);
        len = m_tag->key().prefixLength(parts - 1) + typed;
    }
    const QByteArray key = keyOf(kb);
    // Takes the first visible record at or after the key. If the key lies beyond them all, the
    // last visible record is chosen instead.
    if (Hit h = scanForward(m_tag->lowerBound(key.constData(), len)))
        setCurrent(h);
    else if (Hit last = lastVisible())
        setCurrent(last);
    scrolled();
}

void Table::assignKeyValues(KeyTarget target, const QList<QByteArray>& values)
{
    // This must come first, since it switches to SetKey and so directs the field writes below into
    // the key buffer. Surplus values are ignored, and parts without a value stay unassigned.
    startKey(target, true);
    const auto& parts = m_tag->key().parts();
    for (int i = 0; i < values.size() && i < parts.size(); ++i)
        m_fields[size_t(parts[i].field)]->SetAsString(values[i]);
}

bool Table::FindKey(const QList<QByteArray>& values)
{
    assignKeyValues(KeyTarget::Search, values);
    return GotoKey();
}

void Table::assignKeyBytes(std::initializer_list<QByteArrayView> values)
{
    startKey(KeyTarget::Search, true);
    const auto& parts = m_tag->key().parts();
    KeyBuffer& k = keyBuffer(KeyTarget::Search);
    char* record = k.record.data();
    int i = 0;
    for (const QByteArrayView value : values) {
        if (i == parts.size())
            break;
        Field& field = *m_fields[size_t(parts[i++].field)];
        const FieldDef& def = field.Def();
        // Numbers still go through SetAsString, because they have to be parsed and formatted to
        // match the stored form.
        if (def.isNumeric()) {
            field.SetAsString(value);
            continue;
        }
        // What SetAsString writes, without its calls.
        int& assigned = k.assigned[size_t(field.Index())];
        if (assigned < 0)
            k.touched.push_back(field.Index());
        assigned = int(std::min<qsizetype>(value.size(), def.width));
        storeBytes(value, record + def.offset, def.width);
    }
}

// Builds a text key straight in m_searchKey, without filling a key buffer, and returns how many
// bytes to compare. It returns -1 for a key it cannot handle, and the caller then uses
// assignKeyBytes. With parts of 6 and 4 bytes, one value gives 6.
int Table::directSearchKey(std::initializer_list<QByteArrayView> values)
{
    requireIndex("A key search");
    const KeyExpr& expr = m_tag->key();
    const auto& parts = expr.parts();
    // A numeric key has to be computed from formatted fields, and m_pendingParts has room for
    // kPendingParts entries only.
    if (expr.isNumeric() || parts.size() > kPendingParts)
        return -1;
    // A field named twice takes the key buffer's way.
    uint64_t named = 0;
    for (const KeyExpr::Part& part : parts) {
        // A shared bit is only a hint, as fields 3 and 67 both map to bit 3. The loops below then
        // compare the field numbers themselves.
        const uint64_t bit = uint64_t(1) << (unsigned(part.field) & 63u);
        if (named & bit) {
            for (int i = 1; i < parts.size(); ++i)
                for (int j = 0; j < i; ++j)
                    if (parts[i].field == parts[j].field)
                        return -1;
            // All pairs have just been compared and differ, so the remaining parts need no look.
            break;
        }
        named |= bit;
    }
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    leaveKeyState();
    m_keyTarget = KeyTarget::Search;
    const int keyLength = expr.keyLength();
    if (m_searchKey.size() != keyLength)
        m_searchKey = QByteArray(keyLength, '\0');
    char* key = m_searchKey.data();
    int n = 0;
    int offset = 0;
    for (const QByteArrayView value : values) {
        if (n == parts.size())
            break;
        const int width = parts[n].width;
        putKeyPart(value, key + offset, width);
        // Remembers where each value lies in the key, so that fillSearchBuffer can rebuild the key
        // buffer if it is needed later.
        m_pendingParts[n] = PendingPart{parts[n].field, offset, int(std::min<qsizetype>(value.size(), width))};
        offset += width;
        ++n;
    }
    // Parts without a value are blank, as they would be when computed from a blank key buffer.
    if (offset < keyLength)
        std::memset(key + offset, ' ', size_t(keyLength - offset));
    // Stored as one more than the number of values: 0 means nothing is pending, and 1 is a pending
    // search without values.
    m_searchPending = 1 + n;
    return n > 0 ? offset : keyLength;
}

// Turns a pending direct search into ordinary key buffer contents. It reads m_searchKey, so it has
// to run before another key is built there.
void Table::fillSearchBuffer()
{
    const int n = m_searchPending - 1;
    m_searchPending = 0;
    KeyBuffer& k = m_keys[int(KeyTarget::Search)];
    k.reset(m_store->recordLength(), m_fields);
    for (int i = 0; i < n; ++i) {
        const PendingPart& p = m_pendingParts[i];
        const FieldDef& def = m_fields[size_t(p.field)]->Def();
        // The key was laid out by part widths and is copied here by field width, so the two must
        // agree.
        std::memcpy(k.record.data() + def.offset, m_searchKey.constData() + p.keyOffset, size_t(def.width));
        // No check for repeats is needed: reset has emptied the list, and directSearchKey refuses
        // keys that name a field twice.
        k.touched.push_back(p.field);
        k.assigned[size_t(p.field)] = p.assigned;
    }
}

bool Table::FindKeyBytes(std::initializer_list<QByteArrayView> values)
{
    const int len = directSearchKey(values);
    if (len >= 0)
        return gotoSearchKey(m_searchKey.constData(), len);
    assignKeyBytes(values);
    return GotoKey();
}

// Suits lookups made in ascending key order: it tries the record after the current one before
// doing a full search. It finds the same records as FindKeyBytes.
bool Table::FindKeyBytesAhead(std::initializer_list<QByteArrayView> values)
{
    int len = directSearchKey(values);
    if (len < 0) {
        assignKeyBytes(values);
        leaveKeyState();
        const KeyBuffer& kb = keyBuffer(KeyTarget::Search);
        const int parts = assignedParts(kb);
        len = parts > 0 ? m_tag->key().prefixLength(parts) : m_tag->keyLength();
        searchKey(kb);
    }
    const char* key = m_searchKey.constData();
    // Without a current record, or with a saved key of another length, there is nothing to compare
    // with, so the full search is used.
    if (m_recNo == 0 || m_eof || m_key.size() != m_tag->keyLength())
        return gotoSearchKey(key, len);
    // Every visible record up to the current one sorts at or before it, so
    // the first visible one after it decides unless it still sorts before the key.
    if (std::memcmp(m_key.constData(), key, size_t(len)) >= 0)
        return gotoSearchKey(key, len);
    const Hit next = afterCurrent();
    if (!next)
        return false;
    // Say the current key is "A010" and "A012" is wanted. If the next key is "A012" it is the
    // match; if it is "A015" the wanted key is absent; if it is "A011" the match may lie further
    // on and a full search decides.
    const int order = std::memcmp(m_tag->keyOf(next.recno), key, size_t(len));
    if (order > 0)
        return false;
    if (order < 0)
        return gotoSearchKey(key, len);
    setCurrent(next);
    scrolled();
    return true;
}

void Table::FindNearest(const QList<QByteArray>& values)
{
    assignKeyValues(KeyTarget::Search, values);
    GotoNearest();
}

void Table::ApplyRange()
{
    requireIndex("A range");
    leaveKeyState();
    const KeyBuffer& lo = keyBuffer(KeyTarget::RangeStart);
    const KeyBuffer& hi = keyBuffer(KeyTarget::RangeEnd);
    // Each bound is cut to its assigned parts, so a range on the first part of a key takes in all
    // values of the later ones. A side with nothing assigned becomes an empty bound, which leaves
    // that side open.
    m_rangeLow = keyOf(lo).left(m_tag->key().prefixLength(assignedParts(lo)));
    m_rangeHigh = keyOf(hi).left(m_tag->key().prefixLength(assignedParts(hi)));
    m_rangeActive = true;
    // The bounds have changed while the tag has not, so the saved positions must be dropped before
    // First uses them.
    invalidateView();
    First();
}

void Table::CancelRange()
{
    requireBrowse();
    if (!m_rangeActive)
        return;
    m_rangeActive = false;
    invalidateView();
    // The current record lay inside the range, so it normally stays current now that more records
    // are visible.
    reposition(false);
    scrolled();
}

void Table::SetRange(const QList<QByteArray>& start, const QList<QByteArray>& end)
{
    assignKeyValues(KeyTarget::RangeStart, start);
    assignKeyValues(KeyTarget::RangeEnd, end);
    ApplyRange();
}

// ---- filter and locate ----

void Table::applyFilterText()
{
    // The filter can be parsed only against an open table's header. While the table is closed only
    // the text is kept, and Open calls this again.
    m_filter.reset();
    if (Active() && !m_filterText.trimmed().isEmpty())
        m_filter = Filter::parse(m_filterText, m_store->header(), m_filterCaseInsensitive);
}

void Table::SetFilter(const QByteArray& text)
{
    if (Active())
        requireBrowse();
    const QByteArray old = m_filterText;
    m_filterText = text;
    try {
        applyFilterText();
    } catch (...) {
        // applyFilterText drops the old filter before parsing, so after an error the former text
        // is put back and parsed again.
        m_filterText = old;
        applyFilterText();
        throw;
    }
    // With filtering off the visible records are the same, so the cursor stays where it is.
    if (Active() && m_filtered) {
        invalidateView();
        First();
    }
}

void Table::SetFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (Active())
        requireBrowse();
    m_filtered = on;
    if (Active()) {
        invalidateView();
        First();
    }
}

void Table::SetFilterCaseInsensitive(bool on)
{
    if (on == m_filterCaseInsensitive)
        return;
    m_filterCaseInsensitive = on;
    // Whether case matters is decided when the filter is parsed, so the text has to be parsed
    // again.
    applyFilterText();
    if (Active() && m_filtered) {
        invalidateView();
        First();
    }
}

// Searches from the first visible record, not from the current one, and compares field bytes
// without using key lookups. If nothing matches it returns false and the position is unchanged.
bool Table::Locate(const QString& fields, const QList<QByteArray>& values, LocateOptions options)
{
    requireBrowse();
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DbfError(
            ErrorKind::InvalidState,
            QStringLiteral("Locate on %1: %2 fields, %3 values").arg(fields).arg(names.size()).arg(values.size()));
    const bool fold = options & LocateCaseInsensitive;
    const bool partial = options & LocatePartialKey;
    std::vector<const FieldDef*> defs;
    std::vector<QByteArray> wanted;
    for (int i = 0; i < names.size(); ++i) {
        defs.push_back(&FieldByName(names[i].trimmed()).Def());
        QByteArray v = values[i];
        // Fields are padded with blanks, so trailing blanks in a wanted value carry no meaning and
        // would prevent a match.
        while (v.endsWith(' '))
            v.chop(1);
        wanted.push_back(v);
    }
    auto matches = [&](const char* rec) {
        for (size_t i = 0; i < defs.size(); ++i) {
            QByteArrayView v = trimmedView(rec + defs[i]->offset, defs[i]->width);
            // Numbers may have blanks in front, which are removed for the comparison. They are
            // still compared as text: "12" matches a field holding "   12", but not one holding
            // "12.0".
            if (defs[i]->isNumeric())
                v = v.trimmed();
            const QByteArrayView w = wanted[i];
            if (partial) {
                // Only the beginning of the field has to agree: "SMI" finds "SMITH", and an empty
                // value matches any field.
                if (v.size() < w.size())
                    return false;
                v = v.first(w.size());
            }
            if (fold ? !equalFolded(v, w) : v != w)
                return false;
        }
        return true;
    };
    Hit h = firstVisible();
    while (h) {
        if (matches(recordBytes(h.recno))) {
            setCurrent(h);
            scrolled();
            return true;
        }
        // The search goes on from the position of the candidate itself, since the table's current
        // record has not moved yet.
        h = m_tag ? scanForward(m_tag->next(h.pos)) : scanForwardPhysical(h.recno + 1);
    }
    return false;
}

// ---- editing ----

void Table::Edit()
{
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    leaveKeyState();
    // With no record to change, editing starts a new one.
    if (m_recNo == 0) {
        Append();
        return;
    }
    const char* rec = recordBytes(m_recNo);
    if (rec[0] == kDeletedFlag)
        throw DbfError(ErrorKind::InvalidState,
                       QStringLiteral("Record %1 of %2 was deleted").arg(m_recNo).arg(m_store->path()));
    m_recordLocked = m_store->lockRecord(m_recNo);
    m_buffer.resize(m_store->recordLength());
    // The bytes are fetched again after the lock call, not taken from rec, so the buffer holds the
    // record as it is read at that point.
    std::memcpy(m_buffer.data(), recordBytes(m_recNo), size_t(m_buffer.size()));
    m_editRecNo = m_recNo;
    m_state = DataSetState::Edit;
}

void Table::Append()
{
    requireActive();
    // Starting a new record first writes the pending one, so appending in a loop needs no separate
    // Post between records.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    leaveKeyState();
    m_buffer.resize(m_store->recordLength());
    m_buffer.fill(' ');
    // m_recNo keeps the former record until Post, so Cancel simply returns to it.
    m_state = DataSetState::Insert;
}

void Table::Post()
{
    requireActive();
    if (m_state == DataSetState::SetKey) {
        leaveKeyState();
        return;
    }
    if (m_state == DataSetState::Edit) {
        if (recordBytes(m_editRecNo)[0] == kDeletedFlag)
            throw DbfError(
                ErrorKind::InvalidState,
                QStringLiteral("Record %1 of %2 was deleted by another user").arg(m_editRecNo).arg(m_store->path()));
        // The record's former bytes are passed along if they are in the read cache, otherwise
        // null. As in Next, one unsigned comparison covers both ends of the cached block.
        const char* old = m_editRecNo - m_cache.first < m_cache.count
                              ? m_cache.data.data() + size_t(m_editRecNo - m_cache.first) * size_t(m_buffer.size())
                              : nullptr;
        m_store->writeRecord(m_editRecNo, m_buffer.constData(), old);
        if (m_recordLocked)
            m_store->unlockRecord(m_editRecNo);
        m_recordLocked = false;
        // The state changes only after the write. If writeRecord throws, the table is still in
        // Edit with its buffer intact, and the caller can retry or cancel.
        m_state = DataSetState::Browse;
        // The position is looked up again because the edit may have changed the key and so moved
        // the record within the tag.
        setCurrent(hitAt(m_editRecNo));
    } else if (m_state == DataSetState::Insert) {
        const quint32 r = m_store->appendRecord(m_buffer.constData());
        m_state = DataSetState::Browse;
        // The new record becomes current without a visibility test, even if the filter or range
        // would hide it.
        setCurrent(hitAt(r));
    } else {
        // Nothing was pending, so AfterPost does not run.
        return;
    }
    checkInvariants();
    if (AfterPost)
        AfterPost(*this);
}

// Leaves any editing or key state without writing. The lock is released only if Edit obtained it,
// and the current record does not move.
void Table::Cancel()
{
    if (!Active())
        return;
    if (m_state == DataSetState::Edit && m_recordLocked) {
        m_store->unlockRecord(m_editRecNo);
        m_recordLocked = false;
    }
    if (m_state != DataSetState::Inactive)
        m_state = DataSetState::Browse;
}

void Table::Delete()
{
    requireActive();
    // The new record is not in the file yet, so discarding the buffer is all there is to do.
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    if (m_recNo == 0)
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("No record to delete in %1").arg(m_store->path()));
    const quint32 r = m_recNo;
    // Released on both ways out, but only if lockRecord returned true.
    const bool locked = m_store->lockRecord(r);
    try {
        m_store->deleteRecord(r);
    } catch (...) {
        if (locked)
            m_store->unlockRecord(r);
        throw;
    }
    if (locked)
        m_store->unlockRecord(r);
    // m_recNo and m_key still describe the deleted record, and its neighbours are found from them.
    // After the last record is deleted the previous one becomes current with m_eof set.
    if (Hit h = afterCurrent()) {
        setCurrent(h);
    } else if (Hit b = beforeCurrent()) {
        setCurrent(b);
        m_eof = true;
    } else {
        setEmpty();
    }
    checkInvariants();
    if (AfterDelete)
        AfterDelete(*this);
    scrolled();
}

void Table::EmptyTable()
{
    if (!Active()) {
        // A closed table is emptied through a temporary one opened for exclusive use, whose
        // destructor closes it on return or on an error.
        Table t;
        t.SetDatabaseName(m_databaseName);
        t.SetTableName(m_tableName);
        t.SetExclusive(true);
        t.Open();
        t.EmptyTable();
        return;
    }
    requireBrowse();
    m_store->empty();
    setEmpty();
    scrolled();
}

void Table::DeleteTable()
{
    if (Active())
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("Table %1 is open").arg(m_store->path()));
    deleteTableFiles(FilePath());
}

void Table::Refresh()
{
    requireBrowse();
    if (BeforeRefresh)
        BeforeRefresh(*this);
    m_store->reload();
    // Cached bytes and saved positions date from before the reload and must go before reposition
    // reads records. The cursor then stays on its record, or moves to a neighbour if that one is
    // no longer visible.
    m_cache.clear();
    invalidateView();
    reposition(true);
    scrolled();
}

void Table::FlushBuffers()
{
    requireActive();
    m_store->sync();
}

QStringList Table::CheckIntegrity()
{
    requireActive();
    return m_store->check();
}

} // namespace dbf
