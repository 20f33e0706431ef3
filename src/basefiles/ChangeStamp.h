#pragma once
// The change stamp of a position's rows and of the replacement history:
// "%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d%4d", local year, month, day, hour, minute,
// second, then the time-zone bias in minutes (UTC minus local time), right
// aligned in four places. Its display parts.

#include <QString>
#include <QStringView>

namespace ChangeStamp {

// Day, month and year joined by "-" (characters 7-8, 5-6, 1-4).
QString DateText(QStringView stamp);
// Hours, minutes and seconds joined by ":" (characters 9-10, 11-12, 13-14).
QString TimeText(QStringView stamp);
// The offset of the local time from UTC: the bias's opposite sign (none for
// 0), hours, ":" and minutes; empty for an empty bias. -180 shows +03:00.
QString ZoneText(QStringView stamp);
// DateText, a blank, TimeText, a blank, ZoneText.
QString Text(QStringView stamp);

} // namespace ChangeStamp
