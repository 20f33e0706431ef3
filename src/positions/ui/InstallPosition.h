#pragma once
// Plugs the position display into the main window: the resource grid's
// painting, font and name memo, the cost variant box of the price panels and
// the resource-grid settings read at the first activation (the headless half
// gives the contents tree its position services). The list window of
// request positions goes to a row through the views' navigator, handed in
// the views' ports later (the views install after it).

#include "contents/KnigaPorts.h"
#include "ground/HandedLater.h"

class TForm1Window;

void InstallPositionWindow(TForm1Window& window, const HandedLater<KnigaPorts>& views);

// The font and row height of the resource grid and its name memo by the
// SmallFont setting, with the widths of columns 0 to 5.
void SetResursGridFont(TForm1Window& window);
