/*
 * Looks for nine forbidden characters in a typed folder name and, if asked, lists them in a
 * warning box. An empty name passes, since only the characters are checked.
 */
#include "export/FolderNames.h"

#include "platform/ui/MessageService.h"

namespace ImpEx {

bool CheckFolderName(const QString& caption, const QString& name, bool show)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    bool found = false;
    for (const QChar c : forbidden)
        found = found || name.contains(c);
    if (found && show) {
        QString text = QStringLiteral("Имя папки не должно содержать следующих символов:\n");
        for (const QChar c : forbidden)
            text += c + QStringLiteral(" ");
        ui::messageBox(text, caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    }
    return !found;
}

} // namespace ImpEx
