#pragma once
// The headless half of undo and redo: the undo slice, kept for the run and
// found by the command runner (RunCommand.h), which takes each command's step
// through it.

class Installation;
class TForm1UndoSnapshots;

TForm1UndoSnapshots& InstallUndo(Installation& in);
