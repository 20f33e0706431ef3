#pragma once
// The dialogs of the transport calculations. The Qt dialogs implement it in
// ui/; tests script it.

#include "ground/RegionState.h"

#include <QString>

#include <vector>

struct ParameterForCheckTransport;
struct SecondBase;
namespace transport {
struct TransportCalcSettings;
}

class TransportDialogPort {
public:
    virtual ~TransportDialogPort() = default;

    // The book of transport calculations TTransportCalcDialog1, shown
    // modally with `number` preselected and the apply button shown when
    // `apply`; true when applied, `number` then the applied one.
    virtual bool runTransportCalcBook(QString& number, bool apply) = 0;

    // The dialogs of the commands; a world without them answers Cancel.
    // TSelectRayonsDialog1 over the regions of a base folder, none ticked:
    // the regions chosen (the one region of a base by itself); empty when
    // cancelled.
    virtual std::vector<RegionState::sRayon> runSelectRayonsDialog(const QString& baseFolder)
    {
        (void)baseFolder;
        return {};
    }
    // TParameterForCheckTransportCalcDialog1 over the options: true on
    // "Принять" with them read back.
    virtual bool runParameterForCheckTransportDialog(ParameterForCheckTransport& values)
    {
        (void)values;
        return false;
    }
    // TSelectRuvudoduvDialog1 for one second base beside the open base and
    // its current region, `second` preselected: true on "Принять" with the
    // chosen base and region.
    virtual bool runSelectSecondBase(SecondBase& second)
    {
        (void)second;
        return false;
    }
    // TTransportCalcSettingDialog1 filled from `settings`: true on
    // "Принять", `settings` then as the dialog left them.
    virtual bool runTransportCalcSetting(transport::TransportCalcSettings& settings)
    {
        (void)settings;
        return false;
    }
};
