#pragma once
// The calculation's dialogs for a world that installs the calculation only
// for its ports: none is shown, each answers Cancel.

#include "calculation/CalculationDialogPort.h"
#include "ground/RegionState.h"

namespace testing_support {

class NoCalculationDialogs : public CalculationDialogPort {
public:
    void runTechTDialog(const TechTParams&) override {}
    bool runSelectRayonForCalcCena1Dialog(const QString&, const QString&, RegionState::sRayon&) override
    {
        return false;
    }
    bool runCalcSredCenaDialog(const QString&, const RegionState::sRayon&, const QStringList&,
                               TCalcSredCena::Answer&) override
    {
        return false;
    }
    bool runCalcParamDialog(CalcParamValues&) override { return false; }
    bool runOpenCloseNormaDialog(OpenCloseNormaParams&) override { return false; }
};

} // namespace testing_support
