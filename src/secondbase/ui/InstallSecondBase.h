#pragma once
// Connects the menu items of the replacement history's commands: the removal
// of duplicate rows of the positions table.

#include "secondbase/SecondBasePorts.h"

class TForm1Window;

void InstallSecondBaseWindow(TForm1Window& w, const SecondBasePorts& ports);
