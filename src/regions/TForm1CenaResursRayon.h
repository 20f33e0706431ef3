#pragma once
// The labour price C1 of a position in a given region: written into C2_R of
// that region in z_poz_l.dbf, into the row the position already has.

#include "domain/PositionKey.h"
#include "ground/RegionState.h"

class TForm1;

class TForm1CenaResursRayon {
public:
    explicit TForm1CenaResursRayon(TForm1& form) : m_form(form) {}

    // Seeks the position's row (key as stored) and writes c1 with at most 7
    // decimals, 0 as an empty text, packed. False, nothing written, when the
    // file is not open, has no row of the key (none is appended) or no C2_R
    // field of the region. Throws ETypedNumber for a price whose whole part
    // does not fit the field, and what the table layer throws: callers run it
    // in their write guard.
    bool WriteCenaResursRayon(const PositionKey& key, const RegionState::sRayon& region, long double c1);

private:
    TForm1& m_form;
};
