#pragma once
// The Qt dialogs of the transport calculations (TransportDialogPort).

#include "ground/RegionState.h"
#include "transport/TransportDialogPort.h"

class PricesDialogPort;
class QWidget;
class SecondBaseChooser;
class TForm1;

// The window's region chooser; one that answers Cancel where none is installed.
PricesDialogPort& RegionChooser(TForm1& form);

class TransportDialogs : public TransportDialogPort {
public:
    // secondBase chooses the reference base of the checks; without it none
    // is. regions chooses the region of the settings' reference base.
    TransportDialogs(TForm1& form, QWidget* owner, SecondBaseChooser* secondBase, PricesDialogPort& regions)
        : m_form(form), m_owner(owner), m_secondBase(secondBase), m_regions(regions)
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
    SecondBaseChooser* m_secondBase;
    PricesDialogPort& m_regions;
};
