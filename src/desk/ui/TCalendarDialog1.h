#pragma once
// "Календарь": a month calendar on today's date and a running clock.

#include <QDialog>
#include <QTimer>

#include <functional>

class QCalendarWidget;
class QLabel;
class QPushButton;

class TCalendarDialog1 : public QDialog {
    Q_OBJECT
public:
    // now: the local time (the system's unless given).
    explicit TCalendarDialog1(QWidget* owner = nullptr, std::function<QDateTime()> now = {});

    // Starts the clock, shows the time at once and the calendar on today.
    void FormActivate();
    // Shows the time in Panel1.
    void Timer1Timer();
    // Stops the clock.
    void FormClose();

    QCalendarWidget* MonthCalendar1 = nullptr;
    QLabel* Panel1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QTimer Timer1;

private:
    std::function<QDateTime()> m_now;
};
