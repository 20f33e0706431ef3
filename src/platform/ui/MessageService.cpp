#include "platform/ui/MessageService.h"

#include <QDebug>
#include <QList>

namespace ui {
namespace {

class LogMessages final : public MessageService {
public:
    MsgResult show(const MessageRequest& request) override
    {
        qWarning().noquote() << "message box:" << describe(request);
        return defaultAnswer(request);
    }
};

LogMessages& logMessages()
{
    static LogMessages s;
    return s;
}

class LogInputs final : public InputService {
public:
    bool inputBox(const QString& caption, const QString& prompt, QString&) override
    {
        qWarning().noquote() << "input box:" << caption << prompt;
        // The value argument is left as it was, and false reads as Cancel.
        return false;
    }
};

// Neither service is owned: an installed object must stay alive until another one or nullptr is
// installed.
MessageService* g_messages = nullptr;
InputService* g_inputs = nullptr;
QString g_title = QStringLiteral("Kalmora");

} // namespace

MessageService& messages()
{
    return g_messages ? *g_messages : logMessages();
}

void installMessages(MessageService* service)
{
    g_messages = service;
}

InputService& inputs()
{
    static LogInputs log;
    return g_inputs ? *g_inputs : log;
}

void installInputs(InputService* service)
{
    g_inputs = service;
}

bool inputBox(const QString& caption, const QString& prompt, QString& value)
{
    return inputs().inputBox(caption, prompt, value);
}

QString applicationTitle()
{
    return g_title;
}

void setApplicationTitle(const QString& title)
{
    g_title = title;
}

MsgResult messageBox(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon, int defaultButton,
                     bool taskModal)
{
    MessageRequest r;
    r.text = text;
    r.caption = caption;
    r.buttons = buttons;
    r.icon = icon;
    r.defaultButton = defaultButton;
    r.taskModal = taskModal;
    return messages().show(r);
}

void showMessage(const QString& text)
{
    messageBox(text, applicationTitle());
}

QList<MsgResult> buttonsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return {MsgResult::Ok};
    case MsgButtons::OkCancel:
        return {MsgResult::Ok, MsgResult::Cancel};
    case MsgButtons::AbortRetryIgnore:
        return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case MsgButtons::YesNoCancel:
        return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::YesNo:
        return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::RetryCancel:
        return {MsgResult::Retry, MsgResult::Cancel};
    }
    // Reached only by a value outside the enumeration; it keeps the list non-empty, which front()
    // in defaultAnswer relies on.
    return {MsgResult::Ok};
}

MsgResult defaultAnswer(const MessageRequest& request)
{
    const QList<MsgResult> b = buttonsOf(request.buttons);
    // From 1-based to an index: for YesNoCancel, 2 becomes index 1 and answers No, while 0 or 4
    // falls outside the three buttons and answers the first, Yes.
    const int i = request.defaultButton - 1;
    return (i >= 0 && i < b.size()) ? b[i] : b.front();
}

QString describe(const MessageRequest& request)
{
    // Indexed by the numeric value of MsgIcon, so the order must follow that enumeration (Warning
    // is 3), and a new icon needs an entry here.
    static const char* icons[] = {"", "error", "question", "warning", "information"};
    // The three-argument arg() substitutes in one pass, so a "%3" inside a caption is not taken
    // for a placeholder.
    return QStringLiteral("[%1] %2 | %3")
        .arg(QString::fromLatin1(icons[static_cast<int>(request.icon)]), request.caption, request.text);
}

} // namespace ui
