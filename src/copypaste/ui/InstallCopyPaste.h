#pragma once
// Plugs the copy, paste, delete and undo commands into the main window: the
// undo entry behind TForm1::SaveUndo, undo and redo (Ctrl+Z, Ctrl+Y) and the
// undo mode.

class TForm1Window;

void InstallCopyPaste(TForm1Window& window);
