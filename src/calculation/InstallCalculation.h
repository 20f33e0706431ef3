#pragma once
// The headless half of the calculation front end: its dialogs provided as
// CalculationDialogPort, where the price commands of other subsystems find
// them, and the pricing ports of the card, the work duration and the
// position editor. It is installed after the regions, whose tariff grid the
// editor's pricing hands its tariff calls to.

class CalculationDialogPort;
class Installation;

void InstallCalculation(Installation& in, CalculationDialogPort& dialogs);
// The closed rates the paste asks for (a part of InstallCalculation; the
// tests of the paste install it alone).
void InstallClosedRates(Installation& in);
