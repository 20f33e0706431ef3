#pragma once
// The resource lines of an enlarged rate read from a workbook turned into the
// resources its part stores: each line's code by the form of its first
// column, its quantity the running quantity (column 4 normalised, "0" for a
// zero, "П" for an empty cell). In line order, the first rule that applies:
//   - column 1 empty: nothing, the running quantity emptied;
//   - "2": "З1000-0001" when the name (column 2 lower-cased, blanks and line
//     breaks compressed) is "затраты труда машинистов", else logged;
//   - "1": no resource, but the running quantity, when the name is "затраты
//     труда рабочих", else logged;
//   - "1.1": "з1-10" and the average grade's two digits (a digit, "." or ",",
//     a digit; a single digit d read as d.0) with the running quantity kept,
//     when the name begins with "средний разряд рабо" and a quantity runs,
//     else logged;
//   - "Н" and two digits: that code;
//   - under two characters: nothing;
//   - a code of an accepted form (longer than five characters of digits and
//     "-" with the first "-" absent or 2nd to 4th; or digits and "-" but for a
//     last character that is neither) with its kind letter by its first "-":
//     none: "х" and a "-" before the third character; 3rd: "х"; 2nd: "з";
//     elsewhere "с";
//   - any other: logged as an invalid resource code.
// A rule that gives no resource empties the running quantity, "1" and "1.1"
// aside as said.

#include "whereused/TNormForDornelReader.h"

#include <QString>
#include <QStringList>

#include <vector>

struct BurResource {
    QString code;
    QString quantity;
    bool operator==(const BurResource&) const = default;
};

struct BurResourceLines {
    std::vector<BurResource> resources;
    QStringList log; // the texts of the protocol lines (their prefix: the rate code)
};

// Throws EBaseLocExcept (" Недопустимое число " and the text) for a column 4
// that is no number.
BurResourceLines ReadBurResourceLines(const std::vector<TNormForDornelReader::CsNorm::CsResource>& lines);
