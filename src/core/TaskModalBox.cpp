/*
 * Shows a failure box after putting the busy cursor back to default.
 */
#include "core/TaskModalBox.h"

#include "platform/ui/Feedback.h"

void showTaskModalBox(const QString& text, const QString& caption, ui::MsgIcon icon)
{
    ui::cursor().reset();
    ui::messageBox(text, caption, ui::MsgButtons::Ok, icon, 1, true);
}
