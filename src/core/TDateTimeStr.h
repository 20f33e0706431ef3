#pragma once
// A compact stamp of a moment: "YYYYMMDDhhmmss", followed by the time-zone
// bias when one is set ("+000", "-180"). The bias is in minutes as Windows
// gives it: UTC = local time + bias (Moscow is -180).

#include <QDateTime>
#include <QString>

#include <functional>

struct TDateTimeStr {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Bias = 0;
    bool HasBias = false;

    // With now set: the current local time and the system's bias; else empty.
    explicit TDateTimeStr(bool now = false);

    // The current local time; with withBias also the system's bias.
    void SetNow(bool withBias);
    // The date and time of the value (milliseconds dropped); no bias.
    void SetDateTime(const QDateTime& value);
    void SetDateTime(const QDateTime& value, int bias);
    void Clear();
    // True when the six date and time parts are all 0.
    bool IsEmpty() const;
    QString ToString() const;

    // The system's standard time-zone bias in minutes (daylight saving aside),
    // read once a run.
    static int SystemBias();
    // Reads the zone again (TZ changed).
    static void ReadZone();
    // The program's clock (SetNow and the change stamps read it): the
    // system's unless one is set (a test that compares whole files written
    // at different moments fixes it).
    static QDateTime Now();
    static void SetClock(std::function<QDateTime()> clock);
};
