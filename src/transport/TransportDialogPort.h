#pragma once
// The dialogs of the transport calculations. The Qt dialogs implement it in
// ui/; tests script it.

#include "ground/TForm1.h"

#include <QString>

#include <vector>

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

    // TTransportCalcSettingDialog1 filled from `settings`: true on
    // "Принять", `settings` then as the dialog left them.
    virtual bool runTransportCalcSetting(transport::TransportCalcSettings& settings) = 0;
    // TSelectRayonsDialog1 over the regions of the open base, none ticked:
    // the regions chosen ("Принять", or the one region by itself); empty
    // when the user cancelled.
    virtual std::vector<TForm1::sRayon> runSelectRayonsDialog() = 0;
};
