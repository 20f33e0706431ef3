#include "desk/ui/TCalendarDialog1.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TCalendarDialog1::TCalendarDialog1(QWidget* owner, std::function<QDateTime()> now)
    : QDialog(owner), m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("CalendarDialog1"));
    setWindowTitle(QStringLiteral("Календарь"));
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("QLabel { background: black; color: #00FF00; font-size: 18pt; }"));
    OkButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    OkButton1->setObjectName(QStringLiteral("OkButton1"));
    OkButton1->setDefault(true);
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Panel1, 1);
    bottom->addWidget(OkButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MonthCalendar1);
    layout->addLayout(bottom);

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TCalendarDialog1::Timer1Timer);
    connect(this, &QDialog::finished, this, &TCalendarDialog1::FormClose);
}

void TCalendarDialog1::FormActivate()
{
    Timer1.start();
    Timer1Timer();
    MonthCalendar1->setSelectedDate(m_now().date());
}

void TCalendarDialog1::Timer1Timer()
{
    Panel1->setText(QLocale::system().toString(m_now().time(), QLocale::LongFormat));
}

void TCalendarDialog1::FormClose()
{
    Timer1.stop();
}
