#pragma once
// Plugs the commands that open positions in the record editor into the main
// window: Enter and double click in the positions grid, the contents tree and
// the price panels, the grid's other keys, "Создать новый норматив в НБ..."
// and "Копировать код" of the protocol list.

class TForm1Window;

void InstallPositionEditing(TForm1Window& window);
