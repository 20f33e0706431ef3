#include "core/TGenKey32.h"

#include "platform/base/Exceptions.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::uint64_t kFirstKeyByte = 0x11;
constexpr std::uint64_t kBase = 0x100 - kFirstKeyByte; // 239 byte values a place

std::uint64_t repeated(int width, std::uint64_t byte)
{
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i)
        v = v << 8 | byte;
    return v;
}

} // namespace

TGenKey32::TGenKey32(int width, bool fillGaps, std::uint32_t reserved)
    : m_width(width), m_fillGaps(fillGaps), m_reserved(reserved)
{
    if (width < 1 || width > 4)
        throw std::invalid_argument("TGenKey32: width must be 1 to 4");
    if (reserved > 0)
        m_start = reserved <= Count() ? ValueOf(reserved - 1) : std::uint32_t(repeated(width, 0xFF));
    m_current = 16;
}

std::uint64_t TGenKey32::Count() const
{
    std::uint64_t n = 1;
    for (int i = 0; i < m_width; ++i)
        n *= kBase;
    return n - 1; // less the all-blank value
}

bool TGenKey32::InScheme(std::uint32_t v) const
{
    if (v > repeated(m_width, 0xFF) || v == repeated(m_width, 0x20))
        return false;
    for (int i = 0; i < m_width; ++i, v >>= 8) {
        if ((v & 0xFF) < kFirstKeyByte)
            return false;
    }
    return true;
}

std::uint64_t TGenKey32::CeilOrdinal(std::uint64_t v) const
{
    const std::uint64_t last = repeated(m_width, 0xFF);
    if (v > last)
        return Count();
    // Lift the highest byte below 0x11, and every byte under it, to 0x11.
    for (int i = m_width - 1; i >= 0; --i) {
        const int shift = 8 * i;
        if (((v >> shift) & 0xFF) < kFirstKeyByte) {
            const std::uint64_t mask = (std::uint64_t(1) << (shift + 8)) - 1;
            v = (v & ~mask) | repeated(i + 1, kFirstKeyByte);
            break;
        }
    }
    std::uint64_t raw = 0;
    for (int i = m_width - 1; i >= 0; --i)
        raw = raw * kBase + (((v >> (8 * i)) & 0xFF) - kFirstKeyByte);
    // The all-blank value has no ordinal: values above it move down by one,
    // and its own ceiling is the value after it.
    return v > repeated(m_width, 0x20) ? raw - 1 : raw;
}

std::uint32_t TGenKey32::ValueOf(std::uint64_t ordinal) const
{
    const std::uint64_t blank = repeated(m_width, 0x20);
    std::uint64_t raw = ordinal;
    if (ordinal >= CeilOrdinal(blank))
        ++raw;
    std::uint64_t v = 0;
    for (int i = 0; i < m_width; ++i, raw /= kBase)
        v |= (raw % kBase + kFirstKeyByte) << (8 * i);
    return std::uint32_t(v);
}

std::uint32_t TGenKey32::Successor(std::uint32_t v) const
{
    const std::uint64_t next = CeilOrdinal(std::uint64_t(v) + 1);
    return next < Count() ? ValueOf(next) : 0;
}

void TGenKey32::AddUsedKey(QByteArrayView key)
{
    if (std::all_of(key.begin(), key.end(), [](char c) { return c == ' '; }))
        return;
    m_used.push_back(KeyTextToNumber(key));
    m_prepared = false;
}

QByteArray TGenKey32::NextKey()
{
    if (!m_prepared)
        Prepare();
    if (m_fillGaps && !m_free.empty()) {
        Gap& gap = m_free.front();
        const std::uint32_t value = ValueOf(gap.first);
        if (gap.first == gap.last)
            m_free.pop_front();
        else
            ++gap.first;
        return NumberToKeyText(value);
    }
    const std::uint32_t next = Successor(m_current);
    if (next == 0)
        throw EBaseLocExcept(QStringLiteral("Переполнение генератора значений ключевых полей"));
    m_current = next;
    return NumberToKeyText(next);
}

void TGenKey32::Reset()
{
    m_prepared = false;
    m_current = m_start;
    m_free.clear();
    m_used.clear();
}

std::uint32_t TGenKey32::KeyTextToNumber(QByteArrayView key) const
{
    if (key.size() < m_width)
        throw std::out_of_range("TGenKey32: key text shorter than the key width");
    std::uint32_t v = 0;
    for (int i = 0; i < m_width; ++i)
        v = v << 8 | static_cast<unsigned char>(key[i]);
    return v;
}

QByteArray TGenKey32::NumberToKeyText(std::uint32_t value) const
{
    QByteArray text(m_width, Qt::Uninitialized);
    for (int i = m_width - 1; i >= 0; --i, value >>= 8)
        text[i] = char(value & 0xFF);
    return text;
}

void TGenKey32::CloseGap(std::uint64_t ordinal)
{
    auto gap = std::lower_bound(m_free.begin(), m_free.end(), ordinal,
                                [](const Gap& g, std::uint64_t o) { return g.last < o; });
    if (gap == m_free.end() || gap->first > ordinal)
        return;
    if (gap->first == gap->last) {
        m_free.erase(gap);
    } else if (gap->first == ordinal) {
        ++gap->first;
    } else if (gap->last == ordinal) {
        --gap->last;
    } else {
        const Gap upper{ordinal + 1, gap->last};
        gap->last = ordinal - 1;
        m_free.insert(gap + 1, upper);
    }
}

void TGenKey32::Prepare()
{
    if (!m_used.empty()) {
        std::sort(m_used.begin(), m_used.end());
        m_used.erase(std::unique(m_used.begin(), m_used.end()), m_used.end());
        if (m_fillGaps) {
            // Keys registered after drawing may fall into gaps found before.
            for (const std::uint32_t u : m_used) {
                if (InScheme(u))
                    CloseGap(CeilOrdinal(u));
            }
            // The values between the ones passed so far and each key above them.
            std::uint64_t walk = CeilOrdinal(std::uint64_t(std::max(m_current, m_start)) + 1);
            for (const std::uint32_t u : m_used) {
                const std::uint64_t below = CeilOrdinal(u); // ordinals under it are values below u
                if (walk < below)
                    m_free.push_back({walk, below - 1});
                walk = std::max(walk, InScheme(u) ? below + 1 : below);
            }
        }
        // Never below a value already passed, so nothing is handed out twice.
        m_current = std::max(m_current, m_used.back());
        m_used.clear();
    }
    if (m_current < m_start)
        m_current = m_start;
    m_prepared = true;
}
