/*
 * Turns commas into points as the user edits a line edit.
 */
#include "core/ui/PointOnly.h"

#include <QLineEdit>

void PointOnly(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (!text.contains(u','))
            return;
        // Saved first, because setText moves the cursor to the end.
        const int at = edit->cursorPosition();
        edit->setText(QString(text).replace(u',', u'.'));
        edit->setCursorPosition(at);
    });
}
