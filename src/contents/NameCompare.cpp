/*
 * Reduces names to a common form so that differences of typing don't count, then compares the
 * results exactly. PrepareNameForCompare works on its own copy, passing it through the steps
 * switched on in the options; IsSameNaim runs both names through it with the same options. The
 * order of steps matters, because some depend on what earlier ones left.
 */
#include "contents/NameCompare.h"

#include <utility>

namespace {

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool isLatinDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Removes `c` wherever it does not stand between two digits. The first
// character is never looked at; one in the last place always goes.
void removeCharNotInNumber(QString& s, QChar c)
{
    // After a removal i stays put, so the character that moved in is tested against its new
    // neighbours: "1..5" becomes "1.5", whose point then stays, while "a..b" becomes "ab". The
    // loop stops before the last place because it reads i + 1.
    qsizetype i = 1;
    while (i < s.size() - 1) {
        if (s.at(i) == c && (!isLatinDigit(s.at(i - 1)) || !isLatinDigit(s.at(i + 1))))
            s.remove(i, 1);
        else
            ++i;
    }
    if (!s.isEmpty() && s.back() == c)
        s.chop(1);
}

void removeAll(QString& s, std::initializer_list<char16_t> chars)
{
    for (const char16_t c : chars)
        s.remove(QChar(c));
}

// Blanks and control characters off both ends.
QString trimControls(const QString& s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from).unicode() <= u' ')
        ++from;
    while (to > from && s.at(to - 1).unicode() <= u' ')
        --to;
    return s.mid(from, to - from);
}

constexpr std::pair<char16_t, char16_t> upperLookAlikes[] = {
    {u'E', u'Е'}, {u'T', u'Т'}, {u'O', u'О'}, {u'P', u'Р'}, {u'A', u'А'}, {u'H', u'Н'},
    {u'K', u'К'}, {u'X', u'Х'}, {u'C', u'С'}, {u'B', u'В'}, {u'M', u'М'},
};
// Shorter than the capitals' table: t, h, b and m have no pair here, so without bUpper they stay
// Latin.
constexpr std::pair<char16_t, char16_t> lowerLookAlikes[] = {
    {u'e', u'е'}, {u'o', u'о'}, {u'p', u'р'}, {u'a', u'а'}, {u'k', u'к'}, {u'x', u'х'}, {u'c', u'с'},
};

} // namespace

QString PrepareNameForCompare(const QString& name, const NameCompareOptions& options)
{
    QString s = name;
    if (options.bNoPunct) {
        removeCharNotInNumber(s, u',');
        removeCharNotInNumber(s, u'.');
        removeAll(s, {u'\'', u'(', u')', u'<', u'>', u':', u';', u'\\', u'/', u'\t'});
    }
    if (options.bNoDashes)
        removeAll(s, {u'-', u'\u00AD', u'\u2013'});
    if (options.bNoQuotes)
        removeAll(s, {u'"', u'\u00AB', u'\u00BB', u'\u201C', u'\u201D'});
    if (options.bNoSpaces) {
        s = trimControls(s);
        removeAll(s, {u' ', u'\u00A0'});
    }
    // Must come before the look-alikes: a Latin "m" becomes "M" and only then finds its Cyrillic
    // pair. It also makes the lower-case table unnecessary.
    if (options.bUpper)
        s = s.toUpper();
    if (options.bLatinToCyr) {
        for (const auto& [latin, cyrillic] : upperLookAlikes)
            s.replace(QChar(latin), QChar(cyrillic));
        if (!options.bUpper)
            for (const auto& [latin, cyrillic] : lowerLookAlikes)
                s.replace(QChar(latin), QChar(cyrillic));
    }
    return s;
}

bool IsSameNaim(const QString& first, const QString& second, const NameCompareOptions& options)
{
    return PrepareNameForCompare(first, options) == PrepareNameForCompare(second, options);
}
