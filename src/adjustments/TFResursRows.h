#pragma once
// The rows of the resources frame "Ресурсы (Alt + 2)" without its grid: a row
// a resource to replace, codes as printable resource codes, the consumption
// formula with its leading sign, the two prices as typed.
//
// One list of formula signs, the record's: "=", "*", "-", "+", "\". A row
// whose formula fails the check or whose code does not parse is refused with
// a message (nothing is saved), never stored without its formula or with empty
// code parts. A price cell left empty is "the base's price" (-2), a typed value
// the value; "not set" (-1) is what a resource of no price has.

#include "adjustments/Adjustment.h"

#include <QString>

#include <vector>

class TCommonDLL;

namespace BasAdjust {

class TFResursRows {
public:
    struct Row {
        QString codeOld;
        QString codeNew;
        QString unitText;
        Str::CStr unitCode;
        QString formula; // with its sign
        QString c1, c2;
        bool operator==(const Row&) const = default;
    };

    TFResursRows(const TCommonDLL& dll, char baseType) : m_dll(dll), m_baseType(baseType) {}

    // Empty or a sign of the list followed by a formula that evaluates. The
    // error text and its position (from 1, in the whole text) when refused.
    static bool CheckFormula(const QString& text, QString* error = nullptr, int* position = nullptr);
    // The sign taken off the text ("=" when it has none of the list); empty
    // for an empty text.
    static QString SplitFormulaSign(QString& text);
    static bool IsSign(QChar c);

    std::vector<Row> Load(const std::vector<TResource>& resources) const;
    // Throws ELocException naming the row (from 1) and the cause.
    std::vector<TResource> Save(const std::vector<Row>& rows) const;

private:
    CcKodSplit parse(const QString& code, int row) const;
    QString print(const CcKodSplit& code) const;

    const TCommonDLL& m_dll;
    char m_baseType;
};

} // namespace BasAdjust
