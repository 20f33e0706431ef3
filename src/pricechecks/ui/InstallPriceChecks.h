#pragma once
// Connects the menu items of the built price-file checks.

#include "pricechecks/ui/PriceCheckPorts.h"

class TForm1Window;

void InstallPriceChecksWindow(TForm1Window& w, const PriceCheckPorts& ports);
