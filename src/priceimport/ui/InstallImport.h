#pragma once
// Plugs the price imports into the main window: the current-price files,
// "Из Excel" ("Цен ресурсов..." and "Новых ресурсов...") and the machine-hour
// prices, their dialogs kept for the run.

class TForm1Window;

void InstallImport(TForm1Window& window);
