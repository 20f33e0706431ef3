#pragma once
// A line edit of a number: a typed comma becomes a point.

#include <QKeyEvent>
#include <QLineEdit>

class PointEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->text() == QStringLiteral(",")) {
            insert(QStringLiteral("."));
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};
