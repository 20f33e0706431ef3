#include "calculation/InstallCalculation.h"

#include "calculation/CalculationDialogPort.h"
#include "ground/Installation.h"

void InstallCalculation(Installation& in, CalculationDialogPort& dialogs)
{
    in.provide<CalculationDialogPort>(dialogs);
}
