#pragma once
// Plugs the copy, paste, delete and undo commands into the main window: the
// undo entry behind TForm1::SaveUndo, undo and redo (Ctrl+Z, Ctrl+Y) and the
// undo mode.

#include "copypaste/CopyPastePorts.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/HandedLater.h"
#include "undo/UndoPorts.h"

class ResursChooser;
class TForm1Window;
class UnusedRecordsJob;

// books: the reference books of the product-code items; unused removes the
// work compositions a deletion in the contents tree leaves without a position;
// chooser picks the resource of a new line; ports and the undo's are handed later.
void InstallCopyPaste(TForm1Window& window, const EditingBooks& books, UnusedRecordsJob& unused, ResursChooser& chooser,
                      const HandedLater<CopyPastePorts>& ports, const HandedLater<UndoPorts>& undoPorts);
