#pragma once
// The rates of the price frames (overhead, profit, winter rises) as their
// fields show and read them: a set rate shows with ",", an unset one (-1.0)
// is an empty field; a field is read with "," or "." whatever the desktop's
// locale. A rate of 0 is a rate: it shows "0" and is stored as 0.

#include <QString>

#include <optional>
#include <vector>

namespace BasAdjust {

struct TGeneral;

class TFPrcValues {
public:
    // A price column of the frame of a base kind: its number (the key of
    // mPrice and mPoprav) and its caption. "4" (1984 prices) shows 1 to 11,
    // "M" (МТСН) 1-5 and 11 with price 6 in the field "Возврат", every other
    // kind (ГЭСН) 1-5, 7 and 11.
    struct Column {
        int number;
        QString caption;
    };
    static std::vector<Column> Columns(char baseType);
    static bool HasBases(char baseType) { return baseType != '4' && baseType != 'M'; }
    static bool HasWinterRises(char baseType) { return baseType == 'M'; }
    // The cells of the shown columns (in Columns order) into the maps, "," read
    // as "."; an empty cell removes its column; the columns the frame does not
    // show stay as they were. `vozvrat` (МТСН only) is price 6.
    static void StoreCells(char baseType, const std::vector<QString>& prices, const std::vector<QString>& poprav,
                           const QString& vozvrat, TGeneral& general);

    static QString RateText(double rate);
    // -1.0 for an empty field; nullopt for a text that is no number (the
    // field refuses it).
    static std::optional<double> RateOf(const QString& text);
};

} // namespace BasAdjust
