#pragma once
// Plugs the main window's own commands into the window: start-up and
// shutdown, the long-lived base chooser, the items of opening, information,
// backup, the user and About, and leaving the program. The open-base
// command's ports are handed later: the regions install after it.

#include "ground/HandedLater.h"
#include "openbase/OpenBasePorts.h"

class TForm1Window;

void InstallOpenBase(TForm1Window& window, const HandedLater<OpenBasePorts>& ports);
