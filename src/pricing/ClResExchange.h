#pragma once
// ClResExchange: one resource line of a rate as the main window hands it to
// the engine (code, split code, kind letter and four numbers as texts);
// ClResExchanges: the list of them, addressed by index.

#include "core/CStr.h"
#include "core/CcKodSplit.h"

#include <vector>

namespace LocalSmetaCalculation {

class ClResExchange {
public:
    void Set(const Str::CStr& kod, const CcKodSplit& split, unsigned char kindLetter, const Str::CStr& rashod,
             const Str::CStr& cena1, const Str::CStr& cena2, const Str::CStr& ztm);

    const Str::CStr& GetKod() const { return Kod; }
    unsigned char GetKindLetter() const { return KindLetter; }
    const Str::CStr& GetRashod() const { return Rashod; }
    const Str::CStr& GetCena1() const { return Cena1; }
    const Str::CStr& GetCena2() const { return Cena2; }
    const Str::CStr& GetZTM() const { return ZTM; }
    const CcKodSplit& GetKodSplit() const { return KodSplit; }

    Str::CStr Kod;
    unsigned char KindLetter = 0; // a byte of code page 1251; 0 when none
    Str::CStr Rashod;
    Str::CStr Cena1;
    Str::CStr Cena2;
    Str::CStr ZTM;
    CcKodSplit KodSplit;
};

class ClResExchanges : public std::vector<ClResExchange> {
public:
    void Add(const Str::CStr& kod, const CcKodSplit& split, unsigned char kindLetter, const Str::CStr& rashod,
             const Str::CStr& cena1, const Str::CStr& cena2, const Str::CStr& ztm)
    {
        emplace_back().Set(kod, split, kindLetter, rashod, cena1, cena2, ztm);
    }
    int Count() const { return static_cast<int>(size()); }
};

} // namespace LocalSmetaCalculation
