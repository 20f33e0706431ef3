#pragma once
// CcFullCode: one code kept in its three forms at once: the printable code,
// the packed parts and the decomposed parts (for the code ranges of the base
// adjustments editor).

#include "core/CcKodSplit.h"
#include "core/ClGetKod.h"
#include "platform/base/Exceptions.h"

class ExCcFullCode_error : public ELocException {
public:
    using ELocException::ELocException;
};

class CcFullCode {
public:
    // base4: take typed codes of kind "4" apart by the library's decomposition
    // alone; baseType 0 means not set, and every setter then throws.
    CcFullCode(const TCommonDLL& dll, bool base4, char baseType);
    virtual ~CcFullCode() = default;

    // An empty code changes nothing.
    void SetFullCode(const Str::CStr& code);
    // Four packed parts; all blank empties the full code only.
    void SetParts(const Str::CStr& tip, const Str::CStr& sbor, const Str::CStr& tabl, const Str::CStr& poz);
    void SetSplit(const CcKodSplit& packed);

    Str::CStr GetFullCode() const { return m_fullCode; }
    CcKodSplit GetPackedSplit() const { return m_packed; }

private:
    void CheckType() const;
    static void Store(CcKodSplit& split, const ClGetKod::Parts& parts);

    bool m_base4;
    ClGetKod m_parser;
    char m_baseType;
    CcKodSplit m_split;
    CcKodSplit m_packed;
    Str::CStr m_fullCode;
};
