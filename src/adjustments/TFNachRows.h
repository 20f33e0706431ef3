#pragma once
// The rows of the accruals frame "Начисления (Alt + 3)" without its grid: one
// row an accrual of the base's list (its number, name, base value and the
// value for the adjusted norms). Only a value that differs from the base
// value is kept in the adjustment.

#include "adjustments/Adjustment.h"

#include <QString>

#include <map>
#include <vector>

namespace BasAdjust {

class TFNachRows {
public:
    struct Row {
        int number = 0;
        QString code; // "H" and the number
        QString name;
        QString base; // the base value, "0.0" when the list has none
        QString own;  // "По позиции"
        bool operator==(const Row&) const = default;
    };

    // The rows of the list in number order, their own values those of the
    // adjustment where it has one, else the base values.
    static std::vector<Row> Load(const std::map<int, TNach>& list, const std::map<int, TNach>& adjustment);
    // The adjustment's accruals: the rows whose own value differs from the
    // base value as numbers ("," or "."; a text that is no number reads 0).
    static std::map<int, TNach> Save(const std::vector<Row>& rows);
    // A value as the editor leaves it: empty takes the base value, a whole
    // number gets no decimals added, "," becomes "."; empty ends as "0.0".
    static QString EditedValue(const QString& typed, const QString& base);
};

} // namespace BasAdjust
