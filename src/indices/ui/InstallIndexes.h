#pragma once
// Plugs the index commands into the main window: the print items of the
// levels, the comparison of two index files and the instruction.

#include "indices/IndicesPorts.h"

class TForm1Window;

void InstallIndexesWindow(TForm1Window& window, const IndicesPorts& ports);
