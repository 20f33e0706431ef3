#pragma once
// Plugs the position editing commands into the main window: the additional
// parameters and the determinant of the current collection, and check 5.2
// of the source and alternative codes.

#include "edits/EditsPorts.h"
#include "ground/HandedLater.h"

class TForm1Window;

// late: the ports whose providers install after it.
void InstallEditing(TForm1Window& window, const EditsPorts& ports, const HandedLater<EditsLatePorts>& late);
