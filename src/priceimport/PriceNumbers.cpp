/*
 * Turns cell texts into numbers and numbers into price texts. A cell is first stripped of foreign
 * letters and blanks, then tested for its shape by IsNumberText and only then converted;
 * TextToFloat and PriceCellProblem share that path, so they agree on what a number is. Prices are
 * rounded on decimal text from plainText, not on the binary value.
 */
#include "priceimport/PriceNumbers.h"

#include "core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// At most 15 significant digits, trailing zeros dropped, never an exponent.
QString plainText(double value)
{
    // Negative zero also ends here, so it loses its sign.
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    char buffer[48];
    // One digit before the point and 14 after it make the 15 significant digits; 2.675 comes out
    // as 2.67500000000000e+00 and leaves the digits 2675.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    const std::string_view text(buffer, size_t(end - buffer));
    const bool negative = text.front() == '-';
    const size_t e = text.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.')
            digits.push_back(text[i]);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus is skipped by hand.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // The point is placed by this count. 0.05 has digits 5 and before -1, giving "0." + "0" + "5";
    // 1500 has digits 15 and before 4, so two zeros are added; 12.5 has digits 125 and before 2,
    // so the point goes inside.
    const int before = exponent + 1; // digits before the point
    std::string out;
    if (before <= 0)
        out = "0." + std::string(size_t(-before), '0') + digits;
    else if (size_t(before) >= digits.size())
        out = digits + std::string(size_t(before) - digits.size(), '0');
    else
        out = digits.substr(0, size_t(before)) + "." + digits.substr(size_t(before));
    return QString::fromLatin1((negative ? "-" : "") + out);
}

} // namespace

// Accepts ASCII digits alone, unlike QChar::isDigit; WholeNumber relies on this when it subtracts
// u'0'.
bool IsDigitChar(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsAllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!IsDigitChar(c))
            return false;
    return true;
}

bool IsNumberText(QStringView text)
{
    if (text.isEmpty())
        return false;
    // An exponent ("1E+16", as a spreadsheet writes large numbers): a number
    // before it, whole digits with an optional sign after it.
    const qsizetype e = std::max(text.indexOf(u'e'), text.indexOf(u'E'));
    if (e >= 0) {
        QStringView power = text.mid(e + 1);
        if (!power.isEmpty() && (power[0] == u'+' || power[0] == u'-'))
            power = power.mid(1);
        const QStringView mantissa = text.first(e);
        // The mantissa may hold no second exponent, which also limits the recursion to one level.
        // It needs a digit of its own because "+." passes the shape test below.
        return IsAllDigits(power) && mantissa.indexOf(u'e') < 0 && mantissa.indexOf(u'E') < 0 &&
               IsNumberText(mantissa) && std::any_of(mantissa.begin(), mantissa.end(), IsDigitChar);
    }
    auto point = [](QChar c) { return c == u'.' || c == u','; };
    if (text.size() == 1)
        return IsDigitChar(text[0]);
    const QChar first = text[0];
    if (!IsDigitChar(first) && first != u'+' && first != u'-' && !point(first))
        return false;
    int points = point(first) ? 1 : 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (point(text[i]))
            ++points;
        else if (!IsDigitChar(text[i]))
            return false;
    }
    return points <= 1;
}

namespace {

// The number of a cell as TextToFloat reads it; nullopt when it is none.
std::optional<double> cellNumber(QStringView text)
{
    QString s;
    s.reserve(text.size());
    // "1 250,50 руб" becomes "1250.50". With "руб." the final point stays, making two points, and
    // the cell is no number.
    for (QChar c : text) {
        if (c == u',')
            s.append(u'.');
        else if (c.unicode() >= 128 || c == u' ')
            continue;
        else
            s.append(c);
    }
    qsizetype begin = 0;
    qsizetype end = s.size();
    // Control characters go only at the ends; one inside the text, such as a tab, makes the cell
    // no number.
    while (begin < end && s[begin].unicode() < 32)
        ++begin;
    while (end > begin && s[end - 1].unicode() < 32)
        --end;
    const QStringView number = QStringView(s).mid(begin, end - begin);
    if (!IsNumberText(number))
        return std::nullopt;
    // The shape test lets through texts that still do not convert, such as "+." or the overflowing
    // "1E999"; these count as no number.
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

double TextToFloat(QStringView text, double byDefault)
{
    return cellNumber(text).value_or(byDefault);
}

QString FloatToFixedText(double number, int decimals)
{
    QString text = plainText(number);
    qsizetype point = text.indexOf(u'.');
    if (point < 0) {
        if (decimals > 0)
            text += u'.' + QString(decimals, u'0');
        return text;
    }
    const qsizetype have = text.size() - point - 1;
    if (have <= decimals)
        return text + QString(decimals - have, u'0');
    // The sign plays no part, so halves round away from zero: -2.675 gives -2.68.
    const bool up = text[point + decimals + 1] >= u'5';
    // With no decimals the point is cut off too.
    text.truncate(decimals > 0 ? point + decimals + 1 : point);
    if (!up)
        return text;
    // Carries the rounding leftwards over the nines. 9.996 with two decimals is cut to "9.99",
    // turns into "0.00" and gets a leading 1: "10.00". The loop stops at a minus, so the 1 goes in
    // after it.
    qsizetype i = text.size() - 1;
    for (; i >= 0; --i) {
        if (text[i] == u'.')
            continue;
        if (text[i] == u'-')
            break;
        if (text[i] != u'9') {
            text[i] = QChar(text[i].unicode() + 1);
            return text;
        }
        text[i] = u'0';
    }
    text.insert(i + 1, u'1');
    return text;
}

QString FormatPriceText(QStringView text, int decimals)
{
    return FloatToFixedText(TextToFloat(text, 0), decimals);
}

QString PriceCellProblem(QStringView text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("цена не задана");
    const std::optional<double> number = cellNumber(text);
    if (!number)
        return QStringLiteral("\"%1\" не число").arg(text);
    if (*number == 0)
        return QStringLiteral("цена равна нулю");
    const QString price = FloatToFixedText(*number, 2);
    // Tested after rounding: 0.005 becomes "0.01" and is a price, 0.004 becomes "0.00" and is not.
    // A small negative number keeps its sign in the text, hence "-0.00".
    if (price == u"0.00" || price == u"-0.00")
        return QStringLiteral("цена %1 меньше копейки").arg(text);
    return {};
}

QString NormalizeNumberText(QStringView text)
{
    if (text.isEmpty())
        return {};
    return NumberText::formatGeneral(TextToFloat(text, 0), 15);
}

std::optional<int> WholeNumber(QStringView text)
{
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-'))
        i = 1;
    // Nine digits at most, leading zeros included, keep the value within int. An empty text or a
    // lone sign also ends here, so text[0] below exists.
    if (i == text.size() || text.size() - i > 9)
        return std::nullopt;
    int value = 0;
    for (qsizetype k = i; k < text.size(); ++k) {
        if (!IsDigitChar(text[k]))
            return std::nullopt;
        value = value * 10 + (text[k].unicode() - u'0');
    }
    return text[0] == u'-' ? -value : value;
}
