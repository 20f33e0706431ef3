#pragma once
// Plugs the price imports into the main window: the current-price files,
// "Из Excel" ("Цен ресурсов..." and "Новых ресурсов..."), the machine-hour
// prices, the machinists' wages and the machinists' labour of unit rates,
// their dialogs kept for the run.

#include "priceimport/PriceImportPorts.h"

class TForm1Window;

void InstallImport(TForm1Window& window, const PriceImportPorts& ports);
