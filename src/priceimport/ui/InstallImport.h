#pragma once
// Plugs the current-price import, the machine-hour prices, the machinists'
// wages and the machinists' labour of unit rates into the main window.

class TForm1Window;

void InstallImport(TForm1Window& window);
