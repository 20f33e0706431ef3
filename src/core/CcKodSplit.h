#pragma once
// CcKodSplit: a code split into numbered text parts: 1 type letter, 2
// collection, 3 table, 4 position. A part never set reads as an empty text and
// is not inserted by reading; parts are set through Get(n).
//
// Parts that hold stored bytes (packed or decomposed key parts) keep them as
// the characters of code page 1251 (Str::CStr::fromAnsi), so toAnsi() gives
// the bytes back unchanged and the parts order by their bytes.

#include "core/CStr.h"
#include "core/CtValues.h"

class CcKodSplit : public CtValues<int, Str::CStr> {
public:
    CcKodSplit() = default;
    CcKodSplit(const CcKodSplit&) = default;
    CcKodSplit& operator=(const CcKodSplit&) = default;
    ~CcKodSplit() override = default;

    Str::CStr GetPartText(int part) const { return GetValue(part); }
};
