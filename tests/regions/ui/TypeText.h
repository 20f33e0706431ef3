#pragma once
// Types text into a widget one character at a time, any script.

#include <QTest>
#include <QWidget>

inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
