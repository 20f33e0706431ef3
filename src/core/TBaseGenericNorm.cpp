#include "core/TBaseGenericNorm.h"

TBaseGenericNorm& TBaseGenericNorm::ClearFields(Str::CStr* table)
{
    for (int i = 0; i < m_fieldCount; ++i)
        table[i].clear();
    return *this;
}
