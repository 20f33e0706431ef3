/*
 * Cuts a change stamp by fixed character positions and joins the pieces for display. Date and time
 * are copied as text with no range check, while the zone is read as a number and turned round; an
 * empty stamp gives empty parts, so Text then returns just its two blanks.
 */
#include "basefiles/ChangeStamp.h"

#include <algorithm>

namespace {

// Characters from..to (1-based, inclusive) of the stamp; what it has of them.
QString stampPart(QStringView stamp, qsizetype from, qsizetype to)
{
    if (from > stamp.size())
        return {};
    // A stamp that ends inside the part gives what is there: for 13..14 of a 13-character stamp,
    // one character.
    return stamp.mid(from - 1, std::min(to, stamp.size()) - from + 1).toString();
}

} // namespace

namespace ChangeStamp {

QString DateText(QStringView stamp)
{
    if (stamp.isEmpty())
        return {};
    return stampPart(stamp, 7, 8) + u'-' + stampPart(stamp, 5, 6) + u'-' + stampPart(stamp, 1, 4);
}

QString TimeText(QStringView stamp)
{
    if (stamp.isEmpty())
        return {};
    return stampPart(stamp, 9, 10) + u':' + stampPart(stamp, 11, 12) + u':' + stampPart(stamp, 13, 14);
}

QString ZoneText(QStringView stamp)
{
    const QString stored18 = stampPart(stamp, 15, 18);
    QStringView bias = QStringView(stored18).trimmed();
    if (bias.isEmpty())
        return {};
    QChar stored;
    if (bias.front() == u'-' || bias.front() == u'+') {
        stored = bias.front();
        bias = bias.sliced(1).trimmed();
    }
    const int n = bias.toInt();
    // A bias of 300 has no stored sign and n > 0, so it shows -05:00; 0 shows 00:00.
    const char* sign = stored == u'-' ? "+" : stored == u'+' || n > 0 ? "-" : "";
    return QString::asprintf("%s%2.2d:%2.2d", sign, n / 60, n % 60);
}

QString Text(QStringView stamp)
{
    return DateText(stamp) + u' ' + TimeText(stamp) + u' ' + ZoneText(stamp);
}

} // namespace ChangeStamp
