/*
 * Converts between row numbers and record numbers by arithmetic, without moving the cursor. With
 * no active tag a row is the record number less one; with one, a row is an ordinal in the tag
 * counted from the ordinal of the range's low end. The row functions rely on Positional() having
 * returned true for the handle's present view.
 */
#include "platform/dbf/RowPositions.h"

#include "platform/dbf/Table.h"

namespace dbf {
namespace {

// The entry at ordinal `n` of the tag, end() past the last. Blocks are walked
// by their sizes (prior() of a block's successor is its last entry).
Tag::Pos posAt(const Tag& tag, qint64 n)
{
    if (n < 0)
        return tag.end();
    const int blocks = tag.end().block;
    // With blocks of 3 and 4 entries, n = 5 skips block 0, becomes 2 and yields index 2 of block
    // 1.
    for (int b = 0; b < blocks; ++b) {
        const qint64 size = qint64(tag.prior(Tag::Pos{b + 1, 0}).idx) + 1;
        if (n < size)
            return Tag::Pos{b, int(n)};
        n -= size;
    }
    return tag.end();
}

} // namespace

bool RowPositions::Positional(Table& table)
{
    table.requireActive();
    if (table.m_filtered && table.m_filter)
        return false;
    // Without a tag one deleted record would shift the rows after it against their record numbers,
    // so both counts must agree.
    return table.m_tag || table.m_store->liveCount() == qint64(table.m_store->recordCount());
}

quint32 RowPositions::RecNoAt(Table& table, qint64 row)
{
    table.requireActive();
    if (row < 0)
        return 0;
    if (!table.m_tag) {
        const qint64 count = table.m_store->recordCount();
        return row < count ? quint32(row + 1) : 0;
    }
    const Tag& tag = *table.m_tag;
    const qint64 n = tag.ordinal(table.rangeLow()) + row;
    // rangeHigh() is exclusive: an ordinal equal to its own is already outside.
    if (n >= tag.ordinal(table.rangeHigh()))
        return 0;
    const Tag::Pos p = posAt(tag, n);
    return tag.isEnd(p) ? 0 : tag.recAt(p);
}

qint64 RowPositions::RowOf(Table& table, quint32 recNo)
{
    table.requireActive();
    if (!table.visible(recNo))
        return -1;
    if (!table.m_tag)
        return qint64(recNo) - 1;
    const Tag& tag = *table.m_tag;
    const Tag::Pos p = tag.find(tag.keyOf(recNo), recNo);
    return tag.isEnd(p) ? -1 : tag.ordinal(p) - tag.ordinal(table.rangeLow());
}

qint64 RowPositions::OrderOf(Table& table, quint32 recNo)
{
    table.requireActive();
    if (recNo == 0 || recNo > table.m_store->recordCount() || table.recordBytes(recNo)[0] == kDeletedFlag)
        return -1;
    if (!table.m_tag)
        return recNo;
    const Tag& tag = *table.m_tag;
    const Tag::Pos p = tag.find(tag.keyOf(recNo), recNo);
    return tag.isEnd(p) ? -1 : tag.ordinal(p);
}

quint64 RowPositions::ChangeCount(const Table& table)
{
    table.requireActive();
    return table.m_store->generation();
}

} // namespace dbf
