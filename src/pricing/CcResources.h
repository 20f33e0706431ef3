#pragma once
// Element lists: CcResources, the resource lines of a norm (and the
// labour-norm list of an estimate) by position 0 .. Count()-1; CcSmetaElements,
// the element pointers of an estimate in line order (not owned).
//
// A line keeps its address while it is in the list (insertions move
// pointers, not lines). A position outside the list throws the list's error
// and changes nothing. A list assigned from one of its own length keeps its
// lines and assigns each in turn (what a copy of the other would hold; a
// failure leaves some lines assigned); otherwise it becomes a copy. The lines are made in blocks that grow from 4 to 32
// lines, so a norm's lines cost a few allocations, not one a line; a list
// that goes gives its blocks to the thread it goes on, which keeps a few of
// each size for the next lists it makes (at most about 2 MB), so building
// norm after norm does not hand the memory back to the system and fault it
// in again.

#include "core/CTArray.h"
#include "core/CcExc.h"
#include "pricing/CcResource.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace LocalSmetaCalculation {

class CcResources {
public:
    CcResources() = default;
    CcResources(const CcResources& other);
    CcResources& operator=(const CcResources& other);
    CcResources(CcResources&& other) noexcept;
    CcResources& operator=(CcResources&& other) noexcept;
    ~CcResources() { Clear(); }

    int Count() const { return static_cast<int>(m_lines.size()); }
    // Room for the places of count lines, so the list of them grows no more.
    void Reserve(int count) { m_lines.reserve(static_cast<size_t>(std::max(count, 0))); }
    // A missing position throws CcExc_ResourcesOutOfRange.
    CcResource& Get(int position) { return const_cast<CcResource&>(std::as_const(*this).Get(position)); }
    const CcResource& Get(int position) const
    {
        if (position < 0 || position >= Count())
            outOfRange();
        return *m_lines[static_cast<size_t>(position)];
    }
    // The line at the position becomes a copy; position Count() appends.
    CcResource& Set(int position, const CcResource& resource);
    // A copy at the position (-1: at the end), the later lines moved up; a
    // line handed over is moved in.
    CcResource& Insert(const CcResource& resource, int position = -1);
    CcResource& Insert(CcResource&& resource, int position = -1);
    // A line made at the end from the arguments.
    template <class... Args> CcResource& Emplace(Args&&... args)
    {
        reserveOne();
        CcResource* made = new (place()) CcResource(std::forward<Args>(args)...);
        ++m_blockUsed;
        m_lines.push_back(made);
        return *made;
    }
    // Destroys the line just made at the end (Emplace, Insert at the end),
    // giving its room back; any other line throws the list's error.
    void RemoveLast();
    // The first line whose code equals the split code (part 1 compared in
    // upper case, the occurrence number not), searching from the start (taken
    // as 0 outside the list) to the end and then from 0 up to the start.
    CcResource* FindBySplit(const CcKodSplit& split, int start) const;
    void Clear();

private:
    [[noreturn]] static void outOfRange();
    // Room for one more line in the last block.
    void* place()
    {
        if (m_blockUsed == m_blockSize)
            newBlock();
        return static_cast<char*>(m_blocks.back().get()) + sizeof(CcResource) * size_t(m_blockUsed);
    }
    void newBlock();
    void reserveOne()
    {
        if (m_lines.size() == m_lines.capacity())
            m_lines.reserve(std::max<size_t>(8, m_lines.capacity() * 2));
    }
    template <class Line> CcResource& insert(Line&& line, int position);

    struct BlockFree {
        int lines = 0; // the block's room
        void operator()(void* block) const;
    };
    std::vector<CcResource*> m_lines;
    std::vector<std::unique_ptr<void, BlockFree>> m_blocks;
    int m_blockUsed = 0; // lines made in the last block
    int m_blockSize = 0; // lines it has room for
};

class CcSmetaElements : public CTArray<CcSmetaElement*, const CcSmetaElement*> {
public:
    // An index past the end throws CcExc_SmetaElementsOutOfRange.
    bool OutOfRange() override { throw CcExc_SmetaElementsOutOfRange(); }
};

} // namespace LocalSmetaCalculation
