/*
 * Sends each character straight to the widget as a press and a release carrying its text, so the
 * widget needs neither focus nor a shown window.
 */
#pragma once
// Keys typed into a widget, each with its text.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

inline void typeKeys(QWidget* widget, const QString& keys)
{
    for (QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}
