#pragma once
// The Qt implementations of the UI services, installed by the application.

#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

class QWidget;

namespace ui {

class QtMessages final : public MessageService {
public:
    MsgResult show(const MessageRequest& request) override;
};

// A window with a text, a bar and a Cancel button, on top of the others.
// Cancel and Esc ask "Отменить текущую операцию?" before cancelling.
class QtProgress final : public ProgressService {
public:
    std::unique_ptr<Feedback> begin(const QString& caption, bool cancellable = true) override;
};

class QtCursor final : public CursorService {
public:
    void setBusy() override;
    void restore() override;
    void reset() override;

private:
    int m_level = 0;
};

// Opens addresses with the desktop's default program.
class QtDesktop final : public DesktopService {
public:
    bool openUrl(const QUrl& url) override;
};

// Installs the Qt message, progress, cursor and desktop services, the exec()
// dialog runner and the opener of documents with the desktop's default program.
void installQtServices();

}  // namespace ui
