#pragma once
// Plugs the collection choice into the main window: the long-lived
// collection chooser, also the wizard's last step.

class TForm1Window;

void InstallSbornik(TForm1Window& window);
