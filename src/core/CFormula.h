#pragma once
// CFormula: evaluates one arithmetic formula (numbers, + - * / ^, unary signs,
// brackets), optionally with a table of values in which every number of the
// formula is an index.
//
// 1. Blanks (space, tab, CR, LF) are removed first; error positions count the
//    characters of the text as given (after the leading "=" in "=" mode).
// 2. Operators combine left to right: * and / before + and -, ^ before both;
//    2^3^2 is 64. A unary sign belongs to its operand, so -2^2 is 4.
// 3. A failure is a false result with an error text, position (-1: none) and
//    length (0 or 1); the result is then 0. Overflow, invalid operations and
//    division by zero are found through the floating-point status.
// 4. Not for concurrent use on one object; evaluations on different objects are
//    independent.

#include "core/CtValues.h"

#include <QString>
#include <QStringView>

#include <exception>

// A syntax or arithmetic error inside the evaluator; Calc() turns it into its result.
class ExceptionSyntErr : public std::exception {
public:
    ExceptionSyntErr(QString message, int position, int length);
    const char* what() const noexcept override { return m_what.constData(); }

    QString Message;
    int Position;
    int Length;

private:
    QByteArray m_what;
};

// Values by index for formulas whose numbers are indexes; a missing index raises
// ExceptionSyntErr "Выход за границы диапазона!" (position 0, length 0).
class CFormulaVals : public CtValues<int, long double> {
public:
    long double Default() const override;
};

class CFormula {
public:
    CFormula() = default;
    // With true, a text is a formula only when its very first character is "=".
    explicit CFormula(bool equalsRequired) : m_equalsRequired(equalsRequired) {}
    virtual ~CFormula() = default;

    // Evaluates the text; the table (may be null) is used during this call only.
    bool Calc(const QString& text, const CFormulaVals* values = nullptr);

    long double GetValue() const { return m_result; }
    const QString& GetErrorText() const { return m_errorText; }
    int GetErrorPos() const { return m_errorPos; }
    int GetErrorLen() const { return m_errorLen; }
    // Whether the last text was a formula rather than a bare (signed) number.
    bool IsFormula() const { return m_isFormula; }

private:
    long double ParseExpr(QStringView text, int offset);
    long double ParsePrimary(QStringView operand, int position);
    long double ParseNumber(QStringView operand, int position);
    static long double Combine(long double a, QChar op, long double b, int position);

    const CFormulaVals* m_values = nullptr;
    bool m_equalsRequired = false;
    QString m_errorText;
    int m_errorPos = -1;
    int m_errorLen = 0;
    long double m_result = 0;
    bool m_isFormula = false;
};
