#pragma once
// Plugs the main window's views into the window: the positions grid DBGrid1
// over the grid kit, the collection positions view (the opening shows a
// collection through it), the card refresh of O_POZ_Table, the panels and
// their check boxes, the price panels' button and tolerance field, the name
// text's edit menu, zeroing price fields, and the view settings applied at
// the first activation.

class TForm1Window;

void InstallView(TForm1Window& window);
