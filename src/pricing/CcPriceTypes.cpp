/*
 * Fills and compares the table of price types by kind, and builds the byte bounds that code
 * intervals are searched by.
 */
#include "pricing/CcPriceTypes.h"

namespace LocalSmetaCalculation {

unsigned char CcDefPriceTypes::Missing::Default()
{
    throw CcExc_DefPriceTypes();
}

bool CcDefPriceTypes::Contains(int kind) const
{
    return m_table.get() && m_table.get()->Contains(kind);
}

void CcDefPriceTypes::Set(int kind, unsigned char type)
{
    m_table.edit().SetValue(kind, type);
}

int CcDefPriceTypes::Count() const
{
    return m_table.get() ? m_table.get()->Count() : 0;
}

bool CcDefPriceTypes::operator==(const CcDefPriceTypes& other) const
{
    const Table empty;
    const Table* a = m_table.get();
    const Table* b = other.m_table.get();
    return (a ? *a : empty) == (b ? *b : empty);
}

// Parts are joined without separator or padding: "1" + "23" and "12" + "3" both give "123".
void CcCodeBounds::SetLowerBound(const Str::CStr& a, const Str::CStr& b, const Str::CStr& c)
{
    m_lower = (a + b + c).toAnsi();
}

// The bound itself belongs to the interval, but longer codes beginning with it do not: with "12",
// key "123" is past the end.
void CcCodeBounds::SetUpperBound(const Str::CStr& a, const Str::CStr& b, const Str::CStr& c)
{
    m_upper = (a + b + c).toAnsi();
}

} // namespace LocalSmetaCalculation
