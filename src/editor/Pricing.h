#pragma once
// What the position editor asks of the calculation: the tariff grid
// recalculated after "З0-0001" was saved, the price of "З0-0001", and the
// cost of an enlarged norm from the values typed in the editor. The
// calculation front end implements it; until then the tariff grid of the
// regions does, and no norm is priced.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <map>

class Pricing {
public:
    struct NormaCostInput {
        PositionKey key;
        long double c2 = 0, c3 = 0, c4 = 0, c5 = 0;
        long double nr = 0, sp = 0, nrPrc = 0, spPrc = 0;
        bool rayonBase = false; // the current region has a base region
    };
    // Cost code -> value: first the components with the typed overhead and
    // profit, second overhead (301) and profit (302) from their percentages,
    // fourth the norm's cost (1).
    struct NormaCostTables {
        std::map<int, long double> first, second, fourth;
    };

    virtual ~Pricing() = default;

    // The tariff grid recalculated for the current region, inside the save's
    // write guard; true when a price changed, path the protocol written
    // (empty: none).
    virtual bool RecalcTarifGrid(QString& path) = 0;
    // The price C1 of "З0-0001" in the current region (0 when missing), read
    // without moving the window's position.
    virtual long double GetCenaTarifZ0_0001() = 0;
    // The norm priced; false when it could not be (the editor then checks no
    // enlarged norm).
    virtual bool CalcNormaCost(const NormaCostInput& in, NormaCostTables& out) = 0;
};
