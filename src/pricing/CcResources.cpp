#include "pricing/CcResources.h"

#include <algorithm>
#include <new>

namespace LocalSmetaCalculation {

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
    if (this != &other) {
        CcResources copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CcResources::CcResources(CcResources&& other) noexcept
    : m_lines(std::move(other.m_lines)), m_blocks(std::move(other.m_blocks)), m_blockUsed(other.m_blockUsed),
      m_blockSize(other.m_blockSize)
{
    other.m_lines.clear();
    other.m_blocks.clear();
    other.m_blockUsed = other.m_blockSize = 0;
}

CcResources& CcResources::operator=(CcResources&& other) noexcept
{
    if (this != &other) {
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
    for (CcResource* line : m_lines)
        line->~CcResource();
    m_lines.clear();
    m_blocks.clear();
    m_blockUsed = m_blockSize = 0;
}

void CcResources::BlockFree::operator()(void* block) const
{
    ::operator delete(block, std::align_val_t(alignof(CcResource)));
}

void CcResources::outOfRange()
{
    throw CcExc_ResourcesOutOfRange();
}

void* CcResources::place()
{
    if (m_blockUsed == m_blockSize) {
        const int size = m_blockSize == 0 ? 4 : std::min(m_blockSize * 2, 32);
        m_blocks.emplace_back(::operator new(sizeof(CcResource) * size_t(size), std::align_val_t(alignof(CcResource))));
        m_blockSize = size;
        m_blockUsed = 0;
    }
    return static_cast<char*>(m_blocks.back().get()) + sizeof(CcResource) * size_t(m_blockUsed);
}

void CcResources::reserveOne()
{
    if (m_lines.size() == m_lines.capacity())
        m_lines.reserve(std::max<size_t>(8, m_lines.capacity() * 2));
}

void CcResources::RemoveLast()
{
    if (m_lines.empty())
        outOfRange();
    CcResource* last = m_lines.back();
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
    CcResource* made = new (place()) CcResource(std::forward<Line>(line));
    ++m_blockUsed;
    m_lines.insert(m_lines.begin() + at, made);
    return *made;
}

CcResource& CcResources::Set(int position, const CcResource& resource)
{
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
    for (int i = 0; i <= start && i < n; ++i) {
        if (CcKodSplit::IsSameKod(m_lines[static_cast<size_t>(i)]->GetKodSplit(), asked))
            return m_lines[static_cast<size_t>(i)];
    }
    return nullptr;
}

} // namespace LocalSmetaCalculation
