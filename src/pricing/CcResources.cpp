/*
 * Builds resource lines in place inside raw blocks, while a separate vector of pointers holds
 * their order, so an insertion shifts pointers and never a line. A new line first gets room for
 * its pointer, then a place in the last block, then its construction, and only then are the count
 * and the pointer updated, so an earlier throw leaves the existing lines as they were. Clear runs
 * the destructors by hand, then lets the blocks go through BlockFree to a per-thread BlockCache,
 * where newBlock looks first for its next one.
 */
#include "pricing/CcResources.h"

#include <algorithm>
#include <new>

namespace LocalSmetaCalculation {

namespace {

// Blocks of 4, 8, 16 and 32 lines kept by a thread for its next lists.
class BlockCache {
public:
    ~BlockCache()
    {
        // Kept outside the object, because a list destroyed later on this thread must not reach a
        // cache whose lifetime has ended; Take and Give test it before calling instance().
        gone = true;
        for (int c = 0; c < kSizes; ++c) {
            for (int i = 0; i < m_count[c]; ++i)
                release(m_blocks[c][i]);
        }
    }
    static void* Take(int lines)
    {
        const int c = sizeClass(lines);
        if (!gone && c >= 0) {
            BlockCache& cache = instance();
            if (cache.m_count[c] > 0)
                return cache.m_blocks[c][--cache.m_count[c]];
        }
        // Raw memory only: the list constructs the lines. The aligned form must stay matched with
        // the aligned delete in release.
        return ::operator new(sizeof(CcResource) * size_t(lines), std::align_val_t(alignof(CcResource)));
    }
    static void Give(void* block, int lines)
    {
        const int c = sizeClass(lines);
        if (!gone && c >= 0) {
            BlockCache& cache = instance();
            if (cache.m_count[c] < kKept[c]) {
                cache.m_blocks[c][cache.m_count[c]++] = block;
                return;
            }
        }
        release(block);
    }

private:
    static constexpr int kSizes = 4;
    // No entry may exceed kMostKept, the width of each row of m_blocks.
    static constexpr int kKept[kSizes] = {4, 4, 4, 16};
    static constexpr int kMostKept = 16;
    static int sizeClass(int lines)
    {
        switch (lines) {
        case 4:
            return 0;
        case 8:
            return 1;
        case 16:
            return 2;
        case 32:
            return 3;
        default:
            return -1;
        }
    }
    static void release(void* block) { ::operator delete(block, std::align_val_t(alignof(CcResource))); }
    static BlockCache& instance()
    {
        thread_local BlockCache cache;
        return cache;
    }
    // Set when the thread's cache is destroyed: lists that go later free their blocks.
    static thread_local bool gone;

    void* m_blocks[kSizes][kMostKept] = {};
    int m_count[kSizes] = {};
};

thread_local bool BlockCache::gone = false;

} // namespace

CcResources::CcResources(const CcResources& other)
{
    m_lines.reserve(other.m_lines.size());
    try {
        for (const CcResource* line : other.m_lines)
            insert(*line, -1);
    } catch (...) {
        Clear(); // the lines made so far: no destructor runs for a half-made list
        throw;
    }
}

CcResources& CcResources::operator=(const CcResources& other)
{
    if (this == &other)
        return *this;
    if (Count() != other.Count()) {
        // The copy is complete before this list is touched, so a failure while copying changes
        // nothing here.
        CcResources copy(other);
        *this = std::move(copy);
        return *this;
    }
    // Line by line in place: each line's storage kept, its accruals those
    // of a copy (none).
    for (size_t i = 0; i < m_lines.size(); ++i) {
        CcResource& line = *m_lines[i];
        line = *other.m_lines[i];
        if (line.GetNachis().Count() != 0)
            line.GetNachis().Clear();
    }
    return *this;
}

CcResources::CcResources(CcResources&& other) noexcept
    : m_lines(std::move(other.m_lines)), m_blocks(std::move(other.m_blocks)), m_blockUsed(other.m_blockUsed),
      m_blockSize(other.m_blockSize)
{
    other.m_lines.clear();
    other.m_blocks.clear();
    // With both at 0, place() in the emptied list asks for a new block instead of calling back()
    // on an empty m_blocks.
    other.m_blockUsed = other.m_blockSize = 0;
}

CcResources& CcResources::operator=(CcResources&& other) noexcept
{
    if (this != &other) {
        // Emptied first, so the swaps leave the other list empty; without the self test this would
        // destroy the lines being assigned.
        Clear();
        m_lines.swap(other.m_lines);
        m_blocks.swap(other.m_blocks);
        std::swap(m_blockUsed, other.m_blockUsed);
        std::swap(m_blockSize, other.m_blockSize);
    }
    return *this;
}

void CcResources::Clear()
{
    // The blocks do not know which lines they hold, so the destructors must run before the memory
    // goes.
    for (CcResource* line : m_lines)
        line->~CcResource();
    m_lines.clear();
    m_blocks.clear();
    m_blockUsed = m_blockSize = 0;
}

void CcResources::BlockFree::operator()(void* block) const
{
    BlockCache::Give(block, lines);
}

void CcResources::outOfRange()
{
    throw CcExc_ResourcesOutOfRange();
}

void CcResources::newBlock()
{
    // Sizes run 4, 8, 16, 32, 32, so 20 lines take three blocks with room for 28. A size unknown
    // to sizeClass would bypass the cache.
    const int size = m_blockSize == 0 ? 4 : std::min(m_blockSize * 2, 32);
    // Room for the block's owner first, so a block taken is never lost.
    if (m_blocks.size() == m_blocks.capacity())
        m_blocks.reserve(std::max<size_t>(8, m_blocks.capacity() * 2));
    m_blocks.emplace_back(BlockCache::Take(size), BlockFree{size});
    m_blockSize = size;
    m_blockUsed = 0;
}

void CcResources::RemoveLast()
{
    if (m_lines.empty())
        outOfRange();
    CcResource* last = m_lines.back();
    // The last line in order must also be the newest in the last block. After a third line is
    // inserted at position 0, the last in order is the second one made, so the call throws. With
    // blocks of 4 and 8, the fifth line can be removed, but then m_blockUsed is 0 and the fourth
    // cannot.
    const bool lastMade =
        m_blockUsed > 0 && last == static_cast<CcResource*>(m_blocks.back().get()) + (m_blockUsed - 1);
    if (!lastMade)
        outOfRange();
    m_lines.pop_back();
    last->~CcResource();
    --m_blockUsed;
}

template <class Line> CcResource& CcResources::insert(Line&& line, int position)
{
    const int at = position == -1 ? Count() : position;
    // Nothing below throws once the line is made.
    reserveOne();
    // If the constructor throws, m_blockUsed has not moved and the next line reuses this place.
    CcResource* made = new (place()) CcResource(std::forward<Line>(line));
    ++m_blockUsed;
    m_lines.insert(m_lines.begin() + at, made);
    return *made;
}

CcResource& CcResources::Set(int position, const CcResource& resource)
{
    // Unlike in Insert, -1 does not append here: it reaches Get and throws.
    if (position == Count())
        return Insert(resource, position);
    CcResource& line = Get(position);
    line = resource;
    return line;
}

CcResource& CcResources::Insert(const CcResource& resource, int position)
{
    if (position < -1 || position > Count())
        outOfRange();
    return insert(resource, position);
}

CcResource& CcResources::Insert(CcResource&& resource, int position)
{
    if (position < -1 || position > Count())
        outOfRange();
    return insert(std::move(resource), position);
}

CcResource* CcResources::FindBySplit(const CcKodSplit& split, int start) const
{
    CcKodSplit asked = split;
    asked.SetPart(1, Str::UpperCase(asked.GetPartText(1)));
    const int n = Count();
    if (start < 0 || start >= n)
        start = 0;
    for (int i = start; i < n; ++i) {
        if (CcKodSplit::IsSameKod(m_lines[static_cast<size_t>(i)]->GetKodSplit(), asked))
            return m_lines[static_cast<size_t>(i)];
    }
    // With 5 lines and start 3 the order is 3, 4, 0, 1, 2, 3. The test against n matters for an
    // empty list, where start is 0.
    for (int i = 0; i <= start && i < n; ++i) {
        if (CcKodSplit::IsSameKod(m_lines[static_cast<size_t>(i)]->GetKodSplit(), asked))
            return m_lines[static_cast<size_t>(i)];
    }
    return nullptr;
}

} // namespace LocalSmetaCalculation
