#pragma once
// The rows of the code ranges frame "Диапазоны (Alt + 4)" without its grid:
// a range a row of two printable norm codes (start, end), read from and made
// into the stored key parts of the adjustment's ranges for the kind of the
// open base. A part the typed code leaves out stays open (the whole
// collection, the whole table).

#include "adjustments/Adjustment.h"

#include <QString>

#include <utility>
#include <vector>

class TCommonDLL;

namespace BasAdjust {

class TFRangeRows {
public:
    using Row = std::pair<QString, QString>; // "Начало диапазона", "Конец диапазона"

    TFRangeRows(const TCommonDLL& dll, char baseType) : m_dll(dll), m_baseType(baseType) {}

    // One row a range; one empty row for none.
    std::vector<Row> Load(const TRange& ranges) const;
    // The ranges of the rows, in order: empty rows and rows of blanks are
    // dropped, a row with its start only is a range of that one code. Throws
    // ELocException for a code that does not parse or a range whose end lies
    // below its start; nothing is returned then.
    TRange Save(const std::vector<Row>& rows) const;

    // A character typed into a cell as the grid takes it: upper case, the
    // Latin letters that look like Cyrillic ones made those ("A" "А", … "[" "х").
    static QChar TypedChar(QChar typed);

    // The stored parts of a printable norm code; throws ELocException when
    // it does not parse.
    CcKodSplit parse(const QString& code) const;

private:
    const TCommonDLL& m_dll;
    char m_baseType;
};

} // namespace BasAdjust
