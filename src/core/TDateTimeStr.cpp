#include "core/TDateTimeStr.h"

#include <ctime>
#include <optional>

TDateTimeStr::TDateTimeStr(bool now)
{
    if (now)
        SetNow(true);
}

namespace {

std::function<QDateTime()>& fixedClock()
{
    static std::function<QDateTime()> c;
    return c;
}

std::optional<int>& zoneBias()
{
    static std::optional<int> bias;
    return bias;
}

} // namespace

void TDateTimeStr::SetClock(std::function<QDateTime()> value)
{
    fixedClock() = std::move(value);
}

QDateTime TDateTimeStr::Now()
{
    return fixedClock() ? fixedClock()() : QDateTime::currentDateTime();
}

void TDateTimeStr::SetNow(bool withBias)
{
    const QDateTime now = Now();
    if (withBias)
        SetDateTime(now, SystemBias());
    else
        SetDateTime(now);
}

void TDateTimeStr::SetDateTime(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    Year = d.year();
    Month = d.month();
    Day = d.day();
    Hour = t.hour();
    Minute = t.minute();
    Second = t.second();
    Bias = 0;
    HasBias = false;
}

void TDateTimeStr::SetDateTime(const QDateTime& value, int bias)
{
    SetDateTime(value);
    Bias = bias;
    HasBias = true;
}

void TDateTimeStr::Clear()
{
    *this = TDateTimeStr();
}

bool TDateTimeStr::IsEmpty() const
{
    return Year == 0 && Month == 0 && Day == 0 && Hour == 0 && Minute == 0 && Second == 0;
}

QString TDateTimeStr::ToString() const
{
    if (IsEmpty())
        return QString();
    QString s = QString::asprintf("%04d%02d%02d%02d%02d%02d", Year, Month, Day, Hour, Minute, Second);
    if (HasBias)
        s += QString::asprintf("%+04d", Bias);
    return s;
}

int TDateTimeStr::SystemBias()
{
    if (!zoneBias())
        ReadZone();
    return *zoneBias();
}

void TDateTimeStr::ReadZone()
{
    tzset();
    zoneBias() = int(timezone / 60); // seconds west of UTC, daylight saving aside
}
