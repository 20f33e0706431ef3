#pragma once
// The Qt implementations of the UI services, installed by the application.

#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Sound.h"

#include <QPointer>

class QSoundEffect;
class QWidget;

namespace ui {

class QtMessages final : public MessageService {
public:
    MsgResult show(const MessageRequest& request) override;
};

// The system's one-line input box TInputBoxDialog1 over the active window.
class QtInputs final : public InputService {
public:
    bool inputBox(const QString& caption, const QString& prompt, QString& value) override;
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

// Plays WAV files through Qt Multimedia without waiting. A missing file is
// not played; without an audio device nothing is heard.
class QtSound final : public SoundService {
public:
    void play(const QString& file) override;

private:
    QPointer<QSoundEffect> m_effect; // a child of the application, gone with it
};

// Installs the Qt message, input box, cursor, desktop and sound services, the exec() dialog runner
// and the opener of documents with the desktop's default program. The progress
// window is the system's own (installProgressWindow(), core/ui/TProgressBar1.h).
void installQtServices();

// Loads Qt's own Russian texts (Debian's qt6-translations-l10n: the standard
// buttons "Да", "Нет", "Отмена" and the standard dialogs) into the
// application; false when they are not installed.
bool installQtTranslations();

} // namespace ui
