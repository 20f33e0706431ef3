#pragma once
// Plugs the commands that open positions in the record editor into the main
// window: Enter and double click in the positions grid, the contents tree and
// the price panels, the grid's other keys, "Создать новый норматив в НБ..."
// and "Копировать код" of the protocol list; and provides what the commands
// below ask of the editor (PositionEditorServices: the resource-line editor,
// the resource chooser, the record editor and the editions dialog).

#include "contents/KnigaPorts.h"
#include "editor/EditorPorts.h"
#include "editor/ui/PositionEditorAids.h"
#include "edits/ui/EditingDialogs.h"

class TForm1Window;

// books: the reference books of the editing dialogs; ports: the pricing and
// protocols of the record editor and its save; aids: the record editor's
// dialogs of other subsystems; kniga: the book tabs' ports, to the position
// made or renamed (its navigator in variant 1).
void InstallPositionEditingWindow(TForm1Window& window, const EditingBooks& books, const EditorPorts& ports,
                                  const PositionEditorAids& aids, const KnigaPorts& kniga);
