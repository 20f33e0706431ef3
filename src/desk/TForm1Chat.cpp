/*
 * Switches the workstation chat on and off from the main window's menu. An accepted settings
 * dialog is written to the settings file first and then compared with MainWindowState's Messager
 * pointer, which tells these methods whether the chat runs. StartChat sets that pointer only after
 * the port is bound and the window exists, and StopChat clears it. KlmChatItem1Click and
 * Service1Click read the same pointer.
 */
#include "desk/TForm1Chat.h"

#include "core/WMessage.h"
#include "desk/ServiceDialogPort.h"
#include "desk/WThreadMessager.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "platform/ui/MessageService.h"

namespace {

constexpr int kMinPort = 1;
constexpr int kMaxPort = 65535;

} // namespace

void TForm1Chat::ChatSettingsItem1Click(ServiceDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const TForm1Settings settings(state.IniFileName);
    TForm1Settings::Chat chat = settings.ReadChat();
    bool useChat = chat.UseChat;
    QString portText = QString::number(chat.Port);
    if (!dialogs.runChatSettingsDialog(useChat, portText))
        return;

    // A port text that is no port keeps the port as it was.
    bool ok = false;
    // Blanks around the number are dropped: " 2000 " gives 2000, while "70000", "0" or "abc" fails
    // one of the tests below and chat.Port keeps the value read above.
    const int port = portText.trimmed().toInt(&ok);
    if (ok && port >= kMinPort && port <= kMaxPort)
        chat.Port = port;
    chat.UseChat = useChat;
    settings.WriteChat(chat);

    // Only a change of state acts: when the chat runs and stays ticked, neither branch is taken.
    if (!state.Messager && chat.UseChat)
        StartChat(chat.Port, dialogs);
    else if (state.Messager && !chat.UseChat)
        StopChat();
    Service1Click();
}

void TForm1Chat::KlmChatItem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (state.Messager)
        state.Messager->ShowChatWindow();
}

void TForm1Chat::Service1Click()
{
    m_view.setEnabled(QStringLiteral("KlmChatItem1"), PartOf<MainWindowState>(m_form).Messager != nullptr);
}

bool TForm1Chat::StartChat(int port, ServiceDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    auto messager = std::make_shared<WThreadMessager>(state.IniFileName, OwnName(), SoundFile(), Clock);
    messager->SetParams(state.IniFileName, port);
    messager->SetBindAddress(BindAddress);
    // On failure the local pointer is the only owner, so returning frees the messenger and
    // state.Messager stays empty.
    if (!messager->Start()) {
        ui::messageBox(QStringLiteral("Не удалось открыть порт %1 для чата.").arg(port), ui::applicationTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    }
    messager->SetWindow(dialogs.createChatWindow(*messager));
    state.Messager = std::move(messager);
    return true;
}

void TForm1Chat::StopChat()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.Messager)
        return;
    state.Messager->Stop();
    state.Messager.reset();
}

QString TForm1Chat::OwnName() const
{
    return WMessage::GetComputerName();
}

QString TForm1Chat::SoundFile() const
{
    return PartOf<MainWindowState>(m_form).ProgramFolder + QStringLiteral("Common/Sound/Message/Message.wav");
}
