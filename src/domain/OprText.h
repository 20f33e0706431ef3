#pragma once
// The determinant of a position from the OPR text of its main row.

#include <QString>

// Latin H and K read as Cyrillic Н and К; "Б" when empty.
inline QString OprOfText(const QString& plain)
{
    QString upper = plain.toUpper();
    if (upper.isEmpty())
        return QStringLiteral("Б");
    if (upper.startsWith(u'H'))
        return upper.replace(0, 1, u'Н');
    if (upper.startsWith(u'K'))
        return upper.replace(0, 1, u'К');
    return plain;
}
