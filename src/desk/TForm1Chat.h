#pragma once
// The main window's commands around the workstation chat: the chat settings
// (which start and stop the messenger), showing the chat window and the state
// of the menu "Сервис". The chat never starts with the program; it runs from
// an accepted settings dialog with "Включить режим чата" ticked until it is
// switched off there or the window is destroyed.

#include "desk/ChatModel.h"

#include <QHostAddress>
#include <QString>

class ServiceDialogPort;
class TForm1;
class TForm1View;

class TForm1Chat {
public:
    TForm1Chat(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // "Настройка КЛМ чата...": edits Chat/UseChat and Chat/Port, starts the
    // chat when it is switched on and not running, stops it when switched
    // off. A running chat keeps its port until it is started again.
    void ChatSettingsItem1Click(ServiceDialogPort& dialogs);
    // "КЛМ чат...": brings the chat window forward while the chat runs.
    void KlmChatItem1Click();
    // Opening "Сервис": "КЛМ чат..." is enabled exactly while the chat runs.
    void Service1Click();

    // Starts the messenger on the port with its window; false when the port
    // cannot be opened (a box says so and no messenger is left).
    bool StartChat(int port, ServiceDialogPort& dialogs);
    // Stops the messenger (loop quit, thread joined) and frees it with its window.
    void StopChat();

    // This computer's name as the chat sends it.
    QString OwnName() const;
    // The message sound of the program folder.
    QString SoundFile() const;

    // The address the chat listens on: every IPv4 address; tests use loopback.
    QHostAddress BindAddress = QHostAddress::AnyIPv4;
    ChatModel::Clock Clock = ChatModel::SystemClock();

private:
    TForm1& m_form;
    TForm1View& m_view;
};
