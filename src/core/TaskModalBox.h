#pragma once
// The failure box of the W-classes: the busy cursor reset to the default, then
// a task-modal box with an OK button under the object's description.

#include "platform/ui/MessageService.h"

void showTaskModalBox(const QString& text, const QString& caption, ui::MsgIcon icon = ui::MsgIcon::Warning);
