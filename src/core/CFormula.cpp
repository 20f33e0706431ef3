/*
 * Evaluates a formula by recursive descent over a copy of the text without blanks. Calc prepares
 * that copy and calls ParseExpr, which splits it into operands and operators and combines the
 * values by precedence; ParsePrimary opens a bracket by calling ParseExpr again or passes the
 * operand to ParseNumber. Errors at any depth are thrown as ExceptionSyntErr with a position in
 * the blank-free copy, and Calc alone catches them and maps the position back. The value table and
 * the formula flag are members shared by these steps during one call.
 */
#include "core/CFormula.h"

#include "core/CStr.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Operand marks each character that belongs to an operand, including unary signs and everything
// within a bracket pair; the other kinds mark a single operator character.
enum class Kind : unsigned char { Operand, Additive, Multiplicative, Power };

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isFormulaDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

[[noreturn]] void fail(const QString& message, int position, int length)
{
    throw ExceptionSyntErr(message, position, length);
}

[[noreturn]] void failIncorrect(QChar c, int position)
{
    fail(QStringLiteral("Некорректный символ '") + c + QStringLiteral("'!"), position, 1);
}

} // namespace

// m_what is built from the member Message, not from the moved-from parameter; this works because
// Message is declared first and so is initialized first.
ExceptionSyntErr::ExceptionSyntErr(QString message, int position, int length)
    : Message(std::move(message)), Position(position), Length(length), m_what(Message.toUtf8())
{
}

long double CFormulaVals::Default() const
{
    throw ExceptionSyntErr(QStringLiteral("Выход за границы диапазона!"), 0, 0);
}

bool CFormula::Calc(const QString& text, const CFormulaVals* values)
{
    // Clears the table pointer on every way out, including an exception, so the caller's table is
    // not referred to after the call.
    struct TableScope {
        const CFormulaVals*& slot;
        ~TableScope() { slot = nullptr; }
    } tableScope{m_values};
    m_values = values;
    m_errorText.clear();
    m_errorPos = -1;
    m_errorLen = 0;
    m_result = 0;
    m_isFormula = false;

    // Declared outside the try block because the handler needs both to translate the error
    // position.
    QString compact;
    std::vector<int> shift; // index in the text minus index in compact, per character of compact
    try {
        QStringView copy = text;
        if (m_equalsRequired) {
            // Also true for an empty text, so text[0] below is never read from one.
            if (std::all_of(text.begin(), text.end(), isBlank))
                fail(QStringLiteral("Пустая строка!"), -1, 0);
            if (text[0] != u'=')
                fail(QStringLiteral("Первым знаком формулы должно быть '='."), 0, 0);
            copy = copy.mid(1);
            m_isFormula = true;
        }
        for (qsizetype i = 0; i < copy.size(); ++i) {
            if (isBlank(copy[i]))
                continue;
            // For "1 + 2" the copy is "1+2" and the shifts are 0, 1, 2; an error at index 1 of the
            // copy is thus reported at 1 + 1 = 2, the place of the plus.
            shift.push_back(static_cast<int>(i - compact.size()));
            compact.append(copy[i]);
        }
        if (compact.isEmpty())
            fail(QStringLiteral("Пустое выражение!"), -1, 0);
        m_result = ParseExpr(compact, 0);
        return true;
    } catch (const ExceptionSyntErr& e) {
        m_errorText = e.Message;
        m_errorPos = e.Position;
        m_errorLen = e.Length;
        if (m_errorPos >= 0 && m_errorPos < compact.size())
            m_errorPos += shift[m_errorPos];
        m_result = 0;
        return false;
    }
}

// The offset is the index of the first character of text in the blank-free copy; it is added to
// local indexes so that errors inside nested brackets still point into the whole formula. A first
// pass classifies the characters, a second one evaluates.
long double CFormula::ParseExpr(QStringView text, int offset)
{
    const int n = static_cast<int>(text.size());
    if (n == 0)
        fail(QStringLiteral("В скобках - пустое выражение!"), offset, 0);

    // Classification: operand characters (numbers, unary signs, whole bracket
    // pairs) and operators.
    std::vector<Kind> kind(n, Kind::Operand);
    // Kept apart from kind, where a unary sign is an ordinary operand character, so that the sign
    // after it can be told from a binary one.
    std::vector<bool> unarySign(n, false);
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'(') {
            m_isFormula = true;
            int depth = 1;
            int j = i + 1;
            for (; j < n; ++j) {
                if (text[j] == u'(')
                    ++depth;
                else if (text[j] == u')' && --depth == 0)
                    break;
            }
            if (j == n)
                fail(QStringLiteral("Нет закрывающей скобки!"), offset + i, 1);
            // The whole pair is skipped and stays one operand; its contents are checked when
            // ParsePrimary hands them to ParseExpr.
            i = j;
        } else if (c == u')') {
            fail(QStringLiteral("Нет открывающей скобки!"), offset + i, 1);
        } else if (isSign(c)) {
            // A sign is unary at the start, after an operator or after another unary sign. In
            // "2--3" the first minus is binary and the second unary, giving 5; in "--3" both are
            // unary and ParseNumber refuses the second.
            if (i == 0 || kind[i - 1] != Kind::Operand || unarySign[i - 1]) {
                unarySign[i] = true;
            } else {
                kind[i] = Kind::Additive;
                if (i == n - 1)
                    fail(QStringLiteral("Неоконченное выражение!"), offset + i + 1, 0);
                m_isFormula = true;
            }
        } else if (c == u'*' || c == u'/' || c == u'^') {
            m_isFormula = true;
            if (i == 0)
                failIncorrect(c, offset);
            if (kind[i - 1] != Kind::Operand)
                failIncorrect(c, offset + i);
            if (i == n - 1)
                fail(QStringLiteral("Неоконченное выражение!"), offset + i + 1, 0);
            kind[i] = c == u'^' ? Kind::Power : Kind::Multiplicative;
        } else if (!isFormulaDigit(c) && c != u'.' && c != u',') {
            failIncorrect(c, offset + i);
        }
    }

    // Evaluation, left to right, with one pending value per precedence level.
    struct Pending {
        // A left operand and its operator, waiting for the right operand to be complete.
        bool set = false;
        long double value = 0;
        QChar op;
    };
    Pending power, product, sum;
    // Combines the waiting value with v and empties the slot; with nothing waiting, v passes
    // through unchanged.
    auto settle = [](Pending& slot, long double v, int position) {
        if (slot.set) {
            v = Combine(slot.value, slot.op, v, position);
            slot.set = false;
        }
        return v;
    };
    int pos = 0;
    // For "2+3*4^2", 2 waits in sum, 3 in product and 4 in power; at the end power gives 16,
    // product 48 and sum 50. An operator first settles the slots that bind at least as tightly as
    // itself, which makes equal operators combine from the left.
    for (;;) {
        const int start = pos;
        while (pos < n && kind[pos] == Kind::Operand)
            ++pos;
        // The run is never empty: the first pass refuses an operator at either end or directly
        // after another one.
        long double v = ParsePrimary(text.mid(start, pos - start), offset + start);
        // The operator just before this operand, used for arithmetic errors: 1 in "1/0". For the
        // first operand it is not used, as no slot is waiting.
        const int position = offset + start - 1;
        if (pos == n) {
            v = settle(power, v, position);
            v = settle(product, v, position);
            return settle(sum, v, position);
        }
        const QChar op = text[pos];
        const Kind k = kind[pos];
        ++pos;
        v = settle(power, v, position);
        if (k == Kind::Power) {
            power = {true, v, op};
            continue;
        }
        v = settle(product, v, position);
        if (k == Kind::Multiplicative) {
            product = {true, v, op};
            continue;
        }
        sum = {true, settle(sum, v, position), op};
    }
}

long double CFormula::ParsePrimary(QStringView operand, int position)
{
    // Stripping the first and last character also exposes text glued to a bracket: "(1)2" becomes
    // "1)", and the inner call reports a missing opening bracket.
    const qsizetype size = operand.size();
    if (size >= 2 && operand[0] == u'(')
        return ParseExpr(operand.mid(1, size - 2), position + 1);
    if (size >= 2 && operand[1] == u'(') {
        // Only a sign may stand before a bracket.
        if (!isSign(operand[0]))
            failIncorrect(u'(', position + 1);
        // Drops the sign and both brackets, three characters in all; "-(3)" leaves "3", which
        // starts two places further on.
        const long double v = ParseExpr(operand.mid(2, size - 3), position + 2);
        return operand[0] == u'-' ? -v : v;
    }
    return ParseNumber(operand, position);
}

long double CFormula::ParseNumber(QStringView operand, int position)
{
    QByteArray number;
    bool negative = false;
    bool separator = false;
    QChar separatorChar;
    qint64 whole = 0; // digits before the separator, capped above INT_MAX
    int digits = 0;
    for (qsizetype k = 0; k < operand.size(); ++k) {
        const QChar c = operand[k];
        const int at = position + static_cast<int>(k);
        if (isSign(c)) {
            if (operand.size() == 1)
                fail(QStringLiteral("Неоконченное выражение!"), at + 1, 0);
            if (k > 0)
                failIncorrect(c, at);
            negative = c == u'-';
            number.append(c.toLatin1());
        } else if (c == u'.' || c == u',') {
            if (separator)
                failIncorrect(c, at);
            separator = true;
            separatorChar = c;
            // Either separator is stored as a point, since the text is read below in the C locale.
            number.append('.');
        } else if (isFormulaDigit(c)) {
            ++digits;
            number.append(c.toLatin1());
            // Growth stops once the value exceeds INT_MAX, so a long run of digits cannot overflow
            // the 64-bit variable and is still recognized as out of range.
            if (!separator && whole <= INT_MAX)
                whole = whole * 10 + (c.unicode() - u'0');
        } else {
            failIncorrect(c, at);
        }
    }

    // With a table the number is an index, so "-7" gives the negated value stored at 7. The range
    // is checked before the cast to int.
    if (m_values) {
        if (whole > INT_MAX)
            fail(QStringLiteral("Выход за границы диапазона!"), 0, 0);
        const long double v = m_values->GetValue(static_cast<int>(whole));
        return negative ? -v : v;
    }
    // Only a separator, perhaps after a sign, can lead here, because a lone sign has already
    // failed above.
    if (digits == 0)
        failIncorrect(separatorChar, position);
    // Read as long double, so that a typed coefficient keeps all its digits; the
    // range stays that of double.
    const long double v = strtold_l(number.constData(), nullptr, Str::cLocale());
    // Also catches the infinity that the conversion returns for a number too large for long
    // double.
    if (std::fabs(v) > std::numeric_limits<double>::max())
        fail(QStringLiteral("Переполнение!"), position, 0);
    return v;
}

long double CFormula::Combine(long double a, QChar op, long double b, int position)
{
    // Tested ahead of the arithmetic so that 0/0 is reported as division by zero; the status flags
    // would call it an invalid operation.
    if (op == u'/' && b == 0)
        fail(QStringLiteral("Деление на ноль!"), position, 1);
    // The volatile operands and result keep the arithmetic between the status calls.
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile long double x = a;
    volatile long double y = b;
    volatile long double r = 0;
    switch (op.unicode()) {
    case u'+':
        r = x + y;
        break;
    case u'-':
        r = x - y;
        break;
    case u'*':
        r = x * y;
        break;
    case u'/':
        r = x / y;
        break;
    default:
        // Powers are computed in double, unlike the other operations. A negative base with a
        // fractional exponent raises FE_INVALID, and 0^-1 raises FE_DIVBYZERO; both become errors
        // below.
        r = std::pow(static_cast<double>(x), static_cast<double>(y));
        break;
    }
    // The flags were cleared just before the operation, so only this step is judged; they are
    // cleared again to leave nothing behind for later code.
    const int raised = std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised & FE_OVERFLOW)
        fail(QStringLiteral("Переполнение!"), position, 1);
    if (raised & FE_INVALID)
        fail(QStringLiteral("Неверные параметры!"), position, 1);
    if (raised & FE_DIVBYZERO)
        fail(QStringLiteral("Деление на ноль!"), position, 1);
    return r;
}
