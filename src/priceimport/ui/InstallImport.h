#pragma once
// Plugs the current-price import and the machine-hour prices into the main
// window.

class TForm1Window;

void InstallImport(TForm1Window& window);
