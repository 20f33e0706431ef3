#pragma once
// Installs the transport calculations into the main window: the dialogs, the
// headless half and the item "Транспортные калькуляции..." (Alt+K).

class SecondBaseChooser;
class TForm1Window;

// secondBase chooses the reference base of the two-base checks.
void InstallTransportWindow(TForm1Window& window, SecondBaseChooser& secondBase);
