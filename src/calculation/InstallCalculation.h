#pragma once
// The headless half of the calculation front end: its dialogs provided as
// CalculationDialogPort, where the price commands of other subsystems find
// them.

class CalculationDialogPort;
class Installation;

void InstallCalculation(Installation& in, CalculationDialogPort& dialogs);
// The closed rates the paste asks for (a part of InstallCalculation; the
// tests of the paste install it alone).
void InstallClosedRates(Installation& in);
