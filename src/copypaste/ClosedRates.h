#pragma once
// What the paste of a rate from another base asks of the closed rates: its
// resources opened and its closed prices cleared. Declared beside the paste,
// provided by the calculation front end (InstallCalculation) and handed to the
// paste in its PastePorts.

#include "domain/PositionKey.h"

#include <QString>

namespace dbf {
class Table;
}

class ClosedRates {
public:
    virtual ~ClosedRates() = default;
    // The rate's resources з, с, х, п made not accounted, "з1000-0001"
    // accounted; н and the codes that keep their mark left. True when the
    // rate took part (a resource was handled).
    virtual bool OpenCloseNormaResurs(const PositionKey& rate) = 0;
    // The closed prices of the rate's row in a price table emptied, of every
    // region when `rayon` is blank; false when the rate has no row.
    virtual bool ClearCenaRayon(dbf::Table& price, const PositionKey& rate, const QString& rayon) = 0;
};
