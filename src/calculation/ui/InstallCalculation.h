#pragma once
// The widget half of the calculation front end: its dialogs, the command
// "Тех. часть" on its tool button and menu item (Ctrl+T).

#include "calculation/ui/CalculationPorts.h"

class TForm1Window;

void InstallCalculationWindow(TForm1Window& w, const CalculationPorts& ports);
