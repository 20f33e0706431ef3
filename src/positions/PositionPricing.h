#pragma once
// What the position card asks of the calculation: the calculated row of a
// position priced for the current region, and the machinists' labour of the
// rate its resource grid shows. The calculation front end provides
// it; without it the calculated row stays empty.

#include "domain/PositionKey.h"

#include <QString>

#include <array>
#include <vector>

class PositionPricing {
public:
    enum Text { C1, C2, C3, C4, C5, Overheads, Profit, TextCount };
    using Row = std::array<QString, TextCount>;

    virtual ~PositionPricing() = default;
    // The row of the position (key as stored, its display code) for the price
    // kind of Cena_ComboBox1. False when the engine failed: its box was shown
    // and the row is empty.
    virtual bool CalcCardRow(const PositionKey& key, const QString& kod, int priceKind, Row& row) = 0;

    // The calculated columns of a unit rate in the rates grid: C1..C5 and the
    // other materials (8005 + 8006), the window's current position and its
    // rows left as they were. False, with nothing shown, when the engine
    // failed: the cells stay empty.
    enum GridText { GridC1, GridC2, GridC3, GridC4, GridC5, GridMaterials, GridTextCount };
    using GridRow = std::array<QString, GridTextCount>;
    virtual bool CalcGridRow(const PositionKey& key, const QString& kod, int priceKind, GridRow& row) = 0;

    // The machinists' labour of the rate the resource grid shows (its cells,
    // row 0 the header) as the engine writes it: empty without a resource
    // part, or when the engine failed (no box: the row shows that).
    virtual QString CalcZTMFromResursGrid(const std::vector<std::vector<QString>>& grid, const QString& kod) = 0;
};
