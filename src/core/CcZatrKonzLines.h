#pragma once
// The lines of an estimate ending by cost letter, for the calculation engine's
// ending (CcKonzovka::CcZatrKonzLines): from a cost letter to the set of keys
// of its lines, with a flag telling that the index is built.

#include "core/CtValues.h"

namespace LocalSmetaCalculation {

namespace cKonzovka {
// A cost letter (one unsigned byte).
enum EKonzZatrTypeCharZTC : unsigned char {};
} // namespace cKonzovka

class CcZatrKonzLines : public CtValues<cKonzovka::EKonzZatrTypeCharZTC, CtValues<int, bool>> {
public:
    bool Built = false;

    // Every entry removed and the flag cleared.
    void Clear() override
    {
        CtValues::Clear();
        Built = false;
    }
};

} // namespace LocalSmetaCalculation
