#pragma once
// Plugs the region commands into the main window: the long-lived region and
// zone choosers (also the wizard's steps), the region switch.

class TForm1Window;

void InstallPrices(TForm1Window& window);
