#pragma once
// The headless half of undo and redo: the undo slice, kept for the run and
// found by the command runner (RunCommand.h), which takes each command's step
// through it.

#include "ground/HandedLater.h"
#include "undo/UndoPorts.h"

class Installation;
class TForm1UndoSnapshots;

// ports: set before the first undo runs.
TForm1UndoSnapshots& InstallUndo(Installation& in, const HandedLater<UndoPorts>& ports);
// For a host whose ports are installed already.
TForm1UndoSnapshots& InstallUndo(Installation& in, UndoPorts ports);
