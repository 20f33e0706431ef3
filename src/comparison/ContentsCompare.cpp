/*
 * Compares names of tables and contents nodes under the cleaning switches, writes the differences
 * to the protocol, and remembers which tables and node pairs a run has already met. The comparing
 * functions don't ask that memory themselves; the caller does, before calling them.
 */
#include "comparison/ContentsCompare.h"

#include "contents/NameCompare.h"

#include <algorithm>

namespace {

QString rightTrimmed(const QString& text)
{
    // Cuts control characters as well as blanks, while leading ones stay and count as a
    // difference.
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] <= u' ')
        --n;
    return text.left(n);
}

QString twoNames(const QString& a, const QString& b)
{
    return QStringLiteral(":\n     \"") + a + QStringLiteral("\" и\n     \"") + b + u'"';
}

} // namespace

bool CleanedDiffer(const QString& a, const QString& b, const CleaningSet& set)
{
    if (std::none_of(set.begin(), set.end(), [](bool on) { return on; }))
        return rightTrimmed(a) != rightTrimmed(b);
    // The switches are taken by position, so the order in CleaningSet and these six lines must
    // change together.
    NameCompareOptions o;
    o.bUpper = set[0];
    o.bNoSpaces = set[1];
    o.bNoPunct = set[2];
    o.bLatinToCyr = set[3];
    o.bNoDashes = set[4];
    o.bNoQuotes = set[5];
    return !IsSameNaim(a, b, o);
}

void CompareTableName(ComparisonProtocol& protocol, const QString& tableKod, const QString& current,
                      const QString& second, const CleaningSet& set)
{
    if (CleanedDiffer(current, second, set))
        protocol.Line(QStringLiteral("Таблица ") + tableKod + QStringLiteral(" (Наименование)") +
                      twoNames(current, second));
}

void CompareContentsChains(ComparisonProtocol& protocol, const QString& kod, const QStringList& current,
                           const QStringList& second, const CleaningSet& set)
{
    const qsizetype n = std::min(current.size(), second.size());
    // With chains of 3 and 5 names depths 2, 1 and 0 are compared, and the two uppermost of the
    // longer are left out; an empty chain gives no line.
    for (qsizetype depth = n - 1; depth >= 0; --depth) {
        if (CleanedDiffer(current[depth], second[depth], set))
            protocol.Line(QStringLiteral("Норматив ") + kod + QStringLiteral(" (оглавление)") +
                          twoNames(current[depth], second[depth]));
    }
}

bool ComparedOnce::NewTable(const QByteArray& table)
{
    // Only the last table is held: keys A, B, A are new three times. The flag lets an empty key
    // count as new at first.
    if (m_anyTable && table == m_lastTable)
        return false;
    m_anyTable = true;
    m_lastTable = table;
    return true;
}

bool ComparedOnce::NewPair(const QByteArray& current, const QByteArray& second)
{
    // The lengths keep ("ab", "c") and ("a", "bc") apart.
    const QByteArray key = QByteArray::number(current.size()) + ':' + current + second;
    if (m_pairs.contains(key))
        return false;
    m_pairs.insert(key);
    return true;
}

void ComparedOnce::Clear()
{
    m_pairs.clear();
    m_lastTable.clear();
    m_anyTable = false;
}
