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

// Installs the Qt message, cursor and desktop services, the exec() dialog runner
// and the opener of documents with the desktop's default program. The progress
// window is the system's own (installProgressWindow(), core/ui/TProgressBar1.h).
void installQtServices();

}  // namespace ui
