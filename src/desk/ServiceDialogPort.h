#pragma once
// The windows of the menu "Сервис": the chat settings dialog and the chat
// window, system information, the calculator and the calendar. The Qt
// dialogs implement it in ui/; tests script it.

#include <QObject>
#include <QString>

#include <memory>

class WThreadMessager;

class ServiceDialogPort {
public:
    virtual ~ServiceDialogPort() = default;

    // TChatSettingsDialog1: true and the edited values on "Принять". The
    // port text is what the user typed.
    virtual bool runChatSettingsDialog(bool& useChat, QString& portText) = 0;
    // The chat window TWMessangerDialog1 over the messenger, hidden.
    virtual std::unique_ptr<QObject> createChatWindow(WThreadMessager& messager) = 0;
    // TSysInfoDialog1.
    virtual void runSysInfoDialog() = 0;
    // TCalculatorDialog1.
    virtual void runCalculatorDialog() = 0;
    // TCalendarDialog1.
    virtual void runCalendarDialog() = 0;
};
