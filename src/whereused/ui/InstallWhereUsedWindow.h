#pragma once
// The where-used subsystem in the main window: its headless install and the
// resource statistics window behind the count columns (ResursStatistic).

#include "whereused/WhereUsedPorts.h"

class TForm1Window;

void InstallWhereUsedWindow(TForm1Window& w, const WhereUsedPorts& ports);
