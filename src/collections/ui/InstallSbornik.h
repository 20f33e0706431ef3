#pragma once
// Plugs the collection choice into the main window: the long-lived
// collection chooser, also the wizard's last step (through the headless half).

class TForm1Window;

void InstallSbornikWindow(TForm1Window& window);
