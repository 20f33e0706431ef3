#pragma once
// The headless half of the calculation front end: its dialogs provided as
// CalculationDialogPort, where the price commands of other subsystems find
// them.

class CalculationDialogPort;
class Installation;

void InstallCalculation(Installation& in, CalculationDialogPort& dialogs);
