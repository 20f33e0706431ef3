#pragma once
// The Qt dialogs behind the calculation front end's dialog port. The average
// price dialog runs the base chooser of the opening and the regions' region
// chooser.

#include "calculation/CalculationDialogPort.h"
#include "ground/RegionState.h"

class PricesDialogPort;
class QWidget;
class TForm1;

class CalculationDialogs : public CalculationDialogPort {
public:
    CalculationDialogs(TForm1& form, QWidget* owner, PricesDialogPort& regions)
        : m_form(form), m_owner(owner), m_regions(regions)
    {
    }

    void runTechTDialog(const TechTParams& params) override;
    bool runSelectRayonForCalcCena1Dialog(const QString& pathNB, const QString& tekRayonName,
                                          RegionState::sRayon& etal) override;
    bool runCalcSredCenaDialog(const QString& iniFile, const RegionState::sRayon& rayonBase, const QStringList& lines,
                               TCalcSredCena::Answer& answer) override;
    bool runCalcParamDialog(CalcParamValues& values) override;
    bool runOpenCloseNormaDialog(OpenCloseNormaParams& params) override;
    bool runParametersOpenCloseSbornikDialog(OpenCloseSbornikParams& params) override;
    bool runSelectRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
    PricesDialogPort& m_regions;
};
