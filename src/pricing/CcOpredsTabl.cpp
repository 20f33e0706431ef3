/*
 * Tests the characters of one determinant row against combined codes, and keeps rows by letter in
 * a shared table. The table pointer can be null, which the reading methods treat as a table
 * without rows, while Set writes through edit(). Get relies on Find and turns its null into an
 * exception.
 */
#include "pricing/CcOpredsTabl.h"

#include "core/CcExc.h"

namespace LocalSmetaCalculation {

bool CcOpredRow::Has(short code) const
{
    const int position = code / 1000;
    if (position < 0)
        throw Exc_OutOfRange();
    // Read before the pair is checked, so a position past the end throws even for a code that
    // could never match.
    const int ch = At(static_cast<unsigned>(position));
    // 5032 gives position 5 and 32, a blank; -5 gives position 0 and -5, which matches nothing.
    const int asked = code - position * 1000;
    const auto oneOf = [asked](int first, int last) { return asked >= first && asked <= last; };
    bool known = false;
    switch (position) {
    case 0:
        known = asked == ' ' || asked == '1';
        break;
    case 1:
        known = asked == ' ' || oneOf('1', '3');
        break;
    case 2:
    case 3:
        known = asked == ' ';
        break;
    case 4:
        // ':' directly follows '9', so this takes the ten digits and ':'. A blank is not accepted:
        // 4032 is false even if the row holds one.
        known = oneOf('0', ':');
        break;
    case 5:
        known = asked == ' ' || oneOf('1', '5');
        break;
    case 6:
        known = asked == ' ' || oneOf('1', '2');
        break;
    case 7:
        known = asked == ' ' || oneOf('1', ':');
        break;
    case 8:
        known = asked == ' ' || asked == '1';
        break;
    default:
        break;
    }
    return known && ch == asked;
}

CcOpredRow CcOpredsTabl::Missing::Default()
{
    throw CcExc_OpredsOutOfRange();
}

const CcOpredRow& CcOpredsTabl::Get(unsigned char letter) const
{
    if (const CcOpredRow* row = Find(letter))
        return *row;
    // Never returns, so no row is needed after it.
    Missing::Default();
}

const CcOpredRow* CcOpredsTabl::Find(unsigned char letter) const
{
    return m_table.get() ? m_table.get()->find(letter) : nullptr;
}

void CcOpredsTabl::Set(unsigned char letter, const CcOpredRow& row)
{
    m_table.edit().SetValue(letter, row);
}

int CcOpredsTabl::Count() const
{
    return m_table.get() ? m_table.get()->Count() : 0;
}

bool CcOpredsTabl::operator==(const CcOpredsTabl& other) const
{
    // Stands in for a null table, so a cleared object equals one whose table has no rows.
    const Table empty;
    const Table* a = m_table.get();
    const Table* b = other.m_table.get();
    return (a ? *a : empty) == (b ? *b : empty);
}

} // namespace LocalSmetaCalculation
