#pragma once
// What the editing commands and the position editor ask of the calculation
// front end about one norm: its labour figures. Provided by the front end
// (calculation/); without it the figures are not there.

#include "domain/PositionKey.h"

class NormaPricing {
public:
    struct TrudNormy {
        long double trud = 0;     // workers' labour
        long double trudMash = 0; // machinists' labour ("З1000-0001")
        long double c2 = 0, c3 = 0;
    };

    virtual ~NormaPricing() = default;
    // The labour figures of a norm (key as stored): false with zeros when it
    // has no resource part. Leaves the window's resource rows and
    // current-position record holding the norm; callers read theirs again.
    virtual bool CalcTrudNormy(const PositionKey& key, TrudNormy& out) = 0;
};
