#include "pricing/ClResExchange.h"

namespace LocalSmetaCalculation {

void ClResExchange::Set(const Str::CStr& kod, const CcKodSplit& split, unsigned char kindLetter,
                        const Str::CStr& rashod, const Str::CStr& cena1, const Str::CStr& cena2, const Str::CStr& ztm)
{
    Kod = kod;
    KodSplit = split;
    KindLetter = kindLetter;
    Rashod = rashod;
    Cena1 = cena1;
    Cena2 = cena2;
    ZTM = ztm;
}

} // namespace LocalSmetaCalculation
