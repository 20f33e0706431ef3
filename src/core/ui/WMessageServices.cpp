/*
 * Gives WMessage two callbacks, one closing the active window and one copying text to the
 * clipboard.
 */
#include "core/ui/WMessageServices.h"

#include "core/WMessage.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>

void installWMessageServices()
{
    WMessage::SetWindowHooks({
        [] {
            if (QWidget* w = QApplication::activeWindow())
                w->close();
        },
        [](const QString& text) {
            // The clipboard needs a GUI application; without one the hook reports failure.
            if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                return false;
            QClipboard* clipboard = QGuiApplication::clipboard();
            clipboard->setText(text, QClipboard::Clipboard);
            // setText returns nothing, so reading the text back decides success.
            return clipboard->text(QClipboard::Clipboard) == text;
        },
    });
}
