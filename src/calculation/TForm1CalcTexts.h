#pragma once
// The texts of a priced position (price panels, grids, reports) and the
// prices of its three special pseudo-resources.

#include "ground/PositionRecords.h"
#include "pricing/CcValues.h"

#include <QString>

#include <array>
#include <vector>

class TForm1CalcTexts {
public:
    // The ten texts in order: C1, C2, C3, C4, C5, materials (8005 + 8006),
    // total without equipment, equipment (14), overheads (301), profit (302).
    enum Text { C1, C2, C3, C4, C5, Materials, Total, Equipment, Overheads, Profit, TextCount };
    using Texts = std::array<QString, TextCount>;

    // Digits of an enlarged norm's values: 8 with high precision, else 2.
    static int GetUkrupRoundDigits(bool hiPrecision) { return hiPrecision ? 8 : 2; }
    // Below 1e-8 in magnitude: empty; else rounded to `digits` and written
    // with trailing zeros cut.
    static QString WriteValue(long double value, int digits);
    // The bytes of WriteValue (TForm1Texts::ResultText) into out (room for
    // 32), their count, worked out without formatting a text; -1 where they
    // are not (digits outside 0..14, 15 integer digits or more, not finite).
    static int WriteValueBytes(long double value, int digits, char* out);
    // The same, not rounded.
    static QString WriteUnrounded(long double value);

    // The texts of a price set. An enlarged norm (code beginning with у) takes
    // its C1 and total from key 1 rounded, or in a base "M" without
    // useSetTotal from altTotal as it is.
    static Texts MakeCalcResultTexts(const LocalSmetaCalculation::CcPrices& prices, const QString& kod,
                                     long double altTotal, bool useSetTotal, bool mtsn, int digits);

    // Out values of the special pseudo-resources, in order: estimate price,
    // release price and machinists' labour of х90-0001; both prices of
    // с900-0001; both prices of с900-0002. A later row of a code wins.
    using Special = std::array<long double, 7>;
    static Special GetSpecialResursValues(const std::vector<PositionRecords::RV>& rows);
    // Whether a code is one of those pseudo-resources.
    static bool IsSpecialResurs(const QString& kod);
};
