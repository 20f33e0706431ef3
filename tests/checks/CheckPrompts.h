#pragma once
// The questions a numbered check asks before its walk, answered as the
// golden protocols were made: the hyphen a word separator, carriage rates
// counted, the ranges file "nrsp_00a", no control base, every representative
// code ("*"), two digits of accuracy, З1000-0001 not counted; and the checks'
// dialogs answered so while an AnsweredCheckDialogs lives.
#include "ScriptedCalcParams.h"
#include "ScriptedNrSpFile.h"
#include "StandInCheckPorts.h"
#include "checks/BaseCheck.h"
#include "support/TestUi.h"
#include "transport/ParameterForCheckTransport.h"
#include "transport/TransportDialogPort.h"

class AcceptedTransportOptions final : public TransportDialogPort {
public:
    bool runTransportCalcBook(QString&, bool) override { return false; }
    bool runParameterForCheckTransportDialog(ParameterForCheckTransport&) override { return true; }
};

inline void expectCheckPrompts(testing_support::ScopedScriptedUi& ui, const BaseCheck& check, int number)
{
    if (check.AsksHyphen())
        ui.messages.expect(QStringLiteral("Считать дефис разделителем слова?"), ui::MsgResult::Yes);
    if (check.AsksTransport())
        ui.messages.expect(QStringLiteral("Учитывать перевозки (Т)?"), ui::MsgResult::Yes);
    if (number == 19)
        ui.inputs.expect(QStringLiteral("nrsp_00a"));
    if (number == 21 || number == 25)
        ui.messages.expect(QStringLiteral("Подключить для проверки эталонную базу?"), ui::MsgResult::No);
    if (number == 24)
        ui.inputs.expect(QStringLiteral("*"));
    if (number == 35)
        ui.inputs.expect(QStringLiteral("2"));
    if (number == 36)
        ui.messages.expect(QStringLiteral("Учитывать З1000-0001?"), ui::MsgResult::No);
}

// The calculation parameters accepted as offered, check 19's file question
// through the input box, check 23's options accepted as shown.
class AnsweredCheckDialogs {
public:
    AnsweredCheckDialogs(TForm1& form, StandInCheckPorts& ports)
        : calcParams(ports), nrsp(form, ports), m_ports(ports), m_was(ports.transport)
    {
        m_ports.transport = &m_transport;
    }
    ~AnsweredCheckDialogs() { m_ports.transport = m_was; }
    AnsweredCheckDialogs(const AnsweredCheckDialogs&) = delete;
    AnsweredCheckDialogs& operator=(const AnsweredCheckDialogs&) = delete;

    ScriptedCalcParams calcParams;
    ScriptedNrSpFile nrsp; // install() puts the ranges file in place

private:
    StandInCheckPorts& m_ports;
    TransportDialogPort* m_was;
    AcceptedTransportOptions m_transport;
};
