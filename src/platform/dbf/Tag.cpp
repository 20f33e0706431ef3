#include "platform/dbf/Tag.h"

#include "platform/base/HugePages.h"
#include "platform/dbf/DbfError.h"

#include <algorithm>
#include <bit>

namespace dbf {
namespace {

constexpr size_t kBlockTarget = 1024;
constexpr size_t kBlockMax = 2 * kBlockTarget;

} // namespace

KeyExpr KeyExpr::parse(const QString& expression, const Header& header)
{
    KeyExpr k;
    const QStringList names = expression.split(u'+');
    for (const QString& raw : names) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            throw DbfError(ErrorKind::Syntax, QStringLiteral("Invalid index expression \"%1\"").arg(expression));
        const int field = header.indexOf(name.toLatin1());
        if (field < 0)
            throw DbfError(ErrorKind::NotFound,
                           QStringLiteral("Field \"%1\" of index expression \"%2\" not found").arg(name, expression));
        const FieldDef& f = header.fields[field];
        if (f.isNumeric()) {
            if (names.size() != 1)
                throw DbfError(ErrorKind::Syntax,
                               QStringLiteral("Numeric field %1 cannot be joined in \"%2\"").arg(name, expression));
            k.m_numeric = true;
            k.m_numericWidth = f.width;
            k.m_parts.append(Part{field, f.offset, 8});
            k.m_keyLength = 8;
            return k;
        }
        k.m_parts.append(Part{field, f.offset, f.width});
        k.m_keyLength += f.width;
    }
    return k;
}

int KeyExpr::partOfField(int field) const
{
    for (int i = 0; i < m_parts.size(); ++i)
        if (m_parts[i].field == field)
            return i;
    return -1;
}

int KeyExpr::prefixLength(int parts) const
{
    int len = 0;
    for (int i = 0; i < parts && i < m_parts.size(); ++i)
        len += m_parts[i].width;
    return len;
}

void encodeNumberKey(double value, char* out)
{
    if (value == 0.0)
        value = 0.0; // -0 sorts with 0
    quint64 bits = std::bit_cast<quint64>(value);
    bits = (bits & 0x8000000000000000ULL) ? ~bits : (bits | 0x8000000000000000ULL);
    for (int i = 0; i < 8; ++i)
        out[i] = char((bits >> (56 - 8 * i)) & 0xFF);
}

void KeyExpr::compute(const char* record, char* out) const
{
    if (m_numeric) {
        const Part& p = m_parts.front();
        encodeNumberKey(parseNumber(QByteArrayView(record + p.offset, m_numericWidth)), out);
        return;
    }
    for (const Part& p : m_parts) {
        std::memcpy(out, record + p.offset, size_t(p.width));
        out += p.width;
    }
}

namespace {

// The first 12 key bytes as two integers (hi: bytes 0-7, lo: bytes 8-11), so that
// items compare and sort as numbers; longer keys compare the rest by bytes.
struct SortItem {
    quint64 hi;
    quint32 lo;
    quint32 recno;
};
constexpr int kItemKeyBytes = 12;

struct Scratch {
    BuildBuffers buffers;
    std::vector<SortItem> items;
    std::vector<SortItem> sorted;
    std::vector<char> keys; // the key buffer of a tag dropped, for the next tag built
};

// Large buffers read and written out of order (the sort's) go on huge pages
// where the system gives them on request: a pass of the sort writes to a
// thousand places at once, more pages than the address cache holds.
template <class T> void reserveLarge(std::vector<T>& v, size_t n)
{
    if (v.capacity() < n)
        ReserveOnHugePages(v, n);
}

Scratch& scratch()
{
    thread_local Scratch s;
    return s;
}

} // namespace

BuildBuffers& buildBuffers()
{
    return scratch().buffers;
}

Tag::Tag(QString name, QString expression, KeyExpr key)
    : m_name(std::move(name)), m_expression(std::move(expression)), m_key(std::move(key))
{
}

Tag::~Tag()
{
    std::vector<char>& spare = scratch().keys;
    if (m_keys.capacity() > spare.capacity())
        spare.swap(m_keys);
}

void Tag::resize(quint32 recordCount)
{
    const size_t bytes = size_t(recordCount) * size_t(keyLength());
    std::vector<char>& spare = scratch().keys;
    if (m_keys.empty() && bytes > m_keys.capacity() && spare.capacity() > m_keys.capacity()) {
        m_keys.swap(spare);
        m_keys.clear();
    }
    m_keys.resize(bytes);
}

namespace {

SortItem itemOf(const char* key, int len, quint32 recno)
{
    unsigned char buf[16] = {};
    std::memcpy(buf, key, size_t(std::min(len, kItemKeyBytes)));
    quint64 hi;
    quint32 lo;
    std::memcpy(&hi, buf, 8);
    std::memcpy(&lo, buf + 8, 4);
    return SortItem{__builtin_bswap64(hi), __builtin_bswap32(lo), recno};
}

// Stable LSD radix sort on digits of up to 11 bits of the top keyBits of the 96 bits
// the items hold, least significant first; items start in record order, so equal
// keys keep it.
// One read of the items counts every digit; digits that every item shares
// (constant fields, the blank padding) are skipped.
void radixSort(std::vector<SortItem>& items, std::vector<SortItem>& tmp, int keyBits)
{
    constexpr int kMaxBits = 11;
    const int passes = (keyBits + kMaxBits - 1) / kMaxBits;
    // The passes take digits of equal width: fewer buckets sort faster.
    const int bits = (keyBits + passes - 1) / passes;
    const quint32 kBuckets = 1u << bits;
    // Pass p takes the digit ending keyBits - bits * p bits from the top of
    // the 96-bit value hi:lo, that is `shift` bits above its bottom.
    int shift[(8 * kItemKeyBytes + kMaxBits - 1) / kMaxBits];
    for (int p = 0; p < passes; ++p)
        shift[p] = 96 - keyBits + bits * p;
    auto digitOf = [kBuckets](const SortItem& it, int s) {
        const quint64 v = s >= 32 ? it.hi >> (s - 32) : (it.hi << (32 - s)) | (quint64(it.lo) >> s);
        return quint32(v & (kBuckets - 1));
    };
    std::vector<quint32> count(size_t(passes) * kBuckets);
    for (const SortItem& it : items)
        for (int p = 0; p < passes; ++p)
            ++count[size_t(p) * kBuckets + digitOf(it, shift[p])];
    reserveLarge(tmp, items.size());
    tmp.resize(items.size());
    for (int p = 0; p < passes; ++p) {
        quint32* c = count.data() + size_t(p) * kBuckets;
        if (c[digitOf(items.front(), shift[p])] == items.size())
            continue;
        quint32 sum = 0;
        for (quint32 d = 0; d < kBuckets; ++d) {
            const quint32 n = c[d];
            c[d] = sum;
            sum += n;
        }
        const int s = shift[p];
        for (const SortItem& it : items)
            tmp[c[digitOf(it, s)]++] = it;
        items.swap(tmp);
    }
}

// Bits that every item shares cannot order them. When the bits that differ fit
// in 64, they are packed together at the top of hi (lo cleared), so the sort
// makes fewer passes: codes of digits differ in four bits of each byte. Keeps
// the order of the items' keys; returns the bits left to sort on.
int squeeze(std::vector<SortItem>& items, int keyBits)
{
    quint64 varyHi = 0;
    quint32 varyLo = 0;
    const SortItem first = items.front();
    for (const SortItem& it : items) {
        varyHi |= it.hi ^ first.hi;
        varyLo |= it.lo ^ first.lo;
    }
    const int bits = std::popcount(varyHi) + std::popcount(varyLo);
    if (bits == 0 || bits > 64 || (bits + 10) / 11 >= (keyBits + 10) / 11)
        return keyBits;
    // The bytes of hi and of lo with a differing bit: where they are, where
    // their differing bits go in the packed value (from its top), and those
    // bits for every value of the byte.
    struct Byte {
        int from;
        int to;
        quint8 packed[256];
    };
    std::vector<Byte> hiBytes, loBytes;
    int to = 64;
    for (int at = 88; at >= 0; at -= 8) {
        const quint8 mask = quint8(at >= 32 ? varyHi >> (at - 32) : varyLo >> at);
        if (mask == 0)
            continue;
        to -= std::popcount(mask);
        Byte b{at >= 32 ? at - 32 : at, to, {}};
        for (int v = 0; v < 256; ++v) {
            int out = 0;
            for (int bit = 7; bit >= 0; --bit)
                if (mask >> bit & 1)
                    out = out << 1 | (v >> bit & 1);
            b.packed[v] = quint8(out);
        }
        (at >= 32 ? hiBytes : loBytes).push_back(b);
    }
    for (SortItem& it : items) {
        quint64 packed = 0;
        for (const Byte& b : hiBytes)
            packed |= quint64(b.packed[quint8(it.hi >> b.from)]) << b.to;
        for (const Byte& b : loBytes)
            packed |= quint64(b.packed[quint8(it.lo >> b.from)]) << b.to;
        it.hi = packed;
        it.lo = 0;
    }
    return bits;
}

} // namespace

void Tag::build(const std::vector<quint32>& live)
{
    const int len = keyLength();
    m_blocks.clear();
    m_blocks.reserve(live.size() / kBlockTarget + 1);
    auto fill = [this](size_t count, auto recnoAt) {
        for (size_t i = 0; i < count; i += kBlockTarget) {
            const size_t n = std::min(kBlockTarget, count - i);
            std::vector<quint32> block(n);
            for (size_t j = 0; j < n; ++j)
                block[j] = recnoAt(i + j);
            m_blocks.push_back(std::move(block));
        }
    };
    // Tables are often written in the order of their main key: then the
    // records are in order already and neither the sort nor its memory (16
    // bytes a record, fresh pages for a large table) is needed.
    bool ordered = true;
    for (size_t i = 1; i < live.size() && ordered; ++i)
        ordered = std::memcmp(keyOf(live[i - 1]), keyOf(live[i]), size_t(len)) <= 0;
    if (ordered) {
        fill(live.size(), [&](size_t i) { return live[i]; });
    } else {
        std::vector<SortItem>& items = scratch().items;
        items.clear();
        reserveLarge(items, live.size());
        for (quint32 r : live)
            items.push_back(itemOf(keyOf(r), len, r));
        if (len <= kItemKeyBytes) {
            radixSort(items, scratch().sorted, squeeze(items, 8 * len));
        } else {
            const size_t rest = size_t(len - kItemKeyBytes);
            std::sort(items.begin(), items.end(), [this, rest](const SortItem& a, const SortItem& b) {
                if (a.hi != b.hi)
                    return a.hi < b.hi;
                if (a.lo != b.lo)
                    return a.lo < b.lo;
                const int c = std::memcmp(keyOf(a.recno) + kItemKeyBytes, keyOf(b.recno) + kItemKeyBytes, rest);
                return c != 0 ? c < 0 : a.recno < b.recno;
            });
        }
        fill(items.size(), [&](size_t i) { return items[i].recno; });
    }
    m_size = qint64(live.size());
    ++m_generation;
}

template <class Before> Tag::Pos Tag::partition(Before before) const
{
    auto firstBlock = std::partition_point(m_blocks.begin(), m_blocks.end(),
                                           [&](const std::vector<quint32>& b) { return before(b.back()); });
    if (firstBlock == m_blocks.end())
        return end();
    auto it = std::partition_point(firstBlock->begin(), firstBlock->end(), before);
    return Pos{int(firstBlock - m_blocks.begin()), int(it - firstBlock->begin())};
}

Tag::Pos Tag::lowerBound(const char* key, int len) const
{
    return partition([&](quint32 r) { return compareEntry(r, key, len) < 0; });
}

Tag::Pos Tag::upperBound(const char* key, int len) const
{
    return partition([&](quint32 r) { return compareEntry(r, key, len) <= 0; });
}

Tag::Pos Tag::after(const char* key, quint32 recno) const
{
    const int len = keyLength();
    return partition([&](quint32 r) {
        const int c = compareEntry(r, key, len);
        return c < 0 || (c == 0 && r <= recno);
    });
}

Tag::Pos Tag::before(const char* key, quint32 recno) const
{
    const int len = keyLength();
    const Pos p = partition([&](quint32 r) {
        const int c = compareEntry(r, key, len);
        return c < 0 || (c == 0 && r < recno);
    });
    return prior(p);
}

Tag::Pos Tag::find(const char* key, quint32 recno) const
{
    const int len = keyLength();
    const Pos p = partition([&](quint32 r) {
        const int c = compareEntry(r, key, len);
        return c < 0 || (c == 0 && r < recno);
    });
    if (isEnd(p) || recAt(p) != recno)
        return end();
    return p;
}

Tag::Pos Tag::next(Pos p) const
{
    if (isEnd(p))
        return p;
    if (size_t(p.idx + 1) < m_blocks[size_t(p.block)].size())
        return Pos{p.block, p.idx + 1};
    return Pos{p.block + 1, 0};
}

Tag::Pos Tag::prior(Pos p) const
{
    if (isEnd(p))
        return last();
    if (p.idx > 0)
        return Pos{p.block, p.idx - 1};
    if (p.block > 0)
        return Pos{p.block - 1, int(m_blocks[size_t(p.block - 1)].size()) - 1};
    return end();
}

Tag::Pos Tag::last() const
{
    if (m_blocks.empty())
        return end();
    return Pos{int(m_blocks.size()) - 1, int(m_blocks.back().size()) - 1};
}

qint64 Tag::ordinal(Pos p) const
{
    qint64 n = 0;
    const int blocks = std::min(p.block, int(m_blocks.size()));
    for (int b = 0; b < blocks; ++b)
        n += qint64(m_blocks[size_t(b)].size());
    return isEnd(p) ? n : n + p.idx;
}

void Tag::insert(quint32 recno)
{
    const int len = keyLength();
    const char* key = keyOf(recno);
    if (m_blocks.empty()) {
        m_blocks.push_back({recno});
    } else {
        Pos p = partition([&](quint32 r) {
            const int c = compareEntry(r, key, len);
            return c < 0 || (c == 0 && r < recno);
        });
        if (isEnd(p))
            p = Pos{int(m_blocks.size()) - 1, int(m_blocks.back().size())};
        auto& block = m_blocks[size_t(p.block)];
        block.insert(block.begin() + p.idx, recno);
        splitIfLarge(p.block);
    }
    ++m_size;
    ++m_generation;
}

void Tag::remove(quint32 recno)
{
    const Pos p = find(keyOf(recno), recno);
    if (isEnd(p))
        return;
    auto& block = m_blocks[size_t(p.block)];
    block.erase(block.begin() + p.idx);
    if (block.empty())
        m_blocks.erase(m_blocks.begin() + p.block);
    --m_size;
    ++m_generation;
}

void Tag::splitIfLarge(int b)
{
    auto& block = m_blocks[size_t(b)];
    if (block.size() <= kBlockMax)
        return;
    std::vector<quint32> upper(block.begin() + long(kBlockTarget), block.end());
    block.resize(kBlockTarget);
    m_blocks.insert(m_blocks.begin() + b + 1, std::move(upper));
}

QStringList Tag::check(const std::vector<quint32>& live) const
{
    QStringList problems;
    if (m_size != qint64(live.size()))
        problems
            << QStringLiteral("tag %1 holds %2 entries for %3 live records").arg(m_name).arg(m_size).arg(live.size());
    std::vector<quint32> seen;
    seen.reserve(size_t(m_size));
    const int len = keyLength();
    bool first = true;
    quint32 prev = 0;
    for (Pos p = begin(); !isEnd(p); p = next(p)) {
        const quint32 r = recAt(p);
        if (!first) {
            const int c = std::memcmp(keyOf(prev), keyOf(r), size_t(len));
            if (c > 0 || (c == 0 && prev >= r)) {
                problems << QStringLiteral("tag %1 out of order at record %2").arg(m_name).arg(r);
                break;
            }
        }
        first = false;
        prev = r;
        seen.push_back(r);
    }
    for (const auto& b : m_blocks)
        if (b.empty())
            problems << QStringLiteral("tag %1 has an empty block").arg(m_name);
    std::sort(seen.begin(), seen.end());
    if (seen != live)
        problems << QStringLiteral("tag %1 does not list exactly the live records").arg(m_name);
    return problems;
}

} // namespace dbf
