#pragma once
// Plugs the position editing commands into the main window: the additional
// parameters and the determinant of the current collection, and check 5.2
// of the source and alternative codes.

#include "edits/EditsPorts.h"

class TForm1Window;

void InstallEditing(TForm1Window& window, const EditsPorts& ports);
