#pragma once
// The Qt windows behind the dialog port of the menu "Сервис".

#include "desk/ServiceDialogPort.h"

class QWidget;
class TForm1;

class ServiceDialogs : public ServiceDialogPort {
public:
    ServiceDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    bool runChatSettingsDialog(bool& useChat, QString& portText) override;
    std::unique_ptr<QObject> createChatWindow(WThreadMessager& messager) override;
    void runSysInfoDialog() override;
    void runCalculatorDialog() override;
    void runCalendarDialog() override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
