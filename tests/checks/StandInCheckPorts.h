#pragma once
// The checks' ports for a test: stand-ins that decline (the calculation
// parameters, the transport options and the control base cancelled, no file
// of НР и СП named, results shown nowhere) until a test puts its own in.
#include "checks/CheckPorts.h"
#include "checks/NrSpFileChoice.h"
#include "collections/Protocols.h"
#include "secondbase/SecondBaseChooser.h"
#include "support/NoCalculationDialogs.h"
#include "transport/TransportDialogPort.h"

class StandInCheckPorts {
public:
    Protocols* protocols = &m_protocols;
    CalculationDialogPort* calcParams = &m_calcParams;
    TransportDialogPort* transport = &m_transport;
    SecondBaseChooser* secondBase = &m_secondBase;
    NrSpFileChoice* nrSpFile = &m_nrSpFile;
    MaintenanceJobs* maintenance = nullptr;

    CheckPorts ports() const { return {*protocols, *calcParams, *transport, *secondBase, *nrSpFile, maintenance}; }
    operator CheckPorts() const { return ports(); }

private:
    struct NoProtocols final : Protocols {
        void ViewProtocolFile(const QString&) override {}
        void ShowProtocolFile() override {}
    } m_protocols;
    testing_support::NoCalculationDialogs m_calcParams;
    struct NoTransport final : TransportDialogPort {
        bool runTransportCalcBook(QString&, bool) override { return false; }
    } m_transport;
    struct NoSecondBase final : SecondBaseChooser {
        bool chooseSecondBase(SecondBase&) override { return false; }
    } m_secondBase;
    struct NoNrSpFile final : NrSpFileChoice {
        QString SelectFileNR_SP(TForm1&) override { return {}; }
    } m_nrSpFile;
};
