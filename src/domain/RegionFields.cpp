/*
 * Picks the entries of a field list that should be ticked along with a source field. Names are
 * compared after trailing white space is cut and case is raised; a region name is then split into
 * a stem and a four-character ending, and stems are compared.
 */
#include "domain/RegionFields.h"

namespace {

QString upperTrimmedRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n).toUpper();
}

bool regionField(const QString& name)
{
    return RegionSuffix(name, u'R') == 4 || RegionSuffix(name, u'X') == 4;
}

} // namespace

int RegionSuffix(const QString& name, QChar letter)
{
    // A bare ending such as _R01 is refused here, so a stem never comes out empty.
    if (name.size() <= 4)
        return 0;
    const QStringView tail = QStringView(name).right(4);
    return tail.at(0) == u'_' && tail.at(1) == letter && tail.at(2).isDigit() && tail.at(3).isDigit() ? 4 : 0;
}

QList<int> MarkIdenticalFields(const QString& source, const QStringList& items)
{
    const QString s = upperTrimmedRight(source);
    QList<int> ticked;
    if (regionField(s)) {
        const QString stem = s.left(s.size() - 4);
        for (int i = 0; i < items.size(); ++i) {
            const QString item = upperTrimmedRight(items[i]);
            // The ending's letter and digits play no part: C1_R01 and C1_X05 both leave C1. The
            // source's own entry is ticked too.
            if (regionField(item) && item.left(item.size() - 4) == stem)
                ticked << i;
        }
        return ticked;
    }
    for (int i = 0; i < items.size(); ++i)
        if (upperTrimmedRight(items[i]) == s)
            return {i};
    return ticked;
}
