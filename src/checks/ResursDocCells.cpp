/*
 * Cleans a cell's text, decides whether it holds a resource code, and rewrites such a code in
 * display form. The parsers expect text that CleanCellText has cleaned and ClassifyCellText has
 * rated 1; they check little more than length and dash positions.
 */
#include "checks/ResursDocCells.h"

#include "platform/base/Exceptions.h"

namespace ResursDocCells {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'А' && c <= u'я');
}

} // namespace

QString TrimCellText(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from).unicode() <= 32)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 32)
        --to;
    return text.mid(from, to - from);
}

QString CleanCellText(const QString& text)
{
    QString s = text;
    s.remove(QChar(0xA0));
    return TrimCellText(s);
}

int ClassifyCellText(const QString& text, Kind kind)
{
    if (text.isEmpty())
        return 3;
    int digits = 0, letters = 0, afterDash = 0;
    bool dash = false, closed = false;
    for (const QChar c : text) {
        if (isDigit(c)) {
            ++digits;
            if (dash && !closed)
                ++afterDash;
        } else if (c == u'-') {
            // Only the digits of the first run after a dash count: "12-3456" gives four and is
            // rated 2 for machines, while "123-456" gives three and is rated 1.
            if (dash)
                closed = true;
            dash = true;
        } else if (isLetter(c)) {
            if (++letters > 1)
                return 0;
            if (dash)
                closed = true;
        }
    }
    if (digits < 3)
        return 0;
    if (text.front() == u'(')
        return 2;
    if (kind == Kind::Machines && afterDash == 4)
        return 2;
    return 1;
}

QString ParseMachineCode(const QString& cell)
{
    QString s = cell;
    s.remove(u' ').remove(u'-');
    if (s.size() != 6)
        throw EBaseLocExcept(QStringLiteral(" Код ") + cell + QStringLiteral(" не соответствует формату"));
    // "123456" becomes "Х12-3456".
    return QStringLiteral("Х") + s.left(2) + u'-' + s.mid(2, 4);
}

QString ParseMaterialCode(const QString& cell)
{
    const auto refuse = [&cell] {
        return EBaseLocExcept(QStringLiteral(" Код ") + cell + QStringLiteral(" не соответствует допустиму формату"));
    };
    QString s = cell;
    s.remove(u' ');
    if (s.size() < 7)
        throw refuse();
    // At least seven characters are left here, so the index is valid. "1011234" becomes "101-1234"
    // and ends as "С101-1234".
    if (s.at(3) != u'-')
        s.insert(3, u'-');
    const qsizetype n = s.size();
    const qsizetype c = s.lastIndexOf(u'-') + 1; // counted from 1
    if (n <= 7 || c >= 17)
        throw refuse();
    if (n >= 16) {
        // The last dash must lie past the 5th character, or the cut would leave hardly more than
        // the first group. "101-1234-5678901" has 16 characters and its last dash at 9, so
        // "101-1234" remains.
        if (c <= 5)
            throw refuse();
        s.truncate(c - 1);
    }
    return QStringLiteral("С") + s;
}

} // namespace ResursDocCells
