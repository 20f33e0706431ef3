#pragma once
// What the work-duration command asks of the calculation front end: the
// labour of a norm's workers per unit of the norm, in man-hours, as pricing
// the norm leaves it. Provided by the front end; without it the labour is 0.

#include "domain/PositionKey.h"

#include <QString>

class NormLabour {
public:
    virtual ~NormLabour() = default;
    // key as stored, kod its display code; costVariant the item index of the
    // card's cost variant box (0 closed part, 1 open part, 2 both).
    virtual long double TrudOfNorma(const PositionKey& key, const QString& kod, int costVariant) = 0;
};
