#include "calculation/InstallCalculation.h"

#include "calculation/CalculationDialogPort.h"
#include "calculation/TForm1CalcParams.h"
#include "calculation/TForm1CalcZTM.h"
#include "calculation/TForm1CardPricing.h"
#include "ground/Installation.h"

void InstallCalculation(Installation& in, CalculationDialogPort& dialogs)
{
    in.provide<CalculationDialogPort>(dialogs);
    in.provide<PositionPricing>(std::make_unique<TForm1CardPricing>(in.form()));
    in.provide<NormLabour>(std::make_unique<TForm1NormLabour>(in.form()));
    in.provide<NormaPricing>(std::make_unique<TForm1NormaPricing>(in.form()));
    TForm1& form = in.form();
    form.Hooks.FirstActivation.push_back([&form, &dialogs] { TForm1CalcParams(form, dialogs).ReadCalcParams(); });
}
