/*
 * Shows the service windows on request. Each run method builds its dialog on the stack, shows it
 * through ui::execDialog and destroys it on return. The chat window differs: it is created on the
 * heap and handed to the caller, who owns it.
 */
#include "desk/ui/ServiceDialogs.h"

#include "desk/ui/TCalculatorDialog1.h"
#include "desk/ui/TCalendarDialog1.h"
#include "desk/ui/TChatSettingsDialog1.h"
#include "desk/ui/TSysInfoDialog1.h"
#include "desk/ui/TWMessangerDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"

bool ServiceDialogs::runChatSettingsDialog(bool& useChat, QString& portText)
{
    TChatSettingsDialog1 dialog(m_owner);
    dialog.SetParams({useChat, portText});
    // On cancel the caller's two values stay untouched, since they are written only after
    // acceptance.
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    const TChatSettingsDialog1::Params p = dialog.GetParams();
    useChat = p.UseChat;
    portText = p.Port;
    return true;
}

std::unique_ptr<QObject> ServiceDialogs::createChatWindow(WThreadMessager& messager)
{
    return std::make_unique<TWMessangerDialog1>(messager);
}

void ServiceDialogs::runSysInfoDialog()
{
    TSysInfoDialog1 dialog(PartOf<MainWindowState>(m_form).ProgramFolder, m_owner);
    dialog.FormActivate();
    ui::execDialog(dialog);
}

void ServiceDialogs::runCalculatorDialog()
{
    TCalculatorDialog1 dialog(PartOf<MainWindowState>(m_form).ProgramFolder, m_owner);
    dialog.FormActivate();
    ui::execDialog(dialog);
}

void ServiceDialogs::runCalendarDialog()
{
    TCalendarDialog1 dialog(m_owner);
    dialog.FormActivate();
    ui::execDialog(dialog);
    // Runs after the dialog has finished but while its object still exists.
    dialog.FormClose();
}
