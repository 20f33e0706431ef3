/*
 * Indexes the resource table in both directions, so that questions about where a resource is used
 * need no search through the file. Build reads the rows once, numbers resources and norms in the
 * order they are met, collects pairs of the two, and afterwards regroups the pairs by resource and
 * by rate. The queries find a resource's number in the hash table, take its slice of norms, sort
 * it and turn it into codes or keys. RebuildNormRes sets the type and code callbacks before it
 * builds, since Build calls them during its pass. CurrentNormRes hands the index out only while
 * the table's path and change stamp still match.
 */
#include "positions/TNormRes.h"

#include "collections/TForm1Sbornik.h"
#include "core/AnsiStrings.h"
#include "core/Oemutils.h"
#include "core/TSortCode.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/base/HugePages.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "positions/NormResTypes.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace {

// с, х, з in either case (code page 866).
bool isResourceLetter(unsigned char oem)
{
    const unsigned char up = static_cast<unsigned char>(OemUpCase(oem));
    return up == 0x91 || up == 0x95 || up == 0x87;
}

// The OEM upper case of every byte.
const std::array<unsigned char, 256>& oemUpper()
{
    // Filled once on first use; the pass over the rows then reads an array element for each slot
    // instead of calling OemUpCase.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[size_t(c)] = OemUpCase(static_cast<unsigned char>(c));
        return t;
    }();
    return table;
}

QByteArray part3(QByteArrayView part)
{
    // A short part is filled with blanks on the right, "7" becoming "7" and two blanks; a longer
    // one is not cut.
    QByteArray p = part.toByteArray();
    if (p.size() < 3)
        p.append(QByteArray(3 - p.size(), ' '));
    return p;
}

} // namespace

// The first byte lands in the lowest byte of Lo, which is what lets Build change the type letter
// by a mask. The length goes into the top byte of Hi: for ten bytes, bytes 8 and 9 fill the low 16
// bits of Hi and the number 10 sits above them, so keys of different lengths never compare equal.
inline TNormRes::Key TNormRes::pack(const char* bytes, int n)
{
    uchar buf[12] = {};
    std::memcpy(buf, bytes, size_t(std::min(n, 12)));
    Key k;
    k.Lo = qFromLittleEndian<quint64>(buf);
    k.Hi = qFromLittleEndian<quint32>(buf + 8) | quint32(n) << 24;
    return k;
}

// Every bit of the key reaches the low bits the slot is taken from: codes of
// one group differ in their last bytes only.
inline size_t TNormRes::hashOf(const Key& key)
{
    quint64 h = key.Lo ^ quint64(key.Hi) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return size_t(h ^ (h >> 33));
}

// Read big-endian, head and then tail compare as numbers in the same order as the ten key bytes
// compare from left to right. The pointer must have ten readable bytes behind it.
inline TNormRes::Rate TNormRes::rateOf(const char* key)
{
    Rate rate;
    rate.head = qFromBigEndian<quint64>(key);
    rate.tail = qFromBigEndian<quint16>(key + 8);
    return rate;
}

void TNormRes::sortRates()
{
    const auto sameKey = [](const Rate& a, const Rate& b) { return a.head == b.head && a.tail == b.tail; };
    // Looks for neighbours that do not strictly ascend, which catches equal keys too. When there
    // are none, the list is already sorted and free of repeats, as the binary search in
    // RateResources needs.
    if (std::adjacent_find(m_rates.begin(), m_rates.end(), [](const Rate& a, const Rate& b) { return !(a < b); }) ==
        m_rates.end())
        return;
    // A rate met again apart from its rows (no TSTP_IND): its lists joined in reading order.
    std::stable_sort(m_rates.begin(), m_rates.end());
    std::vector<quint32> lines;
    lines.reserve(m_rateLines.size());
    size_t kept = 0;
    for (size_t i = 0; i < m_rates.size();) {
        Rate joined = m_rates[i];
        joined.at = quint32(lines.size());
        joined.n = 0;
        for (; i < m_rates.size() && sameKey(m_rates[i], joined); ++i) {
            lines.insert(lines.end(), m_rateLines.begin() + m_rates[i].at,
                         m_rateLines.begin() + m_rates[i].at + m_rates[i].n);
            joined.n += m_rates[i].n;
        }
        // The write position never passes the entries already consumed, so the list can be
        // compacted in place.
        m_rates[kept++] = joined;
    }
    m_rates.resize(kept);
    m_rateLines.swap(lines);
}

// Doubles the slot table. The size must stay a power of two, because slots are picked with size
// minus 1 as a mask. Slots are moved whole, so resource numbers and running counts survive, but
// every reference to a slot taken earlier is void.
void TNormRes::grow()
{
    // The vector made here is the new, empty table; after the swap its name fits, and it holds the
    // former slots.
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& s : old) {
        if (s.At == 0)
            continue;
        size_t i = hashOf(Key{s.Lo, s.Hi}) & mask;
        while (m_slots[i].At != 0)
            i = (i + 1) & mask;
        m_slots[i] = s;
    }
}

// Finds the slot of a key or takes a free one for it. The returned reference holds only until the
// next call, which may grow the table.
inline TNormRes::Slot& TNormRes::slotOf(const Key& key, size_t hash)
{
    for (;;) {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.Lo == key.Lo && s.Hi == key.Hi && s.At != 0)
                return s;
            if (s.At != 0)
                continue;
            // At most half of the slots are filled, so each probe run ends at a free one. With
            // 32768 slots, 16384 resources fit and the next new key leaves the probing, grows the
            // table and starts over. The hash remains valid, as only the mask changes.
            if (2 * (m_resources + 1) > m_slots.size())
                break;
            s.Lo = key.Lo;
            s.Hi = key.Hi;
            // At is the resource's number plus one, which leaves 0 to mark a free slot.
            s.At = ++m_resources;
            return s;
        }
        grow();
    }
}

void TNormRes::Build(dbf::Table& parts)
{
    // Only the path is taken from the table: the rows are read through a separate handle, so the
    // caller's cursor, index and range stay put.
    Build(parts.FilePath());
}

void TNormRes::Build(const QString& path)
{
    // Everything from an earlier build is dropped first. The built mark is set again only at the
    // very end, so a build that throws halfway never counts as current.
    m_slots.assign(1 << 15, Slot());
    m_resources = 0;
    m_built = false;
    m_rates.clear();
    m_rateLines.clear();
    m_total.clear();
    for (std::vector<int>& row : m_byType)
        row.clear();
    m_norms.clear();
    m_codes.clear();
    // Both offset lists begin with a 0, so the text of norm n lies between entries n and n + 1
    // without a special case for the first.
    m_codeAt.assign(1, 0);
    m_order.clear();
    m_orderAt.assign(1, 0);
    m_exact = true;
    m_useAt.clear();
    m_useNorm.clear();
    // The pairs of resource and norm in reading order, a norm's after each
    // other from its first: the resource's number with, in kUpper, the later
    // slot's case where a norm names a resource twice.
    std::vector<quint32> pairRes, normFirst;
    dbf::Table t;
    const QFileInfo file(path);
    t.SetDatabaseName(file.absolutePath());
    t.SetTableName(file.fileName());
    t.Open();
    m_path = t.FilePath();
    // Taken before the rows are read. IsCurrent later compares this stamp with that of the table
    // in use.
    m_stamp = t.ChangeStamp();
    // A table with the field RASH_1 holds one resource per row, otherwise six. The code field must
    // therefore be 10 or 4 bytes long in the first case, 60 or 24 in the second; any other length
    // stops the build.
    const int slotCount = t.FindField("RASH_1") ? 1 : 6;
    const dbf::Field& kod = t.FieldByName("KOD");
    const int size = kod.Size();
    if (size != 10 * slotCount && size != 4 * slotCount)
        throw std::runtime_error(
            QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять %1 байт").arg(size).toStdString());
    // The index is optional. Without it the rows of a norm may lie apart, and each separate run is
    // then numbered as a norm of its own; sortRates joins such runs for rates.
    for (const dbf::IndexDef& def : t.IndexDefs())
        if (def.name == u"TSTP_IND") {
            t.SetIndexName(def.name);
            break;
        }
    // Room for a pair a slot, later the rates' resources: on huge pages.
    ReserveOnHugePages(pairRes, size_t(std::max<qint64>(0, t.RecordCount())) * size_t(slotCount));
    const dbf::Field& tip = t.FieldByName("TIP");
    const dbf::Field& sbor = t.FieldByName("SBOR");
    const dbf::Field& tabl = t.FieldByName("TABL");
    const dbf::Field& poz = t.FieldByName("POZ");
    // A norm's rows follow each other: its type is looked up once per norm,
    // and once per collection.
    char lastKey[10] = {};
    // One byte of type, then three each of collection, table and position. Short parts are filled
    // with blanks, so keys can be compared as ten plain bytes.
    char key[10] = {};
    QHash<QByteArray, int> types;
    quint32 norm = 0;
    int type = 0;
    auto put = [&key](int at, QByteArrayView part, int n) {
        for (int i = 0; i < n; ++i)
            key[at + i] = i < part.size() ? part[i] : ' ';
    };
    // The rows with slots of `Width` bytes (a constant, so that the bytes of a
    // slot are copied and compared as words).
    auto scan = [&](auto width) {
        constexpr int Width = decltype(width)::value;
        const Key emptySlot =
            Width == 10 ? pack("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10) : pack("\x20\x11\x11\x11", 4);
        char blank[Width];
        std::memset(blank, ' ', Width);
        const Key blankSlot = pack(blank, Width);
        // A slot's key straight from its bytes, as pack makes it.
        const auto load = [](const char* bytes) {
            // Must give exactly the Lo and Hi that pack gives for the same bytes, because find
            // looks slots up with keys made by pack.
            Key k;
            if constexpr (Width == 10) {
                k.Lo = qFromLittleEndian<quint64>(bytes);
                k.Hi = quint32(qFromLittleEndian<quint16>(bytes + 8)) | quint32(Width) << 24;
            } else {
                k.Lo = qFromLittleEndian<quint32>(bytes);
                k.Hi = quint32(Width) << 24;
            }
            return k;
        };
        const std::array<unsigned char, 256>& up = oemUpper();
        char slotKey[Width];
        // A row's slots are asked of memory some 16 slots before they are
        // counted, so that the misses overlap.
        struct Row {
            Key keys[6];
            size_t hashes[6];
            bool upper[6];
            int n = 0;
            quint32 norm = 0;
        };
        // The waiting rows form a ring: row number read goes to read modulo 16, and counted marks
        // the oldest one not yet counted.
        constexpr size_t kRows = 16;
        Row rows[kRows];
        constexpr int kAhead = 16;
        int keysAhead = 0;
        size_t read = 0;
        size_t counted = 0;
        quint32 countedNorm = 0;
        const auto count = [&](const Row& row) {
            // Row norms are numbered from 1, so the initial 0 differs from the first one. Rows
            // without any resource also pass here. Each norm thus gets its entry in normFirst, and
            // the entries stay in step with m_norms.
            if (row.norm != countedNorm) {
                countedNorm = row.norm;
                normFirst.push_back(quint32(pairRes.size()));
            }
            for (int i = 0; i < row.n; ++i) {
                Slot& seen = slotOf(row.keys[i], row.hashes[i]);
                const quint32 r = seen.At - 1;
                const quint32 caseBit = row.upper[i] ? kUpper : 0;
                // A resource counts once per norm. If a norm names resource 0, resource 1, and
                // then resource 0 again in upper case, two pairs result: the third slot only
                // rewrites the first pair with the case bit, and the total of resource 0 stays 1.
                if (seen.lastNorm == row.norm) {
                    pairRes[seen.lastPair] = r | caseBit;
                    continue;
                }
                seen.lastNorm = row.norm;
                seen.lastPair = quint32(pairRes.size());
                pairRes.push_back(r | caseBit);
                ++seen.total;
            }
        };
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArrayView tipBytes = tip.Bytes();
            put(0, tipBytes, 1);
            put(1, sbor.Bytes(), 3);
            put(4, tabl.Bytes(), 3);
            put(7, poz.Bytes(), 3);
            // The row's keys, their slots asked of memory together.
            const QByteArrayView codes = kod.Bytes();
            int n = 0;
            Row& next = rows[read % kRows];
            Key* keys = next.keys;
            size_t* hashes = next.hashes;
            bool* upper = next.upper;
            for (int s = 0; s < slotCount; ++s) {
                const qsizetype at = qsizetype(s) * Width;
                if (at >= codes.size()) // the rest is blank (trailing blanks are not stored)
                    break;
                const char* bytes = codes.data() + at;
                // A slot cut off by the stored length is completed with blanks. With 25 bytes
                // stored and slots of 10, slots 0 and 1 are whole, slot 2 has 5 bytes and gets 5
                // blanks, and slot 3 would begin at 30 and ends the loop.
                if (at + Width > codes.size()) {
                    std::memcpy(slotKey, blank, Width);
                    std::memcpy(slotKey, bytes, size_t(codes.size() - at));
                    bytes = slotKey;
                }
                Key k = load(bytes);
                // Tested before the letter is changed, as both patterns are compared with the
                // bytes as stored.
                if (k == blankSlot || k == emptySlot)
                    continue;
                // The type letter in upper case: the first byte of Lo.
                const unsigned first = unsigned(k.Lo & 0xFF);
                // The stored case is noted before the letter is folded. After that both spellings
                // share one key and thus one resource number. A byte that has no other upper case
                // counts as upper.
                upper[n] = up[first] == first;
                k.Lo = (k.Lo & ~quint64(0xFF)) | up[first];
                keys[n] = k;
                hashes[n] = hashOf(k);
                // Only a hint to the processor. If the table grows before the row is counted, the
                // hint is wasted but the result is the same, as slotOf applies the mask afresh.
                __builtin_prefetch(&m_slots[hashes[n] & (m_slots.size() - 1)]);
                ++n;
            }
            next.n = n;
            // The test for 0 makes the first row open a norm whatever its key; after it, a norm
            // begins wherever the key differs from that of the row before.
            if (norm == 0 || std::memcmp(key, lastKey, sizeof key) != 0) {
                std::memcpy(lastKey, key, sizeof key);
                ++norm;
                // Types are kept by type letter and collection, four bytes, or with the first byte
                // of the table as a fifth when m_typeOfPart is set. All tables sharing that first
                // byte get the answer found for the first of them.
                const QByteArray collection(key, m_typeOfPart ? 5 : 4);
                auto it = types.constFind(collection);
                if (it == types.cend()) {
                    int found = m_typeOfPart ? m_typeOfPart(tipBytes.toByteArray(), sbor.AsString(), tabl.AsString())
                                : m_typeOf   ? m_typeOf(tipBytes.toByteArray(), sbor.AsString())
                                             : 0;
                    // An answer outside the known types becomes 0, since the type is used as an
                    // index into m_byType.
                    if (found < 0 || found >= kTypes)
                        found = 0;
                    it = types.insert(collection, found);
                }
                type = *it;
                NormRow row;
                std::memcpy(row.key, key, sizeof key);
                row.type = quint8(type);
                m_norms.push_back(row);
                // Needs the norm's row in m_norms and must run once per norm in order, because its
                // offsets are found by norm number.
                keepCode(norm - 1);
                // Norms whose type letter is not one of the resource letters are entered as rates.
                // Until the pass is over, at holds the norm's index rather than a place in
                // m_rateLines.
                if (!isResourceLetter(static_cast<unsigned char>(key[0]))) {
                    m_rates.push_back(rateOf(key));
                    m_rates.back().at = norm - 1; // its pairs taken after the pass
                }
            }
            next.norm = norm;
            ++read;
            // The oldest rows are counted while more than 16 slots wait or the ring is full. With
            // six slots a row, the third row makes 18, so one row is counted and 12 remain. A full
            // ring has to give up a row, or the next one read would overwrite it.
            for (keysAhead += n; keysAhead > kAhead || read - counted == kRows; ++counted) {
                keysAhead -= rows[counted % kRows].n;
                count(rows[counted % kRows]);
            }
        }
        // The rows still waiting after the last one read; the totals and pairs are complete only
        // after this loop.
        while (counted < read)
            count(rows[counted++ % kRows]);
    };
    // Remembered for find, which has to cut its keys to the same width.
    m_slotWidth = size / slotCount;
    if (size / slotCount == 10)
        scan(std::integral_constant<int, 10>());
    else
        scan(std::integral_constant<int, 4>());
    // The pairs by resource, each resource's norms in reading order.
    m_total.assign(m_resources, 0);
    for (const Slot& s : m_slots)
        if (s.At != 0)
            m_total[s.At - 1] = int(s.total);
    // Running sums of the totals: 2, 1 and 3 norms give 0, 2, 3, 6, so resource 1 owns the single
    // place 2. The extra last entry closes the final resource.
    m_useAt.assign(size_t(m_resources) + 1, 0);
    for (quint32 r = 0; r < m_resources; ++r)
        m_useAt[r + 1] = m_useAt[r] + quint32(m_total[r]);
    // Put in two moves, each writing at few places at a time (so that they
    // stay in the cache however many resources there are): into groups of
    // 256 resources of neighbouring numbers, the low byte of each kept
    // beside it, then within each group by resource.
    const quint32 groups = (m_resources >> 8) + 1;
    std::vector<quint32> cursor(groups);
    // Each group's cursor starts where its first resource starts. The limit covers a last group
    // with nothing in it: 512 resources give 3 groups, and the third starts at entry 512, the end.
    for (quint32 g = 0; g < groups; ++g)
        cursor[g] = m_useAt[std::min<size_t>(size_t(g) << 8, m_resources)];
    const size_t pairs = pairRes.size();
    ReserveOnHugePages(m_useNorm, pairs);
    m_useNorm.resize(pairs);
    std::vector<quint8> lowByte(pairs);
    // A closing entry, so the pairs of the last norm end where the next would begin.
    normFirst.push_back(quint32(pairs));
    for (quint32 n = 0; n + 1 < normFirst.size(); ++n)
        for (quint32 p = normFirst[n]; p < normFirst[n + 1]; ++p) {
            const quint32 r = pairRes[p] & ~kUpper;
            const quint32 at = cursor[r >> 8]++;
            // The case bit moves from the resource's number to the norm's, so norm numbers and
            // resource numbers alike must stay below kUpper.
            m_useNorm[at] = n | (pairRes[p] & kUpper);
            lowByte[at] = quint8(r);
        }
    // From here on there is one cursor per resource instead of one per group.
    cursor.assign(m_useAt.begin(), m_useAt.end() - 1);
    std::vector<quint32> group;
    for (quint32 g = 0; g < groups; ++g) {
        const quint32 first = g << 8;
        const quint32 from = m_useAt[std::min(first, m_resources)];
        const quint32 to = m_useAt[std::min(first + 256, m_resources)];
        // The group is copied out first because its entries are put back into the same stretch.
        // Going through the copy in order keeps each resource's norms in reading order.
        group.assign(m_useNorm.begin() + from, m_useNorm.begin() + to);
        // The group's first number and the low byte restore the resource: 256 and 5 give 261.
        for (quint32 i = from; i < to; ++i)
            m_useNorm[cursor[first | lowByte[i]]++] = group[i - from];
    }
    // The resources of each rate: its pairs in reading order, in the pairs' room.
    quint32 kept = 0;
    // Reuses the pairs' memory, so it has to follow the regrouping above, which still reads them.
    // Rates are here in norm order, and only pairs of other norms are left out, so the write
    // position never overtakes the reading one. It must also precede sortRates, which changes that
    // order.
    for (Rate& rate : m_rates) {
        const quint32 from = normFirst[rate.at];
        const quint32 to = normFirst[rate.at + 1];
        rate.at = kept;
        rate.n = to - from;
        for (quint32 p = from; p < to; ++p)
            pairRes[kept++] = pairRes[p] & ~kUpper;
    }
    pairRes.resize(kept);
    m_rateLines.swap(pairRes);
    sortRates();
    // The counts by type, resource by resource from its norms (their types
    // apart, so that they stay in the cache).
    std::vector<quint8> typeOf(m_norms.size());
    // A type gets its row of counts when the first norm of that type appears. The rows of absent
    // types stay empty and are read as 0.
    for (size_t n = 0; n < m_norms.size(); ++n) {
        typeOf[n] = m_norms[n].type;
        if (m_byType[typeOf[n]].empty())
            m_byType[typeOf[n]].assign(m_resources, 0);
    }
    for (quint32 r = 0; r < m_resources; ++r)
        for (quint32 at = m_useAt[r]; at < m_useAt[r + 1]; ++at)
            ++m_byType[typeOf[m_useNorm[at] & ~kUpper]][r];
    m_built = true;
}

// False before the first build, after a failed one, and as soon as the table is closed, replaced
// by another file or changed.
bool TNormRes::IsCurrent(const dbf::Table& parts) const
{
    return m_built && parts.Active() && parts.FilePath() == m_path && parts.ChangeStamp() == m_stamp;
}

// Folds the type letter as Build did. The count and list queries go to find directly, so their
// callers have to pass the letter in upper case. The result is -1 for an unknown resource,
// otherwise the number that RateResources also uses.
qsizetype TNormRes::ResourceNumber(const PositionKey& key) const
{
    PositionKey upper = key;
    if (!upper.tip.isEmpty())
        upper.tip[0] = char(OemUpCase(static_cast<unsigned char>(upper.tip[0])));
    return find(upper);
}

// Returns a view into m_rateLines, valid until the next Build. The rate's type letter is compared
// as stored, without folding. A key that does not come to ten bytes, or a rate that is not listed,
// gives an empty span.
std::span<const quint32> TNormRes::RateResources(const PositionKey& rate) const
{
    const QByteArray bytes = PositionKey::StoredOf(rate.tip, rate.sbor, rate.tabl, rate.poz);
    if (bytes.size() != sizeof(NormRow::key))
        return {};
    const Rate wanted = rateOf(bytes.constData());
    const auto found = std::lower_bound(m_rates.begin(), m_rates.end(), wanted);
    // The search returns the first rate not below the wanted one, which may be a larger one, so
    // equality is checked separately.
    if (found == m_rates.end() || wanted < *found)
        return {};
    return std::span<const quint32>(m_rateLines).subspan(found->at, found->n);
}

qsizetype TNormRes::find(const PositionKey& key) const
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    // Before the first Build there are no slots, and the mask below would be meaningless.
    if (m_slots.empty())
        return -1;
    QByteArray bytes = tip + part3(sbor) + part3(tabl) + part3(poz);
    // Tables with short slots name a resource by the first four bytes of the key alone, so table
    // and position are left out of the search.
    if (m_slotWidth == 4)
        bytes.truncate(4);
    const Key packed = pack(bytes.constData(), int(bytes.size()));
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hashOf(packed) & mask;; i = (i + 1) & mask) {
        const Slot& s = m_slots[i];
        if (s.At == 0)
            return -1;
        if (s.Lo == packed.Lo && s.Hi == packed.Hi)
            return s.At - 1;
    }
}

int TNormRes::GetNormCount(const PositionKey& key) const
{
    const qsizetype r = find(key);
    return r >= 0 && size_t(r) < m_total.size() ? m_total[size_t(r)] : 0; // none after a failed build
}

int TNormRes::GetNormCountOfType(const PositionKey& key, int type) const
{
    if (type < 0 || type >= kTypes)
        return 0;
    const qsizetype r = find(key);
    // The row is empty when no norm of this type was read; the size check then yields 0.
    const std::vector<int>& row = m_byType[size_t(type)];
    return r >= 0 && size_t(r) < row.size() ? row[size_t(r)] : 0;
}

PositionKey TNormRes::normKey(quint32 norm) const
{
    const char* k = m_norms[norm].key;
    return PositionKey(QByteArrayView(k, 1), QByteArrayView(k + 1, 3), QByteArrayView(k + 4, 3),
                       QByteArrayView(k + 7, 3));
}

// Gives the resource's norms of the wanted types, each as its index in m_norms with a mark for an
// upper-case letter in the resource slot. The list is empty for an unknown resource. Sorting
// happens on each call, so the counting methods do not use this one.
std::vector<std::pair<quint32, bool>> TNormRes::chosen(const PositionKey& key,
                                                       const std::function<bool(int)>& wanted) const
{
    std::vector<std::pair<quint32, bool>> out;
    const qsizetype r = find(key);
    if (r < 0 || size_t(r) + 1 >= m_useAt.size())
        return out;
    for (quint32 at = m_useAt[size_t(r)]; at < m_useAt[size_t(r) + 1]; ++at)
        if (wanted(m_norms[m_useNorm[at] & ~kUpper].type))
            out.emplace_back(m_useNorm[at] & ~kUpper, (m_useNorm[at] & kUpper) != 0);
    // Type by type; within a type by display code in natural order (the
    // codes' order bytes as plain bytes, the codes only on a tie), else by
    // key; by TSortCode when a code has no order bytes.
    const auto orderOf = [this](quint32 n) {
        return QByteArrayView(m_order.constData() + m_orderAt[n], m_orderAt[n + 1] - m_orderAt[n]);
    };
    const auto byType = [this](const std::pair<quint32, bool>& a, const std::pair<quint32, bool>& b) {
        return m_norms[a.first].type < m_norms[b.first].type;
    };
    if (m_exact) {
        // Norms that tie in type, order bytes and code keep their reading order, because the sort
        // is stable.
        std::stable_sort(out.begin(), out.end(),
                         [&](const std::pair<quint32, bool>& a, const std::pair<quint32, bool>& b) {
                             if (m_norms[a.first].type != m_norms[b.first].type)
                                 return byType(a, b);
                             const int c = orderOf(a.first).compare(orderOf(b.first));
                             if (c != 0)
                                 return c < 0;
                             return AnsiCompareStr(codeOf(a.first), codeOf(b.first)) < 0;
                         });
    } else {
        std::stable_sort(out.begin(), out.end(),
                         [&](const std::pair<quint32, bool>& a, const std::pair<quint32, bool>& b) {
                             if (m_norms[a.first].type != m_norms[b.first].type)
                                 return byType(a, b);
                             return TSortCode(codeOf(a.first).toByteArray()) < TSortCode(codeOf(b.first).toByteArray());
                         });
    }
    return out;
}

void TNormRes::keepCode(quint32 norm)
{
    // Without a code callback, the ten key bytes serve as the code.
    const QByteArray code =
        m_codeOf ? CodePage::toAnsi(m_codeOf(normKey(norm))) : QByteArray(m_norms[norm].key, sizeof m_norms[norm].key);
    m_codes.append(code);
    m_codeAt.push_back(quint32(m_codes.size()));
    // One code without order bytes switches the whole index to the slower comparison, since mixed
    // comparisons would not give one consistent order. Later codes are then no longer converted.
    if (m_exact) {
        QByteArray order;
        if (TSortCode::OrderBytes(code, order))
            m_order.append(order);
        else
            m_exact = false;
    }
    // Pushed even when nothing was appended, so the entries keep matching the norm numbers.
    m_orderAt.push_back(quint32(m_order.size()));
}

QByteArrayView TNormRes::codeOf(quint32 norm) const
{
    return QByteArrayView(m_codes.constData() + m_codeAt[norm], m_codeAt[norm + 1] - m_codeAt[norm]);
}

int TNormRes::codesOf(const std::vector<std::pair<quint32, bool>>& norms, QStringList& codes) const
{
    codes.clear();
    // Mirrors keepCode: with a callback the stored ANSI code is converted back, without one the
    // key bytes are shown as they are.
    for (const auto& [n, upper] : norms)
        codes << (m_codeOf ? CodePage::fromAnsi(codeOf(n)) : QString::fromLatin1(m_norms[n].key, 10));
    return int(codes.size());
}

int TNormRes::infosOf(const std::vector<std::pair<quint32, bool>>& norms, std::vector<TNormInfo>& out) const
{
    out.clear();
    for (const auto& [n, upper] : norms)
        out.push_back({normKey(n), upper});
    return int(out.size());
}

namespace {

bool excludedOf(const std::vector<uint8_t>& excluded, int type)
{
    return std::find(excluded.begin(), excluded.end(), uint8_t(type)) != excluded.end();
}

} // namespace

int TNormRes::GetNormCountExceptTypes(const PositionKey& key, const std::vector<uint8_t>& excluded) const
{
    // Adds up the counts of the types left over. A type listed twice in the exclusions makes no
    // difference.
    int n = 0;
    for (int type = 0; type < kTypes; ++type)
        if (!excludedOf(excluded, type))
            n += GetNormCountOfType(key, type);
    return n;
}

int TNormRes::GetNormCodes(const PositionKey& key, QStringList& codes) const
{
    return codesOf(chosen(key, [](int) { return true; }), codes);
}

int TNormRes::GetNormCodesOfType(const PositionKey& key, int type, QStringList& codes) const
{
    return codesOf(chosen(key, [type](int t) { return t == type; }), codes);
}

int TNormRes::GetNormCodesExceptTypes(const PositionKey& key, const std::vector<uint8_t>& excluded,
                                      QStringList& codes) const
{
    return codesOf(chosen(key, [&excluded](int t) { return !excludedOf(excluded, t); }), codes);
}

int TNormRes::GetNorms(const PositionKey& key, std::vector<TNormInfo>& norms) const
{
    return infosOf(chosen(key, [](int) { return true; }), norms);
}

int TNormRes::GetNormsOfType(const PositionKey& key, int type, std::vector<TNormInfo>& norms) const
{
    return infosOf(chosen(key, [type](int t) { return t == type; }), norms);
}

int TNormRes::GetNormsExceptTypes(const PositionKey& key, const std::vector<uint8_t>& excluded,
                                  std::vector<TNormInfo>& norms) const
{
    return infosOf(chosen(key, [&excluded](int t) { return !excludedOf(excluded, t); }), norms);
}

void RebuildNormRes(TForm1& form, bool on)
{
    PositionState& position = PartOf<PositionState>(form);
    MainWindowState& state = PartOf<MainWindowState>(form);
    // The old index goes first, so switching off or a closed table leaves none behind.
    position.NormRes.reset();
    if (!on || !state.R_POZ_C_Table.Active())
        return;
    std::shared_ptr<TNormRes> index;
    // Without the where-used types: the plain-text types of the collection.
    if (NormResTypes* types = form.Ports.Find<NormResTypes>())
        index = std::make_shared<TNormRes>(
            TNormRes::TypeOfPart([types](const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) {
                // The callback holds the bare pointer, so the port has to live as long as the
                // index.
                return types->CollectionType(tip, sbor, tabl);
            }));
    else
        index = std::make_shared<TNormRes>(TNormRes::TypeOf([&form](const QByteArray& tip, const QByteArray& sbor) {
            return TForm1Sbornik(form).SbornikType(tip, sbor);
        }));
    // Has to come before Build, which makes each norm's code as it meets the norm.
    index->SetCodeOf([&form](const PositionKey& norm) { return TForm1KodNormativa(form).MakeKodNormativa(norm); });
    // The unfinished index is already reachable here, but CurrentNormRes answers null for it until
    // Build has ended.
    position.NormRes = index;
    try {
        index->Build(*state.R_POZ_C_Table);
    } catch (const std::exception& e) {
        // No index rather than one that counts nothing: the cells stay empty, not 0.
        position.NormRes.reset();
        ui::messageBox(QString::fromStdString(e.what()), ui::applicationTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
    }
}

// The pointer belongs to the position state and is void after the next RebuildNormRes, so it
// should be fetched anew for each use. Null means that no index matches the table as it is now,
// which differs from a count of 0.
const TNormRes* CurrentNormRes(TForm1& form)
{
    const TNormRes* index = PartOf<PositionState>(form).NormRes.get();
    const MainWindowState& state = PartOf<MainWindowState>(form);
    if (!index || !state.R_POZ_C_Table || !index->IsCurrent(*state.R_POZ_C_Table))
        return nullptr;
    return index;
}
