#pragma once
// The resource of the collection print model, as far as its order goes: the
// print model's sorts of resources order them by code.

#include "core/CStr.h"

namespace PrintSbor {

class CResource {
public:
    Str::CStr Kod;

    // The codes in the byte order of their 1251 text.
    bool operator<(const CResource& other) const { return Kod < other.Kod; }
};

} // namespace PrintSbor
