#pragma once
// Plugs the main window's views into the window: the positions grid DBGrid1
// over the grid kit following the card of O_POZ_Table, the panels and their
// check boxes, the price panels' button and tolerance field, the name text's
// edit menu, zeroing price fields, and the view settings applied at the first
// activation; navigation, protocols and the norms grid with them. What does
// not draw is the headless half (navigation/InstallView.h).

#include "ground/HandedLater.h"
#include "navigation/ui/ViewPorts.h"

class TForm1Window;

// editor: the record editor's services, handed later.
void InstallViewWindow(TForm1Window& window, const ViewPorts& ports, const HandedLater<ViewEditorPorts>& editor);
