/*
 * Helpers that create or arrange widgets, with ownership left to Qt's parents and layouts.
 */
#pragma once
// The small building blocks of the release dialogs' layouts.

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace dialog_rows {

inline QPushButton* smallButton(const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    // Qt makes a button inside a QDialog auto-default, so without this Enter could press a small
    // button that merely has the focus.
    b->setAutoDefault(false);
    b->setToolTip(hint);
    return b;
}

inline QLabel* panel(QWidget* parent)
{
    auto* p = new QLabel(parent);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    return p;
}

inline void inRow(QVBoxLayout* into, std::initializer_list<QWidget*> widgets)
{
    auto* r = new QHBoxLayout;
    for (QWidget* w : widgets)
        r->addWidget(w);
    // The stretch takes the spare width, keeping the widgets together at the leading edge.
    r->addStretch();
    into->addLayout(r);
}

inline void setGrey(QLabel* label, bool grey)
{
    label->setStyleSheet(grey ? QStringLiteral("color: silver") : QStringLiteral("color: black"));
}

} // namespace dialog_rows
