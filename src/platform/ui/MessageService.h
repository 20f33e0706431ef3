#pragma once
// Message boxes, questions and the one-line input box. Every box of the
// system goes through the one installed MessageService (InputService): the
// application installs the Qt implementation, tests install ScriptedMessages
// (ScriptedInputs). Qt Core only.

#include <QString>

namespace ui {

enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Error, Question, Warning, Information };
// Values as the system's message boxes return them.
enum class MsgResult { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    int defaultButton = 1; // 1-based, in the order of the buttons
    bool taskModal = false;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgResult show(const MessageRequest& request) = 0;
};

// The installed service; a service that writes to the log and answers the
// default button stands in until one is installed.
MessageService& messages();
// Installs a service (not owned); nullptr restores the logging stand-in.
void installMessages(MessageService* service);

// The program title, the caption of plain messages and of user-facing boxes.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// Shorthands over messages().show().
MsgResult messageBox(const QString& text, const QString& caption, MsgButtons buttons = MsgButtons::Ok,
                     MsgIcon icon = MsgIcon::None, int defaultButton = 1, bool taskModal = false);
// A plain message with the program title as caption and an OK button.
void showMessage(const QString& text);

// The one-line input box: a caption, a prompt and the value it shows; true on
// OK with the typed text in value. The application installs the system's
// box (TInputBoxDialog1), tests install ScriptedInputs; until one is
// installed the box is logged and answers Cancel.
class InputService {
public:
    virtual ~InputService() = default;
    virtual bool inputBox(const QString& caption, const QString& prompt, QString& value) = 0;
};
InputService& inputs();
// Installs a service (not owned); nullptr restores the logging stand-in.
void installInputs(InputService* service);
bool inputBox(const QString& caption, const QString& prompt, QString& value);

// The buttons of a set, in order; the default answer of a set (its button defaultButton).
QList<MsgResult> buttonsOf(MsgButtons buttons);
MsgResult defaultAnswer(const MessageRequest& request);
QString describe(const MessageRequest& request);

} // namespace ui
