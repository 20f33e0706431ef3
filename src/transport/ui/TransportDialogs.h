#pragma once
// The Qt dialogs of the transport calculations (TransportDialogPort).

#include "ground/RegionState.h"
#include "transport/TransportDialogPort.h"
#include "transport/TransportPorts.h"

class QWidget;
class TForm1;

class TransportDialogs : public TransportDialogPort {
public:
    // ports: the reference base of the checks, the region of the settings'
    // reference base and of an import, the protocol of the book's check, the
    // chooser of its representatives and carriage norms.
    TransportDialogs(TForm1& form, QWidget* owner, const TransportPorts& ports)
        : m_form(form), m_owner(owner), m_ports(ports)
    {
    }

    bool runTransportCalcBook(QString& number, bool apply) override;
    std::vector<RegionState::sRayon> runSelectRayonsDialog(const QString& baseFolder) override;
    bool runParameterForCheckTransportDialog(ParameterForCheckTransport& values) override;
    bool runSelectSecondBase(SecondBase& second) override;
    bool runTransportCalcSetting(transport::TransportCalcSettings& settings) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
    TransportPorts m_ports;
};
