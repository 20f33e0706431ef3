#pragma once
// The position display's part of the main window's state: the current
// position, its resource rows and the layout of the position grids.

#include "ground/PositionRecords.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The price fields of the current region resolved per price file (the
// position reader makes and keeps it).
class PriceFieldCache;
// The position display's own handles on the open base's tables and the
// answers of the closed-rate test (the painting of the positions grid reads
// through them, never through the window's tables).
class PositionLookups;
// The resource where-used index (norms using a resource, by collection type).
class TNormRes;

class PositionState : public PositionRecords {
public:
    PositionState();

    // Builds the 91 rows of ColumnTable.
    void BuildColumnTable();

    stNormativ Normativ;
    stNormativExtra NormativExtra;
    std::array<long double, 10> CurValues{};
    // The resource part of the current position in the order the resource
    // grid shows it: row r of StringGridResurs1 is entry r - 1.
    std::vector<RV> ResursRows;
    // The same resource part in reading order (records of the range, slots
    // from left to right), as the reader leaves it.
    std::vector<RV> ResursRows2;
    stResursOrder ResursOrder;
    std::shared_ptr<PriceFieldCache> PriceFields;
    // Made on first use, dropped when the base closes.
    std::shared_ptr<PositionLookups> Lookups;
    QString MassNetto, Trud2Text, MassBrutto;
    std::array<ColumnRow, kColumnCount> ColumnTable;
    std::array<int32_t, 2> GridMouse{}; // last button press on RaszenkiStringGrid1
    // Held while "Отображать информацию о количестве расценок для  ресурса"
    // is on; null otherwise.
    std::shared_ptr<TNormRes> NormRes;
};
