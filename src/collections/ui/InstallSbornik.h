#pragma once
// Plugs the collection choice into the main window: the long-lived
// collection chooser, also the wizard's last step (through the headless half),
// made once its ports are set.

#include "collections/ui/SbornikPorts.h"
#include "ground/HandedLater.h"

class TForm1Window;

void InstallSbornikWindow(TForm1Window& window, const HandedLater<SbornikPorts>& ports);
